// "static if" is decided when the script is compiled: the branch that is
// not taken goes before the parser sees it, so it may name functions,
// members or libraries that do not exist. Plain ifs are followed too, only
// to know which "endif" closes which if.
#include "vjass/Lines.h"
#include "vjass/ScopesInternal.h"

namespace vjass {

namespace {

constexpr int kMaxConstantDepth = 32;

class Condition {
public:
    Condition(const std::vector<const Token*>& code, std::size_t from, std::size_t to, const Definitions& facts,
              int depth, const MemberNames* thistypeNames)
        : code_(code), pos_(from), end_(to), facts_(facts), depth_(depth), thistypeNames_(thistypeNames) {}

    bool Value() { return Or(); }

private:
    const Token* Peek() const { return pos_ < end_ ? code_[pos_] : nullptr; }
    bool Accept(std::string_view text) {
        if (Peek() == nullptr || Peek()->text != text) return false;
        ++pos_;
        return true;
    }

    bool Or() {
        bool value = And();
        while (Accept("or") || Accept("||")) value = And() || value;
        return value;
    }
    bool And() {
        bool value = Not();
        while (Accept("and") || Accept("&&")) value = Not() && value;
        return value;
    }
    bool Not() {
        if (Accept("not") || Accept("!")) return !Not();
        const bool value = Primary();
        if (Accept("==")) return value == Primary();
        if (Accept("!=")) return value != Primary();
        return value;
    }
    bool Primary() {
        const Token* token = Peek();
        if (token == nullptr) return false;
        ++pos_;
        if (token->Is("(")) {
            const bool value = Or();
            Accept(")");
            return value;
        }
        if (token->kind != TokenKind::Identifier) return false;
        // "thistype.init.exists": whether the struct declares init (in its
        // own lines or a module it implemented before); any other chain
        // reads false.
        if (Peek() != nullptr && Peek()->Is(".")) {
            std::vector<std::string_view> chain{token->text};
            while (Accept(".") && Peek() != nullptr && Peek()->kind == TokenKind::Identifier)
                chain.push_back(code_[pos_++]->text);
            return chain.size() == 3 && chain[0] == "thistype" && chain[2] == "exists" && thistypeNames_ != nullptr &&
                   thistypeNames_->count(std::string(chain[1])) > 0;
        }
        return facts_.Truth(token->text, depth_);
    }

    const std::vector<const Token*>& code_;
    std::size_t pos_;
    std::size_t end_;
    const Definitions& facts_;
    int depth_;
    const MemberNames* thistypeNames_;
};

struct Branch {
    bool isStatic;
    bool live;      // this branch's lines are kept
    bool anyTaken;  // a branch of this static if was taken already
    bool parentLive;
    std::uint32_t line;
};

}  // namespace

bool Definitions::Truth(std::string_view name, int depth) const {
    if (name == "true") return true;
    if (name == "false" || name == "DEBUG_MODE") return false;
    if (name.substr(0, 8) == "LIBRARY_") return HasLibrary(name.substr(8));
    const std::string* expression = ConstantBoolean(name);
    if (expression == nullptr || depth >= kMaxConstantDepth) return false;
    const std::vector<Token> tokens = TokenizeText(*expression);
    const std::vector<const Token*> code = CodeOf(tokens, {0, tokens.size()});
    return Condition(code, 0, code.size(), *this, depth + 1, nullptr).Value();
}

bool EvaluateCondition(const std::vector<const Token*>& code, std::size_t from, std::size_t to,
                       const Definitions& facts, const MemberNames* thistypeNames) {
    return Condition(code, from, to, facts, 0, thistypeNames).Value();
}

bool HasStaticIf(const std::vector<Token>& tokens, std::string_view text) {
    return AnyTokenWhere(tokens, text, "static", [&](std::size_t i) {
        if (!tokens[i].IsWord("static")) return false;
        const std::size_t next = NextCode(tokens, i + 1, tokens.size());
        return next < tokens.size() && tokens[next].IsWord("if");
    });
}

Source ResolveStaticIfs(const Source& in, const Definitions& facts, const MemberNames* thistypeNames) {
    return ResolveStaticIfs(in, TokenizeText(in.text), facts, thistypeNames);
}

Source ResolveStaticIfs(const SourceView& in, const std::vector<Token>& tokens, const Definitions& facts,
                        const MemberNames* thistypeNames) {
    const std::vector<LineSpan> lines = SplitLines(tokens);
    Emitter out(in);
    out.Reserve(in.text.size(), lines.size() + 1);
    std::vector<Branch> open;
    // The struct the lines are in, and what it declares.
    bool inStruct = false;
    MemberNames structNames;
    std::vector<const Token*> code;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const LineSpan span = lines[l];
        CodeOf(tokens, span, code);
        if (!code.empty() && !inStruct && !StructHeaderName(code).empty()) {
            inStruct = true;
            structNames.clear();
            CollectMemberNames(tokens, lines, l + 1, structNames, &facts);
        } else if (!code.empty() && inStruct && code[0]->IsWord("endstruct")) {
            inStruct = false;
        }
        const MemberNames* names = inStruct ? &structNames : thistypeNames;
        const bool live = open.empty() || open.back().live;
        auto condition = [&](std::size_t from) {
            std::size_t to = from;
            while (to < code.size() && !code[to]->IsWord("then")) ++to;
            return EvaluateCondition(code, from, to, facts, names);
        };
        bool keep = live;
        if (!code.empty()) {
            const Token& first = *code[0];
            if (first.IsWord("static") && code.size() > 1 && code[1]->IsWord("if")) {
                const bool value = live && condition(2);
                open.push_back({true, value, value, live, first.line});
                keep = false;
            } else if (first.IsWord("if")) {
                open.push_back({false, live, false, live, first.line});
            } else if (!open.empty() && open.back().isStatic &&
                       (first.IsWord("elseif") || first.IsWord("else"))) {
                Branch& branch = open.back();
                const bool value = first.IsWord("else") || (branch.parentLive && condition(1));
                branch.live = branch.parentLive && !branch.anyTaken && value;
                branch.anyTaken = branch.anyTaken || value;
                keep = false;
            } else if (first.IsWord("endif") && !open.empty()) {
                keep = open.back().isStatic ? false : open.back().parentLive;
                open.pop_back();
            }
        }
        if (keep) {
            for (std::size_t i = span.begin; i < span.end; ++i) out.Copy(tokens[i]);
        } else {
            CopyLineEnds(out, tokens, span);
        }
    }
    for (const Branch& branch : open)
        if (branch.isStatic) throw StageError("static if without endif", in.OriginOf(branch.line));
    return out.Finish();
}

}  // namespace vjass
