// Byte classes of the lexer and the shape tests that decide whether a token
// keeps growing. Both are table lookups: every byte has one class, and the
// shape of the token being built is kept up to date byte by byte, so no test
// ever rescans the token.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "parser/ParserTypes.h"
#include "support/Digits.h"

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

// The fixed bytes (line ends, quotes, brackets, comma, dot, semicolon,
// backslash) first, then blanks (space, tab, vertical tab, form feed),
// letters and underscore, digits and the dollar sign, and the operator
// bytes; everything else, NUL and the bytes from 0x80 up included, is Other.
constexpr Tables Build() {
    Tables t;
    for (auto& c : t.classes) c = CharClass::Other;
    for (unsigned char c : std::string_view(" \t\v\f")) t.classes[c] = CharClass::Blank;
    for (int c = 'a'; c <= 'z'; ++c) t.classes[c] = CharClass::Letter;
    for (int c = 'A'; c <= 'Z'; ++c) t.classes[c] = CharClass::Letter;
    t.classes['_'] = CharClass::Letter;
    for (int c = '0'; c <= '9'; ++c) t.classes[c] = CharClass::Digit;
    t.classes['$'] = CharClass::Digit;
    for (unsigned char c : std::string_view("/+-=*!<>^&|~%")) t.classes[c] = CharClass::OperatorChar;
    t.classes['\n'] = CharClass::LineFeed;
    t.classes['\r'] = CharClass::CarriageReturn;
    t.classes['.'] = CharClass::Dot;
    t.classes[','] = CharClass::Comma;
    t.classes['"'] = CharClass::DoubleQuote;
    t.classes['\''] = CharClass::SingleQuote;
    t.classes['{'] = CharClass::OpenBrace;
    t.classes['}'] = CharClass::CloseBrace;
    t.classes['('] = CharClass::OpenParen;
    t.classes[')'] = CharClass::CloseParen;
    t.classes['['] = CharClass::OpenBracket;
    t.classes[']'] = CharClass::CloseBracket;
    t.classes[';'] = CharClass::Semicolon;
    t.classes['\\'] = CharClass::Backslash;

    for (int c = 0; c < 256; ++c) {
        const bool lower = c >= 'a' && c <= 'z', upper = c >= 'A' && c <= 'Z', digit = IsDecimalDigit(c);
        const bool letter = lower || upper || c == '_';
        std::uint8_t b = 0;
        if (letter) b |= kIdentStart;
        if (letter || digit) b |= kIdentPart | kWordish;
        if (IsHexDigit(c)) b |= kHex;
        if (c == '.' || c == '$') b |= kWordish;
        if (digit || c == '.') b |= kNumDot;
        if (digit) b |= kDecimal;
        t.bits[c] = b;
    }
    return t;
}

inline constexpr Tables kTables = Build();

}  // namespace chartable

constexpr CharClass ClassifyChar(unsigned char byte) { return chartable::kTables.classes[byte]; }
constexpr bool HasBits(unsigned char byte, std::uint8_t bits) { return (chartable::kTables.bits[byte] & bits) != 0; }
// The classes handed to the token handler as a class alone: comma, braces,
// parentheses, brackets and semicolon.
constexpr bool IsDelimiterClass(CharClass cls) {
    return cls == CharClass::Comma || (cls >= CharClass::OpenBrace && cls <= CharClass::Semicolon);
}

// What the lexer needs to know about the token it is building, kept up to
// date one appended byte at a time. Each flag answers one of the lexer's
// continuation patterns for the whole token.
struct TokenShape {
    std::size_t length = 0;
    bool identifier = false;  // ^[a-zA-Z_][a-zA-Z0-9_]*$
    bool hex0x = false;       // ^0[xX][a-fA-F0-9]*$
    bool dollarHex = false;   // ^\$[a-fA-F0-9]*$
    bool wordish = false;     // ^[a-zA-Z0-9_\.\$]+$
    bool numDot = false;      // ^[0-9\.]+$
    bool operatorRun = false; // every byte is an operator byte
    char first = 0;

    void Reset() { *this = TokenShape{}; }
    bool operator==(const TokenShape&) const = default;
    inline void Append(unsigned char byte);
    // Append for an operator byte, which keeps only an operator run going
    // (the lexer meets one per operator byte).
    void AppendOperator(unsigned char byte) {
        if (length == 0) {
            *this = TokenShape{};
            operatorRun = true;
            first = static_cast<char>(byte);
        } else {
            identifier = hex0x = dollarHex = wordish = numDot = false;
        }
        ++length;
    }
    // The shape of a whole text, as if it had been appended byte by byte.
    static TokenShape Of(std::string_view text);
    // The same for a run of length bytes that starts with first: of
    // identifier bytes after a letter or "_" (NameRun), or of decimal
    // digits (DecimalRun).
    static constexpr TokenShape NameRun(unsigned char first, std::size_t length) {
        TokenShape shape;
        shape.length = length;
        shape.identifier = true;
        shape.wordish = true;
        shape.first = static_cast<char>(first);
        return shape;
    }
    static constexpr TokenShape DecimalRun(unsigned char first, std::size_t length) {
        TokenShape shape;
        shape.length = length;
        shape.wordish = true;
        shape.numDot = true;
        shape.first = static_cast<char>(first);
        return shape;
    }
};

inline void TokenShape::Append(unsigned char byte) {
    const std::uint8_t bits = chartable::kTables.bits[byte];
    if (length == 0) {
        first = static_cast<char>(byte);
        identifier = (bits & chartable::kIdentStart) != 0;
        hex0x = false;  // needs the two bytes "0x" (or "0X") first
        dollarHex = byte == '$';
        wordish = (bits & chartable::kWordish) != 0;
        numDot = (bits & chartable::kNumDot) != 0;
        operatorRun = ClassifyChar(byte) == CharClass::OperatorChar;
    } else {
        identifier = identifier && (bits & chartable::kIdentPart);
        if (length == 1) hex0x = first == '0' && (byte == 'x' || byte == 'X');
        else hex0x = hex0x && (bits & chartable::kHex);
        dollarHex = dollarHex && (bits & chartable::kHex);
        wordish = wordish && (bits & chartable::kWordish);
        numDot = numDot && (bits & chartable::kNumDot);
        operatorRun = operatorRun && ClassifyChar(byte) == CharClass::OperatorChar;
    }
    ++length;
}

// Pattern tests on whole texts (used by the classifier and by tests).
bool IsIdentifierText(std::string_view text);  // ^[a-zA-Z_][0-9a-zA-Z_]*$

}  // namespace cJass
