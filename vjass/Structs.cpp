// The struct pass: structs, interfaces and function interfaces become
// plain JASS. An instance is an integer id, as the vJass compiler makes it;
// each member is an array indexed by the id, each static a global, each
// method a function whose first parameter is the id. Every body of the
// script is rewritten statement by statement, since any function may use a
// struct. Lines keep their places: declarations that become nothing leave
// an empty line, generated code stands for the line it replaces.
#include <cstring>
#include <memory>
#include <unordered_set>

#include "vjass/LineCursor.h"
#include "vjass/StructLines.h"
#include "vjass/Names.h"
#include "vjass/Passes.h"
#include "vjass/StructCode.h"
#include "vjass/StructModel.h"
#include "vjass/StructStatements.h"
#include "vjass/Stage.h"

namespace vjass {

namespace {

constexpr std::string_view kExecuteHelper =
    "-- A function run with .execute is a thread of its own: an error or a wait in it does not stop the caller.\n"
    "local function __jexecute(f, ...) local co = coroutine.create(f) coroutine.resume(co, ...) end";
constexpr std::string_view kEvaluateHelper = "local function __jevaluate(f, ...) return f(...) end";

// Whether text is Rest(words, from): the words joined by single blanks.
bool IsJoined(std::string_view text, const Words& words, std::size_t from) {
    // The lengths first: a rewritten statement mostly differs in its blanks.
    std::size_t length = 0;
    for (std::size_t i = from; i < words.size(); ++i) length += words[i]->text.size() + (i > from ? 1 : 0);
    if (length != text.size()) return false;
    std::size_t at = 0;
    for (std::size_t i = from; i < words.size(); ++i) {
        if (i > from) {
            if (at >= text.size() || text[at] != ' ') return false;
            ++at;
        }
        const std::string_view word = words[i]->text;
        if (text.compare(at, word.size(), word) != 0) return false;
        at += word.size();
    }
    return at == text.size();
}

// Whether the text calls ".execute" or ".evaluate" on a function value. A
// dot and the word after it are on one line (a line end is a token of its
// own between them), so each line is looked at alone.
bool CallsFunctionValues(const SourceView& in) {
    if (in.text.find("execute") == std::string_view::npos && in.text.find("evaluate") == std::string_view::npos)
        return false;
    LineCursor cursor(in);
    while (cursor.Next()) {
        const std::vector<Token>& tokens = cursor.Tokens();
        for (std::size_t i = 1; i < tokens.size(); ++i)
            if ((tokens[i].IsWord("execute") || tokens[i].IsWord("evaluate")) && tokens[i - 1].Is(".")) return true;
    }
    return false;
}

// About how many lines a text has, so its origins are given room once.
std::size_t LineEndCount(std::string_view text) {
    std::size_t count = 0;
    for (const char* p = text.data(), *end = p + text.size();
         (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) != nullptr; ++p)
        ++count;
    return count;
}

class StructLowering {
public:
    StructLowering(const SourceView& in, const StructModel& model, StageOutput& out)
        : in_(in), cursor_(in), tokens_(cursor_.Tokens()), model_(model), index_(IndexNames(model)), out_(out),
          names_(out.luaNames), emit_(in) {}

    // One line at a time: only the line's tokens are held.
    Source Run() {
        // Most of the text is copied, and struct code is added (a quarter
        // more on a script full of structs): room for half as much again.
        // Room that is never written is never given memory; growing past
        // it would hold the old text and the new one at once.
        const std::size_t lines = LineEndCount(in_.text);
        emit_.Reserve(in_.text.size() + in_.text.size() / 2 + 4096, lines + lines / 2 + 16);
        while (cursor_.Start()) {
            if (NeedsWords(cursor_.First())) {
                cursor_.Finish();
                Handle(cursor_.AsLine());
            } else {
                // A line the pass copies as it is: its bytes, uncut.
                cursor_.Skip();
                emit_.CopyLines(cursor_.Text(), cursor_.FirstLine(), cursor_.LineEnds());
            }
        }
        if (needs_.execute) out_.luaHelpers.emplace_back(kExecuteHelper);
        if (needs_.evaluate) out_.luaHelpers.emplace_back(kEvaluateHelper);
        out_.typeNames.assign(types_.begin(), types_.end());
        return emit_.Finish();
    }

private:
    enum class State { Outside, Globals, Function, Struct, Method };

    // Whether Handle does more than copy a line whose first code token is
    // first (null: none), in the state the pass is in.
    bool NeedsWords(const Token* first) const {
        if (first == nullptr) return false;
        if (state_ == State::Struct) return true;
        if (first->kind != TokenKind::Identifier) return false;
        const std::string_view w = first->text;
        if (w == "private" || w == "public") return true;
        switch (state_) {
            case State::Outside:
                return w == "globals" || w == "function" || w == "struct" || w == "interface" || w == "constant";
            case State::Globals:
                return true;
            case State::Function:
            case State::Method:
                // The ends of a body, and the statements Statement rewrites.
                return w == "endfunction" || w == "endmethod" || !KeepsWords(Words(&first, 1));
            case State::Struct:
                return true;
        }
        return true;
    }

    std::uint32_t LineOf(const Line& line) const {
        return line.begin < tokens_.size() ? tokens_[line.begin].line : (tokens_.empty() ? 0 : tokens_.back().line);
    }
    std::uint32_t Origin(const Line& line) const { return in_.OriginOf(LineOf(line)); }

    void CopyLine(const Line& line) {
        const std::size_t end = line.end < tokens_.size() ? line.end + 1 : tokens_.size();
        if (line.begin < end) emit_.CopyRange(tokens_.data() + line.begin, tokens_.data() + end);
    }
    // The line's text replaced; its indentation, its line comments and its
    // line end stay.
    void ReplaceLine(const Line& line, const std::string& text) {
        std::size_t k = line.begin;
        for (; k < line.end && tokens_[k].kind == TokenKind::Blank; ++k) emit_.Copy(tokens_[k]);
        emit_.Write(text, LineOf(line));
        for (; k < line.end; ++k)
            if (tokens_[k].kind == TokenKind::LineComment) {
                emit_.Write(" ", LineOf(line));
                emit_.Copy(tokens_[k]);
            }
        if (line.end < tokens_.size()) emit_.Copy(tokens_[line.end]);
    }

    // Notes the plain type of a declaration type (a view into type or a
    // literal, returned).
    std::string_view NoteType(std::string_view type) {
        const std::string_view plain = PlainTypeView(model_, type);
        if (types_.find(plain) == types_.end()) types_.emplace(plain);
        return plain;
    }

    std::string Header(const std::string& name, const std::vector<Parameter>& params, const std::string& returns,
                       bool withThis, ExpressionScope& scope) {
        std::string text;
        text.reserve(64 + name.size());
        text.append("function ").append(name).append(" takes ");
        const std::size_t listStart = text.size();
        if (withThis) text += "integer this";
        for (const Parameter& p : params) {
            if (text.size() > listStart) text += ", ";
            text.append(NoteType(p.type)).append(" ").append(p.name);
            scope.locals[p.name] = p.type;
        }
        if (text.size() == listStart) text += "nothing";
        text.append(" returns ").append(NoteType(returns));
        return text;
    }

    void StartBody(const StructInfo* self, bool isStatic) {
        scope_ = std::make_unique<ExpressionScope>(
            ExpressionScope{model_, names_, needs_, self, isStatic, {}, {}, &index_});
    }

    // The statement rewritten when it changes; plain JASS stays byte for byte.
    void Statement(const Line& line) {
        if (KeepsWords(line.words)) {
            CopyLine(line);
        } else {
            PlainJoined joined = PlainJoined::Unknown;
            if (!RewritePlainStatement(*scope_, line.words, statement_, &joined)) {
                statement_ = RewriteStatement(*scope_, line.words, Origin(line));
                joined = PlainJoined::Unknown;
            }
            const bool same =
                joined == PlainJoined::Unknown ? IsJoined(statement_, line.words, 0) : joined == PlainJoined::Yes;
            if (!same) ReplaceLine(line, statement_);
            else CopyLine(line);
        }
        if (line.StartsWith("local") && line.words.size() > 1) NoteType(line.words[1]->text);
    }

    void Handle(const Line& line) {
        const Words& w = line.words;
        std::size_t i = 0;
        while (i < w.size() && (w[i]->IsWord("private") || w[i]->IsWord("public"))) ++i;
        const Token* head = i < w.size() ? w[i] : nullptr;
        switch (state_) {
            case State::Outside:
                if (!head) break;
                if (head->IsWord("globals")) {
                    state_ = State::Globals;
                    StartBody(nullptr, true);
                    break;
                }
                if (IsFunctionInterfaceHeader(w, i)) {
                    ReplaceLine(line, "");
                    return;
                }
                if ((head->IsWord("struct") || head->IsWord("interface")) && i + 1 < w.size()) {
                    current_ = model_.Struct(std::string(w[i + 1]->text));
                    if (!current_) break;
                    state_ = State::Struct;
                    StartBody(current_, true);
                    ReplaceLine(line, StructGlobals(*scope_, *current_, Origin(line)));
                    return;
                }
                if (head->IsWord("function") || (head->IsWord("constant") && i + 1 < w.size() && w[i + 1]->IsWord("function"))) {
                    std::size_t k = head->IsWord("constant") ? i + 2 : i + 1;
                    if (k >= w.size()) break;
                    const std::string name(w[k]->text);
                    std::size_t p = k + 1;
                    std::vector<Parameter> params;
                    if (p < w.size() && w[p]->IsWord("takes")) params = ReadParameters(w, ++p);
                    std::string returns = "nothing";
                    if (p + 1 < w.size() && w[p]->IsWord("returns")) returns = std::string(w[p + 1]->text);
                    StartBody(nullptr, true);
                    state_ = State::Function;
                    const std::string text = (head->IsWord("constant") ? "constant " : "") +
                                             Header(name, params, returns, false, *scope_);
                    if (!IsJoined(text, w, i)) ReplaceLine(line, text);
                    else CopyLine(line);
                    return;
                }
                break;
            case State::Globals:
                if (head && head->IsWord("endglobals")) {
                    state_ = State::Outside;
                    break;
                }
                if (head && head->kind == TokenKind::Identifier) {
                    GlobalLine(line, i);
                    return;
                }
                break;
            case State::Function:
            case State::Method:
                if (head && (head->IsWord("endfunction") || head->IsWord("endmethod"))) {
                    if (state_ == State::Method) {
                        state_ = State::Struct;
                        ReplaceLine(line, "endfunction");
                        return;
                    }
                    state_ = State::Outside;
                    break;
                }
                Statement(line);
                return;
            case State::Struct:
                StructLine(line);
                return;
        }
        CopyLine(line);
    }

    void GlobalLine(const Line& line, std::size_t i) {
        const Words& w = line.words;
        std::size_t k = i;
        std::string text;
        if (w[k]->IsWord("constant")) {
            text = "constant ";
            ++k;
        }
        if (k + 1 >= w.size()) return CopyLine(line);
        text += NoteType(w[k]->text);
        text += ' ';
        ++k;
        if (w[k]->IsWord("array")) {
            text += "array ";
            ++k;
        }
        if (k >= w.size()) return CopyLine(line);
        text += std::string(w[k]->text);
        ++k;
        if (k < w.size() && w[k]->Is("=")) {
            ++k;
            text += " = ";
            if (!WritePlainExpression(*scope_, w, k, text)) {
                ExpressionWriter writer(*scope_, w, k, Origin(line));
                text += writer.Expression().text;
            }
        }
        if (k < w.size()) return CopyLine(line);
        if (!IsJoined(text, w, i)) ReplaceLine(line, text);
        else CopyLine(line);
    }

    void StructLine(const Line& line) {
        const Words& w = line.words;
        if (w.empty()) return CopyLine(line);
        if (w[0]->IsWord("endstruct") || w[0]->IsWord("endinterface")) {
            std::string code = StructFunctions(*scope_, *current_, Origin(line));
            if (!code.empty() && code.back() == '\n') code.pop_back();
            state_ = State::Outside;
            ReplaceLine(line, code);
            return;
        }
        bool isStatic = false, isStub = false;
        std::size_t k = 0;
        for (; k < w.size() && IsDeclarationModifier(w[k]->text); ++k) {
            if (w[k]->IsWord("static")) isStatic = true;
            if (w[k]->IsWord("stub")) isStub = true;
        }
        if (k < w.size() && w[k]->IsWord("method") && !current_->isInterface) {
            const MethodInfo method = ReadMethod(w, k, isStatic, isStub);
            if (method.name.empty()) throw StageError("a method without a name", Origin(line));
            StartBody(current_, isStatic);
            const std::string name = isStatic ? names_.Member(current_->name, method.name)
                                              : MethodBodyName(model_, names_, *current_, method.name);
            ReplaceLine(line, Header(name, method.params, method.returns, !isStatic, *scope_));
            state_ = State::Method;
            return;
        }
        // Members, interface methods: their code is in the struct's globals
        // and functions.
        ReplaceLine(line, "");
    }

    const SourceView in_;
    LineCursor cursor_;
    // The tokens of the line being lowered (the cursor's).
    const std::vector<Token>& tokens_;
    const StructModel& model_;
    const NameIndex index_;
    StageOutput& out_;
    Namer names_;
    HelperNeeds needs_;
    Emitter emit_;
    State state_ = State::Outside;
    const StructInfo* current_ = nullptr;
    std::unique_ptr<ExpressionScope> scope_;
    StringSet types_;
    std::string statement_;  // the statement being rewritten (its room is reused)
};

}  // namespace

Source LowerStructs(const Source& in, const Knowledge& known, StageOutput& out) {
    return LowerStructs(SourceView(in), nullptr, known, out);
}

Source LowerStructs(const SourceView& in, const StructModel* givenModel, const Knowledge& known, StageOutput& out) {
    StructModel ownModel;
    std::size_t ownStructs = 0;
    if (givenModel == nullptr) {
        ScanStructs(in, ownModel);
        // The file's own structs are named in its text; only those another
        // file of the run adds are looked for.
        ownStructs = ownModel.order.size();
        ownModel.Merge(known.structs);
    } else {
        ownStructs = givenModel->order.size();
    }
    const StructModel& model = givenModel != nullptr ? *givenModel : ownModel;
    // A struct's or module's onInit: the function its static method became.
    Namer names(out.luaNames);
    for (std::string& initializer : out.initializers) {
        const std::size_t dot = initializer.find('.');
        if (dot != std::string::npos)
            initializer = names.Member(initializer.substr(0, dot), initializer.substr(dot + 1));
    }
    if (model.structs.empty() && model.functionInterfaces.empty() && !CallsFunctionValues(in)) return in.Copy();
    for (std::size_t k = 0; k < model.order.size(); ++k) {
        const std::string& name = model.order[k];
        if (k < ownStructs || in.text.find(name) != std::string::npos) out.classTables.push_back(name);
    }
    return StructLowering(in, model, out).Run();
}

}  // namespace vjass
