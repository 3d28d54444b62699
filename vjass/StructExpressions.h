// Rewrites a vJass expression into plain JASS by the types it tracks: a
// chain such as p.next.x(3) is resolved link by link, each link by the
// type of what stands left of it (a local, a parameter, a global, a member,
// a method's result, a cast, this, thistype, super).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "vjass/LuaNames.h"
#include "vjass/StructModel.h"
#include "vjass/Strings.h"
#include "vjass/Tokens.h"

namespace vjass {

// Gives the made-up JASS names and records the Lua text of each.
class Namer {
public:
    explicit Namer(LuaNames& luaNames) : luaNames_(luaNames) {}
    // Struct s's member, static or method m (JASS "S__m", Lua "S.m").
    std::string Member(const std::string& s, const std::string& m);
    // A name the pass itself needs on s (Lua "S.__what").
    std::string Internal(const std::string& s, const std::string& what) { return Member(s, "__" + what); }

private:
    LuaNames& luaNames_;
};

// The model's names at one lookup, and the lengths of its type names.
// A view of the model, which must not change while it is used.
struct NameIndex {
    const NameTable* names = nullptr;

    bool MayNameType(std::string_view type) const { return names->MayNameType(type); }
};
NameIndex IndexNames(const StructModel& model);

// Lua helpers the rewritten code calls (written once into the file).
struct HelperNeeds {
    bool execute = false;
    bool evaluate = false;
};

// Where an expression is: the struct whose method it is in (if any) and
// the locals and parameters in sight (name -> vJass type).
struct ExpressionScope {
    const StructModel& model;
    Namer& names;
    HelperNeeds& needs;
    const StructInfo* self = nullptr;
    bool isStatic = false;
    StringMap<std::string> locals;
    StringSet localArrays;
    // The model's names at one lookup (null: asked of the model itself).
    const NameIndex* index = nullptr;

    // Whether "this" names an instance here: in a method, and in a static
    // method that declares a local or parameter "this" (vJass then reads
    // the bare member names and ".x" of that static method on it).
    bool InstanceInScope() const { return !isStatic || locals.count("this") > 0; }
};

struct Value {
    enum class Kind { Plain, TypeRef, Super, FunctionValue, Slice };
    std::string text;
    // vJass type: a struct's name for an instance. A view into what outlives
    // the expression: the model, the scope's locals, the tokens, a literal.
    std::string_view type;
    Kind kind = Kind::Plain;
    bool isArray = false;  // an array variable: "[i]" reads an element
    struct Extra {
        // A slice of an instance's array member: the owner's array, the
        // instance's text and the size.
        std::string sliceArray, sliceBase, sliceSize;
        // Set when the value was read through an operator that has a
        // setter: "set v = x" becomes "call setter(setterArgs, x)" ("call
        // setter(x)" for a static setter, which has no arguments of its own).
        std::string setter, setterArgs;
        // An instance method taken as a function value (s.m.evaluate(x)):
        // the instance it is called on, passed before the arguments.
        std::string boundThis;
    };
    // Few values are slices or have setters: those parts are apart, so
    // that the others move as a text and a type.
    std::unique_ptr<Extra> extra;

    Extra& More() {
        if (!extra) extra = std::make_unique<Extra>();
        return *extra;
    }
    std::string_view Setter() const { return extra ? std::string_view(extra->setter) : std::string_view(); }
    std::string_view SetterArgs() const { return extra ? std::string_view(extra->setterArgs) : std::string_view(); }
    std::string_view BoundThis() const { return extra ? std::string_view(extra->boundThis) : std::string_view(); }
};

// What the scope's model says of a name.
NameFacts LookUpName(const ExpressionScope& scope, std::string_view name);

// Parses one expression from words[i]; i ends after it. Throws StageError
// on a broken expression it cannot copy through.
class ExpressionWriter {
public:
    ExpressionWriter(ExpressionScope& scope, const Words& words, std::size_t& i, std::uint32_t line)
        : scope_(scope), w_(words), i_(i), line_(line) {}

    Value Expression() { return Binary(1); }
    // A chain that can stand left of "=" in a set statement.
    Value Target();

private:
    Value Binary(int minPrecedence);
    Value Unary();
    Value Primary();
    Value Postfix(Value v);
    Value Name();
    Value Step(Value v, const std::string& name);  // v . name
    Value Index(Value v);                          // v [ ... ]
    Value CallMethod(const Value& on, const StructInfo& owner, const MethodInfo& method, bool dispatch);
    Value MethodValue(const std::string& base, const StructInfo& owner, const MethodInfo& method);
    std::string Arguments();  // "(a, b)" read from the "(" on, without the parentheses
    std::string Argument1();  // the one argument of a cast
    Value MemberValue(const std::string& base, const StructInfo& owner, const MemberInfo& m);
    Value FunctionCall(std::string_view callee, std::string_view returns);
    NameFacts FactsOf(std::string_view name) const;

    const Token* Peek(std::size_t ahead = 0) const { return i_ + ahead < w_.size() ? w_[i_ + ahead] : nullptr; }
    bool PeekIs(std::string_view text, std::size_t ahead = 0) const {
        const Token* t = Peek(ahead);
        return t && t->Is(text) && t->kind != TokenKind::String;
    }
    void Expect(std::string_view text);
    [[noreturn]] void Fail(const std::string& message) const;

    ExpressionScope& scope_;
    const Words& w_;
    std::size_t& i_;
    std::uint32_t line_;
    int depth_ = 0;
};

// The plain JASS type for a vJass declaration type.
std::string PlainType(const StructModel& model, std::string_view type);
// The same as a view into type or a literal.
std::string_view PlainTypeView(const StructModel& model, std::string_view type);

}  // namespace vjass
