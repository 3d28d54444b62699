#define TARVELIN_LOG_SOURCE "cJassNodes.cpp"
// Operation objects: the one node type for statements and expression pieces.
// A short key chosen by the parser selects the operation type; the parser
// may apply another key later to change the type of an attached node (an
// identifier becomes a call or an increment, a parenthesis a lambda). This
// file holds the key table; the Lua writer is in OperationWriter.cpp.
#include "nodes/OperationObject.h"

#include <stdexcept>

#include "nodes/ClassNodes.h"
#include "support/Logger.h"

namespace cJass {

namespace {

const std::string& ArgAt(const Args& args, std::size_t index) {
    static const std::string kNone;
    return index < args.size() ? args[index] : kNone;
}

// A variable named end is written end_, as end is a Lua keyword.
std::string VariableName(const std::string& name) { return name == "end" ? std::string("end_") : name; }

bool IsConstructorMethod(const Node* node) {
    if (!node || node->GetKind() != KindMethod) return false;
    const std::string& name = static_cast<const Method*>(node)->Name();
    return name == "create" || name == "new";
}

}  // namespace

const char* OpTypeName(OpType type) {
    switch (type) {
        case OpType::Id: return "Id";
        case OpType::Constant: return "Constant";
        case OpType::Operator: return "Operator";
        case OpType::UnaryOperator: return "UnaryOperator";
        case OpType::ExitWhen: return "ExitWhen";
        case OpType::DoStatement: return "DoStatement";
        case OpType::Return: return "Return";
        case OpType::Expression: return "Expression";
        case OpType::Call: return "Call";
        case OpType::Index: return "Index";
        case OpType::If: return "If";
        case OpType::Elseif: return "Elseif";
        case OpType::Else: return "Else";
        case OpType::While: return "While";
        case OpType::WhileNot: return "WhileNot";
        case OpType::Do: return "Do";
        case OpType::Lambda: return "Lambda";
        case OpType::Wrapper: return "Wrapper";
        case OpType::Logic: return "Logic";
        case OpType::VarInitExpression: return "VarInitExpression";
        case OpType::Argument: return "Argument";
        default: return "Unknown";
    }
}

OperationObject* AsOperation(Node* node) {
    return node && node->GetKind() == KindOperation ? static_cast<OperationObject*>(node) : nullptr;
}

bool IsOp(const Node* node, OpType type) {
    return node && node->GetKind() == KindOperation && static_cast<const OperationObject*>(node)->GetOpType() == type;
}

OperationObject::OperationObject(Node* parent, OutputInterface* sink) : Node(KindOperation, parent, sink) {}

void OperationObject::InitData(const Args& args) {
    if (args.empty() || args.size() > 3) {
        ReportWrongArgs("cJass::OperationObject::InitData", "OperationObject::InitData: Wrong set of input data. Got",
                        args.size(), "3", args);
        return;
    }
    if (args[0].empty() || args[0].size() > 2) throw std::runtime_error("OperationObject::InitData: wrong key length.");
    ApplyKey(args);
}

void OperationObject::ApplyKey(const Args& args) {
    const char first = args[0][0];
    const char second = args[0].size() > 1 ? args[0][1] : '\0';
    // Block openers put their statements one level deeper.
    auto openBlock = [this](OpType type) {
        opType = type;
        depth += 1;
        opensBlock = true;
    };
    switch (first) {
        case 'I':
            opType = OpType::Id;
            text = VariableName(ArgAt(args, 1));
            isString = IsStringIdentifier(this);
            break;
        case 'C':
            opType = OpType::Constant;
            text = ArgAt(args, 1);
            constClass = ConstantClass(text);
            if (constClass == ConstantClassKind::String) isString = true;
            break;
        case 'o':
            opType = OpType::Operator;
            text = ArgAt(args, 1);
            break;
        case 'u':
            opType = OpType::UnaryOperator;
            text = VariableName(ArgAt(args, 1));
            operatorText = ArgAt(args, 2);
            if (second == 'e') compound = true;
            if (second == 'a') statementForm = true;
            isString = IsStringIdentifier(this);
            break;
        case 'N': opType = OpType::NewLine; break;
        case '_':
            opType = OpType::Empty;
            text.clear();
            isStatement = false;
            break;
        case 'T':
            opType = OpType::ExitWhen;
            isStatement = true;
            break;
        case 'S':
            opType = OpType::DoStatement;
            if (second == 'n') operatorText = "not";
            isStatement = true;
            break;
        case 'r':
            // The class writer writes a constructor's own return, so a
            // return standing directly in its body writes nothing.
            if (IsConstructorMethod(parent)) {
                opType = OpType::Empty;
            } else {
                opType = OpType::Return;
                isStatement = true;
            }
            break;
        case 'x':
            opType = OpType::Expression;
            if (second == 'b') bracketed = true;
            // A condition's own parentheses are not doubled.
            if ((IsOp(parent, OpType::If) || IsOp(parent, OpType::Elseif) || IsOp(parent, OpType::While)) &&
                parent->SubnodeCount() <= 1)
                bracketed = false;
            break;
        case 'c':
            opType = OpType::Call;
            text = ArgAt(args, 1);
            break;
        case 'n': opType = OpType::Index; break;
        case 'i': openBlock(OpType::If); break;
        case 'E': openBlock(OpType::Elseif); break;
        case 'e': openBlock(OpType::Else); break;
        case 'w': openBlock(second == 'n' ? OpType::WhileNot : OpType::While); break;
        case 'D': openBlock(OpType::Do); break;
        case 'P': openBlock(OpType::Loop); break;
        case 'l':
            text = ArgAt(args, 1);
            if (second == 's') statementLambda = true;
            openBlock(OpType::Lambda);
            break;
        case 'W':
            opType = OpType::Wrapper;
            isStatement = true;
            break;
        case 'L': opType = OpType::Logic; break;
        case 'v':
            opType = OpType::VarInitExpression;
            text = ArgAt(args, 1);
            isStatement = true;
            break;
        case 'a':
            opType = OpType::Argument;
            isStatement = true;
            break;
        case 'g':
            opType = OpType::GlobalInit;
            isStatement = true;
            break;
        default:
            TLOG(_____LOGGER::Warning, "cJass::OperationObject::InitData", "OperationObject::InitData: unknown key.");
            break;
    }
}

}  // namespace cJass
