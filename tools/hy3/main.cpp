// karuteo-hy3: fare data (.hy3) to CSV and back, for people who make routes.

#include "Hy3Csv.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

const char kUsage[] =
    "usage: karuteo-hy3 to-csv FILE.hy3\n"
    "       karuteo-hy3 from-csv IN.csv OUT.hy3\n"
    "\n"
    "to-csv    writes the fare data file as CSV (UTF-8) to standard output\n"
    "from-csv  reads CSV and writes the fare data file\n"
    "\n"
    "The CSV has the header line name,ticket,c1,c2,...,c150 and then one line\n"
    "per stop: the stop name, the ticket number issued there and columns 1 to\n"
    "150 (missing columns at the end of a line are 0). Values are whole\n"
    "numbers from -32768 to 32767; a file holds at most 301 stops.\n"
    "\n"
    "Exit status: 0 done, 1 bad input (nothing is written), 2 wrong command line.\n";

void printError(const QString& text)
{
    std::fprintf(stderr, "karuteo-hy3: %s\n", text.toUtf8().constData());
}

int usageError()
{
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);

    if (args.size() == 1 && (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.size() == 2 && args[0] == QLatin1String("to-csv")) {
        const Hy3Csv::Export result = Hy3Csv::ExportFile(args[1]);
        if (!result.error.isEmpty()) {
            printError(result.error);
            return 1;
        }
        for (const QString& warning : result.warnings)
            printError(QStringLiteral("warning: ") + warning);
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly) || out.write(result.csv) != result.csv.size() || !out.flush()) {
            printError(QStringLiteral("cannot write to standard output"));
            return 1;
        }
        return 0;
    }
    if (args.size() == 3 && args[0] == QLatin1String("from-csv")) {
        const QString error = Hy3Csv::ImportFile(args[1], args[2]);
        if (!error.isEmpty()) {
            printError(error);
            return 1;
        }
        return 0;
    }
    return usageError();
}
