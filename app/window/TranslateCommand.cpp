// The Translate command and the background translation it starts. The
// translation runs the driver's rules on its own thread; every change it
// makes to the window is carried out on the window's thread while the
// translation waits, so the window never shows a half-made update and the
// translation never runs ahead of what is shown.
#define TARVELIN_LOG_SOURCE "main.cpp"
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QThread>
#include <exception>
#include <string>
#include <thread>

#include "app/Driver.h"
#include "app/Settings.h"
#include "app/window/ControlTable.h"
#include "app/window/MainWindow.h"
#include "app/window/PathEdit.h"
#include "app/window/ProgressThrottle.h"
#include "app/window/WindowColors.h"
#include "support/Logger.h"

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
// parsing or writing ends, and before the translation ends either way.
class WindowObserver : public TranslationObserver {
public:
    explicit WindowObserver(const TranslationRequest& request)
        : window_(*request.window), lines_(request.frameInterval), nodes_(request.frameInterval) {}

    void FilesCounted(int n) override { Files(0, n); }

    void BeforeParse(const std::string& path, int k, int) override {
        Status("Status: Parsing file " + FileNameOf(path) + " ...");
        if (k == 0) Files(0, 1);
    }

    void BeforeWrite(const std::string& path) override {
        FlushLines();
        Status("Status: Generating code for file " + FileNameOf(path) + " ...");
    }

    void AfterWrite(int k, int n, bool directory) override {
        FlushNodes();
        if (!directory) {
            Nodes(-1, -1);
            Files(1, 1);
            return;
        }
        if (k != n) Nodes(0, 0);
        Files(k, n);
    }

    void Finished(bool directory) override {
        if (directory) Nodes(-1, -1);
        OnWindowThread(window_, [this, directory] {
            window_.SetStatusColor(kStatusGreen);
            window_.SetStatusText("Status: Done!");
            window_.TranslateButton().setEnabled(true);
            window_.RepaintNow();
            // Set here, on the window's thread, so that no Translate can be
            // handled between the button coming back and the flag changing.
            if (!directory) g_TranslationDone = true;
        });
    }

    void Failed(const std::string& message) {
        FlushLines();
        FlushNodes();
        OnWindowThread(window_, [this, &message] {
            window_.SetStatusColor(kStatusRed);
            window_.SetStatusText("Status: Error - " + message);
            window_.TranslateButton().setEnabled(true);
            window_.RepaintNow();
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
    void Status(const std::string& text) {
        OnWindowThread(window_, [this, &text] {
            window_.SetStatusText(text);
            window_.RepaintNow();
        });
    }

    void Files(int done, int total) {
        OnWindowThread(window_, [this, done, total] { window_.UpdateFilesProgress(done, total); });
    }

    void Nodes(int done, int total) {
        nodes_.Shown(done, total);
        OnWindowThread(window_, [this, done, total] { window_.UpdateNodesProgress(done, total); });
    }

    void FlushLines() {
        if (auto pending = lines_.TakePending())
            OnWindowThread(window_, [this, p = *pending] { window_.UpdateLinesProgress(p.done, p.total); });
    }

    void FlushNodes() {
        if (auto pending = nodes_.TakePending())
            OnWindowThread(window_, [this, p = *pending] { window_.UpdateNodesProgress(p.done, p.total); });
    }

    MainWindow& window_;
    ProgressThrottle lines_;
    ProgressThrottle nodes_;
};

void parserThread(TranslationRequest request) {
    WindowObserver observer(request);
    std::string message;
    try {
        RunTranslation(request.input, request.output, observer);
        return;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "Unknown error";
    }
    TLOG(_____LOGGER::Fatal, "parserThread", message);
    observer.Failed(message);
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
    SetStatusText("Status: Starting parser...");
    RepaintNow();
    std::thread(parserThread, std::move(request)).detach();
}

}  // namespace window
