// Draws the bar with the style's progress bar, without its text.
#include "app/window/ProgressBar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionProgressBar>
#include <algorithm>

namespace window {

// Stores a done count and a total, and hands them to the style whenever Qt asks for a paint;
// setting them does not itself request one.
ProgressBar::ProgressBar(QWidget* parent) : QWidget(parent) {}

void ProgressBar::SetProgress(int done, int total) {
    total_ = std::max(total, 0);
    // Needs total_ already raised to at least 0, since clamp requires ordered bounds.
    done_ = std::clamp(done, 0, total_);
}

void ProgressBar::paintEvent(QPaintEvent*) {
    QStyleOptionProgressBar option;
    option.initFrom(this);
    option.state |= QStyle::State_Horizontal;
    option.minimum = 0;
    // Equal limits of 0 would mean a busy indicator; 1 gives an empty bar.
    option.maximum = std::max(total_, 1);
    option.progress = done_;
    option.textVisible = false;
    QPainter painter(this);
    style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, this);
}

}  // namespace window
