// The top of one file's tree: the registry of global names, the string-typed
// global names, and the nodes-written progress count.
#pragma once

#include <exception>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "nodes/ForwardReferences.h"
#include "nodes/Node.h"
#include "nodes/NodeArena.h"
#include "nodes/OperandWraps.h"
#include "nodes/ScriptNames.h"
#include "nodes/TextSet.h"

using ProgressCallback = std::function<void(std::int32_t done, std::int32_t total)>;

namespace cJass {

class TopLevelPreparation;
class PiecePreparation;

// The openings an OperandWrap can hold, and the helpers they call.
enum class WrapOpening : char { Paren = '(', Division = 'd', Remainder = 'm', Wrap32 = 'w' };

// The Lua helpers a file may need, each written once at its top, on a line
// of its own. JASS divides integers toward zero and stops the thread on a
// division by zero, where Lua's "//" floors; its remainder follows that
// division (the sign of the dividend), where Lua's "%" floors; and its
// integers are 32 bits, where Lua's are 64.
enum class Helper : std::uint8_t { Division = 1, Remainder = 2, Wrap32 = 4 };

inline constexpr std::string_view kIntDivisionHelper =
    "local function __jdiv(a, b) local q = a // b if q < 0 and q * b ~= a then q = q + 1 end return q end";
inline constexpr std::string_view kRemainderHelper =
    "local function __jmod(a, b) if b == 0 then error(\"attempt to divide by zero\", 2) end "
    "return math.fmod(a, b) end";
inline constexpr std::string_view kWrap32Helper =
    "local function __jint(x) return (x + 0x80000000) % 0x100000000 - 0x80000000 end";

class RootNode : public Node {
    friend class Node;

public:
    explicit RootNode(OutputInterface* sink);
    ~RootNode() override;

    void CountNodes() override;
    void ToLua() override;
    void InitData(const Args& args) override;
    void AddIdentifier(const std::string& name) override;
    // Inline: every identifier of the file asks, and nearly all are refused
    // by the index's filter while the file is parsed.
    bool HasIdentifier(std::string_view name) const override {
        if (!writingBatch && !stringIdIndex.MayContain(name)) return false;
        return HasIdentifierSlow(name);
    }

    // Whether a method was ever made in or attached to this tree (since its
    // nodes were last all freed): only under a method does an identifier
    // have another Lua form than its name, so the writer of a tree without
    // any asks no further.
    void NoteMethod() { holdsMethods = true; }
    bool MayHoldMethods() const { return holdsMethods; }

    void AddGlobalId(std::string_view name);
    void AssertGlobalId(std::string_view name) const;
    // Called once per written node: only a count unless a callback is set.
    void NodeWritten() {
        ++nodesWritten;
        if (progressCallback) ReportProgress();
    }
    void Reset();
    void SetProgressCallback(std::shared_ptr<ProgressCallback> callback);

    std::int32_t NodesTotal() const {
        if (pendingCounts > 0) const_cast<RootNode*>(this)->CountPending();
        return nodesTotal;
    }
    std::int32_t NodesWritten() const { return nodesWritten; }
    void AddToTotal(std::size_t count) { nodesTotal += static_cast<std::int32_t>(count); }

    // Where the nodes of the current file are allocated; Reset frees them
    // and keeps the blocks for the next file.
    NodeArena* Arena() const { return arena; }

    // Set while the tree is prepared for writing (see TreePreparation.h).
    OperandWrap& WrapOf(const Node* operand) { return operandWraps.Of(operand); }
    const OperandWrap* FindWrap(const Node* operand) const { return operandWraps.Find(operand); }
    void MarkHelperUsed(Helper helper) { helpers |= static_cast<std::uint8_t>(helper); }
    bool UsesHelper(Helper helper) const { return (helpers & static_cast<std::uint8_t>(helper)) != 0; }
    // Names the vJass stage made up for this file (empty for other files).
    ScriptNames& Names() { return scriptNames; }
    const ScriptNames& Names() const { return scriptNames; }

    // Forgets what an earlier preparation found, before a new one.
    void ClearPreparation() {
        operandWraps.Clear();
        helpers = 0;
    }

    // Writing the file as it is parsed (RootStreaming.cpp; Parser2.cpp says
    // when). After BeginStreaming, each WriteAndFreeSubnodes prepares the
    // top-level nodes the root holds, writes them to the sink, which keeps
    // the text (OutputInterface::BeginCapture), and frees them; ToLua then
    // writes the helpers, the kept text and the initializers, the file as
    // the whole tree would write it, unless a lookup missed a name declared
    // further down (References().LaterDeclarationMissed()).
    void BeginStreaming();
    // A later piece of a file parsed in pieces streams too, typed with the
    // names of the whole file (see PiecePreparation).
    void BeginStreaming(const PiecePreparation& fileNames);
    void WriteAndFreeSubnodes();
    // The last batch, and the end of the kept text.
    void FinishStreaming();
    bool Streamed() const { return streaming != nullptr; }
    ForwardReferences& References() { return references; }

    // A file parsed in pieces at the same time (Parser2::_parseInPieces):
    // each piece is a tree of its own, and the first one's root writes the
    // others' nodes after its own, with the helpers any of them uses. While
    // a piece is parsed, its root records the global names it registers,
    // which tell whether an earlier piece declares one of them too.
    void RecordAsPiece() { piece = true; }
    void StopRecording() { piece = false; }
    const std::vector<std::string>& PieceGlobalIds() const { return pieceGlobalIds; }
    // What a piece declared at its top level, as it was attached (a
    // streamed piece frees its nodes): its functions with their return
    // types, and whether it declared a global, a define or a class.
    struct PieceFunction {
        std::string name, returns;
    };
    const std::vector<PieceFunction>& PieceFunctions() const { return pieceFunctions; }
    bool PieceDeclaredGlobals() const { return pieceDeclaredGlobals; }
    bool PieceDeclaredDefinesOrClasses() const { return pieceDeclaredDefinesOrClasses; }
    void NoteTopLevel(const Node& child) {
        if (piece) NotePieceChild(child);
    }
    // String globals the writer of a streamed piece knows of, declared by
    // later pieces (the parser does not).
    void KnowWrittenStringIds(const std::vector<std::string>& names) {
        for (const std::string& name : names) preparedStringIds.insert(name);
    }

    bool HasGlobalId(std::string_view name) const { return globalIds.contains(name); }
    const std::vector<std::string>& StringIds() const { return stringIds; }
    // The writer's lookups see the string globals of every piece, as they
    // would in the file's whole tree.
    void AddStringIdsOf(const RootNode& other) { KnowStringIds(other.stringIds); }
    void KnowStringIds(const std::vector<std::string>& names) {
        for (const std::string& name : names) stringIdIndex.insert(name);
    }
    // next's text, which it kept as it was streamed, is written after this
    // root's nodes.
    void AddFollowingRoot(RootNode& next) { following.push_back(&next); }
    const std::vector<RootNode*>& FollowingRoots() const { return following; }
    // A following root writes its nodes ahead (on a thread of its own,
    // once prepared): to text its own sink keeps, with its log entries
    // held, until the root it follows writes them in their place.
    void WriteAhead();
    // Writing ahead logged an entry or failed: the whole tree, written in
    // its turn, might have put the entry elsewhere among the parser's.
    bool WroteLogAhead() const { return !ahead.log.empty() || ahead.error; }

private:
    void ReportProgress() const;
    // What ToLua writes before the top-level nodes: the helpers used and,
    // when the first node is a comment that follows code on its line (and
    // so would follow the last helper), a line end.
    void WriteHelpers(bool firstFollowsCode);
    void WriteInitializers();
    void WriteSubnodesKept();
    // The counts ToLua put off, made now.
    void CountPending();

    // Only membership matters, so a hash set does: every global and every
    // local of the file is looked up.
    TextSet globalIds;
    std::vector<std::string> stringIds;
    // The same names as stringIds, for constant-time lookups: every
    // identifier of the file asks whether it names a string global.
    FilteredTextSet stringIdIndex;
    std::int32_t nodesTotal = 1;
    std::int32_t nodesWritten = 0;
    // The total only reaches the progress callback, so without one ToLua
    // leaves the tree walk of CountNodes until someone asks for the total.
    std::int32_t pendingCounts = 0;
    std::shared_ptr<ProgressCallback> progressCallback;
    NodeArena* arena = new NodeArena();
    OutputInterface* treeSink;
    OperandWraps operandWraps;
    std::uint8_t helpers = 0;  // Helper bits
    ScriptNames scriptNames;
    // Streaming: the names looked up in vain while a batch is prepared and
    // written (mutable: HasIdentifier, a question, records its misses); and
    // the string names that preparing made (defines of strings), which the
    // parser must not see, as it would not in the whole tree.
    mutable ForwardReferences references;
    bool writingBatch = false;
    bool holdsMethods = false;

    bool HasIdentifierSlow(std::string_view name) const;
    bool piece = false;
    std::vector<std::string> pieceGlobalIds;
    std::vector<PieceFunction> pieceFunctions;
    bool pieceDeclaredGlobals = false;
    bool pieceDeclaredDefinesOrClasses = false;
    void NotePieceChild(const Node& child);
    std::vector<RootNode*> following;
    struct Ahead {
        bool written = false;
        std::string log;
        std::exception_ptr error;
    } ahead;
    void WriteOwnAhead();
    FilteredTextSet preparedStringIds;
    // What streaming keeps between batches: the tables of the batches
    // prepared, and of the nodes freed, the one thing ToLua reads of them.
    struct Streaming;
    std::unique_ptr<Streaming> streaming;
};

// Inline here, where the root is known: every text of an operation asks,
// and every piece a node writes.
inline NodeArena* Node::ListArena() const { return loose || !root ? nullptr : root->Arena(); }
inline OutputInterface* Node::Sink() const { return loose ? Header()->sink : root->treeSink; }
inline void Node::ReportWritten() const {
    if (root) root->NodeWritten();
}

}  // namespace cJass
