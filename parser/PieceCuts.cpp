#include "parser/PieceCuts.h"

#include <algorithm>
#include <cstring>
#include <functional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The first index after the line `word` at or after `from`, or npos. The
// word is searched for as a whole: its first letter alone would stop the
// search at nearly every line.
std::size_t AfterNextWordLine(std::string_view text, std::size_t from, std::string_view word) {
    const std::boyer_moore_horspool_searcher<std::string_view::const_iterator> searcher(word.begin(), word.end());
    for (auto at = text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size()));;) {
        at = std::search(at, text.end(), searcher);
        if (at == text.end()) return std::string_view::npos;
        const std::size_t i = static_cast<std::size_t>(at - text.begin());
        ++at;
        if (i == 0 || !IsLineEnd(text[i - 1])) continue;
        if (const std::size_t after = AfterWordLine(text, i, word)) return after;
    }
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

std::vector<GuessedFunction> GuessFunctions(std::string_view text, std::size_t from, std::size_t to) {
    // Found by their "returns", a word of function headers only: most of a
    // script is bodies.
    static constexpr std::string_view kReturns = "returns";
    const std::boyer_moore_horspool_searcher<std::string_view::const_iterator> returns(kReturns.begin(), kReturns.end());
    std::vector<GuessedFunction> found;
    const std::string_view part = text.substr(0, to);
    for (auto at = part.begin() + static_cast<std::ptrdiff_t>(from);;) {
        at = std::search(at, part.end(), returns);
        if (at == part.end()) break;
        std::size_t i = static_cast<std::size_t>(at - part.begin());
        at += static_cast<std::ptrdiff_t>(kReturns.size());
        std::size_t after = i + kReturns.size();
        if (after >= to || !IsBlank(text[after])) continue;
        const std::string_view type = NextWord(text, after, to);
        if (type.empty()) continue;
        // The line it is on, from its start.
        std::size_t start = i;
        while (start > 0 && !IsLineEnd(text[start - 1])) --start;
        std::size_t j = start;
        std::string_view word = NextWord(text, j, i);
        if (j != start + word.size()) continue;  // the line starts with blanks
        if (word == "constant") word = NextWord(text, j, i);
        if (word != "function" && word != "native") continue;
        const std::string_view name = NextWord(text, j, i);
        if (!name.empty() && NextWord(text, j, i) == "takes") found.push_back({std::string(name), std::string(type)});
    }
    return found;
}

std::uint64_t CountLineEnds(std::string_view text, std::size_t from, std::size_t to) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::uint64_t ends = 0;
    std::size_t i = from;
#if defined(__SSE2__)
    // Sixteen bytes at a time, with the sixteen after each one, which tell
    // a carriage return before a line feed. Each byte's count of line ends
    // (0 or 1) adds up in a byte of its own, which 255 rounds cannot
    // overflow; the bytes are then summed at once.
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i zero = _mm_setzero_si128();
    while (i + 16 < to) {
        __m128i counts = zero;
        for (int round = 0; round < 255 && i + 16 < to; ++round, i += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i + 1));
            const __m128i feeds = _mm_cmpeq_epi8(chunk, lf);
            const __m128i loneReturns = _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(chunk, cr));
            counts = _mm_sub_epi8(counts, _mm_or_si128(feeds, loneReturns));  // a match is -1
        }
        const __m128i sums = _mm_sad_epu8(counts, zero);
        ends += static_cast<std::uint64_t>(_mm_cvtsi128_si32(sums)) +
                static_cast<std::uint64_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
#endif
    for (; i < to; ++i) {
        const unsigned char next = i + 1 < text.size() ? bytes[i + 1] : 0;
        ends += (bytes[i] == '\n') | ((bytes[i] == '\r') & (next != '\n'));
    }
    return ends;
}

}  // namespace cJass
