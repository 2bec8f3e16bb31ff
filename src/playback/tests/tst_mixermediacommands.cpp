/*
 * Sends text commands to MixerMediaCommands and checks the result codes together with what IsOpen
 * and IsPlaying report afterwards. Each test gets its own temporary directory, mixer and command
 * object, so aliases and remembered failures do not pass from one test to the next. Sound files
 * are generated into that directory and named by path in the open command; later commands use only
 * the alias. The mixer runs on the system clock, so the tests of waiting and replaying take real
 * time and compare it with the length of the sound.
 */
#include "AudioMixer.h"
#include "Clock.h"
#include "MixerMediaCommands.h"
#include "WavFixture.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestMixerMediaCommands : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after each test function, and for each row of a table
    // as well.
    void init();
    void cleanup();

    void openPlayStopClose();
    void refusesMalformedCommands_data();
    void refusesMalformedCommands();
    void aPathWithAQuoteNeverParses();
    void keywordsAndAliasesIgnoreCase();
    void openTwiceNeedsAClose();
    void unreadableFileIsSilentThenRefused();
    void waitingPlayReturnsWhenTheSoundHasEnded();
    void waitingMidiPlayReturnsWhenTheSongHasEnded();
    void playWithoutWaitReturnsAtOnce();
    void replayStartsOver();
    void aliasesPlayAtTheSameTime();

private:
    QString Wav(const QString& name, int ms);

    // Declared in the order they are built; the command object is made from the mixer, so it has
    // to go first.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<AudioMixer> mixer;
    std::unique_ptr<MixerMediaCommands> media;
};

void TestMixerMediaCommands::init()
{
    dir = std::make_unique<QTemporaryDir>();
    mixer = std::make_unique<AudioMixer>();
    // When this fails, Qt Test skips the test function, so no test goes on to use a null media.
    QVERIFY(mixer->IsOpen());
    media = std::make_unique<MixerMediaCommands>(*mixer, SystemClock::Instance());
}

void TestMixerMediaCommands::cleanup()
{
    // The reverse of init: the command object goes before the mixer it uses, and the directory
    // with the sound files last.
    media.reset();
    mixer.reset();
    dir.reset();
}

// Writes a 440 Hz tone of the given length and returns its path, or an empty string if writing
// failed. QVERIFY cannot be used here, as it returns without a value.
QString TestMixerMediaCommands::Wav(const QString& name, int ms)
{
    const QString path = dir->filePath(name);
    if (!WavFixture::Write(path, WavFixture::SineWav(440, ms)))
        return {};
    return path;
}

void TestMixerMediaCommands::openPlayStopClose()
{
    const QString path = Wav(QStringLiteral("a.wav"), 1000);
    QCOMPARE(media->SendCommand(QStringLiteral("open \"%1\" type waveaudio alias karuteoS1 wait").arg(path)),
             int(MixerMediaCommands::Done));
    QVERIFY(media->IsOpen(QStringLiteral("karuteoS1")));
    // Opening alone must not start the sound.
    QVERIFY(!media->IsPlaying(QStringLiteral("karuteoS1")));

    QCOMPARE(media->SendCommand(QStringLiteral("play karuteoS1 from 0")), int(MixerMediaCommands::Done));
    QVERIFY(media->IsPlaying(QStringLiteral("karuteoS1")));
    QCOMPARE(media->SendCommand(QStringLiteral("stop karuteoS1")), int(MixerMediaCommands::Done));
    QVERIFY(!media->IsPlaying(QStringLiteral("karuteoS1")));
    // Stopping keeps the alias open; only close gives it up.
    QVERIFY(media->IsOpen(QStringLiteral("karuteoS1")));

    QCOMPARE(media->SendCommand(QStringLiteral("close karuteoS1")), int(MixerMediaCommands::Done));
    QVERIFY(!media->IsOpen(QStringLiteral("karuteoS1")));
    // After the close the alias is unknown again. A well-formed command for it gives NotOpen,
    // which is distinct from the UnknownCommand of a malformed one.
    QCOMPARE(media->SendCommand(QStringLiteral("play karuteoS1 from 0")), int(MixerMediaCommands::NotOpen));
    QCOMPARE(media->SendCommand(QStringLiteral("close karuteoS1")), int(MixerMediaCommands::NotOpen));
}

void TestMixerMediaCommands::refusesMalformedCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("empty") << QString();
    QTest::newRow("unknown verb") << QStringLiteral("delete karuteoS1");
    QTest::newRow("open without quotes") << QStringLiteral("open a.wav type waveaudio alias karuteoS1 wait");
    QTest::newRow("open of another type") << QStringLiteral("open \"a.wav\" type avivideo alias karuteoS1 wait");
    QTest::newRow("open without alias") << QStringLiteral("open \"a.wav\" type waveaudio wait");
    QTest::newRow("play without from") << QStringLiteral("play karuteoS1");
    // Zero is the only start position accepted; other numbers are refused, not rounded or ignored.
    QTest::newRow("play from elsewhere") << QStringLiteral("play karuteoS1 from 100");
    // The verb and its space are there, but the alias is empty.
    QTest::newRow("stop without alias") << QStringLiteral("stop ");
}

void TestMixerMediaCommands::refusesMalformedCommands()
{
    QFETCH(QString, command);
    const QString path = Wav(QStringLiteral("a.wav"), 200);
    // The alias used in the rows is opened first, so a refused play is down to its wording and not
    // to a missing alias.
    media->SendCommand(QStringLiteral("open \"%1\" type waveaudio alias karuteoS1 wait").arg(path));
    QCOMPARE(media->SendCommand(command), int(MixerMediaCommands::UnknownCommand));
    QVERIFY(!media->IsPlaying(QStringLiteral("karuteoS1")));
}

void TestMixerMediaCommands::aPathWithAQuoteNeverParses()
{
    // A name ending in a quote must not let the rest of the text through as
    // command words.
    const QString evil = dir->filePath(QStringLiteral("x\" type waveaudio alias other wait"));
    // The text becomes open "…/x" type waveaudio alias other wait" type waveaudio alias karuteoS1
    // wait. Ending the path at the first quote would suggest the alias other, ending it at the
    // last one karuteoS1, so both are checked below. The file is never created, yet the answer
    // must be UnknownCommand and not CannotLoad.
    QCOMPARE(media->SendCommand(QStringLiteral("open \"%1\" type waveaudio alias karuteoS1 wait").arg(evil)),
             int(MixerMediaCommands::UnknownCommand));
    QVERIFY(!media->IsOpen(QStringLiteral("karuteoS1")));
    QVERIFY(!media->IsOpen(QStringLiteral("other")));
}

void TestMixerMediaCommands::keywordsAndAliasesIgnoreCase()
{
    const QString path = Wav(QStringLiteral("a.wav"), 1000);
    QCOMPARE(media->SendCommand(QStringLiteral("OPEN \"%1\" TYPE WaveAudio ALIAS KaruteoS2 WAIT").arg(path)),
             int(MixerMediaCommands::Done));
    QCOMPARE(media->SendCommand(QStringLiteral("Play karuteos2 From 0")), int(MixerMediaCommands::Done));
    // The queries ignore case too, not only the commands: the alias was opened as KaruteoS2.
    QVERIFY(media->IsPlaying(QStringLiteral("KARUTEOS2")));
    QCOMPARE(media->SendCommand(QStringLiteral("close KARUTEOs2")), int(MixerMediaCommands::Done));
    QVERIFY(!media->IsOpen(QStringLiteral("karuteoS2")));
}

void TestMixerMediaCommands::openTwiceNeedsAClose()
{
    const QString path = Wav(QStringLiteral("a.wav"), 200);
    const QString open = QStringLiteral("open \"%1\" type waveaudio alias karuteoS1 wait").arg(path);
    QCOMPARE(media->SendCommand(open), int(MixerMediaCommands::Done));
    // Even the same file is not opened again under an alias in use; the close below frees it.
    QCOMPARE(media->SendCommand(open), int(MixerMediaCommands::AlreadyOpen));
    QCOMPARE(media->SendCommand(QStringLiteral("close karuteoS1")), int(MixerMediaCommands::Done));
    QCOMPARE(media->SendCommand(open), int(MixerMediaCommands::Done));
}

// Decoded away from the caller, a broken file is found out by its first
// play, which ends at once in silence; after that it is refused at open.
void TestMixerMediaCommands::unreadableFileIsSilentThenRefused()
{
    const QString path = dir->filePath(QStringLiteral("broken.wav"));
    // Has the RIFF and WAVE marks in their places, but no usable chunks after them.
    QVERIFY(WavFixture::Write(path, QByteArray("RIFF....WAVEnot really")));
    const QString open = QStringLiteral("open \"%1\" type waveaudio alias karuteoS1 wait").arg(path);
    QCOMPARE(media->SendCommand(open), int(MixerMediaCommands::Done));
    // The wait matters: the play returns once the file is known to be broken, so the next open can
    // already refuse it.
    QCOMPARE(media->SendCommand(QStringLiteral("play karuteoS1 from 0 wait")), int(MixerMediaCommands::Done));
    QVERIFY(!media->IsPlaying(QStringLiteral("karuteoS1")));
    // Without this close the next open would give AlreadyOpen instead of CannotLoad.
    QCOMPARE(media->SendCommand(QStringLiteral("close karuteoS1")), int(MixerMediaCommands::Done));
    // The failure is remembered for the file and outlives the alias that found it.
    QCOMPARE(media->SendCommand(open), int(MixerMediaCommands::CannotLoad));
    QVERIFY(!media->IsOpen(QStringLiteral("karuteoS1")));
    QCOMPARE(media->SendCommand(QStringLiteral("play karuteoS1 from 0 wait")), int(MixerMediaCommands::NotOpen));
}

void TestMixerMediaCommands::waitingPlayReturnsWhenTheSoundHasEnded()
{
    const QString path = Wav(QStringLiteral("a.wav"), 400);
    media->SendCommand(QStringLiteral("open \"%1\" type waveaudio alias karuteoS2 wait").arg(path));
    QElapsedTimer timer;
    // Started after the open, so only the play is measured.
    timer.start();
    QCOMPARE(media->SendCommand(QStringLiteral("play karuteoS2 from 0 wait")), int(MixerMediaCommands::Done));
    // The sound cannot be over sooner; how much later is the benchmark's.
    QVERIFY2(timer.elapsed() >= 380, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(!media->IsPlaying(QStringLiteral("karuteoS2")));
}

// A MIDI file waits for its song to be read, then for the song.
void TestMixerMediaCommands::waitingMidiPlayReturnsWhenTheSongHasEnded()
{
    const QString path = dir->filePath(QStringLiteral("a.mid"));
    QVERIFY(WavFixture::Write(path, WavFixture::OneNoteMidi(60, 400)));
    media->SendCommand(QStringLiteral("open \"%1\" type sequencer alias karuteoS3 wait").arg(path));
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(media->SendCommand(QStringLiteral("play karuteoS3 from 0 wait")), int(MixerMediaCommands::Done));
    // A lower bound only: the note is 400 ms long, with 20 ms allowed for timing. Reading the song
    // and its fade can only add to it.
    QVERIFY2(timer.elapsed() >= 380, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(!media->IsPlaying(QStringLiteral("karuteoS3")));
    // Reaching the end does not close the alias.
    QVERIFY(media->IsOpen(QStringLiteral("karuteoS3")));
}

void TestMixerMediaCommands::playWithoutWaitReturnsAtOnce()
{
    // Long enough that a slow machine still finds the sound playing at the check.
    const QString path = Wav(QStringLiteral("a.wav"), 1500);
    media->SendCommand(QStringLiteral("open \"%1\" type waveaudio alias karuteoS2 wait").arg(path));
    media->SendCommand(QStringLiteral("play karuteoS2 from 0"));
    // Back while the sound still plays, where a waiting play would be back only after it.
    QVERIFY(media->IsPlaying(QStringLiteral("karuteoS2")));
}

// Plays a 600 ms sound, then plays it again halfway through. Carrying on would leave about 300 ms
// and starting over about 600, so the limit of 550 ms tells the two apart.
void TestMixerMediaCommands::replayStartsOver()
{
    const QString path = Wav(QStringLiteral("a.wav"), 600);
    media->SendCommand(QStringLiteral("open \"%1\" type waveaudio alias karuteoS1 wait").arg(path));
    media->SendCommand(QStringLiteral("play karuteoS1 from 0"));
    QTest::qSleep(300);
    // From the start again: it now needs nearly the whole length to end.
    QElapsedTimer timer;
    timer.start();
    media->SendCommand(QStringLiteral("play karuteoS1 from 0 wait"));
    QVERIFY2(timer.elapsed() >= 550, qPrintable(QString::number(timer.elapsed())));
}

void TestMixerMediaCommands::aliasesPlayAtTheSameTime()
{
    // Both sounds last 1500 ms, so neither should end by itself before the last check.
    const QString a = Wav(QStringLiteral("a.wav"), 1500);
    const QString b = Wav(QStringLiteral("b.wav"), 1500);
    media->SendCommand(QStringLiteral("open \"%1\" type waveaudio alias karuteoS1 wait").arg(a));
    media->SendCommand(QStringLiteral("open \"%1\" type waveaudio alias karuteoS2 wait").arg(b));
    media->SendCommand(QStringLiteral("play karuteoS1 from 0"));
    media->SendCommand(QStringLiteral("play karuteoS2 from 0"));
    QVERIFY(media->IsPlaying(QStringLiteral("karuteoS1")));
    QVERIFY(media->IsPlaying(QStringLiteral("karuteoS2")));
    // Closing one channel leaves the other playing.
    media->SendCommand(QStringLiteral("close karuteoS1"));
    QVERIFY(media->IsPlaying(QStringLiteral("karuteoS2")));
}

// Provides a QCoreApplication but no GUI, so the test runs without a display.
QTEST_GUILESS_MAIN(TestMixerMediaCommands)
#include "tst_mixermediacommands.moc"
