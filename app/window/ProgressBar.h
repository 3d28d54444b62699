// A progress bar drawn by the widget style. It keeps the range it was given
// (an empty range, 0 to 0, shows an empty bar, not Qt's busy animation), and
// setting it does not paint it: the window decides when changed controls are
// painted, as for the static texts.
#pragma once

#include <QWidget>

namespace window {

class ProgressBar : public QWidget {
public:
    explicit ProgressBar(QWidget* parent);

    // Range 0..total and position done, clamped into the range the way a
    // classic progress control clamps it.
    void SetProgress(int done, int total);

    int Total() const { return total_; }
    int Done() const { return done_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int total_ = 0;
    int done_ = 0;
};

}  // namespace window
