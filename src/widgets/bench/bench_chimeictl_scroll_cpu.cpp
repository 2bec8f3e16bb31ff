// A 20-character name scrolling at Speed 200 for 10 seconds on the system
// clock, shown on the offscreen platform: the share of one core the process
// used meanwhile (user + system time from getrusage over the wall time).
// Target: under 5 %.

#include "ChimeiCtl_DX.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

// Counts the widget's repaints, to show the scroll really ran.
class PaintCounter : public QObject {
public:
    qint64 paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_ScrollCpu(benchmark::State& state)
{
    const int seconds = static_cast<int>(state.range(0));
    ChimeiCtl_DX w;
    w.SetSpeed(200);
    w.show();
    PaintCounter counter;
    w.installEventFilter(&counter);
    double share = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        w.SetChimei(QStringLiteral("東西南北中央駅前市役所公園県庁前広場東口南"));
        counter.paints = 0;
        const double cpuBefore = CpuSeconds();
        QElapsedTimer wall;
        wall.start();
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
        wallSeconds = wall.nsecsElapsed() / 1e9;
        share = (CpuSeconds() - cpuBefore) / wallSeconds;
    }
    state.counters["cpu_percent_of_one_core"] = share * 100;
    state.counters["paints_per_second"] = counter.paints / wallSeconds;
    state.counters["strip_left_at_end"] = w.StripLeft();
}
BENCHMARK(BM_ScrollCpu)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
