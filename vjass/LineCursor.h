// A script read one statement line at a time, without the tokens of the
// whole text: a pass that walks the lines in order holds the tokens of one
// line only, and a line it needs only the first word of is stepped over
// past that word without cutting the rest. The tokens are those the cutter
// of the whole text gives, line for line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vjass/Source.h"
#include "vjass/StructLines.h"
#include "vjass/Tokens.h"

namespace vjass {

class LineCursor {
public:
    // text must outlive the cursor and what it hands out (the tokens are
    // views into it).
    explicit LineCursor(std::string_view text) : LineCursor(SourceView(text)) {}
    // A std::string's text ends in a NUL byte the cutter may read: a little
    // faster.
    explicit LineCursor(const std::string& text) : LineCursor(std::string_view(text), true) {}
    explicit LineCursor(const SourceView& source) : LineCursor(source.text, source.terminated) {}

    // Starts the next line: cuts its tokens up to and including its first
    // code token, or the whole line when it has none. False at the text's end.
    bool Start();
    // Cuts the rest of the started line: its tokens and words are whole.
    void Finish();
    // Steps over the rest of the started line without cutting it; its tokens
    // are those cut so far.
    void Skip();
    // The next line, whole: Start and Finish.
    bool Next() {
        if (!Start()) return false;
        Finish();
        return true;
    }

    // The started line's first code token (no blank, comment or line end),
    // or null when it has none.
    const Token* First() const { return firstCode_ < tokens_.size() ? &tokens_[firstCode_] : nullptr; }
    // The line's tokens cut so far, its line end last once it is whole.
    const std::vector<Token>& Tokens() const { return tokens_; }
    // The whole line (after Finish) as SplitStatementLines gives it, its
    // token indices into Tokens().
    const Line& AsLine() const { return line_; }
    // The line's bytes, its line end included (after Finish or Skip).
    std::string_view Text() const {
        return std::string_view(lineBegin_, static_cast<std::size_t>(at_ - lineBegin_));
    }
    // The 0-based line of the text the line starts on.
    std::uint32_t FirstLine() const { return firstLine_; }
    // How many line ends the line holds (after Finish or Skip): its own and
    // those inside its strings and block comments.
    std::uint32_t LineEnds() const { return lineNumber_ - firstLine_; }
    // Whether the line is the text's last one (after Finish or Skip).
    bool AtEnd() const { return at_ == end_; }

private:
    LineCursor(std::string_view text, bool terminated);
    template <bool kTerminated>
    void CutUntil(bool toFirstCode);
    // Start for a line that begins with blanks and a name; false, with
    // nothing cut, for any other.
    bool StartWithName();
    void Push(TokenKind kind, const unsigned char* begin, const unsigned char* end) {
        tokens_.push_back(Token{kind, lineNumber_,
                                std::string_view(reinterpret_cast<const char*>(begin),
                                                 static_cast<std::size_t>(end - begin))});
    }

    const char* at_;
    const char* end_;
    bool terminated_;
    const char* lineBegin_ = nullptr;
    std::uint32_t lineNumber_ = 0;  // the line at_ is on
    std::uint32_t firstLine_ = 0;
    bool lineDone_ = true;  // the started line's line end is cut or stepped over
    std::size_t firstCode_ = 0;
    std::vector<Token> tokens_;
    std::vector<const Token*> words_;
    // Where tokens_ was when the line started: words_ point there.
    const Token* wordsIn_ = nullptr;
    Line line_;
};

}  // namespace vjass
