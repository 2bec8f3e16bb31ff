#pragma once

#include "FareData.h"
#include "LampTestClock.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

class KaruteoApp;

// The reset of a full route on the real windows: a route file of 301
// records in a folder of its own, the program started on it without its
// settings file, the route typed on the keypad, and リセット pressed there.
// The lamp test's pause is cut out (LampTestClock); everything else runs on
// the system clock. Needs a QApplication.
class ResetMeasurement {
public:
    // The route number typed, and the file's name without ".hy3".
    static QString RouteNumber() { return QStringLiteral("301"); }
    // The route's records, as many as a route can hold.
    static QList<FareRecord> Route();

    ResetMeasurement();
    ~ResetMeasurement();
    ResetMeasurement(const ResetMeasurement&) = delete;
    ResetMeasurement& operator=(const ResetMeasurement&) = delete;

    // False, with the reason in `error`, when the route file could not be
    // written; nothing else works then.
    bool ready(QString* error = nullptr) const;

    // Presses リセット once and returns the milliseconds the press took. When
    // the press did not load the whole route and show its first stop (a
    // message box came up, the lamp test did not run), returns nothing and
    // names the failure in `error`: a refused reset is quick and would
    // otherwise pass for a fast one.
    std::optional<double> ResetOnce(QString* error = nullptr);

    KaruteoApp& app() { return *app_; }
    const LampTestClock& clock() const { return clock_; }
    QString routePath() const;

private:
    QTemporaryDir folder_;
    QString writeError_;
    LampTestClock clock_;
    std::unique_ptr<KaruteoApp> app_;
};
