// karuteo-gtfs: lists the routes of a GTFS / GTFS-JP feed and writes one of
// them as a fare data file and an announcement file.

#include "CommandLineAnswers.h"
#include "GtfsFeed.h"
#include "PageSettings.h"
#include "ProgramPaths.h"
#include "RouteFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace {

// Turns a command line into one call, reports on it and returns the exit status. main picks routes
// or convert; both open the feed through GtfsFeed::Open, which hands back no feed and an error
// text on failure. Results go to standard output; errors, warnings and the usage text printed by
// usageError go to standard error, so the output can be piped. convert does its checks before it
// touches the disk, and nothing is shared between the functions but their arguments and return
// values.
const char kUsage[] =
    "usage: karuteo-gtfs routes FEED\n"
    "       karuteo-gtfs convert FEED ROUTE_ID [--direction 0|1] [--trip TRIP_ID]\n"
    "                    [--number N] [--out-dir DIR] [--force] [--keep-width]\n"
    "                    [--keep-platform] [--without-fares]\n"
    "\n"
    "FEED is a GTFS or GTFS-JP feed: a .zip file or a folder of its .txt files.\n"
    "\n"
    "routes   prints the feed's routes as a tab-separated table: route_id, the\n"
    "         board number, route_short_name, route_long_name, direction_id,\n"
    "         trips, stops of the main stop pattern, first and last stop\n"
    "convert  writes N.hy3 and Ntp.csv for the route into DIR (default: the\n"
    "         current folder), and the feed's readings of the names in Ntp.csv\n"
    "         into Nyomi.csv (表記,読み in UTF-8, as yomi.csv): all or none\n"
    "\n"
    "  --direction 0|1  only the trips of this direction\n"
    "  --trip TRIP_ID   the stops of this trip instead of the main stop pattern\n"
    "                   (the stop sequence most of the route's trips share)\n"
    "  --number N       the route number N (1 to 99999); default: the digits of\n"
    "                   route_short_name\n"
    "  --out-dir DIR    where the files go; made when it is missing\n"
    "  --force          replace the route's files when they are there already\n"
    "  --keep-width     keep half-width letters, digits and kana in the names\n"
    "  --keep-platform  keep a platform in a stop's name (末吉橋１番のりば); by\n"
    "                   default a stop without a parent station is named\n"
    "                   without it (末吉橋)\n"
    "  --without-fares  names and announcements only, every fare 0, for a feed\n"
    "                   whose fare_rules.txt or fare_attributes.txt is broken\n"
    "\n"
    "Choose column 150 as the step sound column in the sound options: it holds\n"
    "1, 2 (a station or a hospital) or 3 (the last stop).\n"
    "\n"
    "Warnings on standard error (the files are written all the same) tell what\n"
    "the board will not show: ticket numbers above 30 when karuteo turns no\n"
    "pages (karuteo-pages.ini beside its settings file), stops without a fare.\n"
    "While it turns them, the board shows up to 149 ticket numbers in pages of\n"
    "30, and the summary says in how many.\n"
    "\n"
    "--help prints this text, --version the program's version.\n"
    "\n"
    "Exit status: 0 done, 1 bad input (nothing is written), 2 wrong command line.\n";

void printLine(FILE* to, const QString& text)
{
    // The text goes in as an argument of "%s", so a percent sign in a route name or path is
    // printed as it is and not read as a format.
    std::fprintf(to, "%s\n", text.toUtf8().constData());
}

void printError(const QString& text)
{
    printLine(stderr, QStringLiteral("karuteo-gtfs: ") + text);
}

// Returns the status 2 itself, so that a caller can write "return usageError(...)". Without a
// reason only the usage text appears.
int usageError(const QString& why = QString())
{
    if (!why.isEmpty())
        printError(why);
    std::fputs(kUsage, stderr);
    return 2;
}

// A table cell: tabs and line breaks in the data would break the table.
QString cell(QString text)
{
    // An empty field becomes "-", so that no column of the table is blank to the eye or to a tool
    // that splits on runs of white space.
    if (text.isEmpty())
        return QStringLiteral("-");
    // Works on the parameter's own copy, so the caller's FeedRoute keeps its text. One character
    // replaces one character: "a\tb" becomes "a b".
    for (QChar& c : text)
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    return text;
}

int routes(const QString& path)
{
    QString error;
    const std::unique_ptr<GtfsFeed> feed = GtfsFeed::Open(path, &error);
    if (!feed) {
        printError(error);
        return 1;
    }
    // On standard error, so that a feed with warnings still gives a clean table on standard
    // output.
    for (const QString& w : feed->warnings())
        printError(QStringLiteral("warning: ") + w);
    printLine(stdout, QStringLiteral("route_id\tnumber\troute_short_name\troute_long_name\tdirection_id\ttrips\tstops\t"
                                     "first_stop\tlast_stop"));
    for (const FeedRoute& r : feed->Routes())
        printLine(stdout, QStringList{cell(r.routeId), r.boardNumber, cell(r.shortName), cell(r.longName),
                                      cell(r.directionId), QString::number(r.tripCount), QString::number(r.stopCount),
                                      cell(r.firstStop), cell(r.lastStop)}
                              .join(u'\t'));
    return 0;
}

// "a", "a and b", "a, b and c".
QString Listed(const QStringList& items)
{
    // One item comes back as it is and no items give an empty string; without this branch last()
    // would be called on an empty list.
    if (items.size() < 2)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.last();
}

// Takes the arguments after the word "convert" and needs at least two, the feed and the route_id,
// which main has checked. The order is: parse, read and convert the feed, settle the number, look
// for existing files, make the folder, write, report. Returns 0, 1 or 2 as the usage text says.
int convert(const QStringList& args)
{
    ConvertOptions options;
    const QString path = args[0];
    options.routeId = args[1];
    // Empty until --number is seen, which serves twice: a second --number is refused, and the
    // feed's own suggestion is used when none was given.
    std::optional<int> number;
    QString outDir = QStringLiteral(".");
    bool directionGiven = false;
    bool tripGiven = false;
    bool outGiven = false;
    bool force = false;
    // Starts behind the feed and the route_id. Options that take no value are handled first and go
    // on to the next argument; repeating one of them changes nothing.
    for (qsizetype i = 2; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--keep-width")) {
            options.keepWidth = true;
            continue;
        }
        if (a == QLatin1String("--keep-platform")) {
            options.keepPlatform = true;
            continue;
        }
        if (a == QLatin1String("--force")) {
            force = true;
            continue;
        }
        if (a == QLatin1String("--without-fares")) {
            options.withoutFares = true;
            continue;
        }
        // The name is checked before its value is looked for, so a misspelt option at the end of
        // the line is called unknown and not short of a value.
        if (a != QLatin1String("--direction") && a != QLatin1String("--trip") && a != QLatin1String("--number")
            && a != QLatin1String("--out-dir"))
            return usageError(QStringLiteral("unknown option %1").arg(a));
        if (i + 1 >= args.size())
            return usageError(QStringLiteral("%1 needs a value").arg(a));
        // Steps over the value, so the loop does not read it as an option. It is taken whatever it
        // looks like, which lets a trip_id begin with "--".
        const QString value = args[++i];
        if (a == QLatin1String("--direction")) {
            if (directionGiven || (value != QLatin1String("0") && value != QLatin1String("1")))
                return usageError(QStringLiteral("--direction takes 0 or 1, once"));
            directionGiven = true;
            options.direction = value.toInt();
        } else if (a == QLatin1String("--trip")) {
            if (tripGiven || value.isEmpty())
                return usageError(QStringLiteral("--trip takes one trip_id, once"));
            tripGiven = true;
            options.tripId = value;
        } else if (a == QLatin1String("--number")) {
            bool ok = false;
            const int n = value.toInt(&ok);
            // toInt accepts a leading plus sign, so "+5" has to be refused by its text. A second
            // --number ends here too, as number is already set.
            if (number || !ok || n < RouteFiles::kMinNumber || n > RouteFiles::kMaxNumber || value.startsWith(u'+'))
                return usageError(QStringLiteral("--number takes a route number from 1 to 99999, once"));
            number = n;
        } else {
            if (outGiven || value.isEmpty())
                return usageError(QStringLiteral("--out-dir takes one folder, once"));
            outGiven = true;
            outDir = value;
        }
    }

    QString error;
    // The route's stop times are kept as the feed is read, so that they
    // need no second reading.
    const std::unique_ptr<GtfsFeed> feed = GtfsFeed::Open(path, &error, options.routeId);
    if (!feed) {
        printError(error);
        return 1;
    }
    const FeedConversion conversion = feed->Convert(options);
    if (!conversion.route.ok()) {
        printError(conversion.route.error);
        // Added only when the fare files are at fault, since leaving the fares out would not help
        // with, say, an unknown route_id.
        if (conversion.fareFilesBroken)
            printError(
                QStringLiteral("give --without-fares to write the route's names and announcements with every "
                               "fare 0"));
        return 1;
    }
    // A number from the command line wins over the suggested one. It cannot be 0, because the
    // range check refuses that, so 0 here means that the feed offered none.
    const int n = number.value_or(conversion.suggestedNumber);
    if (n == 0) {
        printError(QStringLiteral("route %1: its route_short_name has no route number in it; give one with --number")
                       .arg(options.routeId));
        return 1;
    }
    const QString tapePath = RouteFiles::TapePath(outDir, n);
    QStringList paths;
    // Built with the same route, number and folders that Write gets below, so that the check for
    // existing files looks at the paths of this very conversion.
    for (const RouteFiles::File& f : RouteFiles::FilesOf(conversion.route, n, outDir, outDir))
        paths << f.path;
    const QStringList there = RouteFiles::Existing(paths);
    // Comes before mkpath and Write, so a refusal leaves the folder as it was. One file already
    // there is enough to refuse them all.
    if (!there.isEmpty() && !force) {
        printError(QStringLiteral("%1 %2 there already; give --force to replace %3")
                       .arg(Listed(there), there.size() == 1 ? "is" : "are", there.size() == 1 ? "it" : "them"));
        return 1;
    }
    // What the old announcement file was, for the summary.
    const int oldTapeLines = RouteFiles::TapeLineCount(tapePath);
    // mkpath makes missing parent folders as well and succeeds when the folder exists already, so
    // the default "." passes.
    if (!QDir().mkpath(outDir)) {
        printError(QStringLiteral("%1: cannot make the folder").arg(QDir::toNativeSeparators(outDir)));
        return 1;
    }
    error = RouteFiles::Write(conversion.route, n, outDir, outDir);
    if (!error.isEmpty()) {
        printError(error);
        return 1;
    }
    // Judged as the simulator beside this tool shows ticket numbers past 30.
    const PageSettings pages = PageSettingsFile::Read(
        PageSettingsFile::PathBeside(ProgramPaths::SettingsFilePathOf(QStringLiteral("karuteo"))));
    // Printed once the files are written, so a conversion that stops earlier shows its error
    // without these warnings.
    for (const QString& w : feed->warnings() + conversion.route.warnings + conversion.route.FareWarnings(pages))
        printError(QStringLiteral("warning: ") + w);
    QStringList written;
    for (const QString& written1 : paths)
        written << QDir::toNativeSeparators(written1);
    printLine(stdout, QStringLiteral("wrote ") + Listed(written));
    // With --without-fares the summary's own line about fares is swapped for one that says why
    // they are all 0; the other lines pass unchanged.
    for (const QString& line : conversion.route.SummaryLines(pages))
        printLine(stdout, options.withoutFares && line.startsWith(QLatin1String("fares: "))
                              ? QStringLiteral("fares: left out (--without-fares), every fare is 0")
                              : line);
    // Speaks up only when the count differs: an old file of 2 lines replaced by 20 is reported, 20
    // replaced by 20 is not.
    if (oldTapeLines >= 0 && oldTapeLines != conversion.route.announcements.size())
        printLine(stdout, QStringLiteral("replaced %1, which had %2 announcement line%3 where this route has %4")
                              .arg(QDir::toNativeSeparators(tapePath))
                              .arg(oldTapeLines)
                              .arg(oldTapeLines == 1 ? "" : "s")
                              .arg(conversion.route.announcements.size()));
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Answered before the application object exists, so --help and --version need no Qt set-up. An
    // empty result means that neither was asked for.
    if (const std::optional<int> status = CommandLineAnswers::HelpOrVersion(argc, argv, "karuteo-gtfs", kUsage))
        return *status;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);

    // routes takes exactly one feed, so an extra argument falls through to the usage text; convert
    // takes a feed, a route_id and any options after them.
    if (args.size() == 2 && args[0] == QLatin1String("routes"))
        return routes(args[1]);
    if (args.size() >= 3 && args[0] == QLatin1String("convert"))
        return convert(args.mid(1));
    return usageError();
}
