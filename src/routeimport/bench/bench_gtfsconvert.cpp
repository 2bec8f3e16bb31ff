// Converting one route of a large feed, as `karuteo-gtfs convert` does:
// opening the feed (routes, trips, 25 000 stop times, stops) and converting
// one route against 50 000 fare rules, from a folder and from a zip file.
// The feed is made up: 40 routes over 400 stops, each stop its own fare zone.

#include "GtfsFeed.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <zip.h>
#include <cstdlib>

namespace {

// These sizes give 25 000 / 50 = 500 trips and 50 000 / 40 = 1 250 fare rules a route. A route's
// 50 stops allow 50 * 49 = 2 450 ordered pairs, so the rules fit; makeFeed stops the program if
// changed values no longer come out even.
constexpr int kRoutes = 40;
constexpr int kStops = 400;
constexpr int kStopsPerTrip = 50;
constexpr int kStopTimes = 25000;
constexpr int kFareRules = 50000;

QHash<QString, QByteArray> makeFeed()
{
    QHash<QString, QByteArray> files;
    QByteArray stops = "stop_id,stop_name,stop_lat,stop_lon,zone_id\n";
    for (int s = 0; s < kStops; ++s)
        stops += "S" + QByteArray::number(s) + ",停留所" + QByteArray::number(s) + "番地前,35.0,139.0,Z"
                 + QByteArray::number(s) + "\n";
    QByteArray routes = "route_id,agency_id,route_short_name,route_long_name,route_type\n";
    for (int r = 0; r < kRoutes; ++r)
        routes += "R" + QByteArray::number(r) + ",A,系" + QByteArray::number(r + 1) + ",路線,3\n";
    QByteArray trips = "route_id,service_id,trip_id,trip_headsign,direction_id\n";
    QByteArray times = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
    const int tripCount = kStopTimes / kStopsPerTrip;
    for (int t = 0; t < tripCount; ++t) {
        // The trips are dealt out in turn: of 500, routes 0 to 19 get 13 and the others 12.
        const int route = t % kRoutes;
        trips += "R" + QByteArray::number(route) + ",平日,T" + QByteArray::number(t) + ",終点行き,0\n";
        for (int k = 0; k < kStopsPerTrip; ++k) {
            // Route r starts at stop 7r and takes the next 50, so neighbouring routes share 43
            // stops. The same formula is used for the rules below, and the two must agree for the
            // fares to fit the trips.
            const int stop = (route * 7 + k) % kStops;
            times += "T" + QByteArray::number(t) + ",8:00:00,8:00:00,S" + QByteArray::number(stop) + ","
                     + QByteArray::number(k + 1) + "\n";
        }
    }
    QByteArray prices = "fare_id,price,currency_type,payment_method,transfers\n";
    for (int p = 0; p < 20; ++p)
        prices += "F" + QByteArray::number(p) + "," + QByteArray::number(160 + 10 * p) + ",JPY,0,0\n";
    QByteArray rules = "fare_id,route_id,origin_id,destination_id,contains_id\n";
    const int perRoute = kFareRules / kRoutes;
    for (int r = 0; r < kRoutes; ++r) {
        int written = 0;
        // Both ways between the route's stops, the fare by the stops between.
        for (int i = 0; i < kStopsPerTrip && written < perRoute; ++i)
            for (int j = 0; j < kStopsPerTrip && written < perRoute; ++j) {
                if (i == j)
                    continue;
                const int from = (r * 7 + i) % kStops;
                const int to = (r * 7 + j) % kStops;
                // Three stops further on is one fare higher: 10 stops apart gives 10 / 3 = 3, fare
                // F3 at 190 yen. The widest gap, 49, gives F16, within the 20 fares.
                rules += "F" + QByteArray::number(std::abs(j - i) / 3 % 20) + ",R" + QByteArray::number(r) + ",Z"
                         + QByteArray::number(from) + ",Z" + QByteArray::number(to) + ",\n";
                ++written;
            }
    }
    // The extra line in each count is the header.
    if (rules.count('\n') != kFareRules + 1 || times.count('\n') != kStopTimes + 1)
        qFatal("the made-up feed has the wrong size");
    files.insert(QStringLiteral("stops.txt"), stops);
    files.insert(QStringLiteral("routes.txt"), routes);
    files.insert(QStringLiteral("trips.txt"), trips);
    files.insert(QStringLiteral("stop_times.txt"), times);
    files.insert(QStringLiteral("fare_attributes.txt"), prices);
    files.insert(QStringLiteral("fare_rules.txt"), rules);
    return files;
}

// The same feed on disk twice, as a folder and as a zip file. `bytes` is the uncompressed size,
// and the temporary folder is removed with the object.
struct Feed {
    QTemporaryDir dir;
    QString folder;
    QString zip;
    qint64 bytes = 0;

    Feed()
    {
        const QHash<QString, QByteArray> files = makeFeed();
        folder = dir.filePath(QStringLiteral("feed"));
        zip = dir.filePath(QStringLiteral("feed.zip"));
        QDir().mkpath(folder);
        int code = 0;
        zip_t* z = zip_open(QFile::encodeName(zip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        for (auto it = files.begin(); it != files.end(); ++it) {
            QFile f(QDir(folder).filePath(it.key()));
            if (!f.open(QIODevice::WriteOnly) || f.write(it.value()) != it.value().size())
                qFatal("cannot write the feed");
            bytes += it.value().size();
            // The last argument, 0, leaves the data in our hands: libzip reads it from `files`
            // when zip_close writes the archive, so the map must live until then.
            zip_source_t* s =
                zip_source_buffer(z, it.value().constData(), static_cast<zip_uint64_t>(it.value().size()), 0);
            zip_file_add(z, it.key().toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
        }
        if (!z || zip_close(z) != 0)
            qFatal("cannot write the zip");
    }
};

// Built at the first call. The benchmarks make that call while passing a path to convert, before
// the timed loop starts, so making the feed is not measured.
const Feed& feed()
{
    static const Feed f;
    return f;
}

void convert(benchmark::State& state, const QString& path)
{
    ConvertOptions options;
    options.routeId = QStringLiteral("R0");
    int stops = 0;
    for (auto _ : state) {
        QString error;
        // The feed is opened anew in each iteration, since opening is part of what is measured.
        const std::unique_ptr<GtfsFeed> f = GtfsFeed::Open(path, &error);
        if (!f) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        const FeedConversion c = f->Convert(options);
        if (!c.route.ok()) {
            state.SkipWithError(qPrintable(c.route.error));
            return;
        }
        stops = c.route.summary.stops;
        benchmark::DoNotOptimize(c.route.records.data());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["stops"] = stops;
    state.counters["feed_MiB"] = static_cast<double>(feed().bytes) / (1024.0 * 1024.0);
    // ru_maxrss is in KiB on Linux and is the peak of the whole process so far. It includes making
    // the feed and whichever benchmark ran before, so compare the two peaks from separate runs.
    state.counters["peak_RSS_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ConvertFromFolder(benchmark::State& state)
{
    convert(state, feed().folder);
}

void BM_ConvertFromZip(benchmark::State& state)
{
    convert(state, feed().zip);
}

}  // namespace

BENCHMARK(BM_ConvertFromFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertFromZip)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
