// What one file of a run tells the others, read before any file is lowered:
// vJass lets a file use the textmacros and modules another one defines,
// require its libraries and test them with LIBRARY_NAME.
#include "vjass/Learn.h"

#include "vjass/Lines.h"
#include "vjass/Passes.h"

namespace vjass {

namespace {

// The code of a line without its leading "private"/"public".
std::size_t AfterAccess(const std::vector<const Token*>& code) {
    std::size_t i = 0;
    while (i < code.size() && (code[i]->IsWord("private") || code[i]->IsWord("public"))) ++i;
    return i;
}

// The first words of the lines that define something.
bool IsDefinitionStart(const Token& token) {
    if (token.kind != TokenKind::Identifier) return false;
    const std::string_view w = token.text;
    return w == "private" || w == "public" || w == "library" || w == "library_once" || w == "endlibrary" ||
           w == "module" || w == "constant";
}

}  // namespace

bool DefinitionReader::ReadsWhole(const Token* first) const {
    return !inModule_ && first != nullptr && IsDefinitionStart(*first);
}

void DefinitionReader::Read(const LineCursor& line) {
    const Token* first = line.First();
    if (inModule_) {
        // The body: the lines up to "endmodule", which is left out too.
        if (first != nullptr && first->IsWord("endmodule")) EndModule();
        else module_.body.append(line.Text());
        return;
    }
    if (first == nullptr || !IsDefinitionStart(*first)) return;
    const Words& words = line.AsLine().words;
    code_.assign(words.begin(), words.end());
    const std::size_t at = AfterAccess(code_);
    if (at >= code_.size()) return;
    const Token& word = *code_[at];
    if (word.kind != TokenKind::Identifier) return;
    const bool named = at + 1 < code_.size() && code_[at + 1]->kind == TokenKind::Identifier;
    if (at == 0 && (word.IsWord("library") || word.IsWord("library_once")) && named) {
        library_ = std::string(code_[1]->text);
        known_.libraries.insert(library_);
    } else if (at == 0 && word.IsWord("endlibrary")) {
        library_.clear();
    } else if (word.IsWord("module") && named) {
        module_ = Module{};
        module_.library = library_;
        moduleName_ = std::string(code_[at + 1]->text);
        inModule_ = true;
    } else if (word.IsWord("constant") && at + 4 < code_.size() && code_[at + 1]->IsWord("boolean") &&
               code_[at + 3]->Is("=")) {
        known_.constantBooleans.emplace(std::string(code_[at + 2]->text), JoinCode(code_, at + 4, code_.size()));
    }
}

void DefinitionReader::Finish() {
    // A module the text leaves open holds the rest of it.
    if (inModule_) EndModule();
}

void DefinitionReader::EndModule() {
    known_.modules[moduleName_].push_back(std::move(module_));
    inModule_ = false;
}

void ReadDefinitions(const SourceView& text, Knowledge& known) {
    DefinitionReader reader(known);
    LineCursor cursor(text);
    while (cursor.Start()) {
        if (reader.ReadsWhole(cursor.First())) cursor.Finish();
        else cursor.Skip();
        reader.Read(cursor);
    }
    reader.Finish();
}

void LearnFile(const SourceView& text, Knowledge& known, LearnedText* keep) {
    if (MayDropReleaseOnlyCode(text.text)) {
        // The structs are read from the text as it is, the definitions as
        // the release pass leaves it.
        ScanStructs(text, known.structs);
        return LearnDefinitions(text, known, keep);
    }
    // One walk over the lines for both readers.
    StructScanner structs(known.structs);
    DefinitionReader definitions(known);
    ScopeSteps steps;
    LineCursor cursor(text);
    while (cursor.Start()) {
        const Token* first = cursor.First();
        const bool structsRead = structs.ReadsWhole(first);
        const bool stepsRead = ScopeSteps::MayNeed(first);
        if (structsRead || stepsRead || definitions.ReadsWhole(first)) {
            cursor.Finish();
        } else {
            cursor.Skip();
        }
        // Cutting the rest of the line may have moved its tokens: the first
        // is asked for again.
        if (structsRead) structs.Read(cursor.AsLine().words);
        else structs.ReadFirst(cursor.First());
        if (stepsRead) steps.Read(cursor.AsLine().words);
        definitions.Read(cursor);
    }
    structs.Finish();
    definitions.Finish();
    if (keep != nullptr) {
        keep->steps = steps;
        keep->hasSteps = true;
    }
}

void LearnDefinitions(const SourceView& text, Knowledge& known, LearnedText* keep) {
    if (!MayDropReleaseOnlyCode(text.text)) return ReadDefinitions(text, known);
    // Only a text with directives or "debug" lines changes in the release
    // pass: it is read as that pass leaves it.
    try {
        const std::vector<Token> tokens = Tokenize(text.text);
        if (ReleasePassKeepsAll(tokens)) {
            // The release pass would give the text back as it is.
            CollectTextMacros(Source{}, tokens, known.textMacros);
            return ReadDefinitions(text, known);
        }
        Source dropped;
        Source& into = keep != nullptr ? keep->dropped : dropped;
        into = DropReleaseOnlyCode(text, tokens);
        CollectTextMacros(into, TokenizeText(into.text), known.textMacros);
        if (keep != nullptr) keep->hasDropped = true;
        ReadDefinitions(into, known);
    } catch (const StageError&) {
        // The file's own lowering reports it with its line.
    }
}

}  // namespace vjass
