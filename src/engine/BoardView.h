#pragma once

#include <QString>
#include <QVariant>

// What the engine asks of the board window (Form1): the 30 fare cells
// Degit(1)..Degit(30), the stop-name strip ChimeiCtl and the clock.
class BoardView {
public:
    virtual ~BoardView() = default;

    // Degit(cell).Value, cell 1..30: an int (a 16-bit number) or a QString
    // (the route number as entered, leading zeros kept). The engine never
    // passes another cell.
    virtual void SetCellValue(int cell, const QVariant& value) = 0;
    // Degit(cell).ResetDegit(lit): every position "8", or blank.
    virtual void ResetCell(int cell, bool lit) = 0;
    // The ticket-number labels lblSeiriNum(1..30) for page `page` of the
    // ticket numbers (TicketPages): page 1 is the labels as the options
    // number them; page p numbers the cells 30(p - 1) + 1 on, in the same
    // style. Only a route with numbers past 30 shows another page.
    virtual void SetTicketLabelPage(int page) = 0;

    // ChimeiCtl.TsugiwaMode, 0..2; takes effect at the next SetChimei.
    virtual int TsugiwaMode() const = 0;
    virtual void SetTsugiwaMode(int mode) = 0;
    // ChimeiCtl.SetChimei(text). It may yield to the event loop, so another
    // engine operation can run inside it, and for a long name it keeps
    // scrolling; it returns once the name is drawn.
    virtual void SetChimei(const QString& text) = 0;

    // Timer1, the clock timer.
    virtual void StopClockTimer() = 0;
    virtual void StartClockTimer() = 0;
    // TimeDegit(0).Visible.
    virtual bool ClockDigitsVisible() const = 0;
    // TimeDegit(0).Value and TimeDegit(1).Value set to the empty text.
    virtual void SetClockDigitsEmpty() = 0;
};
