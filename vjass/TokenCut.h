// How the vJass stage cuts one token: shared by the cutter of a whole text
// and by the line cursor, which cuts a text a line at a time, so that both
// give the very same tokens.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#include <emmintrin.h>
#define TARVELIN_CUT_SSE2 1
#endif

#include "vjass/Tokens.h"

namespace vjass::cut {

// What a byte can start or continue: the cutter looks each byte up once
// instead of testing ranges.
enum ByteClass : std::uint8_t {
    kOther = 0,
    kLineEnd = 1,
    kBlank = 2,
    kIdentStart = 3,
    kDigit = 4,
    kDollar = 5,
    kDot = 6,
    kQuote = 7,
    kApostrophe = 8,
    kSlash = 9,
};

// Bit flags for runs: bytes a name goes on with, bytes a number goes on with.
constexpr std::uint8_t kIdentPartBit = 1;
constexpr std::uint8_t kNumberPartBit = 2;
constexpr std::uint8_t kBlankBit = 4;
// Bytes that start a token able to reach past a line end (a string, a raw
// code, a comment) or that end a line: no other token holds one, so a scan
// for these alone finds where a line's tokens end.
constexpr std::uint8_t kLineBreakerBit = 8;

struct Tables {
    std::array<std::uint8_t, 256> start{};
    std::array<std::uint8_t, 256> part{};
};

constexpr Tables MakeTables() {
    Tables t{};
    for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        std::uint8_t s = kOther;
        if (c == '\n' || c == '\r') s = kLineEnd;
        else if (c == ' ' || c == '\t' || c == '\v' || c == '\f') s = kBlank;
        else if (letter) s = kIdentStart;
        else if (digit) s = kDigit;
        else if (c == '$') s = kDollar;
        else if (c == '.') s = kDot;
        else if (c == '"') s = kQuote;
        else if (c == '\'') s = kApostrophe;
        else if (c == '/') s = kSlash;
        t.start[c] = s;
        std::uint8_t p = 0;
        if (letter || digit) p |= kIdentPartBit | kNumberPartBit;
        if (c == '.') p |= kNumberPartBit;
        if (c == ' ' || c == '\t' || c == '\v' || c == '\f') p |= kBlankBit;
        if (c == '\n' || c == '\r' || c == '"' || c == '\'' || c == '/') p |= kLineBreakerBit;
        t.part[c] = p;
    }
    return t;
}

inline constexpr Tables kTables = MakeTables();

// Two-byte operators; anything else is a one-byte symbol.
inline bool IsPair(char a, char b) {
    switch (a) {
        case '=': case '!': case '<': case '>': return b == '=';
        case '+': return b == '+' || b == '=';
        case '-': return b == '-' || b == '=';
        case '*': case '/': case '%': return b == '=';
        case '&': return b == '&';
        case '|': return b == '|';
        default: return false;
    }
}

// The first line end ('\n' or '\r') at or after p, or end.
inline const unsigned char* LineEndAt(const unsigned char* p, const unsigned char* end) {
    if (p >= end) return end;
    const void* newline = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
    const unsigned char* stop = newline != nullptr ? static_cast<const unsigned char*>(newline) : end;
    if (stop > p) {
        const void* ret = std::memchr(p, '\r', static_cast<std::size_t>(stop - p));
        if (ret != nullptr) stop = static_cast<const unsigned char*>(ret);
    }
    return stop;
}

// Past the string or raw code that starts at p (its quote), stepping over
// escaped bytes; strings may run over lines, as the game's reader allows.
inline const unsigned char* QuotedEnd(const unsigned char* p, const unsigned char* end, std::uint32_t& line) {
    const unsigned char quote = *p;
    ++p;
    while (p < end && *p != quote) {
        if (*p == '\\' && p + 1 < end) ++p;
        if (*p == '\n' || (*p == '\r' && (p + 1 >= end || p[1] != '\n'))) ++line;
        ++p;
    }
    return p < end ? p + 1 : p;
}

// Past the block comment whose "/*" is at p.
inline const unsigned char* BlockCommentEnd(const unsigned char* p, const unsigned char* end, std::uint32_t& line) {
    p += 2;
    while (p < end && !(*p == '*' && p + 1 < end && p[1] == '/')) {
        if (*p == '\n' || (*p == '\r' && (p + 1 >= end || p[1] != '\n'))) ++line;
        ++p;
    }
    return p < end ? p + 2 : p;
}

// Past the blanks at p: eight spaces are looked at at once (an
// indentation is mostly spaces), anything else a byte at a time.
inline const unsigned char* BlanksEnd(const unsigned char* p, const unsigned char* const end) {
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    constexpr std::uint64_t kSpaces = 0x2020202020202020ull;
    while (end - p >= 8) {
        std::uint64_t bytes;
        std::memcpy(&bytes, p, 8);
        bytes ^= kSpaces;
        if (bytes != 0) {
            // The first byte that is no space, in memory order.
            p += __builtin_ctzll(bytes) / 8;
            break;
        }
        p += 8;
    }
#endif
    while (p < end && (kTables.part[*p] & kBlankBit) != 0) ++p;
    return p;
}

// Cuts the token at p (p < end): returns where it ends and sets its kind;
// line goes on by the line ends the token holds.
// kTerminated: a NUL byte follows the text (a std::string's), which ends
// the runs of name, number and blank bytes by itself.
template <bool kTerminated>
inline const unsigned char* CutToken(const unsigned char* p, const unsigned char* const end, std::uint32_t& line,
                                     TokenKind& kind) {
    auto at = [&](const unsigned char* q) -> unsigned char { return q < end ? *q : 0; };
    // Moves p past the bytes that carry the bit (a name's, a number's, blanks).
    auto skipRun = [&](std::uint8_t bit) {
        while ((kTerminated || p < end) && (kTables.part[*p] & bit) != 0) ++p;
    };
    const unsigned char c = *p;
    kind = TokenKind::Symbol;
    switch (kTables.start[c]) {
        case kLineEnd:
            p += (c == '\r' && at(p + 1) == '\n') ? 2 : 1;
            ++line;
            kind = TokenKind::LineEnd;
            break;
        case kBlank:
            ++p;
            skipRun(kBlankBit);
            kind = TokenKind::Blank;
            break;
        case kIdentStart:
            ++p;
            skipRun(kIdentPartBit);
            kind = TokenKind::Identifier;
            break;
        case kDot:
            if (kTables.start[at(p + 1)] != kDigit) {
                ++p;
                break;
            }
            [[fallthrough]];
        case kDigit:
        case kDollar:
            ++p;
            skipRun(kNumberPartBit);
            kind = TokenKind::Number;
            break;
        case kQuote:
        case kApostrophe:
            p = QuotedEnd(p, end, line);
            kind = c == '"' ? TokenKind::String : TokenKind::RawCode;
            break;
        case kSlash: {
            const unsigned char d = at(p + 1);
            if (d == '/') {
                kind = at(p + 2) == '!' ? TokenKind::Directive : TokenKind::LineComment;
                p = LineEndAt(p + 2, end);
            } else if (d == '*') {
                p = BlockCommentEnd(p, end, line);
                kind = TokenKind::BlockComment;
            } else {
                p += IsPair('/', static_cast<char>(d)) ? 2 : 1;
            }
            break;
        }
        default:
            p += IsPair(static_cast<char>(c), static_cast<char>(at(p + 1))) ? 2 : 1;
            break;
    }
    return p;
}

// The first byte at or after p that may start a token reaching past a line
// end, or end a line (kLineBreakerBit), or end. Most of a line holds none:
// sixteen bytes are looked at at once where the machine can.
inline const unsigned char* NextLineBreaker(const unsigned char* p, const unsigned char* const end) {
#ifdef TARVELIN_CUT_SSE2
    const __m128i newline = _mm_set1_epi8('\n');
    const __m128i ret = _mm_set1_epi8('\r');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i apostrophe = _mm_set1_epi8('\'');
    const __m128i slash = _mm_set1_epi8('/');
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hits = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(v, newline), _mm_cmpeq_epi8(v, ret)),
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, apostrophe)),
                         _mm_cmpeq_epi8(v, slash)));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        if (mask != 0) return p + __builtin_ctz(mask);
        p += 16;
    }
#endif
    while (p < end && (kTables.part[*p] & kLineBreakerBit) == 0) ++p;
    return p;
}

// Past the line end that ends the line p is in (p at a token's start),
// or end: the bytes between are stepped over without cutting them, with
// the line ends inside strings and block comments counted.
inline const unsigned char* LineTokensEnd(const unsigned char* p, const unsigned char* const end,
                                          std::uint32_t& line) {
    while ((p = NextLineBreaker(p, end)) < end) {
        const unsigned char c = *p;
        if (c == '\n') {
            ++line;
            return p + 1;
        }
        if (c == '\r') {
            ++line;
            return p + 1 < end && p[1] == '\n' ? p + 2 : p + 1;
        }
        if (c == '"' || c == '\'') {
            p = QuotedEnd(p, end, line);
        } else {
            // '/': a comment, or a symbol ("/", "/=") whose bytes start nothing.
            const unsigned char d = p + 1 < end ? p[1] : 0;
            if (d == '/') p = LineEndAt(p + 2, end);
            else if (d == '*') p = BlockCommentEnd(p, end, line);
            else ++p;
        }
    }
    return end;
}

}  // namespace vjass::cut
