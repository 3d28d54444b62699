#define TARVELIN_LOG_SOURCE "cJassParser2.cpp"
// Gives a token its kind. Fixed words (type words, keywords, operators,
// punctuation) are found in one hash table built once, so a token costs one
// hash and at most a few comparisons whatever the number of words; the type
// names declared in the file are a hash set. Literal and identifier shapes
// are direct byte tests.
#include <array>
#include <cstring>
#include <string_view>

#include "parser/CharClasses.h"
#include "parser/Parser2.h"

namespace cJass {

using namespace std::string_view_literals;

namespace {

struct Word {
    std::string_view text;
    TokenKind kind;
};

// The type words of the game's script language, the short cJass names and
// the vJass "thistype".
constexpr std::string_view kTypeWords[] = {
    "int", "ability", "agent", "aidifficulty", "alliancetype", "attacktype", "blendmode", "boolean",
    "boolexpr", "buff", "button", "camerafield", "camerasetup", "code", "conditionfunc", "damagetype",
    "defeatcondition", "destructable", "dialog", "dialogevent", "effect", "effecttype", "event",
    "eventid", "fgamestate", "filterfunc", "fogmodifier", "fogstate", "force", "gamecache",
    "gamedifficulty", "gameevent", "gamespeed", "gamestate", "gametype", "group", "handle", "hashtable",
    "igamestate", "image", "integer", "item", "itempool", "itemtype", "leaderboard", "lightning",
    "limitop", "location", "mapcontrol", "mapdensity", "mapflag", "mapsetting", "mapvisibility",
    "multiboard", "multiboarditem", "nothing", "pathingtype", "placement", "player", "playercolor",
    "playerevent", "playergameresult", "playerscore", "playerslotstate", "playerstate",
    "playerunitevent", "quest", "questitem", "race", "racepreference", "raritycontrol", "real", "rect",
    "region", "sound", "soundtype", "startlocprio", "string", "terraindeformation", "texmapflags",
    "texttag", "thistype", "timer", "timerdialog", "trackable", "trigger", "triggeraction",
    "triggercondition", "ubersplat", "unit", "unitevent", "unitpool", "unitstate", "unittype",
    "version", "volumegroup", "weapontype", "weathereffect", "widget", "widgetevent", "float",
    "double", "long", "void", "bool",
};

constexpr Word kWords[] = {
    {"class", TokenKind::Class}, {"struct", TokenKind::Class}, {"evaluate", TokenKind::Evaluate},
    {"endstruct", TokenKind::EndStruct}, {"method", TokenKind::Method}, {"endmethod", TokenKind::EndMethod},
    {"this", TokenKind::This}, {"private", TokenKind::Private}, {"public", TokenKind::Public},
    {"static", TokenKind::Static}, {"type", TokenKind::Type}, {"constant", TokenKind::Constant},
    {"native", TokenKind::Native}, {"allocate", TokenKind::Allocate}, {"do", TokenKind::Do},
    {"for", TokenKind::For}, {"whilenot", TokenKind::WhileNot}, {"then", TokenKind::Then},
    {"exitwhen", TokenKind::ExitWhen}, {"return", TokenKind::Return}, {"lambda", TokenKind::Lambda},
    {"-", TokenKind::Operator}, {"+", TokenKind::Operator}, {"=", TokenKind::Operator},
    {"==", TokenKind::Operator}, {"!=", TokenKind::Operator}, {"*", TokenKind::Operator},
    {"/", TokenKind::Operator}, {"%", TokenKind::Operator}, {"&&", TokenKind::Operator}, {"||", TokenKind::Operator},
    {"!", TokenKind::Operator}, {"or", TokenKind::Operator}, {"and", TokenKind::Operator},
    {"not", TokenKind::Operator}, {">", TokenKind::Operator}, {"<", TokenKind::Operator},
    {"<=", TokenKind::Operator}, {">=", TokenKind::Operator}, {"->", TokenKind::Operator},
    {".", TokenKind::Dot}, {"++", TokenKind::Increment}, {"--", TokenKind::Increment},
    {"+=", TokenKind::CompoundAssign}, {"-=", TokenKind::CompoundAssign},
    {"*=", TokenKind::CompoundAssign}, {"/=", TokenKind::CompoundAssign},
    {"true", TokenKind::Literal}, {"false", TokenKind::Literal}, {"null", TokenKind::Literal},
    {"{", TokenKind::OpenBrace}, {"}", TokenKind::CloseBrace}, {",", TokenKind::Comma},
    {"(", TokenKind::OpenParen}, {")", TokenKind::CloseParen}, {"[", TokenKind::OpenBracket},
    {"]", TokenKind::CloseBracket}, {"if", TokenKind::If}, {"else", TokenKind::Else},
    {"elseif", TokenKind::ElseIf}, {"while", TokenKind::While}, {"loop", TokenKind::Loop},
    {"local", TokenKind::Skipped}, {"call", TokenKind::Skipped}, {"set", TokenKind::Skipped},
    {"function", TokenKind::Function}, {"endfunction", TokenKind::EndFunction},
    {"endif", TokenKind::EndIf}, {"endloop", TokenKind::EndLoop}, {"takes", TokenKind::Takes},
    {"returns", TokenKind::Returns}, {"array", TokenKind::Array},
};

constexpr std::size_t kLongestWord = 18;  // "terraindeformation"

// Length, first, second and last byte: enough to spread the fixed words.
constexpr std::uint32_t HashText(std::string_view text) {
    const std::size_t n = text.size();
    const std::uint32_t first = static_cast<unsigned char>(text[0]);
    const std::uint32_t second = n > 1 ? static_cast<unsigned char>(text[1]) : 0;
    const std::uint32_t last = static_cast<unsigned char>(text[n - 1]);
    return ((static_cast<std::uint32_t>(n) * 31u + first) * 131u + second * 7u + last * 17u) * 2654435761u >> 7;
}

// Whether n bytes agree, compared in words: the words are short, and a
// call of memcmp would cost more than the comparison itself.
bool SameBytes(const char* a, const char* b, std::size_t n) {
    for (; n >= 8; a += 8, b += 8, n -= 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y) return false;
    }
    if (n >= 4) {
        std::uint32_t x, y, tailX, tailY;
        std::memcpy(&x, a, 4);
        std::memcpy(&y, b, 4);
        std::memcpy(&tailX, a + n - 4, 4);
        std::memcpy(&tailY, b + n - 4, 4);
        return x == y && tailX == tailY;
    }
    for (; n > 0; ++a, ++b, --n)
        if (*a != *b) return false;
    return true;
}

// Open addressing over a power-of-two table, built by the compiler.
class WordTable {
public:
    constexpr WordTable() {
        for (std::string_view word : kTypeWords) Insert(word, TokenKind::TypeName);
        for (const Word& word : kWords) Insert(word.text, word.kind);
    }

    // The kind of a fixed word, or false when the text is none.
    bool Find(std::string_view text, TokenKind& kind) const {
        if (text.size() > kLongestWord) return false;
        for (std::uint32_t i = HashText(text) & kMask;; i = (i + 1) & kMask) {
            const Slot& slot = slots_[i];
            if (slot.length == 0) return false;
            if (slot.length == text.size() && SameBytes(slot.text, text.data(), text.size())) {
                kind = slot.kind;
                return true;
            }
        }
    }

private:
    static constexpr std::uint32_t kSize = 512, kMask = kSize - 1;
    struct Slot {
        const char* text = nullptr;
        std::uint8_t length = 0;  // 0: free
        TokenKind kind = TokenKind::None;
    };

    constexpr void Insert(std::string_view text, TokenKind kind) {
        for (std::uint32_t i = HashText(text) & kMask;; i = (i + 1) & kMask) {
            if (slots_[i].length == 0) {
                slots_[i] = Slot{text.data(), static_cast<std::uint8_t>(text.size()), kind};
                return;
            }
            // "int" is listed twice; the first entry decides.
            if (std::string_view(slots_[i].text, slots_[i].length) == text) return;
        }
    }

    std::array<Slot, kSize> slots_{};
};

constexpr WordTable kWordTable;

// Which lengths the fixed words have, by first byte: most names of a script
// ("GetTriggerUnit", "udg_count") have a first byte and length no word has,
// and are told apart without a hash.
struct WordShapes {
    std::array<std::uint32_t, 256> lengths{};
    constexpr WordShapes() {
        for (std::string_view word : kTypeWords) Add(word);
        for (const Word& word : kWords) Add(word.text);
    }
    constexpr void Add(std::string_view word) {
        lengths[static_cast<unsigned char>(word[0])] |= std::uint32_t{1} << word.size();
    }
    bool MayBeWord(std::string_view text) const {
        return text.size() <= kLongestWord &&
               (lengths[static_cast<unsigned char>(text[0])] >> text.size() & 1u) != 0;
    }
};
static_assert(kLongestWord < 32, "a word's length is a bit of 32");

constexpr WordShapes kWordShapes;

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
    if (identifierShaped) {
        TokenKind fixed = TokenKind::None;
        const bool isWord = kWordShapes.MayBeWord(t) && kWordTable.Find(t, fixed);
        if (fixed == TokenKind::TypeName || _isTypeName(t)) return TokenKind::TypeName;
        return isWord ? fixed : TokenKind::Identifier;
    }
    return _classifyOther(t);
}

// A token of digits and dots, as the lexer saw it: a number, or the ".",
// the only word of that shape (a type name declared so still wins).
TokenKind Parser2::_classifyNumber(std::string_view t) const {
    if (_isTypeName(t)) return TokenKind::TypeName;
    if (t.size() == 1 && t[0] == '.') return TokenKind::Dot;
    return TokenKind::Literal;
}

// A token that does not have the shape of a name (or of which the lexer
// does not know the shape). Out of line, so that the path of names stays
// short.
TokenKind Parser2::_classifyOther(std::string_view t) const {
    if (t.empty() || t == " "sv || t == "\t"sv) return TokenKind::None;
    if (t == ";"sv) return TokenKind::Semicolon;
    TokenKind fixed = TokenKind::None;
    const bool isWord = kWordTable.Find(t, fixed);
    if (isWord && fixed == TokenKind::TypeName) return TokenKind::TypeName;
    if (_isTypeName(t)) return TokenKind::TypeName;
    if (isWord) return fixed;
    return ClassifyShape(t);
}

}  // namespace cJass
