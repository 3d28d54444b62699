// The Translate command and the background translation it starts. The
// translation runs the driver's rules on its own thread; every change it
// makes to the window is carried out on the window's thread while the
// translation waits, so the window never shows a half-made update and the
// translation never runs ahead of what is shown.
#define TARVELIN_LOG_SOURCE "main.cpp"
#include <QMetaObject>
#include <QPushButton>
#include <QThread>
#include <exception>
#include <optional>
#include <string>
#include <thread>

#include "app/Driver.h"
#include "app/windowcore/ControlTable.h"
#include "app/window/MainWindow.h"
#include "app/window/PathEdit.h"
#include "app/windowcore/ProgressThrottle.h"
#include "app/window/WindowColors.h"
#include "app/windowcore/WindowLook.h"
#include "support/Logger.h"
#include "support/Settings.h"

namespace window {

namespace {

struct TranslationRequest {
    MainWindow* window;
    std::string input;
    std::string output;
    std::chrono::steady_clock::duration frameInterval;
};

// Runs f on the window's thread and returns when it has run.
template <typename F>
void OnWindowThread(MainWindow& window, F&& f) {
    if (QThread::currentThread() == window.thread()) {
        f();
        return;
    }
    QMetaObject::invokeMethod(&window, std::forward<F>(f), Qt::BlockingQueuedConnection);
}

// What the window shows of a translation. Line and node reports pass
// through a throttle each; the numbers it held back are shown when a file's
// parsing or writing ends, and before the translation ends either way. All
// that one event changes in the window is done in one visit to the window's
// thread: each visit costs two thread switches, which for a folder of many
// small files weighs more than the changes themselves.
class WindowObserver : public TranslationObserver {
public:
    explicit WindowObserver(const TranslationRequest& request)
        : window_(*request.window), lines_(request.frameInterval), nodes_(request.frameInterval) {}

    void FilesCounted(int n) override {
        OnWindowThread(window_, [this, n] { window_.UpdateFilesProgress(0, n); });
    }

    void BeforeParse(const std::string& path, int k, int) override {
        std::string status = ParsingStatus(FileNameOf(path));
        OnWindowThread(window_, [&] {
            ShowStatus(status);
            if (k == 0) window_.UpdateFilesProgress(0, 1);
        });
    }

    void BeforeWrite(const std::string& path) override {
        std::optional<ProgressNumbers> lines = lines_.TakePending();
        std::string status = GeneratingStatus(FileNameOf(path));
        OnWindowThread(window_, [&] {
            ShowLines(lines);
            ShowStatus(status);
        });
    }

    void AfterWrite(int k, int n, bool directory) override {
        std::optional<ProgressNumbers> nodes = nodes_.TakePending();
        OnWindowThread(window_, [&] {
            ShowNodes(nodes);
            if (!directory) {
                window_.UpdateNodesProgress(-1, -1);
                window_.UpdateFilesProgress(1, 1);
                return;
            }
            if (k != n) window_.UpdateNodesProgress(0, 0);
            window_.UpdateFilesProgress(k, n);
        });
        // The nodes display went back to 0 of 0: a next file reporting the
        // numbers this one ended with must still be shown.
        if (directory && k != n) nodes_.Shown(0, 0);
    }

    void Finished(bool directory) override {
        OnWindowThread(window_, [&] {
            if (directory) window_.UpdateNodesProgress(-1, -1);
            EndOfWork(kStatusGreen, kStatusDone);
            // Set here, on the window's thread, so that no Translate can be
            // handled between the button coming back and the flag changing.
            if (!directory) g_TranslationDone = true;
        });
    }

    void Failed(const std::string& message) {
        std::optional<ProgressNumbers> lines = lines_.TakePending();
        std::optional<ProgressNumbers> nodes = nodes_.TakePending();
        OnWindowThread(window_, [&] {
            ShowLines(lines);
            ShowNodes(nodes);
            EndOfWork(kStatusRed, ErrorStatus(message));
            g_TranslationDone = true;
        });
    }

    ProgressCallback LinesProgress() override {
        return [this](std::int32_t done, std::int32_t total) {
            if (lines_.Offer(done, total))
                OnWindowThread(window_, [this, done, total] { window_.UpdateLinesProgress(done, total); });
        };
    }

    ProgressCallback NodesProgress() override {
        return [this](std::int32_t done, std::int32_t total) {
            if (nodes_.Offer(done, total))
                OnWindowThread(window_, [this, done, total] { window_.UpdateNodesProgress(done, total); });
        };
    }

private:
    // These run on the window's thread.
    void ShowStatus(const std::string& text) { window_.ShowStatus(text); }

    void ShowLines(const std::optional<ProgressNumbers>& lines) {
        if (lines) window_.UpdateLinesProgress(lines->done, lines->total);
    }

    void ShowNodes(const std::optional<ProgressNumbers>& nodes) {
        if (nodes) window_.UpdateNodesProgress(nodes->done, nodes->total);
    }

    void EndOfWork(const QColor& color, const std::string& status) {
        window_.SetStatusColor(color);
        window_.SetStatusText(status);
        window_.TranslateButton().setEnabled(true);
        window_.RepaintNow();
    }

    MainWindow& window_;
    ProgressThrottle lines_;
    ProgressThrottle nodes_;
};

void parserThread(TranslationRequest request) {
    WindowObserver observer(request);
    if (std::optional<std::string> failure = RunWindowTranslation(request.input, request.output, observer))
        observer.Failed(*failure);
}

}  // namespace

void MainWindow::Translate() {
    if (g_TranslationDone && g_Settings.ClearLogsOnNewTranslate) {
        // An entry at level 0 carries no pieces: it only truncates the log.
        TLOG(_____LOGGER::LevelClear, "WndProc");
    }
    UpdateFilesProgress(0, 0);
    UpdateLinesProgress(0, 0);
    UpdateNodesProgress(0, 0);
    TranslationRequest request{this, InputBox().PathText(), OutputBox().PathText(), FrameInterval()};
    TranslateButton().setEnabled(false);
    SetStatusColor(kStatusOrange);
    SetStatusText(kStatusStarting);
    RepaintNow();
    std::thread(parserThread, std::move(request)).detach();
}

}  // namespace window
