/*
 * Exercises AudioMixer on a real mixer object: driver choice, decoding, durations, playback and
 * what it does to the process's signal handlers. Sounds come from WavFixture files in a temporary
 * folder or from vectors of constant samples. Each test builds its mixer in a local scope, so it
 * is destroyed before the next test needs one. Two tests change process-wide state first, the
 * driver variable or the signal handlers, and create the mixer while that change is in force.
 */
#include "AudioMixer.h"
#include "WavFixture.h"

#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <vector>

class TestAudioMixer : public QObject {
    Q_OBJECT

private slots:
    void fallsBackToTheSilentDriverWithoutADevice();
    void loadsWavAndMidiAsChunks_data();
    void loadsWavAndMidiAsChunks();
    void refusesWhatItCannotDecode_data();
    void refusesWhatItCannotDecode();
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
        // SDL reads the variable when the device is opened, so it is set before this line, and the
        // inner scope destroys the mixer before the variable is written back.
        AudioMixer mixer;
        QVERIFY(mixer.IsOpen());
        QCOMPARE(mixer.DriverName(), QStringLiteral("dummy"));
        QVERIFY(mixer.Frequency() > 0);
    }
    qputenv("SDL_AUDIODRIVER", saved);
}

void TestAudioMixer::loadsWavAndMidiAsChunks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minMs");
    QTest::addColumn<int>("maxMs");
    QTest::addColumn<int>("minPeak");
    // An amplitude of 0.25 peaks at about 8192, so the floor of 8000 leaves a little room for
    // conversion to the device rate.
    QTest::newRow("wav 300 ms") << WavFixture::SineWav(440, 300, 22050, 0.25) << "a.wav" << 290 << 310 << 8000;
    // The note and its release, without the silence FluidSynth adds.
    QTest::newRow("midi 500 ms") << WavFixture::OneNoteMidi(60, 500) << "b.mid" << 490 << 1500 << 16000;
}

void TestAudioMixer::loadsWavAndMidiAsChunks()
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
    QVERIFY2(mixer.LengthMs(channel) >= minMs && mixer.LengthMs(channel) <= maxMs,
             qPrintable(QString::number(mixer.LengthMs(channel))));
    // The upper bound is strict: a peak of 32767 is full scale, where a clipped sound could not be
    // told from a loud one.
    QVERIFY2(mixer.PeakLevel(channel) >= minPeak && mixer.PeakLevel(channel) < 32767,
             qPrintable(QString::number(mixer.PeakLevel(channel))));
}

void TestAudioMixer::refusesWhatItCannotDecode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("text") << QByteArray("this is no sound\r\n");
    // Thirty bytes end inside the fmt chunk, 10 bytes into its 16, so there is no data chunk at
    // all.
    QTest::newRow("truncated wav") << WavFixture::SineWav(440, 300).left(30);
}

void TestAudioMixer::refusesWhatItCannotDecode()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.wav"));
    QVERIFY(WavFixture::Write(path, bytes));

    AudioMixer mixer;
    const int channel = mixer.AcquireChannel();
    // The missing file is tried on the same channel first, so the second refusal also shows that a
    // failed load does not upset the next.
    QVERIFY(!mixer.LoadFile(channel, dir.filePath(QStringLiteral("missing.wav"))));
    QVERIFY(!mixer.LoadFile(channel, path));
    QVERIFY(!mixer.IsLoaded(channel));
    QVERIFY(!mixer.Play(channel));
}

void TestAudioMixer::pcmKeepsItsDuration()
{
    AudioMixer mixer;
    const int channel = mixer.AcquireChannel();
    std::vector<qint16> samples(22050 * 3 / 2, 1000);  // 1.5 s at 22050 Hz
    QVERIFY(mixer.LoadPcm(channel, samples.data(), static_cast<qsizetype>(samples.size()), 22050));
    QVERIFY2(qAbs(mixer.LengthMs(channel) - 1500) <= 5, qPrintable(QString::number(mixer.LengthMs(channel))));
    // A count of zero is refused, and the sound loaded above is gone afterwards: a failed load
    // empties the channel instead of keeping the old sound.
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

    // Taken from the same clock as FirstMixedAtNs and before Play, so a correct time stamp cannot
    // be smaller. The -1 of a sound not yet mixed fails the comparison as well.
    const qint64 before = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
    QVERIFY(mixer.Play(channel));
    QVERIFY(mixer.IsPlaying(channel));
    // SDL mixes on its own audio thread, so both the first mix and the end of the sound are polled
    // for. The timeouts are far longer than the 100 ms sound.
    QTRY_VERIFY_WITH_TIMEOUT(mixer.FirstMixedAtNs(channel) >= before, 2000);
    QTRY_VERIFY_WITH_TIMEOUT(!mixer.IsPlaying(channel), 2000);
    // The sound stays loaded for the next play.
    QVERIFY(mixer.IsLoaded(channel));
    QVERIFY(mixer.Play(channel));
    // Halt takes effect before it returns, hence the plain check after it without polling.
    mixer.Halt(channel);
    QVERIFY(!mixer.IsPlaying(channel));
}

void TestAudioMixer::channelsAreSeparate()
{
    AudioMixer mixer;
    const int a = mixer.AcquireChannel();
    const int b = mixer.AcquireChannel();
    QVERIFY(a != b);
    // One second of sound, long enough that a channel still counts as playing when the checks
    // below reach it.
    std::vector<qint16> samples(22050, 1000);
    QVERIFY(mixer.LoadPcm(a, samples.data(), static_cast<qsizetype>(samples.size()), 22050));
    QVERIFY(mixer.LoadPcm(b, samples.data(), static_cast<qsizetype>(samples.size()), 22050));
    QVERIFY(mixer.Play(a));
    QVERIFY(mixer.Play(b));
    // Unloading a channel that is playing must stop that channel and leave the other one running.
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
    // Receives the runner's own handlers, in the order of the watched signals, so that they can be
    // put back later.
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
            // With no new action given, sigaction only reports the current one.
            sigaction(sig, nullptr, &current);
            if (current.sa_handler != SIG_DFL) {
                // QFAIL returns from the function at once, so the runner's handlers have to be
                // restored before it and not only at the end.
                for (size_t i = 0; i < watched.size(); ++i)
                    sigaction(watched[i], &runner[i], nullptr);
                QFAIL(qPrintable(QStringLiteral("signal %1 was taken").arg(sig)));
            }
        }
    }
    for (size_t i = 0; i < watched.size(); ++i)
        sigaction(watched[i], &runner[i], nullptr);
}

// Runs the tests with a QCoreApplication but no GUI, so no display is needed.
QTEST_GUILESS_MAIN(TestAudioMixer)
#include "tst_audiomixer.moc"
