// A module is pasted into each struct that implements it: its members and
// methods become the struct's, and thistype in it is that struct (left for
// the struct lowering, which knows the struct). What the module declares
// private is its own: the struct's code cannot reach it and may use the
// same names, so those names get the module's name in front. A module's
// onInit is renamed too (a struct may implement several modules and have an
// onInit of its own; each runs), and reported for the initializers.
#include <unordered_map>
#include <unordered_set>

#include "vjass/Lines.h"
#include "vjass/Names.h"
#include "vjass/ScopesInternal.h"

namespace vjass {

namespace {

constexpr int kMaxDepth = 32;

std::size_t AfterAccess(const std::vector<const Token*>& code) {
    std::size_t i = 0;
    while (i < code.size() && (code[i]->IsWord("private") || code[i]->IsWord("public"))) ++i;
    return i;
}

bool IsModuleHeader(const std::vector<const Token*>& code) {
    const std::size_t at = AfterAccess(code);
    return at + 1 < code.size() && code[at]->IsWord("module") && code[at + 1]->kind == TokenKind::Identifier;
}

// The name a member or method line of a struct or module declares, and
// whether it is private and a static onInit.
struct MemberLine {
    std::string_view name;
    bool isPrivate = false;
    bool isMethod = false;
    bool isStatic = false;
};

MemberLine ReadMember(const std::vector<const Token*>& code) {
    MemberLine member;
    std::size_t i = 0;
    for (; i < code.size() && IsModifier(*code[i]); ++i) {
        if (code[i]->IsWord("private")) member.isPrivate = true;
        if (code[i]->IsWord("static")) member.isStatic = true;
    }
    if (i >= code.size()) return member;
    if (code[i]->IsWord("method")) {
        member.isMethod = true;
        ++i;
        if (i < code.size() && code[i]->IsWord("operator")) return member;  // operators are no names
    } else if (code[i]->IsWord("key")) {
        ++i;
    } else {
        ++i;  // the type
        if (i < code.size() && code[i]->IsWord("array")) ++i;
    }
    if (i < code.size() && code[i]->kind == TokenKind::Identifier) member.name = code[i]->text;
    return member;
}

struct StructState {
    std::unordered_set<std::string> implemented;
    std::vector<std::string> inits;
    // What the struct declares: its own lines, then each module pasted.
    MemberNames names;
};

class Implementer {
public:
    Implementer(const SourceView& in, const Definitions& facts) : in_(in), facts_(facts) {}

    // The text that "implement [optional] NAME" at line of in_ stands for.
    // found: the module pasted, when one was.
    std::string Paste(std::string_view name, bool optional, std::uint32_t line, StructState& state,
                      const std::string& library, int depth, const Module** found = nullptr) {
        const std::string key(name);
        if (!state.implemented.insert(key).second) return {};
        const Module* module = facts_.FindModule(name, library);
        if (module == nullptr) {
            if (optional) return {};
            throw StageError("module " + key + " is not defined", in_.OriginOf(line));
        }
        if (found) *found = module;
        if (depth >= kMaxDepth)
            throw StageError("module " + key + " implements modules " + std::to_string(kMaxDepth) +
                                 " deep (does it implement itself?)",
                             in_.OriginOf(line));
        Source body{module->body, {}};
        std::vector<Token> tokens;
        try {
            // Each step only where it can change the body: textmacros need
            // directives, static ifs their line.
            if (body.text.find("//!") != std::string::npos) body = ExpandTextMacros(body, facts_.Known());
            TokenizeTextInto(body.text, tokens);
            if (HasStaticIf(tokens, body.text)) {
                body = ResolveStaticIfs(body, tokens, facts_, &state.names);
                TokenizeTextInto(body.text, tokens);
            }
        } catch (const StageError& e) {
            throw StageError(std::string(e.what()) + " (in module " + key + ")", in_.OriginOf(line));
        }
        const std::vector<LineSpan> lines = SplitLines(tokens);
        // The module's own names, and its onInit.
        std::unordered_set<std::string_view> own;
        bool hasInit = false;
        bool inMethod = false;
        std::vector<const Token*> code;
        for (const LineSpan span : lines) {
            CodeOf(tokens, span, code);
            if (code.empty()) continue;
            if (inMethod) {
                inMethod = !code[0]->IsWord("endmethod");
                continue;
            }
            const MemberLine member = ReadMember(code);
            inMethod = member.isMethod;
            if (member.name.empty()) continue;
            if (member.isMethod && member.isStatic && member.name == "onInit") {
                own.insert(member.name);
                hasInit = true;
            } else if (member.isPrivate) {
                own.insert(member.name);
            }
        }
        std::string text;
        for (const LineSpan span : lines) {
            CodeOf(tokens, span, code);
            if (!code.empty() && code[0]->IsWord("implement")) {
                const bool innerOptional = code.size() > 1 && code[1]->IsWord("optional");
                const std::size_t at = innerOptional ? 2 : 1;
                if (at < code.size()) {
                    std::string inner = Paste(code[at]->text, innerOptional, line, state, library, depth + 1);
                    if (!inner.empty() && inner.back() != '\n') inner += '\n';
                    text += inner;
                }
                continue;
            }
            for (std::size_t i = span.begin; i < span.end; ++i) {
                const Token& token = tokens[i];
                if (token.kind == TokenKind::Identifier && own.count(token.text) > 0)
                    text += PrivateName(key, token.text);
                else
                    text.append(token.text);
            }
        }
        if (hasInit) state.inits.push_back(PrivateName(key, "onInit"));
        const std::vector<Token> pasted = TokenizeText(text);
        CollectMemberNames(pasted, SplitLines(pasted), 0, state.names);
        return text;
    }

private:
    const SourceView in_;
    const Definitions& facts_;
};

}  // namespace

namespace {

void CollectNames(const std::vector<Token>& tokens, const std::vector<LineSpan>& lines, std::size_t from,
                  MemberNames& into, const Definitions* modules, std::unordered_set<std::string>& seen);

// The names a module's body declares (each module once: modules may
// implement each other).
void CollectModuleNames(std::string_view name, MemberNames& into, const Definitions& modules,
                        std::unordered_set<std::string>& seen) {
    if (!seen.emplace(name).second) return;
    const Module* module = modules.FindModule(name, {});
    if (module == nullptr) return;
    const std::vector<Token> tokens = TokenizeText(module->body);
    CollectNames(tokens, SplitLines(tokens), 0, into, &modules, seen);
}

void CollectNames(const std::vector<Token>& tokens, const std::vector<LineSpan>& lines, std::size_t from,
                  MemberNames& into, const Definitions* modules, std::unordered_set<std::string>& seen) {
    bool inMethod = false;
    std::vector<const Token*> code;
    for (std::size_t l = from; l < lines.size(); ++l) {
        if (inMethod) {
            // A method's body: only its end matters here.
            const std::size_t first = NextCode(tokens, lines[l].begin, lines[l].end);
            if (first < lines[l].end) inMethod = !tokens[first].IsWord("endmethod");
            continue;
        }
        CodeOf(tokens, lines[l], code);
        if (code.empty()) continue;
        if (code[0]->IsWord("endstruct")) return;
        if (code[0]->IsWord("implement")) {
            const std::size_t at = code.size() > 1 && code[1]->IsWord("optional") ? 2 : 1;
            if (modules != nullptr && at < code.size()) CollectModuleNames(code[at]->text, into, *modules, seen);
            continue;
        }
        // Lines a struct holds that declare nothing.
        if ((code[0]->IsWord("static") && code.size() > 1 && code[1]->IsWord("if")) ||
            code[0]->IsWord("else") || code[0]->IsWord("elseif") || code[0]->IsWord("endif"))
            continue;
        const MemberLine member = ReadMember(code);
        inMethod = member.isMethod;
        if (!member.name.empty()) into.emplace(member.name);
    }
}

}  // namespace

void CollectMemberNames(const std::vector<Token>& tokens, const std::vector<LineSpan>& lines, std::size_t from,
                        MemberNames& into, const Definitions* modules) {
    std::unordered_set<std::string> seen;
    CollectNames(tokens, lines, from, into, modules, seen);
}

std::string_view StructHeaderName(const std::vector<const Token*>& code) {
    const std::size_t at = AfterAccess(code);
    if (at + 1 < code.size() && code[at]->IsWord("struct") && code[at + 1]->kind == TokenKind::Identifier)
        return code[at + 1]->text;
    return {};
}

// Modules are told apart by their library too: a private module's name may
// be used in two libraries.
std::string ModuleKey(std::string_view library, std::string_view name) {
    std::string key(library);
    key += '\n';
    key += name;
    return key;
}

bool HasModules(const std::vector<Token>& tokens, std::string_view text) {
    for (std::string_view word : {std::string_view("module"), std::string_view("implement")})
        if (AnyTokenWhere(tokens, text, word, [&](std::size_t i) { return tokens[i].IsWord(word); })) return true;
    return false;
}

Source ImplementModules(const SourceView& in, const std::vector<Token>& tokens, const Definitions& facts,
                        std::vector<std::vector<std::string>>& moduleInits, std::vector<PastedModule>& pasted) {
    // Where each module of this text starts, and which module each paste is.
    std::unordered_map<std::string, std::uint32_t> headers;
    std::vector<std::string> pastedKeys;
    Implementer implementer(in, facts);
    Emitter out(in);
    out.Reserve(in.text.size(), tokens.empty() ? 1 : tokens.back().line + 2);
    std::string library;
    bool inModule = false;
    bool inStruct = false;
    StructState state;
    const std::vector<LineSpan> lines = SplitLines(tokens);
    std::vector<const Token*> code;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const LineSpan span = lines[l];
        CodeOf(tokens, span, code);
        const Token* first = code.empty() ? nullptr : code[0];
        if (inModule || (!inStruct && IsModuleHeader(code))) {
            if (!inModule) headers.emplace(ModuleKey(library, code[AfterAccess(code) + 1]->text), out.CurrentLine());
            inModule = !(first != nullptr && first->IsWord("endmodule"));
            CopyLineEnds(out, tokens, span);
            continue;
        }
        if (first != nullptr && !inStruct) {
            if ((first->IsWord("library") || first->IsWord("library_once")) && code.size() > 1)
                library = std::string(code[1]->text);
            else if (first->IsWord("endlibrary"))
                library.clear();
            else if (!StructHeaderName(code).empty()) {
                inStruct = true;
                state = StructState();
                CollectMemberNames(tokens, lines, l + 1, state.names);
            }
        } else if (first != nullptr && inStruct) {
            if (first->IsWord("endstruct")) {
                inStruct = false;
                moduleInits.push_back(std::move(state.inits));
            } else if (first->IsWord("implement")) {
                const bool optional = code.size() > 1 && code[1]->IsWord("optional");
                const std::size_t at = optional ? 2 : 1;
                const std::uint32_t begin = out.CurrentLine();
                const Module* module = nullptr;
                if (at < code.size()) {
                    std::string text =
                        implementer.Paste(code[at]->text, optional, first->line, state, library, 0, &module);
                    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
                    out.Write(text, first->line);
                }
                for (std::size_t i = span.begin; i < span.end; ++i)
                    if (tokens[i].kind == TokenKind::LineEnd) out.Copy(tokens[i]);
                if (module != nullptr) {
                    pasted.push_back({begin, out.AtLineStart() ? out.CurrentLine() : out.CurrentLine() + 1, kNoLine});
                    pastedKeys.push_back(ModuleKey(module->library, code[at]->text));
                }
                continue;
            }
        }
        for (std::size_t i = span.begin; i < span.end; ++i) out.Copy(tokens[i]);
    }
    if (inStruct) moduleInits.push_back(std::move(state.inits));
    for (std::size_t p = 0; p < pasted.size(); ++p) {
        const auto header = headers.find(pastedKeys[p]);
        if (header != headers.end()) pasted[p].header = header->second;
    }
    return out.Finish();
}

}  // namespace vjass
