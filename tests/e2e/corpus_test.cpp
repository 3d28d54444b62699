// Real scripts: every file of ../shared/corpus/ (public JASS, vJass and
// cJass sources) is translated by the real program. Each must end with Lua
// output or a clear "Error: " line - never a crash or a hang. Many of them
// use constructs the translator does not read (vJass static ifs, cJass
// classes), so an error is an accepted outcome; a crash is not. Skips when
// the folder is absent.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../unit/TempDir.h"
#include "RunTarvelin.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> CorpusFiles() {
    std::vector<fs::path> files;
    const fs::path root = fs::path(TARVELIN_SOURCE_DIR) / ".." / "shared" / "corpus";
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(root, ignored))
        if (entry.is_regular_file() && entry.path().extension() != ".md") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(Corpus, EveryRealScriptGivesOutputOrAClearError) {
    const std::vector<fs::path> files = CorpusFiles();
    if (files.empty()) GTEST_SKIP() << "no corpus folder";
    for (const fs::path& file : files) {
        TempDir dir;
        TempDir::WriteFile(dir / "config.ini", "[Settings]\r\nLogLevel=3\r\n");
        const RunResult run = RunTarvelin(dir.Path(), {file.string(), dir / "out.lua"}, 120);
        ExpectCleanOutcome(run, fs::exists(dir / "out.lua"), file.string());
    }
}

}  // namespace
