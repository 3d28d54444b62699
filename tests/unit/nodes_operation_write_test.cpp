// Operation objects, second half: the Lua text of every operation type,
// written inside a top-level function (depth 1) unless said otherwise.
#include <functional>

#include "nodes_fixture.h"

namespace nodes_test {
namespace {

using namespace cJass;

// Operation nodes are built by hand here, written as Lua and compared with the exact expected
// text, including line breaks and tabs. The tests hang their nodes under the shared function node,
// so a statement's text starts with "\r\n\t": statements open their own line and do not end it.
// IndexTest and LogicTest derive from this fixture and add helpers for array indexes and if
// chains. Where the log or collected output is compared whole inside a loop, it has to be emptied
// before each case.
class OpWriteTest : public NodesTest {
protected:
    // The arguments are the result type, the name, then type and name pairs. The parameter types
    // matter to later tests: s being a string turns += into "..", and i being an integer turns a
    // division into __jdiv.
    OpWriteTest() { function = Add(&root, KindFunction, {"nothing", "f", "string", "s", "integer", "i"}); }

    // A statement line "name()" under parent.
    NodePtr Stmt(const NodePtr& parent, const std::string& name) { return CallStatement(parent, name); }
    NodePtr Id(const NodePtr& parent, const std::string& name) { return Op(parent, {"I", name}); }

    NodePtr function;
};

TEST_F(OpWriteTest, StatementOfOperandsAndOperators) {
    NodePtr wrapper = Op(function, {"W"});
    Id(wrapper, "x");
    Op(wrapper, {"o", "="});
    Op(wrapper, {"C", "5"});
    Op(wrapper, {"o", "!="});
    Op(wrapper, {"C", "null"});
    EXPECT_EQ(Written(wrapper), "\r\n\tx = 5 ~= nil");
}

// end is a reserved word in Lua but a legal name in the script, so it gets an underscore. Lua is
// case-sensitive, so End needs no change and must keep its spelling.
TEST_F(OpWriteTest, IdentifierNamedEndIsRenamed) {
    NodePtr lower = Op(function, {"W"});
    Id(lower, "end");
    NodePtr upper = Op(function, {"W"});
    Id(upper, "End");
    EXPECT_EQ(Written(lower), "\r\n\tend_");
    EXPECT_EQ(Written(upper), "\r\n\tEnd");
}

TEST_F(OpWriteTest, CallsSeparateTheirArguments) {
    NodePtr bare = Op(function, {"W"});
    Op(bare, {"c", "f"});
    EXPECT_EQ(Written(bare), "\r\n\tf()");

    NodePtr full = Op(function, {"W"});
    NodePtr call = Op(full, {"c", "g"});
    // Each argument sits in its own "a" node. The separators go between those nodes, so a call
    // with none still gets its empty parentheses.
    for (const char* name : {"a", "b", "c"}) Id(Op(call, {"a"}), name);
    EXPECT_EQ(Written(full), "\r\n\tg(a, b, c)");
}

TEST_F(OpWriteTest, BlockOpenersWriteHeaderAndDeeperBody) {
    struct Case {
        Args key;
        const char* text;
    };
    // The two while forms write their own closing end. "i" and "E" leave theirs out because
    // another branch may follow; the "L" node around a chain supplies it, as the LogicTest cases
    // show.
    const Case cases[] = {
        {{"i"}, "\r\n\tif c then\r\n\t\ta()\r\n\t\tb()"},
        {{"E"}, "\r\n\telseif c then\r\n\t\ta()\r\n\t\tb()"},
        {{"w"}, "\r\n\twhile c do\r\n\t\ta()\r\n\t\tb()\r\n\tend"},
        {{"wn"}, "\r\n\twhile not ( c ) do\r\n\t\ta()\r\n\t\tb()\r\n\tend"},
    };
    for (const Case& c : cases) {
        NodePtr opener = Op(function, c.key);
        // The first subnode is the condition and the rest are the body, so the order of these
        // calls matters. The else node below has no condition, and its first subnode is already a
        // statement.
        Id(opener, "c");
        Stmt(opener, "a");
        Stmt(opener, "b");
        EXPECT_EQ(Written(opener), c.text) << c.key[0];
    }
    NodePtr elseNode = Op(function, {"e"});
    Stmt(elseNode, "a");
    EXPECT_EQ(Written(elseNode), "\r\n\telse\r\n\t\ta()");
}

TEST_F(OpWriteTest, OpenersWithoutSubnodesWarn) {
    struct Case {
        const char* key;
        const char* text;
        const char* warning;
    };
    const Case cases[] = {
        {"i", "\r\n\tif ", "'if' without statement!"},
        {"E", "\r\n\telseif ", "'elseif' without statement!"},
        {"w", "\r\n\twhile \r\n\tend", "'while' without statement!"},
        {"wn", "\r\n\twhile not ( \r\n\tend", "'whilenot' without statement!"},
    };
    for (const Case& c : cases) {
        // The log is compared as a whole list, so a warning left from the previous case would fail
        // this one.
        logText.clear();
        EXPECT_EQ(Written(Op(function, {c.key})), c.text) << c.key;
        EXPECT_EQ(LogEntries(),
                  (std::vector<std::string>{std::string("cJass::OperationObject::ToLua [Warning] ") + c.warning + " "}));
    }
}

TEST_F(OpWriteTest, DoLoopEndsWithTheConditionTheScriptMeant) {
    // do ... while c repeats while c holds; do ... whilenot c until it holds.
    struct Case {
        const char* key;
        const char* text;
    };
    // Lua's until stops once its condition is true, the reverse of a loop that runs while c holds.
    // "S" therefore negates c, and "Sn" writes it unchanged.
    const Case cases[] = {{"S", "\r\n\trepeat\r\n\t\ta()\r\n\tuntil not( c )"},
                          {"Sn", "\r\n\trepeat\r\n\t\ta()\r\n\tuntil c"}};
    for (const Case& c : cases) {
        // The loop and its condition are sibling nodes that append to the same out, which is
        // compared whole, so it must start empty for each case.
        out.clear();
        NodePtr loop = Op(function, {"D"});
        Stmt(loop, "a");
        NodePtr until = Op(function, {"S"});
        // The node was already keyed "S". Keying it again must replace that type, so the text has
        // to follow the latest key.
        if (std::string(c.key) == "Sn") until->InitData({"Sn"});
        Id(until, "c");
        loop->ToLua();
        until->ToLua();
        EXPECT_EQ(out, c.text) << c.key;
    }
}

// The exit condition becomes a complete one-line if with break at the point where its node stands,
// here ahead of a(). The loop itself is endless, so that break is its way out.
TEST_F(OpWriteTest, EndlessLoopWithExitCondition) {
    NodePtr loop = Op(function, {"P"});
    Id(Op(loop, {"T"}), "done");
    Stmt(loop, "a");
    EXPECT_EQ(Written(loop), "\r\n\twhile true do\r\n\t\tif done then break end\r\n\t\ta()\r\n\tend");
}

// The lambda is nested in an argument, a call and a wrapper, yet its body is only one tab deeper
// than the line holding the call, and its end lines up with that line. Expression nodes add no
// indentation.
TEST_F(OpWriteTest, LambdaAsCallArgument) {
    NodePtr wrapper = Op(function, {"W"});
    NodePtr call = Op(wrapper, {"c", "TimerStart"});
    Id(Op(call, {"a"}), "t");
    NodePtr lambda = Op(Op(call, {"a"}), {"l", "void"});
    Stmt(lambda, "DoNothing");
    EXPECT_EQ(Written(wrapper), "\r\n\tTimerStart(t, function ()\r\n\t\tDoNothing()\r\n\tend)");
}

// Lua accepts return only as the last statement of a block. The comment and the line break after
// it are not statements, so this return still counts as last and needs no do ... end.
TEST_F(OpWriteTest, ReturnEndingItsBlockIsPlain) {
    Stmt(function, "a");
    NodePtr ret = Op(function, {"r"});
    Id(ret, "x");
    Add(function, KindComment, {"\nnote"});
    Op(function, {"N"});
    EXPECT_EQ(Written(ret), "\r\n\treturn x");
}

TEST_F(OpWriteTest, ReturnFollowedByAStatementIsWrappedInDoEnd) {
    NodePtr first = Op(function, {"r"});
    Id(first, "h");
    NodePtr second = Op(function, {"r"});
    Op(second, {"C", "0"});
    // Annotations are switched off so that the expected text can begin directly with the function
    // header.
    g_Settings.UseEmmyDocAnnotations = false;
    EXPECT_EQ(Written(function), "\r\nfunction f(s, i)\r\n\tdo return h end\r\n\treturn 0\r\nend\r\n");

    // Without a value, and before a comment and then a statement.
    NodePtr bare = Op(function, {"r"});
    Add(function, KindComment, {"\nnote"});
    Stmt(function, "a");
    // The two spaces are expected: one follows return, the other precedes end, and there is no
    // value between them. The comment node is skipped in the search for a following statement, so
    // a() still forces the wrapping.
    EXPECT_EQ(Written(bare), "\r\n\tdo return  end");
}

// The statement after() follows the if, not the return inside it. The return is last in its own
// block and stays plain, indented by two tabs.
TEST_F(OpWriteTest, ReturnLookAtItsOwnBlockOnly) {
    NodePtr ifNode = Op(function, {"i"});
    Id(ifNode, "c");
    NodePtr inner = Op(ifNode, {"r"});
    Op(inner, {"C", "1"});
    Stmt(function, "after");
    EXPECT_EQ(Written(inner), "\r\n\t\treturn 1");
}

TEST_F(OpWriteTest, IncrementsAndCompoundAssignments) {
    struct Case {
        Args key;
        const char* rightHandSide;  // a constant under the operation, or null
        const char* text;
    };
    // "ua" writes a whole assignment, while "ub" writes a bracketed value without assigning. For
    // +=, the declared type of the target picks the operator: s is a string parameter and gives
    // "..", whereas the undeclared t gives "+". Operators that do not fit their key add no text,
    // so just the wrapper's line break and tab remain.
    const Case cases[] = {
        {{"ua", "i", "++"}, nullptr, "i = i + 1"},
        {{"ub", "i", "++"}, nullptr, "(i + 1)"},
        {{"ua", "i", "--"}, nullptr, "i = i - 1"},
        {{"ub", "i", "--"}, nullptr, "(i - 1)"},
        {{"ue", "i", "-="}, "2", "i = i - 2"},
        {{"ue", "i", "*="}, "3", "i = i * 3"},
        {{"ue", "i", "/="}, "2", "i = i / 2"},
        {{"ue", "s", "+="}, "\"x\"", "s = s .. \"x\""},
        {{"ue", "t", "+="}, "\"x\"", "t = t + \"x\""},  // t is no string variable
        {{"ub", "i", "+="}, "1", ""},                   // neither increment nor compound
        {{"ua", "i", "**"}, nullptr, ""},
        {{"ua", "end", "++"}, nullptr, "end_ = end_ + 1"},
    };
    for (const Case& c : cases) {
        NodePtr wrapper = Op(function, {"W"});
        NodePtr unary = Op(wrapper, c.key);
        // The right-hand side is a subnode of the operation here, and i /= 2 keeps a plain "/". In
        // the next test the 2 follows as a sibling instead, and the expected text is __jdiv(i, 2).
        if (c.rightHandSide) Op(unary, {"C", c.rightHandSide});
        EXPECT_EQ(Written(wrapper), std::string("\r\n\t") + c.text) << c.key[0] << " " << c.key[1] << c.key[2];
    }
}

TEST_F(OpWriteTest, OperatorsWrittenByTypeAreFoundHoweverTheyJoined) {
    // The preparation reads only the expressions that an operator written
    // by type was made in, keyed in or attached to: a node keyed so after
    // it joined, and an operator made under another node, count too.
    struct Case {
        const char* what;
        std::function<void(const NodePtr& wrapper)> build;
        const char* text;
    };
    const Case cases[] = {
        {"keyed after it joined",
         [this](const NodePtr& wrapper) {
             Id(wrapper, "i");
             // The node joins as an identifier y and becomes the operator "/" only afterwards. A
             // check made just at the moment of joining would miss it and leave a plain division
             // of two integers.
             Id(wrapper, "y")->InitData({"o", "/"});
             Op(wrapper, {"C", "2"});
         },
         "__jdiv(i, 2)"},
        {"made under another node",
         [this](const NodePtr& wrapper) {
             Id(wrapper, "i");
             // The node is created with the function as its parent but attached to the wrapper, so
             // the expression it ends up in differs from the one it was made under.
             NodePtr division = CreateNode(KindOperation, function.get(), &sink);
             division->InitData({"o", "/"});
             wrapper->AddSubnode(division);
             Op(wrapper, {"C", "2"});
         },
         "__jdiv(i, 2)"},
        {"a compound assignment keyed after it joined",
         [this](const NodePtr& wrapper) {
             Id(wrapper, "i")->InitData({"ue", "i", "/="});
             Op(wrapper, {"C", "2"});
         },
         "i = __jdiv(i, 2)"},
    };
    for (const Case& c : cases) {
        NodePtr wrapper = Op(function, {"W"});
        c.build(wrapper);
        EXPECT_EQ(Written(wrapper), std::string("\r\n\t") + c.text) << c.what;
    }
}

class IndexTest : public OpWriteTest {
protected:
    // Writes a[<index>] with the given index subnodes.
    std::string IndexText(const std::vector<Args>& index, bool keepConstants) {
        // The setting is global, so it is assigned on every call and no case depends on what the
        // previous one left behind.
        g_Settings.DoNotIncrementArrayIndexConstants = keepConstants;
        NodePtr wrapper = Op(function, {"W"});
        NodePtr array = Id(wrapper, "a");
        NodePtr indexNode = Op(array, {"n"});
        for (const Args& args : index) Op(indexNode, args);
        return Written(wrapper);
    }
};

TEST_F(IndexTest, DecimalConstantIndexesMoveUpByOneUnlessKept) {
    struct Case {
        const char* literal;
        const char* moved;
        const char* kept;
    };
    // Only decimal and octal integers move. For example, 010 is octal 8, so it moves to 9, and
    // even when kept it must be written as 8 because Lua would read 010 as ten; 007 means seven
    // either way and can stay. Hexadecimal changes notation at most, from $1F to 0x1F. The long
    // literal is 10^20 - 1, which modulo 2^32 leaves 1661992959, and moving adds one.
    const Case cases[] = {{"0", "1", "0"},
                          {"9", "10", "9"},
                          {"007", "8", "007"},
                          {"010", "9", "8"},  // octal: JASS reads 8
                          {"000", "1", "000"},
                          {"0x1F", "0x1F", "0x1F"},
                          {"$1F", "0x1F", "0x1F"},
                          {"1.5", "1.5", "1.5"},
                          {"'A'", "FourCC('A')", "FourCC('A')"},
                          // 32 bits, as JASS reads it
                          {"99999999999999999999", "1661992960", "1661992959"}};
    for (const Case& c : cases) {
        EXPECT_EQ(IndexText({{"C", c.literal}}, false), std::string("\r\n\ta[") + c.moved + "]") << c.literal;
        EXPECT_EQ(IndexText({{"C", c.literal}}, true), std::string("\r\n\ta[") + c.kept + "]") << c.literal;
    }
}

// The new index is stored in the constant node, not just in the output: 4 becomes 5 in the tree.
// Were the step repeated on each write, the second pass would give 6.
TEST_F(IndexTest, TheConstantItselfIsRewritten) {
    g_Settings.DoNotIncrementArrayIndexConstants = false;
    NodePtr wrapper = Op(function, {"W"});
    NodePtr indexNode = Op(Id(wrapper, "a"), {"n"});
    NodePtr constant = Op(indexNode, {"C", "4"});
    EXPECT_EQ(Written(wrapper), "\r\n\ta[5]");
    EXPECT_EQ(AsOp(constant).Text(), "5");
    // Preparing and writing again changes nothing: the writer only reads.
    EXPECT_EQ(Written(wrapper), "\r\n\ta[5]");
    root.ToLua();
    EXPECT_EQ(AsOp(constant).Text(), "5");
}

TEST_F(IndexTest, OtherIndexesAreWrittenAsTheyAre) {
    EXPECT_EQ(IndexText({{"I", "i"}}, false), "\r\n\ta[i]");
    // A constant moves only when it is the whole index. Raising both ones in 1 + 1 would shift the
    // index by two, so an index of several parts is left alone.
    EXPECT_EQ(IndexText({{"C", "1"}, {"o", "+"}, {"C", "1"}}, false), "\r\n\ta[1 + 1]");
    EXPECT_EQ(IndexText({}, false), "\r\n\ta[]");
}

TEST_F(OpWriteTest, ParenthesesOnlyWhereBracketed) {
    NodePtr ret = Op(function, {"r"});
    NodePtr expression = Op(ret, {"xb"});
    Id(expression, "a");
    Op(expression, {"o", "+"});
    Id(expression, "b");
    EXPECT_EQ(Written(ret), "\r\n\treturn (a + b)");

    NodePtr ifNode = Op(function, {"i"});
    // The same "xb" node that brackets a returned expression loses its parentheses as the
    // condition of an if, where then already marks its end.
    Id(Op(ifNode, {"xb"}), "c");
    EXPECT_EQ(Written(ifNode), "\r\n\tif c then");

    NodePtr plain = Op(function, {"W"});
    Id(Op(plain, {"x"}), "d");
    NodePtr init = Op(plain, {"v", "k"});
    Op(init, {"C", "3"});
    // Neither "x" nor "v" adds anything of its own, and k does not appear in the text. The two
    // values therefore run together as d3.
    EXPECT_EQ(Written(plain), "\r\n\td3");
}

TEST_F(OpWriteTest, LineBreaksIndentExceptAtTheRoot) {
    EXPECT_EQ(Written(Op(function, {"N"})), "\r\n\t");
    // A node directly under the root has depth 0, so its line break carries no tab.
    EXPECT_EQ(Written(Op(&root, {"N"})), "\r\n");
}

TEST_F(OpWriteTest, PassThroughAndSilentTypes) {
    NodePtr argument = Op(function, {"a"});
    Id(argument, "x");
    Op(argument, {"o", "+"});
    Op(argument, {"C", "1"});
    EXPECT_EQ(Written(argument), "x + 1");
    NodePtr init = Op(function, {"g"});
    Op(init, {"C", "'hfoo'"});
    EXPECT_EQ(Written(init), "FourCC('hfoo')");
    NodePtr empty = Op(function, {"_"});
    Id(empty, "x");
    EXPECT_EQ(Written(empty), "");
    NodePtr constant = Op(function, {"C", "1"});
    Id(constant, "x");  // subnodes of constants and operators are not written
    EXPECT_EQ(Written(constant), "1");
}

TEST_F(OpWriteTest, UnsupportedTypeWarnsButCountsAsWritten) {
    // The node never gets a key, so its type is empty and the warning ends with nothing after
    // "Unsupported OpType.". It writes no text but still raises the root's count to 1.
    NodePtr blank = CreateNode(KindOperation, function.get(), &sink);
    function->AddSubnode(blank);
    EXPECT_EQ(Written(blank), "");
    EXPECT_EQ(root.NodesWritten(), 1);
    EXPECT_EQ(LogEntries(), (std::vector<std::string>{"cJass::OperationObject::ToLua [Warning] "
                                                      "OperationObject::ToLua: Unsupported OpType. "}));
}

// An if/elseif/else chain: "end" comes before two adjacent line breaks or a
// last one; what follows them is written after it.
class LogicTest : public OpWriteTest {
protected:
    NodePtr Branch(const NodePtr& logic, const char* key, const char* body) {
        NodePtr branch = Op(logic, {key});
        // An else has no condition, so giving it one here would put c into its body.
        if (std::string(key) != "e") Id(branch, "c");
        Stmt(branch, body);
        return branch;
    }
    // This initializer runs after the base constructor has created the function, which is why it
    // can already be used as the parent.
    NodePtr logic = Op(function, {"L"});
};

TEST_F(LogicTest, EndGoesBeforeAPairOfLineBreaks) {
    Branch(logic, "i", "a");
    Op(logic, {"N"});
    Branch(logic, "e", "b");
    Op(logic, {"N"});
    Op(logic, {"N"});
    Stmt(logic, "d");
    // The line break between the branches adds no blank line, because else starts its own. The
    // pair after the else leaves one blank line, holding just a tab, between end and d().
    EXPECT_EQ(Written(logic), "\r\n\tif c then\r\n\t\ta()\r\n\telse\r\n\t\tb()\r\n\tend\r\n\t\r\n\td()");
}

// With no line break to mark the place, end is written after the last branch.
TEST_F(LogicTest, ChainWithoutLineBreaksEndsWithEnd) {
    Branch(logic, "i", "a");
    Branch(logic, "e", "b");
    EXPECT_EQ(Written(logic), "\r\n\tif c then\r\n\t\ta()\r\n\telse\r\n\t\tb()\r\n\tend");
}

TEST_F(LogicTest, LastLineBreakClosesTheChain) {
    Branch(logic, "i", "a");
    Op(logic, {"N"});
    Branch(logic, "E", "b");
    Op(logic, {"N"});
    // The final break is written after end, not before it, so the text finishes with an indented
    // empty line.
    EXPECT_EQ(Written(logic), "\r\n\tif c then\r\n\t\ta()\r\n\telseif c then\r\n\t\tb()\r\n\tend\r\n\t");
}

// The "L" node adds no depth of its own: the inner if sits one tab deeper only because it is in
// the outer branch's body. Each chain writes its own end at the depth of its if.
TEST_F(LogicTest, NestedChainsIndentByDepth) {
    NodePtr outer = Branch(logic, "i", "a");
    NodePtr inner = Op(outer, {"L"});
    Branch(inner, "i", "b");
    EXPECT_EQ(Written(logic), "\r\n\tif c then\r\n\t\ta()\r\n\t\tif c then\r\n\t\t\tb()\r\n\t\tend\r\n\tend");
}

}  // namespace
}  // namespace nodes_test
