#define TARVELIN_LOG_SOURCE "cJassParser2.cpp"
// The boundary state of a file parsed in pieces: the state a parse is in
// after an "endfunction" line at the top level, learnt from a sample, taken
// on by each piece at its start and compared with the state the piece
// before it ended in.
#include <cstdint>
#include <memory>
#include <string_view>

#include "parser/PieceState.h"
#include "support/Logger.h"

namespace cJass {

namespace {

// A parse is at the top level after this, with nothing held; the state it
// is then in is the one every piece starts from.
constexpr std::string_view kBoundarySample = "function f takes nothing returns nothing\nendfunction\n";

// The nodes a state points at, told apart only as none, the root, or any
// other node (which a boundary never holds).
Node* const kRootCode = reinterpret_cast<Node*>(std::uintptr_t{1});
Node* const kOtherCode = reinterpret_cast<Node*>(std::uintptr_t{2});

}  // namespace

Parser2::BoundaryState Parser2::_boundaryState() const {
    const auto code = [this](Node* node) { return !node ? nullptr : node == &_root ? kRootCode : kOtherCode; };
    BoundaryState b{};
    b.handler = static_cast<const TokenHandlerFields&>(_state);
    b.handler.SettleScratch();
    // The native line is only ever compared with the current line, which
    // only grows: an earlier one is as good as none.
    if (b.handler.nativeLine < static_cast<std::int64_t>(_line)) b.handler.nativeLine = -1;
    b.handler.currentFunction = code(b.handler.currentFunction);
    // The last argument opened is remembered but never read again.
    b.handler.pendingNode = nullptr;
    b.handler.pendingComment = code(b.handler.pendingComment);
    for (auto* stack : {&b.handler.savedCurrent, &b.handler.savedLast, &b.handler.savedLastForArguments})
        for (Node*& node : *stack) node = code(node);
    const ParseRun& run = *_run;
    b.inString = run.inString;
    b.inBlockComment = run.inBlockComment;
    b.inLineComment = run.inLineComment;
    b.inRawCode = run.inRawCode;
    b.escaped = run.escaped;
    b.args = run.args;
    b.prevToken = std::string(run.prevToken.View());
    b.blocks = run.blockStates;
    b.shape = run.shape;
    b.shapeValid = run.shapeValid;
    b.token = std::string(_token.View());
    b.current = code(_current);
    // Where the parse stands at the top level, the last node is read by no
    // rule before a new node is attached (the streamed parse relies on
    // this too, as it frees the nodes there).
    b.last = _current == &_root ? kRootCode : code(_last);
    return b;
}

// The boundary state, made this parser's own: only a state that points at
// no node but the root is one.
void Parser2::_enterBoundaryState(const BoundaryState& b) {
    const auto node = [this](Node* coded) { return coded == kRootCode ? static_cast<Node*>(&_root) : nullptr; };
    _state = b.handler;
    _state.currentFunction = node(b.handler.currentFunction);
    _state.pendingNode = node(b.handler.pendingNode);
    _state.pendingComment = node(b.handler.pendingComment);
    for (auto* stack : {&_state.savedCurrent, &_state.savedLast, &_state.savedLastForArguments})
        for (Node*& n : *stack) n = node(n);
    ParseRun& run = *_run;
    run.inString = b.inString;
    run.inBlockComment = b.inBlockComment;
    run.inLineComment = b.inLineComment;
    run.inRawCode = b.inRawCode;
    run.escaped = b.escaped;
    run.args = b.args;
    run.prevToken.Assign(b.prevToken);
    run.SetBlocks(b.blocks);
    run.shape = b.shape;
    run.shapeValid = b.shapeValid;
    _token = b.token;
    _current = &_root;
    _last = &_root;
}

void Parser2::_lexPiece(std::size_t from, std::size_t to) {
    _lexBegin = from;
    _lexEnd = to;
    try {
        _runLexer({}, 0);
    } catch (...) {
        _lexBegin = 0;
        _lexEnd = static_cast<std::size_t>(-1);
        throw;
    }
    _lexBegin = 0;
    _lexEnd = static_cast<std::size_t>(-1);
}

// On a piece's own thread: the boundary state, from a parse of a sample,
// which any piece starts from.
void Parser2::_learnBoundary(const std::string& path, PieceOutcome& outcome) {
    std::string* heldBefore = _____LOGGER::Logger::HeldLinesOfThisThread();
    _____LOGGER::Logger::HoldThisThreadsLines(&outcome.log);
    try {
        _pieceRun = std::make_unique<ParseRun>();
        _content.Adopt(std::string(kBoundarySample));
        _startFile(path, *_pieceRun, true);
        _runLexer({}, 0);
        outcome.boundary = _boundaryState();
        _run = nullptr;
    } catch (...) {
        outcome.error = std::current_exception();
    }
    _____LOGGER::Logger::HoldThisThreadsLines(heldBefore);
}


}  // namespace cJass
