#define TARVELIN_LOG_SOURCE "cJassParser2.cpp"
// Rules for the tokens of function and method bodies and of initial values
// that make statements and blocks: the entry steps of the body rules, local
// declarations, if / elseif / else, while / whilenot / do, loop / exitwhen,
// return, braces, comments inside bodies and the words that are ignored or
// refused. How statements and blocks end is in StatementEnds.cpp; the tokens
// of expressions go on to Expressions.cpp.
#include <stdexcept>

#include "nodes/Declarations.h"
#include "nodes/LuaExpressions.h"
#include "nodes/LuaKeywords.h"
#include "parser/NodeQueries.h"
#include "parser/Parser2.h"
#include "support/Logger.h"
#include "support/Settings.h"

namespace cJass {

using namespace std::string_view_literals;

using queries::IsCreatorReturn;

namespace {

const char* const kFn = "cJass::Parser2::_handleToken";

// Operations inside which a type word is a value, not a declaration.
bool HoldsValues(Node* node) {
    const OperationObject* op = AsOperation(node);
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

// The first token of a call's arguments: the argument opens, then the
// token takes its rule inside it, one of kKindsOfTheirOwnRule
// (BodyDispatch.h).
void Parser2::_ruleInFirstArgument() {
    _openFirstArgument();
    switch (_state.kind) {
        case TokenKind::Identifier: return _identifierRule();
        case TokenKind::Operator: return _operatorRule();
        case TokenKind::OpenBracket: return _openBracketRule();
        case TokenKind::Literal: return _literalRule();
        case TokenKind::OpenParen: return _openParenRule();
        case TokenKind::CloseParen: return _closeParenRule();
        case TokenKind::CloseBracket: return _closeBracketRule();
        case TokenKind::Dot: return _dotRule();
        case TokenKind::Increment: return _incrementRule();
        case TokenKind::CompoundAssign: return _compoundAssignRule();
        default: return;
    }
}

void Parser2::_fullBodyRules() {
    ParseRun& run = *_run;
    TokenHandlerState& st = _state;
    const bool isLocal = _current->GetKind() == KindLocalDeclaration;
    const bool isInit = IsOp(_current, OpType::VarInitExpression);
    // Position decides whether a word is a name: a keyword of the dialects,
    // and any type word ("local effect effect"), where JASS expects a name.
    // (Any type word counts here, so the set of kinds is the whole test.)
    if ((KindBit(st.kind) & (kKeywordsThatMayBeNames | KindBit(TokenKind::TypeName))) != 0 && _nameExpected(isLocal))
        st.kind = TokenKind::Identifier;
    const TokenKind kind = st.kind;

    if (run.TopBlock() == BlockState::CallArguments && st.TopArgumentCount() == 0 && kind != TokenKind::CloseParen)
        _openFirstArgument();
    if (st.inLocalArraySize) {
        if (kind == TokenKind::CloseBracket) {
            st.inLocalArraySize = false;
            if (st.localArraySize.empty()) SetToByte(st.localArraySize, '0');
        } else {
            st.localArraySize += _token;
        }
        return;
    }
    if (IsOp(_current, OpType::Logic) &&
        ((kind != TokenKind::Else && kind != TokenKind::ElseIf && kind != TokenKind::Comment &&
          kind != TokenKind::LineEnd) ||
         st.prevSignificantKind == TokenKind::EndIf))
        _pop();  // the if / elseif / else chain is complete
    if (!st.pendingOperator.empty() && kind != TokenKind::Identifier) {
        TLOG(_____LOGGER::Warning, kFn, "Unknown usage of unary operator", st.pendingOperator, "(", _sourceLine(), ":",
             _currentColumn(), ")");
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

// Inline: it is the second half of _fullBodyRules, its only caller.
[[gnu::always_inline]] inline void Parser2::_statementRule(bool isLocal, bool isInit) {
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
                if (!g_Settings.IgnoreComments) _addComment(_token);
            } else if (st.inHeader) {
                // Held back and attached when the condition closes.
                if (st.prevKind == TokenKind::LineEnd) PutInFront(_token, '\n');
                if (!g_Settings.IgnoreComments) {
                    Node* comment = CreateTreeNode(KindComment, *_current, this);
                    _reinit(comment, {_token});
                    st.pendingComment = comment;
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
                if (st.localType == "string"sv && st.currentFunction)
                    st.currentFunction->AddIdentifier(std::string(LuaSafeName(st.localName)));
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
            if (!IsOp(_current, OpType::Index) && isLocal) st.inLocalArraySize = true;  // the size follows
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
            if (IsOp(_current->GetLastSubnode(), OpType::Do)) {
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
            _ignoreWord();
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

// Whether the token stands where JASS has a name: after the type of a local,
// after "set" or "call", as an operand (after an operator, "(", ",", "[",
// "return", "exitwhen", a condition's keyword, "function" or a member "."),
// and for a type word anywhere inside an expression. There a word such as
// "do", "class" or "int" is a variable or a function, so "local integer
// int" declares int and "Twice(do + 1)" adds to the global do. Elsewhere the
// words keep their dialect meaning: "do {" opens a block, "int x" declares
// x, "lambda int (...)" and "x.evaluate()" are cJass and vJass.
bool Parser2::_nameExpected(bool isLocal) {
    const TokenHandlerState& st = _state;
    if (st.lambdaMode) return false;  // "lambda int (int a)": types
    if (isLocal) return !_state.Frame().inInitializer && st.localName.empty();
    // Inside a struct, "thistype" is the struct's type ("thistype.create()").
    if (st.inClass && _token == "thistype"sv) return false;
    // A lambda is followed by its type; a name never by a word.
    if (st.kind == TokenKind::Lambda && HasBits(_peekAfterToken(), chartable::kIdentStart)) return false;
    switch (st.prevKind) {
        case TokenKind::Skipped: return _run->prevToken == "set"sv || _run->prevToken == "call"sv;
        case TokenKind::Operator: case TokenKind::OpenParen: case TokenKind::Comma: case TokenKind::OpenBracket:
        case TokenKind::Return: case TokenKind::ExitWhen: case TokenKind::If: case TokenKind::ElseIf:
        case TokenKind::While: case TokenKind::WhileNot: case TokenKind::Function:
            return true;
        default: break;
    }
    // The "." is not remembered as the previous token, but it is the last
    // node; after it, "evaluate" and "allocate" are vJass's.
    const OperationObject* last = AsOperation(_last);
    if (last && last->GetOpType() == OpType::Operator && last->Text() == "."sv)
        return st.kind != TokenKind::Evaluate && st.kind != TokenKind::Allocate;
    return st.kind == TokenKind::TypeName && HoldsValues(_current);
}

// "call", "set", "local" and the words of declarations: only logged.
void Parser2::_ignoreWord() { TLOG(_____LOGGER::Debug, kFn, "Ignoring", _token); }

void Parser2::_localDeclarationStart() {
    TokenHandlerState& st = _state;
    _add(KindLocalDeclaration, true, {_token});
    st.localType = _token;
    StatementFrame& frame = st.Frame();
    frame.inInitializer = false;
    frame.atStatementStart = false;
    frame.statementOpen = true;
}

}  // namespace cJass
