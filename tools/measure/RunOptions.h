#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// The command line the measuring programs share:
//   --runs N     processes to run and count (at least 1; default 10)
//   --warmup N   processes to run first and not count (default 1)
//   --label TEXT what the figures' names say of the set-up (default the
//                Qt platform from QT_QPA_PLATFORM)
//   --once       be one run: measure in this process and print KEY VALUE lines
// and the program's own options: numbers (`extra`) and switches (`switches`).
struct RunOptions {
    bool once = false;
    int runs = 10;
    int warmup = 1;
    QString label;
    // Values of the program's own options, by name without "--".
    QHash<QString, int> extra;
    // The program's own switches that were given, by name without "--".
    QStringList switches;
};

// Null, with the reason in `error`, for an unknown option or a bad number.
// `extraNames` lists the program's own number options with their defaults,
// `switchNames` its switches.
std::optional<RunOptions> ParseRunOptions(int argc, char** argv, const QHash<QString, int>& extraNames,
                                          const QStringList& switchNames, QString* error);
