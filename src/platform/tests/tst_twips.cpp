/*
 * Checks the conversion between twips and pixels at 15 twips to the pixel. TwipsToPixels rounds to
 * the nearest pixel, PixelsToTwips is its exact inverse for whole pixels, and TwipsRect converts a
 * position and size together.
 */
#include "Twips.h"

#include <QTest>

#include <limits>

class TestTwips : public QObject {
    Q_OBJECT

private slots:
    void toPixels_data();
    void toPixels();
    void pixelsGoBackExactly();
};

void TestTwips::toPixels_data()
{
    QTest::addColumn<qint32>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("a pixel") << 15 << 1;
    QTest::newRow("under half") << 7 << 0;
    // 8 / 15 is just over a half and rounds up, while 7 / 15 rounds down.
    QTest::newRow("over half") << 8 << 1;
    QTest::newRow("layout place") << 9570 << 638;
    QTest::newRow("above the screen") << -60 << -4;
    QTest::newRow("under half, negative") << -7 << 0;
    // Rounding mirrors the positive side: -8 goes to -1 and -7 to 0.
    QTest::newRow("over half, negative") << -8 << -1;
    // 15 * 143165576 leaves 7 over, so it rounds down. Adding half a pixel in 32 bits before
    // dividing would overflow here.
    QTest::newRow("largest the file holds") << std::numeric_limits<qint32>::max() << 143165576;
    // Here 8 are left over, so the result is one further from zero than for the maximum.
    QTest::newRow("smallest the file holds") << std::numeric_limits<qint32>::min() << -143165577;
}

void TestTwips::toPixels()
{
    QFETCH(qint32, twips);
    QFETCH(int, pixels);
    QCOMPARE(TwipsToPixels(twips), pixels);
}

void TestTwips::pixelsGoBackExactly()
{
    for (int px : {-1200, -1, 0, 1, 353, 1920})
        QCOMPARE(TwipsToPixels(PixelsToTwips(px)), px);
    // All four values are divided by 15: 1995 gives a width of 133 and 2625 a height of 175.
    QCOMPARE(TwipsRect(30, -60, 1995, 2625), QRect(2, -4, 133, 175));
}

QTEST_APPLESS_MAIN(TestTwips)
#include "tst_twips.moc"
