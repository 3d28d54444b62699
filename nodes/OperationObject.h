// Statements and expressions: one node type whose operation type is chosen
// by a short key, and which writes the Lua text of that operation.
#pragma once

#include <string>

#include "nodes/LuaExpressions.h"
#include "nodes/Node.h"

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

// "Id", "If", ... or "Unknown" for types without a name text.
const char* OpTypeName(OpType type);

class OperationObject : public Node {
public:
    OperationObject(Node* parent, OutputInterface* sink);

    void ToLua() override;
    void InitData(const Args& args) override;
    std::string GetValue() const override { return text; }

    OpType GetOpType() const { return opType; }
    bool IsStatementLambda() const { return statementLambda; }
    bool IsBodyClosed() const { return bodyClosed; }
    void MarkBodyClosed() { bodyClosed = true; }
    bool HasNeighbourStrings() const;

    const std::string& Text() const { return text; }
    const std::string& OperatorText() const { return operatorText; }
    ConstantClassKind ConstClass() const { return constClass; }
    bool Bracketed() const { return bracketed; }
    bool IsCompound() const { return compound; }
    bool IsStatementForm() const { return statementForm; }

private:
    void ApplyKey(const Args& args);
    void WriteUnary();
    void WriteIndex();
    void WriteLogic();
    void WriteReturn();
    void WriteCall();
    // If, Elseif, While and WhileNot: the header, the condition (the first
    // subnode), the text after it, the body, and for loops the closing "end".
    void WriteBlockWithHead(const char* head, const char* afterCondition, const char* warning,
                            bool closesWithEnd);
    // Whether a statement follows this node in its block.
    bool HasLaterStatement() const;

    std::string text;
    std::string operatorText;
    OpType opType = OpType::None;
    bool bracketed = false;
    bool compound = false;
    bool statementLambda = false;
    bool bodyClosed = false;
    ConstantClassKind constClass = ConstantClassKind::Other;
    bool statementForm = false;
};

// Convenience for the parser and the writers: the node as an operation of
// the given type, or null.
OperationObject* AsOperation(Node* node);
bool IsOp(const Node* node, OpType type);

}  // namespace cJass
