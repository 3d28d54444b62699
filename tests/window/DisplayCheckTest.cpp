// Whether the window can open, from the environment Qt would read: the
// platform chosen, the X or Wayland display named, and whether a server
// answers there.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/window/DisplayCheck.h"

namespace {

// Runs MissingDisplay over a table of made-up environments, so the result depends on neither the
// machine's variables nor its display servers. Each row gives the variables, the socket paths that
// answer and a piece of the expected reason. The loop wraps the first two in lambdas, passes them
// in as the environment and compares what comes back.
struct Case {
    const char* name;
    std::map<std::string, std::string> variables;
    std::set<std::string> answering;
    const char* missing;  // a piece of the reason, or nullptr when the window can open
};

TEST(DisplayCheckTest, KnowsWhenNoPlatformCanShowTheWindow) {
    const Case cases[] = {
        {"nothing set", {}, {}, "DISPLAY is not set"},
        {"X display with its server", {{"DISPLAY", ":0"}}, {"/tmp/.X11-unix/X0"}, nullptr},
        {"X display with screen number", {{"DISPLAY", ":12.0"}}, {"/tmp/.X11-unix/X12"}, nullptr},
        {"X display without a server", {{"DISPLAY", ":3"}}, {}, "no X server answers on DISPLAY=:3"},
        {"remote X display is trusted", {{"DISPLAY", "host:0"}}, {}, nullptr},
        {"offscreen needs no display", {{"QT_QPA_PLATFORM", "offscreen"}}, {}, nullptr},
        {"platform with options", {{"QT_QPA_PLATFORM", "vnc:size=800x600"}}, {}, nullptr},
        {"xcb asked for without X", {{"QT_QPA_PLATFORM", "xcb"}}, {}, "DISPLAY is not set"},
        {"fallback list reaches offscreen", {{"QT_QPA_PLATFORM", "xcb;offscreen"}}, {}, nullptr},
        {"wayland session",
         {{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", "/run/user/7"}},
         {"/run/user/7/wayland-0"},
         nullptr},
        {"wayland name without its server",
         {{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", "/run/user/7"}},
         {},
         "no Wayland server answers"},
        {"wayland asked for, not set", {{"QT_QPA_PLATFORM", "wayland"}}, {}, "WAYLAND_DISPLAY is not set"},
        {"empty platform falls back to X", {{"QT_QPA_PLATFORM", ""}, {"DISPLAY", ":1"}}, {"/tmp/.X11-unix/X1"},
         nullptr},
    };
    // Only the listed paths answer, so a row also fixes which path is asked for: ":12.0" must lead
    // to X12, with the screen number dropped.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window::DisplayEnvironment environment{
            [&](const char* name) -> std::optional<std::string> {
                auto found = c.variables.find(name);
                // Unset and empty are kept apart: a missing name gives nullopt, while the row with
                // an empty QT_QPA_PLATFORM gives an empty string.
                if (found == c.variables.end()) return std::nullopt;
                return found->second;
            },
            [&](const std::string& path) { return c.answering.count(path) > 0; },
        };
        std::optional<std::string> missing = window::MissingDisplay(environment);
        // A null expectation means the window can open, so there must be no reason at all and the
        // text checks are skipped.
        if (!c.missing) {
            EXPECT_EQ(missing, std::nullopt);
            continue;
        }
        // The checks below dereference the result, so the test stops here if there is none.
        ASSERT_TRUE(missing.has_value());
        EXPECT_NE(missing->find(c.missing), std::string::npos) << *missing;
        // Whatever the cause, the message must begin with this sentence; rfind from position 0
        // matches only there.
        EXPECT_EQ(missing->rfind("Cannot open a display for the window", 0), 0u) << *missing;
    }
}

}  // namespace
