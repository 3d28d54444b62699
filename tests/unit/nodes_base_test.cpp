// The node base: the factory, attaching (depth, root, nesting limit),
// subnode access, indentation, node names and the wrong-argument-count
// reports that every node class shares.
#include <typeinfo>

#include "nodes_fixture.h"

namespace nodes_test {
namespace {

using namespace cJass;

using NodeBaseTest = NodesTest;

TEST_F(NodeBaseTest, CreateNodeMakesTheClassOfEachKind) {
    struct Case {
        int kind;
        const std::type_info& type;
    };
    const Case cases[] = {{2, typeid(Function)},          {3, typeid(Comment)},           {4, typeid(OperationObject)},
                          {5, typeid(LocalDeclaration)},  {6, typeid(GlobalDeclaration)}, {7, typeid(TypeDef)},
                          {8, typeid(Class)},             {9, typeid(Method)}};
    for (const Case& c : cases) {
        // CreateNode records the parent in the new node but does not enter the node in the
        // parent's list; that takes AddSubnode.
        NodePtr node = CreateNode(c.kind, &root, &sink);
        EXPECT_EQ(node->GetKind(), c.kind);
        // Applied to a dereferenced polymorphic object, typeid gives its dynamic class, so a base
        // or a derived class in place of the listed one would fail.
        EXPECT_EQ(typeid(*node), c.type) << c.kind;
        EXPECT_EQ(node->GetParent(), &root);
        EXPECT_EQ(node->Root(), &root);
        EXPECT_EQ(node->Sink(), &sink);
        EXPECT_EQ(node->SubnodeCount(), 0u);
        EXPECT_EQ(node->OpensBlock(), c.kind == KindFunction) << c.kind;
        EXPECT_FALSE(node->IsString());
        EXPECT_FALSE(node->IsStatement());
    }
}

TEST_F(NodeBaseTest, CreateNodeRefusesTheRootAndUnknownKinds) {
    // Kind 1 is the root, which the factory does not make; 0 and 10 lie just outside the known
    // range. The message names RootNode whichever number was asked for.
    for (int kind : {1, 0, 10, -1}) {
        try {
            CreateNode(kind, &root, &sink);
            ADD_FAILURE() << "kind " << kind << " was produced";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Error! Node RootNode cannot be produced!");
        }
    }
}

// A block opener counts the level it opens in its own depth, and a plain child takes over its
// parent's depth. So the function is at 1, the if inside it at 2, and the wrapper inside the if
// also at 2.
TEST_F(NodeBaseTest, DepthFollowsParentBlockOpenersAndTheSpecialKinds) {
    NodePtr function = Func();
    EXPECT_EQ(function->Depth(), 1);  // raised by InitData, kept by AddSubnode
    NodePtr ifNode = Op(function, {"i"});
    EXPECT_EQ(ifNode->Depth(), 2);
    NodePtr statement = Op(ifNode, {"W"});
    EXPECT_EQ(statement->Depth(), 2);

    // A global is at depth 1 under any parent.
    EXPECT_EQ(CreateNode(KindGlobalDeclaration, ifNode.get(), &sink)->Depth(), 1);
    EXPECT_EQ(CreateNode(KindGlobalDeclaration, &root, &sink)->Depth(), 1);

    // A class adds one to its parent's depth; a method starts at 0 and is
    // placed one level below its class when attached.
    NodePtr cls = Add(&root, KindClass);
    EXPECT_EQ(cls->Depth(), 1);
    NodePtr method = CreateNode(KindMethod, cls.get(), &sink);
    EXPECT_EQ(method->Depth(), 0);
    cls->AddSubnode(method);
    EXPECT_EQ(method->Depth(), 2);

    // Children of the root get depth 1 on attachment.
    NodePtr comment = Add(&root, KindComment, {"x"});
    EXPECT_EQ(comment->Depth(), 1);
}

TEST_F(NodeBaseTest, AttachingSetsRootParentAndNesting) {
    NodePtr function = Func();
    // A node made without a parent has no root either. Attaching it fills in both, so code that
    // needs the root must not run on a loose node.
    NodePtr loose = CreateNode(KindOperation, nullptr, &sink);
    EXPECT_EQ(loose->Root(), nullptr);
    function->AddSubnode(loose);
    EXPECT_EQ(loose->Root(), &root);
    EXPECT_EQ(loose->GetParent(), function.get());
    // Nesting counts tree levels below the root, so the function is at 1 and its child at 2. It is
    // separate from the depth, which serves indentation and does not grow with each level.
    EXPECT_EQ(function->Nesting(), 1);
    EXPECT_EQ(loose->Nesting(), 2);
    EXPECT_EQ(function->GetLastSubnode(), loose.get());
}

TEST_F(NodeBaseTest, NestingDeeperThanTheLimitIsRefusedWithoutAttaching) {
    NodePtr function = Func();
    NodePtr innermost = function;
    // The function holds level 1, so the loop fills levels 2 to kMaxNesting - 1 and leaves exactly
    // one permitted level for the leaf.
    for (int level = 2; level < kMaxNesting; ++level) innermost = Op(innermost, {"xb"});
    NodePtr leaf = Op(innermost, {"C", "1"});
    EXPECT_EQ(leaf->Nesting(), kMaxNesting);

    // Creating a node under a parent at the limit still succeeds; the refusal comes when
    // AddSubnode is called.
    NodePtr tooDeep = CreateNode(KindOperation, leaf.get(), &sink);
    tooDeep->InitData({"C", "2"});
    try {
        leaf->AddSubnode(tooDeep);
        ADD_FAILURE() << "attached beyond the limit";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "Nesting is too deep: more than 2000 levels of blocks, parentheses or indexes.");
    }
    // The limit is checked before the list changes, so a caller that catches the error still has
    // the tree as it was.
    EXPECT_EQ(leaf->SubnodeCount(), 0u);

    // The deepest allowed tree is written and freed without trouble.
    const std::string parens(kMaxNesting - 2, '(');
    const std::string closing(kMaxNesting - 2, ')');
    EXPECT_EQ(Written(root), "\r\n---@return nothing\r\nfunction f()" + parens + "1" + closing + "\r\nend\r\n");
    root.Reset();
}

TEST_F(NodeBaseTest, AttachingABuiltSubtreeChecksItsDeepestNode) {
    NodePtr function = Func();
    NodePtr chainTop = CreateNode(KindOperation, nullptr, &sink);
    NodePtr chain = chainTop;
    // Makes kMaxNesting nodes below chainTop. The loose chain can be built without an error, but
    // attached to the function its top would stand at level 2 and its last node at 2002. A check
    // of the top node alone would let it through.
    for (int level = 0; level < kMaxNesting; ++level) {
        NodePtr next = CreateNode(KindOperation, chain.get(), &sink);
        chain->AddSubnode(next);
        chain = next;
    }
    EXPECT_THROW(function->AddSubnode(chainTop), std::runtime_error);
    EXPECT_EQ(function->SubnodeCount(), 0u);

    NodePtr small = CreateNode(KindOperation, nullptr, &sink);
    NodePtr inner = CreateNode(KindOperation, small.get(), &sink);
    small->AddSubnode(inner);
    function->AddSubnode(small);
    // The function is at 1, so small lands at 2 and inner at 3. Attaching must pass the new
    // nesting and the root down to nodes that were already in the subtree, not just to its top.
    EXPECT_EQ(inner->Nesting(), 3);
    EXPECT_EQ(inner->Root(), &root);
}

TEST_F(NodeBaseTest, AtNodeRefusesPositionsPastTheEnd) {
    NodePtr function = Func();
    NodePtr first = Op(function, {"W"});
    NodePtr second = Op(function, {"W"});
    EXPECT_EQ(function->AtNode(0), first);
    EXPECT_EQ(function->AtNode(1), second);
    // With two subnodes the valid positions are 0 and 1. The count itself, 2, is the first bad one
    // and catches an off-by-one in the bounds check.
    for (std::size_t bad : {function->SubnodeCount(), std::size_t{7}}) {
        try {
            function->AtNode(bad);
            ADD_FAILURE() << bad;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Node::AtNode: Out of subnode's list boundaries.");
        }
    }
    // A node without subnodes has no valid position, so even 0 is refused.
    EXPECT_THROW(first->AtNode(0), std::runtime_error);
}

TEST_F(NodeBaseTest, SiblingAndLastSubnodeAccessors) {
    NodePtr function = Func();
    NodePtr first = Op(function, {"W"});
    NodePtr second = Op(function, {"W"});
    EXPECT_EQ(first->GetPreviousSibling(), nullptr);
    EXPECT_EQ(second->GetPreviousSibling(), first.get());
    // The root has no parent to search, and the answer is null instead of an error.
    EXPECT_EQ(root.GetPreviousSibling(), nullptr);
    EXPECT_EQ(first->GetLastSubnode(), nullptr);
    EXPECT_EQ(function->GetLastSubnode(), second.get());
    NodePtr detached = CreateNode(KindOperation, function.get(), &sink);
    EXPECT_EQ(detached->GetPreviousSibling(), nullptr);  // not in the parent's list
}

// At depth 3, n = 1 with offset 0 leaves 3 - 1 - 0 = 2 tabs. The pair 3 and 0 gives none, and 5
// and 0 would give -2, which must also come out as no tabs and not wrap round to a huge count.
TEST_F(NodeBaseTest, WriteIndentWritesDepthMinusNMinusOffsetTabs) {
    NodePtr function = Func();
    NodePtr outer = Op(function, {"i"});
    NodePtr inner = Op(outer, {"i"});
    NodePtr statement = Op(inner, {"W"});
    ASSERT_EQ(statement->Depth(), 3);

    struct Case {
        int n;
        int offset;
        const char* tabs;
    };
    const Case cases[] = {{0, 0, "\t\t\t"}, {1, 0, "\t\t"}, {0, 1, "\t\t"}, {3, 0, ""}, {5, 0, ""}, {2, 1, ""}};
    for (const Case& c : cases) {
        out.clear();
        indentOffset = c.offset;
        statement->WriteIndent(c.n);
        EXPECT_EQ(out, c.tabs) << c.n << " " << c.offset;
    }
    // The offset is a variable shared by all nodes, so it has to return to 0 before the writes
    // below and the tests that follow.
    indentOffset = 0;
    out.clear();
    root.WriteIndent(1);
    EXPECT_EQ(out, "");

    // A statement line: line end, then the indentation, then the text.
    EXPECT_EQ(Written(statement), "\r\n\t\t\t");
}

TEST_F(NodeBaseTest, WriteIndentHandlesDeepLevels) {
    NodePtr node = Func();
    // The function starts at depth 1 and each nested if adds one, which gives 1 + 99 = 100.
    for (int i = 0; i < 99; ++i) node = Op(node, {"i"});
    ASSERT_EQ(node->Depth(), 100);
    out.clear();
    node->WriteIndent(0);
    EXPECT_EQ(out, std::string(100, '\t'));
}

// An operation's log name carries its type in brackets. Globals, type definitions, classes and
// methods have no name of their own here and are logged as Undefined.
TEST_F(NodeBaseTest, NodeTypeNamesForLogs) {
    NodePtr function = Func();
    struct Case {
        NodePtr node;
        const char* name;
    };
    // InitData is not called on this node, so its operation type stays None.
    NodePtr blank = CreateNode(KindOperation, function.get(), &sink);
    NodePtr cls = Add(&root, KindClass);
    const Case cases[] = {
        {function, "Function"},
        {Add(function, KindComment, {"x"}), "Comment"},
        {Op(function, {"i"}), "OperationObject(If)"},
        {Op(function, {"W"}), "OperationObject(Wrapper)"},
        {Op(function, {"N"}), "OperationObject(NewLine)"},
        {Op(function, {"_"}), "OperationObject(Empty)"},
        {Op(function, {"P"}), "OperationObject(Loop)"},
        {Op(function, {"g"}), "OperationObject(GlobalInit)"},
        {Op(function, {"wn"}), "OperationObject(WhileNot)"},
        {Op(function, {"v", "a"}), "OperationObject(VarInitExpression)"},
        {blank, "OperationObject(None)"},
        {Add(function, KindLocalDeclaration, {"integer"}), "LocalDeclaration"},
        {Add(&root, KindGlobalDeclaration, {"integer", "g"}), "Undefined"},
        {Add(&root, KindTypeDef, {"t", "handle"}), "Undefined"},
        {cls, "Undefined"},
    };
    for (const Case& c : cases) EXPECT_EQ(NodeTypeName(c.node.get()), c.name);
    EXPECT_EQ(NodeTypeName(static_cast<Class*>(cls.get())->RegMethod({"nothing", "m"}, false)), "Undefined");
    EXPECT_EQ(NodeTypeName(&root), "RootNode");
}

TEST_F(NodeBaseTest, IdentifierListsAreExactAndCaseSensitive) {
    NodePtr function = Func();
    NodePtr comment = Add(function, KindComment, {"x"});
    function->AddIdentifier("name");
    // Adding a name twice is allowed and leaves the lookup unchanged.
    function->AddIdentifier("name");
    EXPECT_TRUE(function->HasIdentifier("name"));
    EXPECT_FALSE(function->HasIdentifier("Name"));
    EXPECT_FALSE(function->HasIdentifier("nam"));
    comment->AddIdentifier("name");  // the base keeps no list
    EXPECT_FALSE(comment->HasIdentifier("name"));
    EXPECT_EQ(comment->GetValue(), "");
    root.AddIdentifier("s");
    EXPECT_TRUE(root.HasIdentifier("s"));
    EXPECT_FALSE(root.HasIdentifier("S"));
}

// Every class that checks its argument count reports a wrong one with a
// Critical entry and a Debug entry of the list, and stays unchanged.
TEST_F(NodeBaseTest, WrongArgumentCountsAreLoggedAndChangeNothing) {
    struct Case {
        int kind;
        Args args;
        const char* function;
        const char* message;
        const char* count;
        const char* expected;
    };
    // The counts lie just outside what each class accepts, on one side or both. An empty string
    // still counts as an argument: the four-part global is refused although its third part is
    // empty.
    const Case cases[] = {
        {KindOperation, {"I", "x", "y", "z"}, "cJass::OperationObject::InitData",
         "OperationObject::InitData: Wrong set of input data. Got", "4", "3"},
        {KindGlobalDeclaration, {"integer"}, "cJass::GlobalDeclaration::InitData",
         "GlobalDeclaration::InitData: Wrong set of input data. Got", "1", "2 or 3"},
        {KindGlobalDeclaration, {"integer", "x", "", "y"}, "cJass::GlobalDeclaration::InitData",
         "GlobalDeclaration::InitData: Wrong set of input data. Got", "4", "2 or 3"},
        {KindFunction, {"nothing"}, "cJass::Function::InitData", "Function::InitData: Wrong set of input data. Got",
         "1", "2"},
        {KindComment, {"a", "b"}, "cJass::Comment::InitData", "Comment::InitData: Wrong set of input data. Got", "2",
         "1"},
        {KindTypeDef, {"t"}, "cJass::TypeDef::InitData", "TypeDef::InitData: Wrong set of input data. Got", "1", "2"},
        {KindClass, {"A", "B"}, "cJass::Class::InitData", "Class::InitData: Wrong set of input data. Got", "2", "1"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that the entries compared below come from this node alone.
        logText.clear();
        NodePtr node = CreateNode(c.kind, &root, &sink);
        node->InitData(c.args);
        std::string list = "{ ";
        // Rebuilds the logged form of the list: the arguments "a" and "b" become { "a", "b" },
        // with a comma before every argument but the first.
        for (std::size_t i = 0; i < c.args.size(); ++i) list += (i ? ", \"" : "\"") + c.args[i] + "\"";
        list += " }";
        // The whole vector is compared, so the order counts as well: first the Critical entry with
        // the counts, then the Debug entry with the arguments.
        std::vector<std::string> expected = {
            std::string(c.function) + " [Critical] " + c.message + " " + c.count + " , expected " + c.expected + " ",
            std::string(c.function) + " [Debug] Args: " + list};
        EXPECT_EQ(LogEntries(), expected);
    }

    // Unchanged: the operation has no type, the global no name, the
    // function no header, the comment no text, the class no name.
    NodePtr op = CreateNode(KindOperation, &root, &sink);
    op->InitData({"I", "x", "y", "z"});
    EXPECT_EQ(AsOp(op).GetOpType(), OpType::None);
    EXPECT_EQ(AsOp(op).Text(), "");
    NodePtr global = CreateNode(KindGlobalDeclaration, &root, &sink);
    global->InitData({"x"});
    EXPECT_EQ(static_cast<GlobalDeclaration&>(*global).Name(), "");
    EXPECT_EQ(static_cast<GlobalDeclaration&>(*global).Type(), "");
    NodePtr function = CreateNode(KindFunction, &root, &sink);
    function->InitData({"x"});
    EXPECT_EQ(static_cast<Function&>(*function).ReturnType(), "");
    // A function reaches depth 1 in InitData, but a refused call must stop before that step.
    // Otherwise the body would be indented for a header that was not accepted.
    EXPECT_EQ(function->Depth(), 0);
    NodePtr cls = CreateNode(KindClass, &root, &sink);
    cls->InitData({});
    EXPECT_EQ(static_cast<Class&>(*cls).Name(), "");
}

}  // namespace
}  // namespace nodes_test
