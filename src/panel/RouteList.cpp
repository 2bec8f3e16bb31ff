/*
 * Builds the list of routes that the fare folder offers and the menu text for each. Read picks one
 * file per route number by its name, then walks the records of that file from length to length,
 * decoding just the names it needs. A file that fails any check on the way yields no entry, so
 * callers see complete routes only. Caption later shortens and escapes the names, which are kept
 * in full in the entries.
 */
#include "RouteList.h"

#include "Cp932.h"
#include "FareData.h"
#include "FareFile.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <optional>

namespace {

constexpr int kMinRecords = 2;
constexpr int kNameChars = 24;
// Ticket number and columns, after the name.
constexpr qint64 kAfterName = FareFile::kFixedBytes - 2;

// The route number a file name stands for, when the reset can find the file
// by that number.
std::optional<int> RouteNumberOf(const QString& fileName)
{
    if (!fileName.endsWith(QStringLiteral(".hy3"), Qt::CaseInsensitive))
        return std::nullopt;
    const QString stem = fileName.chopped(4);
    // "0.hy3" is route 0, while "012.hy3" is refused for its leading zero. Five digits at most
    // also keep the number within an int.
    if (stem.isEmpty() || stem.size() > 5 || (stem.size() > 1 && stem.front() == u'0'))
        return std::nullopt;
    for (QChar ch : stem) {
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
    }
    return stem.toInt();
}

bool ReadInt16(QFile& file, qint64 at, quint16* value)
{
    char bytes[2];
    if (!file.seek(at) || file.read(bytes, 2) != 2)
        return false;
    *value = qFromLittleEndian<quint16>(bytes);
    return true;
}

std::optional<RouteListEntry> ReadRoute(const QString& path, int number)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file.size();
    quint16 rawCount = 0;
    if (!ReadInt16(file, 0, &rawCount))
        return std::nullopt;
    // The count is read as signed, so the bytes FF FF give -1 and fail the lower bound instead of
    // passing as 65535.
    const int count = static_cast<qint16>(rawCount);
    if (count < kMinRecords || count > FareData::kRows)
        return std::nullopt;

    RouteListEntry route;
    route.number = number;
    qint64 at = 2;
    // The middle record is 3 of 5 and 2 of 4. With 2 records it is 1, which the choice below takes
    // as the first stop, so `middleStop` stays empty.
    const int middle = (count + 1) / 2;
    for (int r = 1; r <= count; ++r) {
        quint16 length = 0;
        if (!ReadInt16(file, at, &length))
            return std::nullopt;
        const qint64 end = at + 2 + length + kAfterName;
        // Seeking beyond the end of a file can succeed, so each record is checked against the size
        // before the walk moves on.
        if (end > size)
            return std::nullopt;
        if (r == 1 || r == count || r == middle) {
            // ReadInt16 has left the file position just after the length, where the name begins.
            const QByteArray name = file.read(length);
            if (name.size() != length)
                return std::nullopt;
            (r == 1 ? route.firstStop : r == count ? route.lastStop : route.middleStop) = Cp932::Decode(name);
        }
        at = end;
    }
    // The halfway stop is kept for loops alone, as it could not be known before the last record
    // whether the route is one.
    if (route.firstStop != route.lastStop)
        route.middleStop.clear();
    return route;
}

QString MenuText(QString name)
{
    // A name of 25 characters becomes 23 and the ellipsis, 24 in all. The cut comes before "&" is
    // doubled, so it cannot split a pair and the limit counts what the user sees.
    if (name.size() > kNameChars)
        name = name.left(kNameChars - 1) + QChar(0x2026);
    name.replace(QLatin1Char('\t'), QLatin1Char(' '));
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return name;
}

}  // namespace

namespace RouteList {

QList<RouteListEntry> Read(const QString& fareFolder)
{
    const QDir dir(fareFolder.isEmpty() ? QStringLiteral(".") : fareFolder);
    // The exact name wins over one that differs in case, as for the reset.
    QHash<int, QString> files;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Readable)) {
        const std::optional<int> number = RouteNumberOf(name);
        if (!number)
            continue;
        const bool exact = name.endsWith(QStringLiteral(".hy3"));
        // On a system that tells case apart, "12.HY3" and "12.hy3" can both exist. The exact one
        // replaces whatever was stored; another spelling is taken just when the number is still
        // free.
        if (exact || !files.contains(*number))
            files.insert(*number, name);
    }

    QList<RouteListEntry> routes;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (std::optional<RouteListEntry> route = ReadRoute(dir.filePath(it.value()), it.key()))
            routes.append(*route);
    }
    // QHash has no fixed order, so the sort gives the menu its order; the numbers are unique,
    // being the keys.
    std::sort(routes.begin(), routes.end(),
              [](const RouteListEntry& a, const RouteListEntry& b) { return a.number < b.number; });
    return routes;
}

QString Caption(const RouteListEntry& route)
{
    // A loop whose middle stop is missing or has the same name as its ends falls through to the
    // short form, as naming it would tell nothing.
    if (route.firstStop == route.lastStop && !route.middleStop.isEmpty() && route.middleStop != route.firstStop)
        return QStringLiteral("%1: %2 → %3 → %4")
            .arg(route.number)
            .arg(MenuText(route.firstStop), MenuText(route.middleStop), MenuText(route.lastStop));
    return QStringLiteral("%1: %2 → %3").arg(route.number).arg(MenuText(route.firstStop), MenuText(route.lastStop));
}

}  // namespace RouteList
