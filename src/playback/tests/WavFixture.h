#pragma once

// Small sound files built byte by byte from their layouts, for tests.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <initializer_list>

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
    const int frames = rate * ms / 1000;
    QByteArray data;
    for (int i = 0; i < frames; ++i)
        PutLe16(data, static_cast<quint16>(static_cast<qint16>(
                          std::lround(amplitude * 32767.0 * std::sin(2.0 * M_PI * hz * i / rate)))));
    QByteArray wav("RIFF");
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

// A MIDI variable-length quantity.
inline QByteArray Vlq(quint32 n)
{
    QByteArray rev;
    rev.append(static_cast<char>(n & 0x7F));
    while ((n >>= 7) != 0)
        rev.append(static_cast<char>((n & 0x7F) | 0x80));
    std::reverse(rev.begin(), rev.end());
    return rev;
}

// A track's events: a delta time in ticks, then the event's bytes.
inline QByteArray Event(quint32 delta, std::initializer_list<int> bytes)
{
    QByteArray out = Vlq(delta);
    for (int b : bytes)
        out.append(static_cast<char>(b));
    return out;
}

inline QByteArray Tempo(quint32 delta, quint32 usPerQuarter)
{
    return Event(delta, {0xFF, 0x51, 3, int(usPerQuarter >> 16) & 0xFF, int(usPerQuarter >> 8) & 0xFF,
                         int(usPerQuarter) & 0xFF});
}

inline QByteArray EndOfTrack(quint32 delta = 0)
{
    return Event(delta, {0xFF, 0x2F, 0});
}

// A standard MIDI file of the given tracks (their events, without "MTrk").
inline QByteArray MidiFile(const QList<QByteArray>& tracks, quint16 division = 480, quint16 format = 1)
{
    QByteArray midi("MThd");
    PutBe32(midi, 6);
    PutBe16(midi, format);
    PutBe16(midi, static_cast<quint16>(tracks.size()));
    PutBe16(midi, division);
    for (const QByteArray& track : tracks) {
        midi.append("MTrk");
        PutBe32(midi, static_cast<quint32>(track.size()));
        midi.append(track);
    }
    return midi;
}

// A standard MIDI file, format 0, 480 ticks a quarter at 120 bpm: one note
// on `program` held for `ms`.
inline QByteArray OneNoteMidi(int note, int ms, int program = 19 /* church organ */)
{
    const auto ticks = static_cast<quint32>(qint64(ms) * 960 / 1000);  // 120 bpm: 960 ticks a second
    return MidiFile(
        {Event(0, {0xC0, program}) + Event(0, {0x90, note, 100}) + Event(ticks, {0x80, note, 0}) + EndOfTrack()}, 480,
        0);
}

inline bool Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace WavFixture
