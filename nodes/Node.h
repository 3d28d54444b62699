// The base of every syntax-tree node: kind, depth, parent and root links,
// the subnodes, indentation, the node factory and the handle of a node held
// outside its tree.
#pragma once

#include <cstdint>
#include <cstddef>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "nodes/ShortText.h"
#include "nodes/SubnodeList.h"
#include "support/OutputInterface.h"

namespace cJass {

enum NodeKind : std::int32_t {
    KindRoot = 1,
    KindFunction = 2,
    KindComment = 3,
    KindOperation = 4,
    KindLocalDeclaration = 5,
    KindGlobalDeclaration = 6,
    KindTypeDef = 7,
    KindClass = 8,
    KindMethod = 9,
};

class RootNode;
class Node;
class NodeArena;
using Args = std::vector<std::string>;

// A node handed out of the tree (by CreateNode, AtNode and the calls that
// give back a node they made). The tree itself refers to its nodes by plain
// pointers; a handle keeps the node's memory alive beside it: the tree's
// arena, or for a node made outside any tree the node itself, which is
// freed with its last handle or the last node or tree it was attached to.
class NodePtr {
public:
    NodePtr() noexcept = default;
    NodePtr(std::nullptr_t) noexcept {}
    NodePtr(const NodePtr& other) noexcept : node_(other.node_), arena_(other.arena_) { Retain(); }
    NodePtr(NodePtr&& other) noexcept : node_(other.node_), arena_(other.arena_) {
        other.node_ = nullptr;
        other.arena_ = nullptr;
    }
    NodePtr& operator=(NodePtr other) noexcept {
        std::swap(node_, other.node_);
        std::swap(arena_, other.arena_);
        return *this;
    }
    ~NodePtr() { Drop(); }

    // A handle of a node of a tree, or of a node made outside any.
    static NodePtr Share(Node* node) noexcept;

    Node* get() const noexcept { return node_; }
    Node* operator->() const noexcept { return node_; }
    Node& operator*() const noexcept { return *node_; }
    explicit operator bool() const noexcept { return node_ != nullptr; }
    void reset() noexcept { NodePtr().swap(*this); }
    void swap(NodePtr& other) noexcept {
        std::swap(node_, other.node_);
        std::swap(arena_, other.arena_);
    }
    friend bool operator==(const NodePtr& a, const NodePtr& b) noexcept { return a.node_ == b.node_; }

private:
    void Retain() const noexcept;
    void Drop() noexcept;

    Node* node_ = nullptr;
    NodeArena* arena_ = nullptr;  // null for a node made outside any tree
};

// One process-wide indentation offset: the class writer sets it to 1 while it
// writes a constructor's statements one level shallower than their depth.
extern thread_local int indentOffset;

// Nesting deeper than this is refused, so that writing a tree and freeing
// nodes made outside any tree (both recursive) can never exhaust the stack.
inline constexpr int kMaxNesting = 2000;
static_assert(kMaxNesting < 32767, "a node keeps its nesting in 16 bits");

class Node {
public:
    // Inline: made for every node of a tree. A node of a tree writes to its
    // tree's sink, so only the root and nodes made outside any tree keep
    // the sink they are given (see Sink()).
    Node(NodeKind kind, Node* parent, OutputInterface*)
        : parent(parent), shape(static_cast<std::uint16_t>(kind)) {
        if (parent) {
            depth = parent->depth;
            root = parent->root;
        }
    }
    virtual void CountNodes();
    virtual ~Node();
    virtual void ToLua() = 0;
    virtual void InitData(const Args& args) = 0;
    virtual void AddIdentifier(const std::string& name);
    virtual bool HasIdentifier(std::string_view name) const;
    virtual std::string GetValue() const;

    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Appends the child, fixing its depth and root; under the root it also
    // registers function and global names (which may throw on a clash). A
    // node of a tree joins a node of the same tree only; a node made
    // outside any tree may join any node, which then keeps it alive.
    //
    // Inline: every node of a tree is attached here, nearly all as a new
    // leaf (see AdoptLeaf), which only needs its fields set and a slot.
    void AddSubnode(Node* child) {
        if (!child) return;
        if (AdoptLeaf(*child)) {
            subnodes.push_back(child, [this] { return ListArena(); });
            return;
        }
        AddPrepared(*child);
    }
    void AddSubnode(const NodePtr& child) { AddSubnode(child.get()); }
    NodePtr AtNode(std::size_t index) const;

    NodeKind GetKind() const { return static_cast<NodeKind>(shape & 0xFF); }
    // The kind in the low byte and, for an operation, its type in the high
    // one: IsOp compares both at once.
    std::uint16_t Shape() const { return shape; }
    Node* GetParent() const { return parent; }
    Node* GetPreviousSibling() const;
    Node* GetLastSubnode() const { return subnodes.empty() ? nullptr : subnodes.back(); }
    std::size_t SubnodeCount() const { return subnodes.size(); }
    bool OpensBlock() const { return opensBlock; }
    bool IsStatement() const { return isStatement; }
    bool IsString() const { return isString; }
    bool MayNeedTypes() const { return mayNeedTypes; }
    void MarkMayNeedTypes() { mayNeedTypes = true; }
    int Depth() const { return depth; }
    int Nesting() const { return nesting; }
    RootNode* Root() const { return root; }
    const SubnodeList& Subnodes() const { return subnodes; }
    // The tree's sink; for a node made outside any tree, its own. Inline in
    // RootNode.h.
    OutputInterface* Sink() const;

    void WriteIndent(int n) const { WriteIndent(*Sink(), n); }
    // The same for a writer that holds its Sink().
    void WriteIndent(OutputInterface& out, int n) const;

    // Makes a node of type T under parent (see CreateNode); for Node.cpp.
    template <typename T>
    static T* Make(Node* parent, OutputInterface* sink);

protected:
    // Writers hand every piece to the sink as it comes (Put gathers it for
    // the file without a virtual call); a line of Lua starts with the sink's
    // own line end.
    void Put(std::string_view text) const { Sink()->Put(text); }
    // A node's own text: one move of 16 bytes when it is kept inside.
    static void PutText(OutputInterface& out, const ShortText& text) {
        const std::string_view view = text.View();
        if (text.Inside()) out.PutFromSixteen(view.data(), view.size());
        else out.Put(view);
    }
    void PutText(const ShortText& text) const { PutText(*Sink(), text); }
    void PutNewLine() const { Sink()->PutNewLine(); }
    // Inline: most writers end with it, many do nothing else.
    void WriteSubnodes() const {
        for (Node* child : subnodes) child->ToLua();
    }
    // Parameter lists alternate type and name. The names, separated by ", ";
    // and one "---@param name type" line per parameter, each begun with a
    // line end and, when indent is not negative, WriteIndent(indent).
    // A list of either form: a vector of strings or a TextList.
    template <typename List>
    void PutParamNames(const List& params) const {
        OutputInterface& out = *Sink();
        for (std::size_t i = 1; i < params.size(); i += 2) {
            if (i > 1) out.Put(", ");
            PutPiece(out, params.begin()[i]);
        }
    }
    template <typename List>
    void PutParamAnnotations(const List& params, int indent) const {
        OutputInterface& out = *Sink();
        for (std::size_t i = 0; i + 1 < params.size(); i += 2) {
            out.PutNewLine();
            if (indent >= 0) WriteIndent(out, indent);
            out.Put("---@param ");
            PutPiece(out, params.begin()[i + 1]);
            out.Put(" ");
            PutPiece(out, params.begin()[i]);
        }
    }
    static void PutPiece(OutputInterface& out, const std::string& text) { out.Put(text); }
    static void PutPiece(OutputInterface& out, const ShortText& text) { PutText(out, text); }

    // Reports this node as written to the root's progress count. Inline in
    // RootNode.h: every node written asks.
    void ReportWritten() const;
    // The Critical and Debug entries of a wrong argument count.
    static void ReportWrongArgs(const char* function, const char* message, std::size_t got,
                                const char* expected, const Args& args);

    // Ordered so that the small fields share one word at the end, where a
    // derived node's own small fields follow them without padding.
    Node* parent;
    RootNode* root = nullptr;
    [[no_unique_address]] SubnodeList subnodes;
    std::int32_t depth = 0;
    std::int16_t nesting = 0;  // number of ancestors, for the nesting limit
    std::uint16_t shape;       // see Shape()
    bool opensBlock : 1 = false;
    bool isString : 1 = false;
    bool isStatement : 1 = false;
    bool loose : 1 = false;  // made outside any tree: on the heap, counted by its holders
    // Set on an operator written by type (see ExpressionTypes::NeedsTypes)
    // and on every node such an operator was attached to or made under: a
    // node without it holds none, and the preparation reads no further.
    bool mayNeedTypes : 1 = false;

    // Where this node's subnode list and long texts go: its tree's arena;
    // none (the heap) for a node made outside any tree. Inline in
    // RootNode.h, which every file that attaches nodes includes: AddSubnode
    // asks whenever a list needs storage, about one node in two.
    NodeArena* ListArena() const;

    friend class RootNode;
    friend class NodeArena;
    friend class NodePtr;

private:
    // A node made outside any tree starts with this header: the count of
    // its holders (handles, and the node or tree it is attached to) and its
    // sink.
    struct LooseHeader {
        std::size_t references = 0;
        OutputInterface* sink = nullptr;
    };
    static constexpr std::size_t kLooseHeaderBytes = (sizeof(LooseHeader) + alignof(std::max_align_t) - 1) /
                                                     alignof(std::max_align_t) * alignof(std::max_align_t);
    LooseHeader* Header() const {
        return reinterpret_cast<LooseHeader*>(reinterpret_cast<char*>(const_cast<Node*>(this)) - kLooseHeaderBytes);
    }

    // The references to a node made outside any tree, and the last one
    // freeing it.
    static void RetainLoose(Node* node) noexcept;
    static void ReleaseLoose(Node* node) noexcept;

    // What AddSubnode does before the child is appended, in the common case
    // (true) and in the others.
    //
    // The common case in short: a new leaf of this node's tree, below the
    // nesting limit, under a node that is not the root (which registers
    // names). False leaves the child to AddPrepared.
    bool AdoptLeaf(Node& child) {
        const int childNesting = nesting + 1;
        if (!child.subnodes.empty() || GetKind() == KindRoot || childNesting > kMaxNesting || child.loose ||
            child.root != root)
            return false;
        if (child.depth == 0) child.depth = depth + 1;
        child.root = root;
        child.parent = this;
        child.nesting = static_cast<std::int16_t>(childNesting);
        if (child.mayNeedTypes) mayNeedTypes = true;
        return true;
    }
    [[gnu::noinline]] void AddPrepared(Node& child);
    [[gnu::noinline]] void PrepareChild(Node& child);
};

// Makes a node of kinds 2 to 9; any other kind raises
// "Error! Node RootNode cannot be produced!". A node whose parent belongs to
// a tree is made in that tree's arena; any other node on the heap.
NodePtr CreateNode(int kind, Node* parent, OutputInterface* sink);
// The same for a parent in a tree, whose arena owns the node from the
// start: the parser's form, without a handle.
Node* CreateTreeNode(int kind, Node& parent, OutputInterface* sink);

// The name log lines use for a node ("OperationObject(If)" and so on).
std::string NodeTypeName(const Node* node);

}  // namespace cJass
