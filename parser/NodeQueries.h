// Questions the body rules ask about nodes beyond AsOperation and IsOp:
// does it count as a return statement.
#pragma once

#include "nodes/ClassNodes.h"
#include "nodes/OperationObject.h"

namespace cJass::queries {

// A "return" directly in a method named create or new is made an Empty
// operation (the class writes that method's own return). It still stands
// for a return statement wherever the parser asks whether the current node
// is a Return: it is closed by the line end or ";" and holds values like one.
inline bool IsCreatorReturn(Node* node) {
    return IsOp(node, OpType::Empty) && IsConstructorMethod(node->GetParent());
}

inline bool IsReturnLike(Node* node) { return IsOp(node, OpType::Return) || IsCreatorReturn(node); }

}  // namespace cJass::queries
