// Questions the body rules ask about nodes: is it an operation, of which
// type, and does it count as a return statement.
#pragma once

#include "nodes/ClassNodes.h"
#include "nodes/OperationObject.h"

namespace cJass::queries {

inline OperationObject* Op(Node* node) {
    return node && node->GetKind() == KindOperation ? static_cast<OperationObject*>(node) : nullptr;
}

inline bool IsOpType(Node* node, OpType type) {
    const OperationObject* op = Op(node);
    return op && op->GetOpType() == type;
}

// A "return" directly in a method named create or new is made an Empty
// operation (the class writes that method's own return). It still stands
// for a return statement wherever the rules ask whether the current node is
// a Return: it is closed by the line end or ";" and holds values like one.
inline bool IsCreatorReturn(Node* node) {
    if (!IsOpType(node, OpType::Empty)) return false;
    Node* parent = node->GetParent();
    if (!parent || parent->GetKind() != KindMethod) return false;
    const std::string& name = static_cast<Method*>(parent)->Name();
    return name == "create" || name == "new";
}

inline bool IsReturnLike(Node* node) { return IsOpType(node, OpType::Return) || IsCreatorReturn(node); }

}  // namespace cJass::queries
