// Program entry helpers: the title, the command-line splitter and the two
// modes of a run.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* kVersion = "1.12";
inline constexpr const char* kPlatformTag = "x64";

std::string TitleText();

// Splits a raw command line into arguments: double quotes group (and are
// never part of an argument), there is no escape character, runs of
// separators give no empty arguments.
std::vector<std::string> SplitCommandLine(const std::string& raw);

// The whole program: start-up, mode choice, exit code.
int RunProgram(const std::vector<std::string>& args);

// Runs the window mode (loads the window module); returns the exit code.
int RunWindowMode();
