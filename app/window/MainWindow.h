// The main window: two path boxes with their Browse buttons, the coloured
// status line, three progress displays and the Translate button, laid out by
// ControlTable.h. The window's commands (Translate, Browse) and the progress
// receivers that the background translation calls are members, so they all
// act on this window's controls.
#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

class QPushButton;

namespace window {

class BrowseDialogs;
class PathEdit;
class ProgressBar;
class StaticText;

class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(BrowseDialogs& dialogs);
    ~MainWindow() override;

    // The child controls in creation (and tab) order.
    const std::vector<QWidget*>& Controls() const { return controls_; }
    // The first control with this id.
    QWidget* Control(int id) const;

    PathEdit& InputBox() const;
    PathEdit& OutputBox() const;
    StaticText& StatusLine() const;
    QPushButton& TranslateButton() const;
    ProgressBar& Bar(int id) const;
    StaticText& Text(int id) const;

    // Fixes the window's size (436 x 300 outside where the platform tells us
    // its frame, else a client area that holds every control) and centres
    // it on the primary screen.
    void PlaceOnScreen();

    QColor StatusColor() const { return statusColor_; }
    void SetStatusColor(const QColor& color);
    void SetStatusText(const std::string& text);
    // Paints what the status steps change (status line, Translate) now.
    void RepaintNow();
    // Sets the status text of a step within the translation; painted like a
    // progress display.
    void ShowStatus(const std::string& text);

    // The progress receivers; they run on the window's thread.
    void UpdateLinesProgress(int done, int total);
    // A total of -1 means the last total given, a done of -1 means complete.
    void UpdateNodesProgress(int done, int total);
    void UpdateFilesProgress(int done, int total);

    // The commands of the buttons.
    void Translate();
    void Browse(int buttonId);

    // Where an error escaping a command goes; the program ends through it.
    void SetFatalHandler(std::function<void(const std::string&)> handler);
    // Ends the process when the window is closed (tests put a recorder here;
    // null puts back the real end, which also removes the temporary file of
    // a translation cut short).
    using ExitFunction = void (*)(int);
    static void SetExitFunction(ExitFunction exit);

    // The time between two frames of the primary screen.
    std::chrono::steady_clock::duration FrameInterval() const;

signals:
    // A progress display was set to these numbers (after the -1 forms).
    void ProgressShown(int textId, int done, int total);

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    QWidget* CreateControl(int index);
    void ShowProgress(int textId, int barId, const char* format, int done, int total);
    void RunCommand(const std::function<void()>& command);
    // Paints a changed control now, or at the next frame when the window
    // was painted less than a frame ago (the screen could not show it sooner).
    void PaintSoon(const QWidget& control);
    void PaintPending();
    void FitToFrame();

    BrowseDialogs& dialogs_;
    std::vector<QWidget*> controls_;
    std::vector<int> ids_;  // the id of each control, in the same order
    QColor statusColor_;
    int nodesTotal_ = 0;
    qint64 frameNanoseconds_;
    QElapsedTimer lastPaint_;
    QRegion pendingPaint_;
    QTimer paintTimer_;
    std::function<void(const std::string&)> fatalHandler_;
};

}  // namespace window
