// The value types of the names an expression can use: the file's globals
// and functions, the parameters and locals of the function being prepared,
// the members of its class, and the game's API behind all of them.
#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "nodes/ValueType.h"

namespace cJass {

class Class;

class SymbolTable {
public:
    void AddGlobal(std::string_view name, ValueType type) { globals.emplace(name, type); }
    void AddFunction(std::string_view name, ValueType type) { functions.emplace(name, type); }

    // Locals and parameters hide globals of the same name until their
    // function ends: LeaveFunction drops everything added since.
    void EnterFunction(const Class* owner) {
        locals.clear();
        currentClass = owner;
    }
    void LeaveFunction() {
        locals.clear();
        currentClass = nullptr;
    }
    void AddLocal(std::string_view name, ValueType type) { locals.emplace_back(name, type); }
    // Parameter lists alternate type and name.
    void AddParameters(const std::vector<std::string>& params);

    // The type of a variable (a local, a parameter, a member of the current
    // class, a global, a constant of the game), or Unknown.
    ValueType Variable(std::string_view name) const;
    // The return type of a function of the file or of the game, or Unknown.
    ValueType FunctionResult(std::string_view name) const;

private:
    std::unordered_map<std::string_view, ValueType> globals;
    std::unordered_map<std::string_view, ValueType> functions;
    std::vector<std::pair<std::string_view, ValueType>> locals;
    const Class* currentClass = nullptr;
};

}  // namespace cJass
