#pragma once

// Recording stand-ins for the windows and services the engine talks to. Every
// fake writes what it is asked into one shared call log, so a test can
// compare the order of an operation's steps exactly, and keeps the state a
// real window would show (cell values, enabled controls) for checks of the
// end result.

#include "BoardSession.h"
#include "BoardView.h"
#include "CallLog.h"
#include "Cp932.h"
#include "FakeClock.h"
#include "FareData.h"
#include "OptionsView.h"
#include "PanelView.h"
#include "RouteEntry.h"
#include "SoundPlayer.h"
#include "TapeControl.h"
#include "TicketPreview.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <array>
#include <functional>
#include <map>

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

class RecordingBoard : public BoardView {
public:
    explicit RecordingBoard(CallLog& log) : log_(log)
    {
        cells.fill(QVariant(0));
    }

    void SetCellValue(int cell, const QVariant& value) override
    {
        log_ << QStringLiteral("board.SetCellValue(%1, %2)").arg(cell).arg(CellText(value));
        if (cell < 1 || cell > 30) {
            badCells << cell;
            return;
        }
        cells[static_cast<size_t>(cell)] = value;
    }
    void ResetCell(int cell, bool lit) override
    {
        log_ << QStringLiteral("board.ResetCell(%1, %2)").arg(cell).arg(Bool(lit));
        if (cell < 1 || cell > 30) {
            badCells << cell;
            return;
        }
        // What ResetDegit leaves in Value on a 4-digit cell.
        cells[static_cast<size_t>(cell)] = lit ? QStringLiteral("8888") : QString();
    }
    int TsugiwaMode() const override { return tsugiwaMode; }
    void SetTsugiwaMode(int mode) override
    {
        log_ << QStringLiteral("board.SetTsugiwaMode(%1)").arg(mode);
        tsugiwaMode = mode;
    }
    void SetChimei(const QString& text) override
    {
        log_ << QStringLiteral("board.SetChimei(%1)").arg(text);
        chimei << text;
        chimeiModes << tsugiwaMode;
        if (onSetChimei)
            onSetChimei(text);
    }
    void StopClockTimer() override
    {
        log_ << QStringLiteral("board.StopClockTimer()");
        clockRunning = false;
    }
    void StartClockTimer() override
    {
        log_ << QStringLiteral("board.StartClockTimer()");
        clockRunning = true;
    }
    bool ClockDigitsVisible() const override { return clockVisible; }
    void SetClockDigitsEmpty() override
    {
        log_ << QStringLiteral("board.SetClockDigitsEmpty()");
        clockEmpty = true;
    }

    // The name the strip shows now: the last one set.
    QString shownName() const { return chimei.isEmpty() ? QString() : chimei.last(); }
    QVariant cell(int c) const { return cells[static_cast<size_t>(c)]; }

    std::array<QVariant, 31> cells;  // index 0 unused
    QList<int> badCells;
    int tsugiwaMode = 0;
    QStringList chimei;
    QList<int> chimeiModes;  // TsugiwaMode in force at each SetChimei
    bool clockRunning = false;
    bool clockVisible = false;
    bool clockEmpty = false;
    // Runs inside SetChimei, where the real strip yields to the event loop.
    std::function<void(const QString&)> onSetChimei;

private:
    CallLog& log_;
};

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

// Option values as plain fields; the sound of slot s is "s<s>.wav" so a test
// sees which slot played.
class FakeOptions : public OptionsView {
public:
    FakeOptions()
    {
        for (int s = 0; s <= 10; ++s)
            sounds[s] = QStringLiteral("s%1.wav").arg(s);
        combo4 = {0, 1, 2, 3, 0};
    }

    QString FareFolder() const override { return fareFolder; }
    QString AnnounceFolder() const override { return announceFolder; }
    QString SoundFile(int slot) const override
    {
        const auto it = sounds.find(slot);
        return it == sounds.end() ? QString() : it->second;
    }
    bool StepAlways() const override { return stepAlways; }
    int StepColumnPosition() const override { return stepColumnPosition; }
    bool StepWait() const override { return stepWait; }
    bool PreAlways() const override { return false; }
    bool PreWait() const override { return false; }
    bool Check3(int index) const override { return index >= 0 && index < 5 && check3[static_cast<size_t>(index)]; }
    int Combo4(int index) const override { return index >= 0 && index < 5 ? combo4[static_cast<size_t>(index)] : -1; }
    bool UseTicketPreview() const override { return useTicketPreview; }
    QString PluginPath() const override { return pluginPath; }
    int TsugiwaModeOption() const override { return tsugiwaMode; }
    int TicketDateMode() const override { return ticketDateMode; }
    QString FixedDate() const override { return fixedDate; }

    QString fareFolder;
    QString announceFolder;
    std::map<int, QString> sounds;
    bool stepAlways = true;
    int stepColumnPosition = 0;
    bool stepWait = false;
    std::array<bool, 5> check3{};
    std::array<int, 5> combo4{};
    bool useTicketPreview = false;
    QString pluginPath;
    int tsugiwaMode = 0;
    int ticketDateMode = 0;
    QString fixedDate = QStringLiteral("2023/12/31");
};

struct PlayedSound {
    QString path;
    QString channel;
    qint16 sync;
    qint16 waitMs;
    bool operator==(const PlayedSound&) const = default;
};

class RecordingSound : public SoundPlayer {
public:
    explicit RecordingSound(CallLog& log) : log_(log) {}

    void PlaySoundFile(const QString& path, const QString& channel, qint16 sync, qint16 waitMs) override
    {
        log_ << QStringLiteral("sound.PlaySoundFile(%1, %2, %3, %4)").arg(path, channel).arg(sync).arg(waitMs);
        played << PlayedSound{path, channel, sync, waitMs};
    }

    QList<PlayedSound> played;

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

    QList<QStringList> loads;
    bool speechAvailable = false;

private:
    CallLog& log_;
};

class RecordingPreview : public TicketPreview {
public:
    explicit RecordingPreview(CallLog& log) : log_(log) {}

    void ClearPreview() override
    {
        log_ << QStringLiteral("preview.ClearPreview()");
        drawn = false;
    }
    void DrawTicket(const TicketRequest& request) override
    {
        log_ << QStringLiteral("preview.DrawTicket(%1)").arg(request.stopName);
        requests << request;
        drawn = true;
    }
    void RefreshPreview() override { log_ << QStringLiteral("preview.RefreshPreview()"); }

    QList<TicketRequest> requests;
    bool drawn = false;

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
    QList<QVariant> Cells() const
    {
        return QList<QVariant>(board.cells.begin() + 1, board.cells.end());
    }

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
