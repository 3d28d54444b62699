// A progress bar that keeps the range it was given. Qt turns an empty range
// (0 to 0) into a busy animation; the window's bars show an empty bar then,
// so the bar is drawn over 0..1 while it still reports the range it was set.
#pragma once

#include <QProgressBar>

namespace window {

class ProgressBar : public QProgressBar {
public:
    explicit ProgressBar(QWidget* parent);

    // Range 0..total and position done, clamped into the range the way a
    // classic progress control clamps it.
    void SetProgress(int done, int total);

    int Total() const { return total_; }
    int Done() const { return done_; }

private:
    int total_ = 0;
    int done_ = 0;
};

}  // namespace window
