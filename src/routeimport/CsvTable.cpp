/*
 * Reads a CSV file row by row without loading it whole. refill takes raw bytes from the file,
 * settles their encoding and appends them as UTF-8 to buf_; readRow splits the next row there into
 * fields, and Next skips blank lines and checks the field count. ReadHeader has to come before the
 * data rows, since it sets the column count they are checked against. Bytes, Text and RowDigest
 * describe the row read last. A false result means either the end or a failure, and error_ tells
 * which.
 */
#include "CsvTable.h"

#include "Cp932.h"
#include "FeedArchive.h"

#include <QHashFunctions>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Pieces read from the file at a time.
constexpr qint64 kPiece = 1 << 20;

}  // namespace

// The limit counts characters of the source text, so the result can be longer: a CR takes one
// place of the limit but shows as two characters.
QString ShownInMessage(const QString& text, int limit)
{
    QString out;
    const bool cut = text.size() > limit;
    for (const QChar c : QStringView(text).left(limit)) {
        if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return cut ? out + QStringLiteral("…") : out;
}

CsvTable::CsvTable(const QString& name, const QByteArray& bytes)
    : name_(name),
      ownFile_(std::make_unique<MemoryFeedFile>(bytes))
{
    file_ = ownFile_.get();
}

// The file is only borrowed here and must outlive the table; with the other constructor the table
// owns it.
CsvTable::CsvTable(const QString& name, FeedFile* file) : name_(name), file_(file)
{
}

CsvTable::~CsvTable() = default;

QString CsvTable::ProblemAt(int line, const QString& what) const
{
    return QStringLiteral("%1: line %2: %3").arg(name_).arg(line).arg(what);
}

// Keeps the first error, so a later message that merely follows from it cannot hide the cause. The
// result is false in either case, which lets callers fail and return in one statement.
bool CsvTable::fail(int line, const QString& what)
{
    if (error_.isEmpty())
        error_ = ProblemAt(line, what);
    return false;
}

bool CsvTable::refill()
{
    if (!error_.isEmpty() || (fileDone_ && pending_.isEmpty()))
        return false;
    // The unfinished line left from the last call goes in front of the new bytes.
    QByteArray raw = pending_;
    pending_.clear();
    while (!fileDone_) {
        const qsizetype at = raw.size();
        raw.resize(at + kPiece);
        const qint64 n = file_->Read(raw.data() + at, kPiece);
        if (n < 0) {
            error_ = file_->error();
            return false;
        }
        raw.resize(at + static_cast<qsizetype>(n));
        // The bytes carried over hold no LF, so searching from `at` is enough. Reading stops at an
        // LF, at the end of the file or once the text exceeds kMaxRowBytes.
        if (n == 0)
            fileDone_ = true;
        else if (raw.indexOf('\n', at) >= 0 || raw.size() > kMaxRowBytes)
            break;
    }
    // Whole lines only, so that no character is cut in two: LF is no byte
    // of any other character in UTF-8 or code page 932.
    qsizetype cut = fileDone_ ? raw.size() : raw.lastIndexOf('\n') + 1;
    // With no LF to cut after, as in a long text whose lines end in CR, everything read is passed
    // on; holding it back would give the parser nothing to work on.
    if (cut <= 0)
        cut = raw.size();
    pending_ = raw.mid(cut);
    raw.truncate(cut);
    if (!started_) {
        started_ = true;
        if (raw.startsWith("\xEF\xBB\xBF"))
            raw.remove(0, 3);
    }

    auto neither = [this](const QByteArray& bytes, qsizetype bad) {
        return fail(rawLines_ + 1 + static_cast<int>(bytes.left(bad).count('\n')),
                    QStringLiteral("the text is neither UTF-8 nor code page 932 (save the file as UTF-8)"));
    };
    // The encoding stays undecided while the text is pure ASCII, which reads the same both ways.
    // The first piece with other bytes settles it for the rest of the file. UTF-8 is tried first
    // because its bytes can also pass for code page 932. Once UTF-8 is settled, an invalid byte is
    // an error and no reason to switch.
    if (encoding_ != Encoding::Cp932) {
        const qsizetype bad = TextEncoding::FirstInvalidUtf8(raw);
        if (bad < 0) {
            if (encoding_ == Encoding::Undecided
                && std::any_of(raw.cbegin(), raw.cend(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
                encoding_ = Encoding::Utf8;
            buf_ += raw;
        } else if (encoding_ == Encoding::Undecided && TextEncoding::IsCp932(raw)) {
            encoding_ = Encoding::Cp932;
            warnings_ << TextEncoding::Cp932Warning(name_);
            buf_ += Cp932::Decode(raw).toUtf8();
        } else {
            return neither(raw, bad);
        }
    } else if (TextEncoding::IsCp932(raw)) {
        buf_ += Cp932::Decode(raw).toUtf8();
    } else {
        // Tests line by line to find the first one that does not decode, so that the message can
        // name it.
        qsizetype from = 0;
        while (from < raw.size()) {
            qsizetype to = raw.indexOf('\n', from);
            to = to < 0 ? raw.size() : to + 1;
            if (!TextEncoding::IsCp932(raw.mid(from, to - from)))
                break;
            from = to;
        }
        return neither(raw, from);
    }
    // For the line of a text that is neither, further on.
    rawLines_ += static_cast<int>(std::count(raw.cbegin(), raw.cend(), '\n'));
    return true;
}

bool CsvTable::haveMore(qsizetype i)
{
    // One refill may add nothing, as when the file is empty or holds only a byte order mark, so it
    // is asked until the position exists or it gives up. buf_ may move in memory here; keep
    // offsets across this call, not pointers.
    while (i >= buf_.size())
        if (!refill())
            return false;
    return true;
}

// Gives the length of the line end at i: 2 for CR LF, 1 for a single character, 0 if it is text.
// The byte at i must already be in buf_. The first line end met outside quotes settles the kind
// for the whole file.
int CsvTable::lineEndAt(qsizetype i)
{
    const char c = buf_[i];
    if (c != '\n' && c != '\r')
        return 0;
    const bool crlf = c == '\r' && have(i + 1) && buf_[i + 1] == '\n';
    if (lineEnd_ == LineEnd::Undecided)
        lineEnd_ = c == '\r' && !crlf ? LineEnd::Cr : LineEnd::Lf;
    if (crlf)
        return 2;
    // A lone CR ends lines only in a file whose lines end in CR; a lone LF
    // there is part of a field.
    return (c == '\n') == (lineEnd_ == LineEnd::Lf) ? 1 : 0;
}

bool CsvTable::ReadHeader(const QStringList& required)
{
    if (!Next()) {
        // Taken before the message below is set, so that an empty file can be told from one that
        // failed to read.
        empty_ = error_.isEmpty();
        if (error_.isEmpty())
            error_ = QStringLiteral("%1: the file is empty; its first line must name the columns").arg(name_);
        return false;
    }
    for (int i = 0; i < FieldCount(); ++i) {
        const QString h = Text(i);
        headerNames_ << h;
        // If a name is given twice, the first column keeps it. Columns without a name cannot be
        // looked up but still count as fields.
        if (!h.isEmpty() && !header_.contains(h))
            header_.insert(h, i);
    }
    for (const QString& r : required) {
        if (!header_.contains(r)) {
            QString shown = QString::fromUtf8(headerRaw_.left(200));
            // A line of column names is quoted to show what is wrong with
            // it; the first line of some other file (a file linked by
            // mistake) is not.
            const bool namesColumns = shown.contains(u'_') && std::all_of(shown.begin(), shown.end(), [](QChar c) {
                                          return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')
                                                 || (c >= u'0' && c <= u'9') || c == u'_' || c == u',' || c == u' '
                                                 || c == u'\t' || c == u'"';
                                      });
            if (!namesColumns)
                return fail(rowLine_, QStringLiteral("broken header: there is no %1 column, and the first line names "
                                                     "no columns; is it the file of a feed?")
                                          .arg(r));
            // Makes the tabs of a tab-separated file visible, which would otherwise look like
            // blanks in the message.
            shown.replace(QLatin1Char('\t'), QStringLiteral("<TAB>"));
            return fail(rowLine_,
                        QStringLiteral("broken header: there is no %1 column (the line reads \"%2\")").arg(r, shown));
        }
    }
    // Set only once the header is accepted; while it is negative, readRow keeps the raw line and
    // Next does not check the field count.
    headerFields_ = FieldCount();
    return true;
}

bool CsvTable::Next()
{
    for (;;) {
        if (!have(pos_))
            return false;
        if (!readRow())
            return false;
        // A blank line is read as one empty field. In a table of one column, a row with an empty
        // value is therefore skipped as well.
        if (FieldCount() > 1 || !Bytes(0).isEmpty())
            break;
    }
    // With 3 columns, "a,b,c,," passes and "a,b,c,,x" fails. Rows with too few fields pass, and
    // Bytes gives empty values for the missing ones.
    if (headerFields_ >= 0 && FieldCount() > headerFields_) {
        // Empty fields after the last column (a spreadsheet's trailing
        // commas) say nothing; anything else would be read as nothing.
        for (int k = headerFields_; k < FieldCount(); ++k)
            if (!Bytes(k).isEmpty())
                return fail(rowLine_, QStringLiteral("%1 fields, but the header names %2 columns; the fields after "
                                                     "the last column would be lost")
                                          .arg(FieldCount())
                                          .arg(headerFields_));
    }
    return true;
}

bool CsvTable::readRow()
{
    spans_.clear();
    quoted_.clear();
    // Used text is dropped only after a whole piece of it, as each removal moves the rest of the
    // buffer. It has to happen before a row starts, because the row's fields are kept as offsets
    // into buf_.
    if (pos_ > kPiece) {
        buf_.remove(0, pos_);
        pos_ = 0;
    }
    rowLine_ = line_;
    const qsizetype rowStart = pos_;
    // fail returns false, so the lambda is true exactly when the row is too long, with the error
    // already set.
    auto tooLong = [&] {
        return pos_ - rowStart > kMaxRowBytes
               && !fail(rowLine_,
                        QStringLiteral("a row of more than %1 bytes; is it the file of a feed?").arg(kMaxRowBytes));
    };
    for (;;) {
        while (have(pos_) && isBlank(buf_[pos_]))
            ++pos_;
        if (have(pos_) && buf_[pos_] == '"') {
            // An unclosed quote can run on over many lines, so the error names the line where it
            // opened.
            const int openedAt = line_;
            ++pos_;
            QByteArray field;
            for (;;) {
                if (!have(pos_))
                    return fail(openedAt, QStringLiteral("a quoted field is not closed"));
                if (tooLong())
                    return false;
                const char c = buf_[pos_++];
                if (c == '"') {
                    // Two quotes in a row stand for one: "a ""b""" gives a "b".
                    if (have(pos_) && buf_[pos_] == '"') {
                        field.append('"');
                        ++pos_;
                        continue;
                    }
                    break;
                }
                // Line breaks inside quotes stay in the field but still count for line numbers; CR
                // LF counts once, at its LF.
                if (c == '\n' || (c == '\r' && !(have(pos_) && buf_[pos_] == '\n')))
                    ++line_;
                field.append(c);
            }
            while (have(pos_) && isBlank(buf_[pos_]))
                ++pos_;
            if (have(pos_) && buf_[pos_] != ',' && lineEndAt(pos_) == 0)
                return fail(line_, QStringLiteral("text after the closing quote of a field"));
            // The -1 marks a quoted field, whose second number is its index in quoted_; the span
            // must therefore be added before the field is.
            spans_.append({-1, quoted_.size()});
            quoted_.append(field);
        } else {
            const qsizetype from = pos_;
            for (;;) {
                // The bytes already read, scanned without a call per byte.
                const char* const begin = buf_.constData();
                // Taken anew in each round, because have() and lineEndAt() can read more and move
                // the buffer.
                const char* p = begin + pos_;
                const char* const end = begin + buf_.size();
                while (p < end && *p != ',' && *p != '\n' && *p != '\r' && *p != '"')
                    ++p;
                pos_ = p - begin;
                if (tooLong())
                    return false;
                if (p < end) {
                    if (*p == '"')
                        return fail(line_, QStringLiteral("a quote inside an unquoted field; quote the whole field "
                                                          "and double the quotes in it"));
                    // A CR or LF that is no line end of this file is text.
                    if (*p != ',' && lineEndAt(pos_) == 0) {
                        ++pos_;
                        continue;
                    }
                    break;
                }
                // The scan reached the end of the buffer, not of the field. If more can be read
                // the field goes on, and `from` still holds because refill only appends.
                if (!have(pos_))
                    break;
            }
            qsizetype to = pos_;
            while (to > from && isBlank(buf_[to - 1]))
                --to;
            spans_.append({from, to - from});
        }
        // have() is also false after a failed read; without this check a row cut short would pass
        // as complete.
        if (!error_.isEmpty())
            return false;
        const qsizetype rowEnd = pos_;
        const bool done = !have(pos_);
        if (!error_.isEmpty())
            return false;
        // After a comma there is one more field even if nothing follows, so "a," has two.
        if (!done && buf_[pos_] == ',') {
            ++pos_;
            continue;
        }
        if (!done) {
            pos_ += lineEndAt(pos_);
            ++line_;
        }
        // The range leaves out the line end, so a last line without one gives the same digest as
        // an equal row before it.
        rowStart_ = rowStart;
        rowEnd_ = rowEnd;
        if (headerFields_ < 0)
            headerRaw_ = buf_.mid(rowStart, rowEnd - rowStart);
        return true;
    }
}

// Hashes the raw row, so a and "a" differ although their values agree. The fixed seed makes equal
// rows give equal digests, but equal digests alone do not prove equal rows.
size_t CsvTable::RowDigest() const
{
    return qHash(QByteArrayView(buf_.constData() + rowStart_, rowEnd_ - rowStart_), 0);
}

QByteArray CsvTable::Bytes(int column) const
{
    // An absent column or a short row reads as an empty field, not as an error.
    if (column < 0 || column >= spans_.size())
        return QByteArray();
    const Span& s = spans_[column];
    // An unquoted field points into buf_ without a copy and holds only until the next row is read;
    // use Text for a value that is to be kept.
    return s.from < 0 ? quoted_[s.size] : QByteArray::fromRawData(buf_.constData() + s.from, s.size);
}

QString CsvTable::Text(int column) const
{
    return QString::fromUtf8(Bytes(column));
}
