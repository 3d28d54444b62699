// The plain JASS names the stage gives to what vJass names by scope or by
// struct. They are ordinary JASS identifiers, so the parser reads them like
// any other name; the Lua writer is told the Lua text of the struct ones.
#pragma once

#include <string>
#include <string_view>

namespace vjass {

// first, then between, then second, in one string of the right size.
inline std::string Joined(std::string_view first, std::string_view between, std::string_view second) {
    std::string text;
    text.reserve(first.size() + between.size() + second.size());
    text.append(first).append(between).append(second);
    return text;
}

// A private name of a library or scope: never equal to another scope's.
inline std::string PrivateName(std::string_view scope, std::string_view name) { return Joined(scope, "___", name); }

// A public name as seen from outside its library or scope (vJass's rule).
inline std::string PublicName(std::string_view scope, std::string_view name) { return Joined(scope, "_", name); }

// A struct's member, static or method: written in Lua as Struct.member.
inline std::string MemberName(std::string_view structName, std::string_view member) {
    return Joined(structName, "__", member);
}

}  // namespace vjass
