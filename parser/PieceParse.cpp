#define TARVELIN_LOG_SOURCE "cJassParser2.cpp"
// A large plain file parsed in pieces at the same time. The file is cut
// right after lines that read "endfunction" (FindPieceCuts), and each piece
// is parsed on a thread of its own, into a tree of its own, as if the parse
// of the pieces before it had just left the top level there. Whether it had
// is known only afterwards, and then checked:
// - each piece but the last ended in the state a parse is in after an
//   "endfunction" line at the top level (the boundary state: what the
//   handler and lexer carry to the next token, compared field by field);
// - no piece but the last declared a type, which would change how the
//   pieces after it read that word;
// - no piece looked up in vain, as a string global, a name that an earlier
//   piece declares as one (the lookups decide how "+" is written);
// - no piece declares a global name that an earlier one declares (the
//   parse in one go reports that clash, at its place);
// - no piece holds a define or a class, whose preparation would tell the
//   writer of another piece about names;
// - no piece failed.
// If all holds, the pieces' trees are what the parse in one go would have
// made of the same bytes, and the file's root writes them one after the
// other, prepared together as one tree. If anything fails, the pieces are
// thrown away, their log entries too, and the file is parsed in one go.
#include <algorithm>
#include <exception>
#include <memory>
#include <system_error>
#include <thread>

#include "nodes/ClassNodes.h"
#include "nodes/Declarations.h"
#include "nodes/LuaKeywords.h"
#include "nodes/TextSet.h"
#include "nodes/TreePreparation.h"
#include "parser/Parser2.h"
#include "parser/PieceCuts.h"
#include "support/Logger.h"

namespace cJass {

namespace {

// A parse is at the top level after this, with nothing held; the state it
// is then in is the one every piece starts from.
constexpr std::string_view kBoundarySample = "function f takes nothing returns nothing\nendfunction\n";

// Line ends in text[from, to): a line feed, or a carriage return not
// followed by one, as the lexer counts them. A loop without branches, which
// the compiler runs many bytes at a time.
std::uint64_t CountLineEnds(std::string_view text, std::size_t from, std::size_t to) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::uint64_t ends = 0;
    std::size_t i = from;
    for (; i + 1 < to; ++i) ends += (bytes[i] == '\n') | ((bytes[i] == '\r') & (bytes[i + 1] != '\n'));
    if (i < to) {
        const unsigned char next = i + 1 < text.size() ? bytes[i + 1] : 0;
        ends += (bytes[i] == '\n') | ((bytes[i] == '\r') & (next != '\n'));
    }
    return ends;
}

// Whatever leaves the function, no piece's thread is left running.
struct JoinOnExit {
    std::vector<std::thread>& threads;
    ~JoinOnExit() {
        for (std::thread& thread : threads)
            if (thread.joinable()) thread.join();
    }
};

// The nodes a state points at, told apart only as none, the root, or any
// other node (which a boundary never holds).
Node* const kRootCode = reinterpret_cast<Node*>(std::uintptr_t{1});
Node* const kOtherCode = reinterpret_cast<Node*>(std::uintptr_t{2});

}  // namespace

// What the handler and the lexer carry from one token to the next.
struct Parser2::BoundaryState {
    TokenHandlerState handler;  // its node pointers coded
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
};

struct Parser2::PieceOutcome {
    std::vector<std::string> guessedStrings;  // string functions of the pieces between, as guessed
    std::string log;  // the piece's log lines, held until the pieces agree
    std::exception_ptr error;
    bool atBoundary = false;  // the piece ended in the boundary state
    bool declaredTypes = false;
    BoundaryState boundary{};  // the state the piece started from
};

bool Parser2::_mayParseInPieces(const ProgressCallback& progress) const {
    return _allowPieces && !progress && !tokenObserver && !_lexOnly && !_stageRun.Needed() && _lineOrigin.Empty() &&
           _content.size() >= 2 * _pieceOptions.minPiece && std::thread::hardware_concurrency() >= 2 &&
           _____LOGGER::GlobalLogger().MinimumLevel() >= _____LOGGER::Warning;
}

Parser2::BoundaryState Parser2::_boundaryState() const {
    const auto code = [this](Node* node) { return !node ? nullptr : node == &_root ? kRootCode : kOtherCode; };
    BoundaryState b{};
    b.handler = _state;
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
    run.blockStates = b.blocks;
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

// On a piece's own thread: first the boundary state, from a parse of a
// sample, then the piece itself from that state.
void Parser2::_parsePiece(const Parser2& file, const std::string& path, const PieceSeeds& seeds, std::size_t from,
                          std::size_t to, std::uint64_t line, PieceOutcome& outcome) {
    // The last piece is parsed on the file's own thread, whose lines may be
    // held for a folder run.
    std::string* heldBefore = _____LOGGER::Logger::HeldLinesOfThisThread();
    _____LOGGER::Logger::HoldThisThreadsLines(&outcome.log);
    try {
        _pieceRun = std::make_unique<ParseRun>();
        _content.Adopt(std::string(kBoundarySample));
        _startFile(path, *_pieceRun, true);
        _runLexer({}, 0);
        outcome.boundary = _boundaryState();

        _content.Borrow(file._content);
        _pieceRun = std::make_unique<ParseRun>();
        _startFile(path, *_pieceRun, true, to - from);
        UseScriptNames(&_root.Names());
        for (const std::string& type : *seeds.typeNames) _addTypeName(type);
        _root.KnowStringIds(*seeds.firstPieceStrings);
        _root.KnowStringIds(outcome.guessedStrings);
        _root.RecordAsPiece(true);
        _enterBoundaryState(outcome.boundary);
        _line = line;
        _lexPiece(from, to);
        _root.StopRecording();
        outcome.atBoundary = outcome.boundary == _boundaryState();
        outcome.declaredTypes = _typeNames.size() != seeds.typeNames->size();
        _run = nullptr;
    } catch (...) {
        outcome.error = std::current_exception();
    }
    _____LOGGER::Logger::HoldThisThreadsLines(heldBefore);
}

// The first piece (the globals, and up to the first cut after them) is
// parsed here first: the others start from what it declares.
bool Parser2::_parseInPieces(const std::string& path, vjass::StageOutput& lowered) {
    const std::string_view text(_content.data(), _content.size());
    const std::size_t wanted = std::min({_pieceOptions.maxPieces, text.size() / _pieceOptions.bytesPerPiece,
                                         static_cast<std::size_t>(std::thread::hardware_concurrency())});
    const std::vector<std::size_t> cuts = FindPieceCuts(text, wanted + 1, _pieceOptions.minPiece);
    if (cuts.size() < 2) return false;  // the pieces after the first would be one
    std::vector<std::size_t> bounds{0};
    bounds.insert(bounds.end(), cuts.begin(), cuts.end());
    bounds.push_back(text.size());
    const std::size_t count = bounds.size() - 1;
    std::vector<PieceOutcome> outcomes(count);

    std::string* heldLines = _____LOGGER::Logger::HeldLinesOfThisThread();
    _____LOGGER::Logger::HoldThisThreadsLines(&outcomes[0].log);
    ParseRun run;
    try {
        _startFile(path, run, true, bounds[1]);
        _installScriptNames(lowered);
        _root.RecordAsPiece(false);
        _lexPiece(0, bounds[1]);
        _root.StopRecording();
    } catch (...) {
        outcomes[0].error = std::current_exception();
    }
    _____LOGGER::Logger::HoldThisThreadsLines(heldLines);
    if (outcomes[0].error) {
        _run = nullptr;
        _root.Reset();
        return false;
    }

    const PieceSeeds seeds{&_typeNames, &_root.StringIds()};
    _pieces.clear();
    std::vector<std::thread> threads;
    JoinOnExit joinOnExit{threads};
    std::uint64_t line = 1 + CountLineEnds(text, 0, bounds[1]);
    for (std::size_t k = 1; k < count; ++k) {
        if (k > 1) {
            outcomes[k].guessedStrings = outcomes[k - 1].guessedStrings;
            for (std::string& name : GuessStringFunctions(text, bounds[k - 1], bounds[k]))
                outcomes[k].guessedStrings.emplace_back(LuaSafeName(name));
            line += CountLineEnds(text, bounds[k - 1], bounds[k]);
        }
        _pieces.push_back(std::make_unique<Parser2>());
        Parser2& piece = *_pieces.back();
        const auto parse = [this, &piece, &path, &seeds, &bounds, &outcomes, k, line] {
            piece._parsePiece(*this, path, seeds, bounds[k], bounds[k + 1], line, outcomes[k]);
        };
        // The last piece is parsed on this thread, which would wait anyway;
        // so is a piece whose thread cannot be had.
        if (k + 1 == count) {
            parse();
            continue;
        }
        try {
            threads.emplace_back(parse);
        } catch (const std::system_error&) {
            parse();
        }
    }
    for (std::thread& thread : threads) thread.join();
    outcomes[0].atBoundary = outcomes[1].boundary == _boundaryState();
    _run = nullptr;

    if (!_piecesAgree(outcomes)) {
        _pieces.clear();
        _root.Reset();
        return false;
    }
    _joinPieces(outcomes, heldLines);
    return true;
}

bool Parser2::_piecesAgree(const std::vector<PieceOutcome>& outcomes) const {
    const std::size_t count = outcomes.size();
    const auto rootOf = [this](std::size_t k) -> const RootNode& { return k == 0 ? _root : _pieces[k - 1]->_root; };
    for (std::size_t k = 0; k < count; ++k) {
        if (outcomes[k].error) return false;
        if (k + 1 < count && (!outcomes[k].atBoundary || outcomes[k].declaredTypes)) return false;
        const RootNode& root = rootOf(k);
        if (root.MayHoldMethods()) return false;
        for (const Node* sub : root.Subnodes()) {
            if (sub->GetKind() == KindClass) return false;
            if (sub->GetKind() == KindGlobalDeclaration && static_cast<const GlobalDeclaration*>(sub)->IsDefine())
                return false;
        }
    }
    // The string globals the later pieces did not start with: each guess
    // must be one an earlier piece declared, and no piece may have missed
    // one declared before it that it was not given.
    TextSet declared;
    for (std::size_t k = 1; k < count; ++k) {
        const RootNode& later = rootOf(k);
        TextSet given;
        for (const std::string& name : outcomes[k].guessedStrings) {
            if (!declared.contains(name)) return false;
            given.insert(name);
        }
        for (std::size_t j = 1; j < k; ++j)
            for (const std::string& name : rootOf(j).StringIds())
                if (!given.contains(name) && later.MissedStringId(name)) return false;
        for (const std::string& name : later.StringIds()) declared.insert(name);
        for (std::size_t j = 0; j < k; ++j)
            for (const std::string& name : rootOf(j).PieceGlobalIds())
                if (later.HasGlobalId(name)) return false;
    }
    return true;
}

// The pieces agree: their log entries join the file's, in order, and their
// trees follow the root's. All pieces' declarations are known before any
// body is typed, as in the whole tree; then each later piece is prepared
// and written ahead on a thread of its own while the first is prepared
// here (it is written when the driver asks).
void Parser2::_joinPieces(std::vector<PieceOutcome>& outcomes, std::string* heldLines) {
    for (const PieceOutcome& outcome : outcomes) {
        if (heldLines) heldLines->append(outcome.log);
        else _____LOGGER::GlobalLogger().WriteLines(outcome.log);
    }
    std::vector<RootNode*> roots{&_root};
    for (std::unique_ptr<Parser2>& piece : _pieces) {
        _root.AddFollowingRoot(piece->_root);
        roots.push_back(&piece->_root);
    }
    // The writer asks about string globals where the whole tree would know
    // all of them.
    for (RootNode* root : roots)
        for (const RootNode* other : roots)
            if (other != root) root->AddStringIdsOf(*other);
    _line = _pieces.back()->_line;

    const PiecePreparation preparation(_root);
    // A failed preparation is raised as the whole tree's would be: the
    // first piece's first.
    std::vector<std::exception_ptr> errors(_pieces.size());
    {
        std::vector<std::thread> threads;
        JoinOnExit joinOnExit{threads};
        for (std::size_t k = 0; k < _pieces.size(); ++k) {
            RootNode& root = _pieces[k]->_root;
            const auto prepareAndWrite = [&preparation, &root, &error = errors[k]] {
                try {
                    UseScriptNames(&root.Names());
                    preparation.PreparePiece(root);
                    root.WriteAhead();
                } catch (...) {
                    error = std::current_exception();
                }
            };
            try {
                threads.emplace_back(prepareAndWrite);
            } catch (const std::system_error&) {
                prepareAndWrite();
            }
        }
        UseScriptNames(&_root.Names());
        preparation.PreparePiece(_root);
    }
    for (const std::exception_ptr& error : errors)
        if (error) std::rethrow_exception(error);
    _endFile();
}

}  // namespace cJass
