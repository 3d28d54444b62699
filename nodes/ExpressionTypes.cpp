// Reading the flat expression by precedence is the classic two-stack
// method: operands wait on one stack, operators on the other, and an
// operator is applied once a following operator binds less tightly. The
// stacks and the entries are members, reused from one expression to the
// next, so typing a file allocates nothing per token.
//
// JASS integers are 32 bits and wrap; Lua's are 64. A chain of +, - and *
// in 64-bit arithmetic (which itself wraps at 2^64) always ends congruent
// to the JASS result modulo 2^32, so one wrap where the chain's value is
// used gives exactly the JASS value. It is written only for chains with a
// "*": products leave the 32-bit range at once (hashes, random number
// generators, bit tests), sums and differences of 32-bit values only by a
// little, and wrapping every addition would cost every loop counter.
#include "nodes/ExpressionTypes.h"

#include <string_view>

#include "nodes/OperationObject.h"
#include "nodes/RootNode.h"
#include "nodes/SymbolTable.h"

namespace cJass {

namespace {

constexpr std::uint8_t kPrimaryPrecedence = 255;

struct OperatorInfo {
    std::uint8_t op;  // an ExpressionTypes::Op
    std::uint8_t precedence;
};

bool IsNumber(ValueType type) { return type == ValueType::Integer || type == ValueType::Real; }

// The type of +, -, *, / and %: integer for two integers, real as soon as
// one side is real.
ValueType Arithmetic(ValueType left, ValueType right) {
    if (left == ValueType::Integer && right == ValueType::Integer) return ValueType::Integer;
    if ((left == ValueType::Real && (IsNumber(right) || right == ValueType::Unknown)) ||
        (right == ValueType::Real && (IsNumber(left) || left == ValueType::Unknown)))
        return ValueType::Real;
    return ValueType::Unknown;
}

}  // namespace

ValueType ExpressionTypes::ConstantType(ConstantClassKind constClass) {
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

namespace {

// Nodes of an expression that write no operand and no operator.
bool IsSkipped(OpType type) { return type == OpType::NewLine || type == OpType::Empty; }

}  // namespace

// Only these operators are written by type; most expressions (a call, a
// name, a comparison) have none and are not read.
bool ExpressionTypes::NeedsTypes(const Node& holder) {
    if (!holder.MayNeedTypes()) return false;  // no such operator was ever attached
    for (Node* sub : holder.Subnodes()) {
        if (sub->GetKind() != KindOperation) continue;
        const auto* node = static_cast<const OperationObject*>(sub);
        if (node->GetOpType() == OpType::Operator) {
            const std::string_view text = node->Text();
            if (text.size() == 1) {
                switch (text[0]) {
                    case '+': case '-': case '*': case '/': case '%': return true;
                    default: break;
                }
            } else if (text == "dig_minus") {
                return true;
            }
        } else if (node->GetOpType() == OpType::UnaryOperator && node->IsCompound()) {
            return true;
        }
    }
    return false;
}

void ExpressionTypes::Mark(OperationObject& holder, bool leaveWrapToReader) {
    const std::size_t entryBase = entries.size();
    const Result result = Read(holder, true, leaveWrapToReader);
    if (holder.GetOpType() == OpType::Expression)
        holder.SetValueType(result.entry < 0 ? ValueType::Unknown : entries[result.entry].type,
                            leaveWrapToReader && result.product);
    entries.resize(entryBase);
}

ValueType ExpressionTypes::TypeOfExpression(const Node& holder) {
    const std::size_t entryBase = entries.size();
    const Result result = Read(holder, false, false);
    const ValueType type = result.entry < 0 ? ValueType::Unknown : entries[result.entry].type;
    entries.resize(entryBase);
    return type;
}

ExpressionTypes::Result ExpressionTypes::Read(const Node& holder, bool mark, bool leaveResult) {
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
        if (text == "%") return info(O::Remainder, 7);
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
        FinishValues(valueBase, mark);
        values.resize(valueBase);
    };

    for (Node* sub : holder.Subnodes()) {
        OperationObject* node = AsOperation(sub);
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
        operand.type = TypeOfOperand(*node);
        // A parenthesised product left unwrapped is wrapped as part of the
        // arithmetic around it, or on its own where it is used.
        operand.product = node->GetOpType() == OpType::Expression && node->ValueHasProduct();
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
    Result result;
    if (values.size() > valueBase) {
        result.entry = values.back();
        result.product = entries[result.entry].product;
        if (leaveResult) values.pop_back();  // its reader wraps it, or the arithmetic around it
    }
    FinishValues(valueBase, mark);
    values.resize(valueBase);
    return result;
}

void ExpressionTypes::ReduceAll(std::size_t operatorBase, std::size_t valueBase, bool mark) {
    while (operators.size() > operatorBase) Reduce(valueBase, mark);
}

// Complete values are used as they are: integer arithmetic among them is
// wrapped now.
void ExpressionTypes::FinishValues(std::size_t valueBase, bool mark) {
    if (!mark) return;
    for (std::size_t i = valueBase; i < values.size(); ++i) Finish(values[i]);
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
        if (pending.op == Op::Not) {
            entry.type = ValueType::Boolean;
        } else {
            entry.type = IsNumber(entries[operand].type) ? entries[operand].type : ValueType::Unknown;
            entry.product = entry.type == ValueType::Integer && entries[operand].product;
        }
        if (mark && !entry.product) Finish(operand);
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
            entry.type = entries[entry.left].type;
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
    const ValueType leftType = entries[left].type;
    const ValueType rightType = entries[right].type;
    bool arithmetic = false;
    switch (pending.op) {
        case Op::Assign:
        case Op::Compound: entry.type = leftType; break;
        case Op::Or:
        case Op::And:
        case Op::Not:
        case Op::Compare: entry.type = ValueType::Boolean; break;
        case Op::Add:
            // Strings are known here, or decided below when marking.
            if (leftType == ValueType::String || rightType == ValueType::String) {
                entry.type = ValueType::String;
                break;
            }
            [[fallthrough]];
        case Op::Subtract:
        case Op::Multiply:
            entry.type = Arithmetic(leftType, rightType);
            arithmetic = entry.type == ValueType::Integer;
            break;
        case Op::Divide:
        case Op::Remainder: entry.type = Arithmetic(leftType, rightType); break;
        default: break;
    }
    const std::int32_t made = Push(entry);
    values.back() = made;
    if (pending.op == Op::Add) {
        if (mark) DecideConcatenation(made);
        if (entries[made].node->IsConcatenation()) {
            entries[made].type = ValueType::String;
            arithmetic = false;
        }
    }
    if (arithmetic) {
        entries[made].product = pending.op == Op::Multiply || entries[left].product || entries[right].product;
        return;
    }
    if (!mark) return;
    if (pending.op == Op::Compound) {
        MarkCompound(made);
        return;
    }
    // Operands of anything but integer arithmetic are used as they are; their
    // wraps open inside a helper call of this operator.
    Finish(left);
    Finish(right);
    MarkHelperCall(made);
}

void ExpressionTypes::Wrap(OperationObject* operand, char opening, std::uint32_t closes) {
    OperandWrap& wrap = root.WrapOf(operand);
    if (opening) wrap.openings.push_back(opening);
    wrap.closes += closes;
    operand->MarkWrapped();
}

// Integer arithmetic with a "*" whose value is now used: wrapped to 32 bits,
// once.
void ExpressionTypes::Finish(std::int32_t index) {
    Entry& entry = entries[index];
    if (!entry.product) return;
    entry.product = false;
    Wrap(entry.first, static_cast<char>(WrapOpening::Wrap32), 0);
    Wrap(entry.last, 0, 1);
    root.MarkHelperUsed(Helper::Wrap32);
}

// "/" between two integers, and "%" between any numbers, become calls of
// their helpers.
void ExpressionTypes::MarkHelperCall(std::int32_t made) {
    const Op op = entries[made].op;
    const Entry& left = entries[entries[made].left];
    const Entry& right = entries[entries[made].right];
    Helper helper;
    WrapOpening opening;
    if (op == Op::Divide && left.type == ValueType::Integer && right.type == ValueType::Integer) {
        helper = Helper::Division;
        opening = WrapOpening::Division;
    } else if (op == Op::Remainder) {
        helper = Helper::Remainder;
        opening = WrapOpening::Remainder;
    } else {
        return;
    }
    entries[made].node->MarkHelperCall();
    Wrap(left.first, static_cast<char>(opening), 0);
    Wrap(right.last, 0, 1);
    root.MarkHelperUsed(helper);
}

// Where both sides are known, their types decide; where one is not, the
// names and literals next to the "+" decide as they always have.
void ExpressionTypes::DecideConcatenation(std::int32_t made) {
    const ValueType leftType = entries[entries[made].left].type;
    const ValueType rightType = entries[entries[made].right].type;
    OperationObject* node = entries[made].node;
    bool joinsStrings = leftType == ValueType::String || rightType == ValueType::String;
    if (!joinsStrings && (leftType == ValueType::Unknown || rightType == ValueType::Unknown))
        joinsStrings = node->HasNeighbourStrings();
    node->SetConcatenation(joinsStrings);
}

// "x op= value" is written "x = x op value", so a value whose own operators
// bind less tightly than op needs parentheses; an integer "/=" is written
// with the division call, which encloses the value anyway; an integer "*="
// (and "+=", "-=" with a product in the value) wraps the whole result.
void ExpressionTypes::MarkCompound(std::int32_t made) {
    OperationObject* node = entries[made].node;
    const std::int32_t right = entries[made].right;
    const ValueType variableType = entries[entries[made].left].type;
    const ValueType valueType = right < 0 ? ValueType::Unknown : entries[right].type;
    const std::uint8_t valuePrecedence = right < 0 ? kPrimaryPrecedence : entries[right].precedence;
    const bool integers = right >= 0 && variableType == ValueType::Integer && valueType == ValueType::Integer;
    const std::string_view op = node->OperatorText();
    bool paren = false;
    bool wrapsResult = false;
    if (op == "/=") {
        if (integers) {
            Finish(right);
            node->MarkHelperCall();
            Wrap(entries[right].last, 0, 1);
            root.MarkHelperUsed(Helper::Division);
            return;
        }
        paren = valuePrecedence <= 7;
    } else if (op == "+=") {
        bool joinsStrings = variableType == ValueType::String || valueType == ValueType::String;
        if (!joinsStrings && (variableType == ValueType::Unknown || valueType == ValueType::Unknown))
            joinsStrings = node->IsString();
        node->SetConcatenation(joinsStrings);
        paren = !joinsStrings && valuePrecedence < 6;
        wrapsResult = integers && entries[right].product;
    } else if (op == "-=") {
        paren = valuePrecedence <= 6;
        wrapsResult = integers && entries[right].product;
    } else if (op == "*=") {
        paren = valuePrecedence <= 6;
        wrapsResult = integers;
    }
    if (right < 0) return;
    if (wrapsResult) {
        entries[right].product = false;  // the whole result is wrapped instead
        node->MarkWrap32();
        Wrap(entries[right].last, 0, 1);
        root.MarkHelperUsed(Helper::Wrap32);
    } else {
        Finish(right);
    }
    if (!paren) return;
    Wrap(entries[right].first, static_cast<char>(WrapOpening::Paren), 0);
    Wrap(entries[right].last, 0, 1);
}

ValueType ExpressionTypes::TypeOfOperand(const OperationObject& operand) {
    switch (operand.GetOpType()) {
        case OpType::Constant: return ConstantType(operand.ConstClass());
        case OpType::Id:
        case OpType::UnaryOperator: return symbols.Variable(operand.Text());
        case OpType::Call: return symbols.FunctionResult(operand.Text());
        case OpType::Expression:
            // Read already, inner expressions being prepared before outer ones.
            return operand.HasValueType() ? operand.GetValueType() : TypeOfExpression(operand);
        case OpType::Lambda: return ValueType::Other;
        default: return ValueType::Unknown;
    }
}

}  // namespace cJass
