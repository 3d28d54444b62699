#include "vjass/LineCursor.h"

#include "vjass/TokenCut.h"

namespace vjass {

namespace {

constexpr std::size_t kNoCode = static_cast<std::size_t>(-1);

// Blanks, comments and line ends are no words: one test of the kind's bit.
constexpr unsigned kNoWord = 1u << static_cast<unsigned>(TokenKind::Blank) |
                             1u << static_cast<unsigned>(TokenKind::LineComment) |
                             1u << static_cast<unsigned>(TokenKind::BlockComment) |
                             1u << static_cast<unsigned>(TokenKind::Directive) |
                             1u << static_cast<unsigned>(TokenKind::LineEnd);

bool IsWordKind(TokenKind kind) { return ((1u << static_cast<unsigned>(kind)) & kNoWord) == 0; }

}  // namespace

LineCursor::LineCursor(std::string_view text, bool terminated)
    : at_(text.data()), end_(text.data() + text.size()), terminated_(terminated), lineBegin_(text.data()) {}

bool LineCursor::Start() {
    if (at_ >= end_) return false;
    tokens_.clear();
    words_.clear();
    line_ = Line{};
    firstCode_ = kNoCode;
    lineBegin_ = at_;
    firstLine_ = lineNumber_;
    lineDone_ = false;
    wordsIn_ = tokens_.data();
    if (StartWithName()) return true;
    if (terminated_) CutUntil<true>(true);
    else CutUntil<false>(true);
    return true;
}

bool LineCursor::StartWithName() {
    // Most lines are an indentation and a name: both are cut here without
    // the general cutter. A blank or a name holds no line end.
    const unsigned char* const end = reinterpret_cast<const unsigned char*>(end_);
    const unsigned char* const begin = reinterpret_cast<const unsigned char*>(at_);
    const unsigned char* p = cut::BlanksEnd(begin, end);
    if (p >= end || cut::kTables.start[*p] != cut::kIdentStart) return false;
    if (p != begin) Push(TokenKind::Blank, begin, p);
    const unsigned char* const name = p;
    ++p;
    while (p < end && (cut::kTables.part[*p] & cut::kIdentPartBit) != 0) ++p;
    Push(TokenKind::Identifier, name, p);
    firstCode_ = tokens_.size() - 1;
    if (tokens_.data() == wordsIn_) words_.push_back(&tokens_.back());
    at_ = reinterpret_cast<const char*>(p);
    if (p >= end) lineDone_ = true;
    return true;
}

void LineCursor::Finish() {
    if (!lineDone_) {
        if (terminated_) CutUntil<true>(false);
        else CutUntil<false>(false);
    }
    if (tokens_.data() != wordsIn_) {
        // The list grew into new room: the words noted point into the old one.
        words_.clear();
        for (const Token& token : tokens_)
            if (IsWordKind(token.kind)) words_.push_back(&token);
        wordsIn_ = tokens_.data();
    }
    const bool ended = !tokens_.empty() && tokens_.back().kind == TokenKind::LineEnd;
    line_.begin = 0;
    line_.end = ended ? tokens_.size() - 1 : tokens_.size();
    line_.words = Words(words_);
}

void LineCursor::Skip() {
    if (lineDone_) return;
    const unsigned char* const end = reinterpret_cast<const unsigned char*>(end_);
    at_ = reinterpret_cast<const char*>(
        cut::LineTokensEnd(reinterpret_cast<const unsigned char*>(at_), end, lineNumber_));
    lineDone_ = true;
}

template <bool kTerminated>
void LineCursor::CutUntil(bool toFirstCode) {
    const unsigned char* const end = reinterpret_cast<const unsigned char*>(end_);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(at_);
    std::uint32_t line = lineNumber_;
    // The words are noted as they are cut, while the list stays where it
    // was at the line's start; Finish notes them again should it move.
    while (p < end) {
        const unsigned char* const start = p;
        const std::uint32_t startLine = line;
        TokenKind kind;
        p = cut::CutToken<kTerminated>(p, end, line, kind);
        tokens_.push_back(Token{kind, startLine,
                                std::string_view(reinterpret_cast<const char*>(start),
                                                 static_cast<std::size_t>(p - start))});
        if (kind == TokenKind::LineEnd) {
            lineDone_ = true;
            break;
        }
        if (IsWordKind(kind)) {
            if (tokens_.data() == wordsIn_) words_.push_back(&tokens_.back());
            if (toFirstCode) {
                firstCode_ = tokens_.size() - 1;
                break;
            }
        }
    }
    if (p >= end) lineDone_ = true;
    at_ = reinterpret_cast<const char*>(p);
    lineNumber_ = line;
}

}  // namespace vjass
