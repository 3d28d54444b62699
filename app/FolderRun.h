// A folder run on several threads: the files of a folder are translated at
// the same time and finished (console lines, log entries, the Lua file put
// in place) one after another in the order of the folder, so that the run
// looks exactly like one that translates them in turn.
#pragma once

#include <string>
#include <vector>

class TranslationObserver;

// Whether a folder run of these files may use threads: more than one file,
// more than one processor, no front end that follows a file's progress,
// and a log that keeps only warnings and worse (the debug and info entries
// of every token would be held in memory until their file's turn).
bool FolderRunMayUseThreads(const std::vector<std::string>& paths, TranslationObserver& observer);

// Translates every file of paths into output, files 1..n as TranslateOne
// would: the first error ends the run with nothing written for that file
// and the files after it, and is raised again. False, with nothing done,
// when a file uses vJass: a file may then need what another defines, and
// the files go through the stage one after another.
bool TranslateFolderOnThreads(const std::vector<std::string>& paths, const std::string& output, int n,
                              TranslationObserver& observer);
