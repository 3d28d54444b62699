#define TARVELIN_LOG_SOURCE "cJassNodes.cpp"
// The node base every tree element shares: construction from the parent,
// attaching children (with the registration of top-level names and the
// nesting limit), subnode access, indentation, the node factory and the
// names log lines give to nodes.
#include "nodes/Node.h"

#include <cstddef>
#include <new>
#include <stdexcept>

#include "nodes/ClassNodes.h"
#include "nodes/Declarations.h"
#include "nodes/FunctionNodes.h"
#include "nodes/NodeArena.h"
#include "nodes/OperationObject.h"
#include "nodes/RootNode.h"
#include "support/Logger.h"

namespace cJass {

// Per thread: the files of a folder run may be written on threads of their own.
thread_local int indentOffset = 0;

// A node of a tree owns nothing through its subnodes (the arena frees them
// all at once); a node made outside any tree holds its loose subnodes and
// keeps its list on the heap.
Node::~Node() {
    if (!loose) return;
    for (Node* child : subnodes)
        if (child->loose) ReleaseLoose(child);
    subnodes.FreeHeap();
}

void Node::CountNodes() {
    if (root) root->AddToTotal(subnodes.size());
    for (Node* child : subnodes) child->CountNodes();
}

void Node::AddIdentifier(const std::string&) {}

bool Node::HasIdentifier(std::string_view) const { return false; }

std::string Node::GetValue() const { return {}; }

namespace {

// The name a function or global declaration registers under when it is
// attached directly to the root.
bool TopLevelName(const Node& child, std::string_view& name) {
    if (child.GetKind() == KindFunction) name = static_cast<const Function&>(child).Name();
    else if (child.GetKind() == KindGlobalDeclaration) name = static_cast<const GlobalDeclaration&>(child).Name();
    else return false;
    return true;
}

[[noreturn]] void ThrowTooDeep() {
    throw std::runtime_error("Nesting is too deep: more than 2000 levels of blocks, parentheses or indexes.");
}

}  // namespace

void Node::AddPrepared(Node& child) {
    PrepareChild(child);
    if (!child.loose) {
        subnodes.push_back(&child, [this] { return ListArena(); });
        return;
    }
    // A loose child lives as long as this node holds it: a loose parent
    // releases it when it is freed, a tree when the tree is freed.
    if (!loose) root->Arena()->ReserveAdoption();
    subnodes.push_back(&child, [this] { return ListArena(); });
    if (loose) RetainLoose(&child);
    else root->Arena()->AdoptLoose(&child);
}

void Node::PrepareChild(Node& child) {
    const int childNesting = nesting + 1;
    if (childNesting > kMaxNesting) ThrowTooDeep();
    // A node of a tree lives in that tree's arena: under a node of another
    // tree, or of none, it would be freed with a tree that does not hold it.
    if (!child.loose && child.root != root)
        throw std::logic_error("Node::AddSubnode: a node of one tree cannot join another.");

    // A child normally arrives without subnodes (the parser grows the tree in
    // place). Should a built subtree be attached, its deepest node must obey
    // the limit too, and its nodes learn their nesting and root below.
    using Pending = std::vector<std::pair<Node*, int>>;
    const bool subtree = !child.subnodes.empty();
    if (subtree) {
        Pending pending{{&child, childNesting}};
        while (!pending.empty()) {
            auto [node, level] = pending.back();
            pending.pop_back();
            if (level > kMaxNesting) ThrowTooDeep();
            for (Node* sub : node->subnodes) pending.emplace_back(sub, level + 1);
        }
    }

    if (child.depth == 0) child.depth = depth + 1;
    if (GetKind() == KindRoot) {
        if (std::string_view name; TopLevelName(child, name)) static_cast<RootNode*>(this)->AddGlobalId(name);
        static_cast<RootNode*>(this)->NoteTopLevel(child);
    }
    child.root = root;
    child.parent = this;
    child.nesting = static_cast<std::int16_t>(childNesting);
    mayNeedTypes |= child.mayNeedTypes;
    // A method made outside any tree joins this one here.
    if (root && child.GetKind() == KindMethod) root->NoteMethod();
    if (subtree) {
        Pending pending;
        for (Node* sub : child.subnodes) pending.emplace_back(sub, childNesting + 1);
        while (!pending.empty()) {
            auto [node, level] = pending.back();
            pending.pop_back();
            node->nesting = static_cast<std::int16_t>(level);
            node->root = root;
            if (root && node->GetKind() == KindMethod) root->NoteMethod();
            for (Node* sub : node->subnodes) pending.emplace_back(sub, level + 1);
        }
    }
}

NodePtr Node::AtNode(std::size_t index) const {
    if (index >= subnodes.size()) throw std::runtime_error("Node::AtNode: Out of subnode's list boundaries.");
    return NodePtr::Share(subnodes[index]);
}

Node* Node::GetPreviousSibling() const {
    if (!parent) return nullptr;
    const SubnodeList& siblings = parent->subnodes;
    for (std::size_t i = 1; i < siblings.size(); ++i)
        if (siblings[i] == this) return siblings[i - 1];
    return nullptr;
}

void Node::WriteIndent(OutputInterface& out, int n) const {
    // All the tabs of a line go out in one piece.
    static constexpr std::string_view kTabs =
        "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
        "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
    long long count = static_cast<long long>(depth) - n - indentOffset;
    // Nearly every line is indented by fewer than 16 tabs.
    if (count > 0 && count <= 16) {
        out.PutFromSixteen(kTabs.data(), static_cast<std::size_t>(count));
        return;
    }
    while (count > 0) {
        std::size_t piece = count < static_cast<long long>(kTabs.size()) ? static_cast<std::size_t>(count)
                                                                           : kTabs.size();
        out.Put(kTabs.substr(0, piece));
        count -= static_cast<long long>(piece);
    }
}

void Node::ReportWrongArgs(const char* function, const char* message, std::size_t got, const char* expected,
                           const Args& args) {
    TLOG(_____LOGGER::Critical, function, message, got, ", expected", expected);
    TLOG(_____LOGGER::Debug, function, "Args:", args);
}

namespace {

// The node kinds that keep texts or lists on the heap, whose destructors
// must run before their tree's blocks are reused.
// Operations, comments, functions and declarations keep their texts inside
// themselves or in the arena.
template <typename T>
constexpr bool kOwnsHeapMemory = true;
template <>
constexpr bool kOwnsHeapMemory<OperationObject> = false;
template <>
constexpr bool kOwnsHeapMemory<Comment> = false;
template <>
constexpr bool kOwnsHeapMemory<Function> = false;
template <>
constexpr bool kOwnsHeapMemory<GlobalDeclaration> = false;
template <>
constexpr bool kOwnsHeapMemory<LocalDeclaration> = false;

}  // namespace

// Nodes of a tree come from its root's arena; a node made without a tree
// gets ordinary memory, with a count of its holders before it.
template <typename T>
T* Node::Make(Node* parent, OutputInterface* sink) {
    if (parent && parent->root) {
        NodeArena& arena = *parent->root->Arena();
        if constexpr (kOwnsHeapMemory<T>) arena.ReserveDestructor();
        T* node = new (arena.Allocate(sizeof(T), alignof(T))) T(parent, sink);
        if constexpr (kOwnsHeapMemory<T>) arena.AddDestructor(node);
        return node;
    }
    char* memory = static_cast<char*>(::operator new(kLooseHeaderBytes + sizeof(T)));
    T* node;
    try {
        node = new (memory + kLooseHeaderBytes) T(parent, sink);
    } catch (...) {
        ::operator delete(memory);
        throw;
    }
    new (memory) LooseHeader{0, sink};
    node->loose = true;
    return node;
}

void Node::RetainLoose(Node* node) noexcept { ++node->Header()->references; }

void Node::ReleaseLoose(Node* node) noexcept {
    LooseHeader* header = node->Header();
    if (--header->references != 0) return;
    node->~Node();
    header->~LooseHeader();
    ::operator delete(static_cast<void*>(header));
}

NodePtr NodePtr::Share(Node* node) noexcept {
    NodePtr handle;
    handle.node_ = node;
    if (node && !node->loose) handle.arena_ = node->root->Arena();
    handle.Retain();
    return handle;
}

void NodePtr::Retain() const noexcept {
    if (arena_) arena_->Retain();
    else if (node_) Node::RetainLoose(node_);
}

void NodePtr::Drop() noexcept {
    if (arena_) arena_->Release();
    else if (node_) Node::ReleaseLoose(node_);
    node_ = nullptr;
    arena_ = nullptr;
}

OperationObject* CreateTreeOperation(Node& parent, OutputInterface* sink) {
    if (!parent.Root()) throw std::logic_error("CreateTreeOperation: the parent belongs to no tree.");
    return Node::Make<OperationObject>(&parent, sink);
}

namespace {

Node* MakeNode(int kind, Node* parent, OutputInterface* sink) {
    switch (kind) {
        case KindFunction: return Node::Make<Function>(parent, sink);
        case KindComment: return Node::Make<Comment>(parent, sink);
        case KindOperation: return Node::Make<OperationObject>(parent, sink);
        case KindLocalDeclaration: return Node::Make<LocalDeclaration>(parent, sink);
        case KindGlobalDeclaration: return Node::Make<GlobalDeclaration>(parent, sink);
        case KindTypeDef: return Node::Make<TypeDef>(parent, sink);
        case KindClass: return Node::Make<Class>(parent, sink);
        case KindMethod: return Node::Make<Method>(parent, sink);
        default: throw std::runtime_error("Error! Node RootNode cannot be produced!");
    }
}

}  // namespace

NodePtr CreateNode(int kind, Node* parent, OutputInterface* sink) { return NodePtr::Share(MakeNode(kind, parent, sink)); }

Node* CreateTreeNode(int kind, Node& parent, OutputInterface* sink) {
    if (!parent.Root()) throw std::logic_error("CreateTreeNode: the parent belongs to no tree.");
    return MakeNode(kind, &parent, sink);
}

std::string NodeTypeName(const Node* node) {
    if (!node) return "Undefined";
    switch (node->GetKind()) {
        case KindRoot: return "RootNode";
        case KindFunction: return "Function";
        case KindComment: return "Comment";
        case KindOperation: {
            std::string name = "OperationObject(";
            name += OpTypeName(static_cast<const OperationObject*>(node)->GetOpType());
            name += ")";
            return name;
        }
        case KindLocalDeclaration: return "LocalDeclaration";
        default: return "Undefined";
    }
}

}  // namespace cJass
