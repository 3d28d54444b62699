#define TARVELIN_LOG_SOURCE "cJassParser2.cpp"
// Rules for the tokens of expressions in bodies and initial values. An
// expression is not parsed by precedence: its tokens become a flat sequence
// of operations (Id, Constant, Operator, UnaryOperator) under the current
// node, and only parentheses, call arguments, indexes and lambdas open
// nested nodes. Several rules re-initialise an operation that exists already
// (an identifier becomes a call when "(" follows it, a "." becomes ":"
// before "create", a parenthesised expression becomes a lambda before "->").
#include "nodes/ClassNodes.h"
#include "nodes/Declarations.h"
#include "nodes/LuaKeywords.h"
#include "parser/NodeQueries.h"
#include "nodes/TreeOperation.h"
#include "parser/Parser2.h"
#include "support/Logger.h"

namespace cJass {

using namespace std::string_view_literals;


namespace {

const char* const kFn = "cJass::Parser2::_handleToken";

bool IsUnaryMinus(const Node* node) {
    return IsOp(node, OpType::Operator) && static_cast<const OperationObject*>(node)->Text() == "dig_minus"sv;
}

Node* NearestOfKind(Node* node, NodeKind kind) {
    while (node && node->GetKind() != kind) node = node->GetParent();
    return node;
}

}  // namespace

// The helpers marked inline in this file are called from it alone, for
// nearly every token of an expression.
inline Node* Parser2::_addId(std::string_view name) {
    OperationObject* node = NewTreeOperation(*_current, this);
    node->InitId(name);
    return _attach(node, false);
}

inline Node* Parser2::_addConstant(std::string_view literal) {
    OperationObject* node = NewTreeOperation(*_current, this);
    node->InitConstant(literal);
    return _attach(node, false);
}

inline Node* Parser2::_addOperator(std::string_view op) {
    OperationObject* node = NewTreeOperation(*_current, this);
    node->InitOperator(op);
    return _attach(node, false);
}

void Parser2::_expressionRule() {
    TokenHandlerState& st = _state;
    switch (st.kind) {
        case TokenKind::Lambda:
            st.blockOpenedByKeyword = false;
            st.lambdaMode = true;  // until the "{" of its body
            break;
        case TokenKind::Dot: _dotRule(); break;
        case TokenKind::Increment: _incrementRule(); break;
        case TokenKind::CompoundAssign: _compoundAssignRule(); break;
        case TokenKind::Literal: _literalRule(); break;
        case TokenKind::OpenParen: _openParenRule(); break;
        case TokenKind::CloseParen: _closeParenRule(); break;
        case TokenKind::CloseBracket: _closeBracketRule(); break;
        case TokenKind::Evaluate: _evaluateRule(); break;
        case TokenKind::Allocate: _allocateRule(); break;
        default: break;
    }
}

void Parser2::_literalRule() {
    _startStatement();
    const bool afterMinus = IsUnaryMinus(_current->GetLastSubnode());
    Node* constant = _addConstant(_token);
    if (afterMinus) static_cast<OperationObject*>(constant)->MarkAfterUnaryMinus();
}

// An increment or decrement is a statement of its own when it stands alone
// in its Wrapper.
static const char* UnaryKey(Node* current) {
    return IsOp(current, OpType::Wrapper) && current->SubnodeCount() < 2 ? "ua" : "ub";
}

void Parser2::_identifierRule() {
    TokenHandlerState& st = _state;
    if (st.pendingOperator.empty()) {
        _startStatement();
        if (_token == "create"sv && _last->GetValue() == "."sv) _reinit(_last, {"o", ":"});  // Foo.create -> Foo:create
        _addId(_token);
        return;
    }
    // A prefix "++" or "--" is waiting for its variable.
    _reinit(_last, {UnaryKey(_current), _token, st.pendingOperator});
    TLOG(_____LOGGER::Debug, kFn, "Adding pre-increment", st.pendingOperator, _token);
    st.pendingOperator.clear();
}

void Parser2::_typeNameAsValue() {
    if (_isTypeName(_token)) {
        _addId(_token);  // a struct name, as in a static method call
        return;
    }
    TLOG(_____LOGGER::Warning, kFn, "Unexpected typename", _token, "(", _sourceLine(), ":", _currentColumn(), ")");
}

void Parser2::_lambdaTypeName() {
    if (IsOp(_current, OpType::Lambda)) {
        TLOG(_____LOGGER::Warning, kFn, "Lambda typename again twice");
    } else if (IsOp(_current, OpType::VarInitExpression) || IsOp(_current, OpType::Wrapper)) {
        _add(KindOperation, true, {"ls", _token});
    } else {
        _add(KindOperation, true, {"l", _token});
    }
}

void Parser2::_operatorRule() {
    TokenHandlerState& st = _state;
    if (_token == "->"sv) {
        Node* last = _current->GetLastSubnode();
        if (IsOp(last, OpType::Expression)) {
            _reinit(last, {"l", "void"});  // "(x) -> ..." : the parenthesis becomes a lambda
            _current = last;
            st.PushFrame();
        } else {
            _warnAt("Wrong usage of operator ->");
        }
        return;
    }
    _startStatement();
    const bool unary = st.prevKind == TokenKind::Operator || _current->SubnodeCount() == 0;
    if (unary && _token == "+"sv) return;  // a unary plus changes nothing ("+ .05" is .05)
    const bool unaryMinus = unary && _token == "-"sv;
    const bool afterMinus = IsUnaryMinus(_current->GetLastSubnode());
    Node* op = _addOperator(unaryMinus ? std::string_view("dig_minus") : std::string_view(_token));
    if (afterMinus) static_cast<OperationObject*>(op)->MarkAfterUnaryMinus();
}

// "this" followed by "." stays as written (an Id and the operator), so that
// "this.x" in a static creator is a field of the instance being built.
void Parser2::_dotRule() {
    if (AsOperation(_last)) _addOperator(".");
}

void Parser2::_incrementRule() {
    TokenHandlerState& st = _state;
    if (Node* variable = _current->GetLastSubnode(); IsOp(variable, OpType::Id)) {
        // The variable's own name: after "a[i]" the token before is "]".
        const std::string name(static_cast<OperationObject*>(variable)->Text());
        _reinit(variable, {UnaryKey(_current), name, _token});
        TLOG(_____LOGGER::Debug, kFn, "Adding post-increment", name, _token);
        return;
    }
    _startStatement();
    _add(KindOperation, false, {UnaryKey(_current), _token, _token});
    st.pendingOperator = _token;
}

void Parser2::_compoundAssignRule() {
    if (IsOp(_last, OpType::Id)) {
        // The variable's own name: after "a[i]" the token before is "]".
        const std::string name(static_cast<OperationObject*>(_last)->Text());
        _reinit(_last, {"ue", name, _token});
    } else {
        _state.pendingOperator = _token;
    }
}

void Parser2::_openParenRule() {
    TokenHandlerState& st = _state;
    if (st.lambdaMode) return;  // the lambda's parameter list is skipped
    // "(" right after "[" opens a parenthesised expression inside the index.
    const bool startsIndex = IsOp(_current, OpType::Index) && _current->SubnodeCount() == 0;
    if (startsIndex || !IsOp(_last, OpType::Id)) {
        _add(KindOperation, true, {"xb"});
        return;
    }
    static_cast<OperationObject*>(_last)->InitCall(_run->prevToken);  // the identifier becomes a call
    _current = _last;
    _run->PushBlock(BlockState::CallArguments);
    TLOG(_____LOGGER::Debug, kFn, "Pushing node", NodeTypeName(_current));
    st.argumentCounts.push_back(0);
}

void Parser2::_closeParenRule() {
    TokenHandlerState& st = _state;
    if (st.lambdaMode) return;
    // An expression-bodied lambda ends at the parenthesis that closes the
    // argument list around it.
    if (IsOp(_current, OpType::Lambda) ||
        (IsOp(_current, OpType::Wrapper) && IsOp(_current->GetParent(), OpType::Lambda))) {
        st.Frame().wrapped = false;
        st.Frame().statementOpen = false;
        _pop();
        _markLineBreak(false);
        _blockEnd();
    }
    // Exactly one of the two closings runs, chosen by the node now current.
    if (!IsOp(_current, OpType::Call) && !IsOp(_current, OpType::Argument)) {
        _pop();
        const OperationObject* op = AsOperation(_current);
        if (op && _current->SubnodeCount() == 1) {
            switch (op->GetOpType()) {
                case OpType::If: case OpType::Elseif: case OpType::While: case OpType::WhileNot: case OpType::Do:
                case OpType::Loop:
                    st.Frame().atStatementStart = true;
                    break;
                default: break;
            }
        }
        return;
    }
    Node* call = IsOp(_current, OpType::Call) ? _current : _current->GetParent();
    _pop();
    _run->PopBlock();
    if (st.TopArgumentCount() > 0) {
        _pop();  // leave the call
        Node* saved = TokenHandlerState::Top(st.savedLastForArguments);
        _last = saved ? saved : call;  // so that "." or "[" after it apply to the call
        TokenHandlerState::Pop(st.savedLastForArguments);
    }
    st.PopArgumentCount();
}

void Parser2::_openFirstArgument() {
    _state.savedLastForArguments.push_back(_last);
    _openArgument();
}

inline void Parser2::_openArgument() {
    TokenHandlerState& st = _state;
    OperationObject* argument = NewTreeOperation(*_current, this);
    argument->InitArgument();
    st.pendingNode = argument;
    _current->AddSubnode(argument);
    _current = argument;
    _last = _current;
    st.AddArgument();
}

void Parser2::_commaRule() {
    if (IsOp(_current, OpType::Argument)) {
        _pop();
        _openArgument();
        return;
    }
    TLOG(_____LOGGER::Warning, kFn, "Unexpected usage of ,", "(", _sourceLine(), ":", _currentColumn(), ")",
         "This is not function call or variable enumeration.");
}

void Parser2::_openBracketRule() {
    TokenHandlerState& st = _state;
    // Inside an index, "[" may open the index of an identifier of that index
    // (a[b[i]]); anything else there is a second "[" for the same array.
    if (IsOp(_current, OpType::Index) && !(IsOp(_last, OpType::Id) && _last->GetParent() == _current)) {
        _warnAt("Declaring array index with bracket [, but another array index declaration is already in progress.");
        return;
    }
    if (!IsOp(_last, OpType::Id)) {
        _warnAt("Wrong usage of array brackets. Must be after identifier!");
        return;
    }
    OperationObject* index = NewTreeOperation(*_last, this);
    index->InitIndex();
    _last->AddSubnode(index);
    st.savedCurrent.push_back(_current);
    st.savedLast.push_back(_last);
    _current = index;
}

void Parser2::_closeBracketRule() {
    TokenHandlerState& st = _state;
    if (!IsOp(_current, OpType::Index)) {
        _warnAt("Closing array index ] bracket, but no array has been declared.");
        return;
    }
    Node* id = _current->GetParent();  // an index hangs under its identifier
    Node* savedCurrent = TokenHandlerState::Top(st.savedCurrent);
    Node* savedLast = TokenHandlerState::Top(st.savedLast);
    _current = savedCurrent ? savedCurrent : (id->GetParent() ? id->GetParent() : id);
    _last = savedLast ? savedLast : id;
    TokenHandlerState::Pop(st.savedCurrent);
    TokenHandlerState::Pop(st.savedLast);
}

// f.evaluate(x) is parsed as f(x): the dot becomes an Empty operation and
// the identifier before it receives the "(".
void Parser2::_evaluateRule() {
    if (_last->GetValue() != "."sv) {
        _allocateRule();
        return;
    }
    _reinit(_last, {"_"});
    Node* previous = _last->GetPreviousSibling();
    _last = previous ? previous : _current;
}

// "allocate" in the initial value of a local (the usual first line of a
// vJass creator) suppresses that declaration and makes its variable the
// method's instance local, written as "this".
void Parser2::_allocateRule() {
    Node* declaration = NearestOfKind(_current, KindLocalDeclaration);
    if (!declaration) return;
    static_cast<LocalDeclaration*>(declaration)->MarkSuppressed();
    Node* method = NearestOfKind(declaration->GetParent(), KindMethod);
    if (!method) return;
    Node* operation = NearestOfKind(_current, KindOperation);
    if (IsOp(operation, OpType::VarInitExpression))
        static_cast<Method*>(method)->SetInstanceLocal(std::string(LuaSafeName(operation->GetValue())));
}

}  // namespace cJass
