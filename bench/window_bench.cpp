// How much slower a translation is in the window than in the console.
//
//   tarvelin_window_bench SCRIPT_OR_FOLDER [RUNS]
//
// Translates the script (or every script of the folder) RUNS times (default
// 5) with the console driver and RUNS times through the window's Translate
// button (Qt's offscreen platform, the window shown), in a scratch directory
// with LogLevel 3, and prints the median and the best of each, their ratios
// and how many progress updates the window drew; also the console again in a
// process that has started a second thread, as the window's process has. Qt's offscreen platform is
// used unless QT_QPA_PLATFORM says otherwise (for example xcb under
// xvfb-run, to paint through an X server).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <thread>
#include <cstdio>
#include <tuple>
#include <vector>

#include "app/Driver.h"
#include "app/window/Browse.h"
#include "app/window/MainWindow.h"
#include "app/window/PathEdit.h"
#include "app/window/ProgressBar.h"
#include "app/window/StaticText.h"
#include "parser/Parser2.h"
#include "support/Logger.h"
#include "support/Settings.h"

namespace {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SCRIPT_OR_FOLDER [RUNS]\n", argv[0]);
        return 2;
    }
    std::string script = QFileInfo(argv[1]).absoluteFilePath().toStdString();
    int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    QTemporaryDir scratch;
    QDir::setCurrent(scratch.path());
    _____LOGGER::GlobalLogger().Open("tarvelin.log");
    RunConfigurationStartup();
    _____LOGGER::GlobalLogger().SetMinimumLevel(_____LOGGER::Warning);
    cJass::g_Parser = new cJass::Parser2();
    bool folder = QFileInfo(argv[1]).isDir();
    std::string output = scratch.filePath(folder ? "out" : "out.lua").toStdString();

    window::QtBrowseDialogs dialogs;
    window::MainWindow mainWindow(dialogs);
    mainWindow.PlaceOnScreen();
    mainWindow.show();
    long updates = 0;
    QObject::connect(&mainWindow, &window::MainWindow::ProgressShown, [&](int, int, int) { ++updates; });

    // Each mode runs on its own, as a user would run it: a translation then
    // frees the tree of the same mode's previous one. (Taking turns would
    // make each window thread free the console's tree, which no real run
    // does and which costs the allocator more than the window itself.) The
    // first run of each mode only warms the caches and is not counted.
    auto consoleRun = [&]() -> double {
        QElapsedTimer timer;
        timer.start();
        if (!parse_thisThread(script, output)) std::exit(1);
        return timer.nsecsElapsed() / 1e9;
    };
    auto windowRun = [&]() -> double {
        mainWindow.InputBox().SetPathText(script);
        mainWindow.OutputBox().SetPathText(output);
        QElapsedTimer timer;
        timer.start();
        mainWindow.TranslateButton().click();
        while (!mainWindow.TranslateButton().isEnabled()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        double seconds = timer.nsecsElapsed() / 1e9;
        if (mainWindow.StatusLine().Text() != "Status: Done!") {
            std::fprintf(stderr, "window translation failed: %s\n", qPrintable(mainWindow.StatusLine().Text()));
            std::exit(1);
        }
        return seconds;
    };
    // A process with a second thread pays for it in every shared pointer
    // and every allocation (both skip their atomic steps while a process
    // has one thread). The console is therefore measured again after one
    // empty thread has run, to show what of the difference is that price.
    auto threadedConsoleRun = [&]() -> double {
        std::thread([] {}).join();
        return consoleRun();
    };
    std::vector<double> console, threadedConsole, windowed;
    for (auto [name, run, times] :
         {std::tuple{"console", std::function<double()>(consoleRun), &console},
          std::tuple{"console (threaded)", std::function<double()>(threadedConsoleRun), &threadedConsole},
          std::tuple{"window", std::function<double()>(windowRun), &windowed}}) {
        std::fprintf(stderr, "%s warm-up: %.3f s\n", name, run());
        updates = 0;
        for (int i = 0; i < runs; ++i) {
            times->push_back(run());
            std::fprintf(stderr, "%s run %d: %.3f s\n", name, i + 1, times->back());
        }
    }
    double c = Median(console), w = Median(windowed);
    double cBest = *std::min_element(console.begin(), console.end());
    double wBest = *std::min_element(windowed.begin(), windowed.end());
    std::printf("input: %s (%d files; last file: %d lines, %d nodes)\n", script.c_str(),
                std::max(1, mainWindow.Bar(208).Total()), mainWindow.Bar(209).Total(), mainWindow.Bar(210).Total());
    std::printf("console: %.3f s   window: %.3f s   window/console: %.2fx   (median of %d runs)\n", c, w, w / c,
                runs);
    std::printf("console: %.3f s   window: %.3f s   window/console: %.2fx   (best of %d runs)\n", cBest, wBest,
                wBest / cBest, runs);
    double t = Median(threadedConsole);
    double tBest = *std::min_element(threadedConsole.begin(), threadedConsole.end());
    std::printf("console (threaded): %.3f s median, %.3f s best; window against it: %.2fx median, %.2fx best\n", t,
                tBest, w / t, wBest / tBest);
    std::printf("progress updates drawn per window translation: %ld\n", updates / runs);
    return 0;
}
