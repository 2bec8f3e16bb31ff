// What the worst plug-in files the format admits cost: reading each of the
// hostile files (src/support/tests/HostilePlugins.h), every one up to the
// size limit. Target: each read or refused in under 50 ms.

#include "../../support/tests/HostilePlugins.h"
#include "Rz4PluginFile.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QList<HostilePlugins::Case> cases = HostilePlugins::Cases();
    for (const HostilePlugins::Case& c : cases) {
        benchmark::RegisterBenchmark(c.name, [bytes = c.bytes](benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(Rz4PluginFile::Parse(bytes));
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
