#pragma once

#include <QByteArray>
#include <QList>

// How a stop name in code page 932 bytes is cut into the strip's character
// cells: a cell is one double-byte character, or up to two single-byte
// characters in a row. A cell never holds half of a double-byte character,
// so a name with an odd run of half-width characters (本町3丁目) still draws
// every character whole. Where every run of single-byte characters is even,
// the cells are exactly the name's byte pairs.
namespace ChimeiCells {

QList<QByteArray> Cut(const QByteArray& cp932);

}  // namespace ChimeiCells
