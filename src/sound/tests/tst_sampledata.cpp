/*
 * Holds the built sample data to the route tables in the source tree. Stop names are read from the
 * source CSVs, while the tapes and sounds come from the build folder, so a wrong or stale build
 * output shows up as a mismatch. The same route rows feed two tests: one compares tape lines with
 * the stop names, the other presses through the tape against a simple record counter. The sounds
 * are loaded into a real mixer and judged by their length.
 */
#include "AudioMixer.h"
#include "SoundFakes.h"
#include "TapeFile.h"
#include "mdlTav_Tape.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cmath>

namespace {

const QString kSource = QStringLiteral(KARUTEO_SOURCE_DIR "/data/sample");
const QString kBuilt = QStringLiteral(KARUTEO_BINARY_DIR "/data/sample");

// The stop names of a sample route, first column of its CSV after the
// heading line.
QStringList StopNames(const QString& route)
{
    QFile f(kSource + QStringLiteral("/route%1.csv").arg(route));
    // An unreadable CSV yields an empty list, which the size check in tapeAnnouncesEveryNextStop
    // turns into a failure.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Starts at 1 to pass over the heading. The cut is at the first comma with no regard to
    // quotes, so a stop name must not contain one.
    for (qsizetype i = 1; i < lines.size(); ++i)
        names.append(lines[i].section(u',', 0, 0).trimmed());
    return names;
}

// Names the tape spells the way the voice reads them right.
QString Spoken(const QString& name)
{
    return name == QStringLiteral("桜橋") ? QStringLiteral("桜ばし") : name;
}

}  // namespace

class TestSampleData : public QObject {
    Q_OBJECT

private slots:
    void tapeAnnouncesEveryNextStop_data();
    void tapeAnnouncesEveryNextStop();
    void tapeAloneDrivesTheRoute_data();
    void tapeAloneDrivesTheRoute();
    void soundsPlay_data();
    void soundsPlay();
};

void TestSampleData::tapeAnnouncesEveryNextStop_data()
{
    QTest::addColumn<QString>("route");
    QTest::newRow("3") << "3";
    QTest::newRow("12") << "12";
    QTest::newRow("101") << "101";
}

// Line k announces stop k + 1 and steps the board onto it; the first line
// opens with the departure chime (2), the last with the terminal melody (3).
void TestSampleData::tapeAnnouncesEveryNextStop()
{
    QFETCH(QString, route);
    const QStringList stops = StopNames(route);
    QVERIFY(stops.size() >= 2);
    const TapeFile::Content tape = TapeFile::Read(TapeFile::PathFor(kBuilt, route));
    QVERIFY(tape.ok);
    QCOMPARE(tape.lineCount, stops.size() - 1);
    for (qint32 k = 1; k <= tape.lineCount; ++k) {
        const AnnounceLine& line = tape.lines[k - 1];
        const bool last = k == tape.lineCount;
        const QString expected = QStringLiteral("次は、") + (last ? QStringLiteral("終点、") : QString())
                                 + Spoken(stops[k]) + QStringLiteral("です。");
        QVERIFY2(line.Text.contains(expected), qPrintable(QStringLiteral("line %1: %2").arg(k).arg(line.Text)));
        QCOMPARE(line.StepFlag, qint16(1));
        // The test for k == 1 comes first, so a tape of a single line must carry flag 2, although
        // its text must still name the terminal.
        QCOMPARE(line.SoundFlag, qint16(k == 1 ? 2 : last ? 3 : 1));
        // Nothing that would cut a text short.
        QVERIFY(!line.Text.contains(u',') && !line.Text.contains(u'"'));
    }
}

void TestSampleData::tapeAloneDrivesTheRoute_data()
{
    tapeAnnouncesEveryNextStop_data();
}

void TestSampleData::tapeAloneDrivesTheRoute()
{
    QFETCH(QString, route);
    const int records = static_cast<int>(StopNames(route).size());
    QStringList log;
    FakeTapeView view(log);
    FakeOptions options;
    options.sounds.clear();
    RecordingSound sound;
    mdlTav_Tape tape(view, options, sound, [&log] { return std::make_unique<FakeSpeech>(log); });
    tape.InitTape();
    tape.LoadTapeData(kBuilt, route);
    QVERIFY(view.buttonsEnabled);

    int record = 1;
    // Stands in for the board: nonzero steps forward, zero steps back, and the result stays within
    // 1..records. With 4 records, a step forward from 4 gives qBound(1, 5, 4) = 4.
    const auto stepData = [&](int direction) { record = qBound(1, record + (direction ? 1 : -1), records); };
    // A route of 4 stops has 3 lines, so 3 presses bring the record from 1 to 4.
    for (int press = 1; press < records; ++press) {
        tape.cmdTapeNext_Click(stepData);
        QCOMPARE(record, press + 1);
    }
    tape.cmdTapeNext_Click(stepData);  // past the end: the board stays at the terminal
    QCOMPARE(record, records);
    // The clamp in stepData holds the record at the terminal by itself, so the tape's own position
    // is checked too.
    QCOMPARE(tape.GetTapePos(), records - 1);
}

void TestSampleData::soundsPlay_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("minMs");
    QTest::addColumn<int>("maxMs");
    // The bounds are milliseconds, both inclusive.
    QTest::newRow("route set") << "routeset.wav" << 800 << 3000;
    QTest::newRow("key") << "key.wav" << 10 << 200;
    QTest::newRow("step") << "step.wav" << 150 << 1000;
    QTest::newRow("pre-announcement 1") << "pre1.wav" << 800 << 3000;
    QTest::newRow("pre-announcement 2") << "pre2.wav" << 800 << 3000;
    QTest::newRow("terminal melody") << "terminal.mid" << 3500 << 7000;
}

void TestSampleData::soundsPlay()
{
    QFETCH(QString, file);
    QFETCH(int, minMs);
    QFETCH(int, maxMs);
    const QString path = kBuilt + QStringLiteral("/sounds/") + file;
    QVERIFY2(QFile::exists(path), qPrintable(path));
    AudioMixer mixer;
    const int channel = mixer.AcquireChannel();
    QVERIFY(mixer.LoadFile(channel, path));
    // A MIDI file is read by the mixer's worker.
    QTRY_VERIFY_WITH_TIMEOUT(mixer.IsPrepared(channel), 20000);
    // The length is asked for only once the channel is prepared, since a MIDI file is not ready
    // when LoadFile returns.
    const int ms = mixer.LengthMs(channel);
    QVERIFY2(ms >= minMs && ms <= maxMs, qPrintable(QString::number(ms)));
}

QTEST_GUILESS_MAIN(TestSampleData)
#include "tst_sampledata.moc"
