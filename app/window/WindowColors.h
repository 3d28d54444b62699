// The colours of the status line and the hint, and the grey they sit on.
#pragma once

#include <QColor>

namespace window {

inline const QColor kStatusGreen(10, 175, 10);
inline const QColor kStatusOrange(225, 150, 10);
inline const QColor kStatusRed(255, 0, 0);
inline const QColor kHintBlue(0, 0, 255);
inline const QColor kTextBackground(240, 240, 240);

}  // namespace window
