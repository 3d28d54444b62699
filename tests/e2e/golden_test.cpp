// Golden translations: every script tests/golden/<feature>/<name>.<ext>,
// for each extension the program accepts as a script (.j, .cj, .vj, ...), is
// translated by the real program in a fresh working directory, as
// "tarvelin <name>.<ext> out.lua" (with <name>.ini as config.ini when
// present), and the result must be exactly <name>.lua, byte for byte; or,
// when <name>.error.txt exists, the run must print "Error: " and that
// message, exit with 1 and write no output. The bundled examples/<name>.<ext>
// are cases too, with their expectations in tests/golden/examples/.
//
// TARVELIN_UPDATE_GOLDEN=1 rewrites the expectations from what the program
// does now (review the changes before committing them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../unit/TempDir.h"
#include "RunTarvelin.h"
#include "app/Driver.h"

namespace {

namespace fs = std::filesystem;

struct GoldenCase {
    std::string feature;
    std::string name;
    fs::path script;
    // The expectation files are this path with ".lua", ".error.txt" or
    // ".ini" in place of the script's extension.
    fs::path expected;
};

const char kErrorSuffix[] = ".error.txt";

// A script the program would translate, which is no expectation file
// (".error.txt" also ends in the script extension ".txt").
bool IsCaseScript(const fs::path& path) {
    const std::string name = path.filename().string();
    const std::size_t n = sizeof kErrorSuffix - 1;
    if (name.size() >= n && name.compare(name.size() - n, n, kErrorSuffix) == 0) return false;
    return IsScriptFile(name);
}

std::vector<GoldenCase> FindCases() {
    std::vector<GoldenCase> cases;
    const fs::path source = TARVELIN_SOURCE_DIR;
    const fs::path root = source / "tests" / "golden";
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(root, ignored)) {
        if (!entry.is_regular_file() || !IsCaseScript(entry.path())) continue;
        const fs::path& script = entry.path();
        cases.push_back({script.parent_path().filename().string(), script.stem().string(), script, script});
    }
    for (const auto& entry : fs::directory_iterator(source / "examples", ignored)) {
        if (!entry.is_regular_file() || !IsCaseScript(entry.path())) continue;
        const fs::path& script = entry.path();
        cases.push_back({"examples", script.stem().string(), script,
                         root / "examples" / script.filename()});
    }
    std::sort(cases.begin(), cases.end(),
              [](const GoldenCase& a, const GoldenCase& b) { return a.script < b.script; });
    return cases;
}

bool UpdateMode() {
    const char* value = std::getenv("TARVELIN_UPDATE_GOLDEN");
    return value && std::string(value) == "1";
}

fs::path Beside(const fs::path& expected, const std::string& extension) {
    fs::path path = expected;
    path.replace_extension(extension);
    return path;
}

std::string StripLineEnd(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// The message of the "Error: " line the program printed, or "".
std::string PrintedError(const std::string& out) {
    const std::string mark = "Error: ";
    std::size_t at = out.find(mark);
    if (at == std::string::npos) return "";
    std::size_t end = out.find('\n', at);
    return out.substr(at + mark.size(), end == std::string::npos ? std::string::npos : end - at - mark.size());
}

// Splits at LF, showing the bytes a reader cannot see (CR, tab).
std::vector<std::string> VisibleLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') {
            lines.back() += "\\n";
            lines.emplace_back();
        } else if (c == '\r') {
            lines.back() += "\\r";
        } else if (c == '\t') {
            lines.back() += "\\t";
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

// A line diff (longest common subsequence) of the expected and the actual
// text, with two lines of context around each change.
std::string ReadableDiff(const std::string& expected, const std::string& actual) {
    const std::vector<std::string> a = VisibleLines(expected), b = VisibleLines(actual);
    const std::size_t n = a.size(), m = b.size();
    std::vector<std::vector<unsigned>> lcs(n + 1, std::vector<unsigned>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    struct Line {
        char mark;
        std::string text;
    };
    std::vector<Line> script;
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j]) script.push_back({' ', a[i++]}), ++j;
        else if (i < n && (j == m || lcs[i + 1][j] >= lcs[i][j + 1])) script.push_back({'-', a[i++]});
        else script.push_back({'+', b[j++]});
    }
    std::ostringstream out;
    out << "expected " << expected.size() << " bytes, got " << actual.size() << " bytes ('-' expected, '+' actual)\n";
    bool skipping = false;
    for (std::size_t k = 0; k < script.size(); ++k) {
        bool near = false;
        for (std::size_t d = (k >= 2 ? k - 2 : 0); d <= k + 2 && d < script.size(); ++d)
            near = near || script[d].mark != ' ';
        if (near) {
            out << script[k].mark << ' ' << script[k].text << '\n';
            skipping = false;
        } else if (!skipping) {
            out << "  ...\n";
            skipping = true;
        }
    }
    return out.str();
}

// How gtest names a case in its messages.
void PrintTo(const GoldenCase& c, std::ostream* out) { *out << c.feature << "/" << c.script.filename().string(); }

class Golden : public testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, TranslatesToTheExpectedText) {
    const GoldenCase& c = GetParam();
    TempDir dir;
    const std::string scriptName = c.script.filename().string();
    TempDir::WriteFile(dir / scriptName, TempDir::ReadFile(c.script.string()));
    const fs::path ini = Beside(c.expected, ".ini");
    if (fs::exists(ini)) TempDir::WriteFile(dir / "config.ini", TempDir::ReadFile(ini.string()));

    const RunResult run = RunTarvelin(dir.Path(), {scriptName, "out.lua"}, 120);
    ASSERT_FALSE(run.timedOut) << "no result within the time limit";
    ASSERT_EQ(run.signal, 0) << "killed by signal " << run.signal << "\n" << run.err;

    const fs::path luaFile = Beside(c.expected, ".lua");
    const fs::path errorFile = Beside(c.expected, kErrorSuffix);
    const bool wroteOutput = fs::exists(dir / "out.lua");
    const std::string actual = wroteOutput ? TempDir::ReadFile(dir / "out.lua") : "";

    if (UpdateMode()) {
        if (wroteOutput) {
            TempDir::WriteFile(luaFile.string(), actual);
            fs::remove(errorFile);
        } else {
            TempDir::WriteFile(errorFile.string(), PrintedError(run.out) + "\n");
            fs::remove(luaFile);
        }
        return;
    }

    if (fs::exists(errorFile)) {
        const std::string message = StripLineEnd(TempDir::ReadFile(errorFile.string()));
        EXPECT_NE(run.out.find("Error: " + message + "\n"), std::string::npos)
            << "expected the error: " << message << "\nprinted:\n" << run.out;
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_FALSE(wroteOutput) << "a failed translation wrote out.lua";
        return;
    }
    ASSERT_TRUE(fs::exists(luaFile)) << "no expectation: add " << luaFile << " or " << errorFile;
    ASSERT_TRUE(wroteOutput) << "no output written; the program printed:\n" << run.out;
    EXPECT_EQ(run.exitCode, 0) << run.out;
    const std::string expected = TempDir::ReadFile(luaFile.string());
    if (actual != expected) ADD_FAILURE() << c.feature << "/" << c.name << ":\n" << ReadableDiff(expected, actual);
}

std::string CaseName(const testing::TestParamInfo<GoldenCase>& info) {
    // A script in .j keeps the name it always had; other extensions add theirs.
    std::string name = info.param.feature + "_" + info.param.name;
    const std::string extension = info.param.script.extension().string();
    if (extension != ".j") name += "_" + extension.substr(1);
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Scripts, Golden, testing::ValuesIn(FindCases()), CaseName);

}  // namespace
