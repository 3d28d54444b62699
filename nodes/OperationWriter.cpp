#define TARVELIN_LOG_SOURCE "cJassNodes.cpp"
// The Lua text of every operation type. A statement starts its own line
// (line end first, then its indentation); an expression piece writes inline.
// Operands and operators are written in source order, each through the text
// rules of LuaLiterals.cpp and LuaNames.cpp.

#include <cstdint>

#include "support/Settings.h"
#include "nodes/OperationObject.h"
#include "nodes/RootNode.h"
#include "support/Logger.h"

namespace cJass {

namespace {

bool IsNewLineOp(const Node* node) { return IsOp(node, OpType::NewLine); }

}  // namespace

void OperationObject::ToLua() {
    if (wrapped) PutWrapOpenings();
    switch (GetOpType()) {
        case OpType::Id:
            PutName();
            WriteSubnodes();
            break;
        case OpType::Constant:
            if (afterUnaryMinus) {
                std::int32_t value = 0;
                if (JassIntegerValue(text, value) && value == INT32_MIN) {
                    // JASS negates -2147483648 to itself; Lua's 64-bit minus
                    // would give +2147483648, so the minus takes the digits.
                    Put("2147483648");
                    break;
                }
                const std::string lua = LuaConstant(text);
                if (!lua.empty() && lua[0] == '-') Put(" ");  // "- -1", not "--1"
                Put(lua);
            } else if (IsWrittenAsItIs()) {
                PutText(text);
            } else {
                WriteLuaConstant(*Sink(), text, ConstClass());
            }
            break;
        case OpType::Operator: WriteOperator(); break;
        case OpType::UnaryOperator: WriteUnary(); break;
        case OpType::NewLine:
            PutNewLine();
            if (!parent || parent->GetKind() != KindRoot) WriteIndent(0);
            break;
        case OpType::Empty: break;
        case OpType::ExitWhen:
            PutNewLine();
            WriteIndent(0);
            Put("if ");
            WriteSubnodes();
            Put(" then break end");
            break;
        case OpType::DoStatement:
            // "while" repeats while the condition holds, so the loop ends
            // when it does not; "whilenot" ends when it holds.
            Put("until ");
            if (operatorText != "not") {
                Put("not( ");
                WriteSubnodes();
                Put(" )");
            } else {
                WriteSubnodes();
            }
            break;
        case OpType::Return: WriteReturn(); break;
        case OpType::Expression:
        case OpType::VarInitExpression:
            if (bracketed) Put("(");
            WriteSubnodes();
            if (bracketed) Put(")");
            break;
        case OpType::Call: WriteCall(); break;
        case OpType::Index: WriteIndex(); break;
        case OpType::If: WriteBlockWithHead("if ", " then", "'if' without statement!", false); break;
        case OpType::Elseif: WriteBlockWithHead("elseif ", " then", "'elseif' without statement!", false); break;
        case OpType::Else:
            PutNewLine();
            WriteIndent(1);
            Put("else");
            WriteSubnodes();
            break;
        case OpType::While: WriteBlockWithHead("while ", " do", "'while' without statement!", true); break;
        case OpType::WhileNot:
            WriteBlockWithHead("while not ( ", " ) do", "'whilenot' without statement!", true);
            break;
        case OpType::Do:
            PutNewLine();
            WriteIndent(1);
            Put("repeat");
            WriteSubnodes();
            PutNewLine();
            WriteIndent(1);
            break;
        case OpType::Loop:
            PutNewLine();
            WriteIndent(1);
            Put("while true do");
            WriteSubnodes();
            PutNewLine();
            WriteIndent(1);
            Put("end");
            break;
        case OpType::Lambda:
            Put("function ()");
            WriteSubnodes();
            PutNewLine();
            WriteIndent(1);
            Put("end");
            break;
        case OpType::Wrapper:
            PutNewLine();
            WriteIndent(0);
            WriteSubnodes();
            break;
        case OpType::Logic: WriteLogic(); break;
        case OpType::Argument:
        case OpType::GlobalInit: WriteSubnodes(); break;
        default:
            TLOG(_____LOGGER::Warning, "cJass::OperationObject::ToLua", "OperationObject::ToLua: Unsupported OpType.");
            break;
    }
    if (wrapped) PutWrapClosings();
    ReportWritten();
}

// Outside any method a name is written as it is (see NameForm), and nearly
// every tree holds none.
void OperationObject::PutName() {
    if (root && !root->MayHoldMethods()) PutText(text);
    else WriteLuaName(*Sink(), this);
}

// The literals whose Lua text is their own (see WriteLuaConstant): reals,
// booleans and the common short decimal integers.
bool OperationObject::IsWrittenAsItIs() const {
    switch (ConstClass()) {
        case ConstantClassKind::Real:
        case ConstantClassKind::Boolean: return true;
        case ConstantClassKind::Integer: return IsShortPlainDecimal(text);
        default: return false;
    }
}

void OperationObject::PutWrapOpenings() {
    const OperandWrap* wrap = root ? root->FindWrap(this) : nullptr;
    if (!wrap) return;
    // The openings were recorded innermost first.
    for (auto it = wrap->openings.rbegin(); it != wrap->openings.rend(); ++it) {
        switch (static_cast<WrapOpening>(*it)) {
            case WrapOpening::Paren: Put("("); break;
            case WrapOpening::Division: Put("__jdiv("); break;
            case WrapOpening::Remainder: Put("__jmod("); break;
            case WrapOpening::Wrap32: Put("__jint("); break;
        }
    }
}

void OperationObject::PutWrapClosings() {
    const OperandWrap* wrap = root ? root->FindWrap(this) : nullptr;
    if (!wrap) return;
    for (std::uint32_t i = 0; i < wrap->closes; ++i) Put(")");
}

// An integer division or a remainder separates the two operands of its
// helper call.
void OperationObject::WriteOperator() {
    if (helperCall) {
        Put(", ");
        return;
    }
    const LuaOperatorText lua = LuaOperatorPieces(text, concatenation);
    if (lua.spaced) {
        // The symbol is the operator's own text.
        Put(" ");
        PutText(text);
        Put(" ");
        return;
    }
    if (afterUnaryMinus && lua.symbol == "-") Put(" ");  // "- -a", not "--a"
    if (!lua.symbol.empty()) Put(lua.symbol);
}

void OperationObject::WriteUnary() {
    const LuaNameForm form = NameForm(this);
    // The variable, with the index of an array element; a compound
    // assignment is written "x[i] = x[i] op ...", so the target appears
    // twice. Other subnodes are a right side, written after the operator.
    auto writeTarget = [this, form] {
        if (form == LuaNameForm::This) {
            Put("this");
        } else {
            if (form == LuaNameForm::ThisMember) Put("this.");
            Put(text);
        }
        for (Node* child : subnodes)
            if (IsOp(child, OpType::Index)) child->ToLua();
    };
    auto writeRightSide = [this] {
        for (Node* child : subnodes)
            if (!IsOp(child, OpType::Index)) child->ToLua();
    };
    if (compound) {
        writeTarget();
        Put(" = ");
        if (helperCall) {
            Put("__jdiv(");
            writeTarget();
            Put(", ");
            writeRightSide();
            return;
        }
        if (wrap32) Put("__jint(");
        writeTarget();
        if (concatenation) {
            Put(" .. ");
        } else {
            Put(" ");
            Put(std::string_view(operatorText).substr(0, 1));
            Put(" ");
        }
        writeRightSide();
        return;
    }
    const char* step = operatorText == "++" ? " + 1" : operatorText == "--" ? " - 1" : nullptr;
    if (!step) return;
    if (statementForm) {
        writeTarget();
        Put(" = ");
        writeTarget();
        Put(step);
    } else {
        Put("(");
        writeTarget();
        Put(step);
        Put(")");
    }
}

// A return that is not the last statement of its block cannot stand bare in
// Lua; "do return ... end" keeps the script's (dead) statements after it.
bool OperationObject::HasLaterStatement() const {
    if (!parent) return false;
    const SubnodeList& siblings = parent->Subnodes();
    for (std::size_t i = siblings.size(); i-- > 0;) {
        const Node* sibling = siblings[i];
        if (sibling == this) return false;
        if (sibling->GetKind() == KindComment || IsNewLineOp(sibling)) continue;
        return true;
    }
    return false;
}

void OperationObject::WriteReturn() {
    PutNewLine();
    WriteIndent(0);
    if (HasLaterStatement()) {
        Put("do return ");
        WriteSubnodes();
        Put(" end");
    } else {
        Put("return ");
        WriteSubnodes();
    }
}

void OperationObject::WriteCall() {
    PutName();
    Put("(");
    for (std::size_t i = 0; i < subnodes.size(); ++i) {
        if (i > 0) Put(", ");
        subnodes[i]->ToLua();
    }
    Put(")");
}

void OperationObject::WriteIndex() {
    Put("[");
    WriteSubnodes();
    Put("]");
}

void OperationObject::WriteBlockWithHead(const char* head, const char* afterCondition, const char* warning,
                                         bool closesWithEnd) {
    PutNewLine();
    WriteIndent(1);
    Put(head);
    if (subnodes.empty()) {
        TLOG(_____LOGGER::Warning, "cJass::OperationObject::ToLua", warning);
    } else {
        for (std::size_t i = 0; i < subnodes.size(); ++i) {
            subnodes[i]->ToLua();
            if (i == 0) Put(afterCondition);
        }
    }
    if (closesWithEnd) {
        PutNewLine();
        WriteIndent(1);
        Put("end");
    }
}

// An if/elseif/else chain: its "end" goes before the first pair of adjacent
// line breaks (or a final one), and everything from there on follows it.
void OperationObject::WriteLogic() {
    const std::size_t count = subnodes.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Node* current = subnodes[i];
        const Node* previous = i > 0 ? subnodes[i - 1] : current;
        if (!IsNewLineOp(current)) {
            subnodes[i]->ToLua();
            continue;
        }
        if (IsNewLineOp(previous) || i + 1 == count) {
            PutNewLine();
            WriteIndent(0);
            Put("end");
            for (std::size_t j = i; j < count; ++j) subnodes[j]->ToLua();
            return;
        }
    }
    PutNewLine();
    WriteIndent(0);
    Put("end");
}

}  // namespace cJass
