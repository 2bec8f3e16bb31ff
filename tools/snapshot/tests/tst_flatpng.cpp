/*
 * Writes pictures of many sizes and formats with FlatPng::Write and reads each file back twice:
 * through Qt's own PNG reader for the pixels, and as raw bytes for the layout. Pattern, Noise,
 * Indexed and Grey make the input; ReadAll, Chunks and Inflated take the file apart down to its
 * unfiltered rows. Other tests write over a longer file and check the reason given when a write is
 * refused. All ordinary files land in the one temporary folder, which initTestCase checks before
 * anything is written there.
 */
#include "FlatPng.h"

#include <QFile>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <zlib.h>

#include <cerrno>

namespace {

// A picture whose every pixel differs from its neighbours, so a row or a
// channel out of place shows.
QImage Pattern(int width, int height, QImage::Format format)
{
    // Each channel has its own formula: pixel (1, 0) is red 7, green 0, blue 1, alpha 3. At (0, 0)
    // all four are 0, which makes the 1x1 ARGB32 picture fully transparent.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba((x * 7 + y) & 0xFF, (y * 13) & 0xFF, (x ^ y) & 0xFF, (x * 3 + y * 5) & 0xFF));
    if (format == QImage::Format_RGB32) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, image.pixel(x, y) | 0xFF000000);
    }
    return image.convertToFormat(format);
}

// Noise deflate cannot shrink: its data fills several IDAT chunks.
QImage Noise(int width, int height, QImage::Format format)
{
    // The fixed seed gives the same noise on every run, so the chunk count a row expects stays
    // stable.
    QRandomGenerator random(12);
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y) {
        // Writes whole 32-bit words, so the format must be one of 32 bits a pixel; RGB32 gets its
        // unused top byte filled with 0xFF.
        auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = format == QImage::Format_RGB32 ? (random.generate() | 0xFF000000) : random.generate();
    }
    return image;
}

QImage Indexed(bool withTransparent)
{
    // (x + y) % 4 uses all four colours. With the last one transparent the image has an alpha
    // channel, and the file is expected as RGBA instead of RGB.
    QImage image(5, 3, QImage::Format_Indexed8);
    image.setColorTable(
        {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(10, 200, 30), withTransparent ? qRgba(0, 0, 255, 0) : qRgb(0, 0, 255)});
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, uint((x + y) % 4));
    return image;
}

QImage Grey()
{
    QImage image(256, 2, QImage::Format_Grayscale8);
    for (int x = 0; x < 256; ++x) {
        image.scanLine(0)[x] = uchar(x);
        image.scanLine(1)[x] = uchar(255 - x);
    }
    return image;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint32 BigEndian(const QByteArray& bytes, qsizetype at)
{
    // Read as unsigned, since a byte from 0x80 up would otherwise be sign-extended. 00 00 02 6D
    // gives 621. Nothing is bounds-checked here: the caller ensures four bytes at `at`.
    const auto* b = reinterpret_cast<const uchar*>(bytes.constData() + at);
    return quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | quint32(b[3]);
}

struct Chunk {
    QByteArray type;
    QByteArray data;
};

// The file's chunks after the signature, each CRC checked; empty when the
// file is not laid out as chunks.
QList<Chunk> Chunks(const QByteArray& file)
{
    QList<Chunk> chunks;
    if (!file.startsWith("\x89PNG\r\n\x1a\n"))
        return {};
    qsizetype at = 8;
    while (at < file.size()) {
        // 12 is the smallest chunk: length, type and CRC of four bytes each. It also keeps the
        // subtraction in the length check from going below zero.
        if (file.size() - at < 12)
            return {};
        const quint32 length = BigEndian(file, at);
        if (length > quint32(file.size() - at - 12))
            return {};
        // A PNG chunk's CRC covers its type and data but not its length.
        const QByteArray typeAndData = file.mid(at + 4, 4 + length);
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typeAndData.constData()), uInt(typeAndData.size()));
        if (crc != BigEndian(file, at + 8 + length))
            return {};
        chunks.append({typeAndData.left(4), typeAndData.mid(4)});
        at += 12 + length;
    }
    return chunks;
}

QByteArray Inflated(const QByteArray& data, qsizetype expected)
{
    // One byte of room more than expected, so rows that inflate too long show up as a wrong size
    // or a failure instead of passing as a fit.
    QByteArray out(expected + 1, Qt::Uninitialized);
    uLongf size = uLongf(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
                   uLong(data.size()))
        != Z_OK)
        return {};
    out.truncate(qsizetype(size));
    return out;
}

}  // namespace

class TestFlatPng : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void readsBackPixelForPixel_data();
    void readsBackPixelForPixel();
    void replacesALongerFile();
    void refused_data();
    void refused();

private:
    QTemporaryDir dir_;
};

void TestFlatPng::initTestCase()
{
    QVERIFY(dir_.isValid());
}

void TestFlatPng::readsBackPixelForPixel_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<bool>("severalChunks");

    QTest::newRow("1x1 RGB32") << Pattern(1, 1, QImage::Format_RGB32) << false;
    QTest::newRow("1x1 transparent") << Pattern(1, 1, QImage::Format_ARGB32) << false;
    QTest::newRow("3x7 RGB32") << Pattern(3, 7, QImage::Format_RGB32) << false;
    // 267 rows of 1 + 621 * 3 = 1864 bytes, 497688 in all before deflate.
    QTest::newRow("621x267 RGB32, the board's size") << Pattern(621, 267, QImage::Format_RGB32) << true;
    QTest::newRow("3x7 ARGB32") << Pattern(3, 7, QImage::Format_ARGB32) << false;
    // Every alpha from 0 to 255 on every row.
    QTest::newRow("256x5 ARGB32") << Pattern(256, 5, QImage::Format_ARGB32) << false;
    QTest::newRow("ARGB32_Premultiplied") << Pattern(33, 9, QImage::Format_ARGB32_Premultiplied) << false;
    QTest::newRow("RGB888") << Pattern(17, 4, QImage::Format_RGB888) << false;
    QTest::newRow("RGB16") << Pattern(17, 4, QImage::Format_RGB16) << false;
    QTest::newRow("Indexed8") << Indexed(false) << false;
    QTest::newRow("Indexed8 with a transparent colour") << Indexed(true) << false;
    QTest::newRow("Grayscale8") << Grey() << false;
    QTest::newRow("RGB32 noise") << Noise(300, 200, QImage::Format_RGB32) << true;
    QTest::newRow("ARGB32 noise") << Noise(300, 200, QImage::Format_ARGB32) << true;
    // A row here is 1 + 20000 * 4 = 80001 bytes, past the 65536 a chunk may hold, so a chunk has
    // to end inside a row.
    QTest::newRow("one row longer than a chunk") << Noise(20000, 2, QImage::Format_ARGB32) << true;
}

void TestFlatPng::readsBackPixelForPixel()
{
    QFETCH(QImage, image);
    QFETCH(bool, severalChunks);
    const QString path = dir_.filePath(QStringLiteral("picture.png"));
    QString reason;
    QVERIFY2(FlatPng::Write(image, path, &reason), qPrintable(reason));

    const bool alpha = image.hasAlphaChannel();
    // QImage finds images of different formats unequal, so both sides are brought to one 32-bit
    // format first.
    const QImage::Format compared = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const QImage read(path);
    QVERIFY(!read.isNull());
    QCOMPARE(read.hasAlphaChannel(), alpha);
    QCOMPARE(read.convertToFormat(compared), image.convertToFormat(compared));

    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("png"));
    QCOMPARE(reader.size(), image.size());

    // The layout: IHDR, the IDAT chunks, IEND, and rows of 8-bit RGB or
    // RGBA each unfiltered.
    const QList<Chunk> chunks = Chunks(ReadAll(path));
    // IHDR, at least one IDAT and IEND. An empty list, which is how Chunks reports a broken file,
    // stops here before first() and last().
    QVERIFY(chunks.size() >= 3);
    QCOMPARE(chunks.first().type, QByteArray("IHDR"));
    QCOMPARE(chunks.last().type, QByteArray("IEND"));
    QCOMPARE(chunks.last().data, QByteArray());
    const QByteArray& header = chunks.first().data;
    QCOMPARE(header.size(), 13);
    QCOMPARE(BigEndian(header, 0), quint32(image.width()));
    QCOMPARE(BigEndian(header, 4), quint32(image.height()));
    // Bit depth 8, colour type 6 (RGBA) or 2 (RGB), then zero for compression, filter and
    // interlace. The length is given because the literal contains zero bytes.
    QCOMPARE(header.mid(8), QByteArray::fromRawData(alpha ? "\x08\x06\0\0\0" : "\x08\x02\0\0\0", 5));
    QByteArray deflated;
    for (qsizetype i = 1; i + 1 < chunks.size(); ++i) {
        QCOMPARE(chunks[i].type, QByteArray("IDAT"));
        QVERIFY(chunks[i].data.size() <= 64 * 1024);
        deflated += chunks[i].data;
    }
    QCOMPARE(chunks.size() > 3, severalChunks);
    // One filter byte, then the pixels; the loop below expects that byte to be 0 at the start of
    // each row.
    const qsizetype rowBytes = 1 + qsizetype(image.width()) * (alpha ? 4 : 3);
    const QByteArray rows = Inflated(deflated, rowBytes * image.height());
    QCOMPARE(rows.size(), rowBytes * image.height());
    for (int y = 0; y < image.height(); ++y)
        QCOMPARE(int(rows[y * rowBytes]), 0);
}

void TestFlatPng::replacesALongerFile()
{
    const QString path = dir_.filePath(QStringLiteral("longer.png"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(QByteArray(200000, 'x')) == 200000);
    }
    const QImage image = Pattern(3, 7, QImage::Format_RGB32);
    QString reason;
    QVERIFY2(FlatPng::Write(image, path, &reason), qPrintable(reason));
    // 200000 old bytes were there, so a small size proves that the file was cut and not just
    // overwritten at its start.
    QVERIFY(QFileInfo(path).size() < 1000);
    QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), image);
}

void TestFlatPng::refused_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");

    const QImage picture = Pattern(621, 267, QImage::Format_RGB32);
    QTest::newRow("null image") << QImage() << dir_.filePath(QStringLiteral("null.png"))
                                << QStringLiteral("the picture is empty");
    QTest::newRow("missing folder") << picture << dir_.filePath(QStringLiteral("none/board.png"))
                                    << qt_error_string(ENOENT);
    // The file opens; the writes fail once QFile's buffer goes out.
    QTest::newRow("full device") << picture << QStringLiteral("/dev/full") << qt_error_string(ENOSPC);
    // So small that the data may still sit in the buffer when the last write returns; the error
    // must be caught when it is flushed.
    QTest::newRow("full device, a small picture")
        << Pattern(1, 1, QImage::Format_RGB32) << QStringLiteral("/dev/full") << qt_error_string(ENOSPC);
}

void TestFlatPng::refused()
{
    QFETCH(QImage, image);
    QFETCH(QString, path);
    QFETCH(QString, reason);
    QString why;
    QVERIFY(!FlatPng::Write(image, path, &why));
    QCOMPARE(why, reason);
    // The device exists whatever the tool does, so the check for a leftover file applies to the
    // other paths.
    if (path != QLatin1String("/dev/full"))
        QVERIFY(!QFile::exists(path));
}

QTEST_GUILESS_MAIN(TestFlatPng)
#include "tst_flatpng.moc"
