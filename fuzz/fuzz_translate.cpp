// Fuzz target: the whole translation of one input, from bytes to Lua text in
// memory, with logging on, under AddressSanitizer and
// UndefinedBehaviorSanitizer. Any crash, leak or sanitizer report is a bug.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "parser/Parser2.h"
#include "support/Logger.h"

namespace {
#include "support/Settings.h"

struct FuzzWorld {
    std::string lua;
    std::string log;
    cJass::Parser2* parser;

    FuzzWorld() {
        _____LOGGER::GlobalLogger().CaptureInto(&log);
        _____LOGGER::GlobalLogger().SetMinimumLevel(1);
        parser = new cJass::Parser2();
        cJass::g_Parser = parser;
        parser->SetKind(OutputInterface::KindString);
        parser->SetTargetString(&lua);
    }
};

FuzzWorld& World() {
    static FuzzWorld world;
    return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzWorld& world = World();
    world.lua.clear();
    world.log.clear();
    // The first byte varies the settings that change how the text is read
    // and written, so every mode gets explored.
    std::uint8_t flags = size > 0 ? data[0] : 0;
    g_Settings.StrictMode = flags & 1;
    g_Settings.IgnoreComments = flags & 2;
    g_Settings.ConvertRawCodes = flags & 4;
    g_Settings.DoNotIncrementArrayIndexConstants = flags & 8;
    g_Settings.UseEmmyDocAnnotations = flags & 16;
    world.parser->_strictMode = g_Settings.StrictMode;
    try {
        world.parser->ParseContent(std::string(reinterpret_cast<const char*>(data), size), "fuzz.j", {});
        world.parser->Root().ToLua();
    } catch (const std::exception&) {
        // A clear error is a valid outcome for hostile input.
    }
    return 0;
}
