// Where a run of bytes of one kind ends, sixteen bytes at a time where the
// machine has SSE2: the names of a script are some ten bytes long and its
// comments a line, and byte by byte each costs a load, a table lookup and
// a branch per byte. Without SSE2 (or within sixteen bytes of the end) the
// run is walked byte by byte, with the same result.
//
// Both functions look only at data[from, size): the run ends at size at the
// latest, and the content's final NUL (data[size - 1]) ends every run.
#pragma once

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cJass::byteruns {

inline bool IsIdentifierByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

#if defined(__SSE2__)
// A bit per byte of the sixteen at p: set for the bytes that continue the
// run (a-z A-Z 0-9 _ for names; anything but the four stop bytes for the
// other runs).
inline unsigned IdentifierMask16(const unsigned char* p) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // A range test is a signed compare after moving the range's first byte
    // to -128: "a".."z" (of the byte with 0x20 set, so that capitals join
    // them) and "0".."9".
    const __m128i lower = _mm_or_si128(x, _mm_set1_epi8(0x20));
    const __m128i letter = _mm_cmplt_epi8(_mm_add_epi8(lower, _mm_set1_epi8(static_cast<char>(0x80 - 'a'))),
                                          _mm_set1_epi8(static_cast<char>(-128 + 26)));
    const __m128i digit = _mm_cmplt_epi8(_mm_add_epi8(x, _mm_set1_epi8(static_cast<char>(0x80 - '0'))),
                                         _mm_set1_epi8(static_cast<char>(-128 + 10)));
    const __m128i underscore = _mm_cmpeq_epi8(x, _mm_set1_epi8('_'));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(letter, digit), underscore)));
}

inline unsigned StopMask16(const unsigned char* p, char a, char b, char c, char d) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(a)), _mm_cmpeq_epi8(x, _mm_set1_epi8(b))),
                                       _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(c)), _mm_cmpeq_epi8(x, _mm_set1_epi8(d))));
    return static_cast<unsigned>(_mm_movemask_epi8(stops));
}
#endif

// The end of the run of name bytes (a-z A-Z 0-9 _) that starts at from.
inline std::size_t IdentifierRunEnd(const unsigned char* data, std::size_t from, std::size_t size) {
#if defined(__SSE2__)
    // Most names end within their first sixteen bytes: that block is
    // tested apart from the loop.
    if (from + 16 <= size) {
        const unsigned others = ~IdentifierMask16(data + from) & 0xFFFFu;
        if (others) return from + static_cast<std::size_t>(__builtin_ctz(others));
        from += 16;
    }
    for (; from + 16 <= size; from += 16) {
        const unsigned others = ~IdentifierMask16(data + from) & 0xFFFFu;
        if (others) return from + static_cast<std::size_t>(__builtin_ctz(others));
    }
#endif
    while (from < size && IsIdentifierByte(data[from])) ++from;
    return from;
}

// The end of the run that starts at from and stops at the first of the
// bytes a, b, c and d (a byte may be given twice).
inline std::size_t StopRunEnd(const unsigned char* data, std::size_t from, std::size_t size, char a, char b, char c,
                              char d) {
#if defined(__SSE2__)
    for (; from + 16 <= size; from += 16) {
        const unsigned stops = StopMask16(data + from, a, b, c, d);
        if (stops) return from + static_cast<std::size_t>(__builtin_ctz(stops));
    }
#endif
    for (; from < size; ++from) {
        const char byte = static_cast<char>(data[from]);
        if (byte == a || byte == b || byte == c || byte == d) break;
    }
    return from;
}

}  // namespace cJass::byteruns
