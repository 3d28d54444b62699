// Looks at the platforms Qt would try, in the order it tries them, and at
// whether the X or Wayland server each one needs is there.
#include "app/window/DisplayCheck.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace window {

namespace {

// Builds a list of platform names, from QT_QPA_PLATFORM when it is filled in and otherwise from a
// default order, and tests them in turn. The first platform without an obstacle ends the search,
// while each failing one adds its reason to the final message. Variables and sockets are reached
// only through the two functions of DisplayEnvironment, so the same checks run against the real
// system or a substitute.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The test is <= so that a piece after a trailing separator still counts: "a;" gives "a" and
    // "", and empty text gives one empty piece. After the last piece start is size + 1, which ends
    // the loop.
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string Trim(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The local socket of an X display such as ":0", ":1.0" or "unix:2"; empty
// for a display on another host, which cannot be checked cheaply.
std::string XSocketPath(const std::string& display) {
    std::size_t colon = display.rfind(':');
    if (colon == std::string::npos) return {};
    std::string host = display.substr(0, colon);
    if (!host.empty() && host != "unix") return {};
    std::string number = display.substr(colon + 1);
    // Drops the screen number: ":1.0" leaves "1.0" after the colon, then "1", and so the socket
    // X1. Without a dot, find gives npos and the whole text stays.
    number = number.substr(0, number.find('.'));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return {};
    return "/tmp/.X11-unix/X" + number;
}

std::optional<std::string> MissingX(const DisplayEnvironment& env) {
    std::optional<std::string> display = env.variable("DISPLAY");
    if (!display || display->empty()) return "DISPLAY is not set";
    std::string socket = XSocketPath(*display);
    // An empty socket path means the display could not be checked; it then counts as present
    // rather than missing.
    if (!socket.empty() && !env.socketAnswers(socket)) return "no X server answers on DISPLAY=" + *display;
    return std::nullopt;
}

std::optional<std::string> MissingWayland(const DisplayEnvironment& env) {
    std::optional<std::string> name = env.variable("WAYLAND_DISPLAY");
    if (!name || name->empty()) return "WAYLAND_DISPLAY is not set";
    std::string socket = *name;
    // An absolute name is used as it stands. Others lie in the runtime directory: "wayland-0" with
    // "/run/user/1000" becomes "/run/user/1000/wayland-0".
    if (socket.front() != '/') {
        std::optional<std::string> runtime = env.variable("XDG_RUNTIME_DIR");
        if (!runtime || runtime->empty()) return "XDG_RUNTIME_DIR is not set";
        socket = *runtime + "/" + socket;
    }
    if (!env.socketAnswers(socket)) return "no Wayland server answers on WAYLAND_DISPLAY=" + *name;
    return std::nullopt;
}

// Why a platform cannot show the window; nothing when it can. Platforms
// that need no display server (offscreen, vnc, framebuffers) always can.
std::optional<std::string> MissingFor(const std::string& platform, const DisplayEnvironment& env) {
    if (platform == "xcb") return MissingX(env);
    // Searching backwards from position 0 is a prefix test, so "wayland-egl" matches too.
    if (platform.rfind("wayland", 0) == 0) return MissingWayland(env);
    return std::nullopt;
}

bool UnixSocketAnswers(const std::string& path) {
    sockaddr_un address{};
    // A path as long as sun_path is refused as well, because the copy below includes the
    // terminating zero.
    if (path.size() >= sizeof address.sun_path) return false;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // Connecting, rather than looking for the file, also rules out a socket file left behind by a
    // server that has ended.
    bool answers = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return answers;
}

}  // namespace

DisplayEnvironment SystemDisplayEnvironment() {
    return {
        [](const char* name) -> std::optional<std::string> {
            const char* value = std::getenv(name);
            if (!value) return std::nullopt;
            return std::string(value);
        },
        &UnixSocketAnswers,
    };
}

std::optional<std::string> MissingDisplay(const DisplayEnvironment& env) {
    std::vector<std::string> platforms;
    std::optional<std::string> chosen = env.variable("QT_QPA_PLATFORM");
    // A value of blanks alone is treated like an unset one.
    if (chosen && !Trim(*chosen).empty()) {
        for (const std::string& entry : Split(*chosen, ';')) {
            // "name:option=value" carries options after the name.
            std::string name = Trim(entry.substr(0, entry.find(':')));
            if (!name.empty()) platforms.push_back(name);
        }
    } else {
        std::optional<std::string> wayland = env.variable("WAYLAND_DISPLAY");
        if (wayland && !wayland->empty()) platforms.push_back("wayland");
        // Added even after wayland, as the fallback, so this branch never leaves the list empty.
        platforms.push_back("xcb");
    }
    std::string reasons;
    for (const std::string& platform : platforms) {
        std::optional<std::string> missing = MissingFor(platform, env);
        // One usable platform is enough; reasons gathered from earlier ones are dropped.
        if (!missing) return std::nullopt;
        reasons += (reasons.empty() ? "" : "; ") + *missing;
    }
    return "Cannot open a display for the window (" + reasons +
           "). Give an input path to translate in the console, or set QT_QPA_PLATFORM=offscreen.";
}

}  // namespace window
