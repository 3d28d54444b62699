// The module's entry point, called by the program when it starts without
// arguments: checks that a display can be opened, starts Qt and runs the
// main window until it is closed. Errors on the way take the fatal path: a
// "Fatal error" box, two Fatal log lines and -1.
#define TARVELIN_LOG_SOURCE "main.cpp"
#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/window/Browse.h"
#include "app/window/DisplayCheck.h"
#include "app/window/MainWindow.h"
#include "platform/Platform.h"
#include "support/Logger.h"

namespace {

void LogFatalExit(const std::string& message) {
    TLOG(_____LOGGER::Fatal, "WinMain", message);
    TLOG(_____LOGGER::Fatal, "WinMain", "Exiting with fatal error.");
}

int WinMain(QApplication& application) {
    try {
        window::QtBrowseDialogs dialogs;
        window::MainWindow mainWindow(dialogs);
        // A command that fails ends the loop; its error is raised below.
        std::optional<std::string> fatal;
        mainWindow.SetFatalHandler([&](const std::string& message) {
            if (!fatal) fatal = message;
            QCoreApplication::exit(-1);
        });
        mainWindow.PlaceOnScreen();
        mainWindow.show();
        if (!mainWindow.isVisible()) throw std::runtime_error("Failed to create window.");
        application.exec();
        if (fatal) throw std::runtime_error(*fatal);
        TLOG(_____LOGGER::Info, "WinMain", "Exiting normally");
        return 0;
    } catch (const std::exception& e) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Fatal error"), QString::fromLocal8Bit(e.what()),
                        QMessageBox::Ok);
        box.exec();
        LogFatalExit(e.what());
        return -1;
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int TarvelinWindowMain() {
    if (std::optional<std::string> missing = window::MissingDisplay(window::SystemDisplayEnvironment())) {
        platform::WriteStdout("Error: " + *missing + "\n");
        platform::FlushStdout();
        LogFatalExit(*missing);
        return -1;
    }
    // Qt keeps referring to the arguments for the application's lifetime.
    static int argc = 1;
    static char name[] = "tarvelin";
    static char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    return WinMain(application);
}
