// Global declarations (globals, constants, defines) and local declaration
// statements.
#include "nodes_fixture.h"

namespace nodes_test {
namespace {

using namespace cJass;

class GlobalDeclTest : public NodesTest {
protected:
    // A global attached to the root, with an initial value made of the
    // given operations under its GlobalInit operation.
    NodePtr Global(const Args& args, const std::vector<Args>& value = {}) {
        NodePtr global = Add(&root, KindGlobalDeclaration, args);
        if (!value.empty()) {
            NodePtr init = Op(global, {"g"});
            for (const Args& piece : value) Op(init, piece);
        }
        return global;
    }
};

TEST_F(GlobalDeclTest, DeclarationLinesWithAndWithoutAnnotations) {
    struct Case {
        Args args;
        std::vector<Args> value;
        const char* annotated;
        const char* plain;
    };
    const Case cases[] = {
        {{"integer", "x", ""}, {{"C", "5"}}, "\r\nx = 5\t---@type integer\t", "\r\nx = 5\t"},
        {{"real", "speeds", "array"}, {}, "\r\nspeeds = __jarray(0.0)\t---@type real\t", "\r\nspeeds = __jarray(0.0)\t"},
        {{"unit", "u", ""}, {}, "\r\n-- u\t---@type unit\t", "\r\n-- u\t"},
        {{"macro_def", "MAX", ""}, {{"C", "10"}}, "\r\nMAX = 10\t---@type integer\t", "\r\nMAX = 10\t"},
        {{"integer", "a", "array"}, {{"C", "1"}}, "\r\na = __jarray(0)\t---@type integer\t", "\r\na = __jarray(0)\t"},
        {{"integer", "n", "native, "}, {{"C", "5"}}, "\r\nn = 5\t---@type integer (native) \t", "\r\nn = 5 (native) \t"},
        {{"integer", "na", "native, array"}, {}, "\r\nna = __jarray(0)\t---@type integer (native) \t", "\r\nna = __jarray(0) (native) \t"},
        {{"real", "k"}, {{"C", "1."}, {"o", "*"}, {"I", "x"}}, "\r\nk = 1. * x\t---@type real\t", "\r\nk = 1. * x\t"},
        {{"integer", "end", ""}, {{"C", "0"}}, "\r\nend_ = 0\t---@type integer\t", "\r\nend_ = 0\t"},
        // Arrays read unset elements as JASS does; handle arrays stay plain tables.
        {{"boolean", "used", "array"}, {}, "\r\nused = __jarray(false)\t---@type boolean\t", "\r\nused = __jarray(false)\t"},
        {{"string", "names", "array"}, {}, "\r\nnames = __jarray(\"\")\t---@type string\t",
         "\r\nnames = __jarray(\"\")\t"},
        {{"unit", "heroes", "array"}, {}, "\r\nheroes = {}\t---@type unit\t", "\r\nheroes = {}\t"},
        {{"integer", "r", ""}, {{"C", "'hfoo'"}}, "\r\nr = FourCC('hfoo')\t---@type integer\t",
         "\r\nr = FourCC('hfoo')\t"},
    };
    for (const Case& c : cases) {
        root.Reset();
        NodePtr global = Global(c.args, c.value);
        g_Settings.UseEmmyDocAnnotations = true;
        EXPECT_EQ(Written(global), c.annotated) << c.args[1];
        g_Settings.UseEmmyDocAnnotations = false;
        EXPECT_EQ(Written(global), c.plain) << c.args[1];
    }
}

TEST_F(GlobalDeclTest, DefineIsTypedOnlyWhenItsValueIsOneLiteral) {
    struct Case {
        std::vector<Args> value;
        const char* type;
        const char* valueText;
    };
    const Case cases[] = {
        {{{"C", "10"}}, "integer", "10"},
        {{{"C", "'hfoo'"}}, "integer", "FourCC('hfoo')"},
        {{{"C", "1.5"}}, "real", "1.5"},
        {{{"C", "$FF"}}, "integer", "0xFF"},
        {{{"C", "0x1f"}}, "integer", "0x1f"},
        {{{"C", "010"}}, "integer", "8"},
        {{{"C", "true"}}, "boolean", "true"},
        {{{"C", "\"hi\""}}, "string", "\"hi\""},
        {{{"C", "null"}}, "macro_def", "nil"},
        {{{"I", "OTHER"}}, "macro_def", "OTHER"},
        // Pasted text, whose type may change with the names where it is used.
        {{{"C", "2"}, {"o", "*"}, {"I", "OTHER"}}, "macro_def", "2 * OTHER"},
        {{{"C", "1"}, {"o", "/"}, {"C", "2.0"}}, "macro_def", "1 / 2.0"},
    };
    for (const Case& c : cases) {
        root.Reset();
        NodePtr define = Global({"macro_def", "M", ""}, c.value);
        EXPECT_EQ(Written(define), std::string("\r\nM = ") + c.valueText + "\t---@type " + c.type + "\t")
            << c.valueText;
        EXPECT_EQ(static_cast<GlobalDeclaration&>(*define).Type(), c.type);
        EXPECT_EQ(root.HasIdentifier("M"), std::string(c.type) == "string") << c.valueText;
    }
}

TEST_F(GlobalDeclTest, DefineWhoseFirstElementIsNested) {
    // The first element of the value is a parenthesised expression: the
    // leaf is a constant, but the element itself is no literal.
    NodePtr define = Global({"macro_def", "M", ""});
    NodePtr init = Op(define, {"g"});
    Op(Op(init, {"xb"}), {"C", "3"});
    EXPECT_EQ(Written(define), "\r\nM = (3)\t---@type macro_def\t");
}

TEST_F(GlobalDeclTest, NameIsCheckedAtInitAndRegisteredWhenAttached) {
    Global({"integer", "end", ""});
    EXPECT_THROW(root.AssertGlobalId("end_"), std::runtime_error);
    EXPECT_NO_THROW(root.AssertGlobalId("end"));

    NodePtr global = CreateNode(KindGlobalDeclaration, &root, &sink);
    global->InitData({"integer", "free"});
    EXPECT_NO_THROW(root.AssertGlobalId("free"));  // not attached yet
    root.AddSubnode(global);
    EXPECT_THROW(root.AssertGlobalId("free"), std::runtime_error);

    const auto& declared = static_cast<GlobalDeclaration&>(*global);
    EXPECT_FALSE(declared.IsArray());
    EXPECT_FALSE(declared.IsNative());
}

class LocalDeclTest : public NodesTest {
protected:
    LocalDeclTest() {
        function = Func();
        node = Add(function, KindLocalDeclaration, {"integer"});
        local = static_cast<LocalDeclaration*>(node.get());
    }
    // Declares a variable; a value text makes a constant its initial value.
    void Var(const std::string& name, const char* value = nullptr, const std::string& arraySize = "") {
        NodePtr init = local->AddVariable(name, arraySize);
        if (value) Op(init, {"C", value});
    }
    NodePtr function;
    NodePtr node;
    LocalDeclaration* local = nullptr;
};

TEST_F(LocalDeclTest, InitialisedVariablesComeFirst) {
    Var("a");
    Var("b", "5");
    Var("c", nullptr, "8");
    EXPECT_EQ(Written(node), "\r\n\tlocal b, c, a = 5, __jarray(0)");
    EXPECT_EQ(local->Names(), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(local->ArraySizes(), (std::vector<std::string>{"", "8", ""}));
    EXPECT_EQ(AsOp(node->AtNode(2)).Text(), "a");
    // Written again, the same text.
    EXPECT_EQ(Written(node), "\r\n\tlocal b, c, a = 5, __jarray(0)");
}

TEST_F(LocalDeclTest, ReorderKeepsTheOrderWithinEachGroup) {
    Var("a");
    Var("b", "1");
    Var("c", "2");
    Var("d");
    Var("e", "3");
    EXPECT_EQ(Written(node), "\r\n\tlocal b, c, e, a, d = 1, 2, 3");
}

TEST_F(LocalDeclTest, ADeclarationOutsideAnyTreeReordersItsListsOnTheHeap) {
    // Long texts and more variables than a list's first array holds, in a
    // declaration of no tree (LeakSanitizer checks that its lists are freed).
    NodePtr loose = cJass::CreateNode(KindLocalDeclaration, nullptr, &sink);
    loose->InitData({"integer"});
    auto& declaration = static_cast<LocalDeclaration&>(*loose);
    const std::string a(20, 'a'), c(20, 'c'), size(16, '9');
    declaration.AddVariable(a, "");
    Op(declaration.AddVariable("b", ""), {"C", "1"});
    declaration.AddVariable(c, size);
    declaration.AddVariable("d", "");
    Op(declaration.AddVariable("e", ""), {"C", "2"});
    declaration.PutValuesFirst();
    EXPECT_EQ(declaration.Names(), (std::vector<std::string>{"b", c, "e", a, "d"}));
    EXPECT_EQ(declaration.ArraySizes(), (std::vector<std::string>{"", size, "", "", ""}));
    out.clear();
    loose->ToLua();
    EXPECT_EQ(out, "\r\nlocal b, " + c + ", e, " + a + ", d = 1, __jarray(0), 2");
}

TEST_F(LocalDeclTest, SingleVariableWithoutValue) {
    Var("a");
    EXPECT_EQ(Written(node), "\r\n\tlocal a");
}

TEST_F(LocalDeclTest, NoVariables) { EXPECT_EQ(Written(node), "\r\n\tlocal "); }

TEST_F(LocalDeclTest, SuppressedWritesNothingButCounts) {
    Var("this", "1");
    local->MarkSuppressed();
    EXPECT_TRUE(local->IsSuppressed());
    EXPECT_EQ(Written(node), "");
    EXPECT_EQ(root.NodesWritten(), 1);
}

TEST_F(LocalDeclTest, AddVariableMakesTheValueOperationAndLogs) {
    NodePtr value = local->AddVariable("end", "");
    EXPECT_EQ(AsOp(value).GetOpType(), OpType::VarInitExpression);
    EXPECT_EQ(AsOp(value).Text(), "end");
    EXPECT_EQ(value->GetParent(), node.get());
    EXPECT_EQ(node->GetLastSubnode(), value.get());
    EXPECT_EQ(local->Names(), (std::vector<std::string>{"end_"}));
    Op(value, {"C", "1"});
    EXPECT_EQ(Written(node), "\r\n\tlocal end_ = 1");
    EXPECT_EQ(LogEntries(), (std::vector<std::string>{
                                "cJass::LocalDeclaration::InitData [Debug] LocalDeclaration::InitData Args: "
                                "{ \"integer\" }",
                                "cJass::LocalDeclaration::AddVariable [Debug] Adding local variable end "}));
}

TEST_F(LocalDeclTest, ValuesAreWrittenThroughTheirOperations) {
    NodePtr value = local->AddVariable("s", "");
    Op(value, {"C", "\"a\""});
    Op(value, {"o", "+"});
    Op(value, {"I", "t"});
    NodePtr lambda = Op(local->AddVariable("c", ""), {"ls", "void"});
    CallStatement(lambda, "DoNothing");
    EXPECT_EQ(Written(node), "\r\n\tlocal s, c = \"a\" .. t, function ()\r\n\t\tDoNothing()\r\n\tend");
}

TEST_F(LocalDeclTest, LocalNamedLikeAGlobalIsDeclaredLikeAnyOther) {
    Add(&root, KindGlobalDeclaration, {"integer", "g", ""});
    Op(local->AddVariable("g", ""), {"C", "3"});
    EXPECT_EQ(local->Names(), (std::vector<std::string>{"g"}));
    EXPECT_EQ(Written(node), "\r\n\tlocal g = 3");
}

}  // namespace
}  // namespace nodes_test
