// Which scripts go through the vJass stage. Plain JASS never starts a line
// with one of these words (a JASS line starts with a keyword of JASS's own
// or, inside a globals block, with a type), nor holds a "//!" directive, so
// one look at each line's first word tells.
#include <cstring>
#include <string_view>

#include "vjass/Stage.h"

namespace vjass {

namespace {

bool IsWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The words of vJass that start a line, told apart by their length first:
// every line of a script asks.
bool IsLineStartWord(std::string_view word) {
    switch (word.size()) {
        case 4: return word == "stub";
        case 5: return word == "scope" || word == "debug";
        case 6: return word == "struct" || word == "module" || word == "public" || word == "static" || word == "method";
        case 7: return word == "library" || word == "private" || word == "keyword";
        case 8: return word == "delegate";
        case 9: return word == "interface" || word == "implement" || word == "endstruct";
        case 12: return word == "library_once";
        default: return false;
    }
}

}  // namespace

namespace {

// The next line feed or carriage return at or after a position: a line of
// an old Mac file ends with a carriage return alone. Each of the two bytes
// is looked for again only once it is passed.
class LineEnds {
public:
    explicit LineEnds(std::string_view text) : text_(text), feed_(Find('\n', 0)), return_(Find('\r', 0)) {}

    std::size_t NextAt(std::size_t from) {
        if (feed_ < from) feed_ = Find('\n', from);
        if (return_ < from) return_ = Find('\r', from);
        return feed_ < return_ ? feed_ : return_;
    }

private:
    std::size_t Find(char byte, std::size_t from) const {
        const void* found = std::memchr(text_.data() + from, byte, text_.size() - from);
        return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text_.data()) : text_.size();
    }

    std::string_view text_;
    std::size_t feed_;
    std::size_t return_;
};

}  // namespace

bool UsesVJass(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    LineEnds lineEnds(text);
    while (i < n) {
        while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i + 2 < n && text[i] == '/' && text[i + 1] == '/' && text[i + 2] == '!') return true;
        std::size_t end = i;
        while (end < n && IsWordByte(text[end])) ++end;
        if (end > i && IsLineStartWord(text.substr(i, end - i))) return true;
        if (text.substr(i, end - i) == "function") {
            std::size_t j = end;
            while (j < n && (text[j] == ' ' || text[j] == '\t')) ++j;
            // "function interface Name": a function named "interface" is
            // followed by "takes" instead of a name.
            if (text.substr(j, 9) == "interface" && j + 9 < n && !IsWordByte(text[j + 9])) {
                std::size_t k = j + 9;
                while (k < n && (text[k] == ' ' || text[k] == '\t')) ++k;
                std::size_t e = k;
                while (e < n && IsWordByte(text[e])) ++e;
                if (e > k && text.substr(k, e - k) != "takes") return true;
            }
        }
        const std::size_t lineEnd = lineEnds.NextAt(end);
        if (lineEnd == n) break;
        i = lineEnd + 1;
    }
    return false;
}

}  // namespace vjass
