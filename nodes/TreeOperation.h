// CreateTreeOperation inline, for the parser, which makes an operation for
// most tokens: the node comes from its tree's arena as there, without the
// call. Also the initialisers of the most common operations, identifiers
// and constants, inline for the same reason (a file that calls them
// includes this header).
#pragma once

#include <new>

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
