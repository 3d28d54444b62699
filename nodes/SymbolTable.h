// The value types of the names an expression can use: the file's globals
// and functions, the parameters and locals of the function being prepared,
// the members of its class, and the game's API behind all of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "nodes/ForwardReferences.h"
#include "nodes/NameHash.h"
#include "nodes/TextList.h"
#include "nodes/ValueType.h"

namespace cJass {

class Class;

// Names with their types, for a file's globals or functions: built once
// and asked for every typed operand. Open addressing over one array, keyed
// by views of names that the caller keeps alive; the first declaration of
// a name stays.
class NameTypes {
public:
    void Reserve(std::size_t count);
    void Add(std::string_view name, ValueType type);
    // The same for a name not there yet, whose key then becomes the view
    // keep(name) gives: a copy that outlives the name. False when the name
    // was there (keep is not called).
    template <typename Keep>
    bool AddNew(std::string_view name, ValueType type, Keep&& keep) {
        if (!Keyable(name)) return false;
        const std::size_t before = used;
        Slot* slot = Claim(name);
        if (used == before) return false;
        slot->data = keep(name).data();
        slot->type = type;
        return true;
    }
    // The same, but a name added again takes the new type (a later local
    // hides an earlier one of its name).
    void Set(std::string_view name, ValueType type);
    // Forgets every name; costs what was added, not the table's size, so a
    // table that once held a huge function stays cheap for small ones.
    void Clear();
    bool Empty() const { return used == 0; }
    // The name's type, or null when it was never added.
    const ValueType* Find(std::string_view name) const;

private:
    // 16 bytes: a map's tens of thousands of globals fill a table of twice
    // as many slots. Part of the hash is kept, so that a lookup compares
    // names only when it agrees; growing the table hashes the names again.
    struct Slot {
        const char* data = nullptr;  // null: a free slot
        std::uint32_t size = 0;
        std::uint16_t tag = 0;  // the hash's top bits
        ValueType type = ValueType::Unknown;
        std::string_view Name() const { return std::string_view(data, size); }
    };
    static_assert(sizeof(ValueType) == 1, "a slot keeps its type in one byte");
    static std::uint32_t Hash(std::string_view name) { return static_cast<std::uint32_t>(NameHash(name)); }
    static std::uint16_t Tag(std::uint32_t hash) { return static_cast<std::uint16_t>(hash >> 16); }
    // Names longer than a slot can say are never kept (nor ever found).
    static bool Keyable(std::string_view name) { return !name.empty() && name.size() <= 0xFFFFFFFFu; }
    const Slot* Lookup(std::string_view name, std::uint32_t hash) const;
    Slot* Claim(std::string_view name);
    void Grow();

    std::vector<Slot> slots;  // a power of two, at most half full
    // The used slots, with the hashes of their names, so that growing the
    // table hashes no name again.
    struct Filled {
        std::uint32_t index;
        std::uint32_t hash;
    };
    std::vector<Filled> filled;
    std::size_t used = 0;
};

class SymbolTable {
public:
    // Room for about this many globals and functions.
    void Reserve(std::size_t globalCount, std::size_t functionCount) {
        globals.Reserve(globalCount);
        functions.Reserve(functionCount);
    }
    // The file's names outlive the nodes that declare them: a file written
    // as it is parsed frees its nodes a few declarations at a time.
    void AddGlobal(std::string_view name, ValueType type) { AddFileName(globals, name, type, ForwardReferences::Table::Global); }
    void AddFunction(std::string_view name, ValueType type) {
        AddFileName(functions, name, type, ForwardReferences::Table::Function);
    }
    // Lookups of file names that find none are recorded there, and
    // declarations checked against them (see ForwardReferences.h); null:
    // the whole file is declared before any lookup.
    void RecordMissesIn(ForwardReferences* record) { misses = record; }
    // A piece of a file typed on a thread of its own: the globals and
    // functions are those the file's table holds, which is only read.
    void UseFileNamesOf(const SymbolTable& file) { fileTable = &file; }
    // The nodes prepared so far are about to be freed: a class met later
    // may take the place of one met before.
    void ForgetClass() {
        currentClass = nullptr;
        memberTablesOf = nullptr;
    }

    // Locals and parameters hide globals of the same name until their
    // function ends: LeaveFunction drops everything added since.
    void EnterFunction(const Class* owner);
    void LeaveFunction() {
        locals.Clear();
        currentClass = nullptr;
    }
    void AddLocal(std::string_view name, ValueType type) { locals.Set(name, type); }
    // Parameter lists alternate type and name.
    void AddParameters(const std::vector<std::string>& params);
    void AddParameters(const TextList& params);

    // The type of a variable (a local, a parameter, a member of the current
    // class, a global, a constant of the game), or Unknown.
    ValueType Variable(std::string_view name) const;
    // The return type of a function of the file or of the game, or Unknown.
    ValueType FunctionResult(std::string_view name) const;

private:
    void AddFileName(NameTypes& table, std::string_view name, ValueType type, ForwardReferences::Table kind);

    // The bytes of the keys of globals and functions, in blocks that never
    // move.
    class NamePool {
    public:
        std::string_view Keep(std::string_view name);

    private:
        std::vector<std::unique_ptr<char[]>> blocks;
        char* free = nullptr;
        std::size_t room = 0;
    };

    const NameTypes& Globals() const { return fileTable ? fileTable->globals : globals; }
    const NameTypes& Functions() const { return fileTable ? fileTable->functions : functions; }

    NameTypes globals;
    NameTypes functions;
    NamePool fileNames;
    const SymbolTable* fileTable = nullptr;
    ForwardReferences* misses = nullptr;
    NameTypes locals;
    const Class* currentClass = nullptr;
    // The members of the class whose methods are being prepared, by name:
    // made when its first method is entered, kept for the methods after it.
    const Class* memberTablesOf = nullptr;
    NameTypes instanceMembers;
    NameTypes staticMembers;
};

}  // namespace cJass
