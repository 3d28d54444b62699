#define TARVELIN_LOG_SOURCE "cJassParser2.cpp"
// A large plain file parsed in pieces at the same time. The file is cut
// after its globals and then right after lines that read "endfunction"
// (FindPieceCuts). The first piece is parsed here into the file's own
// tree; each later piece is parsed on a thread of its own, as if the parse
// of the pieces before it had just left the top level there, and typed
// and written a batch at a time as it goes, with the names of the whole
// file: the first piece's declarations and the functions that the header
// lines of all pieces declare. Whether all that held is known only
// afterwards, and then checked:
// - each piece but the last ended in the state a parse is in after an
//   "endfunction" line at the top level (the boundary state: what the
//   handler and lexer carry to the next token, compared field by field);
// - the functions each later piece declares are, in order, those its
//   header lines told, and no later piece declares a global: the names
//   the pieces were typed with are the whole tree's;
// - no piece but the last declared a type, which would change how the
//   pieces after it read that word;
// - each piece started with the string globals the pieces before it
//   declare (the lookups decide how "+" is written): those of the first
//   piece, and the functions returning strings of the pieces between;
// - no piece declares a global name that an earlier one declares (the
//   parse in one go reports that clash, at its place);
// - no piece holds a define or a class, whose preparation would tell the
//   writer of another piece about names;
// - no piece failed, missed a name it declares further down, or logged an
//   entry while it was written (a parse in one go writes between other
//   batches).
// If all holds, the pieces' Lua is what the parse in one go would have
// written, and the file's root writes it after its own nodes. If anything
// fails, the pieces are thrown away, their log entries too, and the file
// is parsed in one go.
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
#include "parser/PieceCuts.h"
#include "parser/PieceState.h"
#include "parser/PieceTurns.h"
#include "support/Logger.h"

namespace cJass {

namespace {

// What a later piece's thread learns of its own part of the text.
PieceTurns::Part PartOf(std::string_view text, std::size_t from, std::size_t to) {
    PieceTurns::Part part;
    part.lineEnds = CountLineEnds(text, from, to);
    part.functions = GuessFunctions(text, from, to);
    for (const GuessedFunction& function : part.functions)
        if (function.returns == "string") part.strings.emplace_back(LuaSafeName(function.name));
    return part;
}

}  // namespace

bool Parser2::_mayParseInPieces(const ProgressCallback& progress) const {
    return _allowPieces && !progress && !tokenObserver && !_lexOnly && !_stageRun.Needed() && _lineOrigin.Empty() &&
           _content.size() >= 2 * _pieceOptions.minPiece && std::thread::hardware_concurrency() >= 2 &&
           _____LOGGER::GlobalLogger().MinimumLevel() >= _____LOGGER::Warning;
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
        // Written a batch at a time as it is parsed, into its own sink: its
        // memory is a few batches, used again and again.
        _startFile(path, *_pieceRun, false);
        UseScriptNames(&_root.Names());
        for (const std::string& type : *seeds.typeNames) _addTypeName(type);
        _root.KnowStringIds(*seeds.firstPieceStrings);
        _root.KnowStringIds(outcome.guessedStrings);
        _root.KnowWrittenStringIds(outcome.laterStrings);
        _root.RecordAsPiece();
        _root.BeginStreaming(*seeds.fileNames);
        _loggedWhileWriting = false;
        _enterBoundaryState(outcome.boundary);
        _line = line;
        _lexPiece(from, to);
        outcome.atBoundary = outcome.boundary == _boundaryState();
        _finishStreamedPiece();
        _root.StopRecording();
        outcome.declaredTypes = _typeNames.size() != seeds.typeNames->size();
        outcome.streamedApart = _loggedWhileWriting || _root.References().LaterDeclarationMissed();
        _run = nullptr;
    } catch (...) {
        outcome.error = std::current_exception();
    }
    _____LOGGER::Logger::HoldThisThreadsLines(heldBefore);
}

// The last batch of a streamed piece: its text is then all kept.
void Parser2::_finishStreamedPiece() {
    _writeBatch([this] { _root.FinishStreaming(); });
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
    std::unique_ptr<PiecePreparation> fileNames;
    PieceSeeds seeds{&_typeNames, &_root.StringIds(), nullptr};
    std::vector<std::thread> threads;
    JoinOnExit joinOnExit{threads};
    PieceTurns turns(count);  // (told to stop before the threads are joined)

    // A later piece on its thread: learning where it starts, then parsing,
    // typing and writing it a batch at a time.
    const auto runPiece = [&, text](std::size_t k) {
        Parser2& piece = *_pieces[k - 1];
        PieceOutcome& outcome = outcomes[k];
        piece._learnBoundary(path, outcome);
        turns.Tell(k, PartOf(text, bounds[k], bounds[k + 1]));
        std::uint64_t line = 1;
        if (turns.WaitToStart(k, line, outcome.guessedStrings, outcome.laterStrings))
            piece._parsePiece(*this, path, seeds, bounds[k], bounds[k + 1], line, outcome);
    };
    for (std::size_t k = 1; k < count; ++k) {
        try {
            threads.emplace_back(runPiece, k);
        } catch (const std::system_error&) {
            return _dropPieces(turns, threads);  // no thread to be had: in one go
        }
    }

    // The first piece, here: it is the file's own tree. Its declarations
    // and the later pieces' functions are the names all are typed with.
    std::string* heldLines = _____LOGGER::Logger::HeldLinesOfThisThread();
    ParseRun run;
    _parseFirstPiece(path, lowered, run, bounds[1], outcomes[0]);
    turns.Tell(0, {CountLineEnds(text, 0, bounds[1]), {}, {}});
    if (outcomes[0].error) return _dropPieces(turns, threads);
    const BoundaryState firstEnd = _boundaryState();  // compared once the threads learnt theirs
    _run = nullptr;
    fileNames = std::make_unique<PiecePreparation>(_root);
    const std::vector<PieceTurns::Part>& parts = turns.WaitForAllParts();
    for (std::size_t k = 1; k < count; ++k)
        for (const GuessedFunction& function : parts[k].functions)
            fileNames->AddFunction(LuaSafeName(function.name), function.returns);
    seeds.fileNames = fileNames.get();
    turns.Go(true);
    for (std::thread& thread : threads) thread.join();
    outcomes[0].atBoundary = outcomes[1].boundary == firstEnd;
    if (!_piecesAgree(outcomes, parts)) return _dropPieces(turns, threads);

    _joinPieces();
    UseScriptNames(&_root.Names());
    fileNames->PreparePiece(_root);
    _root.WriteAhead();
    // An entry logged while writing would stand elsewhere among the
    // parser's in a parse in one go, which writes between its batches.
    if (_root.WroteLogAhead()) return _dropPieces(turns, threads);
    for (const PieceOutcome& outcome : outcomes) {
        if (heldLines) heldLines->append(outcome.log);
        else _____LOGGER::GlobalLogger().WriteLines(outcome.log);
    }
    _endFile();
    return true;
}

void Parser2::_parseFirstPiece(const std::string& path, vjass::StageOutput& lowered, ParseRun& run, std::size_t end,
                               PieceOutcome& outcome) {
    std::string* heldLines = _____LOGGER::Logger::HeldLinesOfThisThread();
    _____LOGGER::Logger::HoldThisThreadsLines(&outcome.log);
    try {
        _startFile(path, run, true, end);
        _installScriptNames(lowered);
        _root.RecordAsPiece();
        _lexPiece(0, end);
        _root.StopRecording();
    } catch (...) {
        outcome.error = std::current_exception();
    }
    _____LOGGER::Logger::HoldThisThreadsLines(heldLines);
}

// The pieces do not make the file: their threads are told so and joined,
// and the file is parsed in one go.
bool Parser2::_dropPieces(PieceTurns& turns, std::vector<std::thread>& threads) {
    turns.Go(false);
    for (std::thread& thread : threads)
        if (thread.joinable()) thread.join();
    _run = nullptr;
    _pieces.clear();
    _root.Reset();
    return false;
}

bool Parser2::_piecesAgree(const std::vector<PieceOutcome>& outcomes, const std::vector<PiecePart>& parts) const {
    const std::size_t count = outcomes.size();
    const auto rootOf = [this](std::size_t k) -> const RootNode& { return k == 0 ? _root : _pieces[k - 1]->_root; };
    for (std::size_t k = 0; k < count; ++k) {
        if (outcomes[k].error || outcomes[k].streamedApart) return false;
        if (k + 1 < count && (!outcomes[k].atBoundary || outcomes[k].declaredTypes)) return false;
        if (rootOf(k).MayHoldMethods()) return false;
    }
    for (const Node* sub : _root.Subnodes()) {
        if (sub->GetKind() == KindClass) return false;
        if (sub->GetKind() == KindGlobalDeclaration && static_cast<const GlobalDeclaration*>(sub)->IsDefine())
            return false;
    }
    // The later pieces were typed with the first piece's declarations and
    // the functions their lines seemed to declare: they must be the ones
    // they do declare, in order, and no later piece may declare a global.
    for (std::size_t k = 1; k < count; ++k) {
        const RootNode& piece = rootOf(k);
        if (piece.PieceDeclaredGlobals() || piece.PieceDeclaredDefinesOrClasses()) return false;
        const std::vector<RootNode::PieceFunction>& declared = piece.PieceFunctions();
        const std::vector<GuessedFunction>& guessed = parts[k].functions;
        if (declared.size() != guessed.size()) return false;
        for (std::size_t i = 0; i < declared.size(); ++i)
            if (declared[i].name != LuaSafeName(guessed[i].name) || declared[i].returns != guessed[i].returns)
                return false;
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

// The pieces agree: their text follows the root's nodes, whose writer
// knows the string globals of the whole file, as the whole tree's would.
void Parser2::_joinPieces() {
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
}

}  // namespace cJass
