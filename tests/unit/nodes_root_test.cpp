// The root: the registry of global names and its redefinition error, the
// string globals, node counting with the progress callback, and Reset.
#include <utility>

#include "nodes_fixture.h"

namespace nodes_test {
namespace {

using namespace cJass;

class RootTest : public NodesTest {
protected:
    // Tests call this themselves, after building their tree, so the recorded pairs come from
    // writing. The lambda holds a pointer to the fixture and must not be called after the fixture
    // is gone.
    void RecordProgress() {
        root.SetProgressCallback(std::make_shared<ProgressCallback>(
            [this](std::int32_t done, std::int32_t total) { progress.emplace_back(done, total); }));
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> progress;
};

// The thrown text is the same for every name; the clashing name itself appears only in the logged
// warning.
const char* const kRedefinition = "RootNode::AddGlobalId: Failed to register global identifier.";

// The root counts as a node, so even an empty file has a total of 1 and reports once.
TEST_F(RootTest, EmptyFileWritesNothingAndReportsItselfOnce) {
    RecordProgress();
    EXPECT_EQ(Written(root), "");
    EXPECT_EQ(progress, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 1}}));
}

TEST_F(RootTest, NodesReportInWritingOrderWithTheRootLast) {
    NodePtr function = Func();
    CallStatement(function, "a");
    CallStatement(function, "b");
    RecordProgress();
    Written(root);
    // 1 root + 1 function + 2 statements + their 2 calls.
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {{1, 6}, {2, 6}, {3, 6},
                                                                         {4, 6}, {5, 6}, {6, 6}};
    // The total stays at 6 from the first report on, and the first number rises by one each time.
    EXPECT_EQ(progress, expected);
    EXPECT_EQ(root.NodesTotal(), 6);
    EXPECT_EQ(root.NodesWritten(), 6);
}

// The four are the root, the function, the statement and its call. Counting does not depend on a
// callback being set.
TEST_F(RootTest, WithoutCallbackNodesAreOnlyCounted) {
    NodePtr function = Func();
    CallStatement(function, "a");
    Written(root);
    EXPECT_EQ(root.NodesWritten(), 4);
    EXPECT_EQ(root.NodesTotal(), 4);
}

TEST_F(RootTest, TypeDefinitionsAndConstructorsDoNotReport) {
    Add(&root, KindTypeDef, {"T", "handle"});
    NodePtr cls = Add(&root, KindClass);
    cls->InitData({"P"});
    Method* create = static_cast<Class&>(*cls).RegMethod({"P", "create"}, true);
    CallStatement(create, "a");
    Written(root);
    // Total: root, typedef, class, create, its statement and call = 6; the
    // typedef and the constructor itself never report.
    EXPECT_EQ(root.NodesTotal(), 6);
    // The two silent nodes leave the count at 6 - 2 = 4, so a finished file can end below its
    // total.
    EXPECT_EQ(root.NodesWritten(), 4);
}

TEST_F(RootTest, SecondFunctionOfTheSameNameIsRefused) {
    NodePtr first = Func("f");
    NodePtr second = CreateNode(KindFunction, &root, &sink);
    // Initialising the second function succeeds. A function's name is checked when it is attached
    // to the root, which is why only AddSubnode stands in the try block.
    second->InitData({"nothing", "f"});
    try {
        root.AddSubnode(second);
        ADD_FAILURE() << "redefinition accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), kRedefinition);
    }
    // The refused node must leave no trace: the first function is still the only subnode.
    EXPECT_EQ(root.SubnodeCount(), 1u);
    EXPECT_EQ(root.AtNode(0), first);
    EXPECT_EQ(LogEntries(), (std::vector<std::string>{"cJass::RootNode::AssertGlobalId [Warning] Redefinition of "
                                                      "global identifier f \r\n Please, rename it and try again. "}));
}

TEST_F(RootTest, GlobalsAndFunctionsShareOneRegistry) {
    Add(&root, KindGlobalDeclaration, {"integer", "x", ""});
    NodePtr function = CreateNode(KindFunction, &root, &sink);
    function->InitData({"nothing", "x"});
    EXPECT_THROW(root.AddSubnode(function), std::runtime_error);

    // A global's InitData checks its name before it is attached.
    NodePtr global = CreateNode(KindGlobalDeclaration, &root, &sink);
    // Unlike a function, a global already fails here, before any AddSubnode call. The different
    // type, real instead of integer, does not help, since only the name is compared.
    EXPECT_THROW(global->InitData({"real", "x"}), std::runtime_error);
}

// A local hides a global or a function of its name inside its function; it
// neither clashes with them nor takes their place in the registry.
TEST_F(RootTest, LocalsMayTakeTheNamesOfGlobalsAndFunctions) {
    Add(&root, KindGlobalDeclaration, {"integer", "g", ""});
    NodePtr function = Func("f");
    // The declaration is made with its type only, and the names follow through AddVariable, where
    // a clash would show.
    NodePtr local = Add(function, KindLocalDeclaration, {"integer"});
    EXPECT_NO_THROW(static_cast<LocalDeclaration&>(*local).AddVariable("g", ""));
    EXPECT_NO_THROW(static_cast<LocalDeclaration&>(*local).AddVariable("f", ""));
    // This is the reverse order: the local comes first, and the global of the same name must still
    // be accepted.
    static_cast<LocalDeclaration&>(*local).AddVariable("later", "");
    EXPECT_NO_THROW(Add(&root, KindGlobalDeclaration, {"integer", "later", ""}));
    // The globals themselves are still registered once only.
    EXPECT_THROW(Add(&root, KindGlobalDeclaration, {"integer", "g", ""}), std::runtime_error);
    EXPECT_THROW(Func("f"), std::runtime_error);
    EXPECT_THROW(Add(&root, KindGlobalDeclaration, {"integer", "later", ""}), std::runtime_error);
}

TEST_F(RootTest, RegistryIsCaseSensitive) {
    root.AddGlobalId("Name");
    // AssertGlobalId only checks and registers nothing, whereas AddGlobalId also stores the name.
    EXPECT_NO_THROW(root.AssertGlobalId("name"));
    EXPECT_NO_THROW(root.AddGlobalId("NAME"));
    EXPECT_THROW(root.AssertGlobalId("Name"), std::runtime_error);
}

TEST_F(RootTest, ResetEmptiesTheFileState) {
    Func("f");
    root.AddIdentifier("s");
    RecordProgress();
    Written(root);
    // This proves that the callback worked before the reset; otherwise the empty list at the end
    // would mean nothing.
    ASSERT_FALSE(progress.empty());

    root.Reset();
    // The list belongs to the fixture and Reset does not touch it, so the earlier reports are
    // removed by hand.
    progress.clear();
    EXPECT_EQ(root.SubnodeCount(), 0u);
    // The root still counts itself, so the total returns to 1 and not to 0.
    EXPECT_EQ(root.NodesTotal(), 1);
    EXPECT_EQ(root.NodesWritten(), 0);
    EXPECT_FALSE(root.HasIdentifier("s"));
    // The name f was taken before the reset; accepting it again shows that the registry was
    // emptied too.
    EXPECT_NO_THROW(Func("f"));
    Written(root);
    EXPECT_TRUE(progress.empty());  // the callback was dropped
}

// The arguments are logged and then dropped. Nothing is thrown, and no subnode comes of them.
TEST_F(RootTest, InitDataIsRefusedWithAWarning) {
    root.InitData({"a", "b"});
    EXPECT_EQ(LogEntries(), (std::vector<std::string>{
                                "cJass::RootNode::InitData [Warning] Attempting to initialize RootNode. Init is not "
                                "needed. ",
                                "cJass::RootNode::InitData [Debug] { \"a\", \"b\" }"}));
    EXPECT_EQ(root.SubnodeCount(), 0u);
}

TEST_F(RootTest, TopLevelNodesWriteTheirOwnLineBreaks) {
    Add(&root, KindGlobalDeclaration, {"integer", "x", ""});
    Add(&root, KindComment, {"note"});
    Func("f");
    g_Settings.UseEmmyDocAnnotations = false;
    // The comment node adds a tab instead of a line break and so ends up on the global's line. The
    // function brings a break before its header and one after its "end".
    EXPECT_EQ(Written(root), "\r\n-- x\t-- note\r\nfunction f()\r\nend\r\n");
}

TEST_F(RootTest, TheSinksLineEndIsUsed) {
    // The string is declared before the sink that receives its address, so it is destroyed after
    // it.
    std::string lfText;
    OutputInterface lfSink(OutputInterface::NewLineLF, OutputInterface::ModeCreate);
    lfSink.SetKind(OutputInterface::KindString);
    lfSink.SetTargetString(&lfText);
    // This tree needs its own root, because the fixture's root is tied to the fixture's sink.
    RootNode lfRoot(&lfSink);
    NodePtr function = CreateNode(KindFunction, &lfRoot, &lfSink);
    function->InitData({"nothing", "f", "integer", "a"});
    lfRoot.AddSubnode(function);
    lfRoot.ToLua();
    // With annotations on, an empty line separates the block from what precedes it, and the
    // parameter lines come before the return line.
    EXPECT_EQ(lfText, "\n\n---@param a integer\n---@return nothing\nfunction f(a)\nend\n");
}

}  // namespace
}  // namespace nodes_test
