#pragma once

#include "RouteBuilder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A fare table as operators print it, a triangle saved as CSV (UTF-8, no
// header): line k is stop k's name followed by k−1 fares, from stops 1 …
// k−1 to stop k. An empty cell is a pair without a fare; empty cells after
// the last fare of a line (a spreadsheet saves the triangle as a rectangle)
// are ignored.
namespace FareTable {

struct Parsed {
    RouteInput input;
    QString error;  // "line N: what is wrong", empty when none
    QStringList warnings;
    bool ok() const { return error.isEmpty(); }
};

// Names are kept as written; a name code page 932 cannot hold is refused.
// A table saved as code page 932 (Shift_JIS) is read as such, with a
// warning.
Parsed Parse(const QByteArray& text);

}  // namespace FareTable
