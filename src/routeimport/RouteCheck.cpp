/*
 * Looks through a folder for fare files and announcement files and collects lines of text on the
 * faults found. CheckFolder lists the folder once and goes over the names twice: the fare files
 * first, which give stop counts, then the announcement files, which are held against the count of
 * the same route number. One problems list is handed down through readFile, checkFare and
 * checkTape, so its order is the order of the checks. A count of 0 stands for a fare file that is
 * absent or unusable and turns the comparison off.
 */
#include "RouteCheck.h"

#include "ChimeiCells.h"
#include "Cp932.h"
#include "CsvTable.h"
#include "FareData.h"
#include "FareFile.h"
#include "RegularFile.h"
#include "TapeFile.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace RouteCheck {

namespace {

// Larger files are not announcement or fare data anyway.
constexpr qint64 kMaxBytes = 64 * 1024 * 1024;

// An empty result means the reason is already in `problems`, so the caller just skips the file.
std::optional<QByteArray> readFile(const QString& path, QStringList& problems)
{
    const RegularFile::Contents f = RegularFile::Read(path, kMaxBytes);
    if (f.tooLarge) {
        problems << QStringLiteral("%1: is more than %2 bytes, far more than route data").arg(path).arg(kMaxBytes);
        return std::nullopt;
    }
    if (!f.ok()) {
        problems << f.error;
        return std::nullopt;
    }
    return f.bytes;
}

// `stops` is the record count of the matching fare file, or 0 when there is none to compare with.
// The checks go on after a fault, so one pass reports the faults of the whole file.
void checkTape(const QString& path, const QByteArray& bytes, int stops, QStringList& problems)
{
    bool nonAscii = false;
    for (const char c : bytes)
        nonAscii = nonAscii || (static_cast<unsigned char>(c) >= 0x80);
    // A file of ASCII bytes alone is valid UTF-8 too, so at least one high byte is required before
    // the file is taken for UTF-8. The line reported is that of the first such byte, found by
    // counting the line feeds before it.
    if (nonAscii && FirstInvalidUtf8(bytes) < 0) {
        const qsizetype first =
            std::find_if(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })
            - bytes.begin();
        problems << QStringLiteral(
                        "%1: line %2: the file is UTF-8, but announcement files are read as code page 932 "
                        "(Shift_JIS), so it would be spoken as mojibake; save it as Shift_JIS")
                        .arg(path)
                        .arg(1 + bytes.left(first).count('\n'));
    }
    const QString text = Cp932::Decode(bytes);
    // CRLF has to come first in the pattern: otherwise it would split as two breaks and the line
    // numbers would run ahead of the file's.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    int records = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.trimmed().isEmpty())
            continue;
        // Blank lines count towards the line number but not towards the records. A line with the
        // wrong number of fields has been counted by the time it is refused.
        ++records;
        const int lineNo = i + 1;
        // Testing for equality reports the excess once, at the first line too many: with 12 stops
        // that is the 13th line that is not blank.
        if (stops > 0 && records == stops + 1)
            problems << QStringLiteral("%1: line %2: more announcement lines than the %3 stops of its fare data file")
                            .arg(path)
                            .arg(lineNo)
                            .arg(stops);
        const QStringList fields = TapeFile::SplitFields(line);
        if (fields.size() != 3) {
            problems << QStringLiteral(
                            "%1: line %2: %3 field%4; a line holds three (text, StepFlag, SoundFlag); quote "
                            "a text that holds an ASCII comma")
                            .arg(path)
                            .arg(lineNo)
                            .arg(fields.size())
                            .arg(fields.size() == 1 ? "" : "s");
            continue;
        }
        const std::optional<qint16> step = TapeFile::ReadFlag(fields[1]);
        const std::optional<qint16> sound = TapeFile::ReadFlag(fields[2]);
        // One problem at most is reported for the flags of a line, StepFlag before SoundFlag. The
        // range tests dereference both values, so they must stay behind this test.
        if (!step || !sound)
            problems << QStringLiteral("%1: line %2: %3 \"%4\" is not a whole number, so the file is not loaded")
                            .arg(path)
                            .arg(lineNo)
                            .arg(!step ? QStringLiteral("StepFlag") : QStringLiteral("SoundFlag"))
                            .arg(!step ? fields[1] : fields[2]);
        else if (*step < 0 || *step > 1)
            problems
                << QStringLiteral("%1: line %2: StepFlag %3 is out of range (0 or 1)").arg(path).arg(lineNo).arg(*step);
        else if (*sound < 0 || *sound > 3)
            problems << QStringLiteral("%1: line %2: SoundFlag %3 is out of range (0 to 3)")
                            .arg(path)
                            .arg(lineNo)
                            .arg(*sound);
    }
}

// The records a fare file declares, or 0 when it cannot be used.
int checkFare(const QString& path, const QByteArray& bytes, const PageSettings& pages, QStringList& problems,
              QStringList* notes)
{
    const int shown = TicketPages::ShownNumbers(pages);
    const FareFileContents contents = DecodeFareFile(bytes);
    const int count = contents.recordCount;
    // The declared count is judged before the records are looked at. Returning 0 also keeps
    // checkTape from comparing against a count that cannot be used.
    if (count < 2 || count > FareData::kRows) {
        problems << QStringLiteral("%1: declares %2 record%3; the reset takes a route of 2 to %4 stops")
                        .arg(path)
                        .arg(count)
                        .arg(count == 1 ? "" : "s")
                        .arg(FareData::kRows);
        return 0;
    }
    if (contents.endedEarly)
        problems << QStringLiteral(
                        "%1: ends before its %2 records are complete; what is missing reads as empty names "
                        "and zeros")
                        .arg(path)
                        .arg(count);
    // A long route has many such records; one line says it for the file.
    int unshown = 0;
    // With 30 numbers shown and tickets 28, 31 and 35, the loop ends with highestShown 28, unshown
    // 2, firstUnshown 2 (counted from 1) and highest 35.
    int highest = 0;
    int firstUnshown = 0;
    int highestShown = 0;
    for (int r = 0; r < contents.records.size(); ++r) {
        const FareRecord& rec = contents.records[r];
        if (rec.ticketNumber <= shown)
            highestShown = std::max(highestShown, static_cast<int>(rec.ticketNumber));
        if (rec.ticketNumber > shown) {
            if (unshown++ == 0)
                firstUnshown = r + 1;
            highest = std::max(highest, static_cast<int>(rec.ticketNumber));
        }
        const int cells = NameCells(rec.stopName);
        if (cells > kMaxNameCells)
            problems << QStringLiteral("%1: record %2: the name takes %3 cells; the strip shows at most %4")
                            .arg(path)
                            .arg(r + 1)
                            .arg(cells)
                            .arg(kMaxNameCells);
    }
    // With a single such record, `highest` is that record's own number.
    if (unshown == 1)
        problems << QStringLiteral("%1: record %2: ticket number %3 is above %4 and is not shown on the board")
                        .arg(path)
                        .arg(firstUnshown)
                        .arg(highest)
                        .arg(shown);
    else if (unshown > 1)
        problems << QStringLiteral(
                        "%1: %2 records from record %3 issue ticket numbers above %4 (up to %5), which "
                        "are not shown on the board")
                        .arg(path)
                        .arg(unshown)
                        .arg(firstUnshown)
                        .arg(shown)
                        .arg(highest);
    // The phrase is built from the highest number that is shown, so a ticket above the limit does
    // not add to the pages. An empty phrase gives no note.
    const QString paged = TicketPages::PagesPhrase(highestShown, pages);
    if (notes && !paged.isEmpty())
        *notes << QStringLiteral("%1: ticket numbers up to %2, %3").arg(path).arg(highestShown).arg(paged);
    return count;
}

}  // namespace

// Counts in code page 932 bytes grouped into cells, not in QString characters, so that the width
// follows the encoded form of the name.
int NameCells(const QString& name)
{
    return static_cast<int>(ChimeiCells::Cut(Cp932::Encode(name)).size());
}

// `error` must point to a string, as it is written without a test when the folder is missing. The
// list is empty in that case too, so a caller has to look at `error` before taking an empty list
// for a folder without problems.
QStringList CheckFolder(const QString& folder, QString* error, const PageSettings& pages, QStringList* notes)
{
    QStringList problems;
    const QDir dir(folder);
    if (!dir.exists()) {
        *error = QStringLiteral("%1: no such folder").arg(folder);
        return problems;
    }
    // The leading zeros stay outside the captured group, so 007.hy3 and 7tp.csv both give "7" and
    // are matched as one route.
    static const QRegularExpression farePattern(QStringLiteral("^0*(\\d+)\\.hy3$"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tapePattern(QStringLiteral("^0*(\\d+)tp\\.csv$"),
                                                QRegularExpression::CaseInsensitiveOption);
    // Pipes, devices, broken links and folders under a data file's name are
    // listed too, so that each is refused by its name.
    const QStringList names =
        dir.entryList(QDir::Files | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    // Keyed by the number without its zeros. When two fare files share a number, the one later in
    // the name order replaces the count of the earlier.
    QHash<QString, int> stops;
    for (const QString& name : names) {
        const QRegularExpressionMatch m = farePattern.match(name);
        if (!m.hasMatch())
            continue;
        const QString path = dir.filePath(name);
        if (const std::optional<QByteArray> bytes = readFile(path, problems))
            stops.insert(m.captured(1), checkFare(path, *bytes, pages, problems, notes));
    }
    // This needs the finished map of the first pass: in name order alone, an announcement file
    // could come up before its fare file had been counted.
    for (const QString& name : names) {
        const QRegularExpressionMatch m = tapePattern.match(name);
        if (!m.hasMatch())
            continue;
        const QString path = dir.filePath(name);
        if (const std::optional<QByteArray> bytes = readFile(path, problems))
            checkTape(path, *bytes, stops.value(m.captured(1), 0), problems);
    }
    return problems;
}

}  // namespace RouteCheck
