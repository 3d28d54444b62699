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
// - each piece started with the string globals the pieces before it
//   declare (the lookups decide how "+" is written): those of the first
//   piece, and the functions returning strings that the lines between
//   seem to declare, which must be exactly the ones they do;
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
#include <condition_variable>
#include <exception>
#include <mutex>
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

// What the threads of a file's pieces tell each other. Each later piece's
// thread first learns its own part of the text (its line ends and the
// string functions it seems to declare) while the file's thread parses the
// first piece; it starts once the first piece is parsed and every piece
// before it has told its part. When all are parsed, the file's thread says
// whether the pieces agree; if they do, each thread prepares and writes
// its own piece. Whatever leaves the function first says no.
class PieceTurns {
public:
    struct Part {
        std::uint64_t lineEnds = 0;
        std::vector<std::string> strings;
    };
    explicit PieceTurns(std::size_t count) : parts_(count), told_(count, false) {}

    void Tell(std::size_t k, Part part) {
        std::lock_guard<std::mutex> lock(mutex_);
        parts_[k] = std::move(part);
        told_[k] = true;
        changed_.notify_all();
    }
    void FirstParsed(bool ok) {
        std::lock_guard<std::mutex> lock(mutex_);
        firstDone_ = true;
        firstOk_ = ok;
        changed_.notify_all();
    }
    // Waits for the first piece and the parts before piece k; false when
    // the first piece failed. line: where piece k starts; strings: the
    // string functions of the pieces between.
    bool WaitToStart(std::size_t k, std::uint64_t& line, std::vector<std::string>& strings) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] {
            if (decided_) return true;
            if (!firstDone_) return false;
            for (std::size_t j = 0; j < k; ++j)
                if (!told_[j]) return false;
            return true;
        });
        if (decided_ || !firstOk_) return false;
        line = 1;
        for (std::size_t j = 0; j < k; ++j) {
            line += parts_[j].lineEnds;
            if (j > 0) strings.insert(strings.end(), parts_[j].strings.begin(), parts_[j].strings.end());
        }
        return true;
    }
    void Parsed() {
        std::lock_guard<std::mutex> lock(mutex_);
        ++parsed_;
        changed_.notify_all();
    }
    void WaitUntilParsed(std::size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return parsed_ == count; });
    }
    void Decide(bool go) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (decided_) return;
        decided_ = true;
        go_ = go;
        changed_.notify_all();
    }
    bool WaitForDecision() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return decided_; });
        return go_;
    }
    ~PieceTurns() { Decide(false); }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Part> parts_;
    std::vector<bool> told_;
    bool firstDone_ = false;
    bool firstOk_ = false;
    std::size_t parsed_ = 0;
    bool decided_ = false;
    bool go_ = false;
};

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

// Then the piece itself, from that state, with what the pieces before it
// declared (as far as is known).
void Parser2::_parsePiece(const Parser2& file, const std::string& path, const PieceSeeds& seeds, std::size_t from,
                          std::size_t to, std::uint64_t line, PieceOutcome& outcome) {
    if (outcome.error) return;
    std::string* heldBefore = _____LOGGER::Logger::HeldLinesOfThisThread();
    _____LOGGER::Logger::HoldThisThreadsLines(&outcome.log);
    try {
        _content.Borrow(file._content);
        _pieceRun = std::make_unique<ParseRun>();
        _startFile(path, *_pieceRun, true, to - from);
        UseScriptNames(&_root.Names());
        for (const std::string& type : *seeds.typeNames) _addTypeName(type);
        _root.KnowStringIds(*seeds.firstPieceStrings);
        _root.KnowStringIds(outcome.guessedStrings);
        _root.RecordAsPiece();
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

    _pieces.clear();
    for (std::size_t k = 1; k < count; ++k) _pieces.push_back(std::make_unique<Parser2>());
    const PieceSeeds seeds{&_typeNames, &_root.StringIds()};
    std::vector<std::exception_ptr> writeErrors(count);
    std::unique_ptr<PiecePreparation> preparation;
    std::vector<std::thread> threads;
    JoinOnExit joinOnExit{threads};
    PieceTurns turns(count);  // (told no before the threads are joined)

    // Piece k (of the later ones, all in _pieces), from learning where it
    // starts to writing its Lua.
    const auto prepareAndWrite = [this, &preparation, &writeErrors](std::size_t k) {
        try {
            RootNode& root = _pieces[k - 1]->_root;
            UseScriptNames(&root.Names());
            preparation->PreparePiece(root);
            root.WriteAhead();
        } catch (...) {
            writeErrors[k] = std::current_exception();
        }
    };
    const auto runPiece = [&, text](std::size_t k) {
        Parser2& piece = *_pieces[k - 1];
        PieceOutcome& outcome = outcomes[k];
        piece._learnBoundary(path, outcome);
        PieceTurns::Part part;
        part.lineEnds = CountLineEnds(text, bounds[k], bounds[k + 1]);
        for (std::string& name : GuessStringFunctions(text, bounds[k], bounds[k + 1]))
            part.strings.emplace_back(LuaSafeName(name));
        turns.Tell(k, std::move(part));
        std::uint64_t line = 1;
        if (turns.WaitToStart(k, line, outcome.guessedStrings))
            piece._parsePiece(*this, path, seeds, bounds[k], bounds[k + 1], line, outcome);
        turns.Parsed();
        if (turns.WaitForDecision()) prepareAndWrite(k);
    };
    // A piece whose thread cannot be had is parsed, prepared and written
    // here, after the first.
    std::vector<std::size_t> here;
    for (std::size_t k = 1; k < count; ++k) {
        try {
            threads.emplace_back(runPiece, k);
        } catch (const std::system_error&) {
            here.push_back(k);
        }
    }

    // The first piece, here: it is the file's own tree.
    std::string* heldLines = _____LOGGER::Logger::HeldLinesOfThisThread();
    _____LOGGER::Logger::HoldThisThreadsLines(&outcomes[0].log);
    ParseRun run;
    try {
        _startFile(path, run, true, bounds[1]);
        _installScriptNames(lowered);
        _root.RecordAsPiece();
        _lexPiece(0, bounds[1]);
        _root.StopRecording();
    } catch (...) {
        outcomes[0].error = std::current_exception();
    }
    _____LOGGER::Logger::HoldThisThreadsLines(heldLines);
    turns.Tell(0, {CountLineEnds(text, 0, bounds[1]), {}});
    turns.FirstParsed(!outcomes[0].error);
    for (std::size_t k : here) {
        // Without threads to wait for, the steps of runPiece in turn.
        std::uint64_t line = 1;
        _pieces[k - 1]->_learnBoundary(path, outcomes[k]);
        PieceTurns::Part part;
        part.lineEnds = CountLineEnds(text, bounds[k], bounds[k + 1]);
        for (std::string& name : GuessStringFunctions(text, bounds[k], bounds[k + 1]))
            part.strings.emplace_back(LuaSafeName(name));
        turns.Tell(k, std::move(part));
        if (!outcomes[0].error && turns.WaitToStart(k, line, outcomes[k].guessedStrings))
            _pieces[k - 1]->_parsePiece(*this, path, seeds, bounds[k], bounds[k + 1], line, outcomes[k]);
    }
    turns.WaitUntilParsed(threads.size());
    if (!outcomes[0].error) outcomes[0].atBoundary = outcomes[1].boundary == _boundaryState();
    _run = nullptr;

    if (!_piecesAgree(outcomes)) {
        turns.Decide(false);
        for (std::thread& thread : threads) thread.join();
        _pieces.clear();
        _root.Reset();
        return false;
    }
    preparation = _joinPieces(outcomes, heldLines);
    turns.Decide(true);
    UseScriptNames(&_root.Names());
    preparation->PreparePiece(_root);
    for (std::size_t k : here) prepareAndWrite(k);
    for (std::thread& thread : threads) thread.join();
    UseScriptNames(&_root.Names());
    // A failed preparation is raised as the whole tree's would be: the
    // first piece's first.
    for (const std::exception_ptr& error : writeErrors)
        if (error) std::rethrow_exception(error);
    _endFile();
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
    // Each later piece started with the string functions guessed between
    // it and the first: they must be the string globals those pieces
    // declared, no more (a name it took for one would have been one too
    // early) and no fewer (a name it did not know would have been missed).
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
                if (!given.contains(name)) return false;
        for (const std::string& name : later.StringIds()) declared.insert(name);
        for (std::size_t j = 0; j < k; ++j)
            for (const std::string& name : rootOf(j).PieceGlobalIds())
                if (later.HasGlobalId(name)) return false;
    }
    return true;
}

// The pieces agree: their log entries join the file's, in order, and their
// trees follow the root's. All pieces' declarations are known before any
// body is typed, as in the whole tree; the preparation returned holds them.
std::unique_ptr<PiecePreparation> Parser2::_joinPieces(std::vector<PieceOutcome>& outcomes, std::string* heldLines) {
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
    return std::make_unique<PiecePreparation>(_root);
}

}  // namespace cJass
