#define TARVELIN_LOG_SOURCE "cJassNodes.cpp"
// Operation objects: the one node type for statements and expression pieces.
// A short key chosen by the parser selects the operation type; the parser
// may apply another key later to change the type of an attached node (an
// identifier becomes a call or an increment, a parenthesis a lambda). This
// file holds the key table; the Lua writer is in OperationWriter.cpp.
#include "nodes/OperationObject.h"

#include <stdexcept>

#include "nodes/ClassNodes.h"
#include "nodes/LuaKeywords.h"
#include "nodes/RootNode.h"
#include "nodes/TreeOperation.h"
#include "support/Logger.h"

namespace cJass {

const char* OpTypeName(OpType type) {
    switch (type) {
        case OpType::None: return "None";
        case OpType::Id: return "Id";
        case OpType::Constant: return "Constant";
        case OpType::Operator: return "Operator";
        case OpType::UnaryOperator: return "UnaryOperator";
        case OpType::NewLine: return "NewLine";
        case OpType::Empty: return "Empty";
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
        case OpType::Loop: return "Loop";
        case OpType::Lambda: return "Lambda";
        case OpType::Wrapper: return "Wrapper";
        case OpType::Logic: return "Logic";
        case OpType::VarInitExpression: return "VarInitExpression";
        case OpType::Argument: return "Argument";
        case OpType::GlobalInit: return "GlobalInit";
    }
    return "Unknown";
}

// Most nodes of a tree are operations: their small fields fill the word the
// base's leave, so that an operation takes nine words.
static_assert(sizeof(void*) != 8 || sizeof(OperationObject) == 72, "an operation grew");

bool OperationObject::MoveConstantIndexUp() {
    std::int32_t value = 0;
    if (GetOpType() != OpType::Constant || indexMovedUp || !IsDecimalDigits(text) || !JassIntegerValue(text, value))
        return false;
    // The value JASS reads (010 is 8), one higher.
    text.Assign(std::to_string(static_cast<std::int64_t>(value) + 1), ListArena());
    indexMovedUp = true;
    return true;
}

void OperationObject::InitData(const Args& args) {
    if (args.empty() || args.size() > 3) {
        ReportWrongArgs("cJass::OperationObject::InitData", "OperationObject::InitData: Wrong set of input data. Got",
                        args.size(), "3", args);
        return;
    }
    Init(args[0], args.size() > 1 ? std::string_view(args[1]) : std::string_view(),
         args.size() > 2 ? std::string_view(args[2]) : std::string_view());
}

void OperationObject::InitCall(std::string_view name) {
    SetType(OpType::Call);
    text.Assign(LuaSafeName(name), ListArena());
}

void OperationObject::ThrowWrongKeyLength() {
    throw std::runtime_error("OperationObject::InitData: wrong key length.");
}

// The key's first character chooses the type; a second character refines it.
// A text the key does not use keeps its value.
void OperationObject::ApplyKey(char letter, char refinement, std::string_view first, std::string_view second) {
    // Block openers put their statements one level deeper.
    auto openBlock = [this](OpType type) {
        SetType(type);
        depth += 1;
        opensBlock = true;
    };
    switch (letter) {
        case 'I': InitId(first); break;
        case 'C': InitConstant(first); break;
        case 'o': InitOperator(first); break;
        case 'u':
            SetType(OpType::UnaryOperator);
            text.Assign(LuaSafeName(first), ListArena());
            operatorText.Assign(second, ListArena());
            if (refinement == 'e') {
                compound = true;
                NoteTypedOperator();
            }
            if (refinement == 'a') statementForm = true;
            isString = IsStringIdentifier(this);
            break;
        case 'N': InitNewLine(); break;
        case '_':
            SetType(OpType::Empty);
            text.clear();
            isStatement = false;
            break;
        case 'T':
            SetType(OpType::ExitWhen);
            isStatement = true;
            break;
        case 'S':
            SetType(OpType::DoStatement);
            if (refinement == 'n') operatorText.Assign("not", ListArena());
            isStatement = true;
            break;
        case 'r':
            // The class writer writes a constructor's own return, so a
            // return standing directly in its body writes nothing.
            if (IsConstructorMethod(parent)) {
                SetType(OpType::Empty);
            } else {
                SetType(OpType::Return);
                isStatement = true;
            }
            break;
        case 'x':
            SetType(OpType::Expression);
            if (refinement == 'b') bracketed = true;
            // A condition's own parentheses are not doubled.
            if ((IsOp(parent, OpType::If) || IsOp(parent, OpType::Elseif) || IsOp(parent, OpType::While)) &&
                parent->SubnodeCount() <= 1)
                bracketed = false;
            break;
        case 'c': InitCall(first); break;
        case 'n': InitIndex(); break;
        case 'i': openBlock(OpType::If); break;
        case 'E': openBlock(OpType::Elseif); break;
        case 'e': openBlock(OpType::Else); break;
        case 'w': openBlock(refinement == 'n' ? OpType::WhileNot : OpType::While); break;
        case 'D': openBlock(OpType::Do); break;
        case 'P': openBlock(OpType::Loop); break;
        case 'l':
            text.Assign(first, ListArena());
            if (refinement == 's') statementLambda = true;
            openBlock(OpType::Lambda);
            break;
        case 'W': InitWrapper(); break;
        case 'L': SetType(OpType::Logic); break;
        case 'v':
            SetType(OpType::VarInitExpression);
            text.Assign(first, ListArena());
            isStatement = true;
            break;
        case 'a': InitArgument(); break;
        case 'g':
            SetType(OpType::GlobalInit);
            isStatement = true;
            break;
        default:
            TLOG(_____LOGGER::Warning, "cJass::OperationObject::InitData", "OperationObject::InitData: unknown key.");
            break;
    }
}

}  // namespace cJass
