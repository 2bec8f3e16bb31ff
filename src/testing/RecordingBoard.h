#pragma once

#include "BoardView.h"
#include "CallLog.h"
#include "FareCells.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>

// A cell value as the log writes it: numbers plain, texts in quotes.
inline QString CellText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    return QString::number(value.toInt());
}

inline QString Bool(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

// The board as the engine sees it: every call goes into the test's log when
// it gives one, and the board keeps what a real one would show (the cell
// values, the names the strip was given, the clock's state).
class RecordingBoard final : public BoardView {
public:
    RecordingBoard() { cells.fill(QVariant(0)); }
    explicit RecordingBoard(CallLog& log) : RecordingBoard() { log_ = &log; }

    void SetCellValue(int cell, const QVariant& value) override
    {
        Log(QStringLiteral("board.SetCellValue(%1, %2)").arg(cell).arg(CellText(value)));
        if (cell < 1 || cell > kCellCount) {
            badCells << cell;
            return;
        }
        cells[static_cast<size_t>(cell)] = value;
    }
    void ResetCell(int cell, bool lit) override
    {
        Log(QStringLiteral("board.ResetCell(%1, %2)").arg(cell).arg(Bool(lit)));
        if (cell < 1 || cell > kCellCount) {
            badCells << cell;
            return;
        }
        // What ResetDegit leaves in Value on a 4-digit cell.
        cells[static_cast<size_t>(cell)] = lit ? QStringLiteral("8888") : QString();
    }
    void SetTicketLabelPage(int page) override
    {
        Log(QStringLiteral("board.SetTicketLabelPage(%1)").arg(page));
        labelPage = page;
    }
    int TsugiwaMode() const override { return tsugiwaMode; }
    void SetTsugiwaMode(int mode) override
    {
        Log(QStringLiteral("board.SetTsugiwaMode(%1)").arg(mode));
        tsugiwaMode = mode;
    }
    void SetChimei(const QString& text) override
    {
        Log(QStringLiteral("board.SetChimei(%1)").arg(text));
        chimei << text;
        chimeiModes << tsugiwaMode;
        if (onSetChimei)
            onSetChimei(text);
    }
    void StopClockTimer() override
    {
        Log(QStringLiteral("board.StopClockTimer()"));
        clockRunning = false;
    }
    void StartClockTimer() override
    {
        Log(QStringLiteral("board.StartClockTimer()"));
        clockRunning = true;
    }
    bool ClockDigitsVisible() const override { return clockVisible; }
    void SetClockDigitsEmpty() override
    {
        Log(QStringLiteral("board.SetClockDigitsEmpty()"));
        clockEmpty = true;
    }

    // The name the strip shows now: the last one set.
    QString shownName() const { return chimei.isEmpty() ? QString() : chimei.last(); }
    QVariant cell(int c) const { return cells[static_cast<size_t>(c)]; }

    std::array<QVariant, kCellCount + 1> cells;  // index 0 unused
    QList<int> badCells;
    int labelPage = 1;
    int tsugiwaMode = 0;
    QStringList chimei;
    QList<int> chimeiModes;  // TsugiwaMode in force at each SetChimei
    bool clockRunning = false;
    bool clockVisible = false;
    bool clockEmpty = false;
    // Runs inside SetChimei, where the real strip yields to the event loop.
    std::function<void(const QString&)> onSetChimei;

private:
    void Log(const QString& call)
    {
        if (log_)
            *log_ << call;
    }

    CallLog* log_ = nullptr;
};
