#include "nodes/SymbolTable.h"

#include "nodes/ClassNodes.h"
#include "nodes/GameApi.h"

namespace cJass {

namespace {

ValueType MemberType(const std::vector<ClassMember>& members, std::string_view name) {
    for (const ClassMember& member : members)
        if (member.name == name) return ValueTypeOf(member.type);
    return ValueType::Unknown;
}

}  // namespace

void SymbolTable::AddParameters(const std::vector<std::string>& params) {
    for (std::size_t i = 0; i + 1 < params.size(); i += 2) AddLocal(params[i + 1], ValueTypeOf(params[i]));
}

ValueType SymbolTable::Variable(std::string_view name) const {
    // The latest declaration wins, as a later local would in Lua.
    for (auto it = locals.rbegin(); it != locals.rend(); ++it)
        if (it->first == name) return it->second;
    if (currentClass) {
        ValueType member = MemberType(currentClass->InstanceMembers(), name);
        if (member == ValueType::Unknown) member = MemberType(currentClass->StaticMembers(), name);
        if (member != ValueType::Unknown) return member;
    }
    if (auto found = globals.find(name); found != globals.end()) return found->second;
    const GameApiEntry* api = FindGameApi(name);
    return api && !api->callable ? api->type : ValueType::Unknown;
}

ValueType SymbolTable::FunctionResult(std::string_view name) const {
    if (auto found = functions.find(name); found != functions.end()) return found->second;
    const GameApiEntry* api = FindGameApi(name);
    return api && api->callable ? api->type : ValueType::Unknown;
}

}  // namespace cJass
