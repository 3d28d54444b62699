// What both windows (Qt on Linux, Win32 on Windows) show besides the control
// table: the colours, the status texts and the progress texts.
#pragma once

#include <cstdio>
#include <string>

namespace window {

struct Rgb {
    int red, green, blue;
};

inline constexpr Rgb kStatusGreenRgb{10, 175, 10};    // at start and after a translation
inline constexpr Rgb kStatusOrangeRgb{225, 150, 10};  // while a translation starts and runs
inline constexpr Rgb kStatusRedRgb{255, 0, 0};        // after a failed translation
inline constexpr Rgb kHintBlueRgb{0, 0, 255};
inline constexpr Rgb kTextBackgroundRgb{240, 240, 240};  // behind the status and the hint

inline constexpr const char* kStatusStarting = "Status: Starting parser...";
inline constexpr const char* kStatusDone = "Status: Done!";

inline std::string ParsingStatus(const std::string& fileName) { return "Status: Parsing file " + fileName + " ..."; }
inline std::string GeneratingStatus(const std::string& fileName) {
    return "Status: Generating code for file " + fileName + " ...";
}
inline std::string ErrorStatus(const std::string& message) { return "Status: Error - " + message; }

inline constexpr const char* kLinesFormat = "Lines parsed: %d/%d";
inline constexpr const char* kNodesFormat = "Nodes written: %d/%d";
inline constexpr const char* kFilesFormat = "File progress: %d/%d";

// A progress text as the displays show it (at most 127 characters).
inline std::string ProgressText(const char* format, int done, int total) {
    char text[128];
    std::snprintf(text, sizeof text, format, done, total);
    return text;
}

}  // namespace window
