#define TARVELIN_LOG_SOURCE "cJassParser2.cpp"
// Rules for the tokens of function and method bodies and of initial values
// that make statements and blocks: the entry steps of the body rules,
// statement frames, line ends and ";", local declarations, if / elseif /
// else, while / whilenot / do, loop / exitwhen, return, braces and block
// ends, comments inside bodies and the line-break markers. The tokens of
// expressions go on to Expressions.cpp.
#include <stdexcept>

#include "app/Settings.h"
#include "nodes/Declarations.h"
#include "nodes/LuaExpressions.h"
#include "parser/NodeQueries.h"
#include "parser/Parser2.h"
#include "parser/ParserLog.h"
#include "support/Logger.h"

namespace cJass {

using namespace std::string_view_literals;

using queries::IsCreatorReturn;
using queries::IsOpType;
using queries::IsReturnLike;
using queries::Op;

namespace {

const char* const kFn = "cJass::Parser2::_handleToken";

// Operations inside which a type word is a value, not a declaration.
bool HoldsValues(Node* node) {
    const OperationObject* op = Op(node);
    if (!op) return false;
    switch (op->GetOpType()) {
        case OpType::ExitWhen: case OpType::DoStatement: case OpType::Return: case OpType::Expression:
        case OpType::Call: case OpType::Index: case OpType::Wrapper: case OpType::VarInitExpression:
        case OpType::Argument:
            return true;
        default:
            return IsCreatorReturn(node);
    }
}

}  // namespace

void Parser2::_bodyRules() {
    ParseRun& run = *_run;
    TokenHandlerState& st = _state;
    const bool isLocal = _current->GetKind() == KindLocalDeclaration;
    const bool isInit = IsOpType(_current, OpType::VarInitExpression);
    const TokenKind kind = st.kind;

    if (run.TopBlock() == BlockState::CallArguments && st.TopArgumentCount() == 0 && kind != TokenKind::CloseParen)
        _openFirstArgument();
    if (st.inLocalArraySize) {
        if (kind == TokenKind::CloseBracket) {
            st.inLocalArraySize = false;
            if (st.localArraySize.empty()) st.localArraySize = "0";
        } else {
            st.localArraySize += _token;
        }
        return;
    }
    if (IsOpType(_current, OpType::Logic) &&
        ((kind != TokenKind::Else && kind != TokenKind::ElseIf && kind != TokenKind::Comment &&
          kind != TokenKind::LineEnd) ||
         st.prevSignificantKind == TokenKind::EndIf))
        _pop();  // the if / elseif / else chain is complete
    if (!st.pendingOperator.empty() && kind != TokenKind::Identifier) {
        TLOG(_____LOGGER::Warning, kFn, "Unknown usage of unary operator", st.pendingOperator, "(", _line, ":",
             _column, ")");
        st.pendingOperator.clear();
    }
    if (st.headerLineBreak) {
        // A condition goes on over a line end only when the next line
        // starts with a comparison or logical operator.
        if (st.inHeader && !IsLogicalOperator(_token)) {
            _closeCondition();
            st.PushFrame();
            st.inHeader = false;
            st.blockOpenedByKeyword = true;
        }
        st.headerLineBreak = false;
    }
    _statementRule(isLocal, isInit);
}

void Parser2::_statementRule(bool isLocal, bool isInit) {
    TokenHandlerState& st = _state;
    switch (st.kind) {
        case TokenKind::None:
            TLOG(_____LOGGER::Warning, kFn, "Unknown identifier", _token);
            break;
        case TokenKind::LineEnd:
            if (st.inHeader) st.headerLineBreak = true;
            else _endOfLine(false, isLocal, isInit);
            break;
        case TokenKind::Comment:
            if (st.inGlobalInitializer) {
                _endInitialValue();
                if (!g_Settings.IgnoreComments) _add(KindComment, false, {_token});
            } else if (st.inHeader) {
                // Held back and attached when the condition closes.
                if (st.prevKind == TokenKind::LineEnd) _token.insert(0, "\n");
                if (!g_Settings.IgnoreComments) {
                    NodePtr comment = CreateNode(KindComment, _current, this);
                    _reinit(comment.get(), {_token});
                    st.pendingComment = std::move(comment);
                    st.hasPendingComment = true;
                }
            } else {
                _endOfLine(true, isLocal, isInit);
            }
            break;
        case TokenKind::Semicolon:
            _semicolonRule(isLocal, isInit);
            break;
        case TokenKind::TypeName:
            if (HoldsValues(_current) && !st.lambdaMode) _typeNameAsValue();
            else if (st.lambdaMode) _lambdaTypeName();
            else _localDeclarationStart();
            break;
        case TokenKind::Identifier:
        case TokenKind::This:
            if (isLocal && !st.Frame().inInitializer) {
                st.localName = _token;
                if (st.localType == "string"sv && st.currentFunction) st.currentFunction->AddIdentifier(st.localName);
            } else {
                _identifierRule();
            }
            break;
        case TokenKind::Operator:
            if (isLocal && _token == "="sv) {
                // (The entry may have moved into a call's argument since.)
                if (_current->GetKind() == KindLocalDeclaration) {
                    auto* declaration = static_cast<LocalDeclaration*>(_current);
                    _current = declaration->AddVariable(st.localName, st.localArraySize).get();
                }
                st.Frame().inInitializer = true;
            } else {
                _operatorRule();
            }
            break;
        case TokenKind::OpenBracket:
            if (!IsOpType(_current, OpType::Index) && isLocal) st.inLocalArraySize = true;  // the size follows
            else _openBracketRule();
            break;
        case TokenKind::Comma:
            if (isLocal || isInit) {
                if (isInit) _pop();
                _closeLocalVariable();
            } else {
                _commaRule();
            }
            break;
        case TokenKind::Array:
            st.arraySeen = true;
            break;
        case TokenKind::If:
            _add(KindOperation, true, {"L"});
            _add(KindOperation, true, {"i"});
            _add(KindOperation, true, {"x"});
            st.Frame().atStatementStart = false;
            st.inHeader = true;
            break;
        case TokenKind::ElseIf:
            _closeBranch();
            _add(KindOperation, true, {"E"});
            _add(KindOperation, true, {"x"});
            st.Frame().atStatementStart = false;
            st.inHeader = true;
            break;
        case TokenKind::Else:
            _closeBranch();
            _add(KindOperation, true, {"e"});
            st.blockOpenedByKeyword = true;
            st.Frame().atStatementStart = true;
            st.PushFrame();
            break;
        case TokenKind::Then:
            st.blockOpenedByKeyword = true;
            _pop();
            st.Frame().atStatementStart = true;
            st.PushFrame();
            st.inHeader = false;
            st.headerLineBreak = false;
            break;
        case TokenKind::While:
        case TokenKind::WhileNot: {
            const bool negated = st.kind == TokenKind::WhileNot;
            if (IsOpType(_current->GetLastSubnode(), OpType::Do)) {
                _add(KindOperation, true, {negated ? "Sn" : "S"});
                st.Frame().atStatementStart = false;
            } else {
                _add(KindOperation, true, {negated ? "wn" : "w"});
                _add(KindOperation, true, {"x"});
                st.Frame().atStatementStart = false;
                st.inHeader = true;
            }
            break;
        }
        case TokenKind::Do:
            _add(KindOperation, true, {"D"});
            break;
        case TokenKind::Loop:
            _add(KindOperation, true, {"P"});
            st.PushFrame();
            st.blockOpenedByKeyword = true;
            break;
        case TokenKind::ExitWhen:
        case TokenKind::Return:
            _add(KindOperation, true, {st.kind == TokenKind::Return ? "r" : "T"});
            st.Frame().statementOpen = true;
            st.Frame().atStatementStart = false;
            break;
        case TokenKind::OpenBrace:
            if (st.inHeader) {
                _closeCondition();
                st.PushFrame();
                st.inHeader = false;
                st.blockOpenedByKeyword = false;
            } else if (st.blockOpenedByKeyword) {
                st.blockOpenedByKeyword = false;  // the block is already open
            } else {
                st.PushFrame();
                st.lambdaMode = false;
            }
            break;
        case TokenKind::CloseBrace:
        case TokenKind::EndFunction:
        case TokenKind::EndIf:
        case TokenKind::EndLoop:
        case TokenKind::EndStruct:
        case TokenKind::EndMethod:
            st.blockOpenedByKeyword = false;
            if (_current->IsStatement() || IsCreatorReturn(_current)) {
                st.closeAfterBrace = true;
                _semicolonRule(isLocal, isInit);  // closes the statement, then the block
            } else {
                _blockEnd();
            }
            break;
        case TokenKind::For:
            throw std::runtime_error(
                "Error, 'for' loop detected. Please, replace it with 'while/whilenot/do/loop'. Loop 'for' is "
                "unsupported.");
        case TokenKind::Skipped:
        case TokenKind::Function:
        case TokenKind::Constant:
        case TokenKind::Native:
        case TokenKind::Type:
            PARSER_DEBUG(kFn, "Ignoring", _token);
            break;
        case TokenKind::Takes:
        case TokenKind::Returns:
        case TokenKind::Class:
        case TokenKind::Method:
        case TokenKind::Private:
        case TokenKind::Public:
        case TokenKind::Static:
            break;
        default:
            _expressionRule();
            break;
    }
}

void Parser2::_localDeclarationStart() {
    TokenHandlerState& st = _state;
    _add(KindLocalDeclaration, true, {_token});
    st.localType = _token;
    StatementFrame& frame = st.Frame();
    frame.inInitializer = false;
    frame.atStatementStart = false;
    frame.statementOpen = true;
}

// The end of a line, or a comment, which ends the statement in front of it
// in the same way; without strict mode a line end closes the open statement.
void Parser2::_endOfLine(bool isComment, bool isLocal, bool isInit) {
    TokenHandlerState& st = _state;
    st.headerLineBreak = false;
    if (_strictMode) {
        _markLineBreak(isComment);
        if (!isComment) return;
    }
    if (IsOpType(_current, OpType::DoStatement)) {
        _pop();
        st.Frame().atStatementStart = true;
    }
    if (st.inGlobalInitializer) {
        _endInitialValue();
        return;
    }
    bool closesStatement = isLocal || isInit;
    if (!closesStatement) {
        if (const OperationObject* op = Op(_current)) {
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
    if (st.prevKind == TokenKind::LineEnd) _token.insert(0, "\n");
    if (!g_Settings.IgnoreComments) _add(KindComment, false, {_token});
}

void Parser2::_semicolonRule(bool isLocal, bool isInit) {
    TokenHandlerState& st = _state;
    if (IsOpType(_current, OpType::Expression) || IsOpType(_current, OpType::Call)) {
        _warnAt("Missing expression or call close )");
        return;
    }
    if (IsOpType(_current, OpType::DoStatement)) {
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
    if (OperationObject* op = Op(_current)) op->MarkBodyClosed();
    const int depth = _current->Depth();
    if (depth == 1) {
        if (_current->GetKind() != KindFunction)
            throw std::runtime_error("Top node must be function or method, but it is not!");
        st.currentFunction = nullptr;
        st.staticSeen = false;
        PARSER_DEBUG(kFn, "End parsing function");
    } else if (st.inClass && depth == 2) {
        st.currentFunction = nullptr;
        st.staticSeen = false;
        PARSER_DEBUG(kFn, "End parsing method");
    }
    _pop();
    st.PopFrame();
}

// Keeps blank lines between statements and line breaks inside expressions.
void Parser2::_markLineBreak(bool isComment) {
    const TokenHandlerState& st = _state;
    if (isComment || st.prevKind == TokenKind::CloseBrace) return;
    if (_current->OpensBlock() || IsOpType(_current->GetLastSubnode(), OpType::Logic)) {
        if (st.prevKind == TokenKind::LineEnd) _add(KindOperation, false, {"N"});  // a blank line
        return;
    }
    if (IsOpType(_current, OpType::Expression) || IsOpType(_current, OpType::Logic) ||
        IsOpType(_current, OpType::Argument))
        _add(KindOperation, false, {"N"});
}

void Parser2::_startStatement() {
    TokenHandlerState& st = _state;
    StatementFrame& frame = st.Frame();
    if (st.inGlobalInitializer || frame.wrapped || !frame.atStatementStart) return;
    _add(KindOperation, true, {"W"});
    frame.wrapped = true;
    frame.statementOpen = true;
}

void Parser2::_closeLocalVariable() {
    TokenHandlerState& st = _state;
    StatementFrame& frame = st.Frame();
    if (frame.inInitializer) {
        frame.inInitializer = false;  // added already, at its "="
    } else {
        if (st.arraySeen) st.localArraySize = "0";
        if (_current->GetKind() == KindLocalDeclaration)
            static_cast<LocalDeclaration*>(_current)->AddVariable(st.localName, st.localArraySize);
    }
    st.localName.clear();
    st.localArraySize.clear();
}

void Parser2::_finishStatement() {
    TokenHandlerState& st = _state;
    st.arraySeen = false;
    if (IsReturnLike(_current) || IsOpType(_current, OpType::ExitWhen) || IsOpType(_current, OpType::DoStatement))
        st.Frame().atStatementStart = true;
    st.Frame().wrapped = false;
}

void Parser2::_closeCondition() {
    TokenHandlerState& st = _state;
    _pop();  // the condition's Expression
    if (st.hasPendingComment) {
        if (st.pendingComment) _current->AddSubnode(st.pendingComment);
        st.pendingComment.reset();
        st.hasPendingComment = false;
    }
    st.Frame().atStatementStart = true;
}

// At "else" and "elseif": the branch before is finished.
void Parser2::_closeBranch() {
    TokenHandlerState& st = _state;
    OperationObject* op = Op(_current);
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
