#define TARVELIN_LOG_SOURCE "cJassParser2.cpp"
// Entry points for the in-process benchmarks (bench/), which time the lexer
// and the token handler apart: the lexer with a handler that only does what
// the lexer relies on (opening comments), and the handler fed with the
// tokens that a whole parse handed to it, without the lexer.
#include <stdexcept>

#include "parser/Parser2.h"
#include "support/Logger.h"

namespace cJass {

using namespace std::string_view_literals;

void Parser2::LexOnly(std::string content, const std::string& path) {
    // The handler is entered through the observer's branch; a caller's own
    // observer still sees every token.
    const bool ownObserver = !tokenObserver;
    if (ownObserver) tokenObserver = [](std::string_view, CharClass) {};
    _lexOnly = true;
    struct Restore {
        Parser2& parser;
        bool ownObserver;
        ~Restore() {
            parser._lexOnly = false;
            if (ownObserver) parser.tokenObserver = nullptr;
        }
    } restore{*this, ownObserver};
    ParseContent(std::move(content), path, nullptr);
}

// The handler's side of LexOnly: the comment openers (a string or raw code
// that holds one is no opener), then on to the next token.
void Parser2::_openCommentOnly() {
    ParseRun& run = *_run;
    if (!run.inString && !run.inRawCode) {
        if (_token == "//"sv) run.inLineComment = true;
        else if (_token == "/*"sv) run.inBlockComment = true;
    }
    _token.clear();
}

std::vector<Parser2::RecordedToken> Parser2::RecordTokens(std::string content, const std::string& path) {
    std::vector<RecordedToken> tokens;
    tokenObserver = [this, &tokens](std::string_view token, CharClass cls) {
        const ParseRun& run = *_run;
        tokens.push_back(RecordedToken{std::string(token), cls, run.inString, run.inBlockComment, run.inLineComment,
                                       run.inRawCode, _line, _pos, _lineStart, _lineStartBeforeFile, _columnAdjust});
    };
    struct Restore {
        Parser2& parser;
        ~Restore() { parser.tokenObserver = nullptr; }
    } restore{*this};
    ParseContent(std::move(content), path, nullptr);
    return tokens;
}

void Parser2::ReplayTokens(const std::vector<RecordedToken>& tokens, std::string content, const std::string& path) {
    ParseRun run;
    _content.Adopt(std::move(content));
    _lineOrigin.Clear();
    // The recorded tokens are those of the text the vJass stage gave.
    vjass::StageOutput lowered = _lowerVJass();
    _startFile(path, run);
    _installScriptNames(lowered);
    try {
        for (const RecordedToken& token : tokens) {
            _token = token.text;
            run.inString = token.inString;
            run.inBlockComment = token.inBlockComment;
            run.inLineComment = token.inLineComment;
            run.inRawCode = token.inRawCode;
            run.shapeValid = false;
            _line = token.line;
            _pos = token.pos;
            _lineStart = token.lineStart;
            _lineStartBeforeFile = token.lineStartBeforeFile;
            _columnAdjust = token.columnAdjust;
            _handleToken(token.cls);
        }
    } catch (const std::exception& e) {
        _failFile(e);
    }
    _endFile();
}

}  // namespace cJass
