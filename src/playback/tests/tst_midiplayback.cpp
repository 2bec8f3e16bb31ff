#include "MidiPlayback.h"
#include "MidiSong.h"
#include "MidiSynth.h"
#include "WavFixture.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace WavFixture;

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

// Renders the playback in buffers of `bufferFrames` as the mix asks for
// them, until it has finished or `maxFrames` have gone.
std::vector<qint16> RenderAll(MidiPlayback& playback, qint64 maxFrames, int bufferFrames = 1024)
{
    std::vector<qint16> out;
    std::vector<qint16> buffer(size_t(bufferFrames) * kChannels);
    for (qint64 f = 0; f < maxFrames && !playback.Finished(); f += bufferFrames) {
        playback.Render(buffer.data(), bufferFrames, kChannels);
        out.insert(out.end(), buffer.begin(), buffer.end());
    }
    return out;
}

int Peak(const std::vector<qint16>& samples, size_t from = 0, size_t to = SIZE_MAX)
{
    int peak = 0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    return peak;
}

}  // namespace

class TestMidiPlayback : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void endsShortlyAfterTheLastNote_data();
    void endsShortlyAfterTheLastNote();
    void aLongSongPlaysWithoutBeingRenderedWhole();
    void rewindPlaysTheSameAgain();
    void aLoudChordDoesNotClip();

private:
    std::unique_ptr<MidiSynth> synth;
};

void TestMidiPlayback::initTestCase()
{
    synth = MidiSynth::Create(MidiSynth::InstalledSoundFont(), kRate);
    QVERIFY2(synth, "the General MIDI soundfont (timgm6mb-soundfont) is needed");
}

void TestMidiPlayback::endsShortlyAfterTheLastNote_data()
{
    QTest::addColumn<int>("noteMs");
    QTest::addColumn<int>("program");
    QTest::newRow("organ, 500 ms") << 500 << 19;
    QTest::newRow("piano, 1200 ms") << 1200 << 0;
    // The sustained organ of the release would ring on for a second.
    QTest::newRow("organ, 4000 ms") << 4000 << 19;
}

// The sound ends with the fade after the note-off, a waiting play with it;
// what FluidSynth would still release after that is never heard.
void TestMidiPlayback::endsShortlyAfterTheLastNote()
{
    QFETCH(int, noteMs);
    QFETCH(int, program);
    const auto song = MidiSong::Parse(OneNoteMidi(57, noteMs, program));
    QVERIFY(song);
    MidiPlayback playback(song, *synth, kRate);
    const qint64 expected = qint64(noteMs + MidiPlayback::kFadeMs) * kRate / 1000;
    QVERIFY(qAbs(playback.LengthFrames() - expected) <= 1);

    const std::vector<qint16> out = RenderAll(playback, qint64(kRate) * 30);
    QVERIFY(playback.Finished());
    const size_t end = size_t(playback.LengthFrames()) * kChannels;
    QVERIFY(out.size() >= end && out.size() < end + 1024 * kChannels);
    // Heard at the level of the WAV sounds while the note sounds, without clipping.
    const int peak = Peak(out, 0, size_t(kRate) * noteMs / 1000 * kChannels);
    QVERIFY2(peak >= 12000 && peak <= int(MidiPlayback::kCeiling * 32767) + 1, qPrintable(QString::number(peak)));
    // Silent from the end of the fade on, and what follows is silence too.
    QCOMPARE(Peak(out, end), 0);
    std::vector<qint16> after(512 * kChannels, 1);
    playback.Render(after.data(), 512, kChannels);
    QCOMPARE(Peak(after), 0);
}

void TestMidiPlayback::aLongSongPlaysWithoutBeingRenderedWhole()
{
    const auto song = MidiSong::Parse(MidiFile(
        {Tempo(0, 1000000) + Event(0, {0xC0, 19}) + Event(0, {0x90, 60, 100}) + Event(7200 * 480, {0x80, 60, 0})}));
    QVERIFY(song);
    MidiPlayback playback(song, *synth, kRate);
    QCOMPARE(playback.LengthFrames(), qint64(7200) * kRate + qint64(kRate) * MidiPlayback::kFadeMs / 1000);
    const std::vector<qint16> second = RenderAll(playback, kRate);
    QVERIFY(!playback.Finished());
    QVERIFY(Peak(second) >= 12000);
    QVERIFY(playback.SongBytes() < 1024);
}

// A replay from the start, halfway through or after the end.
void TestMidiPlayback::rewindPlaysTheSameAgain()
{
    const auto song = MidiSong::Parse(OneNoteMidi(64, 300, 0));
    MidiPlayback playback(song, *synth, kRate);
    const size_t whole = size_t(playback.LengthFrames()) * kChannels;
    RenderAll(playback, kRate / 10, 441);
    QVERIFY(!playback.Finished());
    for (int pass = 0; pass < 2; ++pass) {
        playback.Rewind();
        QVERIFY(!playback.Finished());
        const std::vector<qint16> out = RenderAll(playback, kRate * 10, 441);
        QVERIFY(playback.Finished());
        QVERIFY(out.size() >= whole && out.size() < whole + 441 * kChannels);
        // Sounding from its first 20 ms on.
        QVERIFY(Peak(out, 0, size_t(kRate) / 50 * kChannels) > 1000);
    }
}

void TestMidiPlayback::aLoudChordDoesNotClip()
{
    QByteArray track = Event(0, {0xC0, 19});
    for (int note = 40; note < 88; note += 2)
        track += Event(0, {0x90, note, 127});
    track += Event(960, {0x80, 40, 0}) + EndOfTrack();
    const auto song = MidiSong::Parse(MidiFile({track}));
    MidiPlayback playback(song, *synth, kRate);
    const std::vector<qint16> out = RenderAll(playback, kRate * 2);
    QVERIFY(Peak(out) <= int(MidiPlayback::kCeiling * 32767) + 1);
    QVERIFY(Peak(out) >= 16000);
}

QTEST_APPLESS_MAIN(TestMidiPlayback)
#include "tst_midiplayback.moc"
