#include "AudioMixer.h"
#include "MediaLog.h"
#include "MidiPlayback.h"
#include "MidiSong.h"
#include "WavFixture.h"

#include <QDir>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <vector>

class TestAudioMixer : public QObject {
    Q_OBJECT

private slots:
    void fallsBackToTheSilentDriverWithoutADevice();
    void opensNoDeviceUntilTheFirstSound();
    void opensInTheBackgroundAheadOfTheFirstSound();
    void loadsWavAsAChunk_data();
    void loadsWavAsAChunk();
    void midiIsPreparedAwayFromTheCaller();
    void aMidiFilePlayedOnceIsPreparedAtOnce();
    void aWavFilePlayedOnceIsPreparedAtOnce();
    void playReturnsBeforeTheWorkerStarts_data();
    void playReturnsBeforeTheWorkerStarts();
    void midiThatCannotPlayIsSilent_data();
    void midiThatCannotPlayIsSilent();
    void refusesWhatItCannotDecode_data();
    void refusesWhatItCannotDecode();
    void refusesAWavFileTooLarge();
    void pcmKeepsItsDuration();
    void playReachesTheMixAndEnds();
    void channelsAreSeparate();
    void leavesTheSignalsToTheProgram();
};

void TestAudioMixer::fallsBackToTheSilentDriverWithoutADevice()
{
    // A driver that does not exist stands for a machine without sound.
    const QByteArray saved = qgetenv("SDL_AUDIODRIVER");
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    {
        // Silent, except to whoever turns the debug log on.
        QVERIFY(!lcMedia().isDebugEnabled());
        QLoggingCategory::setFilterRules(QStringLiteral("karuteo.media.debug=true"));
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression(QStringLiteral("^no sound device: .*no-such-driver.* dummy driver")));
        AudioMixer mixer;
        QVERIFY(mixer.IsOpen());
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(mixer.DriverName(), QStringLiteral("dummy"));
        QVERIFY(mixer.Frequency() > 0);
    }
    qputenv("SDL_AUDIODRIVER", saved);
}

namespace {

// The threads of this process.
int Threads()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

}  // namespace

// Making the mixer, taking channels and setting their volume open no
// device and start no thread; the first sound asked for does, and the
// mixer's end leaves none behind.
void TestAudioMixer::opensNoDeviceUntilTheFirstSound()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.wav"));
    QVERIFY(WavFixture::Write(path, WavFixture::SineWav(440, 100)));
    const int before = Threads();
    {
        AudioMixer mixer;
        const int channel = mixer.AcquireChannel();
        QVERIFY(channel >= 0);
        mixer.SetVolume(channel, 50);
        mixer.Halt(channel);
        mixer.Unload(channel);
        QVERIFY(!mixer.IsLoaded(channel));
        QVERIFY(!mixer.Play(channel));
        QVERIFY(!mixer.DeviceOpened());
        QCOMPARE(Threads(), before);

        QVERIFY(mixer.LoadFile(channel, path));
        QVERIFY(mixer.DeviceOpened());
        QVERIFY(Threads() > before);  // SDL's audio thread
        // Channels taken before the device opened work on it.
        QTRY_VERIFY_WITH_TIMEOUT(mixer.IsPrepared(channel), 20000);
        QVERIFY(mixer.Play(channel));
        QVERIFY(mixer.IsPlaying(channel));
    }
    QCOMPARE(Threads(), before);
}

// Opened on a thread of its own, the device is there for the first sound,
// which takes it as it is.
void TestAudioMixer::opensInTheBackgroundAheadOfTheFirstSound()
{
    AudioMixer mixer;
    const int channel = mixer.AcquireChannel();
    mixer.OpenInBackground();
    QTRY_VERIFY_WITH_TIMEOUT(mixer.DeviceOpened(), 20000);
    std::vector<qint16> samples(2205, 1000);
    QVERIFY(mixer.LoadPcm(channel, samples.data(), static_cast<qsizetype>(samples.size()), 22050));
    QVERIFY(mixer.Play(channel));
    QCOMPARE(mixer.DriverName(), QStringLiteral("dummy"));
}

void TestAudioMixer::loadsWavAsAChunk_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minMs");
    QTest::addColumn<int>("maxMs");
    QTest::addColumn<int>("minPeak");
    QTest::newRow("wav 300 ms") << WavFixture::SineWav(440, 300, 22050, 0.25) << "a.wav" << 290 << 310 << 8000;
}

void TestAudioMixer::loadsWavAsAChunk()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(int, minMs);
    QFETCH(int, maxMs);
    QFETCH(int, minPeak);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(WavFixture::Write(path, bytes));

    AudioMixer mixer;
    QVERIFY(mixer.IsOpen());
    const int channel = mixer.AcquireChannel();
    QVERIFY(mixer.LoadFile(channel, path));
    QVERIFY(mixer.IsLoaded(channel));
    QTRY_VERIFY_WITH_TIMEOUT(mixer.IsPrepared(channel), 20000);
    QVERIFY2(mixer.LengthMs(channel) >= minMs && mixer.LengthMs(channel) <= maxMs,
             qPrintable(QString::number(mixer.LengthMs(channel))));
    QVERIFY2(mixer.PeakLevel(channel) >= minPeak && mixer.PeakLevel(channel) < 32767,
             qPrintable(QString::number(mixer.PeakLevel(channel))));
}

// A file that declares two hours: loading and playing it hand the work to
// the mixer's worker and the mix, and it never holds the two hours.
void TestAudioMixer::midiIsPreparedAwayFromTheCaller()
{
    using namespace WavFixture;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.mid"));
    QVERIFY(Write(path, MidiFile({Tempo(0, 1000000) + Event(0, {0x90, 60, 100}) + Event(7200 * 480, {0x80, 60, 0})})));

    AudioMixer mixer;
    const int channel = mixer.AcquireChannel();
    QVERIFY(mixer.LoadFile(channel, path));
    QVERIFY(mixer.IsLoaded(channel));
    QVERIFY(mixer.Play(channel));
    QVERIFY(mixer.IsPlaying(channel));
    QTRY_VERIFY_WITH_TIMEOUT(mixer.IsPrepared(channel), 20000);
    QCOMPARE(mixer.LengthMs(channel), 7200 * 1000 + MidiPlayback::kFadeMs);
    QVERIFY2(mixer.SoundBytes(channel) < 1024, qPrintable(QString::number(mixer.SoundBytes(channel))));
    QTRY_VERIFY_WITH_TIMEOUT(mixer.FirstMixedAtNs(channel) >= 0, 20000);
    QVERIFY(mixer.IsPlaying(channel));
    mixer.Unload(channel);
    QVERIFY(!mixer.IsPlaying(channel));
    QVERIFY(!mixer.IsLoaded(channel));
}

// The song read and the synthesizer made stay with the mixer: the same file
// again, on any channel, needs no work before it sounds. A changed file is
// read anew.
void TestAudioMixer::aMidiFilePlayedOnceIsPreparedAtOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chime.mid"));
    QVERIFY(WavFixture::Write(path, WavFixture::OneNoteMidi(60, 400)));
    AudioMixer mixer;
    const int a = mixer.AcquireChannel();
    const int b = mixer.AcquireChannel();
    QVERIFY(mixer.LoadFile(a, path));
    QTRY_VERIFY_WITH_TIMEOUT(mixer.IsPrepared(a), 20000);
    mixer.Unload(a);

    QVERIFY(mixer.LoadFile(b, path));
    QVERIFY(mixer.IsPrepared(b));
    QCOMPARE(mixer.LengthMs(b), 400 + MidiPlayback::kFadeMs);

    QVERIFY(WavFixture::Write(path, WavFixture::OneNoteMidi(60, 900)));
    QVERIFY(mixer.LoadFile(b, path));
    QTRY_VERIFY_WITH_TIMEOUT(mixer.IsPrepared(b), 20000);
    QCOMPARE(mixer.LengthMs(b), 900 + MidiPlayback::kFadeMs);
}

// A WAV file is decoded once: the same file again, on any channel, is
// ready at once and shares the samples. A changed file is decoded anew.
void TestAudioMixer::aWavFilePlayedOnceIsPreparedAtOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("key.wav"));
    QVERIFY(WavFixture::Write(path, WavFixture::SineWav(440, 300)));
    AudioMixer mixer;
    const int a = mixer.AcquireChannel();
    const int b = mixer.AcquireChannel();
    QVERIFY(mixer.LoadFile(a, path));
    QVERIFY(!mixer.IsPrepared(a));
    QTRY_VERIFY_WITH_TIMEOUT(mixer.IsPrepared(a), 20000);
    QVERIFY(mixer.LoadFile(b, path));
    QVERIFY(mixer.IsPrepared(b));
    QCOMPARE(mixer.SoundBytes(b), mixer.SoundBytes(a));
    QVERIFY(mixer.Play(a));
    QVERIFY(mixer.Play(b));
    QVERIFY(mixer.IsPlaying(a) && mixer.IsPlaying(b));

    // Written again with another length (and so another size): read anew.
    QVERIFY(WavFixture::Write(path, WavFixture::SineWav(440, 900)));
    QVERIFY(mixer.LoadFile(b, path));
    QVERIFY(!mixer.IsPrepared(b));
    QTRY_VERIFY_WITH_TIMEOUT(mixer.IsPrepared(b), 20000);
    QVERIFY2(mixer.LengthMs(b) >= 890 && mixer.LengthMs(b) <= 910, qPrintable(QString::number(mixer.LengthMs(b))));
}

void TestAudioMixer::playReturnsBeforeTheWorkerStarts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("wav") << "key.wav" << WavFixture::SineWav(440, 300);
    QTest::newRow("midi") << "key.mid" << WavFixture::OneNoteMidi(60, 300);
}

// The worker is handed a load's work only once the caller's thread is back
// in its event loop: the load and the play return, and the sound waits,
// before the worker has begun, whatever the scheduler runs first. The gate
// holds the worker at the start of its work until the test lets it go.
void TestAudioMixer::playReturnsBeforeTheWorkerStarts()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(WavFixture::Write(path, bytes));

    AudioMixer mixer;
    QSemaphore entered;
    QSemaphore open;
    mixer.SetWorkerGate([&] {
        entered.release();
        open.acquire();
    });
    // Lets a held worker go before the mixer waits for it, also when a check fails.
    const std::shared_ptr<void> release(nullptr, [&](void*) { open.release(100); });
    const int channel = mixer.AcquireChannel();
    QVERIFY(mixer.LoadFile(channel, path));
    QVERIFY(mixer.Play(channel));
    QVERIFY(mixer.IsPlaying(channel));
    QVERIFY(!mixer.IsPrepared(channel));
    // Without a turn of the event loop the worker has nothing to start, so
    // however long it is given it never reaches the gate.
    QVERIFY(!entered.tryAcquire(1, 200));
    QCOMPARE(mixer.FirstMixedAtNs(channel), qint64(-1));

    QTRY_COMPARE_WITH_TIMEOUT(entered.available(), 1, 20000);
    QVERIFY(!mixer.IsPrepared(channel));
    open.release();
    QTRY_VERIFY_WITH_TIMEOUT(mixer.IsPrepared(channel), 20000);
    // The play asked for before the file was ready reaches the mix.
    QTRY_VERIFY_WITH_TIMEOUT(mixer.FirstMixedAtNs(channel) >= 0, 20000);
    QCOMPARE(entered.available(), 1);
}

void TestAudioMixer::midiThatCannotPlayIsSilent_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("loads");
    QByteArray large = WavFixture::OneNoteMidi(60, 500);
    large.append(QByteArray(MidiSong::kMaxFileBytes, '\0'));
    QTest::newRow("larger than the limit") << large << false;
    QTest::newRow("a header and nothing else") << QByteArray("MThd\0\0\0\6\0", 9) << true;
    QTest::newRow("no ticks a quarter") << WavFixture::MidiFile({WavFixture::EndOfTrack()}, 0) << true;
}

// Refused at once where the size alone tells; otherwise the play ends at
// once without a sound, as for a WAV file that cannot be read.
void TestAudioMixer::midiThatCannotPlayIsSilent()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, loads);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.mid"));
    QVERIFY(WavFixture::Write(path, bytes));
    AudioMixer mixer;
    const int channel = mixer.AcquireChannel();
    QCOMPARE(mixer.LoadFile(channel, path), loads);
    QCOMPARE(mixer.IsLoaded(channel), loads);
    if (loads) {
        mixer.Play(channel);
        QTRY_VERIFY_WITH_TIMEOUT(!mixer.IsPlaying(channel), 20000);
        QVERIFY(!mixer.IsPrepared(channel));
        QVERIFY(!mixer.Play(channel));
        QCOMPARE(mixer.FirstMixedAtNs(channel), qint64(-1));
    }
}

void TestAudioMixer::refusesWhatItCannotDecode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("text") << QByteArray("this is no sound\r\n");
    QTest::newRow("truncated wav") << WavFixture::SineWav(440, 300).left(30);
}

// The worker finds out: the play ends at once without a sound, and the
// file, known broken, is refused at once from then on.
void TestAudioMixer::refusesWhatItCannotDecode()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.wav"));
    QVERIFY(WavFixture::Write(path, bytes));

    AudioMixer mixer;
    const int channel = mixer.AcquireChannel();
    QVERIFY(!mixer.LoadFile(channel, dir.filePath(QStringLiteral("missing.wav"))));
    QVERIFY(!mixer.IsLoaded(channel));
    QVERIFY(mixer.LoadFile(channel, path));
    mixer.Play(channel);
    QTRY_VERIFY_WITH_TIMEOUT(!mixer.IsPlaying(channel), 20000);
    QVERIFY(!mixer.IsPrepared(channel));
    QVERIFY(!mixer.Play(channel));
    QCOMPARE(mixer.FirstMixedAtNs(channel), qint64(-1));

    QVERIFY(!mixer.LoadFile(channel, path));
    QVERIFY(!mixer.IsLoaded(channel));
    QVERIFY(!mixer.Play(channel));
}

// Past 64 MB a WAV file is not read at all, silent as a broken one.
void TestAudioMixer::refusesAWavFileTooLarge()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.wav"));
    QVERIFY(WavFixture::Write(path, WavFixture::SineWav(440, 100)));
    QFile file(path);
    QVERIFY(file.resize(AudioMixer::kMaxWavFileBytes + 1));  // sparse: nothing written
    file.close();
    AudioMixer mixer;
    const int channel = mixer.AcquireChannel();
    QVERIFY(!mixer.LoadFile(channel, path));
    QVERIFY(!mixer.IsLoaded(channel));
    QVERIFY(!mixer.Play(channel));

    QVERIFY(file.resize(AudioMixer::kMaxWavFileBytes));
    file.close();
    QVERIFY(mixer.LoadFile(channel, path));
}

void TestAudioMixer::pcmKeepsItsDuration()
{
    AudioMixer mixer;
    const int channel = mixer.AcquireChannel();
    std::vector<qint16> samples(22050 * 3 / 2, 1000);  // 1.5 s at 22050 Hz
    QVERIFY(mixer.LoadPcm(channel, samples.data(), static_cast<qsizetype>(samples.size()), 22050));
    QVERIFY2(qAbs(mixer.LengthMs(channel) - 1500) <= 5, qPrintable(QString::number(mixer.LengthMs(channel))));
    QVERIFY(!mixer.LoadPcm(channel, samples.data(), 0, 22050));
    QVERIFY(!mixer.IsLoaded(channel));
}

void TestAudioMixer::playReachesTheMixAndEnds()
{
    AudioMixer mixer;
    const int channel = mixer.AcquireChannel();
    std::vector<qint16> samples(22050 / 10, 1000);  // 100 ms
    QVERIFY(mixer.LoadPcm(channel, samples.data(), static_cast<qsizetype>(samples.size()), 22050));
    QCOMPARE(mixer.FirstMixedAtNs(channel), qint64(-1));

    const qint64 before =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    QVERIFY(mixer.Play(channel));
    QVERIFY(mixer.IsPlaying(channel));
    // Generous: a loaded machine may run the audio thread late.
    QTRY_VERIFY_WITH_TIMEOUT(mixer.FirstMixedAtNs(channel) >= before, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!mixer.IsPlaying(channel), 20000);
    // The sound stays loaded for the next play.
    QVERIFY(mixer.IsLoaded(channel));
    QVERIFY(mixer.Play(channel));
    mixer.Halt(channel);
    QVERIFY(!mixer.IsPlaying(channel));
}

void TestAudioMixer::channelsAreSeparate()
{
    AudioMixer mixer;
    const int a = mixer.AcquireChannel();
    const int b = mixer.AcquireChannel();
    QVERIFY(a != b);
    std::vector<qint16> samples(22050, 1000);
    QVERIFY(mixer.LoadPcm(a, samples.data(), static_cast<qsizetype>(samples.size()), 22050));
    QVERIFY(mixer.LoadPcm(b, samples.data(), static_cast<qsizetype>(samples.size()), 22050));
    QVERIFY(mixer.Play(a));
    QVERIFY(mixer.Play(b));
    mixer.Unload(a);
    QVERIFY(!mixer.IsPlaying(a));
    QVERIFY(mixer.IsPlaying(b));
    // Channels beyond the first allocation still work.
    int last = b;
    for (int i = 0; i < 12; ++i)
        last = mixer.AcquireChannel();
    QVERIFY(mixer.LoadPcm(last, samples.data(), static_cast<qsizetype>(samples.size()), 22050));
    QVERIFY(mixer.Play(last));
    QVERIFY(mixer.IsPlaying(last));
}

void TestAudioMixer::leavesTheSignalsToTheProgram()
{
    // Opening the sound device must leave SIGTERM and SIGINT at their
    // default, so a signal still ends the program: nothing of ours reads a
    // queue they could be put in. The test runner has handlers of its own,
    // which SDL would leave alone, so put the defaults back for the check.
    const std::vector<int> watched{SIGTERM, SIGINT};
    std::vector<struct sigaction> runner(watched.size());
    for (size_t i = 0; i < watched.size(); ++i) {
        struct sigaction plain {};
        plain.sa_handler = SIG_DFL;
        QCOMPARE(sigaction(watched[i], &plain, &runner[i]), 0);
    }
    {
        AudioMixer mixer;
        QVERIFY(mixer.IsOpen());
        for (int sig : watched) {
            struct sigaction current {};
            sigaction(sig, nullptr, &current);
            if (current.sa_handler != SIG_DFL) {
                for (size_t i = 0; i < watched.size(); ++i)
                    sigaction(watched[i], &runner[i], nullptr);
                QFAIL(qPrintable(QStringLiteral("signal %1 was taken").arg(sig)));
            }
        }
    }
    for (size_t i = 0; i < watched.size(); ++i)
        sigaction(watched[i], &runner[i], nullptr);
}

QTEST_GUILESS_MAIN(TestAudioMixer)
#include "tst_audiomixer.moc"
