// Most statements of a script's plain functions name no struct at all: for
// them the expression writer's work comes down to spacing the tokens as it
// writes every expression. This writer does just that, straight into one
// buffer, for the statements it can vouch for: a plain function's (no
// "this" struct), whose names are none of a struct, function interface or
// struct-typed value, with no "." anywhere. On anything else it gives up
// and the expression writer does the statement, so what comes out is the
// same either way.
#include "vjass/StructStatements.h"

namespace vjass {

namespace {

// The writer's operator precedences (0: not a binary operator), by the
// operator's bytes.
int Precedence(const Token& t) {
    const std::string_view s = t.text;
    if (t.kind == TokenKind::Identifier) {
        if (s == "or") return 1;
        if (s == "and") return 2;
        return 0;
    }
    if (t.kind != TokenKind::Symbol) return 0;
    if (s.size() == 1) {
        switch (s[0]) {
            case '<': case '>': return 3;
            case '+': case '-': return 4;
            case '*': case '/': return 5;
            default: return 0;
        }
    }
    if (s.size() == 2 && s[1] == '=' && (s[0] == '=' || s[0] == '!' || s[0] == '<' || s[0] == '>')) return 3;
    return 0;
}

class PlainWriter {
public:
    // gaps counts the blanks written between two words: the words are all
    // written as they are, in order, so the text is the words joined by
    // single blanks exactly when there is one gap less than words.
    PlainWriter(const ExpressionScope& scope, const Words& w, std::string& out, std::size_t& gaps)
        : scope_(scope), w_(w), out_(out), gaps_(gaps) {}

    // Each returns false where the expression writer would do anything but
    // space the tokens (or fail): the caller then leaves it to that one.
    bool Expression(std::size_t& i) {
        depth_ = 0;
        i_ = i;
        if (!Binary(1)) return false;
        i = i_;
        return true;
    }
    bool Target(std::size_t& i) {
        depth_ = 0;
        i_ = i;
        if (!Primary() || !Postfix()) return false;
        i = i_;
        return true;
    }

private:
    const Token* Peek() const { return i_ < w_.size() ? w_[i_] : nullptr; }
    bool PeekIs(std::string_view text) const {
        const Token* t = Peek();
        return t && t->Is(text) && t->kind != TokenKind::String;
    }
    bool Expect(std::string_view text) {
        if (!PeekIs(text)) return false;
        ++i_;
        return true;
    }
    // A type the writer would treat otherwise than as a plain value's.
    bool StructLike(std::string_view type) const {
        if (type == "thistype") return true;
        if (scope_.index != nullptr && !scope_.index->MayNameType(type)) return false;
        return scope_.model.IsStructType(type) || scope_.model.IsFunctionInterface(type);
    }

    bool Binary(int minPrecedence) {
        if (!Unary()) return false;
        while (const Token* op = Peek()) {
            const int p = Precedence(*op);
            if (p == 0 || p < minPrecedence) break;
            ++i_;
            out_ += ' ';
            out_ += op->text;
            out_ += ' ';
            gaps_ += 2;
            if (!Binary(p + 1)) return false;
        }
        return true;
    }

    bool Unary() {
        if (++depth_ > 200) return false;
        const Token* t = Peek();
        if (t && (t->IsWord("not") || (t->kind == TokenKind::Symbol && (t->Is("-") || t->Is("+"))))) {
            ++i_;
            if (t->IsWord("not")) {
                out_ += "not ";
                ++gaps_;
            } else {
                out_ += t->text;
            }
            if (!Unary()) return false;
        } else if (!Primary() || !Postfix()) {
            return false;
        }
        --depth_;
        return true;
    }

    bool Primary() {
        const Token* t = Peek();
        if (!t) return false;
        switch (t->kind) {
            case TokenKind::Number:
            case TokenKind::String:
            case TokenKind::RawCode:
                ++i_;
                out_ += t->text;
                return true;
            case TokenKind::Symbol:
                if (!t->Is("(")) return false;
                ++i_;
                out_ += '(';
                if (!Binary(1) || !Expect(")")) return false;
                out_ += ')';
                return true;
            case TokenKind::Identifier:
                return Name();
            default:
                return false;
        }
    }

    bool Postfix() {
        for (int guard = 0; guard < 1000; ++guard) {
            if (PeekIs(".")) return false;
            if (!PeekIs("[")) return true;
            ++i_;
            out_ += '[';
            if (!Binary(1) || !Expect("]")) return false;
            out_ += ']';
        }
        return false;
    }

    bool Name() {
        const Token* t = w_[i_++];
        const std::string_view name = t->text;
        const bool call = PeekIs("(");
        if (name == "true" || name == "false" || name == "null") {
            out_ += name;
            return true;
        }
        if (name == "function" || name == "this" || name == "thistype" || name == "super") return false;
        if (!scope_.locals.empty()) {
            if (auto local = scope_.locals.find(name); local != scope_.locals.end()) {
                if (StructLike(local->second)) return false;
                out_ += name;
                return true;
            }
        }
        const NameFacts facts = LookUpName(scope_, name);
        if (facts.structInfo != nullptr || facts.functionInterface) return false;
        if (call && name == "integer") return false;
        if (facts.isGlobal) {
            if (StructLike(facts.globalType)) return false;
            out_ += name;
            return true;
        }
        if (facts.isFunction) {
            if (StructLike(facts.returns)) return false;
            if (!call && PeekIs(".")) return false;
        }
        out_ += name;
        if (call) return Arguments();
        return true;
    }

    // "(a, b)" from the "(" on.
    bool Arguments() {
        if (!Expect("(")) return false;
        out_ += '(';
        if (PeekIs(")")) {
            ++i_;
            out_ += ')';
            return true;
        }
        for (;;) {
            if (!Binary(1)) return false;
            if (PeekIs(",")) {
                ++i_;
                out_ += ", ";
                ++gaps_;
                continue;
            }
            if (!Expect(")")) return false;
            out_ += ')';
            return true;
        }
    }

    const ExpressionScope& scope_;
    const Words& w_;
    std::string& out_;
    std::size_t& gaps_;
    std::size_t i_ = 0;
    int depth_ = 0;
};

// " " and the words from `from` on, joined by single blanks (nothing when
// there are none).
void AppendRest(const Words& w, std::size_t from, std::string& out, std::size_t& gaps) {
    for (std::size_t i = from; i < w.size(); ++i) {
        out += ' ';
        out += w[i]->text;
        ++gaps;
    }
}

}  // namespace

bool WritePlainExpression(const ExpressionScope& scope, const Words& w, std::size_t& i, std::string& out) {
    if (scope.self != nullptr) return false;
    const std::size_t before = out.size();
    std::size_t at = i;
    std::size_t gaps = 0;
    PlainWriter writer(scope, w, out, gaps);
    if (!writer.Expression(at)) {
        out.resize(before);
        return false;
    }
    i = at;
    return true;
}

bool RewritePlainStatement(ExpressionScope& scope, const Words& w, std::string& out, PlainJoined* joined) {
    out.clear();
    if (joined != nullptr) *joined = PlainJoined::Unknown;
    if (scope.self != nullptr || w.empty() || w[0]->kind != TokenKind::Identifier) return false;
    const std::string_view head = w[0]->text;
    std::size_t gaps = 0;
    PlainWriter writer(scope, w, out, gaps);
    std::size_t i = 1;
    auto words = [&] {
        if (joined != nullptr) *joined = gaps + 1 == w.size() ? PlainJoined::Yes : PlainJoined::No;
        return true;
    };
    if (head == "local") {
        if (w.size() < 3) return false;
        const std::string_view type = w[1]->text;
        std::size_t k = 2;
        const bool array = w[k]->IsWord("array");
        if (array) ++k;
        if (k >= w.size() || w[k]->kind != TokenKind::Identifier) return false;
        const std::string_view name = w[k]->text;
        out += "local ";
        out += PlainTypeView(scope.model, type);
        out += array ? " array " : " ";
        out += name;
        ++k;
        if (k < w.size() && w[k]->Is("=")) {
            ++k;
            out += " = ";
            if (!writer.Expression(k)) return false;
        }
        // The local is in sight from the next statement on. (Its type is
        // written as a plain one: whether the text is its words joined is
        // for the caller to see.)
        scope.locals[std::string(name)] = std::string(type);
        if (array) scope.localArrays.emplace(name);
        AppendRest(w, k, out, gaps);
        return true;
    }
    if (head == "set") {
        out += "set ";
        ++gaps;
        if (!writer.Target(i)) return false;
        if (i >= w.size() || !w[i]->Is("=")) return false;
        ++i;
        out += " = ";
        gaps += 2;
        if (!writer.Expression(i)) return false;
        AppendRest(w, i, out, gaps);
        return words();
    }
    if (head == "call" || head == "return" || head == "exitwhen" || head == "if" || head == "elseif") {
        out += head;
        if (i >= w.size()) return words();
        out += ' ';
        ++gaps;
        if (!writer.Expression(i)) return false;
        AppendRest(w, i, out, gaps);
        return words();
    }
    return false;
}

}  // namespace vjass
