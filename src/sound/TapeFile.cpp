/*
 * Turns a route's announcement file into numbered lines of text with two flags each. Read finds
 * and loads the bytes, and Parse decodes them, cuts every non-blank line into one flat list of
 * fields and then takes that list three at a time. A second list, kept in step with the first,
 * remembers which file line each field came from, so a refusal can point at it. A result is usable
 * only when ok is set, which happens as the last step.
 */
#include "TapeFile.h"

#include "Cp932.h"
#include "FileLookup.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

// Only space and tab count here, so a full-width space stays part of a text. Parse's test for
// blank lines uses isSpace and is wider: a line of nothing but full-width spaces is skipped.
bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Splits one line into its fields. A field starting with a double quote
// runs to the next quote; whatever stands between that quote and the next
// comma is dropped. Unquoted fields lose their surrounding blanks.
void AppendFields(QStringView line, QStringList& fields)
{
    qsizetype i = 0;
    const qsizetype n = line.size();
    // Each pass adds one field, even an empty one, so "a,1," gives "a", "1" and "". A quoted field
    // such as "a,b" followed by x keeps a,b and drops the x; without a closing quote it runs to
    // the end of the line.
    for (;;) {
        while (i < n && IsBlank(line[i]))
            ++i;
        QString field;
        if (i < n && line[i] == u'"') {
            const qsizetype close = line.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? n : close;
            field = line.mid(i + 1, end - i - 1).toString();
            i = close < 0 ? n : close + 1;
            while (i < n && line[i] != u',')
                ++i;
        } else {
            qsizetype end = i;
            while (end < n && line[end] != u',')
                ++end;
            field = line.mid(i, end - i).toString();
            while (!field.isEmpty() && IsBlank(field.back()))
                field.chop(1);
            i = end;
        }
        fields.append(field);
        if (i >= n)
            return;
        ++i;  // the comma
    }
}

}  // namespace

namespace TapeFile {

QStringList SplitFields(QStringView line)
{
    QStringList fields;
    AppendFields(line, fields);
    return fields;
}

std::optional<qint16> ReadFlag(const QString& field)
{
    QString text = field.trimmed();
    if (text.isEmpty())
        return qint16(0);
    // Spreadsheets may save a whole number as "1.0" or "1."; the original
    // reader took those as the number. Any other fraction is no flag.
    const qsizetype point = text.indexOf(u'.');
    // "1.0" and "1." are cut to "1", the latter because an empty fraction passes the test. "1.5"
    // and ".0" give no flag.
    if (point >= 0) {
        const QStringView fraction = QStringView(text).mid(point + 1);
        if (point == 0 || !std::all_of(fraction.begin(), fraction.end(), [](QChar c) { return c == u'0'; }))
            return std::nullopt;
        text.truncate(point);
    }
    bool ok = false;
    // Read as int first so that the range can be checked; casting 40000 straight to 16 bits would
    // turn it into -25536.
    const int value = text.toInt(&ok, 10);
    if (!ok || value < -32768 || value > 32767)
        return std::nullopt;
    return static_cast<qint16>(value);
}

Content Parse(const QByteArray& bytes)
{
    Content content;
    QString text = Cp932::Decode(bytes);
    // The pairs must go first. Replacing single carriage returns before them would make two line
    // ends of each pair and double the line numbers reported.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');

    QStringList fields;
    QList<qint32> fieldLines;  // the file's line of each field
    qint32 lineCount = 0;
    qint32 fileLine = 0;
    qint32 firstOddLine = 0;  // the first line without exactly three fields
    for (QStringView line : QStringView(text).split(u'\n')) {
        ++fileLine;
        bool blank = true;
        for (QChar c : line)
            blank = blank && c.isSpace();
        if (blank)
            continue;
        ++lineCount;
        const qsizetype before = fields.size();
        AppendFields(line, fields);
        fieldLines.insert(fieldLines.size(), fields.size() - before, fileLine);
        if (fields.size() - before != 3 && firstOddLine == 0)
            firstOddLine = fileLine;
    }
    if (lineCount == 0) {
        content.refusal = QStringLiteral("the file has no lines");
        return content;
    }
    // Lines of two and four fields make six together and pass this test, but the shifted fields
    // are then usually caught as bad flags: "a,1" and "b,1,0,0" put "b" in the first record's
    // SoundFlag. When the test does refuse, some line had other than three fields, so firstOddLine
    // is set.
    if (fields.size() % 3 != 0 || fields.size() / 3 > lineCount) {
        content.refusedLine = firstOddLine;
        content.refusal = QStringLiteral("a line must hold exactly three fields (a comma in an unquoted text?)");
        return content;
    }

    content.lines.resize(lineCount);
    for (qsizetype r = 0; r < fields.size() / 3; ++r) {
        const auto step = ReadFlag(fields[r * 3 + 1]);
        const auto sound = ReadFlag(fields[r * 3 + 2]);
        if (!step || !sound) {
            // A fresh object drops the records already filled in, so a refused file never hands
            // out part of its lines. The index points at StepFlag if that one is bad, otherwise at
            // SoundFlag.
            Content refused;
            refused.refusedLine = fieldLines[r * 3 + (step ? 2 : 1)];
            refused.refusal = QStringLiteral("StepFlag and SoundFlag must be whole numbers from -32768 to 32767");
            return refused;
        }
        content.lines[r] = AnnounceLine{fields[r * 3], *step, *sound};
    }
    content.lineCount = lineCount;
    content.ok = true;
    return content;
}

Content Read(const QString& path)
{
    const QString resolved = FileLookup::Resolve(path);
    if (!QFileInfo(resolved).isFile())
        return {};
    QFile file(resolved);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // A read that broke off midway is refused, since the bytes so far could parse as a shorter but
    // valid file.
    if (file.error() != QFileDevice::NoError)
        return {};
    return Parse(bytes);
}

QString PathFor(const QString& announceFolder, const QString& routeStem)
{
    return FileLookup::WithTrailingSlash(announceFolder) + routeStem + QStringLiteral("tp.csv");
}

QString ReadingsPathFor(const QString& announceFolder, const QString& routeStem)
{
    return FileLookup::WithTrailingSlash(announceFolder) + routeStem + QStringLiteral("yomi.csv");
}

}  // namespace TapeFile
