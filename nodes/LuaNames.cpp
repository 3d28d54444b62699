#define TARVELIN_LOG_SOURCE "cJassNodes.cpp"
// The rules that look at an operand's place in the tree: the Lua name of an
// identifier inside a class method ("this." for members reached through the
// instance), whether an identifier names a string variable, and whether a
// "+" stands next to a string and so means concatenation.
#include "support/Settings.h"
#include "nodes/ClassNodes.h"
#include "nodes/FunctionNodes.h"
#include "nodes/LuaExpressions.h"
#include "nodes/OperationObject.h"
#include "nodes/RootNode.h"
#include "nodes/TreeOperation.h"
#include "support/Logger.h"

namespace cJass {

namespace {

// The text of an operation; other nodes have none (an empty text, which
// names nothing).
std::string_view OperationText(const Node* node) {
    if (!node || node->GetKind() != KindOperation) return {};
    return static_cast<const OperationObject*>(node)->Text();
}

using treeoperation::NearestFunction;
using treeoperation::Topmost;

// The index of node among its parent's subnodes, or the count when absent.
// The operators of one expression are looked up in writing order, so the
// search starts where the previous one ended: a long chain of "+" costs
// linear time, not quadratic. The hint only chooses where to start looking.
std::size_t PositionInParent(const Node* node, const SubnodeList& siblings) {
    thread_local const SubnodeList* hintList = nullptr;
    thread_local std::size_t hintIndex = 0;
    const std::size_t count = siblings.size();
    const std::size_t start = hintList == &siblings && hintIndex < count ? hintIndex : 0;
    for (std::size_t pass = 0; pass < 2; ++pass) {
        const std::size_t from = pass == 0 ? start : 0;
        const std::size_t to = pass == 0 ? count : start;
        for (std::size_t i = from; i < to; ++i) {
            if (siblings[i] == node) {
                hintList = &siblings;
                hintIndex = i;
                return i;
            }
        }
    }
    return count;
}

}  // namespace

LuaNameForm NameForm(const OperationObject* node) {
    if (const RootNode* tree = node->Root(); tree && !tree->MayHoldMethods()) return LuaNameForm::Plain;
    const std::string_view name = node->Text();
    const Method* method = nullptr;
    for (const Node* up = node->GetParent(); up; up = up->GetParent()) {
        if (up->GetKind() == KindFunction) return LuaNameForm::Plain;
        if (up->GetKind() == KindMethod) {
            method = static_cast<const Method*>(up);
            break;
        }
    }
    if (!method) return LuaNameForm::Plain;

    // In a static method only the local holding the instance being built
    // stands for the instance.
    if (method->IsStatic())
        return !method->InstanceLocal().empty() && method->InstanceLocal() == name ? LuaNameForm::This
                                                                                   : LuaNameForm::Plain;

    const Node* owner = method->GetParent();
    if (!owner || owner->GetKind() != KindClass) return LuaNameForm::Plain;
    if (!static_cast<const Class*>(owner)->IsInstanceName(name)) return LuaNameForm::Plain;

    const Node* parent = node->GetParent();
    const SubnodeList& siblings = parent->Subnodes();
    if (siblings.size() <= 2 || siblings[0] == node || siblings[1] == node)
        return LuaNameForm::ThisMember;
    // Right after a "." the name is already a member of another object.
    const std::size_t at = PositionInParent(node, siblings);
    const std::string_view before = at > 0 && at < siblings.size() ? OperationText(siblings[at - 1]) : "";
    if (before == ".") return LuaNameForm::Plain;
    return LuaNameForm::ThisMember;
}

void WriteLuaName(OutputInterface& sink, const OperationObject* node) {
    switch (NameForm(node)) {
        case LuaNameForm::This: sink.Put("this"); return;
        case LuaNameForm::ThisMember: sink.Put("this."); break;
        case LuaNameForm::Plain: break;
    }
    sink.Put(node->Text());
}

bool OperationObject::HasNeighbourStrings() const {
    Node* owner = GetParent();
    if (owner && owner->IsString()) return true;

    // The texts of the operands on both sides, for the name lookups below.
    std::string_view collected[2];
    if (owner) {
        const SubnodeList& siblings = owner->Subnodes();
        std::size_t at = PositionInParent(this, siblings);
        if (at > 0 && at < siblings.size()) {
            const Node* before = siblings[at - 1];
            if (before->IsString()) return true;
            if (IsOp(before, OpType::Index)) {
                // An indexed operand: the name is the node before its indexes.
                std::size_t i = at - 1;
                for (; i > 0 && IsOp(siblings[i], OpType::Index); --i)
                    if (siblings[i]->IsString()) return true;
                const Node* indexed = siblings[i];
                if (!IsOp(indexed, OpType::Index)) {
                    if (indexed->IsString()) return true;
                    collected[0] = OperationText(indexed);
                } else if (indexed->IsString()) {
                    return true;
                }
            } else {
                collected[0] = OperationText(before);
            }
        }
        if (at + 1 < siblings.size()) {
            const Node* after = siblings[at + 1];
            if (after->IsString()) return true;
            collected[1] = OperationText(after);
        }
    }

    Node* function = NearestFunction(owner);
    Node* top = Topmost(owner);
    RootNode* treeRoot = top && top->GetKind() == KindRoot ? static_cast<RootNode*>(top) : nullptr;
    auto anyIn = [&collected](const Node* names) {
        for (std::string_view name : collected)
            if (!name.empty() && names->HasIdentifier(name)) return true;
        return false;
    };
    if (function && anyIn(function)) return true;
    if (treeRoot) return anyIn(treeRoot);
    TLOG(_____LOGGER::Critical, "cJass::OperationObject::HasNeighbourStrings",
         "OperationObject::HasNeighbourStrings: Root node not found.");
    return false;
}

}  // namespace cJass
