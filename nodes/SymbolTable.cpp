#include "nodes/SymbolTable.h"

#include "nodes/ClassNodes.h"
#include "nodes/GameApi.h"

#include <cstring>

namespace cJass {

namespace {

// A class's members by name; the first member of a name decides, as a
// walk down the member list would.
void FillMembers(NameTypes& table, const std::vector<ClassMember>& members) {
    table.Clear();
    table.Reserve(members.size());
    for (const ClassMember& member : members) table.Add(member.name, ValueTypeOf(member.type));
}

ValueType TypeIn(const NameTypes& table, std::string_view name) {
    const ValueType* type = table.Find(name);
    return type ? *type : ValueType::Unknown;
}

}  // namespace

void NameTypes::Reserve(std::size_t count) {
    std::size_t size = 16;
    while (size < count * 2) size *= 2;
    if (size <= slots.size()) return;
    std::vector<Slot> old = std::move(slots);
    slots.assign(size, Slot{});
    const std::size_t mask = size - 1;
    for (Filled& entry : filled) {
        std::size_t i = entry.hash & mask;
        while (slots[i].data != nullptr) i = (i + 1) & mask;
        slots[i] = old[entry.index];
        entry.index = static_cast<std::uint32_t>(i);
    }
}

void NameTypes::Clear() {
    for (const Filled& entry : filled) slots[entry.index] = Slot{};
    filled.clear();
    used = 0;
}

void NameTypes::Grow() { Reserve(slots.empty() ? 8 : slots.size()); }

const NameTypes::Slot* NameTypes::Lookup(std::string_view name, std::uint32_t hash) const {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots[i];
        if (slot.data == nullptr || (slot.tag == Tag(hash) && slot.Name() == name)) return &slot;
    }
}

// The slot of name, taken for it when it was free.
NameTypes::Slot* NameTypes::Claim(std::string_view name) {
    if ((used + 1) * 2 > slots.size()) Grow();
    const std::uint32_t hash = Hash(name);
    auto* slot = const_cast<Slot*>(Lookup(name, hash));
    if (slot->data == nullptr) {
        slot->data = name.data();
        slot->size = static_cast<std::uint32_t>(name.size());
        slot->tag = Tag(hash);
        filled.push_back({static_cast<std::uint32_t>(slot - slots.data()), hash});
        ++used;
    }
    return slot;
}

void NameTypes::Add(std::string_view name, ValueType type) {
    if (!Keyable(name)) return;
    const std::size_t before = used;
    Slot* slot = Claim(name);
    if (used != before) slot->type = type;
}

void NameTypes::Set(std::string_view name, ValueType type) {
    if (!Keyable(name)) return;
    Claim(name)->type = type;
}

const ValueType* NameTypes::Find(std::string_view name) const {
    if (slots.empty() || !Keyable(name)) return nullptr;
    const Slot* slot = Lookup(name, Hash(name));
    return slot->data == nullptr ? nullptr : &slot->type;
}

void SymbolTable::AddFileName(NameTypes& table, std::string_view name, ValueType type,
                              ForwardReferences::Table kind) {
    auto keep = [this](std::string_view text) { return fileNames.Keep(text); };
    if (table.AddNew(name, type, keep) && misses) misses->Declared(name, kind);
}

std::string_view SymbolTable::NamePool::Keep(std::string_view name) {
    if (name.size() > room) {
        constexpr std::size_t kBlock = 16 * 1024;
        room = name.size() > kBlock ? name.size() : kBlock;
        blocks.push_back(std::make_unique_for_overwrite<char[]>(room));
        free = blocks.back().get();
    }
    char* copy = free;
    std::memcpy(copy, name.data(), name.size());
    free += name.size();
    room -= name.size();
    return {copy, name.size()};
}

void SymbolTable::AddParameters(const std::vector<std::string>& params) {
    for (std::size_t i = 0; i + 1 < params.size(); i += 2) AddLocal(params[i + 1], ValueTypeOf(params[i]));
}

void SymbolTable::AddParameters(const TextList& params) {
    for (std::size_t i = 0; i + 1 < params.size(); i += 2) AddLocal(params[i + 1], ValueTypeOf(params[i]));
}

void SymbolTable::EnterFunction(const Class* owner) {
    locals.Clear();
    currentClass = owner;
    if (owner && owner != memberTablesOf) {
        FillMembers(instanceMembers, owner->InstanceMembers());
        FillMembers(staticMembers, owner->StaticMembers());
        memberTablesOf = owner;
    }
}

ValueType SymbolTable::Variable(std::string_view name) const {
    // The latest declaration wins, as a later local would in Lua.
    if (const ValueType* local = locals.Find(name)) return *local;
    if (currentClass) {
        ValueType member = TypeIn(instanceMembers, name);
        if (member == ValueType::Unknown) member = TypeIn(staticMembers, name);
        if (member != ValueType::Unknown) return member;
    }
    if (const ValueType* global = Globals().Find(name)) return *global;
    if (misses) misses->Missed(name, ForwardReferences::Table::Global);
    const GameApiEntry* api = FindGameApi(name);
    return api && !api->callable ? api->type : ValueType::Unknown;
}

ValueType SymbolTable::FunctionResult(std::string_view name) const {
    if (const ValueType* function = Functions().Find(name)) return *function;
    if (misses) misses->Missed(name, ForwardReferences::Table::Function);
    const GameApiEntry* api = FindGameApi(name);
    return api && api->callable ? api->type : ValueType::Unknown;
}

}  // namespace cJass
