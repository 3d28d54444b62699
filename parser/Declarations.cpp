#define TARVELIN_LOG_SOURCE "cJassParser2.cpp"
// Rules for tokens outside every body: blocks of globals and defines, type
// and constant declarations, and function headers in the JASS form
// ("function f takes ... returns ...", natives) and the short cJass form
// ("int f(int a)"). They decide which declaration nodes are created and when
// a function becomes the current node, after which the body rules take over.
#include <stdexcept>

#include "nodes/LuaKeywords.h"
#include "parser/Parser2.h"
#include "support/Logger.h"

namespace cJass {

using namespace std::string_view_literals;

namespace {

const char* const kFn = "cJass::Parser2::_handleToken";

const std::string& ArgOr(const Args& args, std::size_t index) {
    static const std::string empty;
    return index < args.size() ? args[index] : empty;
}

// Makes sure the fixed slots of a declaration's argument list exist, so a
// rule can fill them by position.
void EnsureSlots(Args& args, std::size_t count) {
    if (args.size() < count) args.resize(count);
}

}  // namespace

// The vJass words that open or close a block of declarations; only where a
// declaration may start (JASS allows them as names everywhere else).
static bool IsDialectBlockWord(std::string_view t) {
    return t == "library"sv || t == "endlibrary"sv || t == "module"sv || t == "endmodule"sv || t == "scope"sv ||
           t == "endscope"sv;
}

void Parser2::_topLevelRules() {
    const std::string_view t = _token;
    const BlockState top = _run->TopBlock();
    if (top == BlockState::TopLevel || top == BlockState::ShortFunctionHeader) {
        if (IsDialectBlockWord(t)) {
            _state.skipLine = true;  // the rest of the line is ignored
            return;
        }
        if (t == "public"sv || t == "private"sv) return;  // vJass visibility of what follows
    }
    if (t == ","sv) return;
    switch (top) {
        case BlockState::Globals: return _globalsRule();
        case BlockState::Defines: return _definesRule();
        case BlockState::FunctionHeader: return _functionHeaderRule();
        case BlockState::ShortFunctionHeader: return _shortFunctionHeaderRule();
        case BlockState::TypeDeclaration: return _typeDeclarationRule();
        case BlockState::ConstantDeclaration: return _constantDeclarationRule();
        case BlockState::TopLevel: return _topLevelState();
        case BlockState::CallArguments: return;  // never on top at the top level
    }
}

void Parser2::_topLevelState() {
    ParseRun& run = *_run;
    const std::string_view t = _token;
    if (t == "struct"sv || t == "class"sv) {
        _state.inClass = true;
        TLOG(_____LOGGER::Debug, kFn, "Parsing class");
        run.args.clear();
        _addNode(KindClass, run.args, true);
    } else if (t == "globals"sv) {
        TLOG(_____LOGGER::Debug, kFn, "Parsing globals");
        run.PushBlock(BlockState::Globals);
        run.args.assign(3, std::string());
    } else if (t == "define"sv) {
        TLOG(_____LOGGER::Debug, kFn, "Parsing defines");
        run.PushBlock(BlockState::Defines);
        run.args = {"macro_def", "", ""};
    } else if (t == "type"sv) {
        run.PushBlock(BlockState::TypeDeclaration);
        run.args.assign(2, std::string());
    } else if (t == "constant"sv) {
        run.PushBlock(BlockState::ConstantDeclaration);
        run.args.assign(2, std::string());
    } else if (t == "function"sv || t == "native"sv) {
        _startFunctionHeader();
    } else if (t != ";"sv) {
        // Anything else begins a short header: return type, name, parameters.
        run.args.clear();
        run.PushBlock(BlockState::ShortFunctionHeader);
        _shortFunctionHeaderRule();
    }
}

void Parser2::_startFunctionHeader() {
    ParseRun& run = *_run;
    run.args.assign(1, _token == "native"sv ? "!" : "");
    _state.takesSeen = false;
    _state.returnsSeen = false;
    run.PushBlock(BlockState::FunctionHeader);
}

void Parser2::_functionHeaderRule() {
    ParseRun& run = *_run;
    TokenHandlerState& st = _state;
    if (_token == "returns"sv) {
        st.returnsSeen = true;
        return;
    }
    if (_token == "takes"sv) {
        st.takesSeen = true;
        return;
    }
    if (st.takesSeen) {
        st.takesSeen = false;
        if (_token == "nothing"sv || _token == "void"sv) return;  // an empty parameter list
    }
    if (st.returnsSeen) {
        EnsureSlots(run.args, 1);
        if (st.kind == TokenKind::TypeName)
            run.args[0] += _token;
        else
            TLOG(_____LOGGER::Warning, kFn, "Warning, function", ArgOr(run.args, 1), "without return type");
        TLOG(_____LOGGER::Debug, kFn, "Parsing function", ArgOr(run.args, 1));
        const bool native = !run.args[0].empty() && run.args[0][0] == '!';
        _createFunction(!native);
        return;
    }
    if (_token.empty()) return;
    // "function do takes ...": JASS allows the name, Lua sees it as do_.
    if (run.args.size() == 1 && st.kind != TokenKind::Identifier && !_keywordMayBeName()) _badName();
    run.args.emplace_back(_token.View());
}

void Parser2::_shortFunctionHeaderRule() {
    ParseRun& run = *_run;
    if (_token == ")"sv) {
        TLOG(_____LOGGER::Debug, kFn, "Parsing function", ArgOr(run.args, 1));
        _createFunction(true);
        return;
    }
    if (_token == "("sv || _token.empty()) return;
    if (run.args.size() == 1 && _state.kind != TokenKind::Identifier) _badName();
    run.args.emplace_back(_token.View());
}

void Parser2::_badName() {
    TLOG(_____LOGGER::Critical, kFn, _token, "is a bad name for function.", "(", _sourceLine(), ":", _currentColumn(), ")");
    throw std::runtime_error("Parse interrupted.");
}

void Parser2::_createFunction(bool push) {
    ParseRun& run = *_run;
    TokenHandlerState& st = _state;
    const bool returnsString = ArgOr(run.args, 0) == "string"sv;
    // Copied only when needed: _addNode consumes the list.
    const std::string name = returnsString ? ArgOr(run.args, 1) : std::string();
    _addNode(KindFunction, run.args, push);
    st.currentFunction = _current;
    st.takesSeen = false;
    st.returnsSeen = false;
    run.PopBlock();
    st.PushFrame();
    if (returnsString) _root.AddIdentifier(std::string(LuaSafeName(name)));
    run.args.clear();
}

void Parser2::_typeDeclarationRule() {
    ParseRun& run = *_run;
    if (_state.kind == TokenKind::LineEnd || _token == ";"sv) {
        _addNode(KindTypeDef, run.args, false);
        run.PopBlock();
        return;
    }
    if (_token == "extends"sv) return;
    EnsureSlots(run.args, 2);
    if (run.args[0].empty()) {
        run.args[0] = _token;
        _addTypeName(std::string(_token.View()));  // from now on the name is a type
    } else if (run.args[1].empty()) {
        run.args[1] = _token;
    }
}

void Parser2::_constantDeclarationRule() {
    ParseRun& run = *_run;
    if (_state.kind == TokenKind::LineEnd || _token == ";"sv) {
        _addNode(KindGlobalDeclaration, run.args, false);
        run.PopBlock();
        return;
    }
    // "constant native" and "constant function": the word "constant" only
    // promises that the function has no side effects, so it is dropped.
    if (_token == "native"sv || (_token == "function"sv && ArgOr(run.args, 0).empty())) {
        run.PopBlock();
        _startFunctionHeader();
        return;
    }
    EnsureSlots(run.args, 2);
    if (run.args[0].empty()) {
        run.args[0] = _token;
    } else if (run.args[1].empty()) {
        run.args[1] = _token;
        if (run.args[0] == "string"sv) _root.AddIdentifier(std::string(LuaSafeName(_token)));
    }
}

void Parser2::_globalsRule() {
    ParseRun& run = *_run;
    TokenHandlerState& st = _state;
    if (_token == "endglobals"sv) {
        _addNewLine();
        TLOG(_____LOGGER::Debug, kFn, "End parsing globals");
        run.PopBlock();
        run.args.clear();
        st.inGlobalBrackets = false;
        return;
    }
    EnsureSlots(run.args, 3);
    if (st.kind == TokenKind::LineEnd || _token == ";"sv) {
        if (!run.args[0].empty()) _addNode(KindGlobalDeclaration, run.args, false);
        run.args.assign(3, std::string());
        return;
    }
    if (_token == "]"sv) {
        st.inGlobalBrackets = false;
        return;
    }
    if (st.inGlobalBrackets) return;
    if (_token == "["sv) {
        st.inGlobalBrackets = true;
        run.args[2] += "array";  // the size itself is dropped
        return;
    }
    if (_token == "array"sv) {
        run.args[2] += "array";
        return;
    }
    if (run.args[0].empty()) {
        // vJass visibility before the type; after it, the word is the name.
        if (_token == "private"sv || _token == "public"sv) return;
        if (static_cast<std::int64_t>(_line) == st.nativeLine) run.args[2] += "native, ";
        run.args[0] = _token;
    } else if (run.args[1].empty()) {
        if (run.args[0] == "string"sv) _root.AddIdentifier(std::string(LuaSafeName(_token)));
        run.args[1] = _token;
    }
}

void Parser2::_definesRule() {
    ParseRun& run = *_run;
    if (_token == "enddefine"sv || _token == "}"sv) {
        _addNewLine();
        TLOG(_____LOGGER::Debug, kFn, "End parsing defines");
        run.args.clear();
        run.PopBlock();
        return;
    }
    EnsureSlots(run.args, 3);
    if (_state.kind == TokenKind::LineEnd || _token == ";"sv) {
        if (!run.args[1].empty()) {
            Args copy = run.args;
            _addNode(KindGlobalDeclaration, copy, false);
        }
        run.args[1].clear();
        run.args[2].clear();
        return;
    }
    if (_token == "constant"sv) return;
    // The macro's name; what follows up to the line end (a parameter list
    // included, whose "(" arrives empty) is dropped.
    if (!_token.empty() && run.args[1].empty()) run.args[1] = _token;
}

// An "=" at the top level: the declaration being collected is added and
// opened, and its value is parsed under a GlobalInit operation.
void Parser2::_initialValueRule() {
    ParseRun& run = *_run;
    const BlockState top = run.TopBlock();
    if (top == BlockState::Globals && !ArgOr(run.args, 0).empty()) {
        const std::size_t slots = run.args.size();
        _addNode(KindGlobalDeclaration, run.args, true);
        run.args.assign(slots, std::string());
    } else if (top == BlockState::Defines && !ArgOr(run.args, 1).empty()) {
        Args copy = run.args;
        _addNode(KindGlobalDeclaration, copy, true);
        run.args[1].clear();
        if (run.args.size() > 2) run.args[2].clear();
    } else if (top == BlockState::ConstantDeclaration && !ArgOr(run.args, 1).empty()) {
        _addNode(KindGlobalDeclaration, run.args, true);
        run.PopBlock();
    }
    _add(KindOperation, true, {"g"});
    _state.inGlobalInitializer = true;
}

}  // namespace cJass
