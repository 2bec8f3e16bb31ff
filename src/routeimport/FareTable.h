#pragma once

#include "RouteBuilder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// A fare table as operators print it, a triangle saved as CSV (UTF-8, no
// header): line k is stop k's name followed by k−1 fares, from stops 1 …
// k−1 to stop k. An empty cell (or one of spaces only) is a pair without a
// fare; empty cells after the last fare of a line (a spreadsheet saves the
// triangle as a rectangle) are ignored. Fares are read as spreadsheets
// write them (see Number).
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

// A cell of nothing but spaces (ASCII or U+3000) or nothing at all.
bool IsBlank(const QString& cell);

// A whole number as a Japanese spreadsheet may save it: with spaces around
// it, in full-width digits, with 円 after it or ¥ before it, with commas
// between thousands ("1,200", "１，２００"), with a sign when `sign` is
// set. Nothing when it is none of these or outside lowest…highest.
std::optional<int> Number(const QString& cell, int lowest, int highest, bool sign = false);

}  // namespace FareTable
