#define TARVELIN_LOG_SOURCE "cJassParser2.cpp"
// Rules for the body of a struct or class (vJass): the name, member
// variables with their modifiers and initial values, and method headers. A
// finished method header makes the method current, and its body is then
// parsed by the body rules up to "endmethod".
#include "nodes/ClassNodes.h"
#include "nodes/LuaKeywords.h"
#include "parser/Parser2.h"
#include "support/Logger.h"

namespace cJass {

using namespace std::string_view_literals;

namespace {

Class* AsClass(Node* node) {
    return node && node->GetKind() == KindClass ? static_cast<Class*>(node) : nullptr;
}

}  // namespace

void Parser2::_classBodyRules() {
    ParseRun& run = *_run;
    TokenHandlerState& st = _state;
    const std::string_view t = _token;
    // A member's name (after its type) and the words of a method header
    // before "returns" may be words such as "do" or "int".
    if (_keywordMayBeName() &&
        ((st.memberInProgress && !st.afterEquals && run.args.size() == 2) || (st.methodHeader && !st.returnsSeen)))
        st.kind = TokenKind::Identifier;
    const TokenKind kind = st.kind;
    if (t == "]"sv) {
        st.inMemberBrackets = false;
        return;
    }
    if (st.inMemberBrackets) return;
    // "{" reaches the handler as an empty token of kind OpenBrace.
    if (kind == TokenKind::OpenBrace || t == "private"sv || t == "public"sv) return;
    if (t == "}"sv || t == "endstruct"sv || t == "endclass"sv) {
        st.inClass = false;
        st.classNameSeen = false;
        _pop();
        return;
    }
    if (!st.classNameSeen && kind == TokenKind::Identifier) {
        _reinit(_current, {t});
        st.classNameSeen = true;
        _addTypeName(std::string(t));
        return;
    }
    if (t == "static"sv) {
        st.staticSeen = true;
        return;
    }
    if (t == "array"sv || t == "["sv) {
        // A member written with a bracketed size is an array member too.
        st.arraySeen = true;
        if (t == "["sv) st.inMemberBrackets = true;
        if (st.memberInProgress) {
            if (run.args.empty()) run.args.emplace_back();
            run.args[0] = "array";
        }
        return;
    }
    if (kind == TokenKind::TypeName && !st.methodHeader) {
        st.memberInProgress = true;
        run.args.emplace_back(st.arraySeen ? "array" : "");
        run.args.emplace_back(t);
        return;
    }
    if (t == "method"sv) {
        run.args.assign(1, std::string());
        st.takesSeen = false;
        st.returnsSeen = false;
        st.methodHeader = true;
        return;
    }
    if (st.memberInProgress) return _memberRule();
    if (st.methodHeader) return _methodHeaderRule();
    // Anything else is ignored: comments outside methods make no node.
}

void Parser2::_memberRule() {
    ParseRun& run = *_run;
    TokenHandlerState& st = _state;
    if (_token == "="sv) {
        st.afterEquals = true;
        run.args.emplace_back();  // the initial value's text
        return;
    }
    if (st.kind == TokenKind::LineEnd || _token == ";"sv) {
        if (run.args.size() == 3) run.args.emplace_back();
        if (Class* cls = AsClass(_current)) cls->RegMember(run.args, st.staticSeen);
        st.memberInProgress = false;
        st.afterEquals = false;
        st.arraySeen = false;
        st.staticSeen = false;
        run.args.clear();
        return;
    }
    if (st.afterEquals) {
        // The value's tokens are joined without blanks (comment text too).
        if (run.args.empty()) run.args.emplace_back();
        run.args.back() += _token;
        return;
    }
    if (st.kind == TokenKind::Identifier) run.args.emplace_back(_token.View());
}

void Parser2::_methodHeaderRule() {
    ParseRun& run = *_run;
    TokenHandlerState& st = _state;
    const TokenKind kind = st.kind;
    if (!st.takesSeen && kind == TokenKind::Identifier) {
        run.args.emplace_back(_token.View());  // the method's name
        return;
    }
    if (_token == "takes"sv) {
        st.takesSeen = true;
        return;
    }
    if (_token == "returns"sv) {
        st.returnsSeen = true;
        return;
    }
    if (st.returnsSeen) {
        if (run.args.empty()) run.args.emplace_back();
        run.args[0] = _token;  // the return type
        Class* cls = AsClass(_current);
        // A header without a name makes no method; the class stays current.
        if (Method* method = cls ? cls->RegMethod(run.args, st.staticSeen) : nullptr) {
            _current = method;
            _last = method;
            st.currentFunction = method;
            st.PushFrame();
            if (run.args[0] == "string"sv) _root.AddIdentifier(std::string(LuaSafeName(run.args[1])));
        }
        run.args.clear();
        st.takesSeen = false;
        st.returnsSeen = false;
        st.staticSeen = false;
        st.methodHeader = false;
        return;
    }
    if (st.takesSeen && (kind == TokenKind::Identifier || kind == TokenKind::TypeName) && _token != "nothing"sv &&
        _token != "void"sv)
        run.args.emplace_back(_token.View());  // parameter types and names
}

}  // namespace cJass
