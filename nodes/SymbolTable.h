// The value types of the names an expression can use: the file's globals
// and functions, the parameters and locals of the function being prepared,
// the members of its class, and the game's API behind all of them.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "nodes/ValueType.h"

namespace cJass {

class Class;

// Names with their types, for a file's globals or functions: built once
// and asked for every typed operand. Open addressing over one array, keyed
// by views of names that the tree owns; the first declaration of a name
// stays.
class NameTypes {
public:
    void Reserve(std::size_t count);
    void Add(std::string_view name, ValueType type);
    // The name's type, or null when it was never added.
    const ValueType* Find(std::string_view name) const;

private:
    struct Slot {
        std::string_view name;  // empty: a free slot
        ValueType type = ValueType::Unknown;
    };
    static std::size_t Hash(std::string_view name);
    const Slot* Lookup(std::string_view name) const;
    void Grow();

    std::vector<Slot> slots;  // a power of two, at most half full
    std::size_t used = 0;
};

class SymbolTable {
public:
    // Room for about this many globals and functions.
    void Reserve(std::size_t count) {
        globals.Reserve(count);
        functions.Reserve(count);
    }
    void AddGlobal(std::string_view name, ValueType type) { globals.Add(name, type); }
    void AddFunction(std::string_view name, ValueType type) { functions.Add(name, type); }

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
    NameTypes globals;
    NameTypes functions;
    std::vector<std::pair<std::string_view, ValueType>> locals;
    const Class* currentClass = nullptr;
};

}  // namespace cJass
