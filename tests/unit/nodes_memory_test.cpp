// The compact storage of the tree: short texts kept inside a node or on the
// heap, nodes that outlive the tree they were made in, and a total of nodes
// counted only when asked for.
#include <string>
#include <vector>

#include "nodes/OperandWraps.h"
#include "nodes/ShortText.h"
#include "nodes_fixture.h"

namespace nodes_test {
namespace {

using namespace cJass;

TEST(ShortText, KeepsEveryLengthAroundTheInlineLimit) {
    const std::string kLengths[] = {"", "a", "ab", "abc", "abcd", "abcdefg", "abcdefgh", "abcdefghijklmno",
                                    "abcdefghijklmnop", std::string(300, 'x')};
    for (const std::string& text : kLengths) {
        ShortText kept(text);
        EXPECT_EQ(kept.View(), text) << text.size();
        ShortText copy = kept;
        kept = "changed";
        EXPECT_EQ(copy.View(), text) << text.size();
        EXPECT_EQ(kept.View(), "changed");
        copy.clear();
        EXPECT_TRUE(copy.empty());
    }
}

TEST(TinyText, KeepsEveryLengthAroundTheInlineLimit) {
    const std::string kLengths[] = {"", "+", "++", "not", "abcdefg", "abcdefgh", std::string(100, 'q')};
    for (const std::string& text : kLengths) {
        TinyText kept;
        kept = text;
        EXPECT_EQ(kept.View(), text) << text.size();
        TinyText copy = kept;
        kept = kept.View().substr(kept.View().size() / 2);  // from its own bytes
        EXPECT_EQ(kept.View(), text.substr(text.size() / 2)) << text.size();
        EXPECT_EQ(copy.View(), text) << text.size();
    }
}

TEST(ShortText, AssignsFromItsOwnBytes) {
    // A view into the text itself, inline and on the heap, long to short.
    const std::string sources[] = {"0123456789", std::string(40, 'y') + "tail"};
    for (const std::string& source : sources) {
        ShortText text(source);
        const std::string_view whole = text.View();
        text = whole.substr(2, 5);
        EXPECT_EQ(text.View(), source.substr(2, 5));
        ShortText longer(std::string(64, 'z'));
        longer = longer.View().substr(1, 20);
        EXPECT_EQ(longer.View(), std::string(20, 'z'));
    }
}

TEST(ShortText, LongTextsGoToTheArenaGivenAndShortOnesStayInside) {
    struct Case {
        std::string text;
        bool inArena;
    };
    const Case cases[] = {{"", false}, {"abcdefg", false}, {"abcdefghijklmno", false},
                          {"abcdefghijklmnop", true}, {std::string(300, 'x'), true}};
    for (const Case& c : cases) {
        NodeArena arena;
        ShortText text;
        text.Assign(c.text, &arena);
        EXPECT_EQ(text.View(), c.text) << c.text.size();
        EXPECT_EQ(arena.BytesUsed() >= c.text.size() && arena.BytesUsed() > 0, c.inArena) << c.text.size();
        // From its own bytes in the arena, and back inside.
        text.Assign(text.View().substr(text.empty() ? 0 : 1), &arena);
        EXPECT_EQ(text.View(), c.text.substr(c.text.empty() ? 0 : 1)) << c.text.size();
        text.Assign("short", &arena);
        EXPECT_EQ(text.View(), "short");
    }
}

TEST(TinyText, LongTextsGoToTheArenaGivenAndShortOnesStayInside) {
    const std::string kLengths[] = {"", "++", "abcdefg", "abcdefgh", "whilenot", std::string(100, 'q')};
    for (const std::string& text : kLengths) {
        NodeArena arena;
        TinyText kept;
        kept.Assign(text, &arena);
        EXPECT_EQ(kept.View(), text) << text.size();
        EXPECT_EQ(arena.BytesUsed() > 0, text.size() > 7) << text.size();
        kept.Assign(kept.View().substr(kept.View().size() / 2), &arena);
        EXPECT_EQ(kept.View(), text.substr(text.size() / 2)) << text.size();
        // A heap text after an arena one is freed again (LeakSanitizer).
        kept.Assign(std::string(20, 'h'));
        EXPECT_EQ(kept.View(), std::string(20, 'h'));
    }
}

TEST(OperandWraps, KeepEachNodesWrapThroughGrowthAndStartEmptyAfterAClear) {
    // More wraps than the first table holds, twice over a clear: each node
    // finds its own, and after the clear none is left.
    std::vector<std::uint64_t> places(300);
    auto node = [&places](std::size_t i) { return reinterpret_cast<const Node*>(&places[i]); };
    OperandWraps wraps;
    for (std::size_t round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < places.size(); ++i) {
            wraps.Of(node(i)).closes = static_cast<std::uint32_t>(i + round);
            wraps.Of(node(i)).openings.push_back('d');
        }
        for (std::size_t i = 0; i < places.size(); ++i) {
            const OperandWrap* wrap = wraps.Find(node(i));
            ASSERT_NE(wrap, nullptr) << i;
            EXPECT_EQ(wrap->closes, i + round) << i;
            EXPECT_EQ(wrap->openings, "d") << i;
        }
        wraps.Clear();
        for (std::size_t i = 0; i < places.size(); ++i) EXPECT_EQ(wraps.Find(node(i)), nullptr) << i;
    }
}

using NodeMemoryTest = NodesTest;

TEST_F(NodeMemoryTest, ResetFreesTheTreeAndReusesItsMemory) {
    // Names and texts long enough for the arena: the function's name and
    // the operation's text go with the blocks at the reset (LeakSanitizer
    // checks that nothing was left on the heap).
    const std::string name(40, 'f');
    Node* first = Func(name).get();
    Node* statement = CallStatement(first, std::string(30, 'g')).get();
    ASSERT_EQ(AsOp(statement->AtNode(0)).Text(), std::string(30, 'g'));
    root.Reset();
    EXPECT_EQ(root.SubnodeCount(), 0u);
    // No handle kept the old tree: the new one starts where it started.
    Node* again = Func(name).get();
    EXPECT_EQ(again, first);
    EXPECT_EQ(static_cast<Function&>(*again).Name(), name);
    EXPECT_EQ(Written(root), "\r\n---@return nothing\r\nfunction " + name + "()\r\nend\r\n");
}

TEST_F(NodeMemoryTest, NodesMadeOutsideAnyTreeLiveWhileHeld) {
    // Held by the handle only, then by the parent that holds them, then by
    // the tree they joined; each is freed with its last holder
    // (LeakSanitizer checks that none is left).
    Node* inner = nullptr;
    {
        NodePtr outer = CreateNode(KindOperation, nullptr, &sink);
        outer->InitData({"I", std::string(20, 'o')});
        NodePtr held = CreateNode(KindOperation, outer.get(), &sink);
        held->InitData({"I", std::string(20, 'i')});
        outer->AddSubnode(held);
        inner = held.get();
        NodePtr function = Func();
        function->AddSubnode(outer);
    }
    ASSERT_EQ(root.SubnodeCount(), 1u);
    EXPECT_EQ(root.AtNode(0)->AtNode(0)->AtNode(0).get(), inner);
    EXPECT_EQ(AsOp(root.AtNode(0)->AtNode(0)->AtNode(0)).Text(), std::string(20, 'i'));
    root.Reset();
}

TEST_F(NodeMemoryTest, NodesHeldAfterResetStayUsable) {
    NodePtr function = Func("kept");
    NodePtr call = CallStatement(function, "f");
    root.Reset();
    EXPECT_EQ(static_cast<Function&>(*function).Name(), "kept");
    ASSERT_EQ(call->SubnodeCount(), 1u);
    EXPECT_EQ(AsOp(call->AtNode(0)).Text(), "f");
    EXPECT_EQ(Written(call), "\r\n\tf()");
    // The new tree starts from nothing and can reuse the name.
    EXPECT_NO_THROW(Func("kept"));
}

TEST_F(NodeMemoryTest, AFunctionKeepsItsListsInItsTreeOrOnTheHeap) {
    // Long texts and more parameters and string names than a list's first
    // array holds, in a tree (the arena) and outside any (the heap, freed
    // with the last handle: LeakSanitizer checks).
    const std::string name(20, 'n'), text(30, 's');
    const Args header = {"string", name, "string", text, "integer", "b", "real", "c", "string", "d", "boolean", "e"};
    const std::vector<std::string> strings = {text, "d", "x1", "x2", std::string(17, 'x')};
    for (Node* parent : {static_cast<Node*>(&root), static_cast<Node*>(nullptr)}) {
        NodePtr node = cJass::CreateNode(cJass::KindFunction, parent, &sink);
        node->InitData(header);
        for (std::size_t i = 2; i < strings.size(); ++i) node->AddIdentifier(strings[i]);
        const auto& function = static_cast<const cJass::Function&>(*node);
        EXPECT_EQ(function.Name(), name);
        EXPECT_EQ(function.ReturnType(), "string");
        EXPECT_EQ(function.Params(), std::vector<std::string>(header.begin() + 2, header.end()));
        for (const std::string& string : strings) EXPECT_TRUE(function.HasIdentifier(string)) << string;
        EXPECT_FALSE(function.HasIdentifier("b"));
        g_Settings.UseEmmyDocAnnotations = false;
        out.clear();
        node->ToLua();
        EXPECT_EQ(out, "\r\nfunction " + name + "(" + text + ", b, c, d, e)\r\nend\r\n");
    }
    root.Reset();
}

TEST_F(NodeMemoryTest, TotalCountsTheTreeOnceForEveryWrite) {
    NodePtr function = Func();
    CallStatement(function, "a");
    Written(root);
    Written(root);
    // Without a callback the walks are left until the total is asked for,
    // and then both are made: 1 + 2 * (function, statement, call).
    EXPECT_EQ(root.NodesTotal(), 7);
    EXPECT_EQ(root.NodesTotal(), 7);
    root.Reset();
    EXPECT_EQ(root.NodesTotal(), 1);
}

}  // namespace
}  // namespace nodes_test
