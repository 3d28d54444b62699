#include "vjass/NameTable.h"

#include <cstring>
#include <functional>
#include <stdexcept>

namespace vjass {

std::uint32_t NameTable::HashOf(std::string_view name) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(name));
}

const NameTable::Entry* NameTable::Lookup(std::string_view name, std::uint32_t hash) const {
    const std::uint32_t number = slots_.Find(hash, [&](std::uint32_t k) {
        const Entry& entry = entries_[k - 1];
        return entry.hash == hash && entry.nameSize == name.size() &&
               std::memcmp(text_.data() + entry.nameAt, name.data(), name.size()) == 0;
    });
    return number == 0 ? nullptr : &entries_[number - 1];
}

NameFacts NameTable::Find(std::string_view name) const {
    NameFacts facts;
    const Entry* entry = Lookup(name, HashOf(name));
    if (entry == nullptr) return facts;
    facts.structInfo = entry->structInfo;
    facts.functionInterface = entry->functionInterface;
    facts.isGlobal = entry->isGlobal;
    facts.globalArray = entry->globalArray;
    facts.isFunction = entry->isFunction;
    if (entry->isGlobal) facts.globalType = View(entry->typeAt, entry->typeSize);
    if (entry->isFunction) facts.returns = View(entry->returnsAt, entry->returnsSize);
    return facts;
}

NameTable::Entry& NameTable::Add(std::string_view name) {
    const std::uint32_t hash = HashOf(name);
    if (const Entry* found = Lookup(name, hash)) return entries_[static_cast<std::size_t>(found - entries_.data())];
    Entry entry;
    entry.nameAt = Keep(name);
    entry.nameSize = static_cast<std::uint32_t>(name.size());
    entry.hash = hash;
    entries_.push_back(entry);
    slots_.Add(static_cast<std::uint32_t>(entries_.size()), hash,
               [this](std::uint32_t k) { return entries_[k - 1].hash; });
    return entries_.back();
}

std::uint32_t NameTable::Keep(std::string_view text) {
    // The texts are looked at by offset: a 4 GB script is far beyond any map.
    if (text_.size() + text.size() > UINT32_MAX) throw std::length_error("vJass names beyond 4 GB");
    const auto at = static_cast<std::uint32_t>(text_.size());
    text_.append(text);
    return at;
}

std::uint32_t NameTable::KeepType(std::string_view type) {
    for (const Kept& kept : recentTypes_)
        if (kept.size == type.size() && View(kept.at, kept.size) == type) return kept.at;
    Kept& kept = recentTypes_[nextRecent_];
    nextRecent_ = (nextRecent_ + 1) % (sizeof recentTypes_ / sizeof recentTypes_[0]);
    kept.at = Keep(type);
    kept.size = static_cast<std::uint32_t>(type.size());
    return kept.at;
}

void NameTable::SetGlobal(std::string_view name, std::string_view type, bool array) {
    const std::uint32_t typeAt = KeepType(type);
    Entry& entry = Add(name);
    entry.isGlobal = true;
    entry.typeAt = typeAt;
    entry.typeSize = static_cast<std::uint32_t>(type.size());
    entry.globalArray = entry.globalArray || array;
}

void NameTable::SetReturns(std::string_view name, std::string_view returns) {
    const std::uint32_t returnsAt = KeepType(returns);
    Entry& entry = Add(name);
    entry.isFunction = true;
    entry.returnsAt = returnsAt;
    entry.returnsSize = static_cast<std::uint32_t>(returns.size());
}

void NameTable::SetStruct(std::string_view name, const StructInfo* info) {
    Add(name).structInfo = info;
    typeNameLengths_ |= LengthBit(name.size());
}

void NameTable::SetFunctionInterface(std::string_view name) {
    Add(name).functionInterface = true;
    typeNameLengths_ |= LengthBit(name.size());
}

void NameTable::Merge(const NameTable& other) {
    for (const Entry& theirs : other.entries_) {
        if (!theirs.functionInterface && !theirs.isGlobal && !theirs.isFunction) continue;
        const std::string_view name = other.NameOf(theirs);
        if (theirs.functionInterface) SetFunctionInterface(name);
        if (theirs.isGlobal) {
            if (!Find(name).isGlobal) SetGlobal(name, other.View(theirs.typeAt, theirs.typeSize), theirs.globalArray);
            else if (theirs.globalArray) Add(name).globalArray = true;
        }
        if (theirs.isFunction && !Find(name).isFunction)
            SetReturns(name, other.View(theirs.returnsAt, theirs.returnsSize));
    }
}

}  // namespace vjass
