#include "vjass/Tokens.h"

#include <functional>

#include "vjass/TokenCut.h"

namespace vjass {

namespace {

// Cuts the whole text in one loop over raw pointers: the position and the
// line stay in registers.
template <bool kTerminated>
void Cut(std::string_view text, std::vector<Token>& tokens) {
    const unsigned char* const begin = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* const end = begin + text.size();
    const unsigned char* p = begin;
    std::uint32_t line = 0;
    // A script has about one token in three bytes or fewer; room that
    // stays unused is never touched.
    tokens.reserve(tokens.size() + text.size() / 3 + 16);
    while (p < end) {
        const unsigned char* const start = p;
        const std::uint32_t startLine = line;
        TokenKind kind;
        p = cut::CutToken<kTerminated>(p, end, line, kind);
        tokens.push_back(Token{
            kind, startLine, std::string_view(reinterpret_cast<const char*>(start), static_cast<std::size_t>(p - start))});
    }
}

}  // namespace

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    Cut<false>(text, tokens);
    return tokens;
}

void TokenizeInto(std::string_view text, std::vector<Token>& tokens) {
    tokens.clear();
    Cut<false>(text, tokens);
}

std::vector<Token> TokenizeText(const std::string& text) {
    std::vector<Token> tokens;
    Cut<true>(text, tokens);
    return tokens;
}

void TokenizeTextInto(const std::string& text, std::vector<Token>& tokens) {
    tokens.clear();
    Cut<true>(text, tokens);
}

std::size_t TokenStartingAt(const std::vector<Token>& tokens, const char* at) {
    // The tokens lie in text order: the first that does not start before at.
    std::size_t low = 0;
    std::size_t high = tokens.size();
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (std::less<const char*>()(tokens[mid].text.data(), at)) low = mid + 1;
        else high = mid;
    }
    return low < tokens.size() && tokens[low].text.data() == at ? low : tokens.size();
}

std::uint32_t LineEndsIn(std::string_view text) {
    std::uint32_t count = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    for (; p < end; ++p) {
        if (*p == '\n') ++count;
        else if (*p == '\r' && (p + 1 == end || p[1] != '\n')) ++count;
    }
    return count;
}

}  // namespace vjass
