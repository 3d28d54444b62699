// Reading the flat expression by precedence is the classic two-stack
// method: operands wait on one stack, operators on the other, and an
// operator is applied once a following operator binds less tightly. The
// stacks and the entries are members, reused from one expression to the
// next, so typing a file allocates nothing per token.
#include "nodes/ExpressionTypes.h"

#include <string_view>

#include "nodes/OperationObject.h"
#include "nodes/RootNode.h"
#include "nodes/SymbolTable.h"

namespace cJass {

namespace {

constexpr std::uint8_t kPrimaryPrecedence = 255;
// Past this depth a type is taken as unknown (the old, untyped rules then
// apply): a chain of many thousands of operators must not recurse that deep.
constexpr int kMaxTypeDepth = 256;

struct OperatorInfo {
    std::uint8_t op;  // an ExpressionTypes::Op
    std::uint8_t precedence;
};

bool IsNumber(ValueType type) { return type == ValueType::Integer || type == ValueType::Real; }

// The type of +, - and *: integer for two integers, real as soon as one
// side is real.
ValueType Arithmetic(ValueType left, ValueType right) {
    if (left == ValueType::Integer && right == ValueType::Integer) return ValueType::Integer;
    if ((left == ValueType::Real && (IsNumber(right) || right == ValueType::Unknown)) ||
        (right == ValueType::Real && (IsNumber(left) || left == ValueType::Unknown)))
        return ValueType::Real;
    return ValueType::Unknown;
}

ValueType ConstantType(ConstantClassKind constClass) {
    switch (constClass) {
        case ConstantClassKind::Integer:
        case ConstantClassKind::RawCode: return ValueType::Integer;
        case ConstantClassKind::Real: return ValueType::Real;
        case ConstantClassKind::Boolean: return ValueType::Boolean;
        case ConstantClassKind::String: return ValueType::String;
        case ConstantClassKind::Null: return ValueType::Other;
        default: return ValueType::Unknown;
    }
}

// Nodes of an expression that write no operand and no operator.
bool IsSkipped(OpType type) { return type == OpType::NewLine || type == OpType::Empty; }

// Only "+", "/" and compound assignments are written by type; most
// expressions (a call, a name, a comparison) have none and are not read.
bool NeedsTypes(const Node& holder) {
    for (const NodePtr& sub : holder.Subnodes()) {
        if (sub->GetKind() != KindOperation) continue;
        const auto* node = static_cast<const OperationObject*>(sub.get());
        if (node->GetOpType() == OpType::Operator) {
            const std::string_view text = node->Text();
            if (text.size() == 1 && (text[0] == '+' || text[0] == '/')) return true;
        } else if (node->GetOpType() == OpType::UnaryOperator && node->IsCompound()) {
            return true;
        }
    }
    return false;
}

}  // namespace

void ExpressionTypes::Mark(const Node& holder) {
    if (!NeedsTypes(holder)) return;
    const std::size_t entryBase = entries.size();
    Read(holder, true);
    entries.resize(entryBase);
}

ValueType ExpressionTypes::TypeOfExpression(const Node& holder) {
    const std::size_t entryBase = entries.size();
    const std::int32_t result = Read(holder, false);
    const ValueType type = result < 0 ? ValueType::Unknown : TypeOf(result);
    entries.resize(entryBase);
    return type;
}

std::int32_t ExpressionTypes::Read(const Node& holder, bool mark) {
    using O = Op;
    const std::size_t valueBase = values.size();
    const std::size_t operatorBase = operators.size();
    bool expectOperand = true;

    auto classify = [](std::string_view text) -> OperatorInfo {
        auto info = [](O op, std::uint8_t precedence) { return OperatorInfo{static_cast<std::uint8_t>(op), precedence}; };
        if (text == "=") return info(O::Assign, 1);
        if (text == "or" || text == "||") return info(O::Or, 2);
        if (text == "and" || text == "&&") return info(O::And, 3);
        if (text == "not" || text == "!") return info(O::Not, 4);
        if (text == "==" || text == "!=" || text == "<" || text == ">" || text == "<=" || text == ">=")
            return info(O::Compare, 5);
        if (text == "+") return info(O::Add, 6);
        if (text == "-") return info(O::Subtract, 6);
        if (text == "*") return info(O::Multiply, 7);
        if (text == "/") return info(O::Divide, 7);
        if (text == "dig_minus") return info(O::Negate, 8);
        if (text == "." || text == ":") return info(O::Member, 9);
        return info(O::Other, 7);
    };
    // Applies the waiting operators that bind at least as tightly as the
    // new one (more tightly, for the right-associative assignments).
    auto reduceBefore = [&](std::uint8_t precedence, bool rightAssociative) {
        while (operators.size() > operatorBase) {
            const PendingOperator& top = operators.back();
            const bool reduces = rightAssociative && !top.prefix ? top.precedence > precedence
                                                                 : top.precedence >= precedence;
            if (!reduces) break;
            Reduce(valueBase, mark);
        }
    };
    // Two operands in a row: what came before is a complete expression.
    auto startOver = [&] {
        ReduceAll(operatorBase, valueBase, mark);
        values.resize(valueBase);
    };

    for (const NodePtr& sub : holder.Subnodes()) {
        OperationObject* node = AsOperation(sub.get());
        if (!node || IsSkipped(node->GetOpType())) continue;
        if (node->GetOpType() == OpType::Operator) {
            OperatorInfo info = classify(node->Text());
            O op = static_cast<O>(info.op);
            if (expectOperand && (op == O::Subtract || op == O::Add)) op = O::Negate, info.precedence = 8;
            const bool prefix = op == O::Negate || op == O::Not;
            if (prefix) {
                if (!expectOperand) startOver();
                operators.push_back({node, op, info.precedence, true});
                expectOperand = true;
                continue;
            }
            if (expectOperand) continue;  // a binary operator without a left side: nothing to type
            reduceBefore(info.precedence, op == O::Assign);
            operators.push_back({node, op, info.precedence, false});
            expectOperand = true;
            continue;
        }
        if (!expectOperand) startOver();
        Entry operand{node, node, node};
        operand.precedence = kPrimaryPrecedence;
        values.push_back(Push(operand));
        if (node->GetOpType() == OpType::UnaryOperator && node->IsCompound()) {
            // "x += value": the variable, then an assignment of everything
            // after it.
            reduceBefore(1, true);
            operators.push_back({node, O::Compound, 1, false});
            continue;  // an operand is expected
        }
        expectOperand = false;
    }
    ReduceAll(operatorBase, valueBase, mark);
    const std::int32_t result = values.size() > valueBase ? values.back() : -1;
    values.resize(valueBase);
    return result;
}

void ExpressionTypes::ReduceAll(std::size_t operatorBase, std::size_t valueBase, bool mark) {
    while (operators.size() > operatorBase) Reduce(valueBase, mark);
}

std::int32_t ExpressionTypes::Push(const Entry& entry) {
    entries.push_back(entry);
    return static_cast<std::int32_t>(entries.size() - 1);
}

void ExpressionTypes::Reduce(std::size_t valueBase, bool mark) {
    const PendingOperator pending = operators.back();
    operators.pop_back();
    const std::size_t available = values.size() - valueBase;
    if (pending.prefix) {
        if (available < 1) return;  // nothing follows: the operator stays untyped
        const std::int32_t operand = values.back();
        Entry entry{pending.node, pending.node, entries[operand].last};
        entry.left = operand;
        entry.op = pending.op;
        entry.precedence = pending.precedence;
        values.back() = Push(entry);
        return;
    }
    if (available < 2) {
        // "x += " with nothing after it still joins strings if x is one.
        if (mark && pending.op == Op::Compound && available == 1) {
            Entry entry{pending.node, entries[values.back()].first, entries[values.back()].last};
            entry.left = values.back();
            entry.op = Op::Compound;
            entry.precedence = pending.precedence;
            values.back() = Push(entry);
            MarkCompound(values.back());
        }
        return;
    }
    const std::int32_t right = values.back();
    values.pop_back();
    const std::int32_t left = values.back();
    Entry entry{pending.node, entries[left].first, entries[right].last};
    entry.left = left;
    entry.right = right;
    entry.op = pending.op;
    entry.precedence = pending.precedence;
    const std::int32_t made = Push(entry);
    values.back() = made;
    if (mark) {
        if (pending.op == Op::Compound)
            MarkCompound(made);
        else
            MarkBinary(made);
    }
    // Typed now if that costs no lookup: a long chain of operators is then
    // typed one link at a time instead of all over again at every link.
    if (entries[left].typed && entries[right].typed) TypeOf(made);
}

void ExpressionTypes::Wrap(OperationObject* operand, bool paren, std::uint32_t divisions, std::uint32_t closes) {
    OperandWrap& wrap = root.WrapOf(operand);
    wrap.paren = wrap.paren || paren;
    wrap.divisions += divisions;
    wrap.closes += closes;
    operand->MarkWrapped();
}

void ExpressionTypes::MarkBinary(std::int32_t made) {
    const Op op = entries[made].op;
    if (op != Op::Divide && op != Op::Add) return;
    const std::int32_t left = entries[made].left;
    const std::int32_t right = entries[made].right;
    const ValueType leftType = TypeOf(left);
    const ValueType rightType = TypeOf(right);
    OperationObject* node = entries[made].node;
    if (op == Op::Divide) {
        if (leftType != ValueType::Integer || rightType != ValueType::Integer) return;
        node->MarkIntDivision();
        Wrap(entries[left].first, false, 1, 0);
        Wrap(entries[right].last, false, 0, 1);
        root.MarkIntDivisionUsed();
        return;
    }
    // Where both sides are known, their types decide; where one is not, the
    // names and literals next to the "+" decide as they always have.
    bool joinsStrings = leftType == ValueType::String || rightType == ValueType::String;
    if (!joinsStrings && (leftType == ValueType::Unknown || rightType == ValueType::Unknown))
        joinsStrings = node->HasNeighbourStrings();
    node->SetConcatenation(joinsStrings);
}

// "x op= value" is written "x = x op value", so a value whose own operators
// bind less tightly than op needs parentheses; an integer "/=" is written
// with the division call, which encloses the value anyway.
void ExpressionTypes::MarkCompound(std::int32_t made) {
    OperationObject* node = entries[made].node;
    const std::int32_t right = entries[made].right;
    const ValueType variableType = TypeOf(entries[made].left);
    const ValueType valueType = right < 0 ? ValueType::Unknown : TypeOf(right);
    const std::uint8_t valuePrecedence = right < 0 ? kPrimaryPrecedence : entries[right].precedence;
    const std::string_view op = node->OperatorText();
    bool paren = false;
    if (op == "/=") {
        if (right >= 0 && variableType == ValueType::Integer && valueType == ValueType::Integer) {
            node->MarkIntDivision();
            Wrap(entries[right].last, false, 0, 1);
            root.MarkIntDivisionUsed();
            return;
        }
        paren = valuePrecedence <= 7;
    } else if (op == "+=") {
        bool joinsStrings = variableType == ValueType::String || valueType == ValueType::String;
        if (!joinsStrings && (variableType == ValueType::Unknown || valueType == ValueType::Unknown))
            joinsStrings = node->IsString();
        node->SetConcatenation(joinsStrings);
        paren = !joinsStrings && valuePrecedence < 6;
    } else if (op == "-=" || op == "*=") {
        paren = valuePrecedence <= 6;
    }
    if (!paren || right < 0) return;
    Wrap(entries[right].first, true, 0, 0);
    Wrap(entries[right].last, false, 0, 1);
}

ValueType ExpressionTypes::TypeOf(std::int32_t index) {
    if (entries[index].typed) return entries[index].type;
    if (typeDepth >= kMaxTypeDepth) return ValueType::Unknown;
    ++typeDepth;
    // entries may grow (and move) while an operand is typed, so only indexes
    // are held across the calls below.
    const Entry entry = entries[index];
    ValueType type = ValueType::Unknown;
    switch (entry.op) {
        case Op::Primary: type = TypeOfOperand(*entry.node); break;
        case Op::Assign:
        case Op::Compound: type = TypeOf(entry.left); break;
        case Op::Or:
        case Op::And:
        case Op::Not:
        case Op::Compare: type = ValueType::Boolean; break;
        case Op::Negate: type = TypeOf(entry.left); break;
        case Op::Add: {
            const ValueType left = TypeOf(entry.left);
            const ValueType right = TypeOf(entry.right);
            if (left == ValueType::String || right == ValueType::String || entry.node->IsConcatenation())
                type = ValueType::String;
            else
                type = Arithmetic(left, right);
            break;
        }
        case Op::Subtract:
        case Op::Multiply:
        case Op::Divide: type = Arithmetic(TypeOf(entry.left), TypeOf(entry.right)); break;
        case Op::Member:
        case Op::Other: break;
    }
    --typeDepth;
    entries[index].typed = true;
    entries[index].type = type;
    return type;
}

ValueType ExpressionTypes::TypeOfOperand(const OperationObject& operand) {
    switch (operand.GetOpType()) {
        case OpType::Constant: return ConstantType(operand.ConstClass());
        case OpType::Id:
        case OpType::UnaryOperator: return symbols.Variable(operand.Text());
        case OpType::Call: return symbols.FunctionResult(operand.Text());
        case OpType::Expression: return TypeOfExpression(operand);
        case OpType::Lambda: return ValueType::Other;
        default: return ValueType::Unknown;
    }
}

}  // namespace cJass
