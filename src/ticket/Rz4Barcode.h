#pragma once

#include <QList>
#include <QString>

// The two symbologies a ticket can carry. NW-7 (Codabar) is the one Japanese
// fare boxes and ticket machines have long used; ITF (interleaved 2 of 5)
// packs digits tighter on a narrow ticket.
enum class Rz4Symbology { Nw7, Itf };

namespace Rz4Barcode {

// NW-7 start and stop characters.
bool IsNw7StartStop(QChar c);
// Characters that may stand between the start and stop character of NW-7,
// or in an ITF code.
bool CanHold(Rz4Symbology symbology, const QString& text);

// The widths of the code's elements in pixels, bars and spaces alternating
// and beginning with a bar; quiet zones are the caller's. NW-7 data includes
// its start and stop characters. ITF data of odd length gets a leading 0.
// Empty when the data cannot be coded.
QList<int> Elements(Rz4Symbology symbology, const QString& data, int narrow, int wide);

}  // namespace Rz4Barcode
