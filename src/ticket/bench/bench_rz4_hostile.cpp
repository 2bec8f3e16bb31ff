// What the worst plug-ins the format admits cost: reading each of the
// hostile files (src/ticket/tests/HostilePlugins.h), every one up to the
// size limit, and drawing each of the tickets that spend the whole drawing
// budget. Targets: each file read or refused in under 50 ms, each ticket
// drawn in under 100 ms.

#include "../tests/HostilePlugins.h"
#include "Rz4PluginFile.h"
#include "Rz4TicketPainter.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    for (const HostilePlugins::Case& c : HostilePlugins::Cases()) {
        benchmark::RegisterBenchmark((QByteArray("read: ") + c.name).constData(), [bytes = c.bytes](
                                                                                      benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(Rz4PluginFile::Parse(bytes));
        })->Unit(benchmark::kMillisecond);
    }
    Rz4TicketValues values;
    values.stopName = QStringLiteral("国立病院前・市民会館入口");
    values.dateText = QStringLiteral("05-01-2024");
    values.timeText = QStringLiteral("08:15:30");
    values.routeNumber = 12;
    values.ticketNumber = 128;
    for (const HostilePlugins::Case& c : HostilePlugins::Drawings()) {
        const Rz4PluginFile::Result read = Rz4PluginFile::Parse(c.bytes);
        if (!read.plugin)
            qFatal("%s: %s", c.name, qPrintable(read.error));
        benchmark::RegisterBenchmark((QByteArray("draw: ") + c.name).constData(), [plugin = *read.plugin,
                                                                                   values](benchmark::State& state) {
            QImage picture(plugin.info.PreviewWidth, plugin.info.PreviewHeight, QImage::Format_RGB32);
            for (auto _ : state) {
                picture.fill(Qt::white);
                QPainter painter(&picture);
                Rz4TicketPainter::Paint(painter, plugin, values);
            }
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
