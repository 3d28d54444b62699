// Shared pieces of the window tests: a fixture that gives every test a
// fresh working directory with its own "config.ini" and "tarvelin.log", a
// main window driven by fake dialogs, and waiting for the background
// translation while the window's events are processed.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/window/Browse.h"
#include "app/windowcore/ControlTable.h"
#include "app/window/MainWindow.h"
#include "app/window/PathEdit.h"
#include "app/window/ProgressBar.h"
#include "app/window/StaticText.h"
#include "support/Logger.h"
#include "support/Settings.h"

namespace windowtest {

// Answers the browse dialogs from the test: SHIFT as set, and the next
// chosen path (nothing means the user cancelled). Remembers the modes asked.
class FakeDialogs : public window::BrowseDialogs {
public:
    bool ShiftHeld() const override { return shift; }
    std::optional<QString> Choose(QWidget*, window::BrowseMode mode) override {
        modes.push_back(mode);
        return answer;
    }

    bool shift = false;
    std::optional<QString> answer;
    std::vector<window::BrowseMode> modes;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Processes the window's events until the condition holds; false after a
// minute without it.
inline bool WaitUntil(const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 60000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        _____LOGGER::GlobalLogger().Open("tarvelin.log");
        g_Settings = SettingsRecord{};
        RunConfigurationStartup();
        _____LOGGER::GlobalLogger().SetMinimumLevel(_____LOGGER::Warning);
        g_TranslationDone = false;
    }

    void TearDown() override {
        if (window) WaitUntil([this] { return window->TranslateButton().isEnabled(); });
        window.reset();
        QDir::setCurrent(previous);
    }

    window::MainWindow& Window() {
        if (!window) window = std::make_unique<window::MainWindow>(dialogs);
        return *window;
    }

    std::string Path(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }

    std::string Status() { return Window().StatusLine().Text().toStdString(); }
    std::string DisplayText(int id) { return Window().Text(id).Text().toStdString(); }

    // Presses Translate with these paths and waits until the translation
    // has ended one way or the other.
    void TranslateAndWait(const std::string& input, const std::string& output = "") {
        Window().InputBox().SetPathText(input);
        Window().OutputBox().SetPathText(output);
        Window().TranslateButton().click();
        ASSERT_TRUE(WaitUntil([this] { return Window().TranslateButton().isEnabled(); }))
            << "translation did not end; status: " << Status();
    }

    QTemporaryDir dir;
    QString previous;
    FakeDialogs dialogs;
    std::unique_ptr<window::MainWindow> window;
};

}  // namespace windowtest
