// Measures karuteo-gtfs on a made-up feed the size of a big city operator's
// (5 000 stops, 2 000 routes, 3 million stop times, 1 million fare rules,
// some 175 MB), beside a plain streaming Python script doing the same work
// (bigfeed.py, beside this file): `convert` of one 32-stop route and
// `routes`. Each figure is a whole process's: wall time and peak resident
// memory (getrusage of the child). With --scale 3.5 the feed is some 600 MB.
//
//   measure_bigfeed [--scale S] [--runs N] [--keep DIR]

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>

extern char** environ;

namespace {

// At scale 1 these give 3 000 000 / 32 = 93 750 trips, nearly 47 a route.
constexpr int kStops = 5000;
constexpr int kRoutes = 2000;
constexpr int kStopsPerTrip = 32;
constexpr int kStopTimes = 3000000;
constexpr int kFareRules = 1000000;
constexpr int kFares = 60;

// Buffered writing of one file of the feed.
class Out {
public:
    explicit Out(const QString& path) : file_(path)
    {
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
    }
    // The rest of the buffer is written here, so a file is complete only once its Out is gone.
    // That is why makeFeed wraps its files in blocks.
    ~Out() { flush(); }
    Out& operator<<(const QByteArray& text)
    {
        buf_ += text;
        // Collecting about 1 MiB before a write keeps millions of short pieces from becoming as
        // many calls on the file.
        if (buf_.size() > (1 << 20))
            flush();
        return *this;
    }
    Out& operator<<(const char* text) { return *this << QByteArray(text); }
    Out& operator<<(qint64 n) { return *this << QByteArray::number(n); }

private:
    void flush()
    {
        if (file_.write(buf_) != buf_.size())
            qFatal("cannot write %s", qPrintable(file_.fileName()));
        buf_.clear();
    }
    QFile file_;
    QByteArray buf_;
};

// A number already wider than `width` is kept whole, not cut.
QByteArray pad(qint64 n, int width)
{
    return QByteArray::number(n).rightJustified(width, '0');
}

// `minutes` counts from midnight: 305 gives 05:05:00.
QByteArray clock(int minutes)
{
    return pad(minutes / 60, 2) + ':' + pad(minutes % 60, 2) + ":00";
}

// Route r runs over stops stopOf(r, 0..31); each stop is its own fare zone.
int stopOf(int route, int k)
{
    // The last step is 31 * 157 = 4 867, less than 5 000, so a route's 32 stops are all different.
    // Route 42 starts at stop 546 and ends at (546 + 4 867) % 5 000 = 413.
    return (route * 13 + k * 157) % kStops;
}

// `scale` applies to the stop times and the fare rules; the numbers of stops and routes stay the
// same.
void makeFeed(const QString& folder, double scale)
{
    QDir().mkpath(folder);
    const QDir dir(folder);
    {
        Out o(dir.filePath(QStringLiteral("agency.txt")));
        o << "agency_id,agency_name,agency_url,agency_timezone,agency_lang\n"
             "A1,大都市交通局,https://example.invalid/,Asia/Tokyo,ja\n";
    }
    {
        Out o(dir.filePath(QStringLiteral("stops.txt")));
        o << "stop_id,stop_name,stop_lat,stop_lon,zone_id,location_type,parent_station\n";
        for (int s = 0; s < kStops; ++s)
            o << "S" << pad(s, 5) << ",停留所" << s << "丁目,35." << pad(s, 6) << ",139." << pad(s, 6) << ",Z"
              << pad(s, 5) << ",0,\n";
    }
    {
        Out o(dir.filePath(QStringLiteral("routes.txt")));
        o << "route_id,agency_id,route_short_name,route_long_name,route_type,route_color,route_text_color\n";
        for (int r = 0; r < kRoutes; ++r)
            o << "R" << pad(r, 4) << ",A1,系統" << (r + 1) << ",停留所" << stopOf(r, 0) << "丁目～停留所"
              << stopOf(r, kStopsPerTrip - 1) << "丁目,3,00703C,FFFFFF\n";
    }
    // Widened to 64 bits, as are the counters that run up to it. Scale 3.5 gives 10 500 000 stop
    // times and 328 125 trips.
    const qint64 stopTimes = static_cast<qint64>(kStopTimes * scale);
    const qint64 trips = stopTimes / kStopsPerTrip;
    {
        Out t(dir.filePath(QStringLiteral("trips.txt")));
        Out st(dir.filePath(QStringLiteral("stop_times.txt")));
        t << "route_id,service_id,trip_id,trip_headsign,direction_id,block_id,shape_id,wheelchair_accessible\n";
        st << "trip_id,arrival_time,departure_time,stop_id,stop_sequence,stop_headsign,pickup_type,drop_off_type\n";
        for (qint64 n = 0; n < trips; ++n) {
            // Trips go round the routes, and the direction changes with each round: trip 2 042 is
            // route 42, round 1, direction 1. Route and round together make the trip id unique.
            const int route = static_cast<int>(n % kRoutes);
            const int direction = static_cast<int>((n / kRoutes) % 2);
            const QByteArray id = "R" + pad(route, 4) + "_平日_" + QByteArray::number(n / kRoutes);
            const int last = direction == 0 ? stopOf(route, kStopsPerTrip - 1) : stopOf(route, 0);
            t << "R" << pad(route, 4) << ",平日," << id << ",停留所" << last << "丁目行き," << direction << ",B"
              << pad(n % 5000, 4) << ",SH" << pad(route, 4) << ",1\n";
            // Round 0 leaves at 5:00 and each later round 7 minutes after the one before, wrapping
            // after 1 000 minutes. The latest start is minute 1 299 and the trip takes 62 more, so
            // times end by 22:41 and do not pass midnight.
            const int start = 300 + static_cast<int>((n / kRoutes) * 7 % 1000);
            for (int k = 0; k < kStopsPerTrip; ++k) {
                const int stop = stopOf(route, direction == 0 ? k : kStopsPerTrip - 1 - k);
                const QByteArray at = clock(start + 2 * k);
                st << id << "," << at << "," << at << ",S" << pad(stop, 5) << "," << (k + 1) << ",,0,0\n";
            }
        }
    }
    {
        Out o(dir.filePath(QStringLiteral("fare_attributes.txt")));
        o << "fare_id,price,currency_type,payment_method,transfers,transfer_duration\n";
        for (int f = 0; f < kFares; ++f)
            o << "F" << pad(f, 3) << "," << (180 + 10 * f) << ",JPY,0,0,\n";
    }
    {
        Out o(dir.filePath(QStringLiteral("fare_rules.txt")));
        o << "fare_id,route_id,origin_id,destination_id,contains_id\n";
        const qint64 rules = static_cast<qint64>(kFareRules * scale);
        // Between the stops of each route, the fare by the stops between
        // them: first onwards (all of direction 0), then back, until the
        // rules are all written.
        qint64 written = 0;
        for (const bool onwards : {true, false})
            for (int i = 0; i < kStopsPerTrip && written < rules; ++i)
                for (int j = 0; j < kStopsPerTrip && written < rules; ++j) {
                    if ((i < j) != onwards || i == j)
                        continue;
                    // The routes are the innermost loop, so a limit reached midway leaves routes
                    // at most one pair of stops apart. At scale 1 the 496 onward pairs give 992
                    // 000 rules, and the remaining 8 000 are the first 4 pairs back.
                    for (int r = 0; r < kRoutes && written < rules; ++r, ++written)
                        o << "F" << pad(std::abs(j - i) * 2 % kFares, 3) << ",R" << pad(r, 4) << ",Z"
                          << pad(stopOf(r, i), 5) << ",Z" << pad(stopOf(r, j), 5) << ",\n";
                }
    }
}

struct Figure {
    double seconds = 0;
    long peakKiB = 0;
    int status = -1;
};

// Runs one command to its end with its output discarded, so that printing to a terminal does not
// count in the time.
Figure run(const QStringList& command)
{
    QList<QByteArray> args;
    for (const QString& a : command)
        args << a.toLocal8Bit();
    // argv holds pointers into the arrays of `args`, so `args` must be complete before they are
    // taken and must outlive the spawn. The null at the end is how the child finds the end of its
    // arguments.
    QList<char*> argv;
    for (QByteArray& a : args)
        argv << a.data();
    argv << nullptr;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    QElapsedTimer timer;
    // Started before the spawn, so that the start of the process is part of the figure.
    timer.start();
    pid_t pid = 0;
    Figure f;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        qFatal("cannot run %s", argv[0]);
    int status = 0;
    struct rusage usage {};
    // wait4 gives the usage of this child alone; getrusage for children would give the largest
    // peak of those waited for so far.
    wait4(pid, &status, 0, &usage);
    f.seconds = timer.nsecsElapsed() / 1e9;
    f.peakKiB = usage.ru_maxrss;
    // A child ended by a signal has no exit code and gets -1, which `best` treats as a failure
    // like any other status but 0.
    f.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    posix_spawn_file_actions_destroy(&actions);
    return f;
}

// The best of `runs` (the least disturbed by other work on the machine).
Figure best(const QStringList& command, int runs)
{
    Figure b;
    for (int i = 0; i < runs; ++i) {
        const Figure f = run(command);
        if (f.status != 0)
            qFatal("%s exited with %d", qPrintable(command.join(u' ')), f.status);
        // Time and peak memory are each the lowest seen and may come from different runs. With
        // `runs` at 0 or below nothing is run and the figure stays at zero.
        if (i == 0 || f.seconds < b.seconds)
            b.seconds = f.seconds;
        b.peakKiB = i == 0 ? f.peakKiB : std::min(b.peakKiB, f.peakKiB);
        b.status = f.status;
    }
    return b;
}

qint64 folderBytes(const QString& folder)
{
    qint64 total = 0;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files))
        total += f.size();
    return total;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    double scale = 1.0;
    int runs = 3;
    QString keep;
    const QStringList args = app.arguments();
    // Options are read as pairs of name and value. An unknown name is passed over with its value,
    // and a last argument without a value is ignored.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--scale"))
            scale = args[i + 1].toDouble();
        else if (args[i] == QLatin1String("--runs"))
            runs = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--keep"))
            keep = args[i + 1];
    }
    QTemporaryDir temp;
    const QString folder = keep.isEmpty() ? temp.filePath(QStringLiteral("feed")) : keep;
    // A kept folder that already holds stops.txt is used as it is, without writing the feed again.
    // The stop times printed below are worked out from --scale, so give the scale the folder was
    // made with.
    if (!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("stops.txt"))))
        makeFeed(folder, scale);
    // The output goes to the temporary folder even with --keep, so a kept feed folder holds the
    // feed alone.
    const QString out = temp.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    std::printf("feed: %s, %.0f MB, %lld stop times\n", qPrintable(folder), folderBytes(folder) / 1e6,
                static_cast<long long>(kStopTimes * scale));

    // Both macros have to be defined as string literals by the build.
    const QString tool = QStringLiteral(GTFS_TOOL);
    const QString script = QStringLiteral(BIGFEED_SCRIPT);
    const QString route = QStringLiteral("R0042");
    struct Case {
        const char* what;
        QStringList ours;
        QStringList python;
    };
    const Case cases[] = {
        {"convert (one 32-stop route)",
         {tool, QStringLiteral("convert"), folder, route, QStringLiteral("--direction"), QStringLiteral("0"),
          QStringLiteral("--out-dir"), out, QStringLiteral("--force")},
         {QStringLiteral("python3"), script, QStringLiteral("convert"), folder, route, QStringLiteral("0")}},
        {"routes",
         {tool, QStringLiteral("routes"), folder},
         {QStringLiteral("python3"), script, QStringLiteral("routes"), folder}},
    };
    std::printf("%-28s %12s %12s   %12s %12s\n", "", "karuteo-gtfs", "", "python3", "");
    std::printf("%-28s %12s %12s   %12s %12s\n", "", "seconds", "peak MiB", "seconds", "peak MiB");
    for (const Case& c : cases) {
        // The two programs run one after the other, so they do not compete for the machine.
        const Figure ours = best(c.ours, runs);
        const Figure python = best(c.python, runs);
        std::printf("%-28s %12.2f %12.1f   %12.2f %12.1f\n", c.what, ours.seconds, ours.peakKiB / 1024.0,
                    python.seconds, python.peakKiB / 1024.0);
        // Shows each row as soon as it is measured, even into a pipe, and keeps it if a later
        // command fails and ends the program.
        std::fflush(stdout);
    }
    return 0;
}
