// CreateTreeOperation inline, for the parser, which makes an operation for
// most tokens: the node comes from its tree's arena as there, without the
// call.
#pragma once

#include <new>

#include "nodes/NodeArena.h"
#include "nodes/OperationObject.h"
#include "nodes/RootNode.h"

namespace cJass {

inline OperationObject* NewTreeOperation(Node& parent, OutputInterface* sink) {
    RootNode* root = parent.Root();
    if (!root) [[unlikely]] return CreateTreeOperation(parent, sink);  // which raises the error
    void* memory = root->Arena()->Allocate(sizeof(OperationObject), alignof(OperationObject));
    return new (memory) OperationObject(&parent, sink);
}

}  // namespace cJass
