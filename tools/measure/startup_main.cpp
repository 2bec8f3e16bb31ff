// karuteo-measure-startup: the time from the program's start to the first
// painted fare board, and the memory it holds at that moment.
//
// Each run is a new process that starts the program as app/main.cpp does,
// with its settings file (there is none beside this program, so the
// defaults), and stops its clock once the board window has handled its first
// paint event. The times are taken from just before the process is created
// (all of loading and linking included) and from the first line of main().
//
// With --steps it also tells when each step of the start-up began (the
// program's own start-up trace, plus the application object and the icon),
// which is the only difference from app/main.cpp then.
//
//   karuteo-measure-startup [--runs N] [--warmup N] [--label TEXT] [--steps]

#include "CommandLineAnswers.h"
#include "FirstPaintApplication.h"
#include "Form1.h"
#include "KaruteoApp.h"
#include "KaruteoIcon.h"
#include "MeasureStats.h"
#include "ProcStatus.h"
#include "RunOptions.h"
#include "SeparateRuns.h"
#include "StartupFonts.h"

#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

const char kUsage[] =
    "usage: karuteo-measure-startup [--runs N] [--warmup N] [--label TEXT] [--steps]\n"
    "\n"
    "Starts the simulator in a new process for each run and prints the time to its\n"
    "first painted fare board and the memory it holds then.\n"
    "--help prints this text, --version the program's version.\n";

// Long enough for a slow machine, short enough that a board that never
// paints ends the measurement instead of hanging it.
constexpr int kGiveUpMs = 60'000;
constexpr int kNoPaint = 3;

const QString kSteps = QStringLiteral("steps");

int MeasureOnce(int& argc, char** argv, qint64 mainNs, bool steps)
{
    QList<std::pair<QString, qint64>> stepStarts;
    // As app/main.cpp: the fonts' work begun before the application object
    // and ended before it goes.
    std::optional<FirstPaintApplication> made;
    StartupFonts fonts;
    FirstPaintApplication& application =
        made.emplace(argc, argv, [](QObject* o) { return qobject_cast<Form1*>(o) != nullptr; });
    fonts.ApplicationMade();
    stepStarts.append({QStringLiteral("Icon"), MonotonicNs()});
    QByteArray status;
    application.onFirstPaint = [&status] {
        status = ProcStatus::ReadOwn();
        QCoreApplication::exit(0);
    };
    QTimer::singleShot(kGiveUpMs, &application, [] { QCoreApplication::exit(kNoPaint); });

    // As app/main.cpp.
    QApplication::setApplicationName(QStringLiteral("karuteo"));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(KaruteoIcon::WindowIcon());
    KaruteoApp::Config config;
    config.fontsWanted = [&fonts] { fonts.FontsWanted(); };
    if (steps) {
        stepStarts.append({QStringLiteral("KaruteoApp"), MonotonicNs()});
        config.trace = [&stepStarts](const QString& step) { stepStarts.append({step, MonotonicNs()}); };
    }
    KaruteoApp app(config);
    app.Start();
    // The board may have been painted inside Start() already.
    if (!application.painted() && QApplication::exec() != 0) {
        std::fprintf(stderr, "the board was not painted within %d s\n", kGiveUpMs / 1000);
        return kNoPaint;
    }

    const auto peakKb = ProcStatus::FieldKb(status, "VmHWM");
    const auto residentKb = ProcStatus::FieldKb(status, "VmRSS");
    if (!peakKb || !residentKb) {
        std::fprintf(stderr, "no VmHWM and VmRSS in /proc/self/status\n");
        return 1;
    }
    QTextStream out(stdout);
    out << "main_ns " << mainNs << '\n' << "paint_ns " << application.paintNs() << '\n';
    out << "VmHWM_kb " << *peakKb << '\n' << "VmRSS_kb " << *residentKb << '\n';
    if (steps) {
        for (const auto& [step, ns] : stepStarts)
            out << "step_" << step << "_ns " << ns << '\n';
    }
    return 0;
}

void Print(const QString& name, const QString& unit, const QList<double>& values)
{
    QTextStream(stdout) << FormatSummary(name, unit, Summarize(values)) << '\n';
}

// When each step began, from main(), in the order of their medians.
void PrintSteps(const QList<SeparateRun>& runs, const QString& where)
{
    QHash<QString, QList<double>> starts;
    for (const SeparateRun& run : runs) {
        const double main = run.values.value(QStringLiteral("main_ns")).value(0);
        for (auto it = run.values.cbegin(); it != run.values.cend(); ++it) {
            if (it.key().startsWith(QLatin1String("step_")))
                starts[it.key().mid(5).chopped(3)] << (it.value().value(0) - main) / 1e6;
        }
    }
    QList<std::pair<double, QString>> order;
    for (auto it = starts.cbegin(); it != starts.cend(); ++it)
        order.append({Summarize(it.value()).median, it.key()});
    std::sort(order.begin(), order.end());
    for (const auto& [median, step] : order)
        Print(QStringLiteral("start-up step %1 begins, from main()").arg(step) + where, QStringLiteral("ms"),
              starts.value(step));
}

}  // namespace

int main(int argc, char** argv)
{
    const qint64 mainNs = MonotonicNs();
    if (const std::optional<int> status =
            CommandLineAnswers::HelpOrVersion(argc, argv, "karuteo-measure-startup", kUsage))
        return *status;
    QString error;
    const std::optional<RunOptions> options = ParseRunOptions(argc, argv, {}, {kSteps}, &error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", qPrintable(error), kUsage);
        return 2;
    }
    const bool steps = options->switches.contains(kSteps);
    if (options->once)
        return MeasureOnce(argc, argv, mainNs, steps);

    QStringList arguments{QStringLiteral("--once")};
    if (steps)
        arguments << QStringLiteral("--steps");
    const auto runs = RunMany(CurrentProgram(), arguments, options->runs, options->warmup, &error);
    if (!runs) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QList<double> fromExec, fromMain, peak, resident;
    for (const SeparateRun& run : *runs) {
        const double paint = run.values.value(QStringLiteral("paint_ns")).value(0);
        fromExec << (paint - double(run.spawnNs)) / 1e6;
        fromMain << (paint - run.values.value(QStringLiteral("main_ns")).value(0)) / 1e6;
        peak << run.values.value(QStringLiteral("VmHWM_kb")).value(0) / 1024;
        resident << run.values.value(QStringLiteral("VmRSS_kb")).value(0) / 1024;
    }
    const QString where = QStringLiteral(" (%1)").arg(options->label);
    Print(QStringLiteral("start-up to the first board paint, from exec") + where, QStringLiteral("ms"), fromExec);
    Print(QStringLiteral("start-up to the first board paint, from main()") + where, QStringLiteral("ms"), fromMain);
    Print(QStringLiteral("peak RSS at the first board paint") + where, QStringLiteral("MiB"), peak);
    Print(QStringLiteral("RSS at the first board paint") + where, QStringLiteral("MiB"), resident);
    if (steps)
        PrintSteps(*runs, where);
    return 0;
}
