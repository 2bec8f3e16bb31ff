#pragma once

#include "AnnounceLine.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The announcement data file: code page 932 text, three fields a record
// (Text, StepFlag, SoundFlag). A comma or a line end closes each field and
// the fields are taken three at a time in order, so a record that does not
// carry exactly three fields shifts every record after it. A text in double
// quotes may hold commas. Blank lines are skipped: they are neither counted
// nor read.
namespace TapeFile {

struct Content {
    // False for a file that cannot be used: missing or unreadable, without
    // lines, with a flag that is not a 16-bit whole number (a zero fraction,
    // "1.0" or "1.", is allowed), with a last record cut short, or with more
    // records than lines.
    bool ok = false;
    qint32 lineCount = 0;
    // lineCount entries (lines 1..lineCount); entries past the last record
    // stay empty.
    QList<AnnounceLine> lines;
    // For a file that cannot be used: the line of the file where it goes
    // wrong, counting blank lines too (0 for a missing or empty file), and
    // why, for the people who write the files.
    qint32 refusedLine = 0;
    QString refusal;
};

Content Parse(const QByteArray& bytes);

// One line's fields as Parse splits them: a text in double quotes runs to the
// next quote and whatever follows it up to the comma is dropped; unquoted
// fields lose their surrounding blanks.
QStringList SplitFields(QStringView line);
// A flag field as Parse takes it: empty is 0, a zero fraction ("1.0", "1.")
// is allowed; anything else that is no 16-bit whole number is none.
std::optional<qint16> ReadFlag(const QString& field);
Content Read(const QString& path);

// The file of a route: folder (a "/" added when missing), the route stem,
// then "tp.csv"; a name differing only in case is found too.
QString PathFor(const QString& announceFolder, const QString& routeStem);
// The route's own readings beside it: the same, ending in "yomi.csv".
QString ReadingsPathFor(const QString& announceFolder, const QString& routeStem);

}  // namespace TapeFile
