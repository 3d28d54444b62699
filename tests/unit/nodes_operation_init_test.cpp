// Operation objects, first half: the key table of InitData (type, texts,
// flags, depth), re-initialisation, and the key errors.
#include <set>

#include "nodes_fixture.h"

namespace nodes_test {
namespace {

using namespace cJass;

using OpInitTest = NodesTest;

// All rows are built under the same function, whose depth is 1, so the depth check below can tell
// a block opener from the rest by number alone.
TEST_F(OpInitTest, EachKeySelectsItsTypeAndFlags) {
    // args is what InitData receives: the key, then the text, and for the "u" keys the operator as
    // a third entry. So {"ub", "i", "--"} must give Text "i" and OperatorText "--". No row sets
    // both statement and opensBlock.
    struct Case {
        Args args;
        OpType type;
        const char* text;
        const char* operatorText;
        bool statement;
        bool opensBlock;
    };
    // Keys are case-sensitive: "i" is If but "I" is Id, and "l" is Lambda but "L" is Logic. Only
    // the exact identifier "end", a Lua keyword, gets an underscore; "End" stays, and so does the
    // "end" given to key "v". A second "n" acts in two ways: "Sn" keeps the type and stores "not"
    // as operator text, while "wn" selects a type of its own.
    const Case cases[] = {
        {{"I", "x"}, OpType::Id, "x", "", false, false},
        {{"I", "end"}, OpType::Id, "end_", "", false, false},
        {{"I", "End"}, OpType::Id, "End", "", false, false},
        {{"C", "5"}, OpType::Constant, "5", "", false, false},
        {{"o", "+"}, OpType::Operator, "+", "", false, false},
        {{"u", "i", "++"}, OpType::UnaryOperator, "i", "++", false, false},
        {{"ub", "i", "--"}, OpType::UnaryOperator, "i", "--", false, false},
        {{"N"}, OpType::NewLine, "", "", false, false},
        {{"_"}, OpType::Empty, "", "", false, false},
        {{"T"}, OpType::ExitWhen, "", "", true, false},
        {{"S"}, OpType::DoStatement, "", "", true, false},
        {{"Sn"}, OpType::DoStatement, "", "not", true, false},
        {{"r"}, OpType::Return, "", "", true, false},
        {{"x"}, OpType::Expression, "", "", false, false},
        {{"c", "f"}, OpType::Call, "f", "", false, false},
        {{"n"}, OpType::Index, "", "", false, false},
        {{"i"}, OpType::If, "", "", false, true},
        {{"E"}, OpType::Elseif, "", "", false, true},
        {{"e"}, OpType::Else, "", "", false, true},
        {{"w"}, OpType::While, "", "", false, true},
        {{"wn"}, OpType::WhileNot, "", "", false, true},
        {{"D"}, OpType::Do, "", "", false, true},
        {{"P"}, OpType::Loop, "", "", false, true},
        {{"l", "void"}, OpType::Lambda, "void", "", false, true},
        {{"W"}, OpType::Wrapper, "", "", true, false},
        {{"L"}, OpType::Logic, "", "", false, false},
        {{"v", "end"}, OpType::VarInitExpression, "end", "", true, false},
        {{"a"}, OpType::Argument, "", "", true, false},
        {{"g"}, OpType::GlobalInit, "", "", true, false},
        {{"Wq"}, OpType::Wrapper, "", "", true, false},  // other second characters are ignored
    };
    NodePtr function = Func();
    for (const Case& c : cases) {
        NodePtr node = Op(function, c.args);
        const OperationObject& op = AsOp(node);
        EXPECT_EQ(op.GetOpType(), c.type) << c.args[0];
        EXPECT_EQ(op.Text(), c.text) << c.args[0];
        // The renamed text must come out of both accessors: the second row expects "end_" from
        // GetValue as well as from Text.
        EXPECT_EQ(op.GetValue(), c.text) << c.args[0];
        EXPECT_EQ(op.OperatorText(), c.operatorText) << c.args[0];
        EXPECT_EQ(op.IsStatement(), c.statement) << c.args[0];
        EXPECT_EQ(op.OpensBlock(), c.opensBlock) << c.args[0];
        // A block opener lies one level deeper than its parent, so "i" under the function gives 2
        // and "r" gives 1.
        EXPECT_EQ(op.Depth(), c.opensBlock ? 2 : 1) << c.args[0];
    }
}

// The meaning of the second character depends on the first. After "u", "e" marks a compound
// assignment, "a" the statement form and "b" neither; after "x", "b" asks for parentheses; after
// "l", "s" marks a statement lambda.
TEST_F(OpInitTest, SecondKeyCharacterFlags) {
    NodePtr function = Func();
    EXPECT_TRUE(AsOp(Op(function, {"ue", "i", "+="})).IsCompound());
    EXPECT_FALSE(AsOp(Op(function, {"ue", "i", "+="})).IsStatementForm());
    EXPECT_TRUE(AsOp(Op(function, {"ua", "i", "++"})).IsStatementForm());
    EXPECT_FALSE(AsOp(Op(function, {"ub", "i", "++"})).IsStatementForm());
    EXPECT_FALSE(AsOp(Op(function, {"ub", "i", "++"})).IsCompound());
    EXPECT_TRUE(AsOp(Op(function, {"ls", "void"})).IsStatementLambda());
    EXPECT_FALSE(AsOp(Op(function, {"l", "void"})).IsStatementLambda());
    EXPECT_TRUE(AsOp(Op(function, {"xb"})).Bracketed());
    EXPECT_FALSE(AsOp(Op(function, {"x"})).Bracketed());
}

// The class comes from the literal's own text, as the key "C" is the same for both nodes. The
// quotes are part of that text and make it a String; 1.5 becomes a Real.
TEST_F(OpInitTest, ConstantsKeepTheirClassAndStringsAreMarked) {
    NodePtr function = Func();
    NodePtr text = Op(function, {"C", "\"a\""});
    EXPECT_EQ(AsOp(text).ConstClass(), ConstantClassKind::String);
    EXPECT_TRUE(text->IsString());
    NodePtr number = Op(function, {"C", "1.5"});
    EXPECT_EQ(AsOp(number).ConstClass(), ConstantClassKind::Real);
    EXPECT_FALSE(number->IsString());
}

TEST_F(OpInitTest, ConditionParenthesesAreDroppedOnlyForTheFirstSubnodeOfIfElseifWhile) {
    NodePtr function = Func();
    // opener is the parent's key, and subnodesBefore sets how many constants are placed ahead of
    // the tested expression.
    struct Case {
        const char* opener;
        int subnodesBefore;
        bool bracketed;
    };
    // The position is part of the rule: under "i" the parentheses are dropped with no or one
    // subnode ahead of the expression and kept with two. "wn", "D" and "r" keep them even in first
    // place.
    const Case cases[] = {{"i", 0, false}, {"E", 0, false}, {"w", 0, false}, {"wn", 0, true},
                          {"D", 0, true},  {"r", 0, true},  {"i", 1, false}, {"i", 2, true}};
    for (const Case& c : cases) {
        NodePtr opener = Op(function, {c.opener});
        for (int i = 0; i < c.subnodesBefore; ++i) Op(opener, {"C", "1"});
        // The key "xb" asks for parentheses, so a false in the table means that the parent
        // overruled the key.
        NodePtr expression = Op(opener, {"xb"});
        EXPECT_EQ(AsOp(expression).Bracketed(), c.bracketed) << c.opener << " " << c.subnodesBefore;
    }
}

TEST_F(OpInitTest, ReturnDirectlyInACreateOrNewMethodIsEmpty) {
    NodePtr cls = Add(&root, KindClass);
    cls->InitData({"P"});
    Class& point = static_cast<Class&>(*cls);
    // Both names must behave alike. The key "r" normally gives a Return with a statement role, and
    // here the node loses both.
    for (const char* name : {"create", "new"}) {
        Method* method = point.RegMethod({"P", name}, true);
        NodePtr direct = Op(method, {"r"});
        EXPECT_EQ(AsOp(direct).GetOpType(), OpType::Empty) << name;
        EXPECT_FALSE(direct->IsStatement());
        NodePtr ifNode = Op(method, {"i"});
        // Only the immediate parent counts: this return sits under the "if" node, not under the
        // method, and stays a Return.
        EXPECT_EQ(AsOp(Op(ifNode, {"r"})).GetOpType(), OpType::Return) << name;
    }
    // This method is registered just like the two above, so the name alone accounts for the
    // different result.
    Method* other = point.RegMethod({"P", "make"}, true);
    EXPECT_EQ(AsOp(Op(other, {"r"})).GetOpType(), OpType::Return);
}

TEST_F(OpInitTest, ReinitialisingChangesOnlyWhatTheKeyNames) {
    NodePtr function = Func();
    NodePtr wrapper = Op(function, {"W"});
    NodePtr id = Op(wrapper, {"I", "f"});
    // The same node object is initialised a second time and changes its type in place, so pointers
    // to it stay valid.
    id->InitData({"c", "f"});
    EXPECT_EQ(AsOp(id).GetOpType(), OpType::Call);
    EXPECT_EQ(AsOp(id).Text(), "f");

    // A prefix increment is made first and named by the identifier after it.
    NodePtr increment = Op(wrapper, {"ua", "++", "++"});
    // The second call replaces the text "++" with "i"; the operator and the statement form are
    // named again by the key and its arguments.
    increment->InitData({"ua", "i", "++"});
    EXPECT_EQ(AsOp(increment).Text(), "i");
    EXPECT_TRUE(AsOp(increment).IsStatementForm());

    // A parenthesis that becomes a lambda opens a block each time.
    NodePtr expression = Op(wrapper, {"xb"});
    // The starting depth is asserted first, because a 2 after the change proves nothing unless it
    // was 1 before.
    ASSERT_EQ(expression->Depth(), 1);
    expression->InitData({"l", "void"});
    EXPECT_EQ(AsOp(expression).GetOpType(), OpType::Lambda);
    EXPECT_EQ(expression->Depth(), 2);
    EXPECT_TRUE(AsOp(expression).Bracketed());  // kept: the key does not name it

    // "_" empties the text and ends a statement role.
    NodePtr self = Op(wrapper, {"I", "this"});
    self->InitData({"_"});
    EXPECT_EQ(AsOp(self).GetOpType(), OpType::Empty);
    EXPECT_EQ(AsOp(self).Text(), "");

    NodePtr dot = Op(wrapper, {"o", "."});
    // Here the type stays Operator and only the text changes, from the dot to the colon that Lua
    // uses for method calls.
    dot->InitData({"o", ":"});
    EXPECT_EQ(AsOp(dot).Text(), ":");
}

// The names appear in the debug log of every node written; each type has
// its own, and a number that is no type is "Unknown".
TEST(OpTypeNameTest, EveryTypeHasItsOwnName) {
    std::set<std::string> names;
    // The loop takes GlobalInit as the highest value. A type numbered after it would not be
    // covered until this bound is moved.
    for (std::int32_t value = 0; value <= static_cast<std::int32_t>(OpType::GlobalInit); ++value) {
        // Without this skip the check against "Unknown" would fail at the gap; 21 is tested on its
        // own below.
        if (value == 21) continue;  // no type has this number
        const std::string name = OpTypeName(static_cast<OpType>(value));
        EXPECT_NE(name, "Unknown") << value;
        // insert reports false in second when the name is already in the set, which is how a
        // shared name shows up.
        EXPECT_TRUE(names.insert(name).second) << name << " names two types";
    }
    EXPECT_EQ(std::string(OpTypeName(OpType::Loop)), "Loop");
    EXPECT_EQ(std::string(OpTypeName(static_cast<OpType>(21))), "Unknown");
    EXPECT_EQ(std::string(OpTypeName(static_cast<OpType>(-1))), "Unknown");
}

TEST_F(OpInitTest, KeysOfWrongLengthThrow) {
    NodePtr function = Func();
    // The lengths are 0, 3 and 3. "Sn " shows that a trailing space counts, although "Sn" alone is
    // a valid key.
    for (const char* key : {"", "abc", "Sn "}) {
        NodePtr node = CreateNode(KindOperation, function.get(), &sink);
        try {
            node->InitData({key, "x"});
            // This is reached only if InitData did not throw. It does not end the test, so the
            // remaining keys are still tried.
            ADD_FAILURE() << '"' << key << '"';
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "OperationObject::InitData: wrong key length.");
        }
    }
}

// Unlike a key of wrong length, an unknown one does not throw. A new node is left at None, and one
// that was already an Id remains an Id.
TEST_F(OpInitTest, UnknownKeyWarnsAndKeepsTheType) {
    NodePtr function = Func();
    NodePtr fresh = Op(function, {"Z", "x"});
    EXPECT_EQ(AsOp(fresh).GetOpType(), OpType::None);
    NodePtr id = Op(function, {"I", "x"});
    id->InitData({"Q"});
    EXPECT_EQ(AsOp(id).GetOpType(), OpType::Id);
    EXPECT_EQ(LogEntries(),
              (std::vector<std::string>{
                  "cJass::OperationObject::InitData [Warning] OperationObject::InitData: unknown key. ",
                  "cJass::OperationObject::InitData [Warning] OperationObject::InitData: unknown key. "}));
}

// An empty list is reported in the log and does not throw. The 3 in the message is no minimum, as
// keys such as "N" are accepted alone.
TEST_F(OpInitTest, EmptyListIsAWrongCount) {
    NodePtr node = CreateNode(KindOperation, &root, &sink);
    node->InitData({});
    EXPECT_EQ(LogEntries(),
              (std::vector<std::string>{"cJass::OperationObject::InitData [Critical] OperationObject::InitData: Wrong "
                                        "set of input data. Got 0 , expected 3 ",
                                        "cJass::OperationObject::InitData [Debug] Args: {  }"}));
}

}  // namespace
}  // namespace nodes_test
