// The steps of ResolveScopes: static ifs, then modules, then libraries,
// scopes and their names. Each reads the run's knowledge together with what
// the file itself defines (a file lowered alone knows only itself).
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "vjass/Lines.h"

#include "vjass/Passes.h"

namespace vjass {

class Definitions {
public:
    Definitions(const Knowledge& known, std::string_view text) : known_(known) {
        LearnDefinitions(SourceView(text), ownLocal_);
    }
    // own: what the text defines when that is known already.
    Definitions(const Knowledge& known, const SourceView& text, const Knowledge* own)
        : known_(known), local_(own != nullptr ? *own : ownLocal_) {
        if (own == nullptr) LearnDefinitions(text, ownLocal_);
    }
    Definitions(const Definitions&) = delete;
    Definitions& operator=(const Definitions&) = delete;

    bool HasLibrary(std::string_view name) const {
        const std::string key(name);
        return local_.libraries.count(key) > 0 || known_.libraries.count(key) > 0;
    }
    const std::string* ConstantBoolean(std::string_view name) const {
        const std::string key(name);
        auto found = local_.constantBooleans.find(key);
        if (found != local_.constantBooleans.end()) return &found->second;
        found = known_.constantBooleans.find(key);
        return found == known_.constantBooleans.end() ? nullptr : &found->second;
    }
    // The module named so: one of the file's own first, then the run's;
    // among several, the one written in the given library.
    const Module* FindModule(std::string_view name, std::string_view library) const {
        const std::string key(name);
        for (const Knowledge* from : {&local_, &known_}) {
            auto found = from->modules.find(key);
            if (found == from->modules.end() || found->second.empty()) continue;
            for (const Module& module : found->second)
                if (module.library == library) return &module;
            return &found->second.front();
        }
        return nullptr;
    }
    // The value of a name in a static if: true, false, DEBUG_MODE (false:
    // a release build), LIBRARY_NAME, a constant boolean; anything else is
    // false.
    bool Truth(std::string_view name, int depth) const;

    const Knowledge& Known() const { return known_; }

private:
    const Knowledge& known_;
    Knowledge ownLocal_;
    const Knowledge& local_ = ownLocal_;
};

// The names of the members and methods a struct declares (what
// "thistype.name.exists" asks about in a static if).
using MemberNames = std::unordered_set<std::string>;


// Adds the names the lines [from, ...) declare, up to the first
// "endstruct" (method bodies skipped); with modules, also the names the
// modules they implement declare.
void CollectMemberNames(const std::vector<Token>& tokens, const std::vector<LineSpan>& lines, std::size_t from,
                        MemberNames& into, const Definitions* modules = nullptr);

// thistypeNames: what thistype declares where no struct header is in
// sight (a module's body pasted into a struct); without it, each struct's
// own lines tell.
bool EvaluateCondition(const std::vector<const Token*>& code, std::size_t from, std::size_t to,
                       const Definitions& facts, const MemberNames* thistypeNames = nullptr);

Source ResolveStaticIfs(const Source& in, const Definitions& facts, const MemberNames* thistypeNames = nullptr);
// The same with in's tokens at hand.
Source ResolveStaticIfs(const SourceView& in, const std::vector<Token>& tokens, const Definitions& facts,
                        const MemberNames* thistypeNames);

// Whether a text's tokens (cut from text) hold a "static if" (the static-if step changes
// nothing in a text without one).
bool HasStaticIf(const std::vector<Token>& tokens, std::string_view text);
// Whether they name a module at all ("module" or "implement"): the module
// step changes nothing in a text without either.
bool HasModules(const std::vector<Token>& tokens, std::string_view text);

// Module definitions go; each "implement" in a struct becomes the module's
// body (once per struct). moduleInits[k]: the onInit methods (as renamed)
// that the modules of the file's k-th struct bring, in order.
// pasted: where each implemented module's text landed, and the line of the
// module's own header when this text defines it (kNoLine otherwise).
struct PastedModule {
    std::uint32_t begin = 0;  // the first line of the pasted text
    std::uint32_t end = 0;    // the line after it
    std::uint32_t header = 0;
};
inline constexpr std::uint32_t kNoLine = 0xFFFFFFFFu;
Source ImplementModules(const SourceView& in, const std::vector<Token>& tokens, const Definitions& facts,
                        std::vector<std::vector<std::string>>& moduleInits, std::vector<PastedModule>& pasted);

// The name a struct header line declares ("private struct S extends array"
// gives S), or "" for another line.
std::string_view StructHeaderName(const std::vector<const Token*>& code);

}  // namespace vjass
