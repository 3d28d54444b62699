// Text rules that turn script operators, literals and names into Lua.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class OutputInterface;

namespace cJass {

class Node;
class OperationObject;

enum class ConstantClassKind : std::int32_t {
    Other = 0,
    Integer = 1,
    RawCode = 2,
    Real = 3,
    Boolean = 4,
    String = 5,
    Null = 6,
};

std::string LuaConstant(std::string_view literal);
std::int32_t RawCodeValue(std::string_view rawCode);
ConstantClassKind ConstantClass(std::string_view literal);
// The value JASS reads from an integer literal (decimal, octal with a
// leading 0, hexadecimal with 0x, 0X or $), wrapped to 32 bits as the game
// wraps it; false when the text is no integer literal.
bool JassIntegerValue(std::string_view literal, std::int32_t& value);
// Whether Lua reads the literal's own text (with 0x for $) as that value.
bool LuaReadsIntegerText(std::string_view literal, std::int32_t value);
bool IsLogicalOperator(std::string_view token);

// IsStringIdentifier, asked for every identifier the parser makes, is inline
// in TreeOperation.h.

// The writers put these straight into the sink, so that no temporary text
// is built for every operand and operator of a file.
//
// An operator's Lua text is its symbol, alone or with a blank on each side.
struct LuaOperatorText {
    bool spaced = false;
    std::string_view symbol;
};
LuaOperatorText LuaOperatorPieces(std::string_view op, bool stringNeighbour);
// Decimal digits without a leading zero (or "0" alone), at most nine of
// them: the most common literal, whose value Lua reads from the text just
// as JASS does (it is below 2^31 and not octal), so it is written as it is.
bool IsShortPlainDecimal(std::string_view literal);
// Writes LuaConstant(literal) to the sink.
void WriteLuaConstant(OutputInterface& sink, std::string_view literal);
// The same for a literal whose class (ConstantClass) is known: a real, a
// boolean, null or a string then skips the tests for the other forms.
void WriteLuaConstant(OutputInterface& sink, std::string_view literal, ConstantClassKind known);
// How an identifier node (Id, Call, UnaryOperator) is written: as it is, as
// "this." + name (an instance member inside a method), or as "this".
enum class LuaNameForm { Plain, ThisMember, This };
LuaNameForm NameForm(const OperationObject* node);
// Writes the node's Lua name, in its NameForm, to the sink.
void WriteLuaName(OutputInterface& sink, const OperationObject* node);
// The Lua table that starts an array of the given element type: JASS reads
// an unset element of a number, boolean or string array as 0, 0.0, false or
// "", so those arrays use the game's default-valued table; others are {}.
std::string_view LuaArrayConstructor(std::string_view elementType);
// The whole text is one or more decimal digits.
bool IsDecimalDigits(std::string_view text);

}  // namespace cJass
