#pragma once

#include "GlyphRaster.h"

#include <QString>

// Which face each character of the strip is drawn in, and the vertical forms
// the strip draws in their horizontal shape.
namespace ChimeiFaces {

// The text of one cell, its code page 932 bytes back in Unicode. A byte that
// does not decode (a lead byte without its trail), left as U+FFFD, shows as
// "・", as on the Windows conversion the names were made with.
QString CellText(const QString& cell);

// "丨", "｜", "↓" and "↑" are drawn as "ー", "－", "→" and "←"; any other
// cell text is drawn as it is.
QString HorizontalForm(const QString& cell);

// The code page 932 code of the cell's first character as a signed 16-bit
// number: lead byte x 256 + trail byte, or the byte of a single-byte
// character. Every double-byte code is therefore below every single-byte one.
qint16 LeadCode(const QString& cell);

// The face of a name cell under `FontMode`.
GlyphFace NameFace(int fontMode, const QString& cell);

// The faces of "次" and "は" under `TsugiwaFontMode`; values outside 0 to 3
// draw both in the gothic face.
GlyphFace TsugiFace(int tsugiwaFontMode);
GlyphFace HaFace(int tsugiwaFontMode);

}  // namespace ChimeiFaces
