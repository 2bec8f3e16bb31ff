// karuteo-measure-reset: the time リセット takes on a route of 301 records,
// the most a route holds, without the lamp test's 3000 ms pause.
//
// Each run is a new process that starts the real windows, types the route on
// the keypad and presses リセット `--resets` times. The first press of a
// process also draws each stop-name glyph for the first time; the later ones
// find them drawn, so the two are reported apart.
//
//   karuteo-measure-reset [--runs N] [--warmup N] [--resets M] [--label TEXT]

#include "CommandLineAnswers.h"
#include "MeasureStats.h"
#include "ResetMeasurement.h"
#include "RunOptions.h"
#include "SeparateRuns.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace {

const char kUsage[] =
    "usage: karuteo-measure-reset [--runs N] [--warmup N] [--resets M] [--label TEXT]\n"
    "\n"
    "Resets a route of 301 records M times in a new process for each run and prints\n"
    "how long the first and the later resets take.\n"
    "--help prints this text, --version the program's version.\n";

int MeasureOnce(int& argc, char** argv, int resets)
{
    QApplication application(argc, argv);
    ResetMeasurement measurement;
    QString error;
    QTextStream out(stdout);
    for (int i = 0; i < resets; ++i) {
        const std::optional<double> ms = measurement.ResetOnce(&error);
        if (!ms) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        out << (i == 0 ? "first_reset_ms " : "later_reset_ms ") << *ms << '\n';
    }
    return 0;
}

void Print(const QString& name, const QList<double>& values)
{
    QTextStream(stdout) << FormatSummary(name, QStringLiteral("ms"), Summarize(values)) << '\n';
}

}  // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> status =
            CommandLineAnswers::HelpOrVersion(argc, argv, "karuteo-measure-reset", kUsage))
        return *status;
    QString error;
    const std::optional<RunOptions> options = ParseRunOptions(argc, argv, {{QStringLiteral("resets"), 11}}, {}, &error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", qPrintable(error), kUsage);
        return 2;
    }
    const int resets = options->extra.value(QStringLiteral("resets"));
    if (options->once)
        return MeasureOnce(argc, argv, resets);

    const QStringList arguments{QStringLiteral("--once"), QStringLiteral("--resets"), QString::number(resets)};
    const auto runs = RunMany(CurrentProgram(), arguments, options->runs, options->warmup, &error);
    if (!runs) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QList<double> first, later;
    for (const SeparateRun& run : *runs) {
        first << run.values.value(QStringLiteral("first_reset_ms"));
        later << run.values.value(QStringLiteral("later_reset_ms"));
    }
    const QString where = QStringLiteral(", lamp test cut out (%1)").arg(options->label);
    Print(QStringLiteral("first reset of a 301-record route in a new process") + where, first);
    if (resets > 1)
        Print(QStringLiteral("later resets of the same route") + where, later);
    return 0;
}
