#include "AudioMixer.h"
#include "Clock.h"
#include "MixerMediaCommands.h"
#include "WavFixture.h"
#include "mdlSndAPI.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Between the 9th and 10th harmonics of the MIDI note, so neither tone is
// taken for the other.
constexpr double kWavHz = 2090.0;
constexpr int kWavMs = 1200;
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
// heard, and at the same time. The mix is judged by its own samples: each
// sound is found by its tone, and the recording goes on until the mixer says
// both are over, however fast the machine runs it.
void TestSoundMix::wavAndMidiOnTwoChannelsOverlapInTheMix()
{
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("tone.wav"));
    const QString mid = dir.filePath(QStringLiteral("tune.mid"));
    const QString raw = dir.filePath(QStringLiteral("mix.raw"));
    QVERIFY(WavFixture::Write(wav, WavFixture::SineWav(kWavHz, kWavMs, 22050, 0.4)));
    QVERIFY(WavFixture::Write(mid, WavFixture::OneNoteMidi(kMidiNote, 1200)));

    const QByteArray savedDriver = qgetenv("SDL_AUDIODRIVER");
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(raw));
    int rate = 0;
    const int channels = AudioMixer::kChannels;
    const auto recorded = [&] { return QFileInfo(raw).size() / (2 * channels); };
    {
        AudioMixer mixer;
        QCOMPARE(mixer.DriverName(), QStringLiteral("disk"));
        rate = mixer.Frequency();
        // The MIDI file played once before, so that its song and a
        // synthesizer are ready when S2 plays it.
        const int warm = mixer.AcquireChannel();
        QVERIFY(mixer.LoadFile(warm, mid));
        QTRY_VERIFY_WITH_TIMEOUT(mixer.IsPrepared(warm), 30000);
        mixer.Unload(warm);

        MixerMediaCommands media(mixer, SystemClock::Instance());
        mdlSndAPI snd(media, SystemClock::Instance(), QStringLiteral("karuteo"));
        QTRY_VERIFY_WITH_TIMEOUT(recorded() > rate / 5, 30000);  // some silence first
        snd.PlaySoundFile(wav, QStringLiteral("S1"), 0, 0);
        snd.PlaySoundFile(mid, QStringLiteral("S2"), 0, 0);
        QVERIFY(media.IsPlaying(QStringLiteral("karuteoS1")));
        QVERIFY(media.IsPlaying(QStringLiteral("karuteoS2")));
        QTRY_VERIFY_WITH_TIMEOUT(
            !media.IsPlaying(QStringLiteral("karuteoS1")) && !media.IsPlaying(QStringLiteral("karuteoS2")), 60000);
        // And a stretch of the mix after both.
        const qint64 ended = recorded();
        QTRY_VERIFY_WITH_TIMEOUT(recorded() > ended + rate / 2, 30000);
    }
    qputenv("SDL_AUDIODRIVER", savedDriver);
    qunsetenv("SDL_DISKAUDIOFILE");

    QFile file(raw);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    std::vector<double> left;
    for (qsizetype i = 0; i + 2 * channels <= bytes.size(); i += 2 * channels)
        left.push_back(qFromLittleEndian<qint16>(bytes.constData() + i));

    size_t onset = 0;
    while (onset < left.size() && std::abs(left[onset]) < 200)
        ++onset;
    QVERIFY2(onset > size_t(rate / 20), "the mix should start silent");

    // Where each tone is first heard and where it is last heard.
    constexpr size_t kStep = kWindow / 4;
    size_t wavFirst = SIZE_MAX, wavLast = 0, midiFirst = SIZE_MAX;
    bool together = false;
    for (size_t at = 0; at + kWindow < left.size(); at += kStep) {
        const bool wavNow = ToneAmplitude(left, at, kWavHz, rate) > 1000;
        const bool midiNow = ToneAmplitude(left, at, kMidiHz, rate) > 300;
        if (wavNow) {
            wavFirst = std::min(wavFirst, at);
            wavLast = at;
        }
        if (midiNow)
            midiFirst = std::min(midiFirst, at);
        together = together || (wavNow && midiNow);
    }
    QVERIFY2(wavFirst != SIZE_MAX, "the WAV is heard");
    QVERIFY2(midiFirst != SIZE_MAX, "the MIDI file is heard");
    QVERIFY(together);
    // The tone lasts its 1.2 s in the mix, then it is gone.
    const double heardMs = double(wavLast + kWindow - wavFirst) * 1000 / rate;
    QVERIFY2(heardMs > kWavMs - 100 && heardMs < kWavMs + 100, qPrintable(QString::number(heardMs)));
    const size_t after = wavFirst + size_t(rate) * (kWavMs + 100) / 1000;
    QVERIFY(after + kWindow < left.size());
    QVERIFY(ToneAmplitude(left, after, kWavHz, rate) < 100);
}

QTEST_GUILESS_MAIN(TestSoundMix)
#include "tst_soundmix.moc"
