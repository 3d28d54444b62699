// The top of one file's tree: the registry of global names, the string-typed
// global names, and the nodes-written progress count.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "nodes/Node.h"
#include "nodes/NodeArena.h"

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
    bool HasIdentifier(const std::string& name) const override;

    void AddGlobalId(const std::string& name);
    void AssertGlobalId(const std::string& name) const;
    // Called once per written node: only a count unless a callback is set.
    void NodeWritten() {
        ++nodesWritten;
        if (progressCallback) ReportProgress();
    }
    void Reset();
    void SetProgressCallback(std::shared_ptr<ProgressCallback> callback);

    std::int32_t NodesTotal() const { return nodesTotal; }
    std::int32_t NodesWritten() const { return nodesWritten; }
    void AddToTotal(std::size_t count) { nodesTotal += static_cast<std::int32_t>(count); }

    // Where the nodes of the current file are allocated; Reset starts a new
    // one (the old one lives on until its last node is gone).
    const std::shared_ptr<NodeArena>& Arena() const { return arena; }

private:
    void ReportProgress() const;

    std::set<std::string> globalIds;
    std::vector<std::string> stringIds;
    // The same names as stringIds, for constant-time lookups: every
    // identifier of the file asks whether it names a string global.
    std::unordered_set<std::string> stringIdIndex;
    std::int32_t nodesTotal = 1;
    std::int32_t nodesWritten = 0;
    std::shared_ptr<ProgressCallback> progressCallback;
    std::shared_ptr<NodeArena> arena = std::make_shared<NodeArena>();
};

}  // namespace cJass
