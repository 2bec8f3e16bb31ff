// karuteo-hy3: fare data (.hy3) to CSV and back, a printed fare table to fare
// data, and a check of a folder of route files, for people who make routes.

#include "CommandLineAnswers.h"
#include "FareTable.h"
#include "Hy3Csv.h"
#include "PageSettings.h"
#include "ProgramPaths.h"
#include "RouteCheck.h"
#include "RouteFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include "RegularFile.h"

#include <cstdio>
#include <optional>

namespace {

// Handed to HelpOrVersion and printed by usageError. The limits in it (301 stops, 150 columns,
// -32768 to 32767, pages of 30) are plain text, so a change to one of them in the code must be
// repeated here.
const char kUsage[] =
    "usage: karuteo-hy3 to-csv FILE.hy3\n"
    "       karuteo-hy3 from-csv IN.csv OUT.hy3\n"
    "       karuteo-hy3 from-table IN.csv OUT.hy3 [--every-stop]\n"
    "       karuteo-hy3 check FOLDER\n"
    "\n"
    "to-csv      writes the fare data file as CSV (UTF-8) to standard output\n"
    "from-csv    reads CSV and writes the fare data file\n"
    "from-table  reads a printed fare table and writes the fare data file\n"
    "check       checks every N.hy3 and Ntp.csv in the folder, one line per\n"
    "            problem; exit status 1 when there is one. Then a line for each\n"
    "            route the board shows in pages (ticket numbers past 30)\n"
    "\n"
    "A fare table is a triangle saved as CSV (UTF-8 or Shift_JIS, no header):\n"
    "line k is the name of stop k and then k-1 fares, from stops 1 to k-1 to\n"
    "stop k, as a spreadsheet saves them (170, 170円, １７０, \"1,200\"); an empty\n"
    "cell is no fare. Ticket numbers change where the fares do (--every-stop:\n"
    "one for every stop but the last); column 150 holds the step sound (1, 2\n"
    "at a station or a hospital, 3 at the last stop): choose it in the sound\n"
    "options. Warnings on standard error tell what the board will not show.\n"
    "\n"
    "Ticket numbers up to 149 are shown in pages of 30 while karuteo turns\n"
    "its pages (karuteo-pages.ini beside its settings file), up to 30 when it\n"
    "does not.\n"
    "\n"
    "The CSV has the header line name,ticket,c1,c2,...,c150 and then one line\n"
    "per stop: the stop name, the ticket number issued there and columns 1 to\n"
    "150 (missing columns at the end of a line are 0). Values are whole\n"
    "numbers from -32768 to 32767; a file holds at most 301 stops.\n"
    "\n"
    "--help prints this text, --version the program's version.\n"
    "\n"
    "Exit status: 0 done, 1 bad input (nothing is written), 2 wrong command line.\n";

// How the simulator beside this tool turns its pages of ticket numbers past
// 30, from the file beside its settings file; turning, when there is none.
PageSettings simulatorPages()
{
    // The path is asked for under the name karuteo, not this tool's own, so that the warnings
    // follow the settings of the simulator.
    return PageSettingsFile::Read(
        PageSettingsFile::PathBeside(ProgramPaths::SettingsFilePathOf(QStringLiteral("karuteo"))));
}

// Takes errors and warnings alike. Standard output is left to results, so the CSV of to-csv can be
// redirected into a file without messages mixed in.
void printError(const QString& text)
{
    std::fprintf(stderr, "karuteo-hy3: %s\n", text.toUtf8().constData());
}

int usageError()
{
    std::fputs(kUsage, stderr);
    return 2;
}

// Reads the table, builds the route, writes it and only then reports on it; a step that fails
// prints its error and returns 1 before the next one starts. Warnings about the table come before
// the build, those about the route after the file is written.
int fromTable(const QString& in, const QString& out, bool everyStop)
{
    // 301 stops of fares and names fit in far less.
    constexpr qint64 kMaxTableBytes = 16 * 1024 * 1024;
    const RegularFile::Contents file = RegularFile::Read(in, kMaxTableBytes);
    // A file over the limit gets a message that names the limit; other failures bring their own
    // text.
    if (!file.ok()) {
        printError(
            file.tooLarge
                ? QStringLiteral("%1: is more than %2 bytes, far more than any fare table").arg(in).arg(kMaxTableBytes)
                : file.error);
        return 1;
    }
    FareTable::Parsed table = FareTable::Parse(file.bytes);
    if (!table.ok()) {
        printError(QStringLiteral("%1: %2").arg(in, table.error));
        return 1;
    }
    for (const QString& w : table.warnings)
        printError(QStringLiteral("warning: %1: %2").arg(in, w));
    // Build gets this choice as part of its input, so it must be set between Parse and Build.
    table.input.everyStop = everyStop;
    const BuiltRoute route = RouteBuilder::Build(table.input);
    // A route that could not be built is not written. Both kinds of failure end up in the one
    // text, which is empty on success.
    const QString error =
        route.ok() ? RouteFiles::WriteFareFile(route, out) : QStringLiteral("%1: %2").arg(in, route.error);
    if (!error.isEmpty()) {
        printError(error);
        return 1;
    }
    // The page settings shape only the warnings and the summary, not the file, so they are read
    // after the write has succeeded.
    const PageSettings pages = simulatorPages();
    for (const QString& w : route.warnings + route.FareWarnings(pages))
        printError(QStringLiteral("warning: ") + w);
    std::fprintf(stdout, "wrote %s\n", QDir::toNativeSeparators(out).toUtf8().constData());
    for (const QString& line : route.SummaryLines(pages))
        std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    // N.hy3 goes with Ntp.csv: one left from an earlier route would announce
    // the wrong stops.
    static const QRegularExpression numbered(QStringLiteral("^0*([1-9][0-9]{0,4})\\.hy3$"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Only a file name that is a number matches, and leading zeros are dropped: 012.hy3 gives 12,
    // while route12.hy3 and 0.hy3 give nothing. At most five digits are captured, so toInt cannot
    // overflow.
    const QRegularExpressionMatch m = numbered.match(QFileInfo(out).fileName());
    if (m.hasMatch()) {
        const QString tape = RouteFiles::TapePath(QFileInfo(out).absolutePath(), m.captured(1).toInt());
        const int lines = RouteFiles::TapeLineCount(tape);
        // One line fewer than there are records: a route of 20 stops needs 19.
        const int needed = static_cast<int>(route.records.size()) - 1;
        // A negative count is passed over. A mismatch brings a note only, and the exit status
        // stays 0.
        if (lines >= 0 && lines != needed)
            std::fprintf(stdout, "%s\n",
                         QStringLiteral("note: %1 beside it has %2 announcement line%3; this route needs %4: make it "
                                        "anew")
                             .arg(QDir::toNativeSeparators(tape))
                             .arg(lines)
                             .arg(lines == 1 ? "" : "s")
                             .arg(needed)
                             .toUtf8()
                             .constData());
    }
    return 0;
}

}  // namespace

// Each command is matched by its name and its number of arguments together, so a known command
// with an argument missing or too many falls through to usageError and status 2.
int main(int argc, char* argv[])
{
    // Works on the raw arguments before the Qt application exists; an empty result means to go on.
    if (const std::optional<int> status = CommandLineAnswers::HelpOrVersion(argc, argv, "karuteo-hy3", kUsage))
        return *status;
    QCoreApplication app(argc, argv);
    // Drops the name of the program, so args[0] is the command.
    const QStringList args = app.arguments().mid(1);

    if (args.size() == 2 && args[0] == QLatin1String("to-csv")) {
        const Hy3Csv::Export result = Hy3Csv::ExportFile(args[1]);
        if (!result.error.isEmpty()) {
            printError(result.error);
            return 1;
        }
        for (const QString& warning : result.warnings)
            printError(QStringLiteral("warning: ") + warning);
        QFile out;
        // Compares the number of bytes taken and flushes as well, since a full disk may show only
        // when buffered data goes out. Without this a cut CSV would end with status 0.
        if (!out.open(stdout, QIODevice::WriteOnly) || out.write(result.csv) != result.csv.size() || !out.flush()) {
            printError(QStringLiteral("cannot write to standard output"));
            return 1;
        }
        return 0;
    }
    if (args.size() == 3 && args[0] == QLatin1String("from-csv")) {
        QStringList warnings;
        // ImportFile writes the output itself, so on success only the warnings are left to print.
        // When it fails, the warnings gathered so far are not shown.
        const QString error = Hy3Csv::ImportFile(args[1], args[2], &warnings, simulatorPages());
        if (!error.isEmpty()) {
            printError(error);
            return 1;
        }
        for (const QString& warning : warnings)
            printError(QStringLiteral("warning: ") + warning);
        return 0;
    }
    // The fourth argument is accepted only when it is --every-stop, so four arguments are enough
    // to tell fromTable that the option is set.
    if ((args.size() == 3 || (args.size() == 4 && args[3] == QLatin1String("--every-stop")))
        && args[0] == QLatin1String("from-table"))
        return fromTable(args[1], args[2], args.size() == 4);
    if (args.size() == 2 && args[0] == QLatin1String("check")) {
        QString error;
        QStringList notes;
        const QStringList problems = RouteCheck::CheckFolder(args[1], &error, simulatorPages(), &notes);
        // An error here ends the command before any problem is listed, which keeps it apart from a
        // folder that was checked and has problems.
        if (!error.isEmpty()) {
            printError(error);
            return 1;
        }
        // Notes are listed behind the problems but leave the exit status alone; only a problem
        // makes it 1.
        for (const QString& p : problems + notes)
            std::fprintf(stdout, "%s\n", p.toUtf8().constData());
        return problems.isEmpty() ? 0 : 1;
    }
    return usageError();
}
