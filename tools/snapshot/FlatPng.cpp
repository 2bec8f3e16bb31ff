#include "FlatPng.h"

#include <QFile>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

// The compressed data goes out in IDAT chunks of at most this many bytes, so
// only one row and one chunk are held at a time.
constexpr uInt kChunkBytes = 64 * 1024;

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr std::uint8_t kColourRgb = 2;
constexpr std::uint8_t kColourRgba = 6;

void PutBigEndian(std::uint8_t* to, std::uint32_t value)
{
    to[0] = std::uint8_t(value >> 24);
    to[1] = std::uint8_t(value >> 16);
    to[2] = std::uint8_t(value >> 8);
    to[3] = std::uint8_t(value);
}

// Writes the file's chunks, keeping the first reason a write failed.
class ChunkWriter {
public:
    explicit ChunkWriter(QFile& file) : file_(file) {}

    bool Put(const void* data, qint64 size)
    {
        if (size == 0 || file_.write(static_cast<const char*>(data), size) == size)
            return true;
        return Fail(file_.error() != QFileDevice::NoError ? file_.errorString() : QStringLiteral("short write"));
    }

    bool Chunk(const char (&type)[5], const std::uint8_t* data, uInt size)
    {
        std::uint8_t head[8];
        PutBigEndian(head, size);
        std::copy(type, type + 4, head + 4);
        uLong crc = crc32(0, head + 4, 4);
        // zlib takes a null buffer as "give the starting value".
        if (size > 0)
            crc = crc32(crc, data, size);
        std::uint8_t tail[4];
        PutBigEndian(tail, std::uint32_t(crc));
        return Put(head, 8) && Put(data, size) && Put(tail, 4);
    }

    bool Fail(const QString& reason)
    {
        if (failure_.isEmpty())
            failure_ = reason;
        return false;
    }

    const QString& Failure() const { return failure_; }

private:
    QFile& file_;
    QString failure_;
};

// A picture of the format each row is read from: RGB32 (0xffRRGGBB) for
// one without alpha, ARGB32 (not premultiplied) for one with.
QImage Readable(const QImage& image, bool alpha)
{
    const QImage::Format wanted = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    return image.format() == wanted ? image : image.convertToFormat(wanted);
}

// Filter type 0 (none) and the row's samples in PNG's order.
void FillRow(const QRgb* pixels, int width, bool alpha, std::uint8_t* row)
{
    *row++ = 0;
    for (int x = 0; x < width; ++x) {
        const QRgb p = pixels[x];
        *row++ = std::uint8_t(qRed(p));
        *row++ = std::uint8_t(qGreen(p));
        *row++ = std::uint8_t(qBlue(p));
        if (alpha)
            *row++ = std::uint8_t(qAlpha(p));
    }
}

// The IDAT chunks: the rows deflated as one zlib stream.
bool Deflated(const QImage& picture, bool alpha, ChunkWriter& out)
{
    z_stream stream{};
    if (deflateInit(&stream, 1) != Z_OK)
        return out.Fail(QStringLiteral("cannot start compressing: out of memory"));
    std::vector<std::uint8_t> row(1 + std::size_t(picture.width()) * (alpha ? 4 : 3));
    std::vector<std::uint8_t> chunk(kChunkBytes);
    stream.next_out = chunk.data();
    stream.avail_out = kChunkBytes;
    const auto send = [&] {
        const uInt size = kChunkBytes - stream.avail_out;
        stream.next_out = chunk.data();
        stream.avail_out = kChunkBytes;
        return size == 0 || out.Chunk("IDAT", chunk.data(), size);
    };

    bool ok = true;
    for (int y = 0; ok && y < picture.height(); ++y) {
        FillRow(reinterpret_cast<const QRgb*>(picture.constScanLine(y)), picture.width(), alpha, row.data());
        stream.next_in = row.data();
        stream.avail_in = uInt(row.size());
        while (ok && stream.avail_in > 0) {
            deflate(&stream, Z_NO_FLUSH);
            if (stream.avail_out == 0)
                ok = send();
        }
    }
    int status = Z_OK;
    while (ok && status != Z_STREAM_END) {
        status = deflate(&stream, Z_FINISH);
        if (status != Z_OK && status != Z_STREAM_END)
            ok = out.Fail(QStringLiteral("compressing failed"));
        else if (stream.avail_out == 0 || status == Z_STREAM_END)
            ok = send();
    }
    deflateEnd(&stream);
    return ok;
}

}  // namespace

bool FlatPng::Write(const QImage& image, const QString& path, QString* reason)
{
    QString failure;
    QString* const why = reason ? reason : &failure;
    if (image.isNull()) {
        *why = QStringLiteral("the picture is empty");
        return false;
    }
    const bool alpha = image.hasAlphaChannel();
    const QImage picture = Readable(image, alpha);
    if (picture.isNull()) {
        *why = QStringLiteral("out of memory");
        return false;
    }

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *why = file.errorString();
        return false;
    }
    ChunkWriter out(file);
    std::array<std::uint8_t, 13> header{};
    PutBigEndian(header.data(), std::uint32_t(picture.width()));
    PutBigEndian(header.data() + 4, std::uint32_t(picture.height()));
    header[8] = 8;  // bits a sample
    header[9] = alpha ? kColourRgba : kColourRgb;
    // Compression 0, filter method 0, no interlace: the zeros that follow.
    if (!out.Put(kSignature, 8) || !out.Chunk("IHDR", header.data(), uInt(header.size()))
        || !Deflated(picture, alpha, out) || !out.Chunk("IEND", nullptr, 0)) {
        *why = out.Failure();
        return false;
    }
    // Most of the file sits in QFile's buffer until here: a full disk or a
    // device that refuses writes shows only now.
    if (!file.flush()) {
        *why = file.errorString();
        return false;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        *why = file.errorString();
        return false;
    }
    return true;
}
