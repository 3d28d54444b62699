// Loads the window module only when the window is asked for, so that a
// console run never loads a GUI library.
#define TARVELIN_LOG_SOURCE "main.cpp"
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <stdexcept>
#include <string>

#include "app/Entry.h"

namespace {

std::string ExecutableDirectory() {
    char buffer[PATH_MAX];
    ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return ".";
    std::string path(buffer, static_cast<std::size_t>(length));
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

int RunWindowMode() {
    std::string module = ExecutableDirectory() + "/libtarvelin_window.so";
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        const char* why = ::dlerror();
        throw std::runtime_error(std::string("Cannot load the window module: ") + (why ? why : module));
    }
    using WindowEntry = int (*)();
    auto entry = reinterpret_cast<WindowEntry>(::dlsym(handle, "TarvelinWindowMain"));
    if (!entry) throw std::runtime_error("The window module has no entry point.");
    return entry();
}
