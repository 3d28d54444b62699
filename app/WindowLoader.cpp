// Loads the window module only when the window is asked for, so that a
// console run never loads a GUI library. (Where the window is built into
// the program, as on Windows, this file is not compiled.)
#define TARVELIN_LOG_SOURCE "main.cpp"
#include <stdexcept>
#include <string>

#include "app/Entry.h"
#include "platform/Platform.h"

int RunWindowMode() {
    std::string module = platform::ExecutableDirectory() + "/libtarvelin_window.so";
    std::string error;
    void* entry = platform::LoadModuleSymbol(module, "TarvelinWindowMain", error);
    if (!entry) throw std::runtime_error("Cannot load the window module: " + error);
    using WindowEntry = int (*)();
    return reinterpret_cast<WindowEntry>(entry)();
}
