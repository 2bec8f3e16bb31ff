// Reading a full fare data file (301 records, the most a route can have) and
// loading it into the fare table, as every reset does.

#include "FareData.h"
#include "FareFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QList<FareRecord> fullRoute()
{
    QList<FareRecord> records;
    for (int r = 1; r <= FareData::kRows; ++r) {
        FareRecord rec;
        rec.stopName = QStringLiteral("市民総合体育館前%1").arg(r);
        rec.ticketNumber = static_cast<qint16>(r);
        // Columns below the record's number hold fares and the others -1: record 3 gets 200, 190,
        // then -1 from column 3 on.
        for (int c = 1; c <= FareRecord::kColumns; ++c)
            rec.columns[static_cast<size_t>(c)] = static_cast<qint16>(c < r ? 180 + 10 * (r - c) : -1);
        records.append(rec);
    }
    return records;
}

// Owns the temporary folder, so the file exists as long as this object and is removed with it.
class FullFile {
public:
    FullFile() : path_(dir_.filePath(QStringLiteral("301.hy3")))
    {
        // The local QFile closes when the constructor ends, which flushes the bytes before a
        // benchmark opens the path.
        QFile f(path_);
        if (!f.open(QIODevice::WriteOnly) || f.write(EncodeFareFile(fullRoute())) < 0)
            qFatal("cannot write the benchmark's fare file");
    }
    const QString& path() const { return path_; }

private:
    // Must stay above path_, whose initializer already asks the folder for a file path.
    QTemporaryDir dir_;
    QString path_;
};

void BM_ReadFareFile(benchmark::State& state)
{
    const FullFile file;
    for (auto _ : state) {
        // Opening and closing the file is part of each timed pass.
        FareFileContents contents = ReadFareFile(file.path());
        benchmark::DoNotOptimize(contents);
    }
}
BENCHMARK(BM_ReadFareFile)->Unit(benchmark::kMicrosecond);

void BM_LoadFareTable(benchmark::State& state)
{
    const QList<FareRecord> records = fullRoute();
    FareData table;
    for (auto _ : state) {
        // The same table is loaded again each time, so every pass after the first also clears a
        // full one.
        LoadFareTable(table, static_cast<qint16>(records.size()), records);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_LoadFareTable)->Unit(benchmark::kMicrosecond);

// What a reset spends on the fare data: count, records, table.
void BM_ReadAndLoad(benchmark::State& state)
{
    const FullFile file;
    FareData table;
    for (auto _ : state) {
        FareFile fare(file.path());
        // The count is read first because ReadRecords takes it as its argument, and LoadFareTable
        // needs it again.
        const qint16 count = fare.ReadCount();
        const QList<FareRecord> records = fare.ReadRecords(count);
        fare.Close();
        LoadFareTable(table, count, records);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_ReadAndLoad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
