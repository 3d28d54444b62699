// Fuzz target: the whole translation of one input, from bytes to Lua text in
// memory, with logging on, under AddressSanitizer and
// UndefinedBehaviorSanitizer. Any crash, leak or sanitizer report is a bug,
// and so is a translation that changes when a line-progress receiver is
// attached, when it is written a declaration at a time, or when it is
// parsed in pieces on threads.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "parser/Parser2.h"
#include "support/Logger.h"
#include "support/Settings.h"

namespace {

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
    const std::string script(reinterpret_cast<const char*>(data), size);
    // The lexer takes a faster path when no one follows the lines; with a
    // receiver it must give the same Lua (or the same error).
    auto translate = [&world, &script](const ProgressCallback& progress) {
        world.lua.clear();
        try {
            world.parser->ParseContent(script, "fuzz.j", progress);
            world.parser->Root().ToLua();
        } catch (const std::exception& e) {
            // A clear error is a valid outcome for hostile input.
            return "error: " + std::string(e.what());
        }
        return world.lua;
    };
    const std::string plain = translate({});
    const std::string followed = translate([](std::int32_t, std::int32_t) {});
    if (plain != followed) __builtin_trap();
    // The console writes each declaration as soon as it is parsed: the same
    // Lua (or the same error) as the whole tree.
    world.parser->StreamTopLevel(true);
    const std::string streamed = translate({});
    // A plain file cut into pieces parsed on threads, when its log keeps
    // only warnings: pieces of a byte or more try every cut the input
    // offers, and the Lua (or the error) is the same again.
    _____LOGGER::GlobalLogger().SetMinimumLevel(_____LOGGER::Warning);
    world.parser->SetPieceOptions({1, 1, 4});
    world.parser->AllowPieces(true);
    const std::string pieces = translate({});
    world.parser->AllowPieces(false);
    world.parser->FreeTree();
    _____LOGGER::GlobalLogger().SetMinimumLevel(1);
    world.parser->StreamTopLevel(false);
    if (plain != streamed || plain != pieces) __builtin_trap();
    return 0;
}
