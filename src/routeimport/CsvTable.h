#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <memory>

#include "TextEncoding.h"

class FeedFile;

// One CSV file of a feed or a table, read row by row so that every problem
// can name its line, and in pieces, so that a file of any size takes the
// memory of a few rows. Quoted fields may hold commas, quotes (doubled) and
// line breaks; a byte order mark, CRLF, LF or CR line ends and blank lines
// are fine; unquoted fields lose surrounding spaces and tabs. The file's own
// line end is the one its first line ends with: a lone CR in a file of CRLF
// lines, say, is part of its field, not the end of the line.
class CsvTable {
public:
    // `name` is what messages call the file ("stops.txt").
    CsvTable(const QString& name, const QByteArray& bytes);
    // Reads `file` as the rows are asked for; the file must outlive the
    // table.
    CsvTable(const QString& name, FeedFile* file);
    ~CsvTable();
    Q_DISABLE_COPY_MOVE(CsvTable)

    // Reads the first row as the header. False with error() set when the
    // file is empty or lacks one of the required columns. From here on a row
    // with more fields than the header (beyond empty ones at its end) is a
    // problem.
    bool ReadHeader(const QStringList& required);
    // True when ReadHeader found no row at all: the file is empty (or blank).
    bool Empty() const { return empty_; }
    // The 0-based column of a header name, or -1.
    int Column(const QString& header) const { return header_.value(header, -1); }
    const QStringList& HeaderNames() const { return headerNames_; }

    // The next non-blank row; false at the end or on a problem (then error()
    // is set). Rows shorter than the header read empty fields at the end.
    // Text that is neither UTF-8 nor code page 932 is a problem; a file in
    // code page 932 is read converted, with a line in warnings().
    bool Next();
    // Field `column` of the current row as text; empty for -1 or past the
    // end of the row.
    QString Text(int column) const;
    // The field's bytes, valid until the next row is read.
    QByteArray Bytes(int column) const;
    int FieldCount() const { return static_cast<int>(spans_.size()); }
    // The line where the current row starts (1-based).
    int Line() const { return rowLine_; }
    // A digest of the current row's bytes as written, so that a row
    // repeated byte for byte can be told from another of the same key.
    size_t RowDigest() const;

    // "name: line N: what", for a problem of the caller's about the current
    // row (or another line).
    QString Problem(const QString& what) const { return ProblemAt(rowLine_, what); }
    QString ProblemAt(int line, const QString& what) const;

    const QString& error() const { return error_; }
    const QStringList& warnings() const { return warnings_; }
    const QString& name() const { return name_; }

    // A row longer than this is no row of a table (a file without line
    // ends).
    static constexpr qsizetype kMaxRowBytes = 16 << 20;

private:
    enum class Encoding { Undecided, Utf8, Cp932 };
    enum class LineEnd { Undecided, Lf, CrLf, Cr };

    bool readRow();
    bool fail(int line, const QString& what);
    // Whether the byte at `i` of buf_ is there, reading more of the file
    // when needed.
    bool have(qsizetype i) { return i < buf_.size() || haveMore(i); }
    bool haveMore(qsizetype i);
    bool refill();
    // The length of the line end at pos_, 0 when there is none.
    int lineEndAt(qsizetype i);

    QString name_;
    FeedFile* file_ = nullptr;
    std::unique_ptr<FeedFile> ownFile_;
    QByteArray buf_;      // UTF-8, from the current row on
    QByteArray pending_;  // read but not yet in buf_: the part after the last LF
    bool fileDone_ = false;
    bool started_ = false;
    Encoding encoding_ = Encoding::Undecided;
    LineEnd lineEnd_ = LineEnd::Undecided;
    int rawLines_ = 0;  // LFs in the bytes moved into buf_
    qsizetype pos_ = 0;
    int line_ = 1;
    int rowLine_ = 0;
    qsizetype rowStart_ = 0;  // the current row's bytes in buf_
    qsizetype rowEnd_ = 0;
    int headerFields_ = -1;
    bool empty_ = false;
    QByteArray headerRaw_;  // the last row read before the header was taken
    // The current row's fields: (start, length) in buf_, or for a quoted
    // field (-1, its index in quoted_).
    struct Span {
        qsizetype from;
        qsizetype size;
    };
    QVarLengthArray<Span, 24> spans_;
    QByteArrayList quoted_;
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
