#pragma once

#include "FareData.h"

#include <QString>
#include <QStringList>

// Checks what a user wrote by hand: every N.hy3 and Ntp.csv of a folder, for
// the faults the board takes without a word or refuses at the reset.
namespace RouteCheck {

// The strip shows names of at most this many cells.
constexpr int kMaxNameCells = 301;

// One line per problem, "path: line N: what" (or "record N" for a fare
// file): the fare files first, then the announcement files, each in name
// order. `error` is set when the folder cannot be read.
QStringList CheckFolder(const QString& folder, QString* error);

// Cells a name takes on the strip: one double-byte character, or up to two
// single-byte characters in a row.
int NameCells(const QString& name);

}  // namespace RouteCheck
