// A root's file written as it is parsed: each batch of finished top-level
// nodes is prepared with the tables of the batches before it, written to
// the text its sink keeps, and freed, so that the tree never holds more
// than a batch and the node being parsed.
#include "nodes/RootStreaming.h"

#include "nodes/FunctionNodes.h"
#include "nodes/TreePreparation.h"

namespace cJass {

bool IsCommentAfterCode(const Node& node) {
    return node.GetKind() == KindComment && static_cast<const Comment&>(node).FollowsCode();
}

void RootNode::BeginStreaming() {
    streaming = std::make_unique<Streaming>(*this);
    treeSink->DropCaptured();
    treeSink->BeginCapture();
}

void RootNode::BeginStreaming(const PiecePreparation& fileNames) {
    BeginStreaming();
    streaming->preparation.UseFileNamesOf(fileNames);
}

void RootNode::WriteAndFreeSubnodes() {
    // A handle held outside the tree keeps the nodes it may reach: they
    // wait for a later batch.
    if (!streaming || subnodes.empty() || arena->HasHandles()) return;
    WriteSubnodesKept();
    subnodes.Forget();  // its storage goes with the arena's nodes
    arena->Rewind();
}

void RootNode::FinishStreaming() {
    if (!streaming) return;
    if (arena->HasHandles()) WriteSubnodesKept();  // written, but kept for the handles
    else WriteAndFreeSubnodes();
    treeSink->EndCapture();
}

void RootNode::WriteSubnodesKept() {
    if (subnodes.empty()) return;
    if (!streaming->started) {
        streaming->firstFollowsCode = IsCommentAfterCode(*subnodes[0]);
        streaming->started = true;
    }
    // Only the lookups of preparing and writing can differ from the whole
    // tree's: the parser's own see the same declarations either way.
    writingBatch = true;
    streaming->preparation.PrepareRootSubnodes();
    for (Node* child : subnodes) child->ToLua();
    writingBatch = false;
    // The wraps are keyed by nodes whose places the next batch takes.
    operandWraps.Clear();
}

}  // namespace cJass
