// Statements and expressions: one node type whose operation type is chosen
// by a short key, and which writes the Lua text of that operation.
#pragma once

#include <string>
#include <string_view>

#include "nodes/LuaExpressions.h"
#include "nodes/Node.h"
#include "nodes/ShortText.h"
#include "nodes/ValueType.h"

namespace cJass {

enum class OpType : std::int32_t {
    None = 0,
    Id = 1,
    Constant = 2,
    Operator = 3,
    UnaryOperator = 4,
    NewLine = 5,
    Empty = 6,
    ExitWhen = 7,
    DoStatement = 8,
    Return = 9,
    Expression = 10,
    Call = 11,
    Index = 12,
    If = 13,
    Elseif = 14,
    Else = 15,
    While = 16,
    WhileNot = 17,
    Do = 18,
    Loop = 19,
    Lambda = 20,
    Wrapper = 22,
    Logic = 23,
    VarInitExpression = 24,
    Argument = 25,
    GlobalInit = 26,
};

// "Id", "If", ...: the name of the type; "Unknown" only for a number that is
// no type.
const char* OpTypeName(OpType type);

class OperationObject : public Node {
public:
    OperationObject(Node* parent, OutputInterface* sink) : Node(KindOperation, parent, sink) {}

    void ToLua() override;
    void InitData(const Args& args) override;
    // InitData with the key and up to two texts given directly: the form the
    // parser uses, so that no argument list is built for each operation.
    // Inline: the parser makes most nodes through it.
    void Init(std::string_view key, std::string_view first = {}, std::string_view second = {}) {
        if (key.empty() || key.size() > 2) ThrowWrongKeyLength();
        ApplyKey(key[0], key.size() > 1 ? key[1] : '\0', first, second);
    }
    // The keys "I" (an identifier), "C" (a constant) and "o" (an operator)
    // with their text: the parser's most common operations, applied without
    // the key's dispatch. The first two are inline in TreeOperation.h.
    inline void InitId(std::string_view name);
    inline void InitConstant(std::string_view literal);
    void InitOperator(std::string_view op) {
        SetType(OpType::Operator);
        text.Assign(op, ListArena());
        if (IsTypedOperator(op)) NoteTypedOperator();
    }
    // The same for keys without a text ("W", "a", "n", "N") and for "c",
    // which makes an identifier a call.
    void InitWrapper() {
        SetType(OpType::Wrapper);
        isStatement = true;
    }
    void InitArgument() {
        SetType(OpType::Argument);
        isStatement = true;
    }
    void InitIndex() { SetType(OpType::Index); }
    void InitNewLine() { SetType(OpType::NewLine); }
    void InitCall(std::string_view name);
    std::string GetValue() const override { return std::string(text.View()); }

    // The Shape() of an operation of the given type.
    static constexpr std::uint16_t ShapeOf(OpType type) {
        return static_cast<std::uint16_t>(KindOperation | static_cast<unsigned>(type) << 8);
    }
    OpType GetOpType() const { return static_cast<OpType>(shape >> 8); }
    bool IsStatementLambda() const { return statementLambda; }
    bool IsBodyClosed() const { return bodyClosed; }
    void MarkBodyClosed() { bodyClosed = true; }
    bool HasNeighbourStrings() const;

    std::string_view Text() const { return text.View(); }
    std::string_view OperatorText() const { return operatorText.View(); }
    ConstantClassKind ConstClass() const { return static_cast<ConstantClassKind>(constClass); }
    bool Bracketed() const { return bracketed; }
    bool IsCompound() const { return compound; }
    bool IsStatementForm() const { return statementForm; }

    // What the tree preparation found out about an operator (or a compound
    // assignment): "+" joins strings; "/" or "%" is written as a helper call
    // (__jdiv, __jmod), the operator separating its two operands; a compound
    // assignment's result is wrapped to 32 bits (__jint); and whether the
    // root keeps an OperandWrap for this node.
    bool IsConcatenation() const { return concatenation; }
    void SetConcatenation(bool value) { concatenation = value; }
    bool IsHelperCall() const { return helperCall; }
    void MarkHelperCall() { helperCall = true; }
    bool IsWrap32() const { return wrap32; }
    void MarkWrap32() { wrap32 = true; }
    void MarkWrapped() { wrapped = true; }
    // The type of a parenthesised expression's value, once the preparation
    // has read it, and whether that value is integer arithmetic with a "*"
    // (so that an expression around it wraps to 32 bits too).
    bool HasValueType() const { return valueTyped; }
    ValueType GetValueType() const { return static_cast<ValueType>(valueType); }
    bool ValueHasProduct() const { return valueProduct; }
    void SetValueType(ValueType type, bool product) {
        valueType = static_cast<std::uint8_t>(type);
        valueTyped = true;
        valueProduct = product;
    }
    // Set by the parser on an operand or unary minus that follows a unary
    // minus: a text of its own that begins with "-" then needs a blank
    // before it, or Lua would read "--" as a comment.
    void MarkAfterUnaryMinus() { afterUnaryMinus = true; }
    bool IsAfterUnaryMinus() const { return afterUnaryMinus; }
    // Script arrays count from 0, Lua tables from 1: a constant index of
    // decimal digits becomes the number one higher, once. False for other
    // nodes.
    bool MoveConstantIndexUp();

private:
    // The key's letter and its refinement (NUL for a one-letter key).
    void ApplyKey(char letter, char refinement, std::string_view first, std::string_view second);
    [[noreturn]] static void ThrowWrongKeyLength();
    void SetType(OpType type) { shape = ShapeOf(type); }
    // "+", "-", "*", "/", "%" and a unary minus: written by the types of
    // their operands.
    static bool IsTypedOperator(std::string_view op) {
        if (op.size() == 1) return op[0] == '+' || op[0] == '-' || op[0] == '*' || op[0] == '/' || op[0] == '%';
        return op == "dig_minus";
    }
    // This node, and the node that holds it, may need types.
    void NoteTypedOperator() {
        mayNeedTypes = true;
        if (parent) parent->MarkMayNeedTypes();
    }
    // The name of an identifier or a call, in its NameForm.
    void PutName();
    bool IsWrittenAsItIs() const;
    void WriteUnary();
    void WriteIndex();
    void WriteLogic();
    void WriteReturn();
    void WriteCall();
    void WriteOperator();
    // The text of the node's OperandWrap, before and after the node.
    void PutWrapOpenings();
    void PutWrapClosings();
    // If, Elseif, While and WhileNot: the header, the condition (the first
    // subnode), the text after it, the body, and for loops the closing "end".
    void WriteBlockWithHead(const char* head, const char* afterCondition, const char* warning,
                            bool closesWithEnd);
    // Whether a statement follows this node in its block.
    bool HasLaterStatement() const;

    // The small fields first: they fill the end of the base part (the type
    // is the high byte of the base's shape).
    // A ConstantClassKind and, for a parenthesised expression, a ValueType.
    std::uint8_t constClass : 3 = static_cast<std::uint8_t>(ConstantClassKind::Other);
    std::uint8_t valueType : 3 = 0;
    bool bracketed : 1 = false;
    bool compound : 1 = false;
    bool statementLambda : 1 = false;
    bool bodyClosed : 1 = false;
    bool statementForm : 1 = false;
    bool concatenation : 1 = false;
    bool helperCall : 1 = false;
    bool wrap32 : 1 = false;
    bool wrapped : 1 = false;
    bool indexMovedUp : 1 = false;
    bool valueTyped : 1 = false;
    bool valueProduct : 1 = false;
    bool afterUnaryMinus : 1 = false;
    ShortText text;
    TinyText operatorText;  // only unary operators and "whilenot" loops have one
};

// CreateTreeNode for an operation, typed: the parser initialises it directly.
OperationObject* CreateTreeOperation(Node& parent, OutputInterface* sink);

// Convenience for the parser and the writers: the node as an operation of
// the given type, or null.
// Inline: the parser asks them for nearly every token.
inline OperationObject* AsOperation(Node* node) {
    return node && node->GetKind() == KindOperation ? static_cast<OperationObject*>(node) : nullptr;
}
inline bool IsOp(const Node* node, OpType type) { return node && node->Shape() == OperationObject::ShapeOf(type); }

}  // namespace cJass
