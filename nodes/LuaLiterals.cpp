// How script operators and literals become Lua text, and how a literal is
// classified. Expressions are written in source order, so each operator and
// each literal supplies its own Lua text, decided here. All tests are direct
// byte tests on the whole text.
#include <string>

#include "nodes/LuaExpressions.h"
#include "support/Digits.h"
#include "support/OutputInterface.h"
#include "support/Settings.h"

namespace cJass {

namespace {

bool AllHexDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!IsHexDigit(c)) return false;
    return true;
}

// Digits, one point, digits (either run may be empty).
bool IsPointNumber(std::string_view text) {
    std::size_t point = text.find('.');
    if (point == std::string_view::npos) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != point && !IsDecimalDigit(text[i])) return false;
    return true;
}

}  // namespace

std::string_view LuaArrayConstructor(std::string_view elementType) {
    if (elementType == "integer" || elementType == "int" || elementType == "long") return "__jarray(0)";
    if (elementType == "real" || elementType == "float" || elementType == "double") return "__jarray(0.0)";
    if (elementType == "boolean" || elementType == "bool") return "__jarray(false)";
    if (elementType == "string") return "__jarray(\"\")";
    return "{}";
}

bool IsDecimalDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!IsDecimalDigit(c)) return false;
    return true;
}

LuaOperatorText LuaOperatorPieces(std::string_view op, bool stringNeighbour) {
    if (op == "&&") return {{}, " and ", {}};
    if (op == "." || op == ":") return {{}, op, {}};
    if (op == "+" && stringNeighbour) return {{}, " .. ", {}};
    if (op == "||") return {{}, " or ", {}};
    if (op == "!") return {{}, " not ", {}};
    if (op == "!=") return {{}, " ~= ", {}};
    if (op == "++" || op == "--" || op == "+=" || op == "-=" || op == "*=" || op == "/=") return {};
    if (op == "dig_minus") return {{}, "-", {}};
    return {" ", op, " "};
}

std::int32_t RawCodeValue(std::string_view rawCode) {
    // The characters between the outer quotes, when the text is quoted. A
    // raw code never spans lines, so a quoted text with a line end inside is
    // no raw code and its bytes, quotes included, are summed as they are.
    std::string_view code = rawCode;
    if (rawCode.size() >= 2 && rawCode.front() == '\'' && rawCode.back() == '\'') {
        std::string_view inside = rawCode.substr(1, rawCode.size() - 2);
        if (inside.find_first_of("\r\n") == std::string_view::npos) code = inside;
    }
    // Big-endian, each byte signed, in wrapping 32-bit arithmetic.
    std::uint32_t sum = 0;
    std::uint32_t weight = 1;
    for (std::size_t i = code.size(); i-- > 0;) {
        std::int32_t byte = static_cast<signed char>(code[i]);
        sum += static_cast<std::uint32_t>(byte) * weight;
        weight *= 256u;
    }
    return static_cast<std::int32_t>(sum);
}

namespace {

// A script string may span lines; a Lua string in quotes may not. Its line
// ends are written as the escapes "\n" and "\r", which give back the same
// bytes when Lua reads the string. A line end right after an escaping
// backslash stays as it is: that pair is already a valid Lua escape.
template <typename Emit>
void EmitStringLiteral(std::string_view literal, Emit&& emit) {
    std::size_t from = 0;  // the first byte not emitted yet
    for (std::size_t at = 0; (at = literal.find_first_of("\r\n", at)) != std::string_view::npos; ++at) {
        std::size_t backslashes = 0;
        while (backslashes < at && literal[at - 1 - backslashes] == '\\') ++backslashes;
        if (backslashes % 2 == 1) continue;
        emit(literal.substr(from, at - from));
        emit(literal[at] == '\n' ? "\\n" : "\\r");
        from = at + 1;
    }
    emit(literal.substr(from));
}

// The Lua text of a literal, handed piece by piece to emit.
template <typename Emit>
void EmitLuaConstant(std::string_view literal, Emit&& emit) {
    if (!literal.empty() && literal.front() == '\'') {
        if (g_Settings.ConvertRawCodes) {
            emit(std::to_string(RawCodeValue(literal)));
        } else {
            emit("FourCC(");
            emit(literal);
            emit(")");
        }
    } else if (!literal.empty() && literal.front() == '$') {
        emit("0x");
        emit(literal.substr(1));
    } else if (literal == "null") {
        emit("nil");
    } else if (!literal.empty() && literal.front() == '"') {
        EmitStringLiteral(literal, emit);
    } else {
        emit(literal);
    }
}

}  // namespace

std::string LuaConstant(std::string_view literal) {
    std::string text;
    EmitLuaConstant(literal, [&text](std::string_view piece) { text.append(piece); });
    return text;
}

void WriteLuaConstant(OutputInterface& sink, std::string_view literal) {
    EmitLuaConstant(literal, [&sink](std::string_view piece) { sink.Put(piece); });
}

ConstantClassKind ConstantClass(std::string_view literal) {
    if (literal == "null") return ConstantClassKind::Null;
    if (literal == "true" || literal == "false") return ConstantClassKind::Boolean;
    if (IsPointNumber(literal)) return ConstantClassKind::Real;
    if (literal.size() > 2 && literal[0] == '0' && literal[1] == 'x' && AllHexDigits(literal.substr(2)))
        return ConstantClassKind::Real;
    if (literal.size() > 1 && literal[0] == '$' && AllHexDigits(literal.substr(1))) return ConstantClassKind::Real;
    if (IsDecimalDigits(literal)) return ConstantClassKind::Integer;
    if (literal.empty()) return ConstantClassKind::Other;
    if (literal.front() == '\'') return ConstantClassKind::RawCode;
    if (literal.front() == '"') return ConstantClassKind::String;
    return ConstantClassKind::Other;
}

bool IsLogicalOperator(std::string_view token) {
    static constexpr std::string_view kLogical[] = {">",   "<",  ">=", "<=", "==",  "!=",
                                                    "&&", "and", "||", "or", "!", "not"};
    for (std::string_view logical : kLogical)
        if (token == logical) return true;
    return false;
}

}  // namespace cJass
