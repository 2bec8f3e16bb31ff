#pragma once

#include <QColor>

// The three-dimensional colours of the console's controls: the classic
// desktop scheme the device's console was drawn in.
namespace ClassicColors {

inline const QColor Face(240, 240, 240);
inline const QColor Highlight(255, 255, 255);
inline const QColor Light(227, 227, 227);
inline const QColor Shadow(128, 128, 128);
inline const QColor DarkShadow(64, 64, 64);

}  // namespace ClassicColors
