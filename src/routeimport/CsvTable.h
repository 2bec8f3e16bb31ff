#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QString>
#include <QStringList>

#include "TextEncoding.h"

// One CSV file of a feed or a table, read row by row over its UTF-8 bytes so
// that every problem can name its line. Quoted fields may hold commas, quotes
// (doubled) and line breaks; a byte order mark, CRLF or CR line ends and
// blank lines are fine; unquoted fields lose surrounding spaces and tabs.
class CsvTable {
public:
    // `name` is what messages call the file ("stops.txt"); the bytes must
    // outlive the table.
    CsvTable(const QString& name, const QByteArray& bytes);

    // Reads the first row as the header. False with error() set when the
    // file is empty, neither UTF-8 nor code page 932, or lacks one of the
    // required columns. A file in code page 932 is read converted, with a
    // line in warnings().
    bool ReadHeader(const QStringList& required);
    // The 0-based column of a header name, or -1.
    int Column(const QString& header) const { return header_.value(header, -1); }
    const QStringList& HeaderNames() const { return headerNames_; }

    // The next non-blank row; false at the end or on a problem (then error()
    // is set). Rows shorter than the header read empty fields at the end.
    bool Next();
    // Field `column` of the current row as text; empty for -1 or past the
    // end of the row.
    QString Text(int column) const;
    const QByteArray& Bytes(int column) const;
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    // The line where the current row starts (1-based).
    int Line() const { return rowLine_; }

    // "name: line N: what", for a problem of the caller's about the current
    // row (or another line).
    QString Problem(const QString& what) const { return ProblemAt(rowLine_, what); }
    QString ProblemAt(int line, const QString& what) const;

    const QString& error() const { return error_; }
    const QStringList& warnings() const { return warnings_; }
    const QString& name() const { return name_; }

private:
    bool readRow();
    bool fail(int line, const QString& what);

    QString name_;
    QByteArray converted_;  // the file as UTF-8, when it is code page 932
    const QByteArray* bytes_;
    qsizetype pos_ = 0;
    int line_ = 1;
    int rowLine_ = 0;
    QByteArrayList fields_;
    QHash<QString, int> header_;
    QStringList headerNames_;
    QString error_;
    QStringList warnings_;
};

// A text of the data as a message shows it: on one line (line breaks and
// other control characters written as \n, \r, \t or \xNN) and cut after
// `limit` characters.
QString ShownInMessage(const QString& text, int limit = 40);

// The offset of the first byte that is not valid UTF-8, or -1.
inline qsizetype FirstInvalidUtf8(const QByteArray& bytes)
{
    return TextEncoding::FirstInvalidUtf8(bytes);
}
