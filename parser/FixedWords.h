// The fixed words of the token classifier (type words, keywords, operators,
// punctuation) in one hash table built by the compiler, and the word of each
// first byte and length. A header of its own so that the kind of a
// name is found inline on the token handler's path (ClassifyName below),
// without a call.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "parser/ParserTypes.h"

namespace cJass::fixedwords {

struct Word {
    std::string_view text;
    TokenKind kind;
};

// The type words of the game's script language, the short cJass names and
// the vJass "thistype".
inline constexpr std::string_view kTypeWords[] = {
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

inline constexpr Word kWords[] = {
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

inline constexpr std::size_t kLongestWord = 18;  // "terraindeformation"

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
inline bool SameBytes(const char* a, const char* b, std::size_t n) {
    if (n >= 8) {
        // Words of eight bytes; the last one ends at the end, over the one
        // before it where n is no multiple of eight.
        for (std::size_t i = 0; i + 8 < n; i += 8) {
            std::uint64_t x, y;
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            if (x != y) return false;
        }
        std::uint64_t x, y;
        std::memcpy(&x, a + n - 8, 8);
        std::memcpy(&y, b + n - 8, 8);
        return x == y;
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

inline constexpr WordTable kWordTable;

// What the shape of a text tells: no fixed word, this word, or ask the table.
enum class ShapeAnswer : std::uint8_t { None, Word, AskTable };

// The fixed word of each first byte and length, where there is only one:
// most names of a script ("GetTriggerUnit", "udg_count") have a shape no
// word has, and most words it uses ("local", "set", "integer") share theirs
// with no other word, so a token is refused or compared with one word
// without a hash. The words of a shared shape ("call" and "code", "takes"
// and "timer") are told apart by their last byte; the few that share that
// too ("true" and "type", "return" and "region") go to the table.
class WordsByShape {
public:
    constexpr WordsByShape() {
        for (std::string_view word : kTypeWords) Add(word, TokenKind::TypeName);
        for (const Word& word : kWords) Add(word.text, word.kind);
    }

    // As WordTable::Find.
    bool Find(std::string_view text, TokenKind& kind) const {
        switch (FindByShape(text, kind)) {
            case ShapeAnswer::None: return false;
            case ShapeAnswer::Word: return true;
            case ShapeAnswer::AskTable: break;
        }
        return kWordTable.Find(text, kind);
    }
    // The same without the table: AskTable where the shape cannot tell.
    ShapeAnswer FindByShape(std::string_view text, TokenKind& kind) const {
        if (text.size() > kLongestWord) return ShapeAnswer::None;
        std::uint8_t at = shapes_[static_cast<unsigned char>(text[0])][text.size()];
        if (at == kNone) return ShapeAnswer::None;
        if (at > kCount) {
            at = byLastByte_[at - kCount - 1][static_cast<unsigned char>(text.back())];
            if (at == kNone) return ShapeAnswer::None;
            if (at == kSeveral) return ShapeAnswer::AskTable;
        }
        const ShapeWord& word = words_[at - 1];
        if (!SameBytes(word.text, text.data(), text.size())) return ShapeAnswer::None;
        kind = word.kind;
        return ShapeAnswer::Word;
    }

private:
    // An entry is kNone, a word's number (1 to kCount), a shape's group
    // (above kCount: shapes_ only) or kSeveral (byLastByte_ only).
    static constexpr std::uint8_t kNone = 0, kSeveral = 255;
    static constexpr std::size_t kCount = std::size(kTypeWords) + std::size(kWords);
    static constexpr std::size_t kGroups = 40;  // shapes of several words (32 today)
    static_assert(kCount + kGroups < kSeveral, "a word's or a group's number is a byte");

    constexpr void Add(std::string_view text, TokenKind kind) {
        std::uint8_t& at = shapes_[static_cast<unsigned char>(text[0])][text.size()];
        if (at == kNone) {
            at = NewWord(text, kind);
            return;
        }
        if (at <= kCount) {
            // "int" is listed twice; the first entry decides.
            if (std::string_view(words_[at - 1].text, text.size()) == text) return;
            const std::uint8_t first = at;
            if (groups_ == kGroups) throw "too many shapes of several words";  // fails the build
            at = static_cast<std::uint8_t>(kCount + 1 + groups_++);
            byLastByte_[at - kCount - 1][static_cast<unsigned char>(words_[first - 1].text[text.size() - 1])] = first;
        }
        std::uint8_t& byLast = byLastByte_[at - kCount - 1][static_cast<unsigned char>(text.back())];
        if (byLast == kNone) byLast = NewWord(text, kind);
        else if (byLast != kSeveral && std::string_view(words_[byLast - 1].text, text.size()) != text)
            byLast = kSeveral;
    }
    constexpr std::uint8_t NewWord(std::string_view text, TokenKind kind) {
        words_[used_] = ShapeWord{text.data(), kind};
        return static_cast<std::uint8_t>(++used_);
    }

    std::array<std::array<std::uint8_t, kLongestWord + 1>, 256> shapes_{};
    std::array<std::array<std::uint8_t, 256>, kGroups> byLastByte_{};
    // A word's bytes and kind; its length is that of its shape.
    struct ShapeWord {
        const char* text = nullptr;
        TokenKind kind = TokenKind::None;
    };
    std::array<ShapeWord, kCount> words_{};
    std::size_t used_ = 0;
    std::size_t groups_ = 0;
};

inline constexpr WordsByShape kWordsByShape;

// The kind of a token the lexer knows to have the shape of a name: its
// fixed word, a type name (a type word, or a name for which isTypeName,
// the file's declared types, says so) or an identifier. A type word beats
// a declared name, a declared type name beats any other word.
template <typename IsTypeName>
inline TokenKind ClassifyName(std::string_view t, const IsTypeName& isTypeName) {
    TokenKind fixed = TokenKind::None;
    const bool isWord = kWordsByShape.Find(t, fixed);
    if (fixed == TokenKind::TypeName || isTypeName(t)) return TokenKind::TypeName;
    return isWord ? fixed : TokenKind::Identifier;
}

}  // namespace cJass::fixedwords
