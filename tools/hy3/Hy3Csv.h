#pragma once

#include "FareData.h"
#include "TicketPages.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Fare data as CSV, for people who make it in a text editor or a spreadsheet:
// the header line name,ticket,c1,…,c150, then one line per record in file
// order with the stop name, the ticket number and the columns in decimal.
namespace Hy3Csv {

// Lines are as many fields as a record has: name, ticket and 150 columns.
constexpr int kMaxFields = 2 + FareRecord::kColumns;

// The canonical text: UTF-8 without a byte order mark, LF line ends, every
// column written, a name quoted only when it holds a comma, a quote or a
// line break.
QByteArray ToCsv(const QList<FareRecord>& records);

struct Parsed {
    QList<FareRecord> records;
    int errorLine = 0;  // 1-based line of the first problem, 0 when none
    QString error;      // "line N: what is wrong", empty when none
    bool ok() const { return error.isEmpty(); }
};

// Reads CSV as ToCsv writes it, and more leniently: CRLF or CR line ends, a
// UTF-8 byte order mark, blank lines (skipped), a header that stops before
// c150, empty or missing trailing fields (0), spaces around numbers. Stops at
// the first problem: a value outside -32768…32767 or not a whole number, a
// name code page 932 cannot hold or longer than 65535 bytes in it, more than
// FareData::kRows records, more fields than the header names, text that is
// not UTF-8, a stray or unclosed quote.
Parsed FromCsv(const QByteArray& text);

// The command line tool's two directions, on files. Each returns an error
// text naming the file and the problem, empty on success.
struct Export {
    QByteArray csv;
    QStringList warnings;  // things the board reads without complaint
    QString error;
};
Export ExportFile(const QString& hy3Path);

// Converts completely before it writes, and writes through a temporary file
// beside the target that is renamed into place, so a failure never leaves
// an output file behind (nor changes one that was there). `warnings` (when
// given) receives what the board will not take as written: a route the
// reset refuses, ticket numbers it does not show (by `pages`: up to 30 on
// page 1 alone, up to 149 in pages).
QString ImportFile(const QString& csvPath, const QString& hy3Path, QStringList* warnings = nullptr,
                   const PageSettings& pages = TicketPages::kPageOneOnly);

}  // namespace Hy3Csv
