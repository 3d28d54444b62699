// What the struct pass knows of a script's structs, interfaces, function
// interfaces, functions and globals: enough to give every expression chain
// a type, and every member, method and operator the plain JASS name it
// becomes. Read from the tokens before anything is rewritten, so a method
// or struct may be used above its declaration.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "vjass/NameTable.h"
#include "vjass/Strings.h"
#include "vjass/Tokens.h"

namespace vjass {

struct Parameter {
    std::string type;
    std::string name;
};

struct MemberInfo {
    std::string name;
    std::string type;
    bool isStatic = false;
    bool isArray = false;     // a static array, or an instance member with a size
    std::string size;         // an instance array member's size ("3"), "" otherwise
    std::string init;         // the initial value's text, "" when there is none
    bool isDelegate = false;
    std::uint32_t line = 0;   // line of the declaration in the pass's input
};

// Operators have names of their own: "[]" -> "__get", "[]=" -> "__set",
// static "[]" -> "__sget", static "[]=" -> "__sset", "x=" -> "__set_x", "<" -> "__lt"; a getter
// "operator x" keeps the name x.
struct MethodInfo {
    std::string name;
    std::string returns = "nothing";
    std::vector<Parameter> params;
    bool isStatic = false;
    bool isStub = false;
    bool isOperator = false;
    std::string defaults;  // an interface method's "defaults" value
};

struct StructInfo {
    std::string name;
    std::string parent;  // the struct or interface it extends, "" for none
    bool isInterface = false;
    bool isArray = false;  // "extends array": no allocator of its own
    int typeId = 0;
    std::vector<MemberInfo> members;
    std::vector<MethodInfo> methods;
    std::vector<std::string> children;  // structs that extend this one directly

    const MemberInfo* Member(std::string_view n) const { return Find(members, memberIndex_, membersIndexed_, n); }
    const MethodInfo* Method(std::string_view n) const { return Find(methods, methodIndex_, methodsIndexed_, n); }

private:
    // A short list is walked; a long one (a struct of thousands of members)
    // is looked up by name, through an index that follows the list as it
    // grows (members and methods are only ever appended). The first of a
    // name is the one found, as a walk would find it.
    template <typename Info>
    static const Info* Find(const std::vector<Info>& list, StringMap<std::size_t>& index, std::size_t& indexed,
                            std::string_view n) {
        if (list.size() <= 16) {
            for (const Info& info : list)
                if (info.name == n) return &info;
            return nullptr;
        }
        for (; indexed < list.size(); ++indexed) index.emplace(list[indexed].name, indexed);
        const auto found = index.find(n);
        return found == index.end() ? nullptr : &list[found->second];
    }
    mutable StringMap<std::size_t> memberIndex_, methodIndex_;
    mutable std::size_t membersIndexed_ = 0, methodsIndexed_ = 0;
};

struct FunctionInterfaceInfo {
    std::string name;
    std::vector<Parameter> params;
    std::string returns = "nothing";
};

struct StructModel {
    StructModel() = default;
    // The name table points at the structs: a copy would point at the
    // original's.
    StructModel(const StructModel&) = delete;
    StructModel& operator=(const StructModel&) = delete;
    StructModel(StructModel&&) = default;
    StructModel& operator=(StructModel&&) = default;

    StringMap<StructInfo> structs;
    std::vector<std::string> order;  // struct and interface names in script order
    StringMap<FunctionInterfaceInfo> functionInterfaces;
    // Every name outside a struct: the struct, function interface, global
    // (its type) and plain function (its return type) it is.
    NameTable names;

    const StructInfo* Struct(std::string_view n) const {
        if (structs.empty()) return nullptr;
        auto found = structs.find(n);
        return found == structs.end() ? nullptr : &found->second;
    }
    bool IsStructType(std::string_view t) const { return Struct(t) != nullptr; }
    bool IsFunctionInterface(std::string_view t) const {
        return !functionInterfaces.empty() && functionInterfaces.find(t) != functionInterfaces.end();
    }
    // The struct or interface whose id pool a struct takes its ids from.
    const StructInfo* Root(const StructInfo& s) const;
    // Where a member is declared: s or the nearest ancestor that has it.
    const StructInfo* MemberOwner(const StructInfo& s, std::string_view member) const;
    const StructInfo* MethodOwner(const StructInfo& s, std::string_view method) const;
    // Whether calls of method m on a value typed s go through a dispatcher:
    // m is an interface's, or a stub of s or of an ancestor.
    bool IsVirtual(const StructInfo& s, std::string_view method) const;
    // Every struct of s's family below s (children, their children, ...).
    void Descendants(const StructInfo& s, std::vector<const StructInfo*>& into) const;
    // Adds what another file of the run defines, unless this file has it.
    void Merge(const StructModel& other);
};

// The code tokens of a statement: a view into a list that outlives it.
class Words {
public:
    Words() = default;
    Words(const Token* const* data, std::size_t size) : data_(data), size_(size) {}
    explicit Words(const std::vector<const Token*>& list) : data_(list.data()), size_(list.size()) {}

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Token* operator[](std::size_t i) const { return data_[i]; }
    const Token* const* begin() const { return data_; }
    const Token* const* end() const { return data_ + size_; }

private:
    const Token* const* data_ = nullptr;
    std::size_t size_ = 0;
};

// "function interface Name takes ..." declares a function interface; a plain
// function named "interface" reads "function interface takes ...".
inline bool IsFunctionInterfaceHeader(const Words& w, std::size_t i) {
    return i + 2 < w.size() && w[i]->IsWord("function") && w[i + 1]->IsWord("interface") &&
           !w[i + 2]->IsWord("takes");
}

// "takes nothing" or "takes T a, U b" from words[i]; i ends after the list.
std::vector<Parameter> ReadParameters(const Words& words, std::size_t& i);
// A method's header from its "method" word at words[i].
MethodInfo ReadMethod(const Words& words, std::size_t i, bool isStatic, bool isStub);
// The text of words[i...] joined by single blanks.
std::string Rest(const Words& words, std::size_t i);

// Reads the declarations of a whole script.
void ScanStructs(const std::vector<Token>& tokens, StructModel& model);
struct StatementLines;
void ScanStructs(const StatementLines& lines, StructModel& model);
// The same one line at a time, without the tokens of the whole text.
struct SourceView;
void ScanStructs(const SourceView& text, StructModel& model);

// Reads a script's declarations one statement at a time, in order.
class StructScanner {
public:
    explicit StructScanner(StructModel& model) : model_(model) {}
    // Whether a line whose first code token is first (null: none) needs its
    // words read; for any other, ReadFirst with that token does the same.
    // Inside a body only a line that ends it matters.
    // Outside a struct and a globals block only a declaration's first
    // words matter.
    bool ReadsWhole(const Token* first) const {
        if (first == nullptr || first->kind != TokenKind::Identifier) return false;
        const std::string_view w = first->text;
        if (w == "private" || w == "public") return true;
        if (inBody_) return false;
        return inGlobals_ || current_ != nullptr || w == "globals" || w == "function" || w == "struct" ||
               w == "interface" || w == "constant" || w == "native";
    }
    void ReadFirst(const Token* first);
    void Read(const Words& words);
    // Links every struct to those that extend it, once all is read.
    void Finish();

private:
    StructModel& model_;
    StructInfo* current_ = nullptr;
    bool inBody_ = false;  // inside a function or a method
    bool inGlobals_ = false;
};

}  // namespace vjass
