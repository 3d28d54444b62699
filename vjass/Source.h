// A script text on its way through the vJass stage, with the line of the
// original file that each of its lines came from, so that errors, comments
// and annotations keep pointing at what the user wrote.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vjass/Tokens.h"

namespace vjass {

struct Source {
    std::string text;
    // origin[i]: the 0-based line of the original file that line i of text
    // came from. Empty means "line i is line i" (nothing moved yet).
    std::vector<std::uint32_t> origin;

    std::uint32_t OriginOf(std::uint32_t line) const {
        if (origin.empty()) return line;
        return line < origin.size() ? origin[line] : origin.back();
    }
};

// A text the stage reads without owning it (the caller's, or a Source's),
// with the origins of its lines.
struct SourceView {
    std::string_view text;
    const std::vector<std::uint32_t>* origin = nullptr;  // null: line i is line i
    // Whether a NUL byte follows text (a std::string's): the cutter may read it.
    bool terminated = false;

    SourceView(const Source& source) : text(source.text), origin(&source.origin), terminated(true) {}  // NOLINT
    // A text that ends in a NUL byte (as a script read from a file does)
    // stops the cutter's runs just as well.
    explicit SourceView(std::string_view bytes) : text(bytes), terminated(!bytes.empty() && bytes.back() == '\0') {}

    std::uint32_t OriginOf(std::uint32_t line) const {
        if (origin == nullptr || origin->empty()) return line;
        return line < origin->size() ? (*origin)[line] : origin->back();
    }
    // The text as a Source of its own (a copy).
    Source Copy() const { return Source{std::string(text), origin != nullptr ? *origin : std::vector<std::uint32_t>{}}; }
};

// Builds a new text piece by piece; every line end it is given starts a line
// that came from the line it is told. A pass copies the tokens it keeps with
// Copy (their own lines) and writes new code with Write (the line it
// stands for).
class Emitter {
public:
    // firstLine: the line of from_ that the text's first line comes from
    // (a pass that moves code builds pieces that start further down).
    explicit Emitter(const SourceView& from, std::uint32_t firstLine = 0) : from_(from) {
        origin_.push_back(from.OriginOf(firstLine));
    }
    // Room for about `bytes` of text and `lines` lines, so a pass that
    // copies most of its input grows its output once.
    void Reserve(std::size_t bytes, std::size_t lines) {
        text_.reserve(bytes);
        origin_.reserve(lines);
    }

    // A token of from_: a line end inside it starts the next line of from_.
    // Tokens copied one after another, as they lie in their text, are
    // appended as one run when something else is written (the token's text
    // must live until then: to the next call other than Copy).
    void Copy(const Token& token) {
        // Most tokens cannot hold a line end; only those that can are scanned.
        if (token.kind == TokenKind::LineEnd && (token.text.size() == 1 || token.text[0] == '\r')) {
            // One line end ("\n", "\r" or "\r\n"): the next line of from_.
            origin_.push_back(from_.OriginOf(token.line + 1));
        } else if (MayHoldLineEnds(token.kind)) {
            CountLines(token.text, token.line);
        }
        if (runEnd_ != nullptr && runEnd_ == token.text.data()) {
            runEnd_ += token.text.size();
        } else {
            FlushRun();
            runBegin_ = token.text.data();
            runEnd_ = runBegin_ + token.text.size();
        }
    }
    // The bytes of whole lines of from_, the first on line firstLine,
    // holding lineEnds line ends: the same as copying each of their tokens.
    // Lines copied one after another are appended as one run, as Copy does.
    void CopyLines(std::string_view text, std::uint32_t firstLine, std::uint32_t lineEnds) {
        for (std::uint32_t k = 1; k <= lineEnds; ++k) origin_.push_back(from_.OriginOf(firstLine + k));
        if (runEnd_ != nullptr && runEnd_ == text.data()) {
            runEnd_ += text.size();
        } else {
            FlushRun();
            runBegin_ = text.data();
            runEnd_ = runBegin_ + text.size();
        }
    }
    // Tokens [first, last) of one token list, which lie one after another
    // in its text: one append, the line ends followed as Copy does.
    void CopyRange(const Token* first, const Token* last) {
        if (first == last) return;
        FlushRun();
        const Token& end = last[-1];
        text_.append(first->text.data(), static_cast<std::size_t>(end.text.data() + end.text.size() - first->text.data()));
        for (const Token* token = first; token != last; ++token) {
            if (((1u << static_cast<unsigned>(token->kind)) & kMayHoldLineEnds) == 0) continue;
            if (token->kind == TokenKind::LineEnd && (token->text.size() == 1 || token->text[0] == '\r'))
                origin_.push_back(from_.OriginOf(token->line + 1));
            else
                CountLines(token->text, token->line);
        }
    }
    // The whole of from_'s text: the same as copying each of its tokens.
    void CopyAll() {
        FlushRun();
        text_.append(from_.text);
        // The k-th line end of the text, in whichever token, starts line k.
        const std::uint32_t lines = LineEndsIn(from_.text);
        origin_.reserve(origin_.size() + lines);
        for (std::uint32_t line = 1; line <= lines; ++line) origin_.push_back(from_.OriginOf(line));
    }
    // New text standing for line `line` of from_ (a 0-based line of from_'s
    // text, not of the original file): every line it starts comes from there.
    void Write(std::string_view text, std::uint32_t line) { Append(text, line, false); }
    // A line end standing for line `line` of from_.
    void LineEnd(std::uint32_t line) { Write("\n", line); }

    std::uint32_t CurrentLine() const { return static_cast<std::uint32_t>(origin_.size() - 1); }
    bool AtLineStart() {
        FlushRun();
        return text_.empty() || text_.back() == '\n' || text_.back() == '\r';
    }

    // Appends a text built by another emitter over the same from_; a line
    // end is put between them when this text does not end with one.
    void AppendPiece(const Source& piece, std::uint32_t line) {
        if (piece.text.empty()) return;
        if (!AtLineStart()) LineEnd(line);
        origin_.pop_back();
        text_.append(piece.text);
        origin_.insert(origin_.end(), piece.origin.begin(), piece.origin.end());
    }

    Source Finish() {
        FlushRun();
        Source out;
        out.text = std::move(text_);
        out.origin = std::move(origin_);
        return out;
    }

private:
    static constexpr unsigned kMayHoldLineEnds =
        1u << static_cast<unsigned>(TokenKind::LineEnd) | 1u << static_cast<unsigned>(TokenKind::BlockComment) |
        1u << static_cast<unsigned>(TokenKind::String) | 1u << static_cast<unsigned>(TokenKind::RawCode);
    static bool MayHoldLineEnds(TokenKind kind) {
        return kind == TokenKind::LineEnd || kind == TokenKind::BlockComment || kind == TokenKind::String ||
               kind == TokenKind::RawCode;
    }
    void Append(std::string_view text, std::uint32_t line, bool advance);
    void FlushRun() {
        if (runBegin_ == nullptr) return;
        text_.append(runBegin_, static_cast<std::size_t>(runEnd_ - runBegin_));
        runBegin_ = nullptr;
        runEnd_ = nullptr;
    }
    // The origins Append(text, line, true) records, without the text.
    void CountLines(std::string_view text, std::uint32_t line);

    const SourceView from_;
    std::string text_;
    std::vector<std::uint32_t> origin_;
    // The run of copied tokens not appended yet.
    const char* runBegin_ = nullptr;
    const char* runEnd_ = nullptr;
};

// The text copied whole by an emitter, as a pass that keeps every line
// gives it (its origins then say where each line came from).
Source Recopied(const SourceView& in);

}  // namespace vjass
