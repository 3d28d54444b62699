#define TARVELIN_LOG_SOURCE "cJassParser2.cpp"
// The lexer: one pass over the bytes of the file with one byte of lookahead
// and four modes (string, block comment, line comment, raw code). Outside the
// modes every byte is dispatched by its class: it either grows the token or
// ends it, and delimiters are handed to the token handler after the token in
// front of them.
//
// Decisions worth knowing, each because the obvious alternative would lose
// code:
// - A backslash in a string escapes exactly one byte, so "C:\\" ends at its
//   closing quote.
// - A carriage return not followed by a line feed is a line end (old Mac
//   files); a CR LF pair stays one line end.
// - The line end that closes a line comment reaches the handler as a line
//   end, so LF files give the same tree as CR LF files.
// - A run of operator bytes that is no known operator ("=-", "*-", "=!") is
//   cut into known operators, longest first.
// - A quote right after "//" or "/*" belongs to the comment: "//'s" is
//   comment text, not the start of a raw code that would swallow the file.
#include <array>
#include <cstring>

#include "parser/ByteRuns.h"
#include "parser/Parser2.h"
#include "support/Logger.h"

namespace cJass {

using namespace std::string_view_literals;

namespace {

// The two-byte operator tokens: operators, increments, compound assignments
// and the two comment openers.
bool IsKnownPair(char a, char b) {
    switch (a) {
        case '=': return b == '=';
        case '!': return b == '=';
        case '&': return b == '&';
        case '|': return b == '|';
        case '<': return b == '=';
        case '>': return b == '=';
        case '-': return b == '>' || b == '-' || b == '=';
        case '+': return b == '+' || b == '=';
        case '*': return b == '=';
        case '/': return b == '=' || b == '/' || b == '*';
        default: return false;
    }
}

// Bytes a mode adds to its text without a second look (so they are taken a
// run at a time): anything but the mode's own end bytes and the line ends,
// which are counted. Also the bytes that continue an identifier, and blanks.
// NUL is never plain: the content ends with one, so a run always stops
// inside the content without a bounds test (a NUL within the text is then
// taken on its own, with the same effect).
struct PlainBytes {
    std::array<bool, 256> string{}, blockComment{}, lineComment{}, rawCode{}, identifierPart{}, decimal{}, blank{};
};

constexpr PlainBytes BuildPlainBytes() {
    PlainBytes p;
    for (int c = 0; c < 256; ++c) {
        const bool stops = c == '\n' || c == '\r' || c == 0;  // line ends, and the content's end
        p.string[c] = !stops && c != '"' && c != '\\';
        p.blockComment[c] = !stops && c != '*';
        p.lineComment[c] = !stops;
        p.rawCode[c] = !stops && c != '\'';
        p.identifierPart[c] = HasBits(static_cast<unsigned char>(c), chartable::kIdentPart);
        p.decimal[c] = HasBits(static_cast<unsigned char>(c), chartable::kDecimal);
        p.blank[c] = ClassifyChar(static_cast<unsigned char>(c)) == CharClass::Blank;
    }
    return p;
}

constexpr PlainBytes kPlain = BuildPlainBytes();

// The byte after i, or NUL at the end.
unsigned char NextByte(const unsigned char* data, std::size_t i, std::size_t size) {
    return i + 1 < size ? data[i + 1] : 0;
}

// The end of the run of plain bytes that starts at from (at most the
// content's final NUL; at from == size, the string's own terminator).
std::size_t RunEnd(const unsigned char* data, std::size_t from, std::size_t, const std::array<bool, 256>& plain) {
    while (plain[data[from]]) ++from;
    return from;
}

}  // namespace

unsigned char Parser2::_peekAfterToken() const {
    const unsigned char* data = reinterpret_cast<const unsigned char*>(_content.data());
    std::size_t i = _pos;
    while (i < _content.size() && kPlain.blank[data[i]]) ++i;
    return i < _content.size() ? data[i] : 0;
}

// Adds data[from, to) to the text of a mode in one step; returns the index
// of the last byte taken.
std::size_t Parser2::_appendRun(const unsigned char* data, std::size_t from, std::size_t to) {
    _token.Extend(reinterpret_cast<const char*>(data) + from, to - from);
    _run->shapeValid = false;
    return to - 1;
}

// Inline: every token but the delimiters is handed over here.
inline void Parser2::_flushToken() {
    ParseRun& run = *_run;
    if (run.shapeValid && run.shape.operatorRun && !run.InMode() &&
        (run.shape.length >= 3 || (run.shape.length == 2 && !IsKnownPair(_token[0], _token[1])))) {
        _splitOperatorRun();
        return;
    }
    _handleToken(CharClass::None);
    _resetShape();
}

inline void Parser2::_flush() {
    if (!_token.empty() || _run->inString || _run->inLineComment) _flushToken();
}

// Hands a run such as "=-" or "<=-" over as its known operators, longest
// first; a byte that starts no known operator ("%", "^") goes alone. Once a
// piece opens a comment, the rest of the run is the comment's text.
void Parser2::_splitOperatorRun() {
    ParseRun& run = *_run;
    const std::string text(_token.View());
    for (std::size_t p = 0; p < text.size();) {
        if (run.inLineComment || run.inBlockComment) {
            _token = std::string_view(text).substr(p);
            run.shapeValid = false;
            return;
        }
        std::size_t length = p + 1 < text.size() && IsKnownPair(text[p], text[p + 1]) ? 2 : 1;
        _token = std::string_view(text).substr(p, length);
        _handleToken(CharClass::None);
        p += length;
    }
    _resetShape();
}

// Ends a line comment at a CR or LF (or an LF met with the token "//"): the
// comment's text goes to the handler, then the line end itself.
void Parser2::_endLineComment(bool lineEnd) {
    ParseRun& run = *_run;
    if (_token == "//"sv) {
        SetToByte(_token, ' ');  // a comment made of slashes only
        run.inLineComment = true;
    } else if (_token.empty()) {
        SetToByte(_token, ' ');
    }
    _flush();
    run.inLineComment = false;
    _resetShape();
    if (lineEnd) _handleToken(CharClass::LineFeed);
}

// A line end: the line and column bookkeeping, and the Debug entry (out of
// line, when Debug entries are wanted). Inline: the lexer meets a line end
// on nearly every line.
inline void Parser2::_startLine(std::size_t i) {
    ++_line;
    _lineStart = i;
    _lineStartBeforeFile = false;
    _columnAdjust = 0;
    if (_logEachLine) [[unlikely]] _logLine();
}

void Parser2::_logLine() const { TLOG(_____LOGGER::Debug, "cJass::Parser2::Parse", "Parsing line", _line); }

// A byte met while a string, block comment, line comment or raw code is
// open (in that order of precedence), line ends counted first. Returns true
// when the byte goes on to the class dispatch, which only a "*/" after a
// backslash does; runs of bytes the mode only keeps are taken at once (i
// moves to their last byte).
bool Parser2::_modeByte(const unsigned char* data, std::size_t size, std::size_t& i) {
    ParseRun& run = *_run;
    const unsigned char c = data[i];
    // A line feed, or a carriage return not followed by one, ends a line.
    bool lineEnd = false;
    if (c == '\n' || c == '\r') {
        lineEnd = c == '\n' || NextByte(data, i, size) != '\n';
        if (lineEnd) _startLine(i);
    }
    if (run.inString) {
        if (!run.escaped && kPlain.string[c]) {
            i = _appendRun(data, i, RunEnd(data, i + 1, size, kPlain.string));
        } else if (run.escaped) {
            run.escaped = false;
            _appendText(data + i);
        } else if (c == '\\') {
            run.escaped = true;
            _appendText(data + i);
        } else if (c == '"') {
            _flush();
            run.inString = false;
            _resetShape();
        } else {
            _appendText(data + i);
        }
        return false;
    }
    if (run.inBlockComment) {
        if (kPlain.blockComment[c]) {
            i = _appendRun(data, i, byteruns::StopRunEnd(data, i + 1, size, '\n', '\r', '\0', '*'));
            return false;
        }
        if (c != '*' || NextByte(data, i, size) != '/') {
            _appendText(data + i);
            return false;
        }
        if (i > 0 && ClassifyChar(data[i - 1]) == CharClass::Backslash) return true;  // mode still on
        _flush();
        run.inBlockComment = false;
        _resetShape();
        ++i;  // the "/" is neither handled nor counted in the column
        ++_columnAdjust;
        return false;
    }
    if (run.inLineComment) {
        if (c == '\n' || c == '\r') {
            _endLineComment(lineEnd);
        } else if (kPlain.lineComment[c]) {
            const std::size_t end = byteruns::StopRunEnd(data, i + 1, size, '\n', '\r', '\0', '\0');
            i = _appendRun(data, i, end);
            // The line end that stops the text ends the comment: its turn
            // at once, as it would come next.
            if (data[end] == '\n' || data[end] == '\r') {
                i = _pos = end;
                const bool textLineEnd = data[end] == '\n' || NextByte(data, end, size) != '\n';
                if (textLineEnd) _startLine(end);
                _endLineComment(textLineEnd);
            }
        } else {
            _appendText(data + i);  // the content's final NUL: no byte follows it
        }
        return false;
    }
    // A raw code.
    if (c == '\'') {
        _flush();
        run.inRawCode = false;
        _resetShape();
    } else if (kPlain.rawCode[c]) {
        i = _appendRun(data, i, byteruns::StopRunEnd(data, i + 1, size, '\n', '\r', '\0', '\''));
    } else {
        _appendText(data + i);
    }
    return false;
}

// A line end outside the modes (its line already counted): the token in
// front of it, then the line end itself, or the end of the line comment
// that the token was or has just opened.
void Parser2::_lineEndByte() {
    if (_token == "//"sv) return _endLineComment(true);
    _flush();
    // A split run such as "=//" may just have opened the comment.
    if (_run->inLineComment) _endLineComment(true);
    else _handleToken(CharClass::LineFeed);
}

// A letter that does not simply continue a name or start one: it ends the
// token in front unless it continues it (a hex literal, the "x" of "0x").
// With mayStartRun, a letter that ended the token and so starts a name is
// left to the caller, which takes the name as a run: returns false then.
bool Parser2::_letterByte(const unsigned char* at, bool mayStartRun) {
    ParseRun& run = *_run;
    const unsigned char c = *at;
    if (!((c == 'x' || c == 'X') && _token.size() == 1 && _token[0] == '0')) {
        if (!run.shapeValid) run.shape = TokenShape::Of(_token), run.shapeValid = true;
        // A hexadecimal literal ends at its last hex digit, as in JASS:
        // "0x00then" is 0x00 and then.
        const bool hex = run.shape.hex0x || run.shape.dollarHex;
        if (!run.shape.identifier && !(hex && IsHexDigit(c))) {
            _flush();
            if (mayStartRun && !run.InMode() && run.shapeValid && _token.empty()) return false;
        }
    }
    _append(at);
    return true;
}

// A digit or "$" that does not simply continue a name or start a number;
// like _letterByte, a digit that starts a number is left to the caller with
// mayStartRun.
bool Parser2::_digitByte(const unsigned char* at, bool mayStartRun) {
    ParseRun& run = *_run;
    if (!run.shapeValid) run.shape = TokenShape::Of(_token), run.shapeValid = true;
    // "$" only ever begins a literal: "if$2" is if and $2.
    if (!run.shape.wordish || (*at == '$' && !_token.empty())) {
        _flush();
        if (mayStartRun && *at != '$' && !run.InMode() && run.shapeValid && _token.empty()) return false;
    }
    _append(at);
    return true;
}

// An operator byte: it joins the operator bytes in front of it, and "//"
// or "/*" in front of it goes first (opening its comment); handedOver:
// the token in front was handed over already. Returns the index of the
// last byte taken.
std::size_t Parser2::_operatorByte(const unsigned char* data, std::size_t size, std::size_t i, bool handedOver) {
    ParseRun& run = *_run;
    const unsigned char c = data[i];
    if (!handedOver && (i == 0 || ClassifyChar(data[i - 1]) != CharClass::OperatorChar)) _flush();
    if (_token.size() == 2 && _token[0] == '/' && (_token[1] == '/' || _token[1] == '*')) {
        _flush();
        // In "/**/" the "*" after "/*" also begins the "*/" that ends the
        // comment; otherwise the comment would run on to the next "*/" in
        // the file and swallow the code between.
        if (run.inBlockComment && c == '*' && NextByte(data, i, size) == '/') {
            run.inBlockComment = false;
            _resetShape();
            ++_columnAdjust;
            return i + 1;
        }
    }
    _token.Extend(reinterpret_cast<const char*>(data) + i, 1);
    run.shape.AppendOperator(c);
    return i;
}

void Parser2::_dotByte(const unsigned char* at) {
    ParseRun& run = *_run;
    if (!run.shapeValid) run.shape = TokenShape::Of(_token), run.shapeValid = true;
    if (!run.shape.numDot) _flush();
    _append(at);
}

void Parser2::_quoteByte(const unsigned char* at) {
    ParseRun& run = *_run;
    _flush();
    // The flush may have opened a comment (as in //'s): the quote is then
    // the comment's first byte, not a string or raw code.
    if (run.inLineComment || run.inBlockComment) {
        _appendText(at);
    } else if (*at == '"') {
        run.inString = true;
        run.escaped = false;
    } else {
        run.inRawCode = true;
    }
}

// A blank or a byte of no class of its own: it ends the token. (In a
// comment that the flush opened, it is the comment's first byte.)
inline void Parser2::_blankByte(const unsigned char* at) {
    _flush();
    if (_run->inBlockComment || _run->inLineComment) _appendText(at);
}

// Without a progress receiver: the blank at i after a token that opened a
// comment is the comment's first byte; the text of a line comment after it
// takes its turn at once. Returns the index of the last byte taken.
std::size_t Parser2::_commentAfterBlank(const unsigned char* data, std::size_t size, std::size_t i) {
    _appendText(data + i);
    if (!_run->inLineComment || !kPlain.lineComment[data[i + 1]]) return i;
    std::size_t last = _pos = i + 1;
    _modeByte(data, size, last);
    return last;
}

// Without a progress receiver: the line end at i, right after a name (so
// outside the modes). The CR of a CR LF pair changes nothing, so the LF
// takes its turn with it. Returns the index of the last byte taken.
inline std::size_t Parser2::_lineEndAfterName(const unsigned char* data, std::size_t size, std::size_t i) {
    if (data[i] == '\r' && NextByte(data, i, size) == '\n') ++i;
    _pos = i;
    _startLine(i);
    // _lineEndByte, for a token that is a name (so no "//").
    _flushToken();
    if (_run->inLineComment) _endLineComment(true);
    else _handleToken(CharClass::LineFeed);
    return i;
}

// Without a progress receiver: a blank, and the blanks after it when it
// ends a token or follows none (they would change nothing). Returns the
// index of the last byte taken.
inline std::size_t Parser2::_blankRun(const unsigned char* data, std::size_t size, std::size_t i) {
    if (!_token.empty()) {
        _flushToken();
        if (_run->inBlockComment || _run->inLineComment) return _commentAfterBlank(data, size, i);
        if (!_token.empty()) return i;
    }
    return RunEnd(data, i + 1, size, kPlain.blank) - 1;
}

// Without a progress receiver: a name that starts a token, taken whole.
// A blank, delimiter, line end or operator byte after it, which ends it,
// takes its turn at once, as it would next (a name opens no mode).
// Returns the index of the last byte taken.
[[gnu::always_inline]] inline std::size_t Parser2::_nameRun(const unsigned char* data, std::size_t size, std::size_t i) {
    const std::size_t end = byteruns::IdentifierRunEnd(data, i + 1, size);  // at most the final NUL
    _token.Extend(reinterpret_cast<const char*>(data) + i, end - i);
    _run->shape = TokenShape::NameRun(data[i], end - i);
    const CharClass next = ClassifyChar(data[end]);
    if (next == CharClass::Blank) {
        _pos = end;
        return _blankRun(data, size, end);
    }
    if (IsDelimiterClass(next)) {
        _pos = end;
        _flushToken();
        _handleToken(next);
        return end;
    }
    if (next == CharClass::LineFeed || next == CharClass::CarriageReturn) return _lineEndAfterName(data, size, end);
    if (next == CharClass::OperatorChar) {
        // _operatorByte, which hands the name over first; a byte after no
        // token only starts an operator.
        _pos = end;
        _flushToken();
        if (!_token.empty()) [[unlikely]] return _operatorByte(data, size, end, true);
        _token.Extend(reinterpret_cast<const char*>(data) + end, 1);
        _run->shape.AppendOperator(data[end]);
        return end;
    }
    return end - 1;
}

// Without a progress receiver: a number of decimal digits that starts a
// token, taken whole. Returns the index of its last byte.
inline std::size_t Parser2::_decimalRun(const unsigned char* data, std::size_t size, std::size_t i) {
    const std::size_t end = RunEnd(data, i + 1, size, kPlain.decimal);
    _token.Extend(reinterpret_cast<const char*>(data) + i, end - i);
    _run->shape = TokenShape::DecimalRun(data[i], end - i);
    return end - 1;
}

// The class dispatch below is entered with no mode open, but for the "*"
// of a "\*/" in a block comment (an operator byte).
template <bool kFollowLines>
void Parser2::_lexBytes(const ProgressCallback& progress, std::int32_t total) {
    ParseRun& run = *_run;
    const unsigned char* data = reinterpret_cast<const unsigned char*>(_content.data());
    // A piece of the content (see _parseInPieces) ends right after a line
    // end, where every run of bytes stops anyway.
    const std::size_t size = _lexEnd < _content.size() ? _lexEnd : _content.size();
    std::uint64_t reportedLine = 0;

    for (std::size_t i = _lexBegin; i < size; ++i) {
        const unsigned char c = data[i];
        const CharClass cls = ClassifyChar(c);
        // A name that starts a token, the most common turn, comes first.
        // (With the token empty, its shape is that of no bytes even when
        // not kept up to date, so the shape need not be asked.)
        if constexpr (!kFollowLines) {
            if (cls == CharClass::Letter && !run.InMode() && _token.empty()) {
                i = _nameRun(data, size, i);
                continue;
            }
        }
        _pos = i;
        if (run.InMode()) {
            std::size_t last = i;  // apart from i, which then stays in a register
            const bool dispatch = _modeByte(data, size, last);
            i = last;
            if (!dispatch) continue;
        }

        // Without a progress receiver, names, numbers of decimal digits and
        // blanks after the end of a token are taken a run at a time: byte
        // by byte they would only be appended, or change nothing.
        switch (cls) {
            case CharClass::LineFeed:
                _startLine(i);
                _lineEndByte();
                break;
            case CharClass::CarriageReturn:
                // A carriage return not followed by a line feed ends a line;
                // the CR of a CR LF pair is nothing, the LF is the line end.
                if (NextByte(data, i, size) == '\n') {
                    if constexpr (kFollowLines) break;
                    _pos = ++i;  // the LF's turn, at once: the CR changed nothing
                }
                _startLine(i);
                _lineEndByte();
                break;
            case CharClass::Blank:
                if constexpr (!kFollowLines) i = _blankRun(data, size, i);
                else _blankByte(data + i);
                break;
            case CharClass::Other:
                _blankByte(data + i);
                break;
            case CharClass::Letter:
                if constexpr (!kFollowLines) {
                    if (run.shapeValid && run.shape.identifier) {
                        const std::size_t end = byteruns::IdentifierRunEnd(data, i + 1, size);
                        _token.Extend(reinterpret_cast<const char*>(data) + i, end - i);
                        run.shape.length = _token.size();
                        i = end - 1;
                        break;
                    }
                }
                if (!_letterByte(data + i, !kFollowLines)) i = _nameRun(data, size, i);
                break;
            case CharClass::Digit:
                if constexpr (!kFollowLines) {
                    if (c != '$' && _token.empty()) {
                        i = _decimalRun(data, size, i);
                        break;
                    }
                    if (c != '$' && run.shapeValid && run.shape.identifier) {
                        const std::size_t end = byteruns::IdentifierRunEnd(data, i + 1, size);
                        _token.Extend(reinterpret_cast<const char*>(data) + i, end - i);
                        run.shape.length = _token.size();
                        i = end - 1;
                        break;
                    }
                }
                if (!_digitByte(data + i, !kFollowLines)) i = _decimalRun(data, size, i);
                break;
            case CharClass::OperatorChar:
                i = _operatorByte(data, size, i);
                break;
            case CharClass::Dot:
                _dotByte(data + i);
                break;
            case CharClass::DoubleQuote:
            case CharClass::SingleQuote:
                _quoteByte(data + i);
                break;
            case CharClass::Backslash:
                _flush();
                break;
            case CharClass::Comma:
            case CharClass::OpenBrace:
            case CharClass::CloseBrace:
            case CharClass::OpenParen:
            case CharClass::CloseParen:
            case CharClass::OpenBracket:
            case CharClass::CloseBracket:
            case CharClass::Semicolon:
                _flush();
                _handleToken(cls);
                break;
            case CharClass::None:
                // No byte has this class: the dispatch needs no range test.
                __builtin_unreachable();
        }
        // The receiver hears of each new line; calls that would repeat the
        // numbers it already has would change nothing it shows.
        if constexpr (kFollowLines) {
            if (_line != reportedLine) {
                reportedLine = _line;
                progress(static_cast<std::int32_t>(_line), total);
            }
        }
    }
}

void Parser2::_runLexer(const ProgressCallback& progress, std::int32_t total) {
    // A piece starts where a line does: its line start is the line end
    // before it.
    _lineStart = _lexBegin ? _lexBegin - 1 : 0;
    _lineStartBeforeFile = _lexBegin == 0;
    _columnAdjust = 0;
    // The log level is set before files are translated, never while.
    _logEachLine = _____LOGGER::GlobalLogger().Wants(_____LOGGER::Debug);
    if (progress) _lexBytes<true>(progress, total);
    else _lexBytes<false>(progress, total);
    const std::size_t end = _lexEnd < _content.size() ? _lexEnd : _content.size();
    _pos = end ? end - 1 : 0;
    _setColumn();
}

}  // namespace cJass
