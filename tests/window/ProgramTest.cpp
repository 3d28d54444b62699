// The real program: a console run loads no Qt library at all, and a start
// without arguments and without any display ends with a clear error and -1
// instead of an abort (having loaded the window module to find that out).
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>

namespace {

struct ProgramRun {
    int exitCode;
    std::string out, err;
};

// Runs the program in a fresh directory with the dynamic loader reporting
// every library it loads on standard error.
ProgramRun RunProgram(const QStringList& arguments, bool withDisplay, const QTemporaryDir& dir) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!withDisplay)
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    environment.insert("LD_DEBUG", "libs");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(dir.path());
    process.start(TARVELIN_BINARY, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

bool LoadedQt(const std::string& loaderReport) { return loaderReport.find("libQt6") != std::string::npos; }

TEST(ProgramTest, ConsoleRunLoadsNoQtLibrary) {
    QProcess ldd;
    ldd.start("ldd", {TARVELIN_BINARY});
    ASSERT_TRUE(ldd.waitForFinished(60000));
    std::string linked = ldd.readAllStandardOutput().toStdString();
    ASSERT_NE(linked.find("libc.so"), std::string::npos) << linked;
    EXPECT_FALSE(LoadedQt(linked)) << linked;

    QTemporaryDir dir;
    {
        std::ofstream script((dir.path() + "/a.j").toStdString());
        script << "globals\n    integer a = 1\nendglobals\n";
    }
    ProgramRun run = RunProgram({"a.j"}, false, dir);
    EXPECT_NE(run.out.find("Done!"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("libc.so"), std::string::npos);  // the loader did report
    EXPECT_FALSE(LoadedQt(run.err));
}

TEST(ProgramTest, NoDisplayEndsWithAnErrorLineAndMinusOne) {
    QTemporaryDir dir;
    ProgramRun run = RunProgram({}, false, dir);
    EXPECT_EQ(run.exitCode, 255);
    EXPECT_NE(run.out.find("\nError: Cannot open a display for the window ("), std::string::npos) << run.out;
    EXPECT_TRUE(LoadedQt(run.err));  // the window module was loaded, then gave up cleanly
    std::ifstream in((dir.path() + "/tarvelin.log").toStdString(), std::ios::binary);
    std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("(WinMain)] [Fatal]:\tCannot open a display"), std::string::npos) << log;
    EXPECT_NE(log.find("(WinMain)] [Fatal]:\tExiting with fatal error. \r\n"), std::string::npos) << log;
}

// Started without arguments on a platform that needs no screen, the
// program loads the window module (its references to the program's own
// code all resolve) and keeps the window open until it is closed.
TEST(ProgramTest, WindowModeLoadsTheModuleAndStaysOpen) {
    QTemporaryDir dir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("LD_DEBUG", "libs");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(dir.path());
    process.start(TARVELIN_BINARY, QStringList{});
    ASSERT_TRUE(process.waitForStarted(60000));
    EXPECT_FALSE(process.waitForFinished(3000)) << process.readAllStandardOutput().toStdString();
    process.kill();
    process.waitForFinished(60000);
    std::string out = process.readAllStandardOutput().toStdString();
    std::string err = process.readAllStandardError().toStdString();
    EXPECT_EQ(out.find("Error"), std::string::npos) << out;
    EXPECT_NE(err.find("calling init: " + std::string(TARVELIN_BINARY_DIR) + "/libtarvelin_window.so"),
              std::string::npos);
}

}  // namespace
