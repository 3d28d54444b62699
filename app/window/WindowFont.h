// The controls' font: "Tahoma" where it is installed, otherwise the
// platform's sans-serif face, sized so that a line of text is 13 pixels high
// (ascent plus descent), the cell height the window was laid out for.
#pragma once

#include <QFont>

namespace window {

inline constexpr int kFontCellHeight = 13;

QFont ControlFont();

}  // namespace window
