// The status line and the three progress displays. Every change is made
// before the call returns and painted at once, unless the window was painted
// less than a screen refresh ago: then it is painted at the next refresh,
// which is as soon as the screen could show it. A folder of many small files
// changes the displays several times per file, and painting every change
// used to cost more than translating the files.
#include <QPushButton>
#include <cstdio>

#include "app/windowcore/ControlTable.h"
#include "app/windowcore/WindowLook.h"
#include "app/window/MainWindow.h"
#include "app/window/PathEdit.h"
#include "app/window/ProgressBar.h"
#include "app/window/StaticText.h"

namespace window {

void MainWindow::SetStatusColor(const QColor& color) {
    statusColor_ = color;
    StaticText& status = StatusLine();
    QPalette palette = status.palette();
    palette.setColor(QPalette::WindowText, color);
    status.setPalette(palette);
    pendingPaint_ += status.geometry();
}

void MainWindow::SetStatusText(const std::string& text) {
    StatusLine().SetText(FromLocal8Bit(text));
    pendingPaint_ += StatusLine().geometry();
}

void MainWindow::PaintSoon(const QWidget& control) {
    pendingPaint_ += control.geometry();
    qint64 since = lastPaint_.isValid() ? lastPaint_.nsecsElapsed() : frameNanoseconds_;
    if (since >= frameNanoseconds_) {
        PaintPending();
        return;
    }
    if (!paintTimer_.isActive())
        paintTimer_.start(static_cast<int>((frameNanoseconds_ - since + 999999) / 1000000));
}

void MainWindow::PaintPending() {
    paintTimer_.stop();
    if (!pendingPaint_.isEmpty()) repaint(pendingPaint_);
    pendingPaint_ = QRegion();
    lastPaint_.start();
}

// The status steps change only the status line and the Translate button.
void MainWindow::RepaintNow() {
    pendingPaint_ += TranslateButton().geometry();
    PaintPending();
}

void MainWindow::ShowStatus(const std::string& text) {
    SetStatusText(text);
    PaintSoon(StatusLine());
}

void MainWindow::ShowProgress(int textId, int barId, const char* format, int done, int total) {
    StaticText& label = Text(textId);
    label.SetText(QString::fromLatin1(ProgressText(format, done, total).c_str()));
    ProgressBar& bar = Bar(barId);
    bar.SetProgress(done, total);
    pendingPaint_ += bar.geometry();
    PaintSoon(label);
    emit ProgressShown(textId, done, total);
}

void MainWindow::UpdateLinesProgress(int done, int total) {
    ShowProgress(kLinesTextId, kLinesBarId, kLinesFormat, done, total);
}

void MainWindow::UpdateNodesProgress(int done, int total) {
    if (total == -1) total = nodesTotal_;
    else nodesTotal_ = total;
    if (done == -1) done = total;
    ShowProgress(kNodesTextId, kNodesBarId, kNodesFormat, done, total);
}

void MainWindow::UpdateFilesProgress(int done, int total) {
    ShowProgress(kFilesTextId, kFilesBarId, kFilesFormat, done, total);
}

}  // namespace window
