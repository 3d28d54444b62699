// The records of a file parsed in pieces (PieceParse.cpp,
// PieceBoundary.cpp): what the parser carries from token to token, what
// the first piece gives the others, and what each piece brings back.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "parser/Parser2.h"

namespace cJass {

// What the handler and the lexer carry from one token to the next.
struct Parser2::BoundaryState {
    TokenHandlerFields handler;  // its node pointers coded
    bool inString, inBlockComment, inLineComment, inRawCode, escaped;
    Args args;
    std::string prevToken;
    std::vector<BlockState> blocks;
    TokenShape shape;
    bool shapeValid;
    std::string token;
    Node* current;
    Node* last;

    bool operator==(const BoundaryState&) const = default;
};

// What the first piece declared, which every later one starts with.
struct Parser2::PieceSeeds {
    const std::vector<std::string>* typeNames;
    const std::vector<std::string>* firstPieceStrings;
    const PiecePreparation* fileNames;  // set before the later pieces start
};

struct Parser2::PieceOutcome {
    std::vector<std::string> guessedStrings;  // string functions of the pieces between, as guessed
    std::vector<std::string> laterStrings;    // those of the pieces after it, for its writer
    bool streamedApart = false;  // a lookup missed a name it declares later, or its writer logged
    std::string log;  // the piece's log lines, held until the pieces agree
    std::exception_ptr error;
    bool atBoundary = false;  // the piece ended in the boundary state
    bool declaredTypes = false;
    BoundaryState boundary{};  // the state the piece started from
};


}  // namespace cJass
