/*
 * Builds complete WAV and MIDI files in memory and can save them to disk, so that tests need no
 * binary sound assets. The Put helpers append integers in a fixed byte order whatever the host
 * uses: little-endian for the WAV layout, big-endian for MIDI. Each builder finishes its payload
 * first, because the header in front of it carries the payload's size.
 */
#pragma once

// Small sound files built byte by byte from their layouts, for tests.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <cmath>

namespace WavFixture {

inline void PutLe16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

inline void PutLe32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

inline void PutBe16(QByteArray& out, quint16 v)
{
    char b[2];
    qToBigEndian(v, b);
    out.append(b, 2);
}

inline void PutBe32(QByteArray& out, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

// RIFF/WAVE, PCM 16-bit mono: a sine of `hz` for `ms` at `rate`.
inline QByteArray SineWav(double hz, int ms, int rate = 22050, double amplitude = 0.5)
{
    // Multiplying before dividing keeps the precision: 22050 * 300 / 1000 is 6615 frames.
    const int frames = rate * ms / 1000;
    QByteArray data;
    for (int i = 0; i < frames; ++i)
        PutLe16(data, static_cast<quint16>(static_cast<qint16>(
                          std::lround(amplitude * 32767.0 * std::sin(2.0 * M_PI * hz * i / rate)))));
    QByteArray wav("RIFF");
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the fmt chunk, 8 of the data
    // header, then the samples.
    PutLe32(wav, static_cast<quint32>(36 + data.size()));
    wav.append("WAVEfmt ");
    PutLe32(wav, 16);
    PutLe16(wav, 1);  // PCM
    PutLe16(wav, 1);  // mono
    PutLe32(wav, static_cast<quint32>(rate));
    PutLe32(wav, static_cast<quint32>(rate * 2));
    PutLe16(wav, 2);
    PutLe16(wav, 16);
    wav.append("data");
    PutLe32(wav, static_cast<quint32>(data.size()));
    wav.append(data);
    return wav;
}

// A standard MIDI file, format 0, 480 ticks a quarter at 120 bpm: one note
// on `program` held for `ms`.
inline QByteArray OneNoteMidi(int note, int ms, int program = 19 /* church organ */)
{
    const int ticks = ms * 960 / 1000;  // 120 bpm: 960 ticks a second
    // MIDI's variable-length number: seven bits a byte, highest group first, the top bit set on
    // each byte but the last. The groups come out lowest first and are then reversed; 480 becomes
    // 83 60.
    auto vlq = [](QByteArray& out, quint32 n) {
        QByteArray rev;
        rev.append(static_cast<char>(n & 0x7F));
        while ((n >>= 7) != 0)
            rev.append(static_cast<char>((n & 0x7F) | 0x80));
        for (qsizetype i = rev.size() - 1; i >= 0; --i)
            out.append(rev[i]);
    };
    // No tempo event is written, so MIDI's default of 120 bpm applies, on which the tick count
    // above relies.
    QByteArray track;
    vlq(track, 0);
    track.append(char(0xC0)).append(static_cast<char>(program));
    vlq(track, 0);
    track.append(char(0x90)).append(static_cast<char>(note)).append(char(100));
    vlq(track, static_cast<quint32>(ticks));
    track.append(char(0x80)).append(static_cast<char>(note)).append(char(0));
    vlq(track, 0);
    track.append(char(0xFF)).append(char(0x2F)).append(char(0));

    QByteArray midi("MThd");
    PutBe32(midi, 6);
    PutBe16(midi, 0);
    PutBe16(midi, 1);
    PutBe16(midi, 480);
    midi.append("MTrk");
    PutBe32(midi, static_cast<quint32>(track.size()));
    midi.append(track);
    return midi;
}

inline bool Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A short write counts as a failure too.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace WavFixture
