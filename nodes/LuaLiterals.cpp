// How script operators and literals become Lua text, and how a literal is
// classified. Expressions are written in source order, so each operator and
// each literal supplies its own Lua text, decided here. All tests are direct
// byte tests on the whole text.
#include <charconv>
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

// Digits, one point, digits (either run may be empty). One pass, byte by
// byte: most texts asked are strings and names, refused at their first byte.
bool IsPointNumber(std::string_view text) {
    bool point = false;
    for (char c : text) {
        if (c == '.' && !point) point = true;
        else if (!IsDecimalDigit(c)) return false;
    }
    return point;
}

// "0x" or "0X" and at least one hex digit.
bool IsZeroXHex(std::string_view text) {
    return text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && AllHexDigits(text.substr(2));
}

// The digits of an integer literal and their base: 16 for "0x", "0X" and
// "$", 8 for a decimal-looking text with a leading 0 and only octal digits
// (JASS reads 010 as 8), 10 otherwise. Base 0: no integer literal.
struct IntegerDigits {
    std::string_view digits;
    unsigned base = 0;
};

// Byte by byte: find_first_of("89") costs a call of memchr per digit.
bool HasEightOrNine(std::string_view digits) {
    for (char c : digits)
        if (c == '8' || c == '9') return true;
    return false;
}

IntegerDigits SplitIntegerLiteral(std::string_view text) {
    if (IsZeroXHex(text)) return {text.substr(2), 16};
    if (text.size() > 1 && text[0] == '$' && AllHexDigits(text.substr(1))) return {text.substr(1), 16};
    if (!IsDecimalDigits(text)) return {};
    if (text.size() > 1 && text[0] == '0' && !HasEightOrNine(text)) return {text.substr(1), 8};
    return {text, 10};
}

unsigned DigitValue(char c) {
    if (IsDecimalDigit(c)) return static_cast<unsigned>(c - '0');
    return static_cast<unsigned>((c | 0x20) - 'a' + 10);
}

}  // namespace

bool JassIntegerValue(std::string_view literal, std::int32_t& value) {
    const IntegerDigits split = SplitIntegerLiteral(literal);
    if (split.base == 0) return false;
    // JASS integers are 32 bits: digits beyond them wrap away, as in the game.
    std::uint32_t sum = 0;
    for (char c : split.digits) sum = sum * split.base + DigitValue(c);
    value = static_cast<std::int32_t>(sum);
    return true;
}

bool LuaReadsIntegerText(std::string_view literal, std::int32_t value) {
    const IntegerDigits split = SplitIntegerLiteral(literal);
    // Lua reads decimal and 0x digits too, but as 64-bit numbers, and a
    // leading 0 as decimal: the text serves where Lua's reading of it is
    // the 32-bit value JASS reads (007 is 7 in both; 010 is 8 in JASS only).
    // "$" needs only its "0x".
    if (value < 0 || split.base == 0) return false;
    const bool hex = split.base == 16;
    std::uint64_t read = 0;
    for (char c : hex ? split.digits : literal) {
        read = read * (hex ? 16 : 10) + DigitValue(c);
        if (read > 0x7FFFFFFFu) return false;
    }
    return read == static_cast<std::uint64_t>(value);
}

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
    if (op == "&&") return {false, " and "};
    if (op == "." || op == ":") return {false, op};
    if (op == "+" && stringNeighbour) return {false, " .. "};
    if (op == "||") return {false, " or "};
    if (op == "!") return {false, " not "};
    if (op == "!=") return {false, " ~= "};
    if (op == "++" || op == "--" || op == "+=" || op == "-=" || op == "*=" || op == "/=") return {};
    if (op == "dig_minus") return {false, "-"};
    return {true, op};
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

// The next line end, looked for byte by byte: find_first_of would search
// its set of two once per byte of the string, a call of memchr each time.
std::size_t NextLineEnd(std::string_view text, std::size_t from) {
    for (; from < text.size(); ++from)
        if (text[from] == '\n' || text[from] == '\r') return from;
    return std::string_view::npos;
}

// A script string may span lines; a Lua string in quotes may not. Its line
// ends are written as the escapes "\n" and "\r", which give back the same
// bytes when Lua reads the string. A line end right after an escaping
// backslash stays as it is: that pair is already a valid Lua escape.
template <typename Emit>
void EmitStringLiteral(std::string_view literal, Emit&& emit) {
    std::size_t from = 0;  // the first byte not emitted yet
    for (std::size_t at = 0; (at = NextLineEnd(literal, at)) != std::string_view::npos; ++at) {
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
    if (IsShortPlainDecimal(literal)) {
        emit(literal);
    } else if (!literal.empty() && literal.front() == '\'') {
        if (g_Settings.ConvertRawCodes) {
            emit(std::to_string(RawCodeValue(literal)));
        } else {
            emit("FourCC(");
            emit(literal);
            emit(")");
        }
    } else if (std::int32_t value = 0; JassIntegerValue(literal, value)) {
        if (!LuaReadsIntegerText(literal, value)) {
            char digits[32];  // room beyond the digits: short pieces are copied in fixed-size blocks
            const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
            emit(std::string_view(digits, static_cast<std::size_t>(end - digits)));
        } else if (literal.front() == '$') {
            emit("0x");
            emit(literal.substr(1));
        } else {
            emit(literal);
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

bool IsShortPlainDecimal(std::string_view literal) {
    if (literal.empty() || literal.size() > 9 || (literal[0] == '0' && literal.size() > 1)) return false;
    return IsDecimalDigits(literal);
}

std::string LuaConstant(std::string_view literal) {
    std::string text;
    EmitLuaConstant(literal, [&text](std::string_view piece) { text.append(piece); });
    return text;
}

void WriteLuaConstant(OutputInterface& sink, std::string_view literal) {
    EmitLuaConstant(literal, [&sink](std::string_view piece) { sink.Put(piece); });
}

void WriteLuaConstant(OutputInterface& sink, std::string_view literal, ConstantClassKind known) {
    switch (known) {
        // Digits around one point, true and false: Lua reads them as they are.
        case ConstantClassKind::Real:
        case ConstantClassKind::Boolean: sink.Put(literal); return;
        case ConstantClassKind::Null: sink.Put("nil"); return;
        case ConstantClassKind::String:
            EmitStringLiteral(literal, [&sink](std::string_view piece) { sink.Put(piece); });
            return;
        default: WriteLuaConstant(sink, literal); return;
    }
}

ConstantClassKind ConstantClass(std::string_view literal) {
    // Decimal digits alone are an integer (decimal or octal) and nothing else.
    if (IsDecimalDigits(literal)) return ConstantClassKind::Integer;
    if (literal == "null") return ConstantClassKind::Null;
    if (literal == "true" || literal == "false") return ConstantClassKind::Boolean;
    if (IsPointNumber(literal)) return ConstantClassKind::Real;
    // Every integer form: decimal, octal, 0x, 0X and $ hexadecimal.
    if (SplitIntegerLiteral(literal).base != 0) return ConstantClassKind::Integer;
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
