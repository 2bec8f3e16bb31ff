#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One trip of a route's timetable: the departure at each stop of the route's
// stop pattern, in seconds after midnight of its service day (past 24:00:00
// allowed), or kNoTime where the feed gives none.
struct TimetableTrip {
    static constexpr int kNoTime = -1;

    QString tripId;
    QString serviceId;
    QString headsign;
    QList<int> departures;

    // The first stop's departure, or the first time given; kNoTime when the
    // trip has no time at all.
    int FirstDeparture() const;
};

// The timetable file of route N, Ntt.csv beside its announcement file: UTF-8,
// a header line (trip_id,service_id,trip_headsign, then the stops' names),
// then a line per trip with its times as HH:MM:SS.
struct TripTimetable {
    // Files past this size are not timetables of one route.
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

    QStringList stopNames;
    QList<TimetableTrip> trips;
    // One line naming the file's line and what is wrong; empty when read.
    QString error;

    bool ok() const { return error.isEmpty(); }
    int stopCount() const { return static_cast<int>(stopNames.size()); }
    // The index of a trip, or -1.
    int Find(const QString& tripId) const;
    // The trips' indices by first departure, then by file order.
    QList<int> ByFirstDeparture() const;

    static TripTimetable Parse(const QByteArray& bytes);
    static QByteArray Encode(const TripTimetable& table);
    // Reads a regular file of at most kMaxFileBytes; `error` says why not.
    static TripTimetable Read(const QString& path);
    // The file of a route: folder (a "/" added when missing), the route stem,
    // then "tt.csv"; a name differing only in case is found too.
    static QString PathFor(const QString& announceFolder, const QString& routeStem);
};

namespace TripTime {

// "7:05:00" or "25:10:30" to seconds; kNoTime for an empty text, and -2 for
// one that is no time.
int Parse(const QString& text);
// Seconds to HH:MM:SS, hours past 23 kept as they are.
QString Format(int seconds);

}  // namespace TripTime
