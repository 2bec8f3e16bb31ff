// The preview's cost at every composition: RZ4_DrawSeiriken of the full
// sample ticket (texts, lines, a barcode) with the plug-in already read, so
// only a stat of the file stands between the call and the drawing; and, for
// comparison, what reading the plug-in costs when its file has changed.
// Target: the warm drawing well under 1 ms.

#include "Rz4.h"
#include "Rz4PluginCache.h"
#include "Rz4PluginFile.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

const QString kFull = QStringLiteral(KARUTEO_SOURCE_DIR "/data/sample/plugins/Full.4SP");

void BM_DrawWarm(benchmark::State& state)
{
    QImage picture(200, 112, QImage::Format_RGB32);
    for (auto _ : state) {
        picture.fill(Qt::white);
        RZ4_DrawSeiriken(kFull, &picture, QStringLiteral("国立病院前・市民会館入口"), QStringLiteral("05-01-2024"),
                         QStringLiteral("08:15:30"), 12, 128, 3, 1);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_DrawWarm)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ReadPlugin(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Rz4PluginFile::Read(kFull));
}
BENCHMARK(BM_ReadPlugin)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
