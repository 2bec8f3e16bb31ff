/*
 * Feeds names that mix half-width and full-width characters to a ChimeiCtl_DX and checks the strip
 * it draws. One test holds strips to stored fingerprints, which reveal a change but not where it
 * lies. The other rebuilds the expected strip from cell patterns and x positions, so the cell
 * split and the layout are stated outright. Each data row gets a fresh widget on its own fake
 * clock, so no row depends on another.
 */
#include "ChimeiCtl_DX.h"
#include "ChimeiTestHelpers.h"

#include <QCryptographicHash>
#include <QTest>

namespace {

const quint32 kFore = ChimeiCtl_DX::kDefaultForeColor;
const quint32 kBack = ChimeiCtl_DX::kDefaultBackColor;

// A short fingerprint of a strip: its width and the MD5 of its pixels.
QString Fingerprint(const QImage& strip)
{
    // One fixed 32-bit format keeps the digest independent of the format the strip comes in, and
    // makes each row exactly width * 4 bytes. The height is not printed, but extra rows still
    // change the digest.
    const QImage rgb = strip.convertToFormat(QImage::Format_RGB32);
    QCryptographicHash md5(QCryptographicHash::Md5);
    for (int y = 0; y < rgb.height(); ++y)
        md5.addData(QByteArrayView(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 4));
    return QStringLiteral("%1:%2").arg(rgb.width()).arg(QString::fromLatin1(md5.result().toHex()));
}

}  // namespace

class TestChimeiCells : public QObject {
    Q_OBJECT
private slots:
    void evenRunsDrawAsBefore_data();
    void evenRunsDrawAsBefore();
    void namesDrawWhole_data();
    void namesDrawWhole();
};

void TestChimeiCells::evenRunsDrawAsBefore_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("tsugiwaMode");
    QTest::addColumn<int>("fontMode");
    QTest::addColumn<QString>("picture");

    // The strips these names drew before a cell could hold a lone half-width
    // character: every run of half-width characters is even, so each byte
    // pair was already one whole cell.
    struct Case {
        const char* row;
        const char* name;
        int tsugiwaMode;
        int fontMode;
        const char* picture;
    };
    // The number before the colon is the strip's width. In the last row 2 prefix cells and 12 name
    // cells (JR, 東, 日, 本, AB, CD and six more) at 54 pixels each give 756.
    const Case cases[] = {
        {"JR本町", "JR本町", 0, 0, "432:a9688e288f130579916204695dcbaf7d"},
        {"JR本町 prefix", "JR本町", 1, 0, "432:bada548001223157b2f273f6fc8712bb"},
        {"pairs between kanji", "AB駅CD前", 0, 0, "432:2cbbea3245e48083c3fc6141ab917733"},
        {"half-width kana pair", "ｱｲ駅前", 0, 0, "432:456aef55cb2bb55a1eac48c8c0cc31d6"},
        {"digits", "12系統前", 2, 0, "432:503c20d83bdaae7d943f27a441366561"},
        {"mincho for single bytes", "AB駅CD", 0, 4, "432:cea7c84615084998017583a2ec192074"},
        {"full-width only", "中央公園", 0, 0, "432:ddb18772f171c588ee656dd20124f471"},
        {"long, scrolls", "JR東日本ABCD前駅西口南側", 1, 0, "756:7b0a0d4b5962d101dcba0f43cfdd86c4"},
    };
    for (const Case& c : cases)
        QTest::newRow(c.row) << QString::fromUtf8(c.name) << c.tsugiwaMode << c.fontMode
                             << QString::fromLatin1(c.picture);
}

void TestChimeiCells::evenRunsDrawAsBefore()
{
    QFETCH(QString, name);
    QFETCH(int, tsugiwaMode);
    QFETCH(int, fontMode);
    // Declared before the widget, so it is destroyed after it and the pointer handed to SetClock
    // stays valid throughout.
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetTsugiwaMode(static_cast<qint16>(tsugiwaMode));
    w.SetFontMode(static_cast<qint16>(fontMode));
    w.SetChimei(name);
    QTEST(Fingerprint(w.StripImage()), "picture");
}

void TestChimeiCells::namesDrawWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("prefix");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QList<int>>("xs");
    QTest::addColumn<int>("stripWidth");

    const auto list = [](const char* text) { return QString::fromUtf8(text).split(u'|'); };
    // Five cells at the five-cell places, seven at the seven-cell places...
    QTest::newRow("本町3丁目") << QStringLiteral("本町3丁目") << false << list("本|町|3|丁|目")
                               << QList<int>{27, 108, 189, 270, 351} << 432;
    // A cell is 54 pixels wide. Seven of them start at 18 and step by 57, so the last runs from
    // 360 to 414 and leaves 18 free on the right as well.
    QTest::newRow("梅ｹ丘小学校前") << QStringLiteral("梅ｹ丘小学校前") << false << list("梅|ｹ|丘|小|学|校|前")
                                   << QList<int>{18, 75, 132, 189, 246, 303, 360} << 432;
    QTest::newRow("NTT西日本前") << QStringLiteral("NTT西日本前") << false << list("NT|T|西|日|本|前")
                                 << QList<int>{21, 87, 153, 219, 285, 351} << 432;
    // ... and with the prefix seven cells make nine, which scroll.
    QTest::newRow("梅ｹ丘小学校前, prefix") << QStringLiteral("梅ｹ丘小学校前") << true << list("梅|ｹ|丘|小|学|校|前")
                                           << QList<int>{108, 162, 216, 270, 324, 378, 432} << 486;
}

void TestChimeiCells::namesDrawWhole()
{
    QFETCH(QString, name);
    QFETCH(bool, prefix);
    QFETCH(QStringList, cells);
    QFETCH(QList<int>, xs);
    QFETCH(int, stripWidth);
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetTsugiwaMode(prefix ? 2 : 0);
    w.SetChimei(name);

    QList<ExpectedCell> expected;
    // The prefix fills the places at 0 and 54 in its own colour, which is why the name's xs begin
    // at 108 in that row.
    if (prefix) {
        expected.append({Pattern(QStringLiteral("次")), 0, ChimeiCtl_DX::kDefaultTsugiwaColor});
        expected.append({Pattern(QStringLiteral("は")), 54, ChimeiCtl_DX::kDefaultTsugiwaColor});
    }
    for (qsizetype k = 0; k < cells.size(); ++k) {
        // Every cell is a whole character, never the junk of half a one.
        QVERIFY(!Pattern(cells[k]).IsEmpty());
        expected.append({Pattern(cells[k]), xs[k], kFore});
    }
    QCOMPARE(w.StripImage(), ExpectedStrip(stripWidth, kBack, expected));
    QCOMPARE(w.IsScrolling(), prefix);
    // A scrolling strip is left out, since what it shows depends on how far it has moved.
    if (!prefix)
        QCOMPARE(w.Picture(), ExpectedPicture(w.StripImage(), 0, kBack));
}

QTEST_MAIN(TestChimeiCells)
#include "tst_chimeictl_cells.moc"
