// The logger: line format, levels, list printing, clearing and whole lines
// under concurrent use.
#define TARVELIN_LOG_SOURCE "/src/tarvelin/nodes/cJassNodes.cpp"
#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <thread>

#include "support/Logger.h"
#include "TempDir.h"

using namespace _____LOGGER;

namespace {

class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalLogger().CaptureInto(&text);
        GlobalLogger().SetMinimumLevel(Debug);
    }
    void TearDown() override {
        GlobalLogger().CaptureInto(nullptr);
        GlobalLogger().SetMinimumLevel(Debug);
    }
    std::string text;
};

std::string UtcStamp(std::time_t when) {
    std::tm utc{};
    gmtime_r(&when, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "[%d.%m.%Y|%H:%M:%S]", &utc);
    return buffer;
}

TEST_F(LoggerTest, LineCarriesUtcStampSourceLineFunctionLevelAndPieces) {
    // A zone far from UTC makes a local-time stamp visible.
    setenv("TZ", "Asia/Tokyo", 1);
    tzset();
    std::time_t before = std::time(nullptr);
    int line = __LINE__ + 1;
    TLOG(Critical, "cJass::GlobalDeclaration::InitData", "GlobalDeclaration::InitData: Wrong set of input data. Got", 4u, ", expected", "2 or 3");
    std::time_t after = std::time(nullptr);
    unsetenv("TZ");
    tzset();
    ASSERT_GE(text.size(), 21u);
    std::string stamp = text.substr(0, 21);
    EXPECT_TRUE(stamp == UtcStamp(before) || stamp == UtcStamp(after)) << stamp;
    std::string expected = "[cJassNodes.cpp:" + std::to_string(line) +
                           " (cJass::GlobalDeclaration::InitData)] [Critical]:\tGlobalDeclaration::InitData: "
                           "Wrong set of input data. Got 4 , expected 2 or 3 \r\n";
    EXPECT_EQ(text.substr(21), expected);
}

TEST_F(LoggerTest, SourceNameIsTheBaseNameOfThePath) {
    const std::pair<const char*, const char*> cases[] = {
        {"main.cpp", "main.cpp"}, {"a\\b\\cJassParser2.cpp", "cJassParser2.cpp"}, {"a\\b/c\\d.cpp", "c\\d.cpp"}};
    for (auto [path, shown] : cases) {
        text.clear();
        {
            LogEntry entry(path, "f", 1, Info);
            entry << "x";
        }
        EXPECT_NE(text.find(std::string("][") + shown + ":1 (f)]"), std::string::npos) << text;
    }
}

TEST_F(LoggerTest, LevelsBelowTheMinimumAndEmptyEntriesWriteNothing) {
    GlobalLogger().SetMinimumLevel(Warning);
    bool evaluated = false;
    auto piece = [&] { evaluated = true; return std::string("x"); };
    TLOG(Debug, "f", piece());
    TLOG(Info, "f", "info");
    EXPECT_EQ(text, "");
    EXPECT_FALSE(evaluated) << "pieces of dropped entries are not built";
    TLOG(Warning, "f", "w");
    TLOG(Fatal, "f");
    EXPECT_NE(text.find("[Warning]:\tw \r\n"), std::string::npos);
    EXPECT_EQ(text.find("Fatal"), std::string::npos) << "an entry with no pieces writes no line";
    text.clear();
    TLOG(7, "f", "odd");
    EXPECT_NE(text.find("[Unknown]:\todd \r\n"), std::string::npos);
}

TEST_F(LoggerTest, ListsLineBreaksAndCounts) {
    TLOG(Debug, "f", "Args:", std::vector<std::string>{"a", "b"});
    EXPECT_NE(text.find("\tArgs: { \"a\", \"b\" }\r\n"), std::string::npos) << text;
    text.clear();
    TLOG(Debug, "f", std::vector<std::string>{});
    EXPECT_NE(text.find("\t{  }\r\n"), std::string::npos) << text;
    text.clear();
    TLOG(Warning, "f", "Redefinition of global identifier", "x", LineBreak{}, "Please, rename it and try again.");
    EXPECT_NE(text.find("\tRedefinition of global identifier x \r\n Please, rename it and try again. \r\n"),
              std::string::npos)
        << text;
}

TEST(LoggerFile, LevelZeroClearsTheLogAndWritesNoLine) {
    TempDir dir;
    Logger logger;
    ASSERT_TRUE(logger.Open(dir / "tarvelin.log"));
    logger.Begin("main.cpp", "main", 1, Info);
    logger.Write("kept");
    logger.End();
    EXPECT_NE(TempDir::ReadFile(dir / "tarvelin.log").find("kept"), std::string::npos);
    logger.Begin("main.cpp", "WndProc", 2, LevelClear);
    logger.Write("piece");  // dropped: a clearing entry writes no line
    logger.End();
    EXPECT_EQ(TempDir::ReadFile(dir / "tarvelin.log"), "");
}

TEST(LoggerFile, ALogThatCannotBeCreatedIsReportedNotFatal) {
    TempDir dir;
    Logger logger;
    EXPECT_FALSE(logger.Open(dir.Path()));  // a directory of that name
    logger.Begin("main.cpp", "main", 1, LevelClear);  // clearing an absent log does nothing
    logger.End();
}

TEST_F(LoggerTest, ConcurrentEntriesStayWholeLines) {
    auto worker = [](const char* word) {
        for (int i = 0; i < 200; ++i) TLOG(Info, "worker", word, i, word);
    };
    std::thread a(worker, "alpha"), b(worker, "beta");
    a.join();
    b.join();
    std::regex line(R"(\[[^\]]*\]\[[^\]]*\] \[Info\]:\t(alpha \d+ alpha|beta \d+ beta) )");
    std::size_t start = 0, lines = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        EXPECT_TRUE(std::regex_match(text.substr(start, end - start), line)) << text.substr(start, end - start);
        start = end + 2;
        ++lines;
    }
    EXPECT_EQ(lines, 400u);
}

}  // namespace
