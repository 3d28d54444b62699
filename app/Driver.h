// The translation driver: one input file or a directory of scripts into Lua
// files, with the same code for the console and the window.
#pragma once

#include <optional>
#include <string>

#include "nodes/RootNode.h"

// Set at the end of every console translation and of a window translation
// that failed or translated a single file; read by the window's Translate.
extern bool g_TranslationDone;

bool IsScriptFile(const std::string& path);

// The part of a path after its last backslash or forward slash.
std::string FileNameOf(const std::string& path);

// The Lua file path WriteOutput chooses for the file just parsed: OUTPUT
// itself unless it is an existing directory or empty; otherwise the
// script's name with ".lua", in OUTPUT or beside the script (that directory
// is created if it is missing).
std::string ChooseOutputFile(const std::string& outputPath, const std::string& parsedPath);

// Writes the tree of the file most recently parsed by the global parser.
void WriteOutput(const std::string& outputPath, const ProgressCallback& progress);

// What a front end sees of a translation, in the order things happen;
// every call runs on the translating thread.
class TranslationObserver {
public:
    virtual ~TranslationObserver() = default;
    // Directory mode, after the first listing: n script files will follow.
    virtual void FilesCounted(int /*n*/) {}
    // Before parsing: k is the 1-based number in directory mode, 0 for a
    // single file.
    virtual void BeforeParse(const std::string& path, int k, int n) = 0;
    virtual void BeforeWrite(const std::string& path) = 0;
    // After writing file k of n (directory mode) or the single file (k = n = 1).
    virtual void AfterWrite(int /*k*/, int /*n*/, bool /*directory*/) {}
    virtual void Finished(bool directory) = 0;
    virtual ProgressCallback LinesProgress() { return {}; }
    virtual ProgressCallback NodesProgress() { return {}; }
};

// Translates input (a script file, or every script file directly in a
// directory) into output; raises the first error of the translation.
void RunTranslation(const std::string& input, const std::string& output, TranslationObserver& observer);

// The windows' variant, run on a window's background thread: a failure is
// logged at level Fatal and returned as its message; nothing on success.
std::optional<std::string> RunWindowTranslation(const std::string& input, const std::string& output,
                                                TranslationObserver& observer);

// The console variant: prints progress lines and "Error: " + message on a
// failure. Returns true when the translation succeeded.
bool parse_thisThread(const std::string& input, const std::string& output);
