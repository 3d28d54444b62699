// Keeps a bar's logical range apart from the one Qt draws with.
#include "app/window/ProgressBar.h"

#include <algorithm>

namespace window {

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {
    setTextVisible(false);
    setRange(0, 1);
    setValue(0);
}

void ProgressBar::SetProgress(int done, int total) {
    total_ = std::max(total, 0);
    done_ = std::clamp(done, 0, total_);
    if (total_ == 0) {
        setRange(0, 1);
        setValue(0);
    } else {
        setRange(0, total_);
        setValue(done_);
    }
}

}  // namespace window
