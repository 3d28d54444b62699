// The types of values that change how an expression is written in Lua: an
// integer divided by an integer is an integer division, and a "+" with a
// string is a concatenation. Every other type (handles, code, the types of
// structs) is Other; Unknown means that nothing declares the name.
#pragma once

#include <cstdint>
#include <string_view>

namespace cJass {

enum class ValueType : std::uint8_t { Unknown, Integer, Real, Boolean, String, Other };

// The value type of a declared type word, including the dialects' short
// names; a native's return type may carry its "!" mark.
constexpr ValueType ValueTypeOf(std::string_view type) {
    if (!type.empty() && type.front() == '!') type.remove_prefix(1);
    if (type.empty() || type == "macro_def") return ValueType::Unknown;
    if (type == "integer" || type == "int" || type == "long") return ValueType::Integer;
    if (type == "real" || type == "float" || type == "double") return ValueType::Real;
    if (type == "boolean" || type == "bool") return ValueType::Boolean;
    if (type == "string") return ValueType::String;
    return ValueType::Other;
}

}  // namespace cJass
