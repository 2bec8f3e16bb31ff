// The tape together with the real board session: the reset loads the
// announcement file through TapeControl, the display clear asks for the
// speech flag, and the tape's flagged lines step the session.

#include "BoardSession.h"
#include "Cp932.h"
#include "FareFile.h"
#include "PanelView.h"
#include "RecordingBoard.h"
#include "RecordingMedia.h"
#include "RecordingPreview.h"
#include "RouteEntry.h"
#include "SoundFakes.h"
#include "mdlSndAPI.h"
#include "mdlTav_Tape.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The control panel: the engine's PanelView and the tape's TapeView at once,
// with one state for the tape frame.
class Panel final : public PanelView, public TapeView {
public:
    // The setters with empty bodies take calls that these tests do not look at; the tape frame,
    // tape buttons, caption and messages are kept for checking.
    void SetStepButtonsEnabled(bool) override {}
    void SetDisplayClearEnabled(bool) override {}
    void SetEntryFramesEnabled(bool) override {}
    void SetTapeFrameEnabled(bool enabled) override { tapeFrame = enabled; }
    void SetFrame6Enabled(bool) override {}
    bool LateNightChecked() const override { return false; }
    int CompanyIndex() const override { return -1; }
    void ShowMessage(const QString& text) override { messages.append(text); }
    void SetTapeButtonsEnabled(bool enabled) override { tapeButtons = enabled; }
    void SetTapeCaption(const QString& text) override { caption = text; }
    QObject* TapeDialogOwner() override { return nullptr; }

    bool tapeFrame = false;
    bool tapeButtons = false;
    QString caption;
    QStringList messages;
};

const QStringList kStops{QStringLiteral("中央駅前"), QStringLiteral("市役所前"), QStringLiteral("中央病院"),
                         QStringLiteral("本町二丁目")};

// A board session and a tape wired together over fakes, with fare files for routes 3 and 4 already
// on disk. The order of the members matters: the log, media and channels must exist before player
// is bound to one of the sound players, and entry uses player. The session is declared after the
// tape it is given, so it is destroyed first.
struct Rig {
    // onChannels: the real sound channels over recorded media commands,
    // which go into the speech's log; else the recorded sound player.
    explicit Rig(bool withSpeech, bool onChannels = false)
        : player(onChannels ? static_cast<SoundPlayer&>(channels) : sound)
    {
        // Fares and announcements share one folder, so Write serves for both kinds of file.
        options.fareFolder = dir.path();
        options.announceFolder = dir.path();
        options.sounds.clear();
        options.preWait = true;
        QList<FareRecord> records;
        for (int i = 0; i < kStops.size(); ++i) {
            FareRecord r;
            r.stopName = kStops[i];
            r.ticketNumber = static_cast<qint16>(i + 1);
            records.append(r);
        }
        // Route 4 runs the same stops, without an announcement file of its own.
        Write(QStringLiteral("3.hy3"), EncodeFareFile(records));
        Write(QStringLiteral("4.hy3"), EncodeFareFile(records));
        tape = std::make_unique<mdlTav_Tape>(panel, options, player,
                                             [this, withSpeech]() -> std::unique_ptr<SpeechEngine> {
                                                 // A null engine is how a machine without speech is
                                                 // played.
                                                 if (!withSpeech)
                                                     return nullptr;
                                                 return std::make_unique<FakeSpeech>(speechLog);
                                             });
        // The session is given *tape, so the tape has to be built first.
        session = std::make_unique<BoardSession>(board, panel, options, player, *tape, preview, entry, clock);
        tape->InitTape();
    }

    void Write(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        // A QVERIFY here would only return from this helper and let the test run on; qFatal ends
        // the program on a failed or short write.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(f.fileName()));
    }

    // Enters the route as key presses and then resets from the keypad frame, so the route goes
    // through RouteEntry as well. The string must hold ASCII digits only: each is sent as its
    // value, '3' as 3. The section entered is 1.
    void Reset(const QString& route)
    {
        entry.CommandButton1_Click(RouteEntry::kRouteKey);
        for (QChar d : route)
            entry.CommandButton1_Click(d.unicode() - u'0');
        entry.CommandButton1_Click(RouteEntry::kSectionKey);
        entry.CommandButton1_Click(1);
        session->ResetRoute(RouteEntry::kKeypadFrame);
    }

    // The session counts from 0, the tests count records from 1.
    int Record() const { return session->currentIndex() + 1; }

    QTemporaryDir dir;
    QStringList speechLog;
    RecordingBoard board;
    Panel panel;
    FakeOptions options;
    RecordingSound sound;
    FakeClock clock;
    RecordingMedia media{speechLog};
    mdlSndAPI channels{media, clock, QStringLiteral("karuteo")};
    SoundPlayer& player;
    RecordingPreview preview;
    RouteEntry entry{player, options};
    std::unique_ptr<mdlTav_Tape> tape;
    std::unique_ptr<BoardSession> session;
};

}  // namespace

class TestTapeAndSession : public QObject {
    Q_OBJECT

private slots:
    void resetLoadsTheRoutesTape();
    void missingTapeStillLoadsTheFareData();
    void tapeStepsTheBoard();
    void displayClearRestoresTheFrameOnlyWithSpeech_data();
    void displayClearRestoresTheFrameOnlyWithSpeech();
    void routeWithoutTapeNeverSpeaksThePreviousRoute();
    void resetStopsTheLineBeingSpoken();
};

void TestTapeAndSession::resetLoadsTheRoutesTape()
{
    Rig rig(true);
    rig.Write(QStringLiteral("3tp.csv"), Cp932::Encode(QStringLiteral("\"次は、市役所前です。\",1,1\r\n")));
    // Leading zeros must not reach the file name: keyed as 00003, the route still has to find
    // 3tp.csv.
    rig.Reset(QStringLiteral("00003"));
    QVERIFY(rig.panel.messages.isEmpty());
    QCOMPARE(rig.tape->GetLineCount(), 1);
    QVERIFY(rig.panel.tapeFrame);
    QVERIFY(rig.panel.tapeButtons);
    QCOMPARE(rig.panel.caption, QStringLiteral("音合使用可"));
}

void TestTapeAndSession::missingTapeStillLoadsTheFareData()
{
    Rig rig(true);
    // Rig has written 3.hy3 but no 3tp.csv. That must give no message and leave the fares loaded;
    // only the tape frame and its buttons stay off.
    rig.Reset(QStringLiteral("3"));
    QVERIFY(rig.panel.messages.isEmpty());
    QCOMPARE(rig.session->fareData().recordCount, qint16(kStops.size()));
    QCOMPARE(rig.board.shownName(), kStops[0]);
    QVERIFY(!rig.panel.tapeFrame);
    QVERIFY(!rig.panel.tapeButtons);
    QCOMPARE(rig.tape->GetLineCount(), 0);
}

void TestTapeAndSession::tapeStepsTheBoard()
{
    Rig rig(true);
    QString text;
    // Line k names the stop the board shows after the step, kStops[k]. Four stops give three
    // lines, each with the step flag set.
    for (int k = 1; k < kStops.size(); ++k)
        text += QStringLiteral("\"次は、%1です。\",1,1\r\n").arg(kStops[k]);
    rig.Write(QStringLiteral("3tp.csv"), Cp932::Encode(text));
    rig.Reset(QStringLiteral("3"));
    QCOMPARE(rig.Record(), 1);
    // The tape does not know the session; it gets the step as a callback, and the direction is
    // passed on unchanged.
    const auto step = [&rig](int direction) { rig.session->StepData(direction); };
    for (int k = 1; k < kStops.size(); ++k) {
        rig.tape->cmdTapeNext_Click(step);
        QCOMPARE(rig.Record(), k + 1);
        // The name is read from the board after the press, so this ties the spoken text to the
        // stop now shown, not just to the tape's contents.
        QVERIFY(rig.speechLog.contains(QStringLiteral("speak 次は、%1です。").arg(rig.board.shownName())));
    }
    // One press back undoes one step: from record 4 to record 3.
    rig.tape->cmdTapeBack_Click(step);
    QCOMPARE(rig.Record(), static_cast<int>(kStops.size()) - 1);
}

void TestTapeAndSession::displayClearRestoresTheFrameOnlyWithSpeech_data()
{
    QTest::addColumn<bool>("withSpeech");
    QTest::newRow("speech") << true;
    QTest::newRow("no speech") << false;
}

void TestTapeAndSession::displayClearRestoresTheFrameOnlyWithSpeech()
{
    QFETCH(bool, withSpeech);
    Rig rig(withSpeech);
    // The tape file is the same in both rows, so the speech engine alone makes the difference in
    // the caption and the frame.
    rig.Write(QStringLiteral("3tp.csv"), Cp932::Encode(QStringLiteral("a,1,1\r\n")));
    rig.Reset(QStringLiteral("3"));
    QCOMPARE(rig.panel.caption, withSpeech ? QStringLiteral("音合使用可") : QStringLiteral("音合使用不可"));
    rig.session->SetDisplayCleared(true);
    QVERIFY(!rig.panel.tapeFrame);
    // Ending the display clear must not switch the frame on blindly: it returns only if speech is
    // there.
    rig.session->SetDisplayCleared(false);
    QCOMPARE(rig.panel.tapeFrame, withSpeech);
}

void TestTapeAndSession::routeWithoutTapeNeverSpeaksThePreviousRoute()
{
    Rig rig(true);
    rig.Write(QStringLiteral("3tp.csv"),
              Cp932::Encode(QStringLiteral("次は、市役所前です。,1,1\r\n次は、中央病院です。,1,1\r\n")));
    rig.Reset(QStringLiteral("3"));
    const auto step = [&rig](int direction) { rig.session->StepData(direction); };
    // Two presses use up both lines and leave the board at record 3, so both tape and board have a
    // position that the next reset must drop.
    rig.tape->cmdTapeNext_Click(step);
    rig.tape->cmdTapeNext_Click(step);
    QVERIFY(rig.speechLog.contains(QStringLiteral("speak 次は、中央病院です。")));

    rig.Reset(QStringLiteral("4"));
    QVERIFY(!rig.panel.tapeFrame);
    // Speech is available here, so clearing and restoring the display would bring the frame back
    // if speech alone decided it. Without lines for route 4 it must stay off.
    rig.session->SetDisplayCleared(true);
    rig.session->SetDisplayCleared(false);
    QVERIFY(!rig.panel.tapeFrame);
    // Emptied so that route 3's lines, spoken before the reset, do not count in the comparison
    // below.
    rig.speechLog.clear();
    // Back comes first, then next, so that neither direction can reach a line left over from route
    // 3.
    rig.tape->cmdTapeBack_Click(step);
    rig.tape->cmdTapeNext_Click(step);
    QCOMPARE(rig.speechLog, QStringList());
    QCOMPARE(rig.tape->GetTapePos(), 0);
    // Route 3's step coupling is gone with its lines.
    QCOMPARE(rig.Record(), 1);
}

// A reset while a line is spoken: the line stops within the reset, before
// the new route's tape is loaded, so nothing of the old route plays on over
// the new one; the new route's first line then sounds as any other.
void TestTapeAndSession::resetStopsTheLineBeingSpoken()
{
    // With the real channels, media commands and speech calls go into one log, which makes their
    // order relative to each other checkable.
    Rig rig(true, true);
    // Step flag 0 keeps the board out of this test; sound flag 1 selects the pre-announcement
    // sound set below.
    rig.Write(QStringLiteral("3tp.csv"), Cp932::Encode(QStringLiteral("次は、市役所前です。,0,1\r\n")));
    rig.Write(QStringLiteral("4tp.csv"), Cp932::Encode(QStringLiteral("次は、中央病院です。,0,1\r\n")));
    // The media commands are recorded and not played, so the files need no real sound data.
    rig.Write(QStringLiteral("set.wav"), "RIFF");
    rig.Write(QStringLiteral("pre.wav"), "RIFF");
    const QString setSound = rig.dir.filePath(QStringLiteral("set.wav"));
    const QString preSound = rig.dir.filePath(QStringLiteral("pre.wav"));
    rig.options.sounds[0] = setSound;  // the route set sound
    rig.options.sounds[4] = preSound;  // the pre-announcement sound of flag 1
    rig.options.preWait = false;
    const auto step = [&rig](int direction) { rig.session->StepData(direction); };
    rig.Reset(QStringLiteral("3"));
    rig.tape->cmdTapeNext_Click(step);
    QVERIFY(rig.speechLog.contains(QStringLiteral("speak 次は、市役所前です。")));

    // From here the log holds only what the reset itself does.
    rig.speechLog.clear();
    rig.Reset(QStringLiteral("4"));
    QCOMPARE(rig.tape->GetLineCount(), 1);
    const QStringList setSoundPlayed{
        QStringLiteral("media close karuteoS1"),
        QStringLiteral("media open \"%1\" type waveaudio alias karuteoS1 wait").arg(setSound),
        QStringLiteral("media stop karuteoS1"),
        QStringLiteral("media play karuteoS1 from 0"),
    };
    // Compared as a whole list: the four commands of the route set sound on S1, then one stop for
    // the speech, and nothing else. A missing stop, a second one or a line spoken during the reset
    // would all fail.
    QCOMPARE(rig.speechLog, setSoundPlayed + QStringList{QStringLiteral("stop")});

    rig.speechLog.clear();
    rig.tape->cmdTapeNext_Click(step);
    // The sound goes to S3, apart from the route set sound on S1. The speech is stopped before the
    // new text is spoken, and the status query comes after it.
    const QStringList lineSpoken{
        QStringLiteral("media close karuteoS3"),
        QStringLiteral("media open \"%1\" type waveaudio alias karuteoS3 wait").arg(preSound),
        QStringLiteral("media stop karuteoS3"),
        QStringLiteral("media play karuteoS3 from 0"),
        QStringLiteral("stop"),
        QStringLiteral("speak 次は、中央病院です。"),
        QStringLiteral("status"),
    };
    QCOMPARE(rig.speechLog, lineSpoken);
}

QTEST_GUILESS_MAIN(TestTapeAndSession)
#include "tst_tapeandsession.moc"
