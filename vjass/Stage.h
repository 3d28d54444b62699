// The vJass stage: between a script's bytes and the parser. It resolves what
// vJass adds to JASS (libraries and scopes, textmacros, static ifs, modules,
// structs and their kin) into plain JASS that the parser reads, and tells the
// Lua writer what it cannot say in JASS: the Lua names of the functions and
// globals it made (a struct's members live in its class table), and the
// initializers the map's InitBlizzard() must run.
//
// A folder run is one map's sources: what one file defines (textmacros,
// modules, libraries, structs) is known in all of them, so the run's files
// are all read by a StageRun before the first is translated.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vjass/LuaNames.h"
#include "vjass/Source.h"

namespace vjass {

// A script the stage refuses (a missing textmacro, Zinc, ...); line is the
// 0-based line of the original file.
class StageError : public std::runtime_error {
public:
    StageError(const std::string& message, std::uint32_t line) : std::runtime_error(message), line_(line) {}
    std::uint32_t Line() const { return line_; }

private:
    std::uint32_t line_;
};

struct StageOutput {
    Source source;
    // Lua names of names the stage made up: "Point__x" is written "Point.x".
    LuaNames luaNames;
    // Globals that stand for a struct's class table: written as "Name = {}".
    std::vector<std::string> classTables;
    // Functions to call, in this order, when the map's InitBlizzard() runs.
    std::vector<std::string> initializers;
    // Lua helper functions the file's code calls (written once, at its top).
    std::vector<std::string> luaHelpers;
    // Types the script declares things with, so the parser reads a type it
    // does not know (a newer game type) as a type.
    std::vector<std::string> typeNames;
};

// What the files of one run tell each other. Learn every file before the
// first Lower; a single-file run learns just that file.
class StageRun {
public:
    StageRun();
    ~StageRun();
    StageRun(const StageRun&) = delete;
    StageRun& operator=(const StageRun&) = delete;

    void Learn(std::string_view text);
    // Learn for the run's only file, whose text Lower is then given in the
    // same place, unchanged until Lower returns: nothing of it is copied.
    void LearnOnly(std::string_view text);
    void Clear();
    // Whether the run's files go through the stage: once one of them uses
    // vJass, all do (a file may use what another defines).
    bool Needed() const;

    struct Knowledge;
    Knowledge& Known() { return *known_; }

private:
    void Learn(std::string_view text, bool borrowed);

    Knowledge* known_;
};

// Whether a text uses anything of vJass (cheap: a look at the first word of
// each line and at directives); plain JASS and cJass skip the stage.
bool UsesVJass(std::string_view text);

// The text as plain JASS. Throws StageError.
StageOutput Lower(std::string_view text, StageRun& run);

}  // namespace vjass
