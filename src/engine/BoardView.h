#pragma once

#include <QString>
#include <QVariant>

// What the engine asks of the board window (Form1): the 30 fare cells
// Degit(1)..Degit(30), the stop-name strip ChimeiCtl and the clock.
class BoardView {
public:
    virtual ~BoardView() = default;

    // Value of Degit(cell), cell 1..30: an int (a 16-bit number) or a QString.
    virtual void SetCellValue(int cell, const QVariant& value) = 0;
    // ResetDegit(lit) of Degit(cell): every position "8", or blank.
    virtual void ResetCell(int cell, bool lit) = 0;

    // The stop-name strip. SetChimei may yield to the event loop and, for a
    // long name, keep scrolling; it returns once the name is drawn.
    virtual int TsugiwaMode() const = 0;
    virtual void SetTsugiwaMode(int mode) = 0;
    virtual void SetChimei(const QString& text) = 0;

    // The clock cells TimeDegit(0), TimeDegit(1) and their timer Timer1.
    virtual void StopClockTimer() = 0;
    virtual void StartClockTimer() = 0;
    virtual bool ClockDigitsVisible() const = 0;
    virtual void SetClockDigitsEmpty() = 0;
};
