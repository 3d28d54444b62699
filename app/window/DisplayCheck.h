// Whether the window can be shown at all. Qt aborts the process when its
// platform cannot reach a display; the program checks first, so that a start
// without arguments on a machine without a screen ends with a clear error.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace window {

struct DisplayEnvironment {
    // The value of an environment variable, or nothing when it is unset.
    std::function<std::optional<std::string>(const char*)> variable;
    // Whether a server answers on this local socket path.
    std::function<bool(const std::string&)> socketAnswers;
};

// The process's own environment and sockets.
DisplayEnvironment SystemDisplayEnvironment();

// Nothing when some platform Qt would try can show the window; otherwise
// why not, as a sentence for the user.
std::optional<std::string> MissingDisplay(const DisplayEnvironment& environment);

}  // namespace window
