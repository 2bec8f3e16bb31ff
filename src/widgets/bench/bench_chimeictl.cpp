// SetChimei of an eight-character name with the "次は" prefix, the glyph
// patterns already cached: the whole call, with its two yields to the event
// loop and the repaint they bring. Target: at most 0.5 ms median.

#include "ChimeiCtl_DX.h"
#include "GlyphRaster.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

const QString kEightCharacters = QStringLiteral("県庁前広場東口南");

void BM_SetChimeiWarm(benchmark::State& state)
{
    ChimeiCtl_DX w;
    w.SetTsugiwaMode(1);
    w.show();
    w.SetChimei(kEightCharacters);  // fills the cache
    QApplication::processEvents();
    for (auto _ : state)
        w.SetChimei(kEightCharacters);
    state.counters["glyphs_rendered"] = w.GlyphRenderCount();
}
BENCHMARK(BM_SetChimeiWarm)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// What a character costs the first time: one glyph and the raster's reads.
void BM_FirstRendering(benchmark::State& state)
{
    GlyphRaster raster;
    GlyphStyle style;
    for (auto _ : state)
        benchmark::DoNotOptimize(raster.Render(QStringLiteral("駅"), style));
}
BENCHMARK(BM_FirstRendering)->Unit(benchmark::kMicrosecond);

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
