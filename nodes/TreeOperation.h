// CreateTreeOperation inline, for the parser, which makes an operation for
// most tokens: the node comes from its tree's arena as there, without the
// call. Also the initialisers of the most common operations, identifiers
// and constants, inline for the same reason (a file that calls them
// includes this header).
#pragma once

#include <new>

#include "nodes/FunctionNodes.h"
#include "nodes/LuaExpressions.h"
#include "nodes/LuaKeywords.h"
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

namespace treeoperation {

inline Node* NearestFunction(Node* from) {
    for (Node* node = from; node; node = node->GetParent())
        if (node->GetKind() == KindFunction) return node;
    return nullptr;
}

// The top of the tree that holds the node: its root, which every node of a
// tree knows; a node outside any tree has to climb to its topmost parent.
inline Node* Topmost(Node* from) {
    if (from && from->Root()) return from->Root();
    Node* top = from;
    while (top && top->GetParent()) top = top->GetParent();
    return top;
}

}  // namespace treeoperation

// Whether the node's text names a string global or a string parameter/local
// of the enclosing function.
inline bool IsStringIdentifier(const OperationObject* node) {
    const std::string_view name = node->Text();
    Node* top = treeoperation::Topmost(node->GetParent());
    // The kinds are known: their own lookups, without a virtual call.
    if (top && (top->GetKind() == KindRoot ? static_cast<const RootNode*>(top)->RootNode::HasIdentifier(name)
                                           : top->HasIdentifier(name)))
        return true;
    Node* function = treeoperation::NearestFunction(node->GetParent());
    return function && static_cast<const Function*>(function)->Function::HasIdentifier(name);
}

inline void OperationObject::InitId(std::string_view name) {
    SetType(OpType::Id);
    text.Assign(LuaSafeName(name), ListArena());
    isString = IsStringIdentifier(this);
}

inline void OperationObject::InitConstant(std::string_view literal) {
    SetType(OpType::Constant);
    text.Assign(literal, ListArena());
    constClass = static_cast<std::uint8_t>(ConstantClass(literal));
    if (ConstClass() == ConstantClassKind::String) isString = true;
}

}  // namespace cJass
