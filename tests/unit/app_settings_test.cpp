// The settings record: accepted value forms, what is saved, the default file.
#include <gtest/gtest.h>

#include <unistd.h>

#include "app/Settings.h"
#include "support/ConfigMgr.h"
#include "TempDir.h"

namespace {

// Runs a test inside a fresh working directory, where config.ini lives.
class SettingsTest : public ::testing::Test {
protected:
    // The tests use the relative name config.ini, so the working directory decides which file is
    // read and written. The old directory must be noted before chdir, and the global record is
    // copied here because the tests overwrite it.
    void SetUp() override {
        char buffer[4096];
        previous = ::getcwd(buffer, sizeof buffer) ? buffer : ".";
        ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
        saved = g_Settings;
    }
    // Puts back the process-wide state that later tests share. The working directory is restored
    // here because TearDown runs before the dir member is destroyed, so the process has left the
    // temporary directory by then.
    void TearDown() override {
        g_Settings = saved;
        GlobalConfig().Load("");
        ASSERT_EQ(::chdir(previous.c_str()), 0);
    }
    // Resets the record between loading the file and reading the settings, so a value left by an
    // earlier call in the same test cannot pass for one that came from the new content.
    void LoadFrom(const std::string& content) {
        TempDir::WriteFile("config.ini", content);
        GlobalConfig().Load("config.ini");
        g_Settings = SettingsRecord{};
        LoadSettings();
    }
    TempDir dir;
    std::string previous;
    SettingsRecord saved;
};

TEST_F(SettingsTest, ValuesAreReadInTheirAcceptedForms) {
    // Booleans are accepted here as "true" or "TRUE", but the mixed "True" reads as false, even
    // for a setting whose default is true. The number shows that a leading blank and a trailing ;
    // comment do not disturb the value.
    LoadFrom("[Settings]\nUseEmmyDocAnnotations=True\nStrictMode=true\nIgnoreComments=TRUE\n"
             "LogLevel= 4 ; note\nOutputNewLineType=\"LF\"\nOutputLanguage=Lua\n");
    EXPECT_FALSE(g_Settings.UseEmmyDocAnnotations);
    EXPECT_TRUE(g_Settings.StrictMode);
    EXPECT_TRUE(g_Settings.IgnoreComments);
    EXPECT_EQ(g_Settings.LogLevel, 4);
    EXPECT_EQ(g_Settings.OutputNewLineType, 1);
    EXPECT_EQ(g_Settings.OutputLanguage, "Lua") << "an unquoted value falls back to the default";
    EXPECT_TRUE(g_Settings.DoNotIncrementArrayIndexConstants) << "missing keys take their defaults";

    // The name must be quoted and in capitals to be recognised: "CR" gives 0 and "LF" gives 1.
    // Lower case, a missing pair of quotes and an empty text all end at 2, the same number as
    // "CRLF".
    const std::pair<const char*, int> newlines[] = {
        {"\"CR\"", 0}, {"\"CRLF\"", 2}, {"\"lf\"", 2}, {"LF", 2}, {"\"\"", 2}};
    for (auto [text, expected] : newlines) {
        LoadFrom(std::string("[Settings]\nOutputNewLineType=") + text + "\n");
        EXPECT_EQ(g_Settings.OutputNewLineType, expected) << text;
    }
    // Text that is no number gives 0 and raises no error.
    LoadFrom("[Settings]\nLogLevel=abc\n");
    EXPECT_EQ(g_Settings.LogLevel, 0);
}

TEST_F(SettingsTest, LoadRewritesWhatWasLoadedAndSaveStoresTheRecord) {
    LoadFrom("[Settings]\nStrictMode=true\n");
    // Loading alone already rewrites the file with CRLF line ends. It holds just the key that was
    // there, with its value still in lower case, so defaults are not written out at this point.
    EXPECT_EQ(TempDir::ReadFile("config.ini"), "[Settings]\r\nStrictMode=true\r\n");
    g_Settings.Input = "maps/a.j";
    SaveSettings();
    // Saving writes the record and not the loaded text: StrictMode turns from true into TRUE,
    // strings gain quotes, and sections and keys come out in alphabetical order.
    EXPECT_EQ(TempDir::ReadFile("config.ini"),
              "[Pathes]\r\nInput=\"maps/a.j\"\r\nOutput=\"\"\r\n\r\n[Settings]\r\nClearLogsOnNewTranslate=FALSE\r\n"
              "ConvertRawCodes=FALSE\r\nDoNotIncrementArrayIndexConstants=TRUE\r\nIgnoreComments=FALSE\r\n"
              "LogLevel=0\r\nOutputLanguage=\"Lua\"\r\nStrictMode=TRUE\r\nUseEmmyDocAnnotations=TRUE\r\n")
        << "booleans in capitals; OutputNewLineType stays absent";
}

TEST_F(SettingsTest, StartupRejectsAnyLanguageButLua) {
    // The value is quoted so that it is really read; an unquoted one would be replaced by the
    // default and pass. The comparison is case-sensitive, so LUA is refused although Lua is
    // accepted.
    TempDir::WriteFile("config.ini", "[Settings]\nOutputLanguage=\"LUA\"\n");
    try {
        RunConfigurationStartup();
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Error! Unsupported output language 'LUA' in config file.");
    }
}

}  // namespace
