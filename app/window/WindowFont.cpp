// Picks the controls' font and scales it to the cell height.
#include "app/window/WindowFont.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <cmath>

namespace window {

namespace {

QFont BaseFont() {
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma"))) return QFont(QStringLiteral("Tahoma"));
    QFont font;
    font.setFamilies({QStringLiteral("sans-serif")});
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace

QFont ControlFont() {
    QFont font = BaseFont();
    // A face's cell is taller than its em square by its own ratio: measure
    // at the cell height, then shrink until the cell fits.
    int pixels = kFontCellHeight;
    font.setPixelSize(pixels);
    int cell = QFontMetrics(font).height();
    if (cell > kFontCellHeight) {
        pixels = std::max(1, static_cast<int>(std::lround(pixels * double(kFontCellHeight) / cell)));
        font.setPixelSize(pixels);
        while (pixels > 1 && QFontMetrics(font).height() > kFontCellHeight) font.setPixelSize(--pixels);
    }
    return font;
}

}  // namespace window
