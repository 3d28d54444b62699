// Entry point: opens the log, then hands the arguments to the program.
// On this platform the arguments arrive already split.
#include <string>
#include <vector>

#include "app/Entry.h"
#include "platform/Platform.h"
#include "support/Logger.h"

int main(int argc, char** argv) {
    if (!_____LOGGER::GlobalLogger().Open("tarvelin.log"))
        platform::WriteStderr("tarvelin: cannot create tarvelin.log; running without a log\n");
    std::vector<std::string> args(argv, argv + argc);
    return RunProgram(args);
}
