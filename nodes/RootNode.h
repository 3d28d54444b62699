// The top of one file's tree: the registry of global names, the string-typed
// global names, and the nodes-written progress count.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "nodes/Node.h"
#include "nodes/NodeArena.h"
#include "nodes/TextSet.h"

using ProgressCallback = std::function<void(std::int32_t done, std::int32_t total)>;

namespace cJass {

class RootNode : public Node {
public:
    explicit RootNode(OutputInterface* sink);
    ~RootNode() override;

    void CountNodes() override;
    void ToLua() override;
    void InitData(const Args& args) override;
    void AddIdentifier(const std::string& name) override;
    bool HasIdentifier(std::string_view name) const override;

    void AddGlobalId(const std::string& name);
    void AssertGlobalId(const std::string& name) const;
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

    // Where the nodes of the current file are allocated; Reset starts a new
    // one (the old one lives on until its last node is gone).
    NodeArena* Arena() const { return arena; }

private:
    void ReportProgress() const;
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
};

}  // namespace cJass
