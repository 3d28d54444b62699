// Byte classes of the lexer and the shape tests that decide whether a token
// keeps growing. Both are table lookups: every byte has one class, and the
// shape of the token being built is kept up to date byte by byte, so no test
// ever rescans the token.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "parser/ParserTypes.h"

namespace cJass {

namespace chartable {

// Bits of the per-byte property table.
enum : std::uint8_t {
    kIdentStart = 1 << 0,  // a-z A-Z _
    kIdentPart = 1 << 1,   // a-z A-Z _ 0-9
    kHex = 1 << 2,         // 0-9 a-f A-F
    kWordish = 1 << 3,     // a-z A-Z 0-9 _ . $
    kNumDot = 1 << 4,      // 0-9 .
    kDecimal = 1 << 5,     // 0-9
};

struct Tables {
    std::array<CharClass, 256> classes{};
    std::array<std::uint8_t, 256> bits{};
};

const Tables& Get();

}  // namespace chartable

inline CharClass ClassifyChar(unsigned char byte) { return chartable::Get().classes[byte]; }
inline bool HasBits(unsigned char byte, std::uint8_t bits) { return (chartable::Get().bits[byte] & bits) != 0; }

// What the lexer needs to know about the token it is building, kept up to
// date one appended byte at a time. Each flag answers one of the lexer's
// continuation patterns for the whole token.
struct TokenShape {
    std::size_t length = 0;
    bool identifier = false;  // ^[a-zA-Z_][a-zA-Z0-9_]*$
    bool hex0x = false;       // ^0x[a-fA-F0-9]*$
    bool dollarHex = false;   // ^\$[a-fA-F0-9]*$
    bool wordish = false;     // ^[a-zA-Z0-9_\.\$]+$
    bool numDot = false;      // ^[0-9\.]+$
    bool operatorRun = false; // every byte is an operator byte
    char first = 0;

    void Reset() { *this = TokenShape{}; }
    void Append(unsigned char byte);
    // The shape of a whole text, as if it had been appended byte by byte.
    static TokenShape Of(std::string_view text);
};

// Pattern tests on whole texts (used by the classifier and by tests).
bool IsIdentifierText(std::string_view text);  // ^[a-zA-Z_][0-9a-zA-Z_]*$

}  // namespace cJass
