#include "vjass/StructExpressions.h"

#include <array>

#include "vjass/Names.h"
#include "vjass/Stage.h"

namespace vjass {

namespace {

constexpr std::array<std::string_view, 22> kLuaOnlyKeywords = {
    "and", "break", "do",  "else",   "elseif", "end",   "false", "for",  "function", "goto", "if",
    "in",  "local", "nil", "not",    "or",     "repeat", "return", "then", "true",   "until", "while",
};

bool IsLuaKeyword(std::string_view word) {
    for (std::string_view k : kLuaOnlyKeywords)
        if (k == word) return true;
    return false;
}

bool IsNameText(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return !(text[0] >= '0' && text[0] <= '9');
}

// An argument as an array index or operand: bare when it is one word.
std::string Grouped(const std::string& text) {
    bool word = !text.empty();
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.'))
            word = false;
    return word ? text : "(" + text + ")";
}

int Precedence(const Token& t) {
    if (t.kind == TokenKind::Identifier) {
        if (t.text == "or") return 1;
        if (t.text == "and") return 2;
        return 0;
    }
    if (t.kind != TokenKind::Symbol) return 0;
    const std::string_view s = t.text;
    if (s == "==" || s == "!=" || s == "<" || s == ">" || s == "<=" || s == ">=") return 3;
    if (s == "+" || s == "-") return 4;
    if (s == "*" || s == "/") return 5;
    return 0;
}

bool IsBasicNumeric(std::string_view t) { return t == "integer" || t == "real"; }

}  // namespace

NameIndex IndexNames(const StructModel& model) {
    NameIndex index;
    index.names = &model.names;
    return index;
}

NameFacts ExpressionWriter::FactsOf(std::string_view name) const { return LookUpName(scope_, name); }

NameFacts LookUpName(const ExpressionScope& scope, std::string_view name) { return scope.model.names.Find(name); }

std::string Namer::Member(const std::string& s, const std::string& m) {
    std::string made = MemberName(s, m);
    luaNames_.Add(made, s.size(), IsLuaKeyword(m));
    return made;
}

std::string PlainType(const StructModel& model, std::string_view type) {
    return std::string(PlainTypeView(model, type));
}

std::string_view PlainTypeView(const StructModel& model, std::string_view type) {
    if (type == "thistype" || model.IsStructType(type)) return "integer";
    if (model.IsFunctionInterface(type)) return "code";
    return type;
}

void ExpressionWriter::Fail(const std::string& message) const { throw StageError(message, line_); }

void ExpressionWriter::Expect(std::string_view text) {
    if (!PeekIs(text)) Fail("expected \"" + std::string(text) + "\" in an expression");
    ++i_;
}

Value ExpressionWriter::Binary(int minPrecedence) {
    Value left = Unary();
    while (const Token* op = Peek()) {
        const int p = Precedence(*op);
        if (p == 0 || p < minPrecedence) break;
        ++i_;
        Value right = Binary(p + 1);
        const std::string_view o = op->text;
        // A struct's "<" operator, and the ">" it implies (operands swapped).
        if ((o == "<" || o == ">") && scope_.model.IsStructType(left.type)) {
            const StructInfo* s = scope_.model.Struct(left.type);
            if (const StructInfo* owner = scope_.model.MethodOwner(*s, "__lt")) {
                const std::string f = scope_.names.Member(owner->name, "__lt");
                left.text = o == "<" ? f + "(" + left.text + ", " + right.text + ")"
                                     : f + "(" + right.text + ", " + left.text + ")";
                left.type = "boolean";
                left.kind = Value::Kind::Plain;
                continue;
            }
        }
        // The joined value is a plain one: left's text grows in place.
        std::string_view type;
        if (p <= 3) type = "boolean";
        else if (left.type == "string" || right.type == "string") type = "string";
        else if (left.type == "real" || right.type == "real") type = "real";
        else if (IsBasicNumeric(left.type) || scope_.model.IsStructType(left.type)) type = "integer";
        else type = left.type;
        left.text.reserve(left.text.size() + o.size() + right.text.size() + 2);
        left.text += ' ';
        left.text += o;
        left.text += ' ';
        left.text += right.text;
        left.type = type;
        left.kind = Value::Kind::Plain;
        left.isArray = false;
        left.extra.reset();
    }
    return left;
}

Value ExpressionWriter::Unary() {
    if (++depth_ > 200) Fail("expression nested too deeply");
    Value v;
    if (const Token* t = Peek(); t && (t->IsWord("not") || (t->kind == TokenKind::Symbol && (t->Is("-") || t->Is("+"))))) {
        ++i_;
        Value inner = Unary();
        v.text = t->IsWord("not") ? "not " + inner.text : std::string(t->text) + inner.text;
        if (t->IsWord("not")) v.type = "boolean";
        else v.type = inner.type;
    } else {
        v = Postfix(Primary());
    }
    --depth_;
    return v;
}

std::string ExpressionWriter::Arguments() {
    Expect("(");
    std::string text;
    if (PeekIs(")")) {
        ++i_;
        return text;
    }
    for (;;) {
        text += Expression().text;
        if (PeekIs(",")) {
            ++i_;
            text += ", ";
            continue;
        }
        Expect(")");
        return text;
    }
}

std::string ExpressionWriter::Argument1() {
    Expect("(");
    std::string text = Expression().text;
    Expect(")");
    return text;
}

Value ExpressionWriter::FunctionCall(std::string_view callee, std::string_view returns) {
    Value v;
    const std::string args = Arguments();
    v.text.reserve(callee.size() + args.size() + 2);
    v.text += callee;
    v.text += '(';
    v.text += args;
    v.text += ')';
    v.type = returns;
    return v;
}

Value ExpressionWriter::Primary() {
    const Token* t = Peek();
    if (!t) Fail("an expression ends too early");
    Value v;
    switch (t->kind) {
        case TokenKind::Number: {
            ++i_;
            v.text = std::string(t->text);
            const bool real = t->text.find('.') != std::string_view::npos && t->text[0] != '$' &&
                              !(t->text.size() > 1 && (t->text[1] == 'x' || t->text[1] == 'X'));
            v.type = real ? "real" : "integer";
            return v;
        }
        case TokenKind::String:
            ++i_;
            v.text = std::string(t->text);
            v.type = "string";
            return v;
        case TokenKind::RawCode:
            ++i_;
            v.text = std::string(t->text);
            v.type = "integer";
            return v;
        case TokenKind::Symbol:
            if (t->Is("(")) {
                ++i_;
                Value inner = Expression();
                Expect(")");
                inner.text = "(" + inner.text + ")";
                if (inner.extra) inner.extra->setter.clear();
                return inner;
            }
            if (t->Is(".")) {  // ".x": a member of this
                ++i_;
                const Token* name = Peek();
                if (!name || name->kind != TokenKind::Identifier) Fail("a name must follow \".\"");
                ++i_;
                if (!scope_.self) Fail("\"." + std::string(name->text) + "\" outside a method");
                Value self;
                self.text = "this";
                self.type = scope_.self->name;
                if (!scope_.InstanceInScope()) self.kind = Value::Kind::TypeRef;
                return Step(std::move(self), std::string(name->text));
            }
            Fail("unexpected \"" + std::string(t->text) + "\" in an expression");
        case TokenKind::Identifier:
            return Name();
        default:
            Fail("unexpected text in an expression");
    }
}

Value ExpressionWriter::Name() {
    const Token* t = w_[i_++];
    const std::string_view name = t->text;
    const StructModel& model = scope_.model;
    const bool call = PeekIs("(");
    Value v;
    if (name == "true" || name == "false") {
        v.text = name;
        v.type = "boolean";
        return v;
    }
    if (name == "null") {
        v.text = name;
        return v;
    }
    if (name == "function") {  // a code value: function F, function S.m
        const Token* target = Peek();
        if (!target || target->kind != TokenKind::Identifier) Fail("a name must follow \"function\"");
        Value f = Postfix(Name());
        v.text = f.kind == Value::Kind::FunctionValue || f.text.find("__") != std::string::npos ? f.text
                                                                                               : "function " + f.text;
        v.type = "code";
        v.kind = Value::Kind::FunctionValue;
        return v;
    }
    if (name == "this") {
        v.text = "this";
        if (scope_.self) v.type = scope_.self->name;
        else v.type = "integer";
        return v;
    }
    // Outside a struct both are names like any other, as plain JASS allows.
    if ((name == "thistype" || name == "super") && scope_.self) {
        if (name == "super") {
            if (scope_.self->parent.empty()) Fail("\"super\" in a struct that extends nothing");
            v.kind = Value::Kind::Super;
            v.type = scope_.self->parent;
            v.text = "this";
            return v;
        }
        v.type = scope_.self->name;
        if (call) {  // thistype(i)
            v.text = Grouped(Argument1());
            return v;
        }
        v.kind = Value::Kind::TypeRef;
        return v;
    }
    // Locals and parameters hide everything else.
    if (auto local = scope_.locals.empty() ? scope_.locals.end() : scope_.locals.find(name);
        local != scope_.locals.end()) {
        v.text = std::string(name);
        v.type = local->second == "thistype" && scope_.self ? scope_.self->name : local->second;
        v.isArray = !scope_.localArrays.empty() && scope_.localArrays.count(name) > 0;
        return v;
    }
    // Inside a method, a member or method of the struct by its bare name.
    if (scope_.self) {
        if (const StructInfo* owner = model.MethodOwner(*scope_.self, name); owner && call) {
            const MethodInfo* m = owner->Method(name);
            Value self;
            self.text = "this";
            self.type = scope_.self->name;
            if (m->isStatic) {
                return FunctionCall(scope_.names.Member(owner->name, std::string(name)), m->returns);
            }
            return CallMethod(self, *owner, *m, true);
        }
        if (const StructInfo* owner = model.MemberOwner(*scope_.self, name)) {
            const MemberInfo* m = owner->Member(name);
            if (m->isStatic || scope_.InstanceInScope()) return MemberValue("this", *owner, *m);
        }
        // A method by its bare name before ".evaluate" or ".execute".
        if (const StructInfo* owner = model.MethodOwner(*scope_.self, name); owner && !call && PeekIs(".")) {
            const MethodInfo* m = owner->Method(name);
            if (!m->isOperator && (m->isStatic || scope_.InstanceInScope())) {
                if (m->isStatic) {
                    Value f;
                    f.text = scope_.names.Member(owner->name, std::string(name));
                    f.kind = Value::Kind::FunctionValue;
                    f.type = m->returns;
                    return f;
                }
                return MethodValue("this", *owner, *m);
            }
        }
        // An operator x (or x=) by its bare name reads (or sets) through it,
        // as ".x" does.
        if (!call) {
            const StructInfo* getOwner = model.MethodOwner(*scope_.self, name);
            const MethodInfo* getter = getOwner ? getOwner->Method(name) : nullptr;
            if (getter && !(getter->isOperator && getter->params.empty())) getter = nullptr;
            const std::string setterName = "__set_" + std::string(name);
            const StructInfo* setOwner = model.MethodOwner(*scope_.self, setterName);
            const MethodInfo* setter = setOwner ? setOwner->Method(setterName) : nullptr;
            if (getter || setter) {
                const bool isStatic = getter ? getter->isStatic : setter->isStatic;
                if (isStatic || scope_.InstanceInScope()) {
                    Value self;
                    self.text = "this";
                    self.type = scope_.self->name;
                    if (isStatic) self.kind = Value::Kind::TypeRef;
                    return Step(std::move(self), std::string(name));
                }
            }
        }
        if (call && (name == "destroy" || name == "getType")) {
            Value self;
            self.text = "this";
            self.type = scope_.self->name;
            return Step(std::move(self), std::string(name));
        }
        // The allocator the struct did not declare, by its bare name, as
        // "thistype.allocate()".
        if (call && name == "allocate" && !scope_.self->isArray) {
            Value self;
            self.type = scope_.self->name;
            self.kind = Value::Kind::TypeRef;
            return Step(std::move(self), std::string(name));
        }
    }
    const NameFacts facts = FactsOf(name);
    if (const StructInfo* s = facts.structInfo) {
        v.type = s->name;
        if (call) {
            v.text = Grouped(Argument1());
            return v;
        }
        v.kind = Value::Kind::TypeRef;
        return v;
    }
    if (facts.functionInterface) {
        v.type = name;
        if (call) {
            v.text = Grouped(Argument1());
            return v;
        }
        v.kind = Value::Kind::TypeRef;
        return v;
    }
    if (call && (name == "integer")) {  // integer(s): the id itself
        v.text = Grouped(Argument1());
        v.type = "integer";
        return v;
    }
    if (facts.isGlobal) {
        v.text = std::string(name);
        v.type = facts.globalType;
        v.isArray = facts.globalArray;
        return v;
    }
    if (facts.isFunction) {
        if (call) return FunctionCall(name, facts.returns);
        if (PeekIs(".")) {  // F.execute(...), F.evaluate(...)
            v.text = std::string(name);
            v.type = facts.returns;
            v.kind = Value::Kind::FunctionValue;
            return v;
        }
    }
    if (call) return FunctionCall(name, "");
    v.text = std::string(name);
    return v;
}

Value ExpressionWriter::MemberValue(const std::string& base, const StructInfo& owner, const MemberInfo& m) {
    Value v;
    const std::string array = scope_.names.Member(owner.name, m.name);
    v.type = m.type == "thistype" ? owner.name : m.type;
    if (m.isStatic) {
        v.text = array;
        v.isArray = m.isArray;
        return v;
    }
    if (!m.size.empty()) {
        v.kind = Value::Kind::Slice;
        Value::Extra& more = v.More();
        more.sliceArray = array;
        more.sliceBase = base;
        more.sliceSize = m.size;
        return v;
    }
    v.text = array + "[" + base + "]";
    return v;
}

// An instance method as a function value: called with the instance first,
// through its dispatcher where children may override it.
Value ExpressionWriter::MethodValue(const std::string& base, const StructInfo& owner, const MethodInfo& method) {
    Value f;
    f.text = scope_.names.Member(owner.name, method.name);
    f.kind = Value::Kind::FunctionValue;
    f.type = method.returns == "thistype" ? owner.name : method.returns;
    f.More().boundThis = base;
    return f;
}

Value ExpressionWriter::CallMethod(const Value& on, const StructInfo& owner, const MethodInfo& method,
                                   bool dispatch) {
    std::string callee;
    if (!dispatch && scope_.model.IsVirtual(owner, method.name))
        callee = scope_.names.Internal(owner.name, method.name);
    else
        callee = scope_.names.Member(owner.name, method.name);
    std::string args = Arguments();
    Value v;
    if (method.isStatic) v.text = callee + "(" + args + ")";
    else v.text = callee + "(" + on.text + (args.empty() ? "" : ", " + args) + ")";
    v.type = method.returns == "thistype" ? owner.name : method.returns;
    return v;
}

Value ExpressionWriter::Postfix(Value v) {
    for (int guard = 0; guard < 1000; ++guard) {
        if (PeekIs(".")) {
            ++i_;
            const Token* name = Peek();
            if (!name || name->kind != TokenKind::Identifier) Fail("a name must follow \".\"");
            ++i_;
            v = Step(std::move(v), std::string(name->text));
            continue;
        }
        if (PeekIs("[")) {
            v = Index(std::move(v));
            continue;
        }
        break;
    }
    if (v.kind == Value::Kind::Slice) Fail("an array member is read without an index");
    return v;
}

Value ExpressionWriter::Step(Value v, const std::string& name) {
    const StructModel& model = scope_.model;
    const bool call = PeekIs("(");
    if (v.kind == Value::Kind::Slice) {
        if (name != "size") Fail("an array member has only \".size\"");
        Value size;
        size.text = v.extra->sliceSize;
        size.type = "integer";
        return size;
    }
    // Function values: F.name, f.evaluate(...), f.execute(...).
    const bool isFunctionValue = v.kind == Value::Kind::FunctionValue ||
                                 (v.kind == Value::Kind::Plain && model.IsFunctionInterface(v.type));
    if (isFunctionValue && (name == "evaluate" || name == "execute") && call) {
        std::string_view returns = v.type;
        if (auto fi = model.functionInterfaces.find(v.type); fi != model.functionInterfaces.end())
            returns = fi->second.returns;
        std::string args = Arguments();
        if (!v.BoundThis().empty()) args = std::string(v.BoundThis()) + (args.empty() ? "" : ", " + args);
        Value r;
        r.type = returns;
        if (name == "execute") {
            scope_.needs.execute = true;
            r.text = "__jexecute(" + v.text + (args.empty() ? "" : ", " + args) + ")";
        } else if (IsNameText(v.text)) {
            r.text = v.text + "(" + args + ")";
        } else {
            scope_.needs.evaluate = true;
            r.text = "__jevaluate(" + v.text + (args.empty() ? "" : ", " + args) + ")";
        }
        return r;
    }
    if (v.kind == Value::Kind::TypeRef && model.IsFunctionInterface(v.type)) {
        Value f;  // Filter.IsEven: the function itself
        f.text = name;
        f.type = v.type;
        f.kind = Value::Kind::FunctionValue;
        return f;
    }
    const StructInfo* s = model.Struct(v.type);
    if (!s) {
        // A type this run does not define (a struct of a file outside the
        // run, a module's member not resolved): the chain is kept as it is.
        Value kept;
        kept.text = v.text + "." + name;
        if (call) kept.text += "(" + Arguments() + ")";
        return kept;
    }
    if (v.kind == Value::Kind::TypeRef) {
        if (name == "typeid") {
            Value id;
            id.text = std::to_string(s->typeId);
            id.type = "integer";
            return id;
        }
        if (call && (name == "allocate" || (name == "create" && !model.MethodOwner(*s, "create")))) {
            Value r = FunctionCall(scope_.names.Member(s->name, "allocate"), s->name);
            return r;
        }
        if (const StructInfo* owner = model.MethodOwner(*s, name)) {
            const MethodInfo* m = owner->Method(name);
            if (call) return CallMethod(v, *owner, *m, true);
            if (m->isOperator && m->params.empty()) {  // a static getter: S.x is a call
                Value r;
                r.text = scope_.names.Member(owner->name, name) + "()";
                r.type = m->returns == "thistype" ? owner->name : m->returns;
                if (const StructInfo* setOwner = model.MethodOwner(*s, "__set_" + name)) {
                    r.More().setter = scope_.names.Member(setOwner->name, "__set_" + name);
                    if (!setOwner->Method("__set_" + name)->isStatic) r.More().setterArgs = v.text;
                }
                return r;
            }
            Value f;  // a static method as a function value
            f.text = scope_.names.Member(owner->name, name);
            f.kind = Value::Kind::FunctionValue;
            f.type = m->returns;
            return f;
        }
        if (const StructInfo* owner = model.MemberOwner(*s, name)) return MemberValue("this", *owner, *owner->Member(name));
        if (const StructInfo* setOwner = model.MethodOwner(*s, "__set_" + name)) {  // a static setter alone
            Value r;
            r.text = v.text;
            r.More().setter = scope_.names.Member(setOwner->name, "__set_" + name);
            if (!setOwner->Method("__set_" + name)->isStatic) r.More().setterArgs = v.text;
            return r;
        }
        Value guessed;  // declared by a module this pass does not see resolved
        guessed.text = scope_.names.Member(s->name, name);
        if (call) guessed.text += "(" + Arguments() + ")";
        return guessed;
    }
    if (v.kind == Value::Kind::Super) {
        const StructInfo* owner = model.MethodOwner(*s, name);
        if (!owner || !call) Fail("\"super." + name + "\" is not a method of the parent");
        return CallMethod(v, *owner, *owner->Method(name), false);
    }
    const std::string base = v.text;
    if (call && (name == "destroy" || name == "deallocate") && !model.MethodOwner(*s, name)) {
        Arguments();
        Value r;
        const StructInfo* root = model.Root(*s);
        r.text = scope_.names.Member(root->name, name == "destroy" ? "destroy" : "__deallocate") + "(" + base + ")";
        r.type = "nothing";
        return r;
    }
    if (call && name == "getType") {
        Arguments();
        Value r;
        r.text = scope_.names.Internal(model.Root(*s)->name, "type") + "[" + base + "]";
        r.type = "integer";
        return r;
    }
    if (const StructInfo* owner = model.MethodOwner(*s, name)) {
        const MethodInfo* m = owner->Method(name);
        if (call) return CallMethod(v, *owner, *m, true);
        if (!m->isOperator && PeekIs(".")) return MethodValue(base, *owner, *m);
        if (m->isOperator && m->params.empty()) {  // a getter: operator x
            Value r;
            r.text = scope_.names.Member(owner->name, name) + "(" + base + ")";
            r.type = m->returns == "thistype" ? owner->name : m->returns;
            if (const StructInfo* setOwner = model.MethodOwner(*s, "__set_" + name)) {
                r.More().setter = scope_.names.Member(setOwner->name, "__set_" + name);
                r.More().setterArgs = base;
            }
            return r;
        }
    }
    if (const StructInfo* owner = model.MemberOwner(*s, name)) return MemberValue(base, *owner, *owner->Member(name));
    if (const StructInfo* setOwner = model.MethodOwner(*s, "__set_" + name)) {  // a setter without a getter
        Value r;
        r.text = base;
        r.More().setter = scope_.names.Member(setOwner->name, "__set_" + name);
        r.More().setterArgs = base;
        return r;
    }
    // Members of a delegate are the struct's own.
    for (const StructInfo* at = s; at; at = at->parent.empty() ? nullptr : model.Struct(at->parent)) {
        for (const MemberInfo& m : at->members) {
            if (!m.isDelegate) continue;
            const StructInfo* d = model.Struct(m.type);
            if (!d || (!model.MemberOwner(*d, name) && !model.MethodOwner(*d, name))) continue;
            Value through = MemberValue(base, *at, m);
            return Step(std::move(through), name);
        }
        if (at->parent == at->name) break;
    }
    // A member this pass does not see declared (from a module or macro the
    // script leaves unresolved) is read as the struct's own.
    Value guessed;
    if (call) {
        const std::string args = Arguments();
        guessed.text = scope_.names.Member(s->name, name) + "(" + base + (args.empty() ? "" : ", " + args) + ")";
    } else {
        guessed.text = scope_.names.Member(s->name, name) + "[" + base + "]";
    }
    return guessed;
}

Value ExpressionWriter::Index(Value v) {
    const StructModel& model = scope_.model;
    Expect("[");
    Value index = Expression();
    Expect("]");
    Value r;
    if (v.kind == Value::Kind::Slice) {
        r.text = v.extra->sliceArray + "[" + Grouped(v.extra->sliceBase) + " * " + v.extra->sliceSize + " + " +
                 Grouped(index.text) + "]";
        r.type = v.type;
        return r;
    }
    const StructInfo* s = v.isArray ? nullptr : model.Struct(v.type);
    if (s && v.kind == Value::Kind::TypeRef) {
        // "set S[i] = x" goes through the static "[]=", which is not the
        // static "[]" (a getter call is no place to assign to).
        if (const StructInfo* setOwner = model.MethodOwner(*s, "__sset")) {
            r.More().setter = scope_.names.Member(setOwner->name, "__sset");
            r.More().setterArgs = index.text;
        }
        if (const StructInfo* owner = model.MethodOwner(*s, "__sget")) {
            r.text = scope_.names.Member(owner->name, "__sget") + "(" + index.text + ")";
            const std::string& ret = owner->Method("__sget")->returns;
            r.type = ret == "thistype" ? owner->name : ret;
            return r;
        }
        r.text = Grouped(index.text);  // S[i]: the plain cast
        r.type = s->name;
        return r;
    }
    if (s && v.kind == Value::Kind::Plain) {
        if (const StructInfo* owner = model.MethodOwner(*s, "__get")) {
            r.text = scope_.names.Member(owner->name, "__get") + "(" + v.text + ", " + index.text + ")";
            const std::string& ret = owner->Method("__get")->returns;
            r.type = ret == "thistype" ? owner->name : ret;
            if (const StructInfo* setOwner = model.MethodOwner(*s, "__set")) {
                r.More().setter = scope_.names.Member(setOwner->name, "__set");
                r.More().setterArgs = v.text + ", " + index.text;
            }
            return r;
        }
        if (const StructInfo* setOwner = model.MethodOwner(*s, "__set")) {
            r.text = v.text;
            r.More().setter = scope_.names.Member(setOwner->name, "__set");
            r.More().setterArgs = v.text + ", " + index.text;
            return r;
        }
    }
    // A plain array (of any element type): its element has the array's type.
    r.text = v.text + "[" + index.text + "]";
    r.type = v.type;
    return r;
}

Value ExpressionWriter::Target() { return Postfix(Primary()); }

}  // namespace vjass
