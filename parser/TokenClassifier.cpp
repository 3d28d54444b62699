#define TARVELIN_LOG_SOURCE "cJassParser2.cpp"
// Gives a token its kind. Fixed words (type words, keywords, operators,
// punctuation) are found by first byte and length, or in one hash table
// built once (FixedWords.h), so a token costs one hash and at most a few
// comparisons whatever the number of words; the type names declared in the file are a hash set. Literal and
// identifier shapes are direct byte tests.
#include <string_view>

#include "parser/CharClasses.h"
#include "parser/FixedWords.h"
#include "parser/Parser2.h"

namespace cJass {

using namespace std::string_view_literals;

namespace {

using fixedwords::kWordsByShape;
using fixedwords::kWordTable;

bool AllOf(std::string_view text, bool (*test)(unsigned char)) {
    for (unsigned char c : text)
        if (!test(c)) return false;
    return true;
}

// A text between two equal quote bytes with no line end between them.
bool IsQuoted(std::string_view text, char quote) {
    if (text.size() < 2 || text.front() != quote || text.back() != quote) return false;
    for (std::size_t i = 1; i + 1 < text.size(); ++i)
        if (text[i] == '\n' || text[i] == '\r') return false;
    return true;
}

std::string_view WithoutSuffixF(std::string_view text) {
    if (!text.empty() && text.back() == 'f') text.remove_suffix(1);
    return text;
}

// A literal is one of: 0x or 0X hex, $ hex, decimal, .digits, digits-and-dots of
// two or more (each of the last three may end in "f"), raw code, string.
bool IsLiteralText(std::string_view t) {
    if (t.size() >= 3 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X') && AllOf(t.substr(2), IsHexDigit)) return true;
    if (t.size() >= 2 && t[0] == '$' && AllOf(t.substr(1), IsHexDigit)) return true;
    if (!t.empty() && AllOf(t, IsDecimalDigit)) return true;
    std::string_view body = WithoutSuffixF(t);
    if (body.size() >= 2 && body[0] == '.' && AllOf(body.substr(1), IsDecimalDigit)) return true;
    if (body.size() >= 2 && AllOf(body, [](unsigned char c) { return HasBits(c, chartable::kNumDot); }))
        return true;
    return IsQuoted(t, '\'') || IsQuoted(t, '"');
}

// The shape of a token that is no fixed word: identifier, comment opener or
// literal. Out of line, so that the common path above stays small.
[[gnu::noinline]] TokenKind ClassifyShape(std::string_view t) {
    if (HasBits(static_cast<unsigned char>(t[0]), chartable::kIdentStart))
        return IsIdentifierText(t) ? TokenKind::Identifier : TokenKind::None;
    if (t.size() >= 2 && t[0] == '/' && (t[1] == '/' || t[1] == '*')) return TokenKind::Comment;
    if (IsLiteralText(t)) return TokenKind::Literal;
    return TokenKind::None;
}

// The short type names of cJass and vJass's "thistype"; JASS knows none of
// them, so there they are ordinary names.
bool IsDialectTypeWord(std::string_view t) {
    return t == "int"sv || t == "float"sv || t == "bool"sv || t == "void"sv || t == "long"sv || t == "double"sv ||
           t == "thistype"sv;
}

}  // namespace

bool Parser2::_typeWordMayBeName() const { return IsDialectTypeWord(_token); }

// Which test wins matters: blanks, ";", type words, declared type names,
// the other fixed words, then the shape (comment, literal, identifier). A
// declared type name thus beats an identifier, and a type word beats a
// declared name. A token that starts like an identifier can be no comment
// or literal, so it skips those tests.
TokenKind Parser2::_classifyToken(std::string_view t) const { return _classifyToken(t, false); }

TokenKind Parser2::_classifyToken(std::string_view t, bool identifierShaped) const {
    // Most tokens: a name or a word, which can be no blank, ";" or shape.
    if (identifierShaped) return fixedwords::ClassifyName(t, [this](std::string_view name) { return _isTypeName(name); });
    return _classifyOther(t);
}

// A token that does not have the shape of a name (or of which the lexer
// does not know the shape). Out of line, so that the path of names stays
// short.
TokenKind Parser2::_classifyOther(std::string_view t) const {
    if (t.empty()) return TokenKind::None;
    // Most such tokens are operators, which mostly have a first byte and
    // length of their own: found without a hash.
    TokenKind fixed = TokenKind::None;
    // A type word, or a word declared a type name, is a type name.
    const auto ofWord = [&] { return fixed == TokenKind::TypeName || _isTypeName(t) ? TokenKind::TypeName : fixed; };
    switch (kWordsByShape.FindByShape(t, fixed)) {
        case fixedwords::ShapeAnswer::Word: return ofWord();
        case fixedwords::ShapeAnswer::AskTable:
            if (kWordTable.Find(t, fixed)) return ofWord();
            break;
        case fixedwords::ShapeAnswer::None: break;
    }
    // No fixed word: blanks, ";", a declared type name or a shape.
    if (t == " "sv || t == "\t"sv) return TokenKind::None;
    if (t == ";"sv) return TokenKind::Semicolon;
    if (_isTypeName(t)) return TokenKind::TypeName;
    return ClassifyShape(t);
}

}  // namespace cJass
