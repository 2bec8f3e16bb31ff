#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

// One channel message of a standard MIDI file at its time from the start.
struct MidiEvent {
    qint64 timeUs = 0;
    quint8 status = 0;  // 0x80..0xEF
    quint8 data1 = 0;
    quint8 data2 = 0;
};

// A standard MIDI file (format 0, 1 or 2, also wrapped in RIFF "RMID") read
// into the channel messages of all its tracks in time order, ready to be
// played on a synthesizer. What it holds is bounded by the file's size, never
// by the length the file declares, so a file of a few bytes that lasts hours
// costs a few bytes.
class MidiSong {
public:
    // Larger files are refused; a bus sound is a few kilobytes.
    static constexpr qint64 kMaxFileBytes = 2 * 1024 * 1024;
    // Nothing may last longer; beyond it the times would overflow the
    // sample arithmetic, and no announcement is a day long.
    static constexpr qint64 kMaxLengthUs = qint64(24) * 3600 * 1000000;

    // Null when the bytes are no MIDI file, are larger than kMaxFileBytes
    // or last longer than kMaxLengthUs. A track cut short keeps the
    // messages before the cut.
    static std::shared_ptr<const MidiSong> Parse(const QByteArray& bytes);
    static std::shared_ptr<const MidiSong> Read(const QString& path);

    const std::vector<MidiEvent>& Events() const { return events; }
    // When the last note ends: its note-off, or the end of the song where a
    // note is never released.
    qint64 EndUs() const { return endUs; }
    // The memory this song holds.
    qint64 Bytes() const;

private:
    std::vector<MidiEvent> events;
    qint64 endUs = 0;
};
