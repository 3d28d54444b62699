// The shared colours of app/windowcore/WindowLook.h as Qt colours.
#pragma once

#include <QColor>

#include "app/windowcore/WindowLook.h"

namespace window {

// Components run from 0 to 255; with no alpha passed, the colour is opaque.
inline QColor ToQColor(Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// Being inline, each colour is one object shared by all files including this header.
inline const QColor kStatusGreen = ToQColor(kStatusGreenRgb);
inline const QColor kStatusOrange = ToQColor(kStatusOrangeRgb);
inline const QColor kStatusRed = ToQColor(kStatusRedRgb);
inline const QColor kHintBlue = ToQColor(kHintBlueRgb);
inline const QColor kTextBackground = ToQColor(kTextBackgroundRgb);

}  // namespace window
