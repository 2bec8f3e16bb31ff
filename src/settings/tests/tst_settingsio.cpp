/*
 * Checks how settings travel between a file and the program's windows, using a host that turns the
 * calls it receives into lines of text. Where a file is loaded, it is first written from sample(),
 * and the log is then compared with the calls expected, so a wrong order shows as well as a wrong
 * value. The save tests go the other way: the getters hand out prepared settings, and the bytes
 * written or the error text are compared. sample() and cellLines() belong together, since the
 * expected lines spell out the sample's values.
 */
#include "SettingsIo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString colors(quint32 a, quint32 b, quint32 c)
{
    // Base 16 without padding gives lower-case digits and no leading zeros, so 0x00112233 becomes
    // "112233" and 0x0000FFFF becomes "ffff". Expected lines must be written the same way.
    return QStringLiteral("%1,%2,%3").arg(a, 0, 16).arg(b, 0, 16).arg(c, 0, 16);
}

// Records every call in order; the getters hand out fixed values.
class RecordingHost : public SettingsHost {
public:
    QStringList log;
    // An empty value means the call is accepted. A refused call is logged before the failure is
    // returned, so the refused step can still be found in the log.
    std::optional<SettingsFailure> refuse;       // by the dialog
    std::optional<SettingsFailure> refusePanel;  // by the panel
    Settings given;                              // what the getters report
    Settings lastOptionInfo;

    // Cells are numbered from 1 here but stored from 0, so cell must lie between 1 and the size of
    // the array.
    CellFormat GetCellFormat(int cell) const override { return given.cells[cell - 1]; }
    void SetCellFormat(int cell, const CellFormat& f) override
    {
        log << QStringLiteral("format %1 %2/%3/%4").arg(cell).arg(f.Shift).arg(f.ZeroMode).arg(f.FillZero);
    }
    void SetCellColors(int cell, quint32 back, quint32 unlit, quint32 lit) override
    {
        log << QStringLiteral("cell %1 ").arg(cell) + colors(back, unlit, lit);
    }
    void SetClockColors(int index, quint32 back, quint32 unlit, quint32 lit) override
    {
        log << QStringLiteral("clock %1 ").arg(index) + colors(back, unlit, lit);
    }
    void SetStopNameColors(const StopNameSettings& s) override
    {
        log << QStringLiteral("chimei ") + colors(s.stopBackColor, s.stopForeColor, s.tsugiwaColor)
                   + QStringLiteral(" %1 %2 %3").arg(s.tsugiwaMode).arg(s.tsugiwaBold).arg(s.tsugiwaFontMode);
    }
    // Fills six groups and leaves the rest of s alone. Cell formats, custom colours, control panel
    // and board position come from getters of their own, so a save has to ask each of them to be
    // complete.
    void GetOptionInfo(Settings& s) const override
    {
        s.folders = given.folders;
        s.boardPanel = given.boardPanel;
        s.digits = given.digits;
        s.stopName = given.stopName;
        s.sound = given.sound;
        s.preview = given.preview;
    }
    std::optional<SettingsFailure> SetOptionInfo(const Settings& s, int blocks) override
    {
        log << QStringLiteral("options %1").arg(blocks);
        lastOptionInfo = s;
        return refuse;
    }
    void SetProp() override { log << QStringLiteral("SetProp"); }
    CustomColorTable GetCustomColors() const override { return given.customColors; }
    // Only the first entry goes into the log; sample() sets it to 7, which gives "table 7".
    void SetCustomColors(const CustomColorTable& t) override { log << QStringLiteral("table %1").arg(t[0]); }
    ControlPanelState GetCtrlDataInfo() const override { return given.controlPanel; }
    std::optional<SettingsFailure> SetCtrlDataInfo(const ControlPanelState& s) override
    {
        log << QStringLiteral("panel %1 %2 %3").arg(s.entryFrame).arg(s.panelLeft).arg(s.panelTop);
        return refusePanel;
    }
    BoardPosition GetFormInfo() const override { return given.boardPosition; }
    void SetFormInfo(const BoardPosition& p) override
    {
        log << QStringLiteral("board %1 %2").arg(p.boardLeft).arg(p.boardTop);
    }
    void ShowSettingsError(const QString& text) override { log << QStringLiteral("error ") + text; }
};

// The three digit colours differ from each other so that a swap would show, and the negative board
// position checks that the sign survives the file. The stop-name colours and font mode are left at
// their defaults, which is where "808080,ffff,ffff" and the final -1 in the expected lines come
// from.
Settings sample()
{
    Settings s;
    s.folders.fareFolder = QStringLiteral("/data/運賃");
    s.digits.digitBackColor = 0x00112233;
    s.digits.digitUnlitColor = 0x00445566;
    s.digits.digitLitColor = 0x00778899;
    s.stopName.tsugiwaMode = 2;
    s.stopName.tsugiwaBold = 1;
    s.controlPanel.entryFrame = 1;
    s.controlPanel.panelLeft = 9000;
    s.controlPanel.panelTop = 7500;
    s.boardPosition = {-150, 30};
    s.customColors[0] = 7;
    for (int i = 0; i < kCellCount; ++i)
        s.cells[i] = {1, 5, 2};
    return s;
}

// Builds the log lines for the cells and the two clocks, which all take the same digit colours.
// With formats, each cell's format line comes directly before its colour line, giving 2 *
// kCellCount + 2 lines; without them it is kCellCount + 2. The fixed text "1/5/2" repeats the cell
// values of sample().
QStringList cellLines(bool withFormats, quint32 back, quint32 unlit, quint32 lit)
{
    QStringList lines;
    for (int cell = 1; cell <= kCellCount; ++cell) {
        if (withFormats)
            lines << QStringLiteral("format %1 1/5/2").arg(cell);
        lines << QStringLiteral("cell %1 ").arg(cell) + colors(back, unlit, lit);
    }
    lines << QStringLiteral("clock 0 ") + colors(back, unlit, lit);
    lines << QStringLiteral("clock 1 ") + colors(back, unlit, lit);
    return lines;
}

// A file that cannot be opened reads as empty, so a comparison with real content then fails.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestSettingsIo : public QObject {
    Q_OBJECT
private slots:
    void missingFileRestoresNothing();
    void restoreOrder();
    void truncatedFileRestoresWholeBlocks();
    void refusedValueStopsTheRestore_data();
    void refusedValueStopsTheRestore();
    void saveGathersEveryOwner();
    void failedSaveShowsTheBox();
    void lossySaveShowsTheBox();
};

// A missing file is no failure: nothing is returned, no box is shown, and even the closing SetProp
// is left out.
void TestSettingsIo::missingFileRestoresNothing()
{
    QTemporaryDir dir;
    RecordingHost host;
    QCOMPARE(SettingsIo::LoadSettings(host, dir.filePath(QStringLiteral("karuteo.in4"))), std::nullopt);
    QVERIFY(host.log.isEmpty());
}

void TestSettingsIo::restoreOrder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("karuteo.in4"));
    QCOMPARE(SettingsFile::Write(path, sample()), std::nullopt);

    RecordingHost host;
    QCOMPARE(SettingsIo::LoadSettings(host, path), std::nullopt);

    // The order is part of what is tested. The colour table comes first, the cells and clocks
    // before the dialog's options, and SetProp last, once the panel and board have their values.
    // The number after "options" is the count of whole blocks handed over, 6 for a complete file.
    QStringList expected;
    expected << QStringLiteral("table 7");
    expected << cellLines(true, 0x112233, 0x445566, 0x778899);
    expected << QStringLiteral("chimei 808080,ffff,ffff 2 1 -1");
    expected << QStringLiteral("options 6");
    expected << QStringLiteral("panel 1 9000 7500");
    expected << QStringLiteral("board -150 30");
    expected << QStringLiteral("SetProp");
    QCOMPARE(host.log, expected);
    QCOMPARE(host.lastOptionInfo.folders.fareFolder, QStringLiteral("/data/運賃"));
}

void TestSettingsIo::truncatedFileRestoresWholeBlocks()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("karuteo.in4"));
    QCOMPARE(SettingsFile::Write(path, sample()), std::nullopt);
    // Cut inside the sound block: the folder, panel, digit and stop-name
    // blocks before it are whole.
    QByteArray bytes = readAll(path);
    // The sum is 12 + 2 + 40 + 32 + 22 = 108, so the cut leaves 111 bytes, three of them inside
    // the sound block. Another path length in sample() would move this offset.
    const int soundAt = (2 + 10) + 2 + 40 + 32 + 22;  // "/data/運賃" is 10 bytes
    bytes.truncate(soundAt + 3);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    // Closing flushes the buffered bytes; the load below opens the file by its path and must find
    // them on disk.
    f.close();

    RecordingHost host;
    const std::optional<SettingsFailure> failure = SettingsIo::LoadSettings(host, path);
    QVERIFY(failure.has_value());
    QCOMPARE(failure->code, 62);

    QStringList expected;
    // Four whole blocks give "options 4". The colour table, cell formats, panel and board lie
    // beyond the cut, so no line for them may appear.
    expected << cellLines(false, 0x112233, 0x445566, 0x778899);
    expected << QStringLiteral("chimei 808080,ffff,ffff 2 1 -1");
    expected << QStringLiteral("options 4");
    // The board takes what the dialog now holds before the box is shown.
    expected << QStringLiteral("SetProp");
    expected << QStringLiteral("error ") + failure->MessageText();
    QCOMPARE(host.log, expected);
    QVERIFY(host.log.last().startsWith(QStringLiteral("error エラー Code:62\r\n内容:")));
}

// Each row names the party that refuses and the log line of the refused call, which must be the
// last step before the box.
void TestSettingsIo::refusedValueStopsTheRestore_data()
{
    QTest::addColumn<bool>("byPanel");
    QTest::addColumn<QString>("lastStep");
    QTest::newRow("dialog") << false << QStringLiteral("options 6");
    QTest::newRow("panel") << true << QStringLiteral("panel 1 9000 7500");
}

void TestSettingsIo::refusedValueStopsTheRestore()
{
    QFETCH(bool, byPanel);
    QFETCH(QString, lastStep);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("karuteo.in4"));
    QCOMPARE(SettingsFile::Write(path, sample()), std::nullopt);

    // The conditional expression below yields one of the two members itself, not a copy, so each
    // row arms exactly one refusal and the other party still accepts.
    RecordingHost host;
    (byPanel ? host.refusePanel : host.refuse) = SettingsFailure::Refused();
    const std::optional<SettingsFailure> failure = SettingsIo::LoadSettings(host, path);
    QCOMPARE(failure, SettingsFailure::Refused());
    QCOMPARE(host.log.last(), QStringLiteral("error エラー Code:380\r\n内容:プロパティの値が不正です。"));
    // The box is the last entry, so the one before it is the refused call. This also proves that
    // nothing was called between the refusal and the box, unlike the truncated file, where SetProp
    // comes in between.
    QCOMPARE(host.log.at(host.log.size() - 2), lastStep);
    QVERIFY(!host.log.contains(QStringLiteral("SetProp")));
    QVERIFY(!host.log.contains(QStringLiteral("board -150 30")));
}

void TestSettingsIo::saveGathersEveryOwner()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("karuteo.in4"));
    RecordingHost host;
    host.given = sample();
    host.given.cellCount = 3;  // not the host's to decide: always 30
    QCOMPARE(SettingsIo::SaveSettings(host, path), std::nullopt);
    // Saving only reads from the host; a setter call or an error box would leave a line here.
    QVERIFY(host.log.isEmpty());

    Settings expected = sample();
    QCOMPARE(readAll(path), SettingsFile::Encode(expected));
}

void TestSettingsIo::failedSaveShowsTheBox()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("karuteo.in4"));
    // A folder that already bears the file's name makes the write fail without depending on access
    // rights.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("karuteo.in4")));
    RecordingHost host;
    const std::optional<SettingsFailure> failure = SettingsIo::SaveSettings(host, path);
    QVERIFY(failure.has_value());
    QCOMPARE(host.log, QStringList{QStringLiteral("error ") + failure->MessageText()});
}

void TestSettingsIo::lossySaveShowsTheBox()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("karuteo.in4"));
    RecordingHost host;
    host.given = sample();
    // The é has no code in code page 932, so it is written as "?". The save still produces the
    // file, yet returns a failure whose text names the setting that was changed.
    host.given.folders.announceFolder = QStringLiteral("/home/u/Café");
    const std::optional<SettingsFailure> failure = SettingsIo::SaveSettings(host, path);
    QVERIFY(failure.has_value());
    QCOMPARE(host.log,
             QStringList{QStringLiteral("error エラー Code:1001\r\n内容:次の設定に保存できない文字が含まれるため、"
                                        "「?」に置き換えて保存しました：放送用データのフォルダー")});
    // The file holds everything else as it was.
    QCOMPARE(SettingsFile::Read(path).settings.folders,
             (FolderSettings{QStringLiteral("/data/運賃"), QStringLiteral("/home/u/Caf?")}));
}

// No application object is created, so these tests must not rely on an event loop. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestSettingsIo)
#include "tst_settingsio.moc"
