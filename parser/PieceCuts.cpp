#include "parser/PieceCuts.h"

#include <algorithm>
#include <cstring>

namespace cJass {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }
bool IsNameByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The index after the line end of the line `word` that starts at `at` (a
// line start; blanks may follow the word), or 0 when that line is
// something else. A CR LF pair is one line end, as the lexer reads it.
std::size_t AfterWordLine(std::string_view text, std::size_t at, std::string_view word) {
    if (text.compare(at, word.size(), word) != 0) return 0;
    std::size_t i = at + word.size();
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i >= text.size()) return 0;
    if (text[i] == '\n') return i + 1;
    if (text[i] != '\r') return 0;
    return i + 1 < text.size() && text[i + 1] == '\n' ? i + 2 : i + 1;
}

// The first index after the line `word` at or after `from`, or npos.
std::size_t AfterNextWordLine(std::string_view text, std::size_t from, std::string_view word) {
    const char* data = text.data();
    for (std::size_t i = from; i < text.size();) {
        const void* found = std::memchr(data + i, word[0], text.size() - i);
        if (!found) break;
        const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(found) - data);
        i = at + 1;
        if (at == 0 || !IsLineEnd(data[at - 1])) continue;
        if (const std::size_t after = AfterWordLine(text, at, word)) return after;
    }
    return std::string_view::npos;
}

// The word at i (after blanks), and i moved past it.
std::string_view NextWord(std::string_view text, std::size_t& i, std::size_t end) {
    while (i < end && IsBlank(text[i])) ++i;
    const std::size_t start = i;
    while (i < end && IsNameByte(text[i])) ++i;
    return text.substr(start, i - start);
}

}  // namespace

std::vector<std::size_t> FindPieceCuts(std::string_view text, std::size_t pieces, std::size_t minPiece) {
    std::vector<std::size_t> cuts;
    if (pieces < 2) return cuts;
    const std::size_t globalsEnd = AfterNextWordLine(text, 0, "endglobals");
    const std::size_t first = AfterNextWordLine(text, globalsEnd == std::string_view::npos ? 0 : globalsEnd,
                                                "endfunction");
    if (first == std::string_view::npos || first + minPiece > text.size()) return cuts;
    cuts.push_back(first);
    const std::size_t share = (text.size() - first) / (pieces - 1);
    for (std::size_t k = 1; k + 1 < pieces; ++k) {
        const std::size_t cut = AfterNextWordLine(text, std::max(cuts.back() + minPiece, first + k * share), "endfunction");
        // The last piece keeps at least minPiece bytes and the final byte.
        if (cut == std::string_view::npos || cut + minPiece > text.size()) break;
        cuts.push_back(cut);
    }
    return cuts;
}

std::vector<std::string> GuessStringFunctions(std::string_view text, std::size_t from, std::size_t to) {
    std::vector<std::string> names;
    const char* data = text.data();
    for (std::size_t i = from; i < to;) {
        const void* found = std::memchr(data + i, 'f', to - i);
        if (!found) break;
        std::size_t at = static_cast<std::size_t>(static_cast<const char*>(found) - data);
        i = at + 1;
        // "function" at a line start, or after "constant " at one.
        std::size_t lineStart = at;
        if (at >= 9 && text.compare(at - 9, 9, "constant ") == 0) lineStart = at - 9;
        if (lineStart != 0 && !IsLineEnd(data[lineStart - 1])) continue;
        if (text.compare(at, 9, "function ") != 0) continue;
        std::size_t lineEnd = at;
        while (lineEnd < to && !IsLineEnd(data[lineEnd])) ++lineEnd;
        std::size_t j = at + 9;
        const std::string_view name = NextWord(text, j, lineEnd);
        if (name.empty()) continue;
        std::string_view previous;
        while (j < lineEnd) {
            const std::string_view word = NextWord(text, j, lineEnd);
            if (word.empty()) {
                ++j;
                continue;
            }
            if (previous == "returns") {
                if (word == "string") names.emplace_back(name);
                break;
            }
            previous = word;
        }
        i = lineEnd;
    }
    return names;
}

}  // namespace cJass
