#define TARVELIN_LOG_SOURCE "cJassParser2.cpp"
// How statements and blocks end: the end-of-line rule (a line end, or a
// comment, closes the open statement outside strict mode), the ";" rule,
// the block end ("}", "endfunction", "endif", ...), the line-break markers
// that keep blank lines, and the small actions the statement rules share
// (start and finish a statement, close a local variable, a condition, a
// branch, an initial value).
#include <stdexcept>

#include "nodes/Declarations.h"
#include "parser/NodeQueries.h"
#include "nodes/TreeOperation.h"
#include "parser/Parser2.h"
#include "support/Logger.h"
#include "support/Settings.h"

namespace cJass {

using namespace std::string_view_literals;
using queries::IsCreatorReturn;
using queries::IsReturnLike;

namespace {

const char* const kFn = "cJass::Parser2::_handleToken";

}  // namespace

// The end of a line, or a comment, which ends the statement in front of it
// in the same way; without strict mode a line end closes the open statement.
void Parser2::_endOfLine(bool isComment, bool isLocal, bool isInit) {
    TokenHandlerState& st = _state;
    st.headerLineBreak = false;
    if (_strictMode) {
        _markLineBreak(isComment);
        if (!isComment) return;
    }
    if (IsOp(_current, OpType::DoStatement)) {
        _pop();
        st.Frame().atStatementStart = true;
    }
    if (st.inGlobalInitializer) {
        _endInitialValue();
        return;
    }
    bool closesStatement = isLocal || isInit;
    if (!closesStatement) {
        if (const OperationObject* op = AsOperation(_current)) {
            switch (op->GetOpType()) {
                case OpType::Wrapper: case OpType::Return: case OpType::ExitWhen: case OpType::DoStatement:
                    closesStatement = true;
                    break;
                case OpType::Lambda:
                    closesStatement = op->IsStatementLambda() && op->IsBodyClosed();
                    break;
                default:
                    closesStatement = IsCreatorReturn(_current);
                    break;
            }
        }
    }
    if (closesStatement) {
        if (!st.Frame().statementOpen) return;  // the text of a comment is dropped too
        if (isInit) {
            _pop();  // the VarInitExpression
            _closeLocalVariable();
            st.Frame().atStatementStart = true;
        } else if (isLocal) {
            _closeLocalVariable();
            st.Frame().atStatementStart = true;
        }
        st.localType.clear();
        _finishStatement();
        st.Frame().statementOpen = false;
        _pop();  // the statement's node
    }
    _markLineBreak(isComment);
    if (!isComment) return;
    if (st.prevKind == TokenKind::LineEnd) PutInFront(_token, '\n');
    if (!g_Settings.IgnoreComments) _addComment(_token);
}

void Parser2::_semicolonRule(bool isLocal, bool isInit) {
    TokenHandlerState& st = _state;
    if (IsOp(_current, OpType::Expression) || IsOp(_current, OpType::Call)) {
        _warnAt("Missing expression or call close )");
        return;
    }
    if (IsOp(_current, OpType::DoStatement)) {
        _pop();
        st.Frame().atStatementStart = true;
    }
    if (st.inGlobalInitializer) {
        _endInitialValue();
        return;
    }
    if (!st.Frame().statementOpen) {
        _warnAt("Unexpected ;");
        return;
    }
    if (isInit) _pop();
    st.localType.clear();
    if (isLocal || isInit) {
        _closeLocalVariable();
        st.Frame().atStatementStart = true;
    }
    _finishStatement();
    _pop();
    st.Frame().statementOpen = false;
    if (st.closeAfterBrace) {
        st.closeAfterBrace = false;
        _blockEnd();
    }
}

void Parser2::_blockEnd() {
    TokenHandlerState& st = _state;
    if (OperationObject* op = AsOperation(_current)) op->MarkBodyClosed();
    const int depth = _current->Depth();
    if (depth == 1) {
        if (_current->GetKind() != KindFunction)
            throw std::runtime_error("Top node must be function or method, but it is not!");
        st.currentFunction = nullptr;
        st.staticSeen = false;
        TLOG(_____LOGGER::Debug, kFn, "End parsing function");
    } else if (st.inClass && depth == 2) {
        st.currentFunction = nullptr;
        st.staticSeen = false;
        TLOG(_____LOGGER::Debug, kFn, "End parsing method");
    }
    _pop();
    st.PopFrame();
}

// Keeps blank lines between statements and line breaks inside expressions.
void Parser2::_addNewLine() {
    OperationObject* newLine = NewTreeOperation(*_current, this);
    newLine->InitNewLine();
    _attach(newLine, false);
}

void Parser2::_markLineBreak(bool isComment) {
    const TokenHandlerState& st = _state;
    if (isComment || st.prevKind == TokenKind::CloseBrace) return;
    if (_current->OpensBlock() || IsOp(_current->GetLastSubnode(), OpType::Logic)) {
        if (st.prevKind == TokenKind::LineEnd) _addNewLine();  // a blank line
        return;
    }
    if (IsOp(_current, OpType::Expression) || IsOp(_current, OpType::Logic) ||
        IsOp(_current, OpType::Argument))
        _addNewLine();
}

void Parser2::_openStatement(StatementFrame& frame) {
    OperationObject* wrapper = NewTreeOperation(*_current, this);
    wrapper->InitWrapper();
    _attach(wrapper, true);
    frame.wrapped = true;
    frame.statementOpen = true;
}

void Parser2::_closeLocalVariable() {
    TokenHandlerState& st = _state;
    StatementFrame& frame = st.Frame();
    if (frame.inInitializer) {
        frame.inInitializer = false;  // added already, at its "="
    } else {
        if (st.arraySeen) SetToByte(st.localArraySize, '0');
        if (_current->GetKind() == KindLocalDeclaration)
            static_cast<LocalDeclaration*>(_current)->AddVariable(st.localName, st.localArraySize);
    }
    st.localName.clear();
    st.localArraySize.clear();
}

void Parser2::_finishStatement() {
    TokenHandlerState& st = _state;
    st.arraySeen = false;
    if (IsReturnLike(_current) || IsOp(_current, OpType::ExitWhen) || IsOp(_current, OpType::DoStatement))
        st.Frame().atStatementStart = true;
    st.Frame().wrapped = false;
}

void Parser2::_closeCondition() {
    TokenHandlerState& st = _state;
    _pop();  // the condition's Expression
    if (st.hasPendingComment) {
        if (st.pendingComment) _current->AddSubnode(st.pendingComment);
        st.pendingComment = nullptr;
        st.hasPendingComment = false;
    }
    st.Frame().atStatementStart = true;
}

// At "else" and "elseif": the branch before is finished.
void Parser2::_closeBranch() {
    TokenHandlerState& st = _state;
    OperationObject* op = AsOperation(_current);
    if (!op || !_current->OpensBlock()) return;
    if (op->GetOpType() != OpType::If && op->GetOpType() != OpType::Elseif) return;
    st.blockOpenedByKeyword = false;
    op->MarkBodyClosed();
    _pop();
    st.PopFrame();
}

void Parser2::_endInitialValue() {
    _pop();  // the GlobalInit operation
    _pop();  // its declaration
    _state.inGlobalInitializer = false;
}

}  // namespace cJass
