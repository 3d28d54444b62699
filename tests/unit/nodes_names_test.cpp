// The rules that depend on an operand's place in the tree: "this." for
// members inside methods, string identifiers, and "+" next to a string.
#include "nodes_fixture.h"

namespace nodes_test {
namespace {

using namespace cJass;

// A class Point with the instance member x, the static member count, the
// instance method len and the static method make.
class LuaNameTest : public NodesTest {
protected:
    LuaNameTest() {
        cls = Add(&root, KindClass);
        cls->InitData({"Point"});
        Class& point = static_cast<Class&>(*cls);
        point.RegMember({"", "real", "x", "0"}, false);
        point.RegMember({"", "integer", "count", "0"}, true);
        len = point.RegMethod({"real", "len"}, false);
        make = point.RegMethod({"Point", "make"}, true);
    }
    // A statement in method made of the given operations.
    std::string Line(Method* method, const std::vector<Args>& ops) {
        NodePtr wrapper = Op(method, {"W"});
        for (const Args& args : ops) Op(wrapper, args);
        return Written(wrapper);
    }
    // The node's name as WriteLuaName puts it into a sink.
    std::string NameOf(const NodePtr& node) {
        std::string text;
        OutputInterface nameSink(OutputInterface::NewLineCRLF, OutputInterface::ModeCreate);
        nameSink.SetKind(OutputInterface::KindString);
        nameSink.SetTargetString(&text);
        WriteLuaName(nameSink, &AsOp(node));
        return text;
    }

    NodePtr cls;
    Method* len = nullptr;
    Method* make = nullptr;
};

TEST_F(LuaNameTest, InstanceMembersInInstanceMethodsGoThroughThis) {
    struct Case {
        std::vector<Args> ops;
        const char* text;
    };
    const Case cases[] = {
        {{{"I", "x"}}, "this.x"},
        {{{"I", "count"}}, "count"},  // static members are not reached through this
        {{{"I", "y"}, {"o", "="}, {"I", "x"}}, "y = this.x"},
        {{{"I", "p"}, {"o", "."}, {"I", "x"}}, "p.x"},  // a member of another object
        {{{"I", "p"}, {"o", "."}, {"I", "x"}, {"o", "+"}, {"I", "x"}}, "p.x + this.x"},
        {{{"o", "."}, {"I", "x"}}, ".this.x"},  // first two subnodes always get this.
        {{{"I", "end"}, {"o", "="}, {"I", "x"}}, "end_ = this.x"},
        {{{"c", "len"}}, "this.len()"},
        {{{"c", "destroy"}}, "this.destroy()"},
        {{{"c", "deallocate"}}, "this.deallocate()"},
        {{{"c", "make"}}, "make()"},  // static methods are not instance names
        {{{"ua", "x", "++"}}, "this.x = this.x + 1"},
        {{{"ub", "x", "--"}}, "(this.x - 1)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Line(len, c.ops), std::string("\r\n\t\t") + c.text) << c.text;
}

TEST_F(LuaNameTest, StaticMethodsWriteOnlyTheInstanceLocalAsThis) {
    make->SetInstanceLocal("t");
    struct Case {
        std::vector<Args> ops;
        const char* text;
    };
    const Case cases[] = {
        {{{"I", "t"}}, "this"},
        {{{"I", "t"}, {"o", "."}, {"I", "x"}, {"o", "="}, {"I", "a"}}, "this.x = a"},
        {{{"I", "x"}}, "x"},
        {{{"I", "u"}}, "u"},
        {{{"ua", "t", "++"}}, "this = this + 1"},
    };
    for (const Case& c : cases) EXPECT_EQ(Line(make, c.ops), std::string("\r\n\t\t") + c.text) << c.text;

    make->SetInstanceLocal("");
    EXPECT_EQ(Line(make, {{"I", "t"}}), "\r\n\t\tt");
}

TEST_F(LuaNameTest, OutsideMethodsNamesAreUnchanged) {
    NodePtr function = Func("g");
    NodePtr wrapper = Op(function, {"W"});
    NodePtr x = Op(wrapper, {"I", "x"});
    EXPECT_EQ(NameOf(x), "x");
    EXPECT_EQ(Written(wrapper), "\r\n\tx");
}

TEST_F(LuaNameTest, NameOfTheNodeItself) {
    NodePtr wrapper = Op(len, {"W"});
    EXPECT_EQ(NameOf(Op(wrapper, {"I", "x"})), "this.x");
    make->SetInstanceLocal("t");
    NodePtr other = Op(make, {"W"});
    EXPECT_EQ(NameOf(Op(other, {"I", "t"})), "this");
}

// A tree learns of its methods however they join it: made in it, or made
// outside any tree inside a class that is attached later.
TEST(LuaNameForms, MethodsOfAClassBuiltOutsideTheTreeStillReachMembersThroughThis) {
    OutputInterface sink(OutputInterface::NewLineCRLF, OutputInterface::ModeCreate);
    std::string out;
    sink.SetKind(OutputInterface::KindString);
    sink.SetTargetString(&out);
    RootNode tree(&sink);
    NodePtr cls = CreateNode(KindClass, nullptr, &sink);
    cls->InitData({"Point"});
    Class& point = static_cast<Class&>(*cls);
    point.RegMember({"", "real", "x", "0"}, false);
    Method* len = point.RegMethod({"real", "len"}, false);
    EXPECT_FALSE(tree.MayHoldMethods());
    tree.AddSubnode(cls);
    EXPECT_TRUE(tree.MayHoldMethods());
    NodePtr wrapper = CreateNode(KindOperation, len, &sink);
    len->AddSubnode(wrapper);
    wrapper->InitData({"W"});
    NodePtr x = CreateNode(KindOperation, wrapper.get(), &sink);
    x->InitData({"I", "x"});
    wrapper->AddSubnode(x);
    std::string text;
    OutputInterface nameSink(OutputInterface::NewLineCRLF, OutputInterface::ModeCreate);
    nameSink.SetKind(OutputInterface::KindString);
    nameSink.SetTargetString(&text);
    WriteLuaName(nameSink, static_cast<const OperationObject*>(x.get()));
    EXPECT_EQ(text, "this.x");
}

TEST_F(LuaNameTest, ATreeWithoutMethodsKnowsItHasNone) {
    RootNode plain(&sink);
    NodePtr function = Add(&plain, KindFunction, {"nothing", "g"});
    NodePtr wrapper = Op(function, {"W"});
    EXPECT_EQ(NameOf(Op(wrapper, {"I", "x"})), "x");
    EXPECT_FALSE(plain.MayHoldMethods());
    EXPECT_TRUE(root.MayHoldMethods());  // the fixture's class has two
}

using StringOperandTest = NodesTest;

TEST_F(StringOperandTest, AFunctionKnowsExactlyItsStringNames) {
    NodePtr function = Add(&root, KindFunction, {"nothing", "f", "string", "p", "integer", "n", "string", "end"});
    function->AddIdentifier("label");
    for (const char* name : {"p", "end_", "label"}) EXPECT_TRUE(function->HasIdentifier(name)) << name;
    // The integer parameter, the name before it was made safe, and names of
    // the same length and last byte as a string name.
    for (const char* name : {"n", "end", "q", "enc_", "lapel", "", "labels"})
        EXPECT_FALSE(function->HasIdentifier(name)) << name;
    EXPECT_FALSE(root.HasIdentifier("p"));
    root.AddIdentifier("p");
    EXPECT_TRUE(root.HasIdentifier("p"));
}

TEST_F(StringOperandTest, IdentifiersFindStringGlobalsAndFunctionStrings) {
    root.AddIdentifier("g");
    NodePtr function = Add(&root, KindFunction, {"nothing", "f", "string", "p", "integer", "n"});
    function->AddIdentifier("local");
    NodePtr loop = Op(function, {"P"});
    NodePtr ifNode = Op(loop, {"i"});
    NodePtr wrapper = Op(ifNode, {"W"});
    for (const char* name : {"g", "p", "local"}) EXPECT_TRUE(Op(wrapper, {"I", name})->IsString()) << name;
    for (const char* name : {"n", "G", "f"}) EXPECT_FALSE(Op(wrapper, {"I", name})->IsString()) << name;
    EXPECT_TRUE(Op(wrapper, {"ue", "p", "+="})->IsString());

    // The check runs when the identifier is made.
    NodePtr early = Op(wrapper, {"I", "late"});
    function->AddIdentifier("late");
    EXPECT_FALSE(early->IsString());
    EXPECT_TRUE(Op(wrapper, {"I", "late"})->IsString());
}

TEST_F(StringOperandTest, MethodListsAreNotConsulted) {
    NodePtr cls = Add(&root, KindClass);
    cls->InitData({"P"});
    Method* method = static_cast<Class&>(*cls).RegMethod({"nothing", "m", "string", "s"}, false);
    ASSERT_TRUE(method->HasIdentifier("s"));
    NodePtr wrapper = Op(method, {"W"});
    EXPECT_FALSE(Op(wrapper, {"I", "s"})->IsString());
}

class PlusTest : public NodesTest {
protected:
    PlusTest() { function = Add(&root, KindFunction, {"nothing", "f", "string", "s", "integer", "n"}); }
    NodePtr function;
};

TEST_F(PlusTest, PlusBecomesConcatenationNextToAString) {
    struct Case {
        std::vector<Args> ops;
        const char* text;
    };
    const Case cases[] = {
        {{{"I", "s"}, {"o", "+"}, {"I", "n"}}, "s .. n"},
        {{{"I", "n"}, {"o", "+"}, {"I", "s"}}, "n .. s"},
        {{{"I", "n"}, {"o", "+"}, {"C", "\"x\""}}, "n .. \"x\""},
        // A chain with a string in it joins strings all along.
        {{{"C", "\"x\""}, {"o", "+"}, {"C", "1"}, {"o", "+"}, {"C", "2"}}, "\"x\" .. 1 .. 2"},
        {{{"I", "n"}, {"o", "+"}, {"C", "1"}}, "n + 1"},
        {{{"I", "s"}, {"o", "-"}, {"C", "1"}}, "s - 1"},
        {{{"o", "+"}}, " + "},
    };
    for (const Case& c : cases) {
        NodePtr wrapper = Op(function, {"W"});
        for (const Args& args : c.ops) Op(wrapper, args);
        EXPECT_EQ(Written(wrapper), std::string("\r\n\t") + c.text) << c.text;
    }
}

TEST_F(PlusTest, NamesRegisteredAfterTheOperandsAreFoundWhenWriting) {
    // Inside an if inside a loop, the enclosing function's strings count.
    NodePtr loop = Op(function, {"P"});
    NodePtr ifNode = Op(loop, {"i"});
    NodePtr wrapper = Op(ifNode, {"W"});
    Op(wrapper, {"I", "a"});
    Op(wrapper, {"o", "+"});
    Op(wrapper, {"I", "b"});
    function->AddIdentifier("b");
    EXPECT_EQ(Written(wrapper), "\r\n\t\t\ta .. b");

    NodePtr global = Op(function, {"W"});
    Op(global, {"I", "c"});
    Op(global, {"o", "+"});
    Op(global, {"I", "d"});
    EXPECT_EQ(Written(global), "\r\n\tc + d");
    root.AddIdentifier("c");
    EXPECT_EQ(Written(global), "\r\n\tc .. d");
}

TEST_F(PlusTest, IndexedOperandIsLookedUpByTheNameBeforeItsIndexes) {
    for (bool registeredFirst : {true, false}) {
        RootNode fresh(&sink);
        if (registeredFirst) fresh.AddIdentifier("a");
        NodePtr f = CreateNode(KindFunction, &fresh, &sink);
        f->InitData({"nothing", "f"});
        fresh.AddSubnode(f);
        NodePtr expression = Op(f, {"x"});
        Op(expression, {"I", "a"});
        Op(Op(expression, {"n"}), {"C", "0"});
        Op(Op(expression, {"n"}), {"C", "1"});
        Op(expression, {"o", "+"});
        Op(expression, {"I", "b"});
        if (!registeredFirst) fresh.AddIdentifier("a");
        EXPECT_EQ(Written(expression), "a[0][1] .. b") << registeredFirst;
    }
}

TEST_F(PlusTest, StringParentMakesEveryPlusOfUntypedOperandsAConcatenation) {
    NodePtr wrapper = Op(function, {"W"});
    NodePtr assign = Op(wrapper, {"ue", "s", "+="});
    Op(assign, {"I", "u"});
    Op(assign, {"o", "+"});
    Op(assign, {"I", "v"});
    EXPECT_EQ(Written(wrapper), "\r\n\ts = s .. u .. v");
}

TEST_F(PlusTest, WithoutARootThePlusStaysAndIsReported) {
    NodePtr loose = CreateNode(KindOperation, nullptr, &sink);
    loose->InitData({"x"});
    for (const Args& args : std::vector<Args>{{"I", "a"}, {"o", "+"}, {"I", "b"}, {"o", "-"}, {"I", "c"}}) {
        NodePtr node = CreateNode(KindOperation, loose.get(), &sink);
        node->InitData(args);
        loose->AddSubnode(node);
    }
    EXPECT_FALSE(AsOp(loose->AtNode(1)).HasNeighbourStrings());
    EXPECT_EQ(Written(loose), "a + b - c");
    EXPECT_EQ(LogEntries(), (std::vector<std::string>{"cJass::OperationObject::HasNeighbourStrings [Critical] "
                                                      "OperationObject::HasNeighbourStrings: Root node not found. "}));
}

}  // namespace
}  // namespace nodes_test

// The stage's made-up names and their Lua texts: thousands of them, each
// found again, a name given twice takes its later text, and any other name
// (with the stage's mark or without) has none.
TEST(ScriptNamesTable, FindsEveryMadeUpNameAndNothingElse) {
    cJass::ScriptNames names;
    for (int i = 0; i < 5000; ++i) {
        std::string made = "S";
        made += std::to_string(i);
        names.SetLuaName(made + "__m", made + ".m");
    }
    names.SetLuaName("S7__m", "S7.end_");
    for (int i = 0; i < 5000; ++i) {
        std::string made = "S";
        made += std::to_string(i);
        EXPECT_EQ(names.LuaNameOf(made + "__m"), i == 7 ? "S7.end_" : made + ".m") << i;
    }
    EXPECT_TRUE(names.LuaNameOf("S5000__m").empty());
    EXPECT_TRUE(names.LuaNameOf("S1").empty());
    // A made-up name without the mark: names without it are looked up too.
    names.SetLuaName("plain", "P.plain");
    EXPECT_EQ(names.LuaNameOf("plain"), "P.plain");
    names.Clear();
    EXPECT_TRUE(names.Empty());
    EXPECT_TRUE(names.LuaNameOf("S1__m").empty());
}
