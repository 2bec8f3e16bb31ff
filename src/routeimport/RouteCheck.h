#pragma once

#include "FareData.h"
#include "TicketPages.h"

#include <QString>
#include <QStringList>

// Checks what a user wrote by hand: every N.hy3 and Ntp.csv of a folder, for
// the faults the board takes without a word or refuses at the reset.
namespace RouteCheck {

// The strip shows names of at most this many cells.
constexpr int kMaxNameCells = 301;

// One line per problem, "path: line N: what" (or "record N" for a fare
// file): the fare files first, then the announcement files, each in name
// order. `error` is set when the folder cannot be read. Ticket numbers are
// judged by `pages`: up to 30 shown on page 1 alone, up to 149 in pages;
// `notes`, when given, gets a line for each fare file the board shows in
// pages, saying in how many.
QStringList CheckFolder(const QString& folder, QString* error, const PageSettings& pages = TicketPages::kPageOneOnly,
                        QStringList* notes = nullptr);

// Cells a name takes on the strip: one double-byte character, or up to two
// single-byte characters in a row.
int NameCells(const QString& name);

}  // namespace RouteCheck
