#include "AudioMixer.h"
#include "Clock.h"
#include "MixerMediaCommands.h"
#include "WavFixture.h"
#include "mdlSndAPI.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <vector>

namespace {

constexpr double kWavHz = 2000.0;
constexpr int kMidiNote = 57;  // A3, 220 Hz
constexpr double kMidiHz = 220.0;
constexpr int kWindow = 2048;

// Amplitude of the `hz` component in samples [from, from + kWindow).
double ToneAmplitude(const std::vector<double>& x, size_t from, double hz, int rate)
{
    const double w = 2.0 * M_PI * hz / rate;
    double re = 0;
    double im = 0;
    for (int i = 0; i < kWindow; ++i) {
        // A Hann window keeps the two tones apart.
        const double hann = 0.5 - 0.5 * std::cos(2.0 * M_PI * i / (kWindow - 1));
        re += x[from + i] * hann * std::cos(w * i);
        im -= x[from + i] * hann * std::sin(w * i);
    }
    return 4.0 * std::hypot(re, im) / kWindow;  // 2/N, and 2 for the window's loss
}

}  // namespace

class TestSoundMix : public QObject {
    Q_OBJECT

private slots:
    void wavAndMidiOnTwoChannelsOverlapInTheMix();
};

// SDL's disk driver writes the real mix to a file: a WAV on S1 and a MIDI
// file on S2, started one after the other without waiting, must both be
// heard, and at the same time.
void TestSoundMix::wavAndMidiOnTwoChannelsOverlapInTheMix()
{
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("tone.wav"));
    const QString mid = dir.filePath(QStringLiteral("tune.mid"));
    const QString raw = dir.filePath(QStringLiteral("mix.raw"));
    QVERIFY(WavFixture::Write(wav, WavFixture::SineWav(kWavHz, 1200, 22050, 0.4)));
    QVERIFY(WavFixture::Write(mid, WavFixture::OneNoteMidi(kMidiNote, 1200)));

    const QByteArray savedDriver = qgetenv("SDL_AUDIODRIVER");
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(raw));
    int rate = 0;
    int channels = 0;
    {
        AudioMixer mixer;
        QCOMPARE(mixer.DriverName(), QStringLiteral("disk"));
        rate = mixer.Frequency();
        channels = AudioMixer::kChannels;
        MixerMediaCommands media(mixer, SystemClock::Instance());
        mdlSndAPI snd(media, SystemClock::Instance(), QStringLiteral("karuteo"));
        QTest::qSleep(200);  // some silence first
        snd.PlaySoundFile(wav, QStringLiteral("S1"), 0, 0);
        snd.PlaySoundFile(mid, QStringLiteral("S2"), 0, 0);
        QVERIFY(media.IsPlaying(QStringLiteral("karuteoS1")));
        QVERIFY(media.IsPlaying(QStringLiteral("karuteoS2")));
        QTest::qSleep(2200);
    }
    qputenv("SDL_AUDIODRIVER", savedDriver);
    qunsetenv("SDL_DISKAUDIOFILE");

    QFile file(raw);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    std::vector<double> left;
    for (qsizetype i = 0; i + 2 * channels <= bytes.size(); i += 2 * channels)
        left.push_back(qFromLittleEndian<qint16>(bytes.constData() + i));
    QVERIFY2(left.size() > size_t(rate * 2), qPrintable(QString::number(left.size())));

    size_t onset = 0;
    while (onset < left.size() && std::abs(left[onset]) < 200)
        ++onset;
    QVERIFY2(onset > size_t(rate / 20), "the mix should start silent");
    QVERIFY(onset + size_t(rate * 2) < left.size());

    bool wavHeard = false;
    bool midiHeard = false;
    bool together = false;
    for (size_t at = onset; at + kWindow < onset + size_t(rate * 2); at += kWindow / 2) {
        const bool wavNow = ToneAmplitude(left, at, kWavHz, rate) > 1000;
        const bool midiNow = ToneAmplitude(left, at, kMidiHz, rate) > 300;
        wavHeard = wavHeard || wavNow;
        midiHeard = midiHeard || midiNow;
        together = together || (wavNow && midiNow);
    }
    QVERIFY(wavHeard);
    QVERIFY(midiHeard);
    QVERIFY(together);
    // The tone is gone once its 1.2 s are over, the mix with it silent
    // again at the end.
    const size_t late = onset + size_t(rate * 2);
    QVERIFY(ToneAmplitude(left, late, kWavHz, rate) < 100);
}

QTEST_GUILESS_MAIN(TestSoundMix)
#include "tst_soundmix.moc"
