#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A measuring program reports what one run measured as lines "KEY VALUE" on
// its standard output; these run it as new processes, one after another.

// Nanoseconds of CLOCK_MONOTONIC, which every process on the machine shares,
// so a child's readings can be set against the moment it was started.
qint64 MonotonicNs();

// What one run printed, each key with its values in the order printed.
using RunValues = QHash<QString, QList<double>>;

// Reads "KEY VALUE" lines. Empty lines are skipped; anything else that is not
// a key and a number is an error, named in `error`.
std::optional<RunValues> ParseRunValues(const QByteArray& output, QString* error = nullptr);

struct SeparateRun {
    // CLOCK_MONOTONIC just before the process was created.
    qint64 spawnNs = 0;
    RunValues values;
};

// Starts `program` with `arguments` and the current environment, waits for
// it and reads its report. Its standard error stays that of the caller. A run
// that cannot start, ends with a failure or prints no report is an error,
// named in `error`.
std::optional<SeparateRun> RunOnce(const QString& program, const QStringList& arguments, QString* error = nullptr);

// The program that is running, to start again as a child.
QString CurrentProgram();

// `warmup` runs that are not kept (they fill the disk cache and the font
// cache), then `runs` that are. Stops at the first run that fails.
std::optional<QList<SeparateRun>> RunMany(const QString& program, const QStringList& arguments, int runs, int warmup,
                                          QString* error = nullptr);
