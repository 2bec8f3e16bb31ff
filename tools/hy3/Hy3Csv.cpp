/*
 * Turns fare records into CSV text and back, and wraps both directions for files. Reading goes in
 * layers: CsvReader splits raw bytes into rows and keeps the line number, FromCsv checks the
 * header and converts row by row, and ImportFile feeds it the bytes of a file and writes the
 * encoded result. Names stay undecoded until their row is converted, so bad text is reported at
 * its own line. The first problem ends the reading with one message and no records. ExportFile
 * goes the other way through ToCsv and reports oddities of a readable file as warnings.
 */
#include "Hy3Csv.h"

#include "Cp932.h"
#include "EngineError.h"
#include "FareFile.h"
#include "FareTable.h"
#include "RegularFile.h"
#include "RouteBuilder.h"
#include "TextEncoding.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <optional>

namespace Hy3Csv {

namespace {

// The largest honest CSV: 301 names of 65535 half-width kana (3 bytes each
// in UTF-8) and their numbers is under 60 MiB.
constexpr qint64 kMaxCsvBytes = 128 * 1024 * 1024;
// Counted in code page 932 bytes, the form the name takes in the fare file, not in characters or
// UTF-8 bytes.
constexpr int kMaxNameBytes = 0xFFFF;

// Maps a field position, counted from 0, to its header name: 2 gives c1 and 151 gives c150. The
// header check and the error messages both use it, so they agree on what a field is called.
QString fieldName(int index)
{
    if (index == 0)
        return QStringLiteral("name");
    if (index == 1)
        return QStringLiteral("ticket");
    return QStringLiteral("c%1").arg(index - 1);
}

QByteArray quoted(const QByteArray& field)
{
    if (!field.contains(',') && !field.contains('"') && !field.contains('\n') && !field.contains('\r'))
        return field;
    QByteArray out = field;
    // Inner quotes are doubled before the outer pair goes on; the other way round would double the
    // outer pair too.
    out.replace("\"", "\"\"");
    return '"' + out + '"';
}

// One row of the table, which covers several lines of text when a quoted field holds line breaks.
struct Row {
    int line = 0;  // where the row starts
    QList<QByteArray> fields;
    bool blank = false;
};

// RFC 4180 fields over raw bytes, so that every problem can name its line.
class CsvReader {
public:
    explicit CsvReader(const QByteArray& text) : text_(text)
    {
        // Left in place, the byte order mark would become part of the first header name and the
        // header check would fail.
        if (text_.startsWith("\xEF\xBB\xBF"))
            pos_ = 3;
    }

    // Also true right after the last line end, so a final line break does not yield an extra empty
    // row.
    bool atEnd() const { return pos_ >= text_.size(); }
    const QString& error() const { return error_; }
    int errorLine() const { return errorLine_; }

    // Reads one row; false with error() set on a problem. A row of more than
    // `maxFields` fields is a problem found before the rest is read.
    bool next(Row& row, int maxFields)
    {
        row = Row{};
        row.line = line_;
        const qsizetype start = pos_;
        for (;;) {
            // Tested before each field is read: with a limit of 3 the third field still passes,
            // and only a comma after it leads back here with 3 fields held.
            if (static_cast<int>(row.fields.size()) == maxFields) {
                fail(line_, QStringLiteral("more than %1 fields; %2").arg(maxFields).arg(tooManyHint_));
                return false;
            }
            QByteArray field;
            if (!readField(field))
                return false;
            row.fields.append(field);
            if (atEnd())
                break;
            const char c = text_[pos_];
            // A comma promises one more field, even at the end of the text, where readField then
            // gives an empty one.
            if (c == ',') {
                ++pos_;
                continue;
            }
            // readField stops at a comma, a line end or the end of the text, and the other two are
            // dealt with above, so a line end is what stands here.
            endLine();
            break;
        }
        // An empty line and a quoted empty name both give one empty field, so the first byte of
        // the row decides: a quote there makes it a record, not a line to skip.
        row.blank = row.fields.size() == 1 && row.fields[0].isEmpty() && !text_.mid(start, 1).startsWith('"');
        return true;
    }

    // The likely cause of a field too many differs between the header and the rows below it, so
    // FromCsv sets this once before the header and again after it.
    void setTooManyHint(const QString& hint) { tooManyHint_ = hint; }

private:
    void fail(int line, const QString& what)
    {
        errorLine_ = line;
        error_ = QStringLiteral("line %1: %2").arg(line).arg(what);
    }

    // Reads the byte at pos_ without a bounds check, so callers test atEnd first.
    bool atLineEnd() const { return text_[pos_] == '\n' || text_[pos_] == '\r'; }

    void endLine()
    {
        // CR LF is passed as one line end, so the line number goes up once; a lone CR or a lone LF
        // counts as a line end too.
        if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n')
            ++pos_;
        ++pos_;
        ++line_;
    }

    // Reads one field and leaves pos_ on the comma or line end behind it, or at the end of the
    // text. The caller steps over that byte. False means that fail has set the error.
    bool readField(QByteArray& field)
    {
        // Only a quote as the very first byte opens a quoted field. With a space before it the
        // field counts as unquoted, and the quote is then refused.
        if (atEnd() || text_[pos_] != '"') {
            const qsizetype from = pos_;
            while (!atEnd() && text_[pos_] != ',' && !atLineEnd()) {
                if (text_[pos_] == '"') {
                    fail(line_, QStringLiteral("a quote inside an unquoted field; quote the whole field and double "
                                               "the quotes in it"));
                    return false;
                }
                ++pos_;
            }
            field = text_.mid(from, pos_ - from);
            return true;
        }
        // An unclosed quote swallows everything to the end of the text, so the message needs the
        // line where it was opened.
        const int openedAt = line_;
        ++pos_;
        for (;;) {
            if (atEnd()) {
                fail(openedAt, QStringLiteral("a quoted field is not closed"));
                return false;
            }
            const char c = text_[pos_++];
            if (c == '"') {
                // Two quotes in a row stand for one in the field; a single one closes it, and then
                // only a comma, a line end or the end of the text may follow.
                if (!atEnd() && text_[pos_] == '"') {
                    field.append('"');
                    ++pos_;
                    continue;
                }
                if (!atEnd() && text_[pos_] != ',' && !atLineEnd()) {
                    fail(line_, QStringLiteral("text after the closing quote of a field"));
                    return false;
                }
                return true;
            }
            // pos_ is already past c, so text_[pos_] is the byte after it. A CR with an LF behind
            // it is not counted, because the LF is counted in the next round; both bytes stay in
            // the field.
            if (c == '\n' || (c == '\r' && (atEnd() || text_[pos_] != '\n')))
                ++line_;
            field.append(c);
        }
    }

    // A reference and not a copy, so the text must outlive the reader.
    const QByteArray& text_;
    qsizetype pos_ = 0;
    // The line being read, from 1; line breaks inside quoted fields count too, so messages match
    // what a text editor shows.
    int line_ = 1;
    QString error_;
    int errorLine_ = 0;
    QString tooManyHint_;
};

std::optional<QString> decodeUtf8(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error, instead of holding it
    // back for a further call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode does its work when the result is turned into a QString, so hasError has a meaning
    // only after this line.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// The first character of the text that code page 932 has no form for.
QString firstUnencodable(const QString& text)
{
    if (Cp932::CanEncode(text))
        return QString();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is taken as one character, so that an emoji is reported whole and not
        // as half a pair.
        const qsizetype len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, len);
        if (!Cp932::CanEncode(ch))
            return ch;
        i += len - 1;
    }
    return QString();
}

// A ticket field that holds Japanese text is most likely the rest of a name
// cut at an unquoted comma.
bool looksLikeText(const QByteArray& field)
{
    // Digits outside ASCII do not count as text, so a ticket written as a full-width １ is reported
    // without the hint about commas.
    for (const QChar c : QString::fromUtf8(field))
        if (c.unicode() >= 0x80 && !c.isDigit())
            return true;
    return false;
}

// Position decides: the header may stop early but may not skip or reorder, so name,ticket,c2 fails
// because c1 is due there. Name and ticket must both be present.
bool isHeader(const QList<QByteArray>& fields)
{
    if (fields.size() < 2)
        return false;
    for (int i = 0; i < fields.size(); ++i) {
        const QByteArray f = fields[i].trimmed().toLower();
        if (f != fieldName(i).toLatin1())
            return false;
    }
    return true;
}

}  // namespace

QByteArray ToCsv(const QList<FareRecord>& records)
{
    // Must match the names from fieldName, or FromCsv would refuse what this function writes.
    QByteArray out = "name,ticket";
    for (int c = 1; c <= FareRecord::kColumns; ++c)
        out += ",c" + QByteArray::number(c);
    out += '\n';
    for (const FareRecord& r : records) {
        // Only the name can need quotes; a decimal number holds no comma, quote or line break.
        out += quoted(r.stopName.toUtf8());
        out += ',' + QByteArray::number(r.ticketNumber);
        for (int c = 1; c <= FareRecord::kColumns; ++c)
            out += ',' + QByteArray::number(r.column(c));
        out += '\n';
    }
    return out;
}

Parsed FromCsv(const QByteArray& text)
{
    Parsed result;
    // Drops the records read so far, so a failed result never carries a part of the data. It
    // returns a copy of result, which callers pass straight on.
    auto fail = [&result](int line, const QString& what) {
        result.errorLine = line;
        result.error = QStringLiteral("line %1: %2").arg(line).arg(what);
        result.records.clear();
        return result;
    };

    CsvReader reader(text);
    Row row;
    reader.setTooManyHint(QStringLiteral("a line holds at most %1 (name, ticket, c1 to c150)").arg(kMaxFields));
    do {
        if (reader.atEnd())
            return fail(1, QStringLiteral("the header line name,ticket,c1,…,c150 is missing"));
        if (!reader.next(row, kMaxFields)) {
            result.errorLine = reader.errorLine();
            result.error = reader.error();
            return result;
        }
    } while (row.blank);
    if (!isHeader(row.fields)) {
        // Text separated by tabs and free of commas comes out as a single field with tabs in it,
        // which gets advice of its own.
        const bool tabs = row.fields.size() == 1 && row.fields[0].contains('\t');
        return fail(row.line, tabs ? QStringLiteral("the first line must be the header name,ticket,c1,…,c150; the file "
                                                    "is tab-separated: save it as CSV (comma-separated)")
                                   : QStringLiteral("the first line must be the header name,ticket,c1,…,c150"));
    }
    // The width of the header is the limit for every row below it: after name,ticket,c1 a row with
    // a fourth field is refused, not cut.
    const int headerFields = static_cast<int>(row.fields.size());
    // Below the header, a field too many most often comes from a name cut
    // at an unquoted comma.
    const QString commaHint = QStringLiteral("; a name that holds a comma must be quoted (\"A,B\")");
    reader.setTooManyHint(headerFields < kMaxFields
                              ? QStringLiteral("the header names only %1").arg(headerFields) + commaHint
                              : QStringLiteral("a line holds at most %1 (name, ticket, c1 to c150)").arg(kMaxFields)
                                    + commaHint);

    while (!reader.atEnd()) {
        if (!reader.next(row, headerFields)) {
            result.errorLine = reader.errorLine();
            result.error = reader.error();
            result.records.clear();
            return result;
        }
        if (row.blank)
            continue;
        // Comes after the blank rows are skipped, so these do not count towards the limit.
        if (result.records.size() == FareData::kRows)
            return fail(row.line, QStringLiteral("record %1; a fare file holds at most %2 records")
                                      .arg(FareData::kRows + 1)
                                      .arg(FareData::kRows));

        FareRecord record;
        const std::optional<QString> name = decodeUtf8(row.fields[0]);
        if (!name)
            return fail(row.line, QStringLiteral("the name is not valid UTF-8 (save the CSV as UTF-8)"));
        const QString bad = firstUnencodable(*name);
        // toUcs4 joins a surrogate pair into one code point, so an emoji prints as U+1F68C; a
        // short code is padded to four digits, E9 to 00E9.
        if (!bad.isEmpty())
            return fail(row.line,
                        QStringLiteral("the name \"%1\" has a character code page 932 cannot hold: \"%2\" "
                                       "(U+%3)")
                            .arg(*name, bad)
                            .arg(QString::number(bad.toUcs4().value(0), 16).toUpper().rightJustified(4, u'0')));
        const int nameBytes = Cp932::ByteLength(*name);
        if (nameBytes > kMaxNameBytes)
            return fail(row.line, QStringLiteral("the name is %1 bytes in code page 932; at most %2 fit")
                                      .arg(nameBytes)
                                      .arg(kMaxNameBytes));
        record.stopName = *name;

        // Starts behind the name. Fields the row lacks are not visited, so their columns keep the
        // value of a new FareRecord.
        for (int i = 1; i < row.fields.size(); ++i) {
            // Spaces are dropped around numbers only; those in the name above are kept.
            const QByteArray f = row.fields[i].trimmed();
            qint16 value = 0;
            // Fare columns as a spreadsheet saves them (1,200 or １７０円).
            const std::optional<int> spreadsheet =
                i >= 2 ? FareTable::Number(QString::fromUtf8(f), -32768, 32767, true) : std::nullopt;
            // A value that Number understands is taken, a blank field keeps the 0 from above, and
            // the rest is checked by hand to tell a malformed number from one out of range. The
            // ticket never takes the first way, so 1,200 in quotes is refused there.
            if (spreadsheet) {
                value = static_cast<qint16>(*spreadsheet);
            } else if (!FareTable::IsBlank(QString::fromUtf8(f))) {
                bool digits = true;
                const qsizetype from = (f[0] == '-' || f[0] == '+') ? 1 : 0;
                for (qsizetype k = from; k < f.size(); ++k)
                    digits = digits && f[k] >= '0' && f[k] <= '9';
                // The second test catches a sign with nothing behind it, for which the loop above
                // never runs.
                if (!digits || from == f.size())
                    return fail(row.line,
                                QStringLiteral("%1 is not a whole number: \"%2\"%3")
                                    .arg(fieldName(i), QString::fromUtf8(f.left(40)),
                                         i == 1 && looksLikeText(f) ? QStringLiteral("; a name that holds a comma "
                                                                                     "must be quoted (\"A,B\")")
                                                                    : QString()));
                bool ok = false;
                // Only digits and a sign are left here, so a failed conversion means a number too
                // long for 64 bits; it gets the same message as any other value out of range.
                const qlonglong v = f.toLongLong(&ok);
                if (!ok || v < -32768 || v > 32767)
                    return fail(row.line, QStringLiteral("%1 is %2, outside -32768 to 32767")
                                              .arg(fieldName(i), QString::fromLatin1(f.left(40))));
                value = static_cast<qint16>(v);
            }
            // The columns array is indexed by column number: field 2 is c1 and goes to columns[1].
            if (i == 1)
                record.ticketNumber = value;
            else
                record.columns[static_cast<size_t>(i - 1)] = value;
        }
        result.records.append(record);
    }
    return result;
}

// Only a file that cannot be read or an impossible record count stops the export. Other oddities
// still give CSV, with a warning for each.
Export ExportFile(const QString& hy3Path)
{
    Export result;
    FareFileContents contents;
    try {
        contents = ReadFareFile(hy3Path);
    } catch (const EngineError& e) {
        result.error = QStringLiteral("%1: %2").arg(hy3Path, e.description());
        return result;
    }
    // The count can be negative: the bytes FF FF arrive here as -1.
    if (contents.recordCount < 0 || contents.recordCount > FareData::kRows) {
        result.error = QStringLiteral("%1: declares %2 records; a fare file holds 0 to %3")
                           .arg(hy3Path)
                           .arg(contents.recordCount)
                           .arg(FareData::kRows);
        return result;
    }
    if (contents.recordCount == 0)
        result.warnings
            << QStringLiteral("%1: declares no records; the board takes it for an unregistered route").arg(hy3Path);
    if (contents.endedEarly)
        result.warnings << QStringLiteral(
                               "%1: ends before its %2 records are complete; what is missing reads as "
                               "empty names and zeros")
                               .arg(hy3Path)
                               .arg(contents.recordCount);
    // Names arrive already decoded, so bytes that could not be decoded show only as the
    // replacement character.
    for (int i = 0; i < contents.records.size(); ++i)
        if (contents.records[i].stopName.contains(QChar(QChar::ReplacementCharacter)))
            result.warnings << QStringLiteral(
                                   "%1: record %2: the name has bytes code page 932 cannot decode, "
                                   "written as U+FFFD")
                                   .arg(hy3Path)
                                   .arg(i + 1);
    result.csv = ToCsv(contents.records);
    return result;
}

// Warnings are appended to the list and may be there even when the write then fails, so the
// returned text alone tells success.
QString ImportFile(const QString& csvPath, const QString& hy3Path, QStringList* warnings, const PageSettings& pages)
{
    const RegularFile::Contents in = RegularFile::Read(csvPath, kMaxCsvBytes);
    if (in.tooLarge)
        return QStringLiteral("%1: is more than %2 bytes, far more than any fare data").arg(csvPath).arg(kMaxCsvBytes);
    if (!in.ok())
        return in.error;
    // A spreadsheet saves CSV as code page 932; what is neither is refused
    // by FromCsv at the line that is not UTF-8.
    const TextEncoding::Utf8Text text = TextEncoding::AsUtf8(in.bytes);
    const Parsed parsed = FromCsv(text.ok() ? text.bytes : in.bytes);
    if (!parsed.ok())
        return QStringLiteral("%1: %2").arg(csvPath, parsed.error);
    if (warnings && text.fromCp932)
        *warnings << TextEncoding::Cp932Warning(csvPath);

    // A short route is still written; this check and the one on ticket numbers only warn.
    if (warnings && parsed.records.size() < 2)
        *warnings << QStringLiteral("%1: holds %2 record%3; the reset refuses a route of fewer than 2 stops")
                         .arg(hy3Path)
                         .arg(parsed.records.size())
                         .arg(parsed.records.size() == 1 ? "" : "s");
    if (warnings) {
        for (int r = 0; r < parsed.records.size(); ++r)
            if (parsed.records[r].ticketNumber > TicketPages::ShownNumbers(pages))
                *warnings << QStringLiteral("%1: record %2: ticket number %3 is above %4 and is not shown on the board")
                                 .arg(hy3Path)
                                 .arg(r + 1)
                                 .arg(parsed.records[r].ticketNumber)
                                 .arg(TicketPages::ShownNumbers(pages));
    }
    QSaveFile out(hy3Path);
    if (!out.open(QIODevice::WriteOnly))
        return QStringLiteral("%1: cannot write: %2").arg(hy3Path, out.errorString());
    // The result needs no check here: QSaveFile remembers a failed write, and commit then returns
    // false and leaves the target as it was.
    out.write(EncodeFareFile(parsed.records));
    if (!out.commit())
        return QStringLiteral("%1: cannot write: %2").arg(hy3Path, out.errorString());
    return QString();
}

}  // namespace Hy3Csv
