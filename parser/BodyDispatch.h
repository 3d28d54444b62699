// The first step of the body rules, which sends most tokens of a function
// or method body straight to their rule (Statements.cpp and
// Expressions.cpp hold the rules). Inline, in a header of its own, so that
// the token's dispatch (HandlerCommon.cpp, its one includer) takes it in
// without a call of its own.
#pragma once

#include <cstdint>

#include "nodes/OperationObject.h"
#include "parser/Parser2.h"

namespace cJass {

// The kinds of token whose rule, in a body, depends on nothing but the kind
// once the conditions of _bodyRules are ruled out.
constexpr std::uint64_t kKindsOfTheirOwnRule =
    KindBit(TokenKind::Identifier) | KindBit(TokenKind::Operator) | KindBit(TokenKind::OpenBracket) |
    KindBit(TokenKind::Literal) | KindBit(TokenKind::OpenParen) | KindBit(TokenKind::CloseParen) |
    KindBit(TokenKind::CloseBracket) | KindBit(TokenKind::Dot) | KindBit(TokenKind::Increment) |
    KindBit(TokenKind::CompoundAssign);

// Most tokens of a body meet none of the conditions the full rules test
// first (a local's declaration, a keyword that may be a name, an array
// size, an if chain to close, a pending prefix operator, a condition over a
// line end): they go straight to their rule, the one the full rules would
// pick for them outside a local's declaration, opening first the first
// argument of a call where one is due. Any other token takes the full
// rules (_fullBodyRules).
inline void Parser2::_bodyRules() {
    const TokenHandlerState& st = _state;
    const TokenKind kind = st.kind;
    Node* current = _current;
    const OperationObject* op = AsOperation(current);
    const bool plain = current->GetKind() != KindLocalDeclaration &&
                       !(op && op->GetOpType() == OpType::Logic) &&
                       (KindBit(kind) & (kKeywordsThatMayBeNames | KindBit(TokenKind::TypeName))) == 0 &&
                       !st.InArraySizeOrHeaderBreak() && st.pendingOperator.empty();
    if (!plain) return _fullBodyRules();
    if (_run->TopBlock() == BlockState::CallArguments && st.TopArgumentCount() == 0 &&
        kind != TokenKind::CloseParen) {
        // The first token of a call's arguments opens the first argument.
        if ((kKindsOfTheirOwnRule >> static_cast<unsigned>(kind)) & 1) return _ruleInFirstArgument();
        return _fullBodyRules();
    }
    switch (kind) {
        case TokenKind::Identifier: return _identifierRule();
        case TokenKind::Operator: return _operatorRule();
        case TokenKind::Comma:
            if (!IsOp(current, OpType::VarInitExpression)) return _commaRule();
            break;
        case TokenKind::OpenBracket: return _openBracketRule();
        case TokenKind::LineEnd:
            if (!st.inHeader) return _endOfLine(false, false, IsOp(current, OpType::VarInitExpression));
            break;
        case TokenKind::Literal: return _literalRule();
        case TokenKind::OpenParen: return _openParenRule();
        case TokenKind::CloseParen: return _closeParenRule();
        case TokenKind::CloseBracket: return _closeBracketRule();
        case TokenKind::Dot: return _dotRule();
        case TokenKind::Increment: return _incrementRule();
        case TokenKind::CompoundAssign: return _compoundAssignRule();
        case TokenKind::Skipped: return _ignoreWord();
        default: break;
    }
    _fullBodyRules();
}

}  // namespace cJass
