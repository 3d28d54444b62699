#define TARVELIN_LOG_SOURCE "cJassNodes.cpp"
// The root of one file's tree: writes the whole file, keeps the registry of
// global names (refusing a second declaration of a name), the string-typed
// global names, and the nodes-written progress count.
#include "nodes/RootNode.h"

#include <stdexcept>

#include "nodes/Declarations.h"
#include "nodes/FunctionNodes.h"
#include "nodes/LuaKeywords.h"
#include "nodes/RootStreaming.h"
#include "support/Logger.h"

namespace cJass {

RootNode::RootNode(OutputInterface* sink) : Node(KindRoot, nullptr, sink), treeSink(sink) { root = this; }

RootNode::~RootNode() {
    streaming.reset();
    subnodes.Forget();  // its storage goes with the arena
    arena->Detach();
}

void RootNode::CountNodes() {
    AddToTotal(subnodes.size());
    for (Node* child : subnodes) child->CountNodes();
}

void RootNode::ToLua() {
    if (progressCallback) {
        CountPending();
        CountNodes();
    } else {
        ++pendingCounts;
    }
    if (streaming) {
        WriteHelpers(streaming->firstFollowsCode);
        treeSink->WriteCaptured();
    } else {
        for (RootNode* next : following) helpers |= next->helpers;
        WriteHelpers(!subnodes.empty() && IsCommentAfterCode(*subnodes[0]));
        if (ahead.written) WriteOwnAhead();
        else
            for (Node* child : subnodes) child->ToLua();
        // The pieces that follow were written as they were parsed.
        for (RootNode* next : following) next->treeSink->WriteCapturedInto(*treeSink);
    }
    WriteInitializers();
    NodeWritten();
}

void RootNode::NotePieceChild(const Node& child) {
    switch (child.GetKind()) {
        case KindFunction: {
            const auto& function = static_cast<const Function&>(child);
            pieceFunctions.push_back({std::string(function.Name()), std::string(function.ReturnType())});
            break;
        }
        case KindGlobalDeclaration:
            pieceDeclaredGlobals = true;
            if (static_cast<const GlobalDeclaration&>(child).IsDefine()) pieceDeclaredDefinesOrClasses = true;
            break;
        case KindClass: pieceDeclaredDefinesOrClasses = true; break;
        default: break;
    }
}

void RootNode::WriteAhead() {
    std::string* held = _____LOGGER::Logger::HeldLinesOfThisThread();
    _____LOGGER::Logger::HoldThisThreadsLines(&ahead.log);
    try {
        treeSink->DropCaptured();
        treeSink->BeginCapture();
        for (Node* child : subnodes) child->ToLua();
        treeSink->EndCapture();
    } catch (...) {
        ahead.error = std::current_exception();
    }
    _____LOGGER::Logger::HoldThisThreadsLines(held);
    ahead.written = true;
}

// This root's own nodes, written ahead to text its sink kept: their log
// entries, their error or their text, after what the sink has pending.
void RootNode::WriteOwnAhead() {
    _____LOGGER::GlobalLogger().PassOn(ahead.log);
    if (ahead.error) std::rethrow_exception(ahead.error);
    treeSink->WriteCaptured();
}


void RootNode::WriteHelpers(bool firstFollowsCode) {
    const bool anyHelper = helpers != 0 || !scriptNames.Helpers().empty();
    if (UsesHelper(Helper::Division)) PutNewLine(), Put(kIntDivisionHelper);
    if (UsesHelper(Helper::Remainder)) PutNewLine(), Put(kRemainderHelper);
    if (UsesHelper(Helper::Wrap32)) PutNewLine(), Put(kWrap32Helper);
    for (const std::string& helper : scriptNames.Helpers()) {
        PutNewLine();
        Put(helper);
    }
    // A comment that would follow code on its line must not follow a helper.
    if (anyHelper && firstFollowsCode) PutNewLine();
}

// vJass runs its initializers from the map's main, right after
// InitBlizzard(). The file wraps the InitBlizzard it finds, so that the
// game's own runs first and several translated files chain in load order.
void RootNode::WriteInitializers() {
    const std::vector<std::string>& functions = scriptNames.Initializers();
    if (functions.empty()) return;
    PutNewLine();
    Put("do");
    PutNewLine();
    Put("\tlocal __previousInitBlizzard = InitBlizzard");
    PutNewLine();
    Put("\tfunction InitBlizzard()");
    PutNewLine();
    Put("\t\tif __previousInitBlizzard then __previousInitBlizzard() end");
    for (const std::string& function : functions) {
        PutNewLine();
        Put("\t\t");
        Put(LuaSafeName(function));
        Put("()");
    }
    PutNewLine();
    Put("\tend");
    PutNewLine();
    Put("end");
    PutNewLine();
}

void RootNode::CountPending() {
    for (; pendingCounts > 0; --pendingCounts) CountNodes();
}

void RootNode::InitData(const Args& args) {
    TLOG(_____LOGGER::Warning, "cJass::RootNode::InitData", "Attempting to initialize RootNode. Init is not needed.");
    TLOG(_____LOGGER::Debug, "cJass::RootNode::InitData", args);
}

void RootNode::AddIdentifier(const std::string& name) {
    stringIds.push_back(name);
    if (!streaming) {
        stringIdIndex.insert(name);
        return;
    }
    references.Declared(name, ForwardReferences::Table::StringGlobal);
    // A name the preparation makes a string (a define of a string) is not
    // one for the parser, which reads the whole file before any is prepared.
    if (writingBatch) preparedStringIds.insert(name);
    else stringIdIndex.insert(name);
}

bool RootNode::HasIdentifierSlow(std::string_view name) const {
    if (stringIdIndex.contains(name)) return true;
    if (!writingBatch) return false;
    if (preparedStringIds.contains(name)) return true;
    references.Missed(name, ForwardReferences::Table::StringGlobal);
    return false;
}

void RootNode::AddGlobalId(std::string_view name) {
    if (!globalIds.insert(name)) AssertGlobalId(name);  // reports the clash and throws
    if (piece) pieceGlobalIds.emplace_back(name);
}

void RootNode::AssertGlobalId(std::string_view name) const {
    if (!globalIds.contains(name)) return;
    TLOG(_____LOGGER::Warning, "cJass::RootNode::AssertGlobalId", "Redefinition of global identifier", name,
         _____LOGGER::LineBreak{}, "Please, rename it and try again.");
    throw std::runtime_error("RootNode::AddGlobalId: Failed to register global identifier.");
}

void RootNode::ReportProgress() const {
    if (*progressCallback) (*progressCallback)(nodesWritten, nodesTotal);
}

void RootNode::Reset() {
    subnodes.Forget();  // its storage goes with the arena's tree below
    globalIds.clear();
    stringIds.clear();
    stringIdIndex.clear();
    preparedStringIds.clear();
    nodesTotal = 1;
    nodesWritten = 0;
    pendingCounts = 0;
    progressCallback.reset();
    ClearPreparation();
    if (streaming || ahead.written) treeSink->DropCaptured();
    streaming.reset();
    references.Clear();
    writingBatch = false;
    scriptNames.Clear();
    UseScriptNames(nullptr);
    piece = false;
    pieceGlobalIds.clear();
    pieceFunctions.clear();
    pieceDeclaredGlobals = pieceDeclaredDefinesOrClasses = false;
    following.clear();
    ahead = Ahead{};
    // The blocks are reused for the next tree, unless handles outside the
    // tree still refer to its nodes: then those keep the old arena.
    if (arena->HasHandles()) {
        NodeArena* fresh = new NodeArena();
        arena->Detach();
        arena = fresh;
    } else {
        arena->Rewind();
        holdsMethods = false;  // no node of the old tree is left
    }
}

void RootNode::SetProgressCallback(std::shared_ptr<ProgressCallback> callback) {
    progressCallback = std::move(callback);
}

}  // namespace cJass
