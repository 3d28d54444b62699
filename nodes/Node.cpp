#define TARVELIN_LOG_SOURCE "cJassNodes.cpp"
// The node base every tree element shares: construction from the parent,
// attaching children (with the registration of top-level names and the
// nesting limit), subnode access, indentation, the node factory and the
// names log lines give to nodes.
#include "nodes/Node.h"

#include <stdexcept>

#include "nodes/ClassNodes.h"
#include "nodes/Declarations.h"
#include "nodes/FunctionNodes.h"
#include "nodes/NodeArena.h"
#include "nodes/OperationObject.h"
#include "nodes/RootNode.h"
#include "support/Logger.h"

namespace cJass {

int indentOffset = 0;

Node::Node(NodeKind kind, Node* parent, OutputInterface* sink)
    : sink(sink), parent(parent), kind(static_cast<std::uint8_t>(kind)) {
    if (parent) {
        depth = parent->depth;
        root = parent->root;
    }
}

Node::~Node() = default;

void Node::CountNodes() {
    if (root) root->AddToTotal(subnodes.size());
    for (const NodePtr& child : subnodes) child->CountNodes();
}

void Node::AddIdentifier(const std::string&) {}

bool Node::HasIdentifier(std::string_view) const { return false; }

std::string Node::GetValue() const { return {}; }

namespace {

// The name a function or global declaration registers under when it is
// attached directly to the root.
const std::string* TopLevelName(const Node& child) {
    if (child.GetKind() == KindFunction) return &static_cast<const Function&>(child).Name();
    if (child.GetKind() == KindGlobalDeclaration) return &static_cast<const GlobalDeclaration&>(child).Name();
    return nullptr;
}

[[noreturn]] void ThrowTooDeep() {
    throw std::runtime_error("Nesting is too deep: more than 2000 levels of blocks, parentheses or indexes.");
}

}  // namespace

void Node::AddSubnode(const NodePtr& child) {
    if (!child) return;
    if (!AdoptLeaf(*child)) PrepareChild(*child);
    subnodes.push_back(child, ListArena());
}

void Node::AddSubnode(NodePtr&& child) {
    if (!child) return;
    if (!AdoptLeaf(*child)) PrepareChild(*child);
    subnodes.push_back(std::move(child), ListArena());
}

// The common case in short: a new leaf, below the nesting limit, under a
// node that is not the root (which registers names). False leaves the
// child to PrepareChild.
bool Node::AdoptLeaf(Node& child) {
    const int childNesting = nesting + 1;
    if (!child.subnodes.empty() || kind == KindRoot || childNesting > kMaxNesting) return false;
    if (child.depth == 0) child.depth = depth + 1;
    child.root = root;
    child.parent = this;
    child.nesting = static_cast<std::int16_t>(childNesting);
    return true;
}

NodeArena* Node::ListArena() const { return root ? root->Arena() : nullptr; }

void Node::PrepareChild(Node& child) {
    const int childNesting = nesting + 1;
    if (childNesting > kMaxNesting) ThrowTooDeep();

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
            for (const NodePtr& sub : node->subnodes) pending.emplace_back(sub.get(), level + 1);
        }
    }

    if (child.depth == 0) child.depth = depth + 1;
    if (kind == KindRoot) {
        if (const std::string* name = TopLevelName(child)) static_cast<RootNode*>(this)->AddGlobalId(*name);
    }
    child.root = root;
    child.parent = this;
    child.nesting = static_cast<std::int16_t>(childNesting);
    if (subtree) {
        Pending pending;
        for (const NodePtr& sub : child.subnodes) pending.emplace_back(sub.get(), childNesting + 1);
        while (!pending.empty()) {
            auto [node, level] = pending.back();
            pending.pop_back();
            node->nesting = static_cast<std::int16_t>(level);
            node->root = root;
            for (const NodePtr& sub : node->subnodes) pending.emplace_back(sub.get(), level + 1);
        }
    }
}

NodePtr Node::AtNode(std::size_t index) const {
    if (index >= subnodes.size()) throw std::runtime_error("Node::AtNode: Out of subnode's list boundaries.");
    return subnodes[index];
}

Node* Node::GetPreviousSibling() const {
    if (!parent) return nullptr;
    const SubnodeList& siblings = parent->subnodes;
    for (std::size_t i = 1; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return siblings[i - 1].get();
    return nullptr;
}

void Node::WriteIndent(int n) const {
    // All the tabs of a line go out in one piece.
    static constexpr std::string_view kTabs =
        "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
        "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
    long long count = static_cast<long long>(depth) - n - indentOffset;
    while (count > 0) {
        std::size_t piece = count < static_cast<long long>(kTabs.size()) ? static_cast<std::size_t>(count)
                                                                           : kTabs.size();
        sink->Put(kTabs.substr(0, piece));
        count -= static_cast<long long>(piece);
    }
}

void Node::WriteSubnodes() const {
    for (const NodePtr& child : subnodes) child->ToLua();
}

void Node::PutParamNames(const std::vector<std::string>& params) const {
    for (std::size_t i = 1; i < params.size(); i += 2) {
        if (i > 1) Put(", ");
        Put(params[i]);
    }
}

void Node::PutParamAnnotations(const std::vector<std::string>& params, int indent) const {
    for (std::size_t i = 0; i + 1 < params.size(); i += 2) {
        PutNewLine();
        if (indent >= 0) WriteIndent(indent);
        Put("---@param ");
        Put(params[i + 1]);
        Put(" ");
        Put(params[i]);
    }
}

void Node::ReportWritten() const {
    if (root) root->NodeWritten();
}

void Node::ReportWrongArgs(const char* function, const char* message, std::size_t got, const char* expected,
                           const Args& args) {
    TLOG(_____LOGGER::Critical, function, message, got, ", expected", expected);
    TLOG(_____LOGGER::Debug, function, "Args:", args);
}

namespace {

// Nodes of a tree come from its root's arena; a node made without a tree
// gets ordinary memory.
template <typename T>
std::shared_ptr<T> Make(Node* parent, OutputInterface* sink) {
    if (parent && parent->Root()) return std::allocate_shared<T>(ArenaAllocator<T>(parent->Root()->Arena()), parent, sink);
    return std::make_shared<T>(parent, sink);
}

}  // namespace

std::shared_ptr<OperationObject> CreateOperation(Node* parent, OutputInterface* sink) {
    return Make<OperationObject>(parent, sink);
}

NodePtr CreateNode(int kind, Node* parent, OutputInterface* sink) {
    switch (kind) {
        case KindFunction: return Make<Function>(parent, sink);
        case KindComment: return Make<Comment>(parent, sink);
        case KindOperation: return Make<OperationObject>(parent, sink);
        case KindLocalDeclaration: return Make<LocalDeclaration>(parent, sink);
        case KindGlobalDeclaration: return Make<GlobalDeclaration>(parent, sink);
        case KindTypeDef: return Make<TypeDef>(parent, sink);
        case KindClass: return Make<Class>(parent, sink);
        case KindMethod: return Make<Method>(parent, sink);
        default: throw std::runtime_error("Error! Node RootNode cannot be produced!");
    }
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
