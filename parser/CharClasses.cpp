// The byte tables behind ClassifyChar and the token-shape flags. The classes
// follow the lexer's definition: the fixed bytes first (line ends, quotes,
// brackets, comma, dot, semicolon, backslash), then blanks (space, tab,
// vertical tab, form feed), letters and underscore, digits and the dollar
// sign, and the operator bytes; everything else, NUL and the bytes from 0x80
// up included, is Other.
#include "parser/CharClasses.h"

namespace cJass {

namespace chartable {

namespace {

Tables Build() {
    Tables t;
    t.classes.fill(CharClass::Other);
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

    t.bits.fill(0);
    for (int c = 0; c < 256; ++c) {
        bool lower = c >= 'a' && c <= 'z', upper = c >= 'A' && c <= 'Z', digit = c >= '0' && c <= '9';
        bool letter = lower || upper || c == '_';
        std::uint8_t b = 0;
        if (letter) b |= kIdentStart;
        if (letter || digit) b |= kIdentPart | kWordish;
        if (digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) b |= kHex;
        if (c == '.' || c == '$') b |= kWordish;
        if (digit || c == '.') b |= kNumDot;
        if (digit) b |= kDecimal;
        t.bits[c] = b;
    }
    return t;
}

}  // namespace

const Tables& Get() {
    static const Tables tables = Build();
    return tables;
}

}  // namespace chartable

void TokenShape::Append(unsigned char byte) {
    const std::uint8_t bits = chartable::Get().bits[byte];
    if (length == 0) {
        first = static_cast<char>(byte);
        identifier = (bits & chartable::kIdentStart) != 0;
        hex0x = false;  // needs the two bytes "0x" first
        dollarHex = byte == '$';
        wordish = (bits & chartable::kWordish) != 0;
        numDot = (bits & chartable::kNumDot) != 0;
        operatorRun = ClassifyChar(byte) == CharClass::OperatorChar;
    } else {
        identifier = identifier && (bits & chartable::kIdentPart);
        if (length == 1) hex0x = first == '0' && byte == 'x';
        else hex0x = hex0x && (bits & chartable::kHex);
        dollarHex = dollarHex && (bits & chartable::kHex);
        wordish = wordish && (bits & chartable::kWordish);
        numDot = numDot && (bits & chartable::kNumDot);
        operatorRun = operatorRun && ClassifyChar(byte) == CharClass::OperatorChar;
    }
    ++length;
}

TokenShape TokenShape::Of(std::string_view text) {
    TokenShape shape;
    for (unsigned char c : text) shape.Append(c);
    return shape;
}

bool IsIdentifierText(std::string_view text) {
    if (text.empty() || !HasBits(static_cast<unsigned char>(text[0]), chartable::kIdentStart)) return false;
    for (std::size_t i = 1; i < text.size(); ++i)
        if (!HasBits(static_cast<unsigned char>(text[i]), chartable::kIdentPart)) return false;
    return true;
}

}  // namespace cJass
