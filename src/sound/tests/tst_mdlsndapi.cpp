/*
 * Checks which media commands and pauses one call of PlaySoundFile produces, without a sound
 * device. Each test builds a fresh player on a recording media object and a fake clock, plays a
 * small file from the temporary folder and compares the recorded lists in full or at the telling
 * entry. Commands and pauses go to separate lists. The data tables cover caller channels, file
 * endings and paths that must stay silent; the remaining tests cover reopening, quoting, closing
 * and the alias prefix.
 */
#include "SoundFakes.h"
#include "mdlSndAPI.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSndApi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void commandsForEachCaller_data();
    void commandsForEachCaller();
    void endingDecidesTheDevice_data();
    void endingDecidesTheDevice();
    void silentWithoutAFile_data();
    void silentWithoutAFile();
    void synchronousPlayPausesAfterwards();
    void secondPressReopensTheChannel();
    void fileFoundDespiteCase();
    void pathWithAQuoteIsNeverSent();
    void closeAllSoundsClosesTheFourChannelsInOrder();
    void aliasUsesTheProgramName();

private:
    QString Touch(const QString& name);
    QTemporaryDir dir;
};

void TestSndApi::initTestCase()
{
    QVERIFY(dir.isValid());
}

// Creates or overwrites a file in the shared folder and returns its full path, or an empty path
// when it cannot be opened. Four bytes are enough, because the recorded commands never reach a
// decoder.
QString TestSndApi::Touch(const QString& name)
{
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("RIFF");
    return f.fileName();
}

// The channels and waiting of the callers: route set, keypad and digit
// lists on S1 without waiting; data steps on S2, waiting when chosen; tape
// back on S2 and tape forward on S3, waiting when chosen.
void TestSndApi::commandsForEachCaller_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<int>("sync");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("pauses");

    const QString wav = QStringLiteral("chime.wav");
    const QString mid = QStringLiteral("melody.mid");
    // Without waiting, the channel is closed, opened, stopped and then started from 0, and the
    // play command carries no wait.
    auto asyncPlay = [](const QString& file, const QString& type, const QString& ch) {
        return QStringList{QStringLiteral("close karuteo") + ch,
                           QStringLiteral("open \"%1\" type %2 alias karuteo%3 wait").arg(file, type, ch),
                           QStringLiteral("stop karuteo") + ch, QStringLiteral("play karuteo%1 from 0").arg(ch)};
    };
    // When waiting, there is no stop between open and play, and the play command itself ends in
    // wait, so it returns only after the sound has ended.
    auto syncPlay = [](const QString& file, const QString& type, const QString& ch) {
        return QStringList{QStringLiteral("close karuteo") + ch,
                           QStringLiteral("open \"%1\" type %2 alias karuteo%3 wait").arg(file, type, ch),
                           QStringLiteral("play karuteo%1 from 0 wait").arg(ch)};
    };
    // The test passes a pause of 0 ms, and the clock must still be called once with that 0.
    const QStringList yielded{QStringLiteral("clock.Sleep(0)")};

    QTest::newRow("route set, S1, wav") << wav << "S1" << 0 << asyncPlay(wav, "waveaudio", "S1") << yielded;
    QTest::newRow("keypad key, S1, midi") << mid << "S1" << 0 << asyncPlay(mid, "sequencer", "S1") << yielded;
    QTest::newRow("data step waiting, S2, wav")
        << wav << "S2" << -1 << syncPlay(wav, "waveaudio", "S2") << QStringList{"clock.Sleep(0)"};
    QTest::newRow("data step not waiting, S2, midi")
        << mid << "S2" << 0 << asyncPlay(mid, "sequencer", "S2") << yielded;
    QTest::newRow("tape back waiting, S2, midi")
        << mid << "S2" << -1 << syncPlay(mid, "sequencer", "S2") << QStringList{"clock.Sleep(0)"};
    QTest::newRow("tape forward waiting, S3, wav")
        << wav << "S3" << -1 << syncPlay(wav, "waveaudio", "S3") << QStringList{"clock.Sleep(0)"};
    // The same channel serves both modes: the sync value, not the channel, selects the command
    // sequence.
    QTest::newRow("tape forward not waiting, S3, wav")
        << wav << "S3" << 0 << asyncPlay(wav, "waveaudio", "S3") << yielded;
    // Any value but 0 waits.
    QTest::newRow("sync 1 waits too") << wav << "S2" << 1 << syncPlay(wav, "waveaudio", "S2")
                                      << QStringList{"clock.Sleep(0)"};
}

void TestSndApi::commandsForEachCaller()
{
    QFETCH(QString, file);
    QFETCH(QString, channel);
    QFETCH(int, sync);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, pauses);

    const QString path = Touch(file);
    // The rows know only the bare name, since the temporary path is made later. Matching the name
    // with its quotes changes just the open command: open "chime.wav" becomes open with the full
    // path in quotes.
    for (QString& command : expected)
        command.replace(QStringLiteral("\"") + file + QStringLiteral("\""),
                        QStringLiteral("\"") + path + QStringLiteral("\""));

    RecordingMedia media;
    CallLog clockLog;
    FakeClock clock(clockLog);
    mdlSndAPI snd(media, clock, QStringLiteral("karuteo"));
    snd.PlaySoundFile(path, channel, static_cast<qint16>(sync), 0);
    QCOMPARE(media.commands, expected);
    QCOMPARE(clockLog, pauses);
}

void TestSndApi::endingDecidesTheDevice_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");  // empty: nothing opens
    QTest::newRow("wav") << "a.wav"
                         << " type waveaudio alias ";
    QTest::newRow("WAV") << "B.WAV"
                         << " type waveaudio alias ";
    QTest::newRow("Wav") << "c.Wav"
                         << " type waveaudio alias ";
    QTest::newRow("mid") << "d.mid"
                         << " type sequencer alias ";
    QTest::newRow("Mid") << "e.Mid"
                         << " type sequencer alias ";
    // The last three letters decide, not a suffix after a dot: "fmid" ends in "mid" and opens. By
    // the same rule "g.wave" ends in "ave" and "h.midi" in "idi", so neither opens.
    QTest::newRow("no dot") << "fmid"
                            << " type sequencer alias ";
    QTest::newRow("wave") << "g.wave"
                          << "";
    QTest::newRow("midi") << "h.midi"
                          << "";
    QTest::newRow("mp3") << "i.mp3"
                         << "";
    QTest::newRow("ogg") << "j.ogg"
                         << "";
    // A name shorter than three letters must be handled without matching either ending.
    QTest::newRow("two letters") << "wa"
                                 << "";
}

void TestSndApi::endingDecidesTheDevice()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    const QString path = Touch(name);
    RecordingMedia media;
    CallLog clockLog;
    FakeClock clock(clockLog);
    mdlSndAPI snd(media, clock, QStringLiteral("karuteo"));
    snd.PlaySoundFile(path, QStringLiteral("S1"), 0, 0);

    // The close comes before the ending is judged, so it is expected in every row.
    QStringList expected{QStringLiteral("close karuteoS1")};
    if (!type.isEmpty()) {
        expected << QStringLiteral("open \"") + path + QStringLiteral("\"") + type + QStringLiteral("karuteoS1 wait")
                 << QStringLiteral("stop karuteoS1") << QStringLiteral("play karuteoS1 from 0");
    }
    // Another ending still closes the channel, and nothing plays on it.
    QCOMPARE(media.commands, expected);
    // A sound that was not opened causes no pause, not even one of 0 ms.
    QCOMPARE(clockLog, type.isEmpty() ? QStringList() : QStringList{"clock.Sleep(0)"});
}

void TestSndApi::silentWithoutAFile_data()
{
    QTest::addColumn<QString>("name");  // empty: the setting is empty
    QTest::addColumn<bool>("folder");   // a folder of that name exists
    QTest::addColumn<int>("sync");
    QTest::newRow("empty setting") << QString() << false << 0;
    QTest::newRow("empty setting, waiting") << QString() << false << -1;
    QTest::newRow("missing file") << "nothing.wav" << false << 0;
    QTest::newRow("missing file, waiting") << "nothing.mid" << false << -1;
    // Existence alone is not enough: the path must be a file, even when a folder's name ends in
    // .wav.
    QTest::newRow("a folder named like a sound") << "folder.wav" << true << 0;
}

void TestSndApi::silentWithoutAFile()
{
    QFETCH(QString, name);
    QFETCH(bool, folder);
    QFETCH(int, sync);
    // The empty name must stay an empty path; joined to the folder it would name the folder
    // itself.
    const QString path = name.isEmpty() ? QString() : dir.filePath(name);
    if (folder)
        QVERIFY(QDir(dir.path()).mkpath(name));
    RecordingMedia media;
    CallLog clockLog;
    FakeClock clock(clockLog);
    mdlSndAPI snd(media, clock, QStringLiteral("karuteo"));
    // The 500 ms would show up in the clock log if a missing file still paused. Unlike an unknown
    // ending, a missing file does not even close the channel, so a sound already playing there
    // goes on.
    snd.PlaySoundFile(path, QStringLiteral("S2"), static_cast<qint16>(sync), 500);
    QVERIFY(media.commands.isEmpty());
    QVERIFY(clockLog.isEmpty());
}

void TestSndApi::synchronousPlayPausesAfterwards()
{
    const QString path = Touch(QStringLiteral("step.wav"));
    RecordingMedia media;
    CallLog clockLog;
    FakeClock clock(clockLog);
    mdlSndAPI snd(media, clock, QStringLiteral("karuteo"));
    // 250 differs from the 0 used elsewhere, which shows that the last argument reaches the clock
    // unchanged.
    snd.PlaySoundFile(path, QStringLiteral("S2"), -1, 250);
    QCOMPARE(media.commands.last(), QStringLiteral("play karuteoS2 from 0 wait"));
    QCOMPARE(clockLog, QStringList{"clock.Sleep(250)"});
}

void TestSndApi::secondPressReopensTheChannel()
{
    const QString path = Touch(QStringLiteral("key.wav"));
    RecordingMedia media;
    CallLog clockLog;
    FakeClock clock(clockLog);
    mdlSndAPI snd(media, clock, QStringLiteral("karuteo"));
    snd.PlaySoundFile(path, QStringLiteral("S1"), 0, 0);
    snd.PlaySoundFile(path, QStringLiteral("S1"), 0, 0);
    // The close at the head of the second round matters: the alias is still open from the first
    // press, and an alias in use cannot be opened again.
    const QString open = QStringLiteral("open \"%1\" type waveaudio alias karuteoS1 wait").arg(path);
    QCOMPARE(media.commands, (QStringList{"close karuteoS1", open, "stop karuteoS1", "play karuteoS1 from 0",
                                          "close karuteoS1", open, "stop karuteoS1", "play karuteoS1 from 0"}));
}

void TestSndApi::fileFoundDespiteCase()
{
    // Settings made on Windows name files in any case.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("windows")));
    // The file has its own subfolder, so no other test's file can match the name when case is
    // ignored.
    const QString real = Touch(QStringLiteral("windows/Chime.WAV"));
    RecordingMedia media;
    CallLog clockLog;
    FakeClock clock(clockLog);
    mdlSndAPI snd(media, clock, QStringLiteral("karuteo"));
    snd.PlaySoundFile(dir.filePath(QStringLiteral("windows/chime.wav")), QStringLiteral("S1"), 0, 0);
    // Entry 1 is the open command, after the close at 0. It must carry the name as it is on disk,
    // Chime.WAV, and not the spelling asked for. value() gives an empty string if the list is too
    // short, so the test fails instead of asserting.
    QCOMPARE(media.commands.value(1), QStringLiteral("open \"%1\" type waveaudio alias karuteoS1 wait").arg(real));
}

void TestSndApi::pathWithAQuoteIsNeverSent()
{
    // The name ends in .wav and the file exists, so only the quote can stop it. Put into the open
    // command, that quote would end the path after "x" and the rest of the name would be read as
    // type and alias words.
    const QString path = Touch(QStringLiteral("x\" type waveaudio alias other wait.wav"));
    QVERIFY(QFile::exists(path));
    RecordingMedia media;
    CallLog clockLog;
    FakeClock clock(clockLog);
    mdlSndAPI snd(media, clock, QStringLiteral("karuteo"));
    snd.PlaySoundFile(path, QStringLiteral("S1"), -1, 0);
    // Treated as a file that cannot be opened: the channel is closed and
    // stays silent.
    QCOMPARE(media.commands, QStringList{"close karuteoS1"});
    QVERIFY(clockLog.isEmpty());
}

void TestSndApi::closeAllSoundsClosesTheFourChannelsInOrder()
{
    RecordingMedia media;
    CallLog clockLog;
    FakeClock clock(clockLog);
    // A prefix other than the program name shows that the aliases are built from the constructor's
    // argument. No channel has been opened here, and the four closes are sent all the same.
    mdlSndAPI snd(media, clock, QStringLiteral("B123"));
    snd.CloseAllSounds();
    QCOMPARE(media.commands, (QStringList{"close B123S1", "close B123S2", "close B123S3", "close B123S4"}));
}

void TestSndApi::aliasUsesTheProgramName()
{
    // The expected text is the name of the test program, so renaming the test target means
    // changing it here too.
    QCOMPARE(mdlSndAPI::ProgramName(), QStringLiteral("tst_mdlsndapi"));
    RecordingMedia media;
    CallLog clockLog;
    FakeClock clock(clockLog);
    // Without a third argument the player takes the program name as its alias prefix.
    mdlSndAPI snd(media, clock);
    QCOMPARE(snd.Alias(QStringLiteral("S2")), QStringLiteral("tst_mdlsndapiS2"));
    snd.CloseAllSounds();
    QCOMPARE(media.commands.first(), QStringLiteral("close tst_mdlsndapiS1"));
}

// Runs on a core application without a GUI, so the tests need no display.
QTEST_GUILESS_MAIN(TestSndApi)
#include "tst_mdlsndapi.moc"
