// Saves a picture of the main window, headless or on a real display.
//
//   tarvelin_window_snapshot OUT.png [INPUT [OUTPUT]]
//       builds the window with the settings of "config.ini" in the working
//       directory; with INPUT it first translates INPUT (into OUTPUT) and
//       pictures the window as the translation left it.
//   tarvelin_window_snapshot --screen OUT.png
//       pictures the whole primary screen (for example the program's own
//       window running under Xvfb).
#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <cstdio>

#include "app/window/Browse.h"
#include "app/window/MainWindow.h"
#include "app/window/PathEdit.h"
#include "parser/Parser2.h"
#include "support/Logger.h"
#include "support/Settings.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc >= 3 && std::string(argv[1]) == "--screen") {
        QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
        return shot.save(argv[2]) ? 0 : 1;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [INPUT [OUTPUT]] | --screen OUT.png\n", argv[0]);
        return 2;
    }
    _____LOGGER::GlobalLogger().Open("tarvelin.log");
    RunConfigurationStartup();
    cJass::g_Parser = new cJass::Parser2();
    window::QtBrowseDialogs dialogs;
    window::MainWindow mainWindow(dialogs);
    mainWindow.PlaceOnScreen();
    mainWindow.show();
    if (argc >= 3) {
        mainWindow.InputBox().SetPathText(argv[2]);
        mainWindow.OutputBox().SetPathText(argc >= 4 ? argv[3] : "");
        mainWindow.TranslateButton().click();
        while (!mainWindow.TranslateButton().isEnabled()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QCoreApplication::processEvents();
    return mainWindow.grab().save(argv[1]) ? 0 : 1;
}
