// Judges whole texts by the per-byte tables, either as a TokenShape or as an identifier.
#define TARVELIN_LOG_SOURCE "cJassParser2.cpp"
// Token shapes of whole texts and the identifier test.
#include "parser/CharClasses.h"

namespace cJass {

TokenShape TokenShape::Of(std::string_view text) {
    TokenShape shape;
    for (unsigned char c : text) shape.Append(c);
    return shape;
}

bool IsIdentifierText(std::string_view text) {
    // Digits are refused only in first place: "a1" passes, "1a" and an empty text do not.
    if (text.empty() || !HasBits(static_cast<unsigned char>(text[0]), chartable::kIdentStart)) return false;
    for (std::size_t i = 1; i < text.size(); ++i)
        if (!HasBits(static_cast<unsigned char>(text[i]), chartable::kIdentPart)) return false;
    return true;
}

}  // namespace cJass
