#pragma once

// The engine's tests: the panel and the tape as the engine sees them, fare
// files and a board session wired to recording stand-ins that write into
// one shared call log, so a test can compare the order of an operation's
// steps exactly and check the state a real window would show.

#include "BoardSession.h"
#include "CallLog.h"
#include "Cp932.h"
#include "FakeClock.h"
#include "FakeOptions.h"
#include "FareData.h"
#include "PanelView.h"
#include "RecordingBoard.h"
#include "RecordingPreview.h"
#include "RecordingSound.h"
#include "RouteEntry.h"
#include "TapeControl.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

class RecordingPanel : public PanelView {
public:
    explicit RecordingPanel(CallLog& log) : log_(log) {}

    void SetStepButtonsEnabled(bool enabled) override
    {
        log_ << QStringLiteral("panel.SetStepButtonsEnabled(%1)").arg(Bool(enabled));
        stepButtons = enabled;
    }
    void SetDisplayClearEnabled(bool enabled) override
    {
        log_ << QStringLiteral("panel.SetDisplayClearEnabled(%1)").arg(Bool(enabled));
        displayClear = enabled;
    }
    void SetEntryFramesEnabled(bool enabled) override
    {
        log_ << QStringLiteral("panel.SetEntryFramesEnabled(%1)").arg(Bool(enabled));
        entryFrames = enabled;
    }
    void SetTapeFrameEnabled(bool enabled) override
    {
        log_ << QStringLiteral("panel.SetTapeFrameEnabled(%1)").arg(Bool(enabled));
        tapeFrame = enabled;
    }
    void SetFrame6Enabled(bool enabled) override
    {
        log_ << QStringLiteral("panel.SetFrame6Enabled(%1)").arg(Bool(enabled));
        frame6 = enabled;
    }
    bool LateNightChecked() const override { return lateNight; }
    int CompanyIndex() const override { return companyIndex; }
    void ShowMessage(const QString& text) override
    {
        log_ << QStringLiteral("panel.ShowMessage(%1)").arg(text);
        messages << text;
    }

    // The panel's state at start-up: nothing driving is enabled but entry.
    bool stepButtons = false;
    bool displayClear = false;
    bool entryFrames = true;
    bool tapeFrame = false;
    bool frame6 = true;
    bool lateNight = false;
    int companyIndex = -1;
    QStringList messages;

private:
    CallLog& log_;
};

class FakeTape : public TapeControl {
public:
    explicit FakeTape(CallLog& log) : log_(log) {}

    void LoadTapeData(const QString& announceFolder, const QString& routeStem) override
    {
        log_ << QStringLiteral("tape.LoadTapeData(%1, %2)").arg(announceFolder, routeStem);
        loads << QStringList{announceFolder, routeStem};
    }
    bool SpeechAvailable() const override { return speechAvailable; }
    qint32 GetLineCount() const override { return lineCount; }

    QList<QStringList> loads;
    bool speechAvailable = false;
    qint32 lineCount = 0;

private:
    CallLog& log_;
};

// A record with the given name and ticket number whose columns 1, 2, 3...
// take `columns` in order; the rest are 0.
inline FareRecord Stop(const QString& name, qint16 ticket, const QList<qint16>& columns = {})
{
    FareRecord r;
    r.stopName = name;
    r.ticketNumber = ticket;
    for (qsizetype i = 0; i < columns.size() && i < FareRecord::kColumns; ++i)
        r.columns[static_cast<size_t>(i + 1)] = columns[i];
    return r;
}

// The bytes of a fare data file: an int16 count, then each record as a
// uint16 name length, the name in code page 932, an int16 ticket number and
// 150 int16 columns, all little-endian.
inline QByteArray FareFileBytes(const QList<FareRecord>& records, qint16 count)
{
    QByteArray out;
    const auto put16 = [&out](quint16 v) {
        out.append(char(v & 0xFF));
        out.append(char(v >> 8));
    };
    put16(static_cast<quint16>(count));
    for (const FareRecord& r : records) {
        const QByteArray name = Cp932::Encode(r.stopName);
        put16(static_cast<quint16>(name.size()));
        out.append(name);
        put16(static_cast<quint16>(r.ticketNumber));
        for (int c = 1; c <= FareRecord::kColumns; ++c)
            put16(static_cast<quint16>(r.columns[static_cast<size_t>(c)]));
    }
    return out;
}

inline QByteArray FareFileBytes(const QList<FareRecord>& records)
{
    return FareFileBytes(records, static_cast<qint16>(records.size()));
}

// `count` records named 停留所1, 停留所2... with ticket number r and every
// fare column c holding 100 * r + c.
inline QList<FareRecord> NumberedStops(int count)
{
    QList<FareRecord> records;
    for (int r = 1; r <= count; ++r) {
        FareRecord rec = Stop(QStringLiteral("停留所%1").arg(r), static_cast<qint16>(r));
        for (int c = 1; c <= 30; ++c)
            rec.columns[static_cast<size_t>(c)] = static_cast<qint16>(100 * r + c);
        records << rec;
    }
    return records;
}

// Everything a board session needs, wired together, with a fare folder of
// its own.
struct EngineRig {
    EngineRig()
    {
        options.fareFolder = dir.path();  // no trailing "/": the reset adds it
        options.announceFolder = dir.path() + QStringLiteral("/ann");
        clock.now = QDateTime(QDate(2024, 5, 7), QTime(9, 30, 15));
    }

    void WriteFile(const QString& name, const QByteArray& bytes) const
    {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write the test's fare file %s", qPrintable(f.fileName()));
    }
    void WriteRoute(const QString& stem, const QList<FareRecord>& records) const
    {
        WriteFile(stem + QStringLiteral(".hy3"), FareFileBytes(records));
    }

    // Types route and section on the keypad and presses its reset button.
    void Reset(const QString& route, const QString& section)
    {
        entry.CommandButton1_Click(RouteEntry::kRouteKey);
        for (QChar d : route)
            entry.CommandButton1_Click(d.unicode() - u'0');
        entry.CommandButton1_Click(RouteEntry::kSectionKey);
        for (QChar d : section)
            entry.CommandButton1_Click(d.unicode() - u'0');
        session.ResetRoute(RouteEntry::kKeypadFrame);
    }

    // The values the board's cells hold now, 1..30.
    QList<QVariant> Cells() const { return QList<QVariant>(board.cells.begin() + 1, board.cells.end()); }

    QTemporaryDir dir;
    CallLog log;
    RecordingBoard board{log};
    RecordingPanel panel{log};
    FakeOptions options;
    RecordingSound sound{log};
    FakeTape tape{log};
    RecordingPreview preview{log};
    FakeClock clock{log};
    RouteEntry entry{sound, options};
    BoardSession session{board, panel, options, sound, tape, preview, entry, clock};
};
