// Where a large script may be cut into pieces that are parsed at the same
// time: right after the line end of an "endfunction" that starts a line,
// the place where a plain script is back at its top level. A cut is only a
// candidate: whether the parse really was at the top level there (and not
// inside a comment or a string that holds such a line) is known only once
// the piece before it is parsed, which checks it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cJass {

// The first cut comes after the globals block (after the first line that
// starts with "endglobals", if any), so that the first piece declares the
// globals the others read; then up to pieces - 2 more cuts share the rest
// equally, each the first candidate at or after its share. No piece after
// the first has less than minPiece bytes, and the text's final byte is
// never cut off. Empty when the text has no two pieces.
std::vector<std::size_t> FindPieceCuts(std::string_view text, std::size_t pieces, std::size_t minPiece);

// The functions and natives text[from, to) declares, with their return
// types, as far as their header lines tell: a line that starts with
// "function", "native" or either after "constant", a name, "takes", and
// "returns" and a type on the same line. (A guess too.)
struct GuessedFunction {
    std::string name;
    std::string returns;
    bool operator==(const GuessedFunction&) const = default;
};
std::vector<GuessedFunction> GuessFunctions(std::string_view text, std::size_t from, std::size_t to);

// What a piece's thread learns of its own part of the text before the
// piece is parsed: its line ends and the functions it seems to declare
// (those returning strings also by their Lua names).
struct PiecePart {
    std::uint64_t lineEnds = 0;
    std::vector<GuessedFunction> functions;
    std::vector<std::string> strings;
};

// Line ends in text[from, to): a line feed, or a carriage return not
// followed by one, as the lexer counts them.
std::uint64_t CountLineEnds(std::string_view text, std::size_t from, std::size_t to);

}  // namespace cJass
