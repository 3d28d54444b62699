// Code that the vJass compiler leaves out of a release build: "//! novjass"
// blocks (text for other tools), and "debug" statements and blocks. Zinc, a
// language of its own, is refused with its line.
#include "vjass/Lines.h"
#include "vjass/Passes.h"

namespace vjass {

namespace {

// The index of the first token of the next line (or tokens.size()).
std::size_t NextLine(const std::vector<Token>& tokens, std::size_t i) {
    while (i < tokens.size() && tokens[i].kind != TokenKind::LineEnd) ++i;
    return i < tokens.size() ? i + 1 : i;
}

// A directive counts where a line starts, also right after the end of a
// block comment: libraries hide their documentation from vJass with
// "*///! novjass" at the end of a comment, even one in their header.
bool StartsLine(const std::vector<Token>& tokens, std::size_t i) {
    while (i > 0 && tokens[i - 1].kind == TokenKind::Blank) --i;
    return i == 0 || tokens[i - 1].kind == TokenKind::LineEnd || tokens[i - 1].kind == TokenKind::BlockComment;
}

}  // namespace

bool ReleasePassKeepsAll(const std::vector<Token>& tokens) {
    // DropReleaseOnlyCode's own walk, without the text: what would it drop?
    bool lineStart = true;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (token.kind == TokenKind::Directive && StartsLine(tokens, i)) {
            const std::string_view word = DirectiveWord(token);
            if (word == "zinc" || word == "novjass") return false;
        }
        if (lineStart && token.kind == TokenKind::Blank) {
            // Blanks held back at the line's start go when nothing follows.
            if (i + 1 == tokens.size()) return false;
            continue;
        }
        if (lineStart) {
            lineStart = false;
            if (token.IsWord("debug")) return false;
        }
        if (token.kind == TokenKind::LineEnd) lineStart = true;
    }
    return true;
}

Source DropReleaseOnlyCode(const Source& in) { return DropReleaseOnlyCode(in, TokenizeText(in.text)); }

Source DropReleaseOnlyCode(const SourceView& in, const std::vector<Token>& tokens) {
    Emitter out(in);
    out.Reserve(in.text.size(), tokens.empty() ? 1 : tokens.back().line + 2);
    int skipping = 0;  // inside "//! novjass"
    bool lineStart = true;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (token.kind == TokenKind::Directive && StartsLine(tokens, i)) {
            const std::string_view word = DirectiveWord(token);
            if (word == "zinc" && skipping == 0) throw StageError("Zinc is not supported", in.OriginOf(token.line));
            if (word == "novjass") {
                ++skipping;
                continue;
            }
            if (word == "endnovjass" && skipping > 0) {
                --skipping;
                continue;
            }
        }
        if (skipping > 0) {
            CopyLineEnds(out, tokens, LineSpan{i, i + 1});
            continue;
        }
        // A line that starts with "debug" is left out of a release build
        // (the blanks before the word are held back until it is known).
        if (lineStart && token.kind == TokenKind::Blank) continue;
        if (lineStart) {
            lineStart = false;
            if (token.IsWord("debug")) {
                const std::size_t next = NextLine(tokens, i);
                CopyLineEnds(out, tokens, LineSpan{i, next});
                i = next - 1;
                lineStart = true;
                continue;
            }
            std::size_t k = i;
            while (k > 0 && tokens[k - 1].kind == TokenKind::Blank) --k;
            for (; k < i; ++k) out.Copy(tokens[k]);
        }
        if (token.kind == TokenKind::LineEnd) lineStart = true;
        out.Copy(token);
    }
    return out.Finish();
}

}  // namespace vjass
