// The types inside one expression. The parser keeps an expression as the
// flat list of its operands and operators in source order; here that list
// is read by the operators' precedence, the types of the operands are looked
// up (only where an operator needs them), and the operators whose Lua text
// depends on them are marked: "/" between two integers becomes an integer
// division (written __jdiv(a, b)), "+" with a string operand becomes "..",
// and the right side of a compound assignment gets the parentheses or the
// division call its meaning needs.
#pragma once

#include <cstdint>
#include <vector>

#include "nodes/ValueType.h"

namespace cJass {

class Node;
class OperationObject;
class RootNode;
class SymbolTable;

class ExpressionTypes {
public:
    ExpressionTypes(RootNode& root, const SymbolTable& symbols) : root(root), symbols(symbols) {}

    // Marks the operators of the expression formed by the holder's subnodes.
    void Mark(const Node& holder);

private:
    enum class Op : std::uint8_t {
        Primary, Assign, Compound, Or, And, Not, Compare, Add, Subtract, Multiply, Divide, Negate, Member, Other
    };
    // A node of the expression as read by precedence: a primary operand (one
    // subnode of the holder) or an operator applied to earlier entries.
    struct Entry {
        OperationObject* node;   // the operand, or the operator
        OperationObject* first;  // where the entry's Lua text begins
        OperationObject* last;   // and ends
        std::int32_t left = -1;
        std::int32_t right = -1;
        Op op = Op::Primary;
        std::uint8_t precedence = 0;
        bool typed = false;
        ValueType type = ValueType::Unknown;
    };
    struct PendingOperator {
        OperationObject* node;
        Op op;
        std::uint8_t precedence;
        bool prefix;
    };

    // Reads the holder's expression; returns the entry of its value (the
    // last complete expression), or -1. With mark, operators are marked.
    std::int32_t Read(const Node& holder, bool mark);
    void ReduceAll(std::size_t operatorBase, std::size_t valueBase, bool mark);
    void Reduce(std::size_t valueBase, bool mark);
    void MarkBinary(std::int32_t entry);
    void MarkCompound(std::int32_t entry);
    std::int32_t Push(const Entry& entry);

    ValueType TypeOf(std::int32_t entry);
    ValueType TypeOfOperand(const OperationObject& operand);
    ValueType TypeOfExpression(const Node& holder);
    void Wrap(OperationObject* operand, bool paren, std::uint32_t divisions, std::uint32_t closes);

    RootNode& root;
    const SymbolTable& symbols;
    std::vector<Entry> entries;
    std::vector<std::int32_t> values;
    std::vector<PendingOperator> operators;
    int typeDepth = 0;  // how deep TypeOf has gone: bounded, so that no input can exhaust the stack
};

}  // namespace cJass
