#include "BoardLayout.h"
#include "ChimeiCtl_DX.h"
#include "ColorRef.h"
#include "FareFile.h"
#include "JapaneseFonts.h"
#include "Tav_Degit.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The options' design colours, which the board takes without a settings file.
constexpr quint32 kDigitBack = 0x808080;
constexpr quint32 kDigitUnlit = 0x969696;
constexpr quint32 kDigitLit = 0x72D2F8;
constexpr quint32 kStripBack = 0x808080;
constexpr quint32 kStripFore = 0x00FFFF;

const QString kLongName = QStringLiteral("国立病院前南口第二停留所");

// Record r (1..4) shows 100 r + c in cell c; record 3 has a name too long for the strip.
QList<FareRecord> Route()
{
    const QStringList names{QStringLiteral("市役所前"), QStringLiteral("中央通り"), kLongName, QStringLiteral("終点")};
    QList<FareRecord> records;
    for (int r = 1; r <= 4; ++r) {
        FareRecord record;
        record.stopName = names[r - 1];
        record.ticketNumber = qint16(r);
        for (int c = 1; c <= FareRecord::kColumns; ++c)
            record.columns[c] = qint16(c <= 30 ? 100 * r + c : 0);
        records << record;
    }
    return records;
}

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

QImage CellPicture(const QVariant& value)
{
    Tav_Degit cell;
    cell.SetDegitStyle(1);
    cell.SetKeta(4);
    cell.SetBackColor(kDigitBack);
    cell.SetBaseForeColor(kDigitUnlit);
    cell.SetDegitForeColor(kDigitLit);
    cell.SetValue(value);
    return cell.Picture();
}

// The strip as composition leaves it for record n: no "次は" on the first
// record, the options' mode (none chosen) after it.
void PrepareStrip(ChimeiCtl_DX& strip, int n)
{
    strip.SetBackColor(kStripBack);
    strip.SetForeColor(kStripFore);
    strip.SetFontMode(-1);
    strip.SetFontBold(false);
    strip.SetTsugiwaColor(0x00FFFF);
    strip.SetTsugiwaFontMode(-1);
    strip.SetTsugiwaBold(false);
    strip.SetTsugiwaMode(n == 1 ? 0 : -1);
}

int CountColour(const QImage& image, const QRect& area, QRgb colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

}  // namespace

class TestSnapshot : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void wrongCommandLine_data();
    void wrongCommandLine();
    void help();
    void refusedResetWritesNothing_data();
    void refusedResetWritesNothing();
    void cellsAndStripOfASection();
    void stepsForwardAndBack();
    void lateNightDoublesTheFares();
    void scrollingNameAtItsStillPosition();
    void scaleEnlargesPixelForPixel();
    void backlightColoursTheLabels();
    void noSettingsFileIsWritten();

private:
    Run Snapshot(const QStringList& arguments);
    QImage Take(const QStringList& extra);

    QTemporaryDir dir_;
    QTemporaryDir home_;
    QString fares_;
};

void TestSnapshot::initTestCase()
{
    RegisterJapaneseFontSubstitutions();
    QVERIFY(dir_.isValid());
    fares_ = dir_.filePath(QStringLiteral("fares"));
    QVERIFY(QDir().mkpath(fares_));
    QFile file(fares_ + QStringLiteral("/12.hy3"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(EncodeFareFile(Route()));
}

Run TestSnapshot::Snapshot(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Wherever a settings file might go, it would land here.
    env.insert(QStringLiteral("HOME"), home_.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral(".config")));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(SNAPSHOT_TOOL), arguments);
    Run run;
    if (!process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QImage TestSnapshot::Take(const QStringList& extra)
{
    const QString out = dir_.filePath(QStringLiteral("board.png"));
    QFile::remove(out);
    const Run run = Snapshot(QStringList{"--fare-folder", fares_, "--route", "12", "--out", out} + extra);
    if (run.exitCode != 0) {
        qWarning() << "exit" << run.exitCode << run.err;
        return {};
    }
    return QImage(out).convertToFormat(QImage::Format_RGB32);
}

void TestSnapshot::wrongCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("nothing") << QStringList() << "--fare-folder is required";
    QTest::newRow("bad scale") << QStringList{"--fare-folder", "f", "--route", "12", "--scale", "0", "--out", "x.png"}
                               << "--scale takes a whole number from 1 to 16";
    QTest::newRow("unknown option") << QStringList{"--fare-folder", "f", "--route", "12", "--out", "x.png", "--zoom"}
                                    << "Unknown option 'zoom'.";
}

void TestSnapshot::wrongCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run run = Snapshot(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.startsWith(QStringLiteral("karuteo-snapshot: ") + message + QLatin1Char('\n')), qPrintable(run.err));
    QVERIFY(run.err.contains(QStringLiteral("usage: karuteo-snapshot --fare-folder DIR")));
    QVERIFY(!QFile::exists(QStringLiteral("x.png")));
}

void TestSnapshot::help()
{
    const Run run = Snapshot({QStringLiteral("--help")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith(QStringLiteral("usage: karuteo-snapshot ")));
    QVERIFY(run.err.isEmpty());
}

void TestSnapshot::refusedResetWritesNothing_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("message");

    QTest::newRow("no such route") << "99" << "1" << "指定した系統のデータがありません...";
    QTest::newRow("section past the data") << "12" << "4"
                                           << "指定した区間はデータの数よりも多いです...\n  解決法：正しい区間を入力して下さい.";
}

void TestSnapshot::refusedResetWritesNothing()
{
    QFETCH(QString, route);
    QFETCH(QString, section);
    QFETCH(QString, message);
    const QString out = dir_.filePath(QStringLiteral("refused.png"));
    const Run run = Snapshot({"--fare-folder", fares_, "--route", route, "--section", section, "--out", out});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err.trimmed().replace(QStringLiteral("\r\n"), QStringLiteral("\n")), message);
    QVERIFY(!QFile::exists(out));
}

void TestSnapshot::cellsAndStripOfASection()
{
    const QImage board = Take({"--section", "2"});
    QCOMPARE(board.size(), QSize(621, 267));
    // Section 2 starts at record 2; cell 1 keeps the reset's 0.
    QCOMPARE(board.copy(BoardLayout::fareCell(1)), CellPicture(0));
    for (int c = 2; c <= 30; ++c)
        QCOMPARE(board.copy(BoardLayout::fareCell(c)), CellPicture(200 + c));

    ChimeiCtl_DX strip;
    PrepareStrip(strip, 2);
    strip.SetChimei(QStringLiteral("中央通り"));
    QVERIFY(!strip.IsScrolling());
    const QImage shown = board.copy(BoardLayout::stopNameStrip);
    QCOMPARE(shown, strip.Picture());
    QVERIFY(CountColour(shown, shown.rect(), ColorRef::ToQRgb(kStripFore)) > 100);
}

void TestSnapshot::stepsForwardAndBack()
{
    // Forward to record 3, then back to record 2.
    const QImage board = Take({"--forward", "2", "--back", "1"});
    QVERIFY(!board.isNull());
    for (int c = 1; c <= 30; ++c)
        QCOMPARE(board.copy(BoardLayout::fareCell(c)), CellPicture(200 + c));
}

void TestSnapshot::lateNightDoublesTheFares()
{
    const QImage board = Take({"--section", "1", "--late-night"});
    QVERIFY(!board.isNull());
    for (int c : {1, 15, 30})
        QCOMPARE(board.copy(BoardLayout::fareCell(c)), CellPicture(2 * (100 + c)));

    ChimeiCtl_DX strip;
    PrepareStrip(strip, 1);
    strip.SetChimei(QStringLiteral("市役所前"));
    QCOMPARE(board.copy(BoardLayout::stopNameStrip), strip.Picture());
}

void TestSnapshot::scrollingNameAtItsStillPosition()
{
    const QImage board = Take({"--section", "3"});
    QVERIFY(!board.isNull());

    ChimeiCtl_DX strip;
    PrepareStrip(strip, 3);
    strip.SetChimei(kLongName);
    QVERIFY(strip.IsScrolling());
    // The whole strip with its left edge at the frame's, one pixel up.
    QImage still(ChimeiCtl_DX::kWidth, ChimeiCtl_DX::kHeight, QImage::Format_RGB32);
    still.fill(ColorRef::ToQColor(kStripBack));
    QPainter painter(&still);
    painter.drawImage(QPoint(0, -1), strip.StripImage());
    painter.end();

    const QImage shown = board.copy(BoardLayout::stopNameStrip);
    QCOMPARE(shown, still);
    QVERIFY(CountColour(shown, QRect(0, 0, 40, 56), ColorRef::ToQRgb(kStripFore)) > 20);
}

void TestSnapshot::scaleEnlargesPixelForPixel()
{
    const QImage one = Take({"--section", "2"});
    const QImage three = Take({"--section", "2", "--scale", "3"});
    QCOMPARE(three.size(), QSize(1863, 801));
    for (const QPoint p : {QPoint(0, 0), QPoint(60, 145), QPoint(200, 50), QPoint(620, 266), QPoint(310, 240)}) {
        for (int dy = 0; dy < 3; ++dy)
            for (int dx = 0; dx < 3; ++dx)
                QCOMPARE(three.pixel(p.x() * 3 + dx, p.y() * 3 + dy), one.pixel(p));
    }
    QCOMPARE(three.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation), one);
}

void TestSnapshot::backlightColoursTheLabels()
{
    const QRect labels = BoardLayout::ticketLabel(1).united(BoardLayout::ticketLabel(30));
    const QRgb white = qRgb(255, 255, 255);
    const QRgb green = qRgb(192, 255, 192);

    const QImage off = Take({"--backlight", "off"});
    QVERIFY(CountColour(off, labels, white) > 300);
    QCOMPARE(CountColour(off, labels, green), 0);

    const QImage on1 = Take({"--backlight", "on1"});
    QVERIFY(CountColour(on1, labels, green) > 300);
    QCOMPARE(CountColour(on1, labels, white), 0);
    // Only the labels differ: the built-in panel serves every state.
    QImage masked = on1;
    QImage offMasked = off;
    for (QImage* image : {&masked, &offMasked}) {
        QPainter painter(image);
        for (int n = 1; n <= 30; ++n)
            painter.fillRect(BoardLayout::ticketLabel(n), Qt::black);
    }
    QCOMPARE(masked, offMasked);
}

void TestSnapshot::noSettingsFileIsWritten()
{
    QVERIFY(!Take({}).isNull());
    const QDir toolFolder = QFileInfo(QStringLiteral(SNAPSHOT_TOOL)).dir();
    QVERIFY(toolFolder.entryList({QStringLiteral("karuteo-snapshot.in4"), QStringLiteral("*.IN4")}, QDir::Files).isEmpty());
    QVERIFY(QDir(home_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

QTEST_MAIN(TestSnapshot)
#include "tst_snapshot.moc"
