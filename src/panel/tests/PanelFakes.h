#pragma once

// What the control panel's tests share: stand-ins for the start-up code's
// host and the speech engine behind the tape, and a panel wired to them and
// to the shared board, sound and clock doubles. All of them write into one
// call log, so a test can compare the order of a handler's steps.

#include "BoardSession.h"
#include "CallLog.h"
#include "Cp932.h"
#include "DigitList.h"
#include "FakeClock.h"
#include "FakeOptions.h"
#include "FareData.h"
#include "FareFile.h"
#include "GraphicalButton.h"
#include "PanelFrame.h"
#include "PanelHost.h"
#include "PreviewPicture.h"
#include "RecordingBoard.h"
#include "RecordingSound.h"
#include "SpeechEngine.h"
#include "frmCtl.h"
#include "mdlTav_Tape.h"

#include <QApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

class RecordingHost final : public PanelHost {
public:
    explicit RecordingHost(CallLog& calls) : log(calls) {}

    void SetBoardCaption(const QString& caption) override
    {
        log << QStringLiteral("host.SetBoardCaption(%1)").arg(caption);
        boardCaption = caption;
    }
    void SetBoardEnabled(bool enabled) override
    {
        log << QStringLiteral("host.SetBoardEnabled(%1)").arg(enabled ? "true" : "false");
        boardEnabled = enabled;
    }
    void SetChimeiSpeed(qint16 speed) override
    {
        log << QStringLiteral("host.SetChimeiSpeed(%1)").arg(speed);
        speeds << speed;
    }
    void SetChimeiScrollStartWait(qint32 ms) override
    {
        log << QStringLiteral("host.SetChimeiScrollStartWait(%1)").arg(ms);
        waits << ms;
    }
    void ApplyBacklight(int state) override { log << QStringLiteral("host.ApplyBacklight(%1)").arg(state); }
    void ShowOptionsDialog() override
    {
        log << QStringLiteral("host.ShowOptionsDialog()");
        if (onOptionsDialog)
            onOptionsDialog();
    }
    void DeleteRgn() override
    {
        log << QStringLiteral("host.DeleteRgn()");
        if (onDeleteRgn)
            onDeleteRgn();
    }
    void CloseAllSounds() override
    {
        log << QStringLiteral("host.CloseAllSounds()");
        if (onCloseAllSounds)
            onCloseAllSounds();
    }
    void SaveSettings() override { log << QStringLiteral("host.SaveSettings()"); }
    void SaveVoiceSettings() override { log << QStringLiteral("host.SaveVoiceSettings()"); }
    void EndProgram() override { log << QStringLiteral("host.EndProgram()"); }

    CallLog& log;
    QString boardCaption;
    bool boardEnabled = true;
    QList<qint16> speeds;
    QList<qint32> waits;
    std::function<void()> onOptionsDialog;
    std::function<void()> onDeleteRgn;
    std::function<void()> onCloseAllSounds;
};

class FakeSpeech final : public SpeechEngine {
public:
    explicit FakeSpeech(CallLog& calls) : log(calls) {}
    ~FakeSpeech() override { log << QStringLiteral("speech released"); }
    void Stop() override { log << QStringLiteral("speech.Stop()"); }
    void Speak(const QString& text) override { log << QStringLiteral("speech.Speak(%1)").arg(text); }
    qint32 Status() const override { return SpeechEngine::kSpeaking; }
    void ShowAdjustDialog(QObject* owner, const QString& title) override
    {
        log << QStringLiteral("speech.ShowAdjustDialog(%1)").arg(title);
        dialogOwner = owner;
    }
    CallLog& log;
    QObject* dialogOwner = nullptr;
};

// A record named `name` with ticket number `ticket` whose fare columns 1..30
// hold base + column.
inline FareRecord Stop(const QString& name, qint16 ticket, int base)
{
    FareRecord record;
    record.stopName = name;
    record.ticketNumber = ticket;
    for (int c = 1; c <= 30; ++c)
        record.columns[static_cast<size_t>(c)] = static_cast<qint16>(base + c);
    return record;
}

// The panel with everything it needs, a fare folder and an announcement
// folder of its own, and the route entry, the tape and the board session
// made before the panel that shows them, as the start-up makes them.
struct PanelRig {
    explicit PanelRig(bool withSpeech = true)
        : board(log),
          sound(log),
          host(log),
          entry(sound, options),
          tape(MakeTape(withSpeech)),
          session(board, options, sound, *tape, entry, clock),
          panel(entry, session, tape.get(), board, options, clock, host)
    {
        options.fareFolder = dir.path();
        options.announceFolder = dir.path();
        options.fixedDate = QStringLiteral("2026/01/02");
        clock.now = QDateTime(QDate(2026, 3, 14), QTime(10, 20, 30));
        panel.SetProgramName(QStringLiteral("B123"));
    }

    std::unique_ptr<mdlTav_Tape> MakeTape(bool withSpeech)
    {
        mdlTav_Tape::SpeechFactory factory;
        if (withSpeech) {
            factory = [this]() -> std::unique_ptr<SpeechEngine> {
                auto engine = std::make_unique<FakeSpeech>(log);
                speech = engine.get();
                return engine;
            };
        }
        return std::make_unique<mdlTav_Tape>(options, sound, factory, [] { return QStringLiteral("Debian"); });
    }

    void WriteFile(const QString& name, const QByteArray& bytes) const
    {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write the test's file %s", qPrintable(f.fileName()));
    }
    void WriteRoute(const QString& stem, const QList<FareRecord>& records) const
    {
        WriteFile(stem + QStringLiteral(".hy3"), EncodeFareFile(records));
    }
    // Three stops: 駅前, 市役所前, 終点.
    void WriteRoute12() const
    {
        WriteRoute(QStringLiteral("12"),
                   {Stop(QStringLiteral("駅前"), 1, 100), Stop(QStringLiteral("市役所前"), 2, 200),
                    Stop(QStringLiteral("終点"), 3, 300)});
    }

    bool Show()
    {
        panel.show();
        return QTest::qWaitForWindowExposed(&panel);
    }

    // Clicks the key in the middle of its rounded face.
    void ClickKey(int k)
    {
        QTest::mouseClick(panel.CommandButton1[static_cast<size_t>(k)], Qt::LeftButton, {}, QPoint(15, 13));
    }
    // Shows the keypad frame, types route and section on it and presses its
    // リセット.
    void ResetByKeypad(const QString& route, const QString& section)
    {
        if (panel.routeEntry().frontFrame() != RouteEntry::kKeypadFrame)
            panel.Frame1_DblClick(RouteEntry::kListFrame);
        ClickKey(RouteEntry::kRouteKey);
        for (QChar d : route)
            ClickKey(d.unicode() - u'0');
        ClickKey(RouteEntry::kSectionKey);
        for (QChar d : section)
            ClickKey(d.unicode() - u'0');
        QTest::mouseClick(panel.Command1[1], Qt::LeftButton);
    }

    QTemporaryDir dir;
    CallLog log;
    RecordingBoard board;
    FakeOptions options;
    RecordingSound sound;
    FakeClock clock;
    RecordingHost host;
    FakeSpeech* speech = nullptr;
    RouteEntry entry;
    std::unique_ptr<mdlTav_Tape> tape;
    BoardSession session;
    frmCtl panel;
};
