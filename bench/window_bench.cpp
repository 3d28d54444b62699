// How much slower a translation is in the window than in the console.
//
//   tarvelin_window_bench SCRIPT_OR_FOLDER [RUNS]
//
// Translates the script (or every script of the folder) RUNS times (default
// 5) with the console driver and RUNS times through the window's Translate
// button (Qt's offscreen platform, the window shown), in a scratch directory
// with LogLevel 3, and prints the median of each, their ratio and how many
// progress updates the window drew.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/Driver.h"
#include "app/Settings.h"
#include "app/window/Browse.h"
#include "app/window/MainWindow.h"
#include "app/window/PathEdit.h"
#include "app/window/ProgressBar.h"
#include "parser/Parser2.h"
#include "support/Logger.h"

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

    // Console and window runs take turns, so that whatever else the machine
    // is doing weighs on both alike.
    // The first pair only warms caches and the allocator and is not counted.
    std::vector<double> console, windowed;
    for (int i = 0; i <= runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!parse_thisThread(script, output)) return 1;
        console.push_back(timer.nsecsElapsed() / 1e9);

        mainWindow.InputBox().SetPathText(script);
        mainWindow.OutputBox().SetPathText(output);
        timer.restart();
        mainWindow.TranslateButton().click();
        while (!mainWindow.TranslateButton().isEnabled()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        windowed.push_back(timer.nsecsElapsed() / 1e9);
        if (mainWindow.StatusLine().text() != "Status: Done!") {
            std::fprintf(stderr, "window translation failed: %s\n", qPrintable(mainWindow.StatusLine().text()));
            return 1;
        }
        std::fprintf(stderr, "run %d: console %.3f s, window %.3f s%s\n", i, console.back(), windowed.back(),
                     i == 0 ? " (warm-up)" : "");
        if (i == 0) {
            console.clear();
            windowed.clear();
            updates = 0;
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
    std::printf("progress updates drawn per window translation: %ld\n", updates / runs);
    return 0;
}
