// Translate in the window: a file and a folder run to "Status: Done!" with
// the three displays ending on their last numbers, a missing input ends red,
// and the log is emptied before a new translation only when the rule says.
#define TARVELIN_LOG_SOURCE "TranslateTest.cpp"
#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>

#include "app/window/ProgressBar.h"
#include "parser/Parser2.h"
#include "WindowTestSupport.h"

namespace windowtest {
namespace {

const QColor kGreen(10, 175, 10);
const QColor kOrange(225, 150, 10);
const QColor kRed(255, 0, 0);

std::string Script(int functions) {
    std::string text = "globals\n    integer count = 0\nendglobals\n";
    for (int i = 0; i < functions; ++i) {
        text += "\nfunction F" + std::to_string(i) + " takes integer a returns integer\n";
        text += "    return a + " + std::to_string(i) + "\n";
        text += "endfunction\n";
    }
    return text;
}

int LineTotal(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1; }

std::string Numbers(const char* prefix, int done, int total) {
    return prefix + std::to_string(done) + "/" + std::to_string(total);
}

class TranslateTest : public WindowTest {
protected:
    // Records every number a display was set to, by its text id.
    void Record() {
        QObject::connect(&Window(), &window::MainWindow::ProgressShown, [this](int id, int done, int total) {
            shown[id].push_back({done, total});
        });
    }

    // The displays as a translation of the file last parsed must leave them.
    void ExpectFinalDisplays(const std::string& lastScript, int files) {
        int lines = LineTotal(lastScript);
        int nodes = cJass::g_Parser->Root().NodesTotal();
        EXPECT_GT(nodes, 1);
        EXPECT_EQ(DisplayText(206), Numbers("Lines parsed: ", lines, lines));
        EXPECT_EQ(DisplayText(207), Numbers("Nodes written: ", nodes, nodes));
        EXPECT_EQ(DisplayText(205), Numbers("File progress: ", files, files));
        struct Bar {
            int id, done;
        } bars[] = {{209, lines}, {210, nodes}, {208, files}};
        for (const Bar& bar : bars) {
            EXPECT_EQ(Window().Bar(bar.id).Total(), bar.done) << bar.id;
            EXPECT_EQ(Window().Bar(bar.id).Done(), bar.done) << bar.id;
        }
    }

    void ExpectDone() {
        EXPECT_EQ(Status(), "Status: Done!");
        EXPECT_EQ(Window().StatusColor(), kGreen);
        EXPECT_TRUE(Window().TranslateButton().isEnabled());
    }

    std::map<int, std::vector<std::pair<int, int>>> shown;
};

TEST_F(TranslateTest, SmallFileEndsDoneWithEveryDisplayComplete) {
    std::string script = Script(3);
    WriteFile(Path("small.j"), script);
    Record();
    TranslateAndWait(Path("small.j"));
    ExpectDone();
    ExpectFinalDisplays(script, 1);
    EXPECT_TRUE(std::filesystem::exists(Path("small.lua")));
    EXPECT_TRUE(g_TranslationDone);
    // The file counter: reset, 0 of 1 while working, then 1 of 1.
    EXPECT_EQ(shown[205], (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 1}}));
}

TEST_F(TranslateTest, PressingTranslateResetsDisplaysAndTurnsOrange) {
    WriteFile(Path("a.j"), Script(1));
    TranslateAndWait(Path("a.j"));
    ASSERT_EQ(DisplayText(205), "File progress: 1/1");
    // A missing input keeps the displays where Translate put them.
    Window().InputBox().SetPathText(Path("missing.j"));
    Window().TranslateButton().click();
    EXPECT_FALSE(Window().TranslateButton().isEnabled());
    EXPECT_EQ(Window().StatusColor(), kOrange);
    EXPECT_EQ(Status(), "Status: Starting parser...");
    for (int id : {205, 206, 207}) EXPECT_NE(DisplayText(id).find(": 0/0"), std::string::npos) << id;
    ASSERT_TRUE(WaitUntil([this] { return Window().TranslateButton().isEnabled(); }));
    for (int id : {205, 206, 207}) EXPECT_NE(DisplayText(id).find(": 0/0"), std::string::npos) << id;
}

TEST_F(TranslateTest, FolderOfThreeScriptsCountsFilesAndResetsNodesBetweenThem) {
    std::filesystem::create_directory(Path("maps"));
    std::map<std::string, std::string> scripts = {
        {"a.j", Script(2)}, {"b.vj", Script(5)}, {"c.txt", Script(9)}, {"notes.lua", "not a script"}};
    for (const auto& [name, text] : scripts) WriteFile(Path("maps/" + name), text);
    Record();
    TranslateAndWait(Path("maps"), Path("lua"));
    ExpectDone();
    std::string last = FileNameOf(cJass::g_Parser->FilePath());
    ASSERT_TRUE(scripts.count(last)) << last;
    ExpectFinalDisplays(scripts[last], 3);
    for (const char* name : {"a.lua", "b.lua", "c.lua"}) EXPECT_TRUE(std::filesystem::exists(Path("lua/") + name));
    // A directory translation leaves the flag alone.
    EXPECT_FALSE(g_TranslationDone);

    EXPECT_EQ(shown[205], (std::vector<std::pair<int, int>>{{0, 0}, {0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    // Nodes: 0/0 at the reset and after the first and second file; within a
    // file the count only grows.
    std::vector<std::pair<int, int>>& nodes = shown[207];
    EXPECT_EQ(std::count(nodes.begin(), nodes.end(), std::make_pair(0, 0)), 3);
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        if (nodes[i] != std::make_pair(0, 0) && nodes[i - 1] != std::make_pair(0, 0)) {
            EXPECT_GE(nodes[i].first, nodes[i - 1].first) << i;
        }
    }
}

TEST_F(TranslateTest, MissingInputEndsRedAndEnablesTranslate) {
    TranslateAndWait(Path("missing.j"));
    EXPECT_EQ(Status(), "Status: Error - Input file does not exists.");
    EXPECT_EQ(Window().StatusColor(), kRed);
    EXPECT_TRUE(Window().TranslateButton().isEnabled());
    EXPECT_EQ(DisplayText(205), "File progress: 0/0");
    EXPECT_TRUE(g_TranslationDone);
    std::string log = ReadFile("tarvelin.log");
    EXPECT_TRUE(std::regex_search(log, std::regex(R"(\(parserThread\)\] \[Fatal\]:\tInput file does not exists\. \r\n)")))
        << log;
}

TEST_F(TranslateTest, TranslateUsesTheTypedPathsWithoutStoringThem) {
    WriteFile(Path("typed.j"), Script(1));
    TranslateAndWait(Path("typed.j"), Path("typed-out.lua"));
    ExpectDone();
    EXPECT_TRUE(std::filesystem::exists(Path("typed-out.lua")));
    EXPECT_EQ(ReadFile("config.ini").find("typed"), std::string::npos);
}

// Whether a Translate empties the log first: only with the setting on, and
// only after a translation that failed or translated a single file.
TEST_F(TranslateTest, LogIsClearedOnlyAfterAFailedOrSingleFileTranslation) {
    enum Before { Nothing, Failed, SingleFile, Folder };
    struct Case {
        bool setting;
        std::vector<Before> before;
        bool cleared;
    } cases[] = {
        {true, {}, false},
        {true, {Failed}, true},
        {true, {SingleFile}, true},
        {true, {Folder}, false},
        {true, {Folder, Failed}, true},
        {false, {Failed}, false},
        {false, {SingleFile}, false},
    };
    std::filesystem::create_directory(Path("folder"));
    WriteFile(Path("folder/x.j"), Script(1));
    WriteFile(Path("one.j"), Script(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "setting " << c.setting << ", " << c.before.size() << " before");
        g_TranslationDone = false;
        g_Settings.ClearLogsOnNewTranslate = c.setting;
        for (Before before : c.before) {
            if (before == Failed) TranslateAndWait(Path("missing.j"));
            if (before == SingleFile) TranslateAndWait(Path("one.j"));
            if (before == Folder) TranslateAndWait(Path("folder"), Path("folder-out"));
        }
        TLOG(_____LOGGER::Warning, "marker", "written before Translate");
        Window().InputBox().SetPathText(Path("missing.j"));
        Window().TranslateButton().click();
        ASSERT_TRUE(WaitUntil([this] { return Window().TranslateButton().isEnabled(); }));
        std::string log = ReadFile("tarvelin.log");
        EXPECT_EQ(log.find("written before Translate") == std::string::npos, c.cleared) << log;
        if (c.cleared) {
            // Clearing writes no line of its own: all that is left is the
            // failed translation's own line.
            EXPECT_TRUE(std::regex_match(log, std::regex(R"(\[[^\n]*\(parserThread\)[^\n]*\r\n)"))) << log;
        }
    }
}


// An error in the command itself (here the log cannot be reopened to clear
// it) goes to the program's fatal path, and no translation starts.
TEST_F(TranslateTest, ErrorInTheCommandTakesTheFatalPath) {
    std::vector<std::string> fatal;
    Window().SetFatalHandler([&](const std::string& message) { fatal.push_back(message); });
    g_Settings.ClearLogsOnNewTranslate = true;
    g_TranslationDone = true;
    std::filesystem::remove("tarvelin.log");
    std::filesystem::create_directory("tarvelin.log");
    WriteFile(Path("a.j"), Script(1));
    Window().InputBox().SetPathText(Path("a.j"));
    Window().TranslateButton().click();
    EXPECT_EQ(fatal, std::vector<std::string>{"OutputInterface::OutputInterface: Cannot open file tarvelin.log for writing."});
    EXPECT_TRUE(Window().TranslateButton().isEnabled());
    EXPECT_EQ(Status(), "Status: Ready");
    std::filesystem::remove("tarvelin.log");
}

}  // namespace
}  // namespace windowtest
