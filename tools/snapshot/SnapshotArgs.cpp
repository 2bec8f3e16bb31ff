/*
 * Turns the words of a command line into a checked set of options for one snapshot run, or into a
 * single message saying what is wrong. Two small helpers decide what counts as digits and as a
 * number in range; the parsing method registers the options with Qt's parser, then tests them in a
 * fixed order and stops at the first failure. Some tests read fields that earlier ones filled, so
 * the order matters. Files, folders and trips are not looked up here: only the form of the words
 * is judged, and the run itself finds out whether they exist.
 */
#include "SnapshotArgs.h"

#include "TripTimetable.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

// Compares with the characters 0 to 9 rather than asking QChar::isDigit(), which would also take
// full-width and other scripts' digits. Signs, blanks and decimal points fail too. An empty text
// passes only when minLength is 0.
bool AllDigits(const QString& text, int minLength, int maxLength)
{
    if (text.size() < minLength || text.size() > maxLength)
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Gives the number, or nothing when the text is not plain digits or lies outside minimum to
// maximum, both ends included. Leading zeros are accepted, so "007" gives 7, while "-1" and "+5"
// are refused by the digit test.
std::optional<int> WholeNumber(const QString& text, int minimum, int maximum)
{
    // Nine digits make at most 999999999, which fits a 32-bit int, so toInt() cannot overflow and
    // its ok flag is not needed.
    if (!AllDigits(text, 1, 9))
        return std::nullopt;
    const int value = text.toInt();
    if (value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

}  // namespace

// The limits in this text are typed in by hand, not taken from kMaxScale or kMaxPage, so a changed
// constant needs its sentence here changed as well.
QString SnapshotArgs::UsageText()
{
    return QStringLiteral(
        "usage: karuteo-snapshot [--fare-folder DIR] [--settings FILE.in4] --route DIGITS\n"
        "                        [--section DIGITS] [--forward N] [--back N] [--page P]\n"
        "                        [--trip TRIP_ID --at HH:MM:SS] [--late-night]\n"
        "                        [--backlight off|on1|on2]\n"
        "                        [--ticket-plugin FILE.4SP [--company N]] [--scale N]\n"
        "                        --out FILE.png [--console FILE.png] [--screen FILE.png]\n"
        "\n"
        "Sets the route (1 to 5 digits) and section (up to 3 digits) on the control\n"
        "panel's keypad, presses リセット, then データ送り N times and データ戻し N times,\n"
        "and writes the fare board as a 621 x 267 PNG, enlarged SCALE times (1 to 16).\n"
        "--page shows page P (1 to 5) of a route that issues ticket numbers above\n"
        "30: the numbers 30(P-1)+1 to 30P, as the board turns to them.\n"
        "\n"
        "--trip and --at show the board as a run of that trip of the route's\n"
        "timetable (Ntt.csv in the announcement folder, or in the fare folder when\n"
        "the settings name none) shows it at that time: after the reset before the\n"
        "first departure, one step for each departure since, at the last stop after\n"
        "it; the steps follow the announcement file's step flags as 送り does.\n"
        "\n"
        "--settings applies a settings file as the program's start-up does, so the\n"
        "board shows its options (the window positions in it change no picture);\n"
        "the file is only read. --fare-folder is needed without it and replaces the\n"
        "file's fare folder with it.\n"
        "--ticket-plugin turns the console's ticket preview on with that plug-in and\n"
        "opens it; --company chooses an entry (1 = the first) of its company list.\n"
        "--console also writes the control panel; --screen writes both windows on a\n"
        "1024 x 576 screen, the board at the top left and the panel at the bottom\n"
        "right, as the program places them. Both are enlarged SCALE times as well.\n"
        "\n"
        "--help prints this text, --version the program's version.\n"
        "\n"
        "Writes no settings file. Exit status: 0 written; 1 the reset refused the\n"
        "route, the settings file could not be applied, the plug-in not loaded or\n"
        "the route has no such page (the message goes to standard error, and\n"
        "nothing is written); 2 a wrong command line.\n");
}

// `arguments` must come without the program's name. On failure the result is empty and `error`,
// when given, holds the first problem met; on success `error` is left untouched.
std::optional<SnapshotArgs> SnapshotArgs::Parse(const QStringList& arguments, QString* error)
{
    QCommandLineParser parser;
    // Lets -route 12 mean the same as --route 12; by default Qt would read the single dash as a
    // row of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption fareFolder(QStringLiteral("fare-folder"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption route(QStringLiteral("route"), QString(), QStringLiteral("DIGITS"));
    const QCommandLineOption section(QStringLiteral("section"), QString(), QStringLiteral("DIGITS"));
    const QCommandLineOption forward(QStringLiteral("forward"), QString(), QStringLiteral("N"));
    const QCommandLineOption back(QStringLiteral("back"), QString(), QStringLiteral("N"));
    const QCommandLineOption trip(QStringLiteral("trip"), QString(), QStringLiteral("TRIP_ID"));
    const QCommandLineOption at(QStringLiteral("at"), QString(), QStringLiteral("HH:MM:SS"));
    const QCommandLineOption page(QStringLiteral("page"), QString(), QStringLiteral("P"));
    const QCommandLineOption lateNight(QStringLiteral("late-night"));
    const QCommandLineOption backlight(QStringLiteral("backlight"), QString(), QStringLiteral("STATE"));
    const QCommandLineOption scale(QStringLiteral("scale"), QString(), QStringLiteral("N"));
    const QCommandLineOption out(QStringLiteral("out"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption settings(QStringLiteral("settings"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption plugin(QStringLiteral("ticket-plugin"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption company(QStringLiteral("company"), QString(), QStringLiteral("N"));
    const QCommandLineOption console(QStringLiteral("console"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption screen(QStringLiteral("screen"), QString(), QStringLiteral("FILE"));
    parser.addOptions({fareFolder, route, section, forward, back, page, trip, at, lateNight, backlight, scale, out,
                       settings, plugin, company, console, screen});

    // Returns the empty result itself, so that each check can report and leave in one statement.
    auto fail = [&](const QString& message) -> std::optional<SnapshotArgs> {
        if (error)
            *error = message;
        return std::nullopt;
    };

    // parse() skips the first entry as the program's name, so one is put in front; without it the
    // first real argument would be lost. Unlike process(), parse() returns on an error instead of
    // ending the program.
    if (!parser.parse(QStringList{QStringLiteral("karuteo-snapshot")} + arguments))
        return fail(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().constFirst()));
    // optionNames() holds a name once for each time it was given, while value() returns just the
    // last value. Without this check, --route 1 --route 2 would quietly take 2.
    for (const QString& name : parser.optionNames()) {
        if (parser.optionNames().count(name) > 1)
            return fail(QStringLiteral("--%1 given more than once").arg(name));
    }

    SnapshotArgs args;
    // Read before the fare folder, whose check needs to know whether a settings file can supply
    // one.
    if (parser.isSet(settings)) {
        args.settingsFile = parser.value(settings);
        if (args.settingsFile.isEmpty())
            return fail(QStringLiteral("--settings takes a file"));
    }
    if (parser.isSet(fareFolder)) {
        args.fareFolder = parser.value(fareFolder);
        if (args.fareFolder.isEmpty())
            return fail(QStringLiteral("--fare-folder takes a folder"));
    } else if (args.settingsFile.isEmpty()) {
        return fail(QStringLiteral("--fare-folder is required without --settings"));
    }

    if (!parser.isSet(route))
        return fail(QStringLiteral("--route is required"));
    // Kept as text because the digits are typed one by one on the keypad: "012" presses 0, 1 and
    // 2, and as a number it would lose its zero.
    args.route = parser.value(route);
    if (!AllDigits(args.route, 1, 5))
        return fail(QStringLiteral("--route takes 1 to 5 digits"));

    // An empty section means that none is entered, so an option given with an empty value is
    // refused rather than taken as left out.
    if (parser.isSet(section)) {
        args.section = parser.value(section);
        if (!AllDigits(args.section, 1, 3))
            return fail(QStringLiteral("--section takes 1 to 3 digits"));
    }

    // Pairs each option with the field it fills, so both share one range check and the message
    // takes its name from the option.
    const std::pair<const QCommandLineOption*, int*> counts[] = {{&forward, &args.forward}, {&back, &args.back}};
    for (const auto& [option, target] : counts) {
        if (!parser.isSet(*option))
            continue;
        const std::optional<int> n = WholeNumber(parser.value(*option), 0, kMaxSteps);
        if (!n)
            return fail(QStringLiteral("--%1 takes a whole number from 0 to %2")
                            .arg(option->names().constFirst())
                            .arg(kMaxSteps));
        *target = *n;
    }

    // True when exactly one of the two is given.
    if (parser.isSet(trip) != parser.isSet(at))
        return fail(QStringLiteral("--trip and --at go together"));
    // Tests whether the options were given, not their values, so even --forward 0 is refused
    // beside --trip.
    if (parser.isSet(trip)) {
        if (parser.isSet(forward) || parser.isSet(back))
            return fail(QStringLiteral("--trip steps by the timetable: leave out --forward and --back"));
        args.trip = parser.value(trip);
        if (args.trip.isEmpty())
            return fail(QStringLiteral("--trip takes a trip_id of the route's timetable"));
        // A negative result marks a text that is no time. The trip's name is only tested for being
        // empty; it is looked up when the timetable is read.
        args.at = TripTime::Parse(parser.value(at));
        if (args.at < 0)
            return fail(QStringLiteral("--at takes a time of day as HH:MM:SS"));
    }

    // Pages count from 1. Snapshot.cpp asserts at compile time that kMaxPage equals the board's
    // own page limit, so the two must change together.
    if (parser.isSet(page)) {
        const std::optional<int> n = WholeNumber(parser.value(page), 1, kMaxPage);
        if (!n)
            return fail(QStringLiteral("--page takes a whole number from 1 to %1").arg(kMaxPage));
        args.page = *n;
    }

    args.lateNight = parser.isSet(lateNight);

    if (parser.isSet(backlight)) {
        // Lower-cased first, so ON1 works like on1.
        const QString state = parser.value(backlight).toLower();
        if (state == QLatin1String("off"))
            args.backlight = Backlight::Off;
        else if (state == QLatin1String("on1"))
            args.backlight = Backlight::On1;
        else if (state == QLatin1String("on2"))
            args.backlight = Backlight::On2;
        else
            return fail(QStringLiteral("--backlight takes off, on1 or on2"));
    }

    if (parser.isSet(scale)) {
        const std::optional<int> n = WholeNumber(parser.value(scale), 1, kMaxScale);
        if (!n)
            return fail(QStringLiteral("--scale takes a whole number from 1 to %1").arg(kMaxScale));
        args.scale = *n;
    }

    if (parser.isSet(plugin)) {
        args.plugin = parser.value(plugin);
        if (args.plugin.isEmpty())
            return fail(QStringLiteral("--ticket-plugin takes a file"));
    }
    // Comes after the plug-in, since it tests the field filled there. The count starts at 1
    // because the run takes 0 as no company chosen; whether the plug-in lists that many is checked
    // once it is loaded.
    if (parser.isSet(company)) {
        if (args.plugin.isEmpty())
            return fail(QStringLiteral("--company needs --ticket-plugin"));
        const std::optional<int> n = WholeNumber(parser.value(company), 1, kMaxCompany);
        if (!n)
            return fail(QStringLiteral("--company takes a whole number from 1 to %1").arg(kMaxCompany));
        args.company = *n;
    }

    if (!parser.isSet(out) || parser.value(out).isEmpty())
        return fail(QStringLiteral("--out is required"));
    args.out = parser.value(out);

    // An empty name means the picture is not wanted, and a name in either field makes the run
    // build the console's window.
    const std::pair<const QCommandLineOption*, QString*> extraPictures[] = {{&console, &args.consoleOut},
                                                                            {&screen, &args.screenOut}};
    for (const auto& [option, target] : extraPictures) {
        if (!parser.isSet(*option))
            continue;
        *target = parser.value(*option);
        if (target->isEmpty())
            return fail(QStringLiteral("--%1 takes a file").arg(option->names().constFirst()));
    }
    // One file written twice would keep only the last picture.
    const QStringList outputs = QStringList{args.out, args.consoleOut, args.screenOut};
    // Compares each pair once: 0 with 1, 0 with 2, 1 with 2. Names left empty are skipped, as two
    // unwanted pictures do not clash. Absolute paths make out.png and /tmp/out.png match when run
    // in /tmp; canonical ones would be empty for files not yet written.
    for (int i = 0; i < outputs.size(); ++i) {
        for (int j = i + 1; j < outputs.size(); ++j) {
            if (!outputs[i].isEmpty() && !outputs[j].isEmpty()
                && QFileInfo(outputs[i]).absoluteFilePath() == QFileInfo(outputs[j]).absoluteFilePath())
                return fail(QStringLiteral("--out, --console and --screen need different files"));
        }
    }
    return args;
}
