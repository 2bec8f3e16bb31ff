#include "KaruteoIcon.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

const QString kIcons = QStringLiteral(KARUTEO_SOURCE_DIR "/packaging/icons/hicolor/");
const QRgb kLit = qRgb(0xff, 0xa8, 0x24);
const QRgb kUnlitSegment = qRgb(0x2e, 0x1e, 0x08);
const QRgb kUnlitDot = qRgb(0x24, 0x18, 0x06);
const QRgb kBlack = qRgb(0, 0, 0);

bool isHousingGrey(QRgb c)
{
    return qAlpha(c) == 255 && qAbs(qRed(c) - qBlue(c)) < 24 && qRed(c) > 0x30 && qRed(c) < 0x90;
}

// Qt's raster engine picks its blending code by the processor's vector
// extensions, and the paths round antialiased edges differently by a step or two.
// Anything beyond that is a changed drawing.
int LargestChannelDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                                qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

}  // namespace

class TestIcon : public QObject {
    Q_OBJECT
private slots:
    void everySizeIsSquareWithTransparentCorners_data();
    void everySizeIsSquareWithTransparentCorners();
    void otherSizesAreRefused();
    void sixteenPixels();
    void largeSizesDrawSegmentsAndDots_data();
    void largeSizesDrawSegmentsAndDots();
    void committedPicturesAreCurrent_data();
    void committedPicturesAreCurrent();
    void committedSvgIsCurrent();
    void svgIsWellFormed();
    void windowIconIsTheCommittedPictures();
};

void TestIcon::everySizeIsSquareWithTransparentCorners_data()
{
    QTest::addColumn<int>("size");
    for (int size : KaruteoIcon::Sizes())
        QTest::newRow(qPrintable(QString::number(size))) << size;
}

void TestIcon::everySizeIsSquareWithTransparentCorners()
{
    QFETCH(int, size);
    const QImage icon = KaruteoIcon::Render(size);
    QCOMPARE(icon.size(), QSize(size, size));
    QVERIFY(icon.hasAlphaChannel());
    for (QPoint corner : {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
        QCOMPARE(qAlpha(icon.pixel(corner)), 0);
    QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);  // an opaque middle
}

void TestIcon::otherSizesAreRefused()
{
    QVERIFY(KaruteoIcon::Render(20).isNull());
    QVERIFY(KaruteoIcon::Render(0).isNull());
}

// The smallest size is the one drawn most carefully: it is compared pixel
// by pixel ('H' grey housing, 'K' black face, 'A' amber, '.' transparent).
void TestIcon::sixteenPixels()
{
    const char* expected[16] = {
        "................", "................", ".HHHHHHHHHHHHH..", "HKKKKKKKKKKKKKH.",
        "HKAAAKAAAKAAAKH.", "HKKKAKKKAKAKAKH.", "HKAAAKAAAKAKAKH.", "HKAKKKKKAKAKAKH.",
        "HKAAAKAAAKAAAKH.", "HKKKKKKKKKKKKKH.", "HKKAKAKKAAAAKKH.", "HKAKKKAKKAKAKKH.",
        "HKKKKKKKKKKKKKH.", ".HHHHHHHHHHHHH..", "................", "................",
    };
    const QImage icon = KaruteoIcon::Render(16).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QRgb c = icon.pixel(x, y);
            const char want = expected[y][x];
            const QByteArray where = QByteArray::number(x) + ',' + QByteArray::number(y);
            switch (want) {
                case '.':
                    QVERIFY2(qAlpha(c) == 0, where);
                    break;
                case 'H':
                    QVERIFY2(isHousingGrey(c), where);
                    break;
                case 'K':
                    QVERIFY2(c == kBlack, where);
                    break;
                case 'A':
                    QVERIFY2(c == kLit, where);
                    break;
            }
        }
    }
}

void TestIcon::largeSizesDrawSegmentsAndDots_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("128") << 128;
    QTest::newRow("256") << 256;
}

// Points in the 32-unit design: the middles of segments of "230" and of
// dots of the strip, which must show their exact colours.
void TestIcon::largeSizesDrawSegmentsAndDots()
{
    QFETCH(int, size);
    const QImage icon = KaruteoIcon::Render(size).convertToFormat(QImage::Format_ARGB32);
    const qreal k = size / 32.0;
    auto at = [&](qreal x, qreal y) { return icon.pixel(int(x * k), int(y * k)); };
    QCOMPARE(at(8, 7.5), kLit);                       // "2", top bar
    QCOMPARE(at(5.5, 9.6), kUnlitSegment);            // "2", upper left bar is dark
    QCOMPARE(at(5.5, 13.6), kLit);                    // "2", lower left bar
    QCOMPARE(at(13.5, 13.6), kUnlitSegment);          // "3", lower left bar is dark
    QCOMPARE(at(29 - 0.5 - 5, 11.5), kUnlitSegment);  // "0", middle bar is dark
    QCOMPARE(at(21.5, 9.6), kLit);                    // "0", upper left bar
    QCOMPARE(at(7.5, 24.5), kLit);                    // the strip: foot of バ
    QCOMPARE(at(4.5, 18.5), kUnlitDot);               // a dark dot in the corner
    QCOMPARE(at(16, 17), kBlack);                     // the face between digits and strip
    QCOMPARE(qAlpha(at(16, 2)), 0);                   // above the housing
    QVERIFY(isHousingGrey(at(16, 5)));                // the housing's top edge
}

void TestIcon::committedPicturesAreCurrent_data()
{
    QTest::addColumn<int>("size");
    for (int size : KaruteoIcon::Sizes())
        QTest::newRow(qPrintable(QString::number(size))) << size;
}

void TestIcon::committedPicturesAreCurrent()
{
    QFETCH(int, size);
    const QString path = kIcons + QStringLiteral("%1x%1/apps/karuteo.png").arg(size);
    const QImage committed(path);
    QVERIFY2(!committed.isNull(), qPrintable(path));
    const QImage drawn = KaruteoIcon::Render(size).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(committed.size(), drawn.size());
    const int difference = LargestChannelDifference(committed.convertToFormat(QImage::Format_ARGB32), drawn);
    QVERIFY2(difference <= 2, qPrintable(QStringLiteral("a channel differs by %1").arg(difference)));
}

void TestIcon::committedSvgIsCurrent()
{
    QFile svg(kIcons + QStringLiteral("scalable/apps/karuteo.svg"));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    QCOMPARE(svg.readAll(), KaruteoIcon::Svg());
}

void TestIcon::svgIsWellFormed()
{
    QXmlStreamReader xml(KaruteoIcon::Svg());
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), QStringLiteral("svg"));
    QCOMPARE(xml.attributes().value(QStringLiteral("viewBox")), QStringLiteral("0 0 32 32"));
    int polygons = 0;
    int circles = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            polygons += xml.name() == QStringLiteral("polygon");
            circles += xml.name() == QStringLiteral("circle");
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(polygons, 21);     // three digits of seven bars
    QCOMPARE(circles, 24 * 7);  // the strip's dot field
}

void TestIcon::windowIconIsTheCommittedPictures()
{
    // The window icon is built from the installed pictures, not drawn.
    const QIcon icon = KaruteoIcon::WindowIcon();
    QList<int> sizes;
    for (const QSize& s : icon.availableSizes())
        sizes << s.width();
    std::sort(sizes.begin(), sizes.end());
    QCOMPARE(sizes, KaruteoIcon::WindowIconSizes());
    for (const int size : sizes) {
        QVERIFY(KaruteoIcon::Sizes().contains(size));
        const QString file = kIcons + QStringLiteral("%1x%1/apps/karuteo.png").arg(size);
        QVERIFY(QFile::exists(QStringLiteral(":/karuteo/icon/%1x%1/apps/karuteo.png").arg(size)));
        // Compared as a pixmap holds them: premultiplied.
        const QImage committed = QImage(file).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QVERIFY2(!committed.isNull(), qPrintable(file));
        QCOMPARE(icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), committed);
    }
}

QTEST_MAIN(TestIcon)
#include "tst_icon.moc"
