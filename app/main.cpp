// Entry point: opens the log, then hands the arguments to the program.
// Where the system gives the program its raw command line (Windows), the
// program splits it itself, so that quotes group and nothing escapes;
// elsewhere the arguments arrive already split.
#include <string>
#include <vector>

#include "app/Entry.h"
#include "platform/Platform.h"
#include "support/Logger.h"

int main(int argc, char** argv) {
    platform::GrowHeapInLargeSteps();
    if (!_____LOGGER::GlobalLogger().Open("tarvelin.log"))
        platform::WriteStderr("tarvelin: cannot create tarvelin.log; running without a log\n");
    std::string raw;
    std::vector<std::string> args =
        platform::RawCommandLine(raw) ? SplitCommandLine(raw) : std::vector<std::string>(argv, argv + argc);
    return RunProgram(args);
}
