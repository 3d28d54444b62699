// What a root keeps while its file is written as it is parsed: the tables
// of the top-level nodes prepared so far, and of the nodes already freed
// the one thing the root's ToLua reads.
#pragma once

#include "nodes/RootNode.h"
#include "nodes/TreePreparation.h"

namespace cJass {

struct RootNode::Streaming {
    explicit Streaming(RootNode& root) : preparation(root) {}

    TopLevelPreparation preparation;
    bool started = false;           // a batch was written
    bool firstFollowsCode = false;  // the file's first node is a comment after code
};

// A comment that follows code on its line (Comment::FollowsCode); false for
// any other node.
bool IsCommentAfterCode(const Node& node);

}  // namespace cJass
