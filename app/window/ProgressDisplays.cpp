// The status line and the three progress displays: each change is painted
// before the call returns, so what the window shows is always current.
#include <QLabel>
#include <QPushButton>
#include <cstdio>

#include "app/window/ControlTable.h"
#include "app/window/MainWindow.h"
#include "app/window/PathEdit.h"
#include "app/window/ProgressBar.h"

namespace window {

void MainWindow::SetStatusColor(const QColor& color) {
    statusColor_ = color;
    QLabel& status = StatusLine();
    QPalette palette = status.palette();
    palette.setColor(QPalette::WindowText, color);
    status.setPalette(palette);
    status.update();
}

void MainWindow::SetStatusText(const std::string& text) { StatusLine().setText(FromLocal8Bit(text)); }

// The status steps change only the status line and the Translate button;
// painting those two now is what the window would show after a full repaint,
// without redrawing every control for each file of a large folder.
void MainWindow::RepaintNow() {
    StatusLine().repaint();
    TranslateButton().repaint();
}

void MainWindow::ShowProgress(int textId, int barId, const char* format, int done, int total) {
    char text[128];
    std::snprintf(text, sizeof text, format, done, total);
    QLabel& label = Text(textId);
    label.setText(QString::fromLatin1(text));
    ProgressBar& bar = Bar(barId);
    bar.SetProgress(done, total);
    bar.repaint();
    label.repaint();
    emit ProgressShown(textId, done, total);
}

void MainWindow::UpdateLinesProgress(int done, int total) {
    ShowProgress(kLinesTextId, kLinesBarId, "Lines parsed: %d/%d", done, total);
}

void MainWindow::UpdateNodesProgress(int done, int total) {
    if (total == -1) total = nodesTotal_;
    else nodesTotal_ = total;
    if (done == -1) done = total;
    ShowProgress(kNodesTextId, kNodesBarId, "Nodes written: %d/%d", done, total);
}

void MainWindow::UpdateFilesProgress(int done, int total) {
    ShowProgress(kFilesTextId, kFilesBarId, "File progress: %d/%d", done, total);
}

}  // namespace window
