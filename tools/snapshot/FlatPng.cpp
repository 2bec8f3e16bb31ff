#include "FlatPng.h"

#include <QFile>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace {

// The compressed data goes out in IDAT chunks of at most this many bytes.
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

// A row as the zlib stream holds it: the filter byte, then the samples.
std::size_t RowBytes(int width, bool alpha)
{
    return 1 + std::size_t(width) * (alpha ? 4 : 3);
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

// A run of rows deflated on its own, as raw deflate data (no zlib header)
// that ends on a byte, so that runs laid end to end are one deflate stream;
// the last run ends it. The runs are deflated side by side, each on a thread.
struct Run {
    int firstRow = 0;
    int endRow = 0;
    bool last = false;
    std::vector<std::uint8_t> data;
    uLong adler = 1;
    bool ok = false;
};

void DeflateRun(const QImage& picture, bool alpha, Run& run)
{
    z_stream stream{};
    if (deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return;
    std::vector<std::uint8_t> row(RowBytes(picture.width(), alpha));
    std::vector<std::uint8_t> chunk(kChunkBytes);
    const auto drain = [&] {
        run.data.insert(run.data.end(), chunk.data(), chunk.data() + (kChunkBytes - stream.avail_out));
        stream.next_out = chunk.data();
        stream.avail_out = kChunkBytes;
    };
    stream.next_out = chunk.data();
    stream.avail_out = kChunkBytes;
    bool ok = true;
    for (int y = run.firstRow; ok && y < run.endRow; ++y) {
        FillRow(reinterpret_cast<const QRgb*>(picture.constScanLine(y)), picture.width(), alpha, row.data());
        run.adler = adler32(run.adler, row.data(), uInt(row.size()));
        stream.next_in = row.data();
        stream.avail_in = uInt(row.size());
        while (ok && stream.avail_in > 0) {
            ok = deflate(&stream, Z_NO_FLUSH) == Z_OK;
            if (stream.avail_out == 0)
                drain();
        }
    }
    // A run that is not the last ends on a byte boundary without ending the
    // stream (an empty stored block), which is all that laying the runs end
    // to end needs.
    const int flush = run.last ? Z_FINISH : Z_SYNC_FLUSH;
    while (ok) {
        const int status = deflate(&stream, flush);
        const bool full = stream.avail_out == 0;
        drain();
        if (status == Z_STREAM_ERROR)
            ok = false;
        else if (full)
            continue;  // more to come
        else if (run.last && status != Z_STREAM_END)
            ok = false;  // room left, yet not ended: zlib's promise broken
        else
            break;
    }
    deflateEnd(&stream);
    run.ok = ok;
}

// A run deflates at least this many pixels (a thread costs more than it saves
// on fewer), and there are no more runs than processors, nor than kMostRuns.
constexpr qint64 kPixelsARun = 40 * 1024;
constexpr qint64 kMostRuns = 4;

// The IDAT chunks: the rows deflated as one zlib stream, in runs deflated
// side by side (deflating was half of the time left after drawing).
bool Deflated(const QImage& picture, bool alpha, ChunkWriter& out)
{
    const int height = picture.height();
    const int runs = int(
        std::clamp<qint64>(qint64(picture.width()) * height / kPixelsARun, 1,
                           std::min<qint64>({kMostRuns, height, std::max(1u, std::thread::hardware_concurrency())})));
    std::vector<Run> parts(static_cast<std::size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        parts[std::size_t(i)].firstRow = height * i / runs;
        parts[std::size_t(i)].endRow = height * (i + 1) / runs;
        parts[std::size_t(i)].last = i == runs - 1;
    }
    std::vector<std::thread> beside;
    for (int i = 1; i < runs; ++i)
        beside.emplace_back(DeflateRun, std::cref(picture), alpha, std::ref(parts[std::size_t(i)]));
    DeflateRun(picture, alpha, parts[0]);
    for (std::thread& t : beside)
        t.join();

    // The zlib stream: its header (deflate, 32 KiB window, fastest level),
    // the runs, and the Adler-32 sum of all the rows.
    std::vector<std::uint8_t> stream{0x78, 0x01};
    uLong adler = adler32(0, nullptr, 0);
    for (const Run& run : parts) {
        if (!run.ok)
            return out.Fail(QStringLiteral("compressing failed"));
        stream.insert(stream.end(), run.data.begin(), run.data.end());
        const z_off_t length = z_off_t(run.endRow - run.firstRow) * z_off_t(RowBytes(picture.width(), alpha));
        adler = adler32_combine(adler, run.adler, length);
    }
    std::uint8_t sum[4];
    PutBigEndian(sum, std::uint32_t(adler));
    stream.insert(stream.end(), sum, sum + 4);
    for (std::size_t at = 0; at < stream.size(); at += kChunkBytes) {
        const uInt size = uInt(std::min<std::size_t>(kChunkBytes, stream.size() - at));
        if (!out.Chunk("IDAT", stream.data() + at, size))
            return false;
    }
    return true;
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
