/*
 * Turns a route's CSV timetable into a TripTimetable and back. Read fetches the bytes under a size
 * limit and hands them to Parse, which decodes them, checks the header and then builds one trip
 * per row through SplitLine and TripTime::Parse. Encode goes the other way with Quoted and
 * TripTime::Format, so its quoting has to stay in step with what SplitLine accepts. Failures are
 * not thrown: the first one fills `error` and ends the reading, and the table may then still hold
 * the trips read before it, so callers check ok() first.
 */
#include "TripTimetable.h"

#include "FileLookup.h"
#include "RegularFile.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace {

// The order counts: Parse compares the header with this list, then takes fields 0, 1 and 2 of a
// row by position, and Encode writes the list as it stands.
const QStringList kLeadingColumns = {QStringLiteral("trip_id"), QStringLiteral("service_id"),
                                     QStringLiteral("trip_headsign")};

// One line of the file into its fields: a field in double quotes may hold
// commas and doubled quotes; others are taken as they stand, less the
// surrounding blanks.
bool SplitLine(const QString& line, QStringList& fields)
{
    // The caller reuses one list for all lines, so the last line's fields must go first. After a
    // false return the list holds just the fields before the bad one.
    fields.clear();
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (true) {
        QString field;
        while (i < n && (line[i] == u' ' || line[i] == u'\t'))
            ++i;
        if (i < n && line[i] == u'"') {
            ++i;
            while (true) {
                if (i >= n)
                    return false;  // a quote that never closes
                if (line[i] == u'"') {
                    // Two quotes in a row stand for one quote inside the field; a single one
                    // closes it. So "a""b" reads as a"b.
                    if (i + 1 < n && line[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            while (i < n && (line[i] == u' ' || line[i] == u'\t'))
                ++i;
            if (i < n && line[i] != u',')
                return false;  // text after the closing quote
        } else {
            // A quote that is not the field's first character has no special meaning here and is
            // kept as text.
            const qsizetype comma = line.indexOf(u',', i);
            const qsizetype end = comma < 0 ? n : comma;
            field = line.mid(i, end - i).trimmed();
            i = end;
        }
        fields << field;
        if (i >= n)
            return true;
        // The loop goes round once more even when the comma was the last character, so "a," gives
        // two fields, the second one empty.
        ++i;  // the comma
    }
}

QString Quoted(const QString& text)
{
    // Blanks at either end need quotes as well, because SplitLine trims a field that has none.
    if (!text.contains(u',') && !text.contains(u'"') && text.trimmed() == text)
        return text;
    QString out = text;
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

QString Problem(int line, const QString& what)
{
    return QStringLiteral("line %1: %2").arg(line).arg(what);
}

}  // namespace

int TimetableTrip::FirstDeparture() const
{
    // Goes in stop order and does not look for the smallest time: 07:10 followed by 07:00 gives
    // 07:10.
    for (int t : departures)
        if (t != kNoTime)
            return t;
    return kNoTime;
}

int TripTimetable::Find(const QString& tripId) const
{
    // A linear search with an exact, case-sensitive match. Parse runs it once per row to refuse a
    // repeated trip_id, so its cost grows with the square of the number of trips.
    for (int i = 0; i < trips.size(); ++i)
        if (trips[i].tripId == tripId)
            return i;
    return -1;
}

QList<int> TripTimetable::ByFirstDeparture() const
{
    QList<int> order;
    for (int i = 0; i < trips.size(); ++i)
        order << i;
    // The sort must be stable to keep trips with equal first departures in file order. kNoTime is
    // -1 and would come first if compared as it is, hence the INT_MAX key.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        // Trips without any time go last.
        const auto key = [this](int i) {
            const int t = trips[i].FirstDeparture();
            return t == TimetableTrip::kNoTime ? INT_MAX : t;
        };
        return key(a) < key(b);
    });
    return order;
}

TripTimetable TripTimetable::Parse(const QByteArray& bytes)
{
    TripTimetable table;
    // Stateless makes a sequence cut off at the end of the bytes count as an error, where the
    // decoder would otherwise wait for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        table.error = QStringLiteral("the file is not UTF-8 text");
        return table;
    }
    // A byte order mark left in the text would become part of the first header field, which would
    // then not equal trip_id.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Lines are cut before quotes are looked at, so a quoted field cannot run over a line break.
    const QStringList lines = text.split(u'\n');
    QStringList fields;
    bool headerRead = false;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        // Skipped blank lines are counted too, so the number in a message matches what an editor
        // shows.
        const int lineNo = i + 1;
        if (!SplitLine(line, fields)) {
            table.error = Problem(lineNo, QStringLiteral("a quoted field is not closed where it should be"));
            return table;
        }
        if (!headerRead) {
            // Three leading columns and two stops make five fields at least; names and order must
            // match exactly.
            if (fields.size() < kLeadingColumns.size() + 2
                || fields.mid(0, kLeadingColumns.size()) != kLeadingColumns) {
                table.error =
                    Problem(lineNo, QStringLiteral("the header must start with trip_id,service_id,trip_headsign "
                                                   "and name at least two stops"));
                return table;
            }
            table.stopNames = fields.mid(kLeadingColumns.size());
            headerRead = true;
            continue;
        }
        const int expected = static_cast<int>(kLeadingColumns.size()) + table.stopCount();
        if (fields.size() > expected) {
            table.error =
                Problem(lineNo, QStringLiteral("%1 fields where the header has %2").arg(fields.size()).arg(expected));
            return table;
        }
        // Padding a short row keeps the indexing below in range, even for a row with nothing but a
        // trip_id. With three stops, a row of four fields gains two empty ones, which read as
        // kNoTime.
        while (fields.size() < expected)
            fields << QString();
        TimetableTrip trip;
        trip.tripId = fields[0];
        trip.serviceId = fields[1];
        trip.headsign = fields[2];
        if (trip.tripId.isEmpty()) {
            table.error = Problem(lineNo, QStringLiteral("the trip has no trip_id"));
            return table;
        }
        if (table.Find(trip.tripId) >= 0) {
            table.error = Problem(lineNo, QStringLiteral("trip_id %1 is given twice").arg(trip.tripId));
            return table;
        }
        for (int s = 0; s < table.stopCount(); ++s) {
            const int t = TripTime::Parse(fields[kLeadingColumns.size() + s]);
            // kNoTime (-1) is a valid result for a stop without a time; just the -2 of an
            // unreadable text falls below it.
            if (t < TimetableTrip::kNoTime) {
                table.error = Problem(lineNo, QStringLiteral("\"%1\" at stop %2 is no time of the form HH:MM:SS")
                                                  .arg(fields[kLeadingColumns.size() + s].left(20))
                                                  .arg(s + 1));
                return table;
            }
            trip.departures << t;
        }
        table.trips << trip;
    }
    // Also reached when the file holds nothing but blank lines. A header without trips is
    // accepted.
    if (!headerRead)
        table.error = QStringLiteral("the file is empty");
    return table;
}

QByteArray TripTimetable::Encode(const TripTimetable& table)
{
    QStringList header = kLeadingColumns;
    for (const QString& name : table.stopNames)
        header << Quoted(name);
    QString out = header.join(u',') + u'\n';
    for (const TimetableTrip& trip : table.trips) {
        QStringList fields{Quoted(trip.tripId), Quoted(trip.serviceId), Quoted(trip.headsign)};
        // A missing time becomes an empty field, which TripTime::Parse turns back into kNoTime.
        for (int t : trip.departures)
            fields << (t == TimetableTrip::kNoTime ? QString() : TripTime::Format(t));
        out += fields.join(u',') + u'\n';
    }
    return out.toUtf8();
}

TripTimetable TripTimetable::Read(const QString& path)
{
    TripTimetable table;
    const QString name = QFileInfo(path).fileName();
    const RegularFile::Contents file = RegularFile::Read(path, kMaxFileBytes);
    if (file.tooLarge) {
        table.error = QStringLiteral("%1 is larger than %2 MiB").arg(name).arg(kMaxFileBytes / (1024 * 1024));
        return table;
    }
    if (!file.ok()) {
        table.error = file.error;
        return table;
    }
    // Parse does not know the path, so the file's name is put before its message here.
    table = Parse(file.bytes);
    if (!table.ok())
        table.error = name + QStringLiteral(": ") + table.error;
    return table;
}

QString TripTimetable::PathFor(const QString& announceFolder, const QString& routeStem)
{
    return FileLookup::Resolve(FileLookup::WithTrailingSlash(announceFolder) + routeStem + QStringLiteral("tt.csv"));
}

namespace TripTime {

int Parse(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return TimetableTrip::kNoTime;
    const QStringList parts = t.split(u':');
    if (parts.size() != 3)
        return -2;
    int values[3];
    for (int i = 0; i < 3; ++i) {
        const QString& part = parts[i];
        // Hours may have one to three digits here, minutes and seconds exactly two. The length
        // limit also keeps toInt from overflowing.
        if (part.isEmpty() || part.size() > 3 || (i > 0 && part.size() != 2))
            return -2;
        // toInt alone would accept a sign, as in "+5", so each character must be an ASCII digit.
        if (!std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return -2;
        values[i] = part.toInt();
    }
    if (values[1] > 59 || values[2] > 59 || values[0] > 99)
        return -2;
    // 7:05:30 gives 25200 + 300 + 30 = 25530.
    return values[0] * 3600 + values[1] * 60 + values[2];
}

QString Format(int seconds)
{
    // Hours are not wrapped at 24: 90000 gives 25:00:00.
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace TripTime
