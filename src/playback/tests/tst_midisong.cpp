/*
 * Feeds byte arrays built in memory to MidiSong::Parse and checks the song that comes back, or
 * that none does. One table holds inputs that must parse, with their event count and times in
 * microseconds; the other holds inputs that must be refused. A last test compares the memory held
 * by a short and a very long song. Nothing is played and no file is written, so a failure here
 * points at parsing or at the fixture's bytes.
 */
#include "MidiSong.h"
#include "WavFixture.h"

#include <QTest>

using namespace WavFixture;

namespace {

// The first factor is qint64 because the product, 7,200,000,000, does not fit a 32-bit int.
constexpr qint64 kTwoHoursUs = qint64(2) * 3600 * 1000000;

// RIFF "RMID" around a standard MIDI file.
QByteArray Rmid(const QByteArray& smf)
{
    QByteArray riff("RIFF");
    // The RIFF size counts what follows it: 4 bytes for "RMID", 8 for the "data" id and its
    // length, then the file itself.
    PutLe32(riff, static_cast<quint32>(4 + 8 + smf.size()));
    riff.append("RMID");
    riff.append("data");
    PutLe32(riff, static_cast<quint32>(smf.size()));
    return riff + smf;
}

}  // namespace

class TestMidiSong : public QObject {
    Q_OBJECT

private slots:
    void readsTheNotesInTime_data();
    void readsTheNotesInTime();
    void refusesWhatIsNoSong_data();
    void refusesWhatIsNoSong();
    void heldMemoryDoesNotGrowWithTheDeclaredLength();
};

void TestMidiSong::readsTheNotesInTime_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("events");
    // endUs and lastEventUs differ in one row only, the note never released, where the song lasts
    // longer than its last event.
    QTest::addColumn<qint64>("endUs");
    QTest::addColumn<qint64>("lastEventUs");

    // 480 ticks a quarter at the default 120 bpm: 960 ticks a second.
    QTest::newRow("one note") << OneNoteMidi(60, 500) << 3 << qint64(500000) << qint64(500000);
    // 480 ticks are one quarter, here 250,000 us instead of the default 500,000.
    QTest::newRow("tempo halves the quarter")
        << MidiFile({Tempo(0, 250000) + Event(0, {0x90, 60, 90}) + Event(480, {0x80, 60, 0}) + EndOfTrack()}) << 2
        << qint64(250000) << qint64(250000);
    // The first quarter takes the default 500,000 us and the second 1,000,000, so a tempo must
    // count only from its own tick on.
    QTest::newRow("tempo change midway") << MidiFile(
        {Event(0, {0x90, 60, 90}) + Tempo(480, 1000000) + Event(480, {0x80, 60, 0}) + EndOfTrack()})
                                         << 2 << qint64(1500000) << qint64(1500000);
    // The tempo stands in the first track and the notes in the second: 960 ticks are two quarters
    // of one second each.
    QTest::newRow("tempo track rules the other tracks") << MidiFile(
        {Tempo(0, 1000000) + EndOfTrack(), Event(0, {0x91, 64, 90}) + Event(960, {0x81, 64, 0}) + EndOfTrack()})
                                                        << 2 << qint64(2000000) << qint64(2000000);
    // Events without a status byte reuse 0x90, and velocity 0 stands for a note-off. Two deltas of
    // 96 ticks at 960 a second make 200 ms.
    QTest::newRow("running status, note-on 0 releases") << MidiFile(
        {Event(0, {0x90, 60, 90}) + Event(0, {62, 90}) + Event(96, {60, 0}) + Event(96, {62, 0}) + EndOfTrack()})
                                                        << 4 << qint64(200000) << qint64(200000);
    // 25 frames a second, 40 ticks a frame: 1000 ticks a second.
    QTest::newRow("SMPTE time") << MidiFile({Event(0, {0x90, 60, 90}) + Event(1500, {0x80, 60, 0}) + EndOfTrack()},
                                            quint16(0xE728))
                                << 2 << qint64(1500000) << qint64(1500000);
    QTest::newRow("rests after the last note do not count")
        << MidiFile({Event(0, {0x90, 60, 90}) + Event(480, {0x80, 60, 0}) + EndOfTrack(9600)}) << 2 << qint64(500000)
        << qint64(500000);
    QTest::newRow("a note never released lasts to the end")
        << MidiFile({Event(0, {0x90, 60, 90}) + EndOfTrack(1920)}) << 1 << qint64(2000000) << qint64(0);
    // Both carry their own length (3 and 2 bytes). Skipping a wrong number of bytes would misread
    // the note that follows.
    QTest::newRow("sysex and meta events are skipped")
        << MidiFile({Event(0, {0xF0, 3, 0x7E, 0x7F, 0xF7}) + Event(0, {0xFF, 0x03, 2, 'a', 'b'})
                     + Event(0, {0x90, 60, 90}) + Event(480, {0x80, 60, 0}) + EndOfTrack()})
        << 2 << qint64(500000) << qint64(500000);
    // The last event has a status byte but no data, so neither it nor its delta of 480 ticks may
    // count.
    QTest::newRow("cut short keeps what came before")
        << MidiFile({Event(0, {0x90, 60, 90}) + Event(480, {0x80, 60, 0}) + Event(480, {0x90})}) << 2 << qint64(500000)
        << qint64(500000);
    QTest::newRow("a delta time ends the track")
        << MidiFile({Event(0, {0x90, 60, 90}) + Event(480, {0x80, 60, 0}) + Vlq(5)}) << 2 << qint64(500000)
        << qint64(500000);
    QTest::newRow("wrapped in RIFF RMID") << Rmid(OneNoteMidi(60, 500)) << 3 << qint64(500000) << qint64(500000);
    // A tempo and a note-off two hours later: 48 bytes that last two hours.
    QTest::newRow("two hours declared") << MidiFile(
        {Tempo(0, 1000000) + Event(0, {0x90, 60, 90}) + Event(7200 * 480, {0x80, 60, 0}) + EndOfTrack()})
                                        << 2 << kTwoHoursUs << kTwoHoursUs;
}

void TestMidiSong::readsTheNotesInTime()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, events);
    QFETCH(qint64, endUs);
    QFETCH(qint64, lastEventUs);
    const auto song = MidiSong::Parse(bytes);
    QVERIFY(song);
    QCOMPARE(int(song->Events().size()), events);
    QVERIFY2(qAbs(song->EndUs() - endUs) <= 1, qPrintable(QString::number(song->EndUs())));
    // back() needs at least one event, which the count compared above ensures, as no row expects
    // zero.
    QVERIFY(qAbs(song->Events().back().timeUs - lastEventUs) <= 1);
    for (size_t i = 1; i < song->Events().size(); ++i)
        QVERIFY(song->Events()[i - 1].timeUs <= song->Events()[i].timeUs);
}

void TestMidiSong::refusesWhatIsNoSong_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("MThe is not a header, but almost");
    // Ten bytes end after the format field, before the track count and the time division.
    QTest::newRow("header cut short") << OneNoteMidi(60, 500).left(10);
    QTest::newRow("no ticks a quarter") << MidiFile({EndOfTrack()}, 0);
    // The length is given because the text holds zero bytes, at which the constructor would
    // otherwise stop.
    QTest::newRow("RIFF without data") << QByteArray("RIFF\x04\0\0\0RMID", 12);
    // A valid song with zeros after it, so that its size is the reason for the refusal.
    QByteArray large = OneNoteMidi(60, 500);
    large.append(QByteArray(MidiSong::kMaxFileBytes, '\0'));
    QTest::newRow("larger than the limit") << large;
    // 25 hours: beyond what any sound may last.
    QTest::newRow("longer than a day") << MidiFile(
        {Tempo(0, 1000000) + Event(0, {0x90, 60, 90}) + Event(25 * 3600 * 48, {0x80, 60, 0})}, 48);
}

void TestMidiSong::refusesWhatIsNoSong()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!MidiSong::Parse(bytes));
}

void TestMidiSong::heldMemoryDoesNotGrowWithTheDeclaredLength()
{
    const auto brief = MidiSong::Parse(OneNoteMidi(60, 500));
    const auto long_ = MidiSong::Parse(OneNoteMidi(60, 2 * 3600 * 1000));
    QVERIFY(brief && long_);
    // Confirms that the long song really lasts two hours, without which equal sizes would prove
    // nothing.
    QCOMPARE(long_->EndUs(), kTwoHoursUs);
    QCOMPARE(long_->Bytes(), brief->Bytes());
    QVERIFY(long_->Bytes() < 1024);
}

QTEST_APPLESS_MAIN(TestMidiSong)
#include "tst_midisong.moc"
