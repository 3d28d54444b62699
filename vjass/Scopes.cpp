// Libraries and scopes, the last step of ResolveScopes. A first walk over
// the lines finds what each line is (a header, a declaration, code of which
// scope, of which struct) and what every scope declares private or public;
// a second one writes the lines with the names resolved, each library's
// lines moved before the code that is in no library, in requires order, as
// the vJass compiler moves them. Private names are replaced as words, in
// the whole scope (locals named like them included, consistently), but
// never after a "." and never where a struct's own member is meant.
#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "vjass/LineCursor.h"
#include "vjass/Lines.h"
#include "vjass/Names.h"
#include "vjass/ScopesInternal.h"
#include "vjass/StructLines.h"
#include "vjass/Strings.h"

namespace vjass {

namespace {

// The piece of a file before its first line of code (its opening comment).
constexpr int kPrologue = -2;

enum class Context : std::uint8_t { Top, Globals, Function, Struct, Method, Interface };
enum class Action : std::uint8_t { Copy, Drop, Key };

struct Scope {
    std::string name;
    std::string path;  // outer scopes' names and its own, joined by "_"
    bool isLibrary = false;
    int parent = -1;
    int chunk = -1;  // the library whose code it is part of
    std::string initializer;
    std::vector<std::string> requires_;
    StringSet privates;
    StringSet publics;
    std::vector<int> children;
    std::uint32_t line = 0;
};

struct StructInfo {
    std::string name;
    int scope = -1;
    int chunk = -1;
    bool hasInit = false;
    StringSet members;
};

struct LineInfo {
    Action action = Action::Copy;
    Context context = Context::Top;
    int scope = -1;
    int chunk = -1;
    int structIndex = -1;
    bool dropAccess = false;  // leading private/public at scope level go
    // The scope whose names the line's words mean: its own, but for the
    // text of a module, the scope the module is written in (what the module
    // names privately there is meant, wherever the struct implementing it is).
    int nameScope = -1;
};

class ScopeResolver {
public:
    // The text is read a line at a time, twice at most: once to outline
    // it, once to write it when that changes it.
    ScopeResolver(const SourceView& in, const Knowledge& known,
                  const std::vector<std::vector<std::string>>& moduleInits, const std::vector<PastedModule>& pasted)
        : in_(in), known_(known), moduleInits_(moduleInits), pasted_(pasted) {}

    // The text with its scopes resolved; unchanged is set, and the result
    // left empty, when that is the text byte for byte.
    Source Run(StageOutput& out, bool& unchanged) {
        Outline();
        NameModulesInTheirScopes();
        const std::vector<int> order = LibraryOrder();
        unchanged = scopes_.empty() && !changes_;
        Source result;
        // No library, scope, key or access word: every line is written as
        // it is, in its place.
        if (!unchanged) result = Write(order);
        Initializers(order, out);
        return result;
    }

private:

    [[noreturn]] void Fail(const std::string& message, std::uint32_t line) const {
        throw StageError(message, in_.OriginOf(line));
    }

    void Declare(int scope, std::string_view name, bool isPrivate, bool isPublic) {
        if (scope < 0 || name.empty()) return;
        if (isPrivate) scopes_[scope].privates.emplace(name);
        if (isPublic) scopes_[scope].publics.emplace(name);
        if (isPrivate || isPublic) declared_.emplace(name);
    }

    // The first walk: every line's place, every scope's names.
    void Outline() {
        std::vector<int> stack;
        Context context = Context::Top;
        int structIndex = -1;
        bool skippingOnce = false;  // inside a library_once the file already has
        LineCursor cursor(in_);
        while (cursor.Start()) {
            if (!pasted_.empty()) firstLines_.push_back(cursor.FirstLine());
            lastLine_ = cursor.FirstLine();
            infos_.emplace_back();
            LineInfo& info = infos_.back();
            info.context = context;
            info.scope = stack.empty() ? -1 : stack.back();
            info.chunk = info.scope < 0 ? -1 : scopes_[info.scope].chunk;
            info.structIndex = structIndex;
            if (context == Context::Function || context == Context::Method) {
                // A body's line matters here only when it ends the body:
                // its first word tells.
                const Token* first = cursor.First();
                cursor.Skip();
                if (first == nullptr) continue;
                if (context == Context::Function && first->IsWord("endfunction")) context = Context::Top;
                if (context == Context::Method && first->IsWord("endmethod")) context = Context::Struct;
                continue;
            }
            cursor.Finish();
            const Words& code = cursor.AsLine().words;
            if (skippingOnce) {
                info.action = Action::Drop;
                skippingOnce = code.empty() || !code[0]->IsWord("endlibrary");
                continue;
            }
            if (code.empty()) continue;
            const Token& first = *code[0];
            if (context == Context::Top && stack.empty() && first.IsWord("library_once") && code.size() > 1 &&
                HasLibrary(code[1]->text)) {
                info.action = Action::Drop;  // vJass takes the first library of that name only
                skippingOnce = true;
                continue;
            }
            std::size_t at = 0;
            bool isPrivate = false;
            bool isPublic = false;
            while (at < code.size() && IsModifier(*code[at])) {
                isPrivate = isPrivate || code[at]->IsWord("private");
                isPublic = isPublic || code[at]->IsWord("public");
                ++at;
            }
            const Token* word = at < code.size() ? code[at] : nullptr;
            const Token* next = at + 1 < code.size() ? code[at + 1] : nullptr;
            const bool named = next != nullptr && next->kind == TokenKind::Identifier;

            switch (context) {
                case Context::Top:
                    if ((first.IsWord("library") || first.IsWord("library_once") || first.IsWord("scope")) &&
                        code.size() > 1 && code[1]->kind == TokenKind::Identifier && !OpensBrace(code)) {
                        OpenScope(code, stack);
                        info.action = Action::Drop;
                        info.scope = stack.back();
                        info.chunk = scopes_[info.scope].chunk;
                    } else if (first.IsWord("endlibrary") || first.IsWord("endscope")) {
                        if (stack.empty()) Fail(std::string(first.text) + " without a matching header", first.line);
                        const Scope& open = scopes_[stack.back()];
                        if (open.isLibrary != first.IsWord("endlibrary"))
                            Fail(std::string(first.text) + " closes " + (open.isLibrary ? "library " : "scope ") +
                                     open.name,
                                 first.line);
                        stack.pop_back();
                        info.action = Action::Drop;
                    } else if (word == nullptr) {
                    } else if (word->IsWord("globals")) {
                        context = Context::Globals;
                    } else if (word->IsWord("function") && named) {
                        if (next->IsWord("interface") && at + 2 < code.size()) {
                            Declare(info.scope, code[at + 2]->text, isPrivate, isPublic);
                        } else {
                            Declare(info.scope, next->text, isPrivate, isPublic);
                            context = Context::Function;
                        }
                        info.dropAccess = true;
                    } else if ((word->IsWord("struct") || word->IsWord("interface")) && named) {
                        Declare(info.scope, next->text, isPrivate, isPublic);
                        info.dropAccess = true;
                        if (word->IsWord("struct")) {
                            structIndex = static_cast<int>(structs_.size());
                            structs_.push_back({std::string(next->text), info.scope, info.chunk, false, {}});
                            context = Context::Struct;
                        } else {
                            structIndex = -1;
                            context = Context::Interface;
                        }
                    } else if (word->IsWord("keyword") && named) {
                        for (std::size_t k = at + 1; k < code.size(); ++k)
                            if (code[k]->kind == TokenKind::Identifier)
                                Declare(info.scope, code[k]->text, isPrivate, isPublic);
                        info.action = Action::Drop;
                    } else if (isPrivate || isPublic) {
                        // private native, private type, ...: the name after the word
                        if (named) Declare(info.scope, next->text, isPrivate, isPublic);
                        info.dropAccess = true;
                    }
                    break;
                case Context::Globals:
                    if (first.IsWord("endglobals")) {
                        context = Context::Top;
                    } else if (word != nullptr) {
                        std::size_t n = at + 1;
                        if (word->IsWord("key")) {
                            info.action = Action::Key;
                        } else if (n < code.size() && code[n]->IsWord("array")) {
                            ++n;
                        }
                        if (n < code.size()) Declare(info.scope, code[n]->text, isPrivate, isPublic);
                        info.dropAccess = true;
                    }
                    break;
                case Context::Function:
                    if (first.IsWord("endfunction")) context = Context::Top;
                    break;
                case Context::Struct:
                case Context::Interface:
                    if (first.IsWord("endstruct") || first.IsWord("endinterface")) {
                        context = Context::Top;
                        structIndex = -1;
                        break;
                    }
                    if (word == nullptr) break;
                    if (word->IsWord("method")) {
                        std::size_t n = at + 1;
                        // An operator declares no member name, but its body
                        // is a method's like any other.
                        const bool isOperator = n < code.size() && code[n]->IsWord("operator");
                        if (n < code.size() && !isOperator) Member(structIndex, code[n]->text);
                        // A named operator is read like a member, bare or after a
                        // dot: a private name of the scope does not rename it.
                        if (isOperator && n + 1 < code.size() && code[n + 1]->kind == TokenKind::Identifier)
                            Member(structIndex, code[n + 1]->text);
                        const bool isStatic = std::any_of(code.begin(), code.begin() + static_cast<long>(at),
                                                          [](const Token* t) { return t->IsWord("static"); });
                        if (structIndex >= 0 && isStatic && n < code.size() && code[n]->IsWord("onInit"))
                            structs_[structIndex].hasInit = true;
                        if (context == Context::Struct) context = Context::Method;
                    } else if (word->IsWord("key")) {
                        if (named) Member(structIndex, next->text);
                        info.action = Action::Key;
                    } else {
                        std::size_t n = at + 1;
                        if (n < code.size() && code[n]->IsWord("array")) ++n;
                        if (n < code.size()) Member(structIndex, code[n]->text);
                    }
                    break;
                case Context::Method:
                    if (first.IsWord("endmethod")) context = Context::Struct;
                    break;
            }
            // Write drops such a line, or a leading access word of it.
            if (info.action != Action::Copy || (info.dropAccess && (isPrivate || isPublic))) changes_ = true;
        }
        // A library or scope left open ends with the file: cJass files and
        // older scripts leave the last one open, and what it holds is clear.
    }

    // The pastes are told in lines of the text; a line here may span
    // several of those (a block comment), so each is found by its first.
    void NameModulesInTheirScopes() {
        for (LineInfo& info : infos_) info.nameScope = info.scope;
        if (pasted_.empty()) return;
        const std::vector<std::uint32_t>& firstLines = firstLines_;
        // The line holding text line t: the last one that starts at or before it.
        auto lineOf = [&](std::uint32_t t) {
            const auto after = std::upper_bound(firstLines.begin(), firstLines.end(), t);
            return static_cast<std::size_t>(after - firstLines.begin()) - 1;
        };
        for (const PastedModule& paste : pasted_) {
            if (paste.header == kNoLine || firstLines.empty() || firstLines[0] > paste.header)
                continue;  // written in another file
            const int scope = infos_[lineOf(paste.header)].scope;
            for (std::size_t l = lineOf(paste.begin); l < infos_.size() && firstLines[l] < paste.end; ++l)
                if (firstLines[l] >= paste.begin) infos_[l].nameScope = scope;
        }
    }

    // cJass writes "library A { ... }": its braces are the parser's, which
    // reads such a file as it always has.
    static bool OpensBrace(const Words& code) {
        return std::any_of(code.begin(), code.end(), [](const Token* t) { return t->Is("{"); });
    }

    void Member(int structIndex, std::string_view name) {
        if (structIndex >= 0) structs_[structIndex].members.emplace(name);
    }

    // "library NAME [initializer F] [requires [optional] A, B]" (a header
    // may go on over lines inside block comments: they are one line here)
    // or "scope NAME [initializer F]".
    bool HasLibrary(std::string_view name) const {
        for (const Scope& scope : scopes_)
            if (scope.isLibrary && scope.parent < 0 && scope.name == name) return true;
        return false;
    }

    void OpenScope(const Words& code, std::vector<int>& stack) {
        Scope scope;
        scope.isLibrary = !code[0]->IsWord("scope");
        scope.name = std::string(code[1]->text);
        scope.line = code[0]->line;
        scope.parent = stack.empty() ? -1 : stack.back();
        scope.path = scope.parent < 0 ? scope.name : PublicName(scopes_[scope.parent].path, scope.name);
        const int index = static_cast<int>(scopes_.size());
        if (scope.parent >= 0) {
            scope.chunk = scopes_[scope.parent].chunk;
            scopes_[scope.parent].children.push_back(index);
        } else if (scope.isLibrary) {
            scope.chunk = index;
        }
        bool inRequires = false;
        for (std::size_t i = 2; i < code.size(); ++i) {
            const Token& token = *code[i];
            if (token.IsWord("initializer") && i + 1 < code.size()) {
                scope.initializer = std::string(code[++i]->text);
                inRequires = false;
            } else if (token.IsWord("requires") || token.IsWord("needs") || token.IsWord("uses")) {
                inRequires = true;
            } else if (inRequires && token.kind == TokenKind::Identifier && !token.IsWord("optional")) {
                scope.requires_.emplace_back(token.text);
            }
        }
        scopes_.push_back(std::move(scope));
        stack.push_back(index);
    }

    // The file's top-level libraries, each after those of the file it
    // requires, otherwise in script order.
    std::vector<int> LibraryOrder() const {
        std::unordered_map<std::string, int> byName;
        std::vector<int> libraries;
        for (std::size_t s = 0; s < scopes_.size(); ++s) {
            if (scopes_[s].chunk != static_cast<int>(s)) continue;
            byName.emplace(scopes_[s].name, static_cast<int>(s));
            libraries.push_back(static_cast<int>(s));
        }
        std::vector<int> order;
        std::vector<std::uint8_t> mark(scopes_.size(), 0);  // 1 visiting, 2 placed
        // An explicit stack: a long requires chain must not exhaust the
        // native one.
        for (int root : libraries) {
            if (mark[root] != 0) continue;
            std::vector<std::pair<int, std::size_t>> work{{root, 0}};
            mark[root] = 1;
            while (!work.empty()) {
                auto& [library, next] = work.back();
                const std::vector<std::string>& requires_ = scopes_[library].requires_;
                if (next < requires_.size()) {
                    auto found = byName.find(requires_[next++]);
                    if (found == byName.end()) continue;
                    const int needed = found->second;
                    if (mark[needed] == 1)
                        Fail("library " + scopes_[needed].name + " requires itself through " +
                                 scopes_[library].name,
                             scopes_[needed].line);
                    if (mark[needed] == 0) {
                        mark[needed] = 1;
                        work.push_back({needed, 0});
                    }
                    continue;
                }
                mark[library] = 2;
                order.push_back(library);
                work.pop_back();
            }
        }
        return order;
    }

    // The name a word stands for in a scope: its own or an outer scope's
    // private or public name, a nested scope's public one ("B_F" in the
    // scope around B), or itself.
    std::string Resolve(std::string_view word, int scope) const {
        std::string name;
        return Resolved(word, scope, name) ? name : std::string(word);
    }

    // Whether the word stands for another name in the scope; name is set
    // to it when it does.
    bool Resolved(std::string_view key, int scope, std::string& name) const {
        // A word no scope declares, with no "_" to name a nested scope's
        // public one, stands for itself: one lookup tells.
        if (scope < 0 || (key.find('_') == std::string_view::npos && declared_.count(key) == 0)) return false;
        for (int s = scope; s >= 0; s = scopes_[s].parent) {
            const Scope& at = scopes_[s];
            if (at.privates.count(key) > 0) {
                name = PrivateName(at.path, key);
                return true;
            }
            if (at.publics.count(key) > 0) {
                name = PublicName(at.path, key);
                return true;
            }
            if (key.find('_') == std::string_view::npos) continue;
            for (int child : at.children) {
                const Scope& inner = scopes_[child];
                if (key.size() > inner.name.size() + 1 && key.compare(0, inner.name.size(), inner.name) == 0 &&
                    key[inner.name.size()] == '_' && inner.publics.count(key.substr(inner.name.size() + 1)) > 0) {
                    name = PublicName(inner.path, key.substr(inner.name.size() + 1));
                    return name != key;
                }
            }
        }
        return false;
    }

    // One line with its names resolved: tokens_ are the line's, its line
    // end included.
    void WriteLine(Emitter& out, std::size_t l, std::string& resolved) {
        const LineInfo& info = infos_[l];
        const LineSpan span{0, tokens_->size()};
        if (info.action == Action::Drop) {
            CopyLineEnds(out, *tokens_, span);
            return;
        }
        const StructInfo* owner = info.structIndex >= 0 && info.context != Context::Top
                                      ? &structs_[info.structIndex]
                                      : nullptr;
        const bool atScopeLevel = info.context == Context::Top || info.context == Context::Globals;
        bool leading = true;  // before the line's first word that is no modifier
        bool afterDot = false;
        bool keyNamePending = false;
        for (std::size_t i = span.begin; i < span.end; ++i) {
            const Token& token = (*tokens_)[i];
            if (token.IsTrivia() || token.kind == TokenKind::LineEnd) {
                if (keyNamePending && token.kind == TokenKind::LineEnd) {
                    keyNamePending = false;
                    out.Write(" = " + std::to_string(++known_.keysGiven), token.line);
                }
                out.Copy(token);
                continue;
            }
            if (leading && atScopeLevel && info.dropAccess && (token.IsWord("private") || token.IsWord("public"))) {
                // the access word and the blank after it go
                if (i + 1 < span.end && (*tokens_)[i + 1].kind == TokenKind::Blank) ++i;
                continue;
            }
            if (leading && !IsModifier(token)) leading = false;
            if (info.action == Action::Key && token.IsWord("key") && !keyNamePending) {
                out.Write("constant integer", token.line);
                keyNamePending = true;
                continue;
            }
            if (token.kind == TokenKind::Identifier && !afterDot) {
                if (token.IsWord("SCOPE_PREFIX") && info.scope >= 0) {
                    out.Write("\"" + PublicName(scopes_[info.scope].path, "") + "\"", token.line);
                } else if (token.IsWord("SCOPE_PRIVATE") && info.scope >= 0) {
                    out.Write("\"" + PrivateName(scopes_[info.scope].path, "") + "\"", token.line);
                } else if (owner != nullptr && owner->members.count(token.text) > 0) {
                    out.Copy(token);
                } else if (Resolved(token.text, info.nameScope, resolved) && resolved != token.text) {
                    out.Write(resolved, token.line);
                } else {
                    out.Copy(token);
                }
            } else {
                out.Copy(token);
            }
            if (keyNamePending && token.kind == TokenKind::Identifier) {
                keyNamePending = false;
                out.Write(" = " + std::to_string(++known_.keysGiven), token.line);
            }
            afterDot = token.Is(".");
        }
    }

    // Libraries first, in order, then the code that is in no library.
    Source Write(const std::vector<int>& order) {
        std::unordered_map<int, Emitter> pieces;
        std::string resolved;
        bool code = false;
        LineCursor cursor(in_);
        tokens_ = &cursor.Tokens();
        for (std::size_t l = 0; cursor.Next(); ++l) {
            // The file's opening comment stays at its top.
            code = code || !cursor.AsLine().words.empty();
            const int chunk = code ? infos_[l].chunk : kPrologue;
            auto found = pieces.find(chunk);
            if (found == pieces.end()) found = pieces.try_emplace(chunk, in_, cursor.FirstLine()).first;
            WriteLine(found->second, l, resolved);
        }
        tokens_ = nullptr;
        Emitter out(in_);
        const std::uint32_t last = infos_.empty() ? 0 : lastLine_;
        auto prologue = pieces.find(kPrologue);
        if (prologue != pieces.end()) out.AppendPiece(prologue->second.Finish(), last);
        for (int library : order) {
            auto found = pieces.find(library);
            if (found != pieces.end()) out.AppendPiece(found->second.Finish(), last);
        }
        auto rest = pieces.find(-1);
        if (rest != pieces.end()) out.AppendPiece(rest->second.Finish(), last);
        return out.Finish();
    }

    // vJass's order: module onInits, struct onInits (both: library structs
    // first, by library order, then the others), library initializers,
    // scope initializers.
    void Initializers(const std::vector<int>& order, StageOutput& out) const {
        std::vector<int> rank(scopes_.size() + 1, static_cast<int>(order.size()));
        for (std::size_t r = 0; r < order.size(); ++r) rank[order[r]] = static_cast<int>(r);
        auto chunkRank = [&](int chunk) { return chunk < 0 ? static_cast<int>(order.size()) : rank[chunk]; };
        std::vector<int> structOrder(structs_.size());
        for (std::size_t s = 0; s < structs_.size(); ++s) structOrder[s] = static_cast<int>(s);
        std::stable_sort(structOrder.begin(), structOrder.end(),
                         [&](int a, int b) { return chunkRank(structs_[a].chunk) < chunkRank(structs_[b].chunk); });
        auto structName = [&](const StructInfo& s) { return Resolve(s.name, s.scope); };
        for (int s : structOrder)
            if (static_cast<std::size_t>(s) < moduleInits_.size())
                for (const std::string& method : moduleInits_[s])
                    out.initializers.push_back(structName(structs_[s]) + "." + method);
        for (int s : structOrder)
            if (structs_[s].hasInit) out.initializers.push_back(structName(structs_[s]) + ".onInit");
        for (int library : order)
            if (!scopes_[library].initializer.empty())
                out.initializers.push_back(Resolve(scopes_[library].initializer, library));
        std::vector<int> scopeOrder;
        for (std::size_t s = 0; s < scopes_.size(); ++s)
            if (!scopes_[s].isLibrary) scopeOrder.push_back(static_cast<int>(s));
        std::stable_sort(scopeOrder.begin(), scopeOrder.end(),
                         [&](int a, int b) { return chunkRank(scopes_[a].chunk) < chunkRank(scopes_[b].chunk); });
        for (int s : scopeOrder)
            if (!scopes_[s].initializer.empty()) out.initializers.push_back(Resolve(scopes_[s].initializer, s));
    }

    const SourceView in_;
    const Knowledge& known_;
    const std::vector<std::vector<std::string>>& moduleInits_;
    const std::vector<PastedModule>& pasted_;
    // The tokens of the line Write is at.
    const std::vector<Token>* tokens_ = nullptr;
    // The text line each line starts on (only where modules were pasted),
    // and the last line's.
    std::vector<std::uint32_t> firstLines_;
    std::uint32_t lastLine_ = 0;
    std::vector<Scope> scopes_;
    std::vector<StructInfo> structs_;
    std::vector<LineInfo> infos_;
    bool changes_ = false;  // a line Write drops or changes, scopes aside
    StringSet declared_;    // every private or public name of every scope
};

}  // namespace

Source ResolveScopes(const Source& in, const Knowledge& known, StageOutput& out) {
    bool unchanged = false;
    Source result = ResolveScopes(SourceView(in), known, out, nullptr, nullptr, unchanged);
    return unchanged ? Recopied(in) : result;
}

namespace {

ScopeSteps FindSteps(const SourceView& in) {
    ScopeSteps found;
    LineCursor cursor(in);
    while (cursor.Start()) {
        if (!ScopeSteps::MayNeed(cursor.First())) {
            cursor.Skip();
            continue;
        }
        cursor.Finish();
        found.Read(cursor.AsLine().words);
    }
    return found;
}

}  // namespace

Source ResolveScopes(const SourceView& in, const Knowledge& known, StageOutput& out, const Knowledge* own,
                     const ScopeSteps* steps, bool& unchanged) {
    // A step that cannot apply (no static if, no module) is not run; one
    // that does gives a text of its own, whose tokens it cuts whole.
    const ScopeSteps needs = steps != nullptr ? *steps : FindSteps(in);
    if (!needs.staticIfs && !needs.modules && !needs.scopes) {
        // No step has anything to do: the text stays as it is.
        unchanged = true;
        return Source{};
    }
    const Definitions facts(known, in, own);
    SourceView at = in;
    Source decided;
    if (needs.staticIfs) {
        decided = ResolveStaticIfs(in, Tokenize(in.text), facts, nullptr);
        at = decided;
    }
    std::vector<std::vector<std::string>> moduleInits;
    std::vector<PastedModule> pasted;
    Source implemented;
    if (needs.staticIfs || needs.modules) {
        const std::vector<Token> tokens = needs.staticIfs ? TokenizeText(decided.text) : Tokenize(in.text);
        if (!needs.staticIfs || HasModules(tokens, at.text)) {
            implemented = ImplementModules(at, tokens, facts, moduleInits, pasted);
            at = implemented;
        }
    }
    Source result = ScopeResolver(at, known, moduleInits, pasted).Run(out, unchanged);
    if (!unchanged || at.text.data() == in.text.data()) return result;
    // A step before changed the text and the last one left it so.
    unchanged = false;
    return at.text.data() == implemented.text.data() ? std::move(implemented) : std::move(decided);
}

}  // namespace vjass
