#define TARVELIN_LOG_SOURCE "cJassNodes.cpp"
// The root of one file's tree: writes the whole file, keeps the registry of
// global names (refusing a second declaration of a name), the string-typed
// global names, and the nodes-written progress count.
#include "nodes/RootNode.h"

#include <stdexcept>

#include "support/Logger.h"

namespace cJass {

RootNode::RootNode(OutputInterface* sink) : Node(KindRoot, nullptr, sink) { root = this; }

RootNode::~RootNode() = default;

void RootNode::CountNodes() {
    AddToTotal(subnodes.size());
    for (const NodePtr& child : subnodes) child->CountNodes();
}

void RootNode::ToLua() {
    CountNodes();
    for (const NodePtr& child : subnodes) child->ToLua();
    NodeWritten();
}

void RootNode::InitData(const Args& args) {
    TLOG(_____LOGGER::Warning, "cJass::RootNode::InitData", "Attempting to initialize RootNode. Init is not needed.");
    TLOG(_____LOGGER::Debug, "cJass::RootNode::InitData", args);
}

void RootNode::AddIdentifier(const std::string& name) {
    stringIds.push_back(name);
    stringIdIndex.insert(name);
}

bool RootNode::HasIdentifier(const std::string& name) const { return stringIdIndex.count(name) != 0; }

void RootNode::AddGlobalId(const std::string& name) {
    AssertGlobalId(name);
    globalIds.insert(name);
}

void RootNode::AssertGlobalId(const std::string& name) const {
    if (globalIds.find(name) == globalIds.end()) return;
    TLOG(_____LOGGER::Warning, "cJass::RootNode::AssertGlobalId", "Redefinition of global identifier", name,
         _____LOGGER::LineBreak{}, "Please, rename it and try again.");
    throw std::runtime_error("RootNode::AddGlobalId: Failed to register global identifier.");
}

void RootNode::ReportProgress() const {
    if (*progressCallback) (*progressCallback)(nodesWritten, nodesTotal);
}

void RootNode::Reset() {
    subnodes.clear();
    globalIds.clear();
    stringIds.clear();
    stringIdIndex.clear();
    nodesTotal = 1;
    nodesWritten = 0;
    progressCallback.reset();
    arena = std::make_shared<NodeArena>();
}

void RootNode::SetProgressCallback(std::shared_ptr<ProgressCallback> callback) {
    progressCallback = std::move(callback);
}

}  // namespace cJass
