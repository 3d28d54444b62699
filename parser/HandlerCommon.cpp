#define TARVELIN_LOG_SOURCE "cJassParser2.cpp"
// The token handler's entry: the steps every token goes through before the
// declaration, class-body or body rules see it. It gives the token its kind,
// turns delimiters into tokens, wraps strings and raw codes, opens comments
// and turns comment text at the top level into comment nodes; it ends every
// call by remembering the token (the final step).
#include "support/Settings.h"
#include "nodes/LuaExpressions.h"
#include "parser/BodyDispatch.h"
#include "parser/FixedWords.h"
#include "parser/Parser2.h"
#include "support/Logger.h"

namespace cJass {

using namespace std::string_view_literals;

namespace {

bool IsDeclarationBlock(BlockState state) {
    return state == BlockState::Globals || state == BlockState::Defines ||
           state == BlockState::TypeDeclaration || state == BlockState::ConstantDeclaration;
}

}  // namespace

// The final step of every call: remember the token and its kind. Inline:
// every token ends here.
inline void Parser2::_finishToken() {
    TokenHandlerState& st = _state;
    // vJass's ".evaluate" leaves the call to the name before it; the word
    // used as a name is remembered like any other.
    // The kinds that leave the previous significant kind as it is.
    constexpr std::uint64_t kInsignificant =
        KindBit(TokenKind::None) | KindBit(TokenKind::LineEnd) | KindBit(TokenKind::Comment) | KindBit(TokenKind::Skipped);
    const TokenKind kind = st.kind;
    if (kind != TokenKind::Evaluate && !(_token.size() == 1 && _token[0] == '.')) {
        _run->prevToken.Assign(_token);
        if (kind != TokenKind::None) st.prevKind = kind;
        if ((kInsignificant & KindBit(kind)) == 0) st.prevSignificantKind = kind;
    }
    _token.clear();
}

// The final step, out of line, for the paths that end a token without its
// rules: they then keep no frame of their own.
[[gnu::noinline]] void Parser2::_endToken() { _finishToken(); }

// The rules of the place the token is in, then the final step. Every token
// but the line ends of the top level goes through it, by a tail call: the
// steps before it keep no frame.
[[gnu::noinline]] void Parser2::_dispatchToken() {
    const int depth = _current->Depth();
    if (depth == 1 && _state.inClass) _classBodyRules();
    else if (depth != 0) _bodyRules();
    else _topLevelRules();
    _finishToken();
}

// A delimiter arrives as an empty token and its class: its kind, and its
// token set to its byte. Finish: a line end that means nothing here; Drop:
// a delimiter not handled at all. Inline: on the path of every delimiter.
[[gnu::always_inline]] inline Parser2::DelimiterStep Parser2::_readDelimiter(CharClass cls) {
    ParseRun& run = *_run;
    TokenHandlerState& st = _state;
    switch (cls) {
        case CharClass::LineFeed:
            st.skipLine = false;
            if (_current->Depth() == 0 && !IsDeclarationBlock(run.TopBlock()) && !st.inClass && !st.arraySeen)
                return DelimiterStep::Finish;  // a line end means nothing here
            st.kind = TokenKind::LineEnd;
            break;
        case CharClass::Comma:
            SetToByte(_token, ',');
            st.kind = TokenKind::Comma;
            break;
        case CharClass::OpenBrace:
            if (_current->Depth() == 0) return DelimiterStep::Drop;
            st.kind = TokenKind::OpenBrace;
            break;
        case CharClass::CloseBrace:
            SetToByte(_token, '}');
            st.kind = TokenKind::CloseBrace;
            break;
        case CharClass::OpenParen:
            if (run.TopBlock() != BlockState::Defines) SetToByte(_token, '(');
            st.kind = TokenKind::OpenParen;
            break;
        case CharClass::CloseParen:
            SetToByte(_token, ')');
            st.kind = TokenKind::CloseParen;
            break;
        case CharClass::OpenBracket:
            SetToByte(_token, '[');
            st.kind = TokenKind::OpenBracket;
            break;
        case CharClass::CloseBracket:
            SetToByte(_token, ']');
            st.kind = TokenKind::CloseBracket;
            break;
        case CharClass::Semicolon:
            SetToByte(_token, ';');
            st.kind = TokenKind::Semicolon;
            break;
        default:
            return DelimiterStep::Drop;
    }
    return DelimiterStep::Handle;
}

// Inline: part of _handleToken, its only caller.
[[gnu::always_inline]] inline void Parser2::_handleDelimiter(CharClass cls) {
    _state.kind = TokenKind::None;
    switch (_readDelimiter(cls)) {
        case DelimiterStep::Finish: return _endToken();
        case DelimiterStep::Drop: return;
        case DelimiterStep::Handle: break;
    }
    if (_state.skipLine) return _endToken();
    _dispatchToken();
}

// "constant" means nothing more inside globals and function headers.
inline bool Parser2::_droppedConstant() const {
    if (_token.size() != 8 || _token != "constant"sv) return false;
    const BlockState top = _run->TopBlock();
    return top == BlockState::Globals || top == BlockState::ShortFunctionHeader || top == BlockState::FunctionHeader;
}

// A name, the most common token, is classified inline. It is no comment
// opener and no "=". Inline: part of _handleToken, its only caller. A name
// that may be a declared type, or whose shape several words share, takes
// the full classification (_handleNameOfTable).
[[gnu::always_inline]] inline void Parser2::_handleName() {
    TokenHandlerState& st = _state;
    TokenKind fixed = TokenKind::None;
    const fixedwords::ShapeAnswer answer = fixedwords::kWordsByShape.FindByShape(_token, fixed);
    if (answer == fixedwords::ShapeAnswer::AskTable) return _handleNameOfTable();
    if (fixed == TokenKind::TypeName) st.kind = TokenKind::TypeName;
    else if (_typeNameSet.MayContain(_token)) return _handleNameOfTable();
    else st.kind = answer == fixedwords::ShapeAnswer::Word ? fixed : TokenKind::Identifier;
    _handleNameOfKind();
}

[[gnu::noinline]] void Parser2::_handleNameOfTable() {
    _state.kind = fixedwords::ClassifyName(_token, [this](std::string_view name) { return _isTypeName(name); });
    _handleNameOfKind();
}

[[gnu::always_inline]] inline void Parser2::_handleNameOfKind() {
    TokenHandlerState& st = _state;
    if (st.kind == TokenKind::Native) {
        st.nativeLine = static_cast<std::int64_t>(_line);
        if (_run->TopBlock() == BlockState::Globals) return _endToken();  // dropped inside globals
    }
    if (st.skipLine || _droppedConstant()) return _endToken();
    _dispatchToken();
}

// Most tokens are a name, or a word, number or operator outside any string
// or comment, or a delimiter; they take the short paths below, which end in
// tail calls and keep no frame (the rules and the final step have theirs,
// in _dispatchToken). A token inside a string, comment or raw code takes
// the full path (_handleModeToken), which also opens and closes those.
void Parser2::_handleToken(CharClass cls) {
    if (tokenObserver) [[unlikely]] return _observeToken(cls);
    _handleUnobservedToken(cls);
}

// The test hook's call, then the token as always.
[[gnu::noinline]] void Parser2::_observeToken(CharClass cls) {
    tokenObserver(_token, cls);
    if (_lexOnly) return _openCommentOnly();
    _handleUnobservedToken(cls);
}

[[gnu::always_inline]] inline void Parser2::_handleUnobservedToken(CharClass cls) {
    ParseRun& run = *_run;
    _columnFromLexer();
    if (run.InMode()) return _handleModeToken(cls);
    if (_token.empty()) return _handleDelimiter(cls);
    // The lexer's shape of the token saves the classifier a scan.
    const bool shapeKnown = run.shapeValid && run.shape.length == _token.size();
    if (shapeKnown && run.shape.identifier) return _handleName();
    _handleOtherWord(shapeKnown && run.shape.numDot);
}

// A number (digits and dots, as the lexer saw it: numDot), an operator or
// any other token of no known shape.
[[gnu::noinline]] void Parser2::_handleOtherWord(bool numDot) {
    ParseRun& run = *_run;
    TokenHandlerState& st = _state;
    st.kind = numDot ? _classifyNumber(_token) : _classifyOther(_token);
    if (st.kind == TokenKind::Native) {
        st.nativeLine = static_cast<std::int64_t>(_line);
        if (run.TopBlock() == BlockState::Globals) return _finishToken();  // dropped inside globals
    }
    // Only the comment openers and "=" are two bytes or less and start so.
    const bool slashPair = _token.size() == 2 && _token[0] == '/';
    const bool opensComment = slashPair && (_token[1] == '/' || _token[1] == '*');
    if (st.skipLine && !opensComment) return _finishToken();
    if (_droppedConstant()) return _finishToken();
    if (opensComment) {
        if (_token[1] == '/') {
            run.inLineComment = true;
            _token.clear();
            return;
        }
        run.inBlockComment = true;
        return _finishToken();
    }
    if (_token.size() == 1 && _token[0] == '=' && _current->Depth() == 0) {
        _initialValueRule();
        return _finishToken();
    }
    _dispatchToken();
}

// A token while a string, a comment or a raw code is open: the text of the
// mode, or the delimiter or word that ends it.
[[gnu::noinline]] void Parser2::_handleModeToken(CharClass cls) {
    ParseRun& run = *_run;
    TokenHandlerState& st = _state;
    // The lexer's shape of the token saves the classifier a scan. The text
    // of a comment becomes a comment below whatever its words; only where a
    // step before that ends the token (a skipped line, an empty text, the
    // words dropped where they stand, the openers, "=") is its kind kept.
    const bool identifierShaped =
        run.shapeValid && run.shape.identifier && run.shape.length == _token.size();
    if (run.inString) st.kind = TokenKind::Literal;
    else if (_isPlainCommentText()) st.kind = TokenKind::Comment;
    else st.kind = _classifyToken(_token, identifierShaped);
    if (!run.inString && st.kind == TokenKind::Native) {
        st.nativeLine = static_cast<std::int64_t>(_line);
        if (run.TopBlock() == BlockState::Globals) return _finishToken();  // dropped inside globals
    }

    // Delimiters arrive as an empty token and their class.
    if (_token.empty() && !run.inString && !run.inLineComment) {
        switch (_readDelimiter(cls)) {
            case DelimiterStep::Finish: return _finishToken();
            case DelimiterStep::Drop: return;
            case DelimiterStep::Handle: break;
        }
    }

    // Skipped lines ("library", "scope", "module") still open comments, so
    // that a block comment spanning lines after them is not read as code.
    const bool opensComment = _token == "//"sv || _token == "/*"sv;
    const BlockState top = run.TopBlock();
    if ((st.skipLine && !opensComment) ||
        (_token == "constant"sv && (top == BlockState::Globals || top == BlockState::ShortFunctionHeader ||
                                  top == BlockState::FunctionHeader)))
        return _finishToken();

    if (run.inString) {
        _token.PushFront('"');
        _token.push_back('"');
        st.kind = TokenKind::Literal;
    }
    if (run.inRawCode) {
        _token.PushFront('\'');
        _token.push_back('\'');
        if (_current->Depth() == 0) _token = LuaConstant(_token);
        st.kind = TokenKind::Literal;
    }
    if (_token == "//"sv) {
        run.inLineComment = true;
        _token.clear();
        return;
    }
    if (_token == "/*"sv) {
        run.inBlockComment = true;
        return _finishToken();
    }
    if (_current->Depth() == 0 && _token == "="sv) {
        _initialValueRule();
        return _finishToken();
    }
    if (run.inLineComment || run.inBlockComment) {
        if (_token.empty()) return _finishToken();
        if (run.TopBlock() == BlockState::TypeDeclaration) {
            // The type declaration is finished before its comment.
            _addNode(KindTypeDef, run.args, false);
            run.PopBlock();
        }
        st.kind = TokenKind::Comment;
        if (_current->Depth() == 0) {
            _commentAtTopLevel();
            return _finishToken();
        }
    }
    _dispatchToken();
}

bool Parser2::_isPlainCommentText() const {
    const ParseRun& run = *_run;
    if (!(run.inLineComment || run.inBlockComment) || run.inRawCode || _state.skipLine || _token.empty()) return false;
    const std::string_view t = _token;
    return t != "constant"sv && t != "native"sv && t != "//"sv && t != "/*"sv && t != "="sv;
}

// A comment outside any body becomes a node of its own; one that follows a
// line end or another comment stands on a line of its own.
void Parser2::_commentAtTopLevel() {
    if (_state.prevKind == TokenKind::LineEnd || _state.prevKind == TokenKind::Comment)
        _token.Prepend(NewLine());
    if (!g_Settings.IgnoreComments) _addComment(_token);
}


void Parser2::_warnAt(const char* message) {
    TLOG(_____LOGGER::Warning, "cJass::Parser2::_handleToken", message, "(", _sourceLine(), ":", _currentColumn(), ")");
}

}  // namespace cJass
