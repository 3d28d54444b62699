#include "vjass/Source.h"

#include <cstring>

namespace vjass {

Source Recopied(const SourceView& in) {
    Emitter out(in);
    out.CopyAll();
    return out.Finish();
}

void Emitter::CountLines(std::string_view text, std::uint32_t line) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            origin_.push_back(from_.OriginOf(++line));
    }
}

void Emitter::Append(std::string_view text, std::uint32_t line, bool advance) {
    FlushRun();
    text_.append(text);
    // Most texts hold no line end at all.
    if (text.empty() ||
        (std::memchr(text.data(), '\n', text.size()) == nullptr && std::memchr(text.data(), '\r', text.size()) == nullptr))
        return;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            if (advance) ++line;
            origin_.push_back(from_.OriginOf(line));
        }
    }
}

}  // namespace vjass
