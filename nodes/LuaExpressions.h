// Text rules that turn script operators, literals and names into Lua.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

std::string LuaOperator(std::string_view op, bool stringNeighbour);
std::string LuaConstant(std::string_view literal);
std::int32_t RawCodeValue(std::string_view rawCode);
ConstantClassKind ConstantClass(std::string_view literal);
bool IsLogicalOperator(std::string_view token);

// The Lua name of an identifier node (Id, Call, UnaryOperator): "this." is
// put in front of instance members inside methods.
std::string LuaName(const OperationObject* node);
// Whether the node's text names a string global or a string parameter/local
// of the enclosing function.
bool IsStringIdentifier(const OperationObject* node);

}  // namespace cJass
