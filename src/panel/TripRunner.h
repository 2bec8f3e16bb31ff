#pragma once

#include "TripRun.h"
#include "TripRunDialog.h"

#include <QObject>
#include <QPointer>
#include <QString>

class Clock;
class OptionsView;
class frmCtl;

// The console's side of a trip run: "時刻表で運行..." opens the dialog on the
// timetable of the route entered; the run resets and steps through the same
// session and tape as the console's buttons, and any of those buttons used
// by hand ends it.
class TripRunner : public QObject, private TripDriver {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TripRunner)

public:
    static constexpr const char* kMenuCaption = "時刻表で運行...";

    TripRunner(frmCtl& panel, const OptionsView& options, Clock& clock);
    ~TripRunner() override;

    // The timetable file of the route in the front entry frame; empty when
    // there is none.
    QString TimetablePath() const;
    // Opens the dialog (or brings it forward); a timetable that cannot be
    // read is said in a box instead.
    void Open();
    // A driving control was used by hand: the run, if any, ends there.
    void EndRun();
    bool Running() const;
    TripRunDialog* dialog() const { return dialog_; }

private:
    bool ResetForTrip() override;
    void StepForTrip() override;
    void ShowTripTime(const QString& time) override;
    void TripEnded() override;

    frmCtl& panel_;
    const OptionsView& options_;
    Clock& clock_;
    QPointer<TripRunDialog> dialog_;
    QString title_;
};
