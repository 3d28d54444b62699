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
    OutputInterface& out = *Sink();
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
                    out.Put("2147483648");
                    break;
                }
                const std::string lua = LuaConstant(text);
                if (!lua.empty() && lua[0] == '-') out.Put(" ");  // "- -1", not "--1"
                out.Put(lua);
            } else if (IsWrittenAsItIs()) {
                PutText(out, text);
            } else {
                WriteLuaConstant(out, text, ConstClass());
            }
            break;
        case OpType::Operator: WriteOperator(); break;
        case OpType::UnaryOperator: WriteUnary(); break;
        case OpType::NewLine:
            out.PutNewLine();
            if (!parent || parent->GetKind() != KindRoot) WriteIndent(out, 0);
            break;
        case OpType::Empty: break;
        case OpType::ExitWhen:
            out.PutNewLine();
            WriteIndent(out, 0);
            out.Put("if ");
            WriteSubnodes();
            out.Put(" then break end");
            break;
        case OpType::DoStatement:
            // "while" repeats while the condition holds, so the loop ends
            // when it does not; "whilenot" ends when it holds.
            out.Put("until ");
            if (operatorText != "not") {
                out.Put("not( ");
                WriteSubnodes();
                out.Put(" )");
            } else {
                WriteSubnodes();
            }
            break;
        case OpType::Return: WriteReturn(); break;
        case OpType::Expression:
        case OpType::VarInitExpression:
            if (bracketed) out.Put("(");
            WriteSubnodes();
            if (bracketed) out.Put(")");
            break;
        case OpType::Call: WriteCall(); break;
        case OpType::Index: WriteIndex(); break;
        case OpType::If: WriteBlockWithHead("if ", " then", "'if' without statement!", false); break;
        case OpType::Elseif: WriteBlockWithHead("elseif ", " then", "'elseif' without statement!", false); break;
        case OpType::Else:
            out.PutNewLine();
            WriteIndent(out, 1);
            out.Put("else");
            WriteSubnodes();
            break;
        case OpType::While: WriteBlockWithHead("while ", " do", "'while' without statement!", true); break;
        case OpType::WhileNot:
            WriteBlockWithHead("while not ( ", " ) do", "'whilenot' without statement!", true);
            break;
        case OpType::Do:
            out.PutNewLine();
            WriteIndent(out, 1);
            out.Put("repeat");
            WriteSubnodes();
            out.PutNewLine();
            WriteIndent(out, 1);
            break;
        case OpType::Loop:
            out.PutNewLine();
            WriteIndent(out, 1);
            out.Put("while true do");
            WriteSubnodes();
            out.PutNewLine();
            WriteIndent(out, 1);
            out.Put("end");
            break;
        case OpType::Lambda:
            out.Put("function ()");
            WriteSubnodes();
            out.PutNewLine();
            WriteIndent(out, 1);
            out.Put("end");
            break;
        case OpType::Wrapper:
            out.PutNewLine();
            WriteIndent(out, 0);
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
    OutputInterface& out = *Sink();
    if (root && !root->MayHoldMethods()) PutText(out, text);
    else WriteLuaName(out, this);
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
    OutputInterface& out = *Sink();
    const OperandWrap* wrap = root ? root->FindWrap(this) : nullptr;
    if (!wrap) return;
    // The openings were recorded innermost first.
    for (auto it = wrap->openings.rbegin(); it != wrap->openings.rend(); ++it) {
        switch (static_cast<WrapOpening>(*it)) {
            case WrapOpening::Paren: out.Put("("); break;
            case WrapOpening::Division: out.Put("__jdiv("); break;
            case WrapOpening::Remainder: out.Put("__jmod("); break;
            case WrapOpening::Wrap32: out.Put("__jint("); break;
        }
    }
}

void OperationObject::PutWrapClosings() {
    OutputInterface& out = *Sink();
    const OperandWrap* wrap = root ? root->FindWrap(this) : nullptr;
    if (!wrap) return;
    for (std::uint32_t i = 0; i < wrap->closes; ++i) out.Put(")");
}

// An integer division or a remainder separates the two operands of its
// helper call.
void OperationObject::WriteOperator() {
    OutputInterface& out = *Sink();
    if (helperCall) {
        out.Put(", ");
        return;
    }
    const LuaOperatorText lua = LuaOperatorPieces(text, concatenation);
    if (lua.spaced) {
        // The symbol is the operator's own text.
        out.Put(" ");
        PutText(out, text);
        out.Put(" ");
        return;
    }
    if (afterUnaryMinus && lua.symbol == "-") out.Put(" ");  // "- -a", not "--a"
    if (!lua.symbol.empty()) out.Put(lua.symbol);
}

void OperationObject::WriteUnary() {
    OutputInterface& out = *Sink();
    const LuaNameForm form = NameForm(this);
    // The variable, with the index of an array element; a compound
    // assignment is written "x[i] = x[i] op ...", so the target appears
    // twice. Other subnodes are a right side, written after the operator.
    auto writeTarget = [this, form, &out] {
        if (form == LuaNameForm::This) {
            out.Put("this");
        } else {
            if (form == LuaNameForm::ThisMember) out.Put("this.");
            out.Put(text);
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
        out.Put(" = ");
        if (helperCall) {
            out.Put("__jdiv(");
            writeTarget();
            out.Put(", ");
            writeRightSide();
            return;
        }
        if (wrap32) out.Put("__jint(");
        writeTarget();
        if (concatenation) {
            out.Put(" .. ");
        } else {
            out.Put(" ");
            out.Put(std::string_view(operatorText).substr(0, 1));
            out.Put(" ");
        }
        writeRightSide();
        return;
    }
    const char* step = operatorText == "++" ? " + 1" : operatorText == "--" ? " - 1" : nullptr;
    if (!step) return;
    if (statementForm) {
        writeTarget();
        out.Put(" = ");
        writeTarget();
        out.Put(step);
    } else {
        out.Put("(");
        writeTarget();
        out.Put(step);
        out.Put(")");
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
    OutputInterface& out = *Sink();
    out.PutNewLine();
    WriteIndent(out, 0);
    if (HasLaterStatement()) {
        out.Put("do return ");
        WriteSubnodes();
        out.Put(" end");
    } else {
        out.Put("return ");
        WriteSubnodes();
    }
}

void OperationObject::WriteCall() {
    OutputInterface& out = *Sink();
    PutName();
    out.Put("(");
    for (std::size_t i = 0; i < subnodes.size(); ++i) {
        if (i > 0) out.Put(", ");
        subnodes[i]->ToLua();
    }
    out.Put(")");
}

void OperationObject::WriteIndex() {
    OutputInterface& out = *Sink();
    out.Put("[");
    WriteSubnodes();
    out.Put("]");
}

void OperationObject::WriteBlockWithHead(const char* head, const char* afterCondition, const char* warning,
                                         bool closesWithEnd) {
    OutputInterface& out = *Sink();
    out.PutNewLine();
    WriteIndent(out, 1);
    out.Put(head);
    if (subnodes.empty()) {
        TLOG(_____LOGGER::Warning, "cJass::OperationObject::ToLua", warning);
    } else {
        for (std::size_t i = 0; i < subnodes.size(); ++i) {
            subnodes[i]->ToLua();
            if (i == 0) out.Put(afterCondition);
        }
    }
    if (closesWithEnd) {
        out.PutNewLine();
        WriteIndent(out, 1);
        out.Put("end");
    }
}

// An if/elseif/else chain: its "end" goes before the first pair of adjacent
// line breaks (or a final one), and everything from there on follows it.
void OperationObject::WriteLogic() {
    OutputInterface& out = *Sink();
    const std::size_t count = subnodes.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Node* current = subnodes[i];
        const Node* previous = i > 0 ? subnodes[i - 1] : current;
        if (!IsNewLineOp(current)) {
            subnodes[i]->ToLua();
            continue;
        }
        if (IsNewLineOp(previous) || i + 1 == count) {
            out.PutNewLine();
            WriteIndent(out, 0);
            out.Put("end");
            for (std::size_t j = i; j < count; ++j) subnodes[j]->ToLua();
            return;
        }
    }
    out.PutNewLine();
    WriteIndent(out, 0);
    out.Put("end");
}

}  // namespace cJass
