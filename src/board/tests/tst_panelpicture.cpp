/*
 * Checks how PanelPicture turns files into images, numeric error codes and message texts. Helpers
 * build picture bytes in memory, and Write puts them into a temporary folder owned by the running
 * test, so the tests share no files and need no fixed order. A load that works has errorCode 0;
 * the failures pinned here are 7, 53, 75, 76 and 481.
 */
#include "PanelPicture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <unistd.h>

namespace {

// A 2 x 1 GIF: a red and a blue pixel.
const QByteArray kTwoPixelGif = QByteArray::fromHex(
    "474946383961"  // GIF89a
    "02000100"      // 2 x 1
    "800000"        // global table of 2 colours
    "ff0000"
    "0000ff"  // red, blue
    "2c"
    "00000000"
    "02000100"
    "00"  // image descriptor
    "02"
    "02"
    "440a"
    "00"  // LZW min size 2: clear, 0, 1, end
    "3b");

// A failed check returns from Write alone: the test is marked as failed, yet its caller runs on,
// so a later mismatch can follow from this one. The check macros return no value, so this has to
// stay void.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The headers of a 24-bit BMP of the given size, without its pixels.
QByteArray BmpHeader(qint32 width, qint32 height)
{
    QByteArray bytes(54, '\0');
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, bytes.data() + at); };
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, bytes.data() + at); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    // Declares the size of the whole file, not of this array: 100 x 100 gives 54 + 30000 = 30054,
    // while only 54 bytes exist. Row padding is not counted, which is exact only when width * 3 is
    // a multiple of 4, as for 100 and 12000.
    put32(2, 54 + quint32(width) * 3 * quint32(height));
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    put16(26, 1);
    put16(28, 24);
    return bytes;
}

QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The one odd pixel sits in the bottom right corner, so a picture loaded upside down or mirrored
// no longer equals the sample.
QImage Sample()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    image.setPixel(3, 2, qRgb(250, 0, 5));
    return image;
}

}  // namespace

// Qt Test pairs failures_data with failures by name alone, so the two must be renamed together;
// the same goes for errorText.
class TestPanelPicture : public QObject {
    Q_OBJECT

private slots:
    void loadsBmpGifAndJpeg();
    void contentDecidesNotTheName();
    void failures_data();
    void failures();
    void hugeHeaderIsOutOfMemory();
    void unreadableFileIsAccessError();
    void fileExists();
    void errorText_data();
    void errorText();
};

void TestPanelPicture::loadsBmpGifAndJpeg()
{
    QTemporaryDir dir;
    Write(dir.filePath("a.bmp"), Encoded(Sample(), "BMP"));
    Write(dir.filePath("b.gif"), kTwoPixelGif);
    Write(dir.filePath("c.jpg"), Encoded(Sample(), "JPEG"));

    PanelPicture::LoadResult bmp = PanelPicture::Load(dir.filePath("a.bmp"));
    QCOMPARE(bmp.errorCode, 0);
    QCOMPARE(bmp.image.convertToFormat(QImage::Format_RGB32), Sample());

    PanelPicture::LoadResult gif = PanelPicture::Load(dir.filePath("b.gif"));
    QCOMPARE(gif.errorCode, 0);
    QCOMPARE(gif.image.size(), QSize(2, 1));
    QCOMPARE(gif.image.pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(gif.image.pixel(1, 0), qRgb(0, 0, 255));

    PanelPicture::LoadResult jpeg = PanelPicture::Load(dir.filePath("c.jpg"));
    QCOMPARE(jpeg.errorCode, 0);
    // JPEG is lossy, so colours may shift slightly and only the size is compared.
    QCOMPARE(jpeg.image.size(), QSize(4, 3));
}

void TestPanelPicture::contentDecidesNotTheName()
{
    QTemporaryDir dir;
    Write(dir.filePath("gif.bmp"), kTwoPixelGif);
    QCOMPARE(PanelPicture::Load(dir.filePath("gif.bmp")).errorCode, 0);
    // Not one of the three kinds the unit takes, whatever it is called.
    Write(dir.filePath("png.jpg"), Encoded(Sample(), "PNG"));
    QCOMPARE(PanelPicture::Load(dir.filePath("png.jpg")).errorCode, 481);
}

void TestPanelPicture::failures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");

    QTest::newRow("text named .jpg") << "panel.jpg" << QByteArray("not a picture\r\n") << 481;
    QTest::newRow("empty file") << "empty.bmp" << QByteArray() << 481;
    QTest::newRow("bmp header only") << "short.bmp" << BmpHeader(100, 100) << 481;
    // 14 bytes cover the signature (6), the size (4), three more header bytes and the first byte
    // of the colour table.
    QTest::newRow("gif cut short") << "short.gif" << kTwoPixelGif.left(14) << 481;
    QTest::newRow("missing file") << "" << QByteArray() << 53;
    QTest::newRow("missing folder") << "" << QByteArray() << 76;
}

void TestPanelPicture::failures()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    QTemporaryDir dir;
    QString path;
    if (!name.isEmpty()) {
        path = dir.filePath(name);
        Write(path, bytes);
    } else {
        // An empty name means that no file is written and the expected code picks the path: 53
        // needs a missing file in an existing folder, 76 a missing folder.
        path = code == 53 ? dir.filePath("gone.bmp") : dir.filePath("no/such/folder/gone.bmp");
    }
    const PanelPicture::LoadResult result = PanelPicture::Load(path);
    QCOMPARE(result.errorCode, code);
    QVERIFY(result.image.isNull());
}

void TestPanelPicture::hugeHeaderIsOutOfMemory()
{
    QTemporaryDir dir;
    // Declares 12000 x 12000 x 3 = 432,000,000 pixel bytes but holds none. The equally bare 100 x
    // 100 header gives 481, so 7 has to come from the declared size, not from the missing pixels.
    Write(dir.filePath("huge.bmp"), BmpHeader(12000, 12000));
    QCOMPARE(PanelPicture::Load(dir.filePath("huge.bmp")).errorCode, 7);
}

void TestPanelPicture::unreadableFileIsAccessError()
{
    if (geteuid() == 0)
        QSKIP("root reads every file");
    QTemporaryDir dir;
    const QString path = dir.filePath("locked.bmp");
    Write(path, Encoded(Sample(), "BMP"));
    // Replaces the whole permission set, so the owner loses read access while the file still
    // exists; that separates 75 from 53.
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    QCOMPARE(PanelPicture::Load(path).errorCode, 75);
}

void TestPanelPicture::fileExists()
{
    QTemporaryDir dir;
    Write(dir.filePath("Panel.BMP"), Encoded(Sample(), "BMP"));
    QVERIFY(PanelPicture::FileExists(dir.filePath("Panel.BMP")));
    // Only Panel.BMP was written, so on a case-sensitive file system this passes only if the
    // lookup ignores case.
    QVERIFY(PanelPicture::FileExists(dir.filePath("panel.bmp")));
    QVERIFY(!PanelPicture::FileExists(dir.filePath("other.bmp")));
    QVERIFY(!PanelPicture::FileExists(dir.path()));
    QVERIFY(!PanelPicture::FileExists(QString()));
    QCOMPARE(PanelPicture::Load(dir.filePath("panel.bmp")).errorCode, 0);
}

void TestPanelPicture::errorText_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("tail");

    const QString internal =
        QStringLiteral("　内部的なエラーです。トルミナへ報告してください。エラー場所：frmCtl.Option4_Click()");
    const QString notFound = QStringLiteral("　画像ファイルが見つからないか、指定している場所が不正です。");
    const QString device = QStringLiteral("　デバイスエラーもしくは準備が出来ていません。");
    QTest::newRow("7") << 7 << internal;
    QTest::newRow("28") << 28 << internal;
    QTest::newRow("51") << 51 << internal;
    QTest::newRow("53") << 53 << notFound;
    QTest::newRow("75") << 75 << notFound;
    QTest::newRow("76") << 76 << notFound;
    QTest::newRow("57") << 57 << device;
    QTest::newRow("68") << 68 << device;
    QTest::newRow("481") << 481 << QStringLiteral("　指定した画像の内容が不正です。この部分では扱えません。");
    // 52 has no sentence of its own: the text ends right after the number.
    QTest::newRow("other") << 52 << QString();
}

void TestPanelPicture::errorText()
{
    QFETCH(int, code);
    QFETCH(QString, tail);
    QCOMPARE(PanelPicture::ErrorText(code),
             QStringLiteral("エラーです。\n\nエラーコード：") + QString::number(code) + tail);
}

QTEST_GUILESS_MAIN(TestPanelPicture)
#include "tst_panelpicture.moc"
