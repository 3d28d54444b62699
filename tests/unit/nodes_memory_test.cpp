// The compact storage of the tree: short texts kept inside a node or on the
// heap, nodes that outlive the tree they were made in, and a total of nodes
// counted only when asked for.
#include <string>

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

using NodeMemoryTest = NodesTest;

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
