/*
 * Converts between WAV bytes and mono samples. ReadWav walks the chunks behind the 12-byte file
 * header, steps over those it does not know, takes the layout from the fmt chunk and returns at
 * the first data chunk. WavFile writes the plain 44-byte header and the samples. Numbers pass
 * through little-endian helpers both ways, so the host's byte order does not matter.
 */
#include "WavData.h"

#include <QtEndian>

namespace {

// Does not check the length: the caller makes sure that four bytes lie at `at`. Any alignment will
// do.
quint32 Le32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

quint16 Le16(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

}  // namespace

bool ReadWav(const QByteArray& bytes, Pcm& out)
{
    out = {};
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return false;
    int channels = 0;
    int rate = 0;
    bool haveFormat = false;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        // Kept in 64 bits, so a size above 2 GB stays positive and fails the length check below.
        const qint64 size = Le32(bytes, at + 4);
        const qsizetype body = at + 8;
        if (body + size > bytes.size())
            return false;
        if (id == "fmt ") {
            if (size < 16)
                return false;
            const quint16 format = Le16(bytes, body);
            channels = Le16(bytes, body + 2);
            rate = static_cast<int>(Le32(bytes, body + 4));
            const quint16 bits = Le16(bytes, body + 14);
            // 1 is PCM; 0xFFFE the extensible header some tools write for it.
            if ((format != 1 && format != 0xFFFE) || bits != 16 || channels < 1 || rate <= 0)
                return false;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return false;
            // A frame holds one sample per channel: 1200 bytes of stereo are 1200 / 4 = 300
            // frames. Bytes that do not fill a last frame are dropped.
            const qint64 frames = size / (2 * channels);
            out.samples.resize(static_cast<size_t>(frames));
            for (qint64 f = 0; f < frames; ++f) {
                // Wider than a sample, as 30000 + 20000 would not fit in 16 bits; the average,
                // 25000, does.
                int sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += static_cast<qint16>(Le16(bytes, body + (f * channels + c) * 2));
                out.samples[static_cast<size_t>(f)] = static_cast<qint16>(sum / channels);
            }
            out.rate = rate;
            return true;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return false;
}

QByteArray WavFile(const Pcm& pcm)
{
    const auto dataBytes = static_cast<quint32>(pcm.samples.size() * 2);
    QByteArray out;
    out.reserve(44 + static_cast<qsizetype>(dataBytes));
    auto le32 = [&out](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto le16 = [&out](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    const auto rate = static_cast<quint32>(pcm.rate);
    out.append("RIFF");
    // The RIFF size leaves out the first 8 bytes: 44 - 8 = 36, plus the data.
    le32(36 + dataBytes);
    out.append("WAVEfmt ");
    le32(16);
    le16(1);  // PCM
    le16(1);  // mono
    le32(rate);
    // Bytes per second, then bytes per frame and bits per sample.
    le32(rate * 2);
    le16(2);
    le16(16);
    out.append("data");
    le32(dataBytes);
    for (qint16 s : pcm.samples)
        le16(static_cast<quint16>(s));
    return out;
}
