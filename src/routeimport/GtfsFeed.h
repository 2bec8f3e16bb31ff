#pragma once

#include "FeedArchive.h"
#include "RouteBuilder.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// One line of the route table: a route in one direction of its trips.
struct FeedRoute {
    QString routeId;
    QString boardNumber;  // the digits of route_short_name, or "-"
    QString shortName;
    QString longName;
    QString directionId;  // "0", "1", or "" when the trips give none
    int tripCount = 0;
    int stopCount = 0;  // of the main stop pattern
    QString firstStop;
    QString lastStop;
};

struct ConvertOptions {
    QString routeId;
    int direction = -1;  // 0 or 1; -1 takes the trips of both
    QString tripId;      // empty: the main stop pattern
    bool keepWidth = false;
    // Names as the feed gives them, with a platform at the end of a stop
    // that has no parent station.
    bool keepPlatform = false;
    // Names and announcements only: fare_attributes.txt and fare_rules.txt
    // are not read, and every fare is 0.
    bool withoutFares = false;
};

// A route of a feed, converted: the built route and the number its files
// would take (0 when route_short_name has no digits).
struct FeedConversion {
    BuiltRoute route;
    int suggestedNumber = 0;
    // The route was refused for a fault in fare_attributes.txt or
    // fare_rules.txt; withoutFares would convert it.
    bool fareFilesBroken = false;
};

// A GTFS or GTFS-JP feed: its routes, trips and stops, and how many stop
// times each trip has, read when the feed is opened; the stop times of the
// route to convert, its fares and the translations are read by Convert.
class GtfsFeed {
public:
    // Reads a .zip or a folder. On failure returns nullptr with `error` set
    // to one line naming the file, the line and the problem.
    // The stop times are read in pieces and kept as per-trip counts. With
    // `keepRoute` the feed is read for that route alone: only its trips are
    // kept (whole, so that converting it needs no second reading), Routes()
    // counts only them, and Convert takes no other route.
    static std::unique_ptr<GtfsFeed> Open(const QString& path, QString* error, const QString& keepRoute = QString());
    static std::unique_ptr<GtfsFeed> Open(std::unique_ptr<FeedArchive> archive, QString* error,
                                          const QString& keepRoute = QString());
    Q_DISABLE_COPY_MOVE(GtfsFeed)
    ~GtfsFeed();

    // The route table, in the order of routes.txt, direction 0 before 1.
    QList<FeedRoute> Routes() const;

    // The route's stop pattern, names, readings and fares. Errors (no such
    // route or trip, a broken fare file) come back in route.error.
    FeedConversion Convert(const ConvertOptions& options) const;

    // Problems that do not stop the feed from being used (a file read as
    // code page 932).
    const QStringList& warnings() const { return warnings_; }

    // The digits of a route_short_name as a number ("川56" gives 56,
    // full-width digits count too); 0 when it has none or they are above
    // 99999.
    static int NumberFromName(const QString& shortName);

private:
    struct Data;
    GtfsFeed();

    std::unique_ptr<FeedArchive> archive_;
    std::unique_ptr<Data> d_;
    QStringList warnings_;
};
