#pragma once

#include "TripRun.h"
#include "TripTimetable.h"

#include <QDialog>
#include <QTimer>

class Clock;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

// "時刻表で運行": the trips of the route's timetable by first departure;
// the chosen one runs at the chosen speed, stepping the console as its
// departures come. Modeless, so the board and the console stay in view; the
// run ends with 停止, with the dialog, or when the console's own driving
// controls are used (they call StopRun()).
class TripRunDialog : public QDialog, private TripDriver {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TripRunDialog)

public:
    static constexpr const char* kTitle = "時刻表で運行";
    enum Column { Departure, Headsign, TripId, Service, kColumns };

    // `console` does the reset and the steps; `title` names the route.
    TripRunDialog(const TripTimetable& timetable, const QString& title, TripDriver& console, Clock& clock,
                  QWidget* parent = nullptr);
    ~TripRunDialog() override;

    // Starts the selected trip; false when it has no times or the reset
    // refused the route.
    bool StartRun();
    void StopRun();
    bool Running() const { return run_.Running(); }
    const TripRun& run() const { return run_; }
    // What the timer does, for tests that move a fake clock.
    void Tick() { run_.Tick(); }

    QTreeWidget* tripList = nullptr;
    QComboBox* speedBox = nullptr;
    QLabel* timeLabel = nullptr;
    QPushButton* startButton = nullptr;
    QPushButton* stopButton = nullptr;

protected:
    // However it goes out of sight (closed, Esc), the run ends with it.
    void hideEvent(QHideEvent* event) override;

private:
    bool ResetForTrip() override;
    void StepForTrip() override;
    void ShowTripTime(const QString& time) override;
    void TripEnded() override;
    void UpdateButtons();

    TripTimetable timetable_;
    TripDriver& console_;
    TripRun run_;
    QTimer timer_;
};
