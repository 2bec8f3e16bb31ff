/*
 * Turns the bytes of a MIDI file into one time-ordered list of channel messages in microseconds
 * and finds where the song ends. Parse strips a RIFF wrapper, checks the header and runs a
 * TrackReader over each track chunk; the readers append to shared lists and raise a shared last
 * tick. Times stay in ticks until all tracks are read, because a tempo change in one track governs
 * the others too. Both lists are then sorted, and the times converted in ascending order.
 */
#include "MidiSong.h"

#include <QFile>

#include <algorithm>
#include <array>

namespace {

constexpr qint64 kDefaultTempoUs = 500000;  // 120 beats a minute

// The casts to quint8 keep a byte of 0x80 or more from being sign-extended where char is signed.
quint32 Be32(const char* p)
{
    return (quint32(quint8(p[0])) << 24) | (quint32(quint8(p[1])) << 16) | (quint32(quint8(p[2])) << 8)
           | quint32(quint8(p[3]));
}

quint16 Be16(const char* p)
{
    return quint16((quint8(p[0]) << 8) | quint8(p[1]));
}

quint32 Le32(const char* p)
{
    return quint32(quint8(p[0])) | (quint32(quint8(p[1])) << 8) | (quint32(quint8(p[2])) << 16)
           | (quint32(quint8(p[3])) << 24);
}

// The standard MIDI file inside a RIFF "RMID" wrapper, or the bytes as they are.
QByteArrayView Unwrapped(QByteArrayView bytes)
{
    if (bytes.size() < 12 || bytes.first(4) != "RIFF" || bytes.sliced(8, 4) != "RMID")
        return bytes;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const qint64 size = Le32(bytes.data() + at + 4);
        if (bytes.sliced(at, 4) == "data")
            return bytes.sliced(at + 8, qMin<qint64>(size, bytes.size() - at - 8));
        // RIFF chunks are padded to even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    // An empty view makes Parse refuse the file as too short.
    return {};
}

struct Tempo {
    qint64 tick;
    qint64 usPerQuarter;
};

// Reads one track's messages with their times in ticks (kept in timeUs for
// now). Stops quietly where the track is cut short or malformed.
class TrackReader {
public:
    TrackReader(QByteArrayView track, std::vector<MidiEvent>& eventsOut, std::vector<Tempo>& temposOut,
                qint64& lastTickOut)
        : data(track),
          events(eventsOut),
          tempos(temposOut),
          lastTick(lastTickOut)
    {
    }

    void Read()
    {
        qint64 tick = 0;
        quint8 running = 0;
        while (at < data.size()) {
            quint32 delta = 0;
            if (!Vlq(delta) || at >= data.size())
                return;
            tick += delta;
            // Ends as the tick of the longest track, which Parse needs for notes that are never
            // released.
            lastTick = qMax(lastTick, tick);
            // A byte without the top bit is already data under the previous channel status, so it
            // is not consumed here. In 90 3C 40 00 3E 40 the second message is again a 90, with
            // data 3E 40.
            quint8 status = Byte(at);
            if (status & 0x80)
                ++at;
            else if (running)
                status = running;
            else
                return;

            if (status == 0xFF) {
                if (at >= data.size())
                    return;
                const quint8 type = Byte(at++);
                quint32 length = 0;
                if (!Vlq(length) || length > data.size() - at)
                    return;
                if (type == 0x2F)
                    return;
                if (type == 0x51 && length == 3) {
                    // Three bytes, highest first: 07 A1 20 is 500000 microseconds per quarter
                    // note. The minimum of 1 keeps time moving.
                    const qint64 us = (qint64(Byte(at)) << 16) | (qint64(Byte(at + 1)) << 8) | Byte(at + 2);
                    tempos.push_back({tick, qMax<qint64>(1, us)});
                }
                at += length;
            } else if (status == 0xF0 || status == 0xF7) {
                quint32 length = 0;
                if (!Vlq(length) || length > data.size() - at)
                    return;
                at += length;
            } else if (status >= 0xF0) {
                return;
            } else {
                running = status;
                const int kind = status & 0xF0;
                const int count = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
                if (at + count > data.size())
                    return;
                MidiEvent e;
                e.timeUs = tick;
                e.status = status;
                e.data1 = Byte(at);
                e.data2 = count == 2 ? Byte(at + 1) : 0;
                // Besides stopping at malformed data, this keeps data1 below 128, which Parse
                // relies on when it indexes its table of held notes.
                if ((e.data1 | e.data2) & 0x80)
                    return;
                at += count;
                events.push_back(e);
            }
        }
    }

private:
    quint8 Byte(qsizetype i) const { return quint8(data[i]); }

    // Seven bits per byte, highest first, with the top bit set while more follow: 81 48 gives 1 *
    // 128 + 72 = 200. A number that has not ended after four bytes is refused.
    bool Vlq(quint32& value)
    {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            if (at >= data.size())
                return false;
            const quint8 b = Byte(at++);
            value = (value << 7) | (b & 0x7F);
            if (!(b & 0x80))
                return true;
        }
        return false;
    }

    QByteArrayView data;
    qsizetype at = 0;
    std::vector<MidiEvent>& events;
    std::vector<Tempo>& tempos;
    qint64& lastTick;
};

}  // namespace

std::shared_ptr<const MidiSong> MidiSong::Parse(const QByteArray& file)
{
    if (file.size() > kMaxFileBytes)
        return nullptr;
    const QByteArrayView bytes = Unwrapped(file);
    if (bytes.size() < 14 || bytes.first(4) != "MThd")
        return nullptr;
    const quint32 headerSize = Be32(bytes.data() + 4);
    // The division read below lies in the first six header bytes; a longer header is skipped by
    // its stated size.
    if (headerSize < 6 || headerSize > quint32(bytes.size() - 8))
        return nullptr;
    const quint16 division = Be16(bytes.data() + 12);

    std::vector<MidiEvent> events;
    std::vector<Tempo> tempos;
    qint64 lastTick = 0;
    qint64 at = 8 + headerSize;
    while (at + 8 <= bytes.size()) {
        // A last chunk that claims more bytes than remain is cut to what is there, so a truncated
        // file still plays as far as it goes.
        const qint64 size = qMin<qint64>(Be32(bytes.data() + at + 4), bytes.size() - at - 8);
        if (bytes.sliced(at, 4) == "MTrk")
            TrackReader(bytes.sliced(at + 8, size), events, tempos, lastTick).Read();
        at += 8 + size;
    }
    // Tracks play together; at the same tick the earlier track goes first.
    const auto byTick = [](const auto& a, const auto& b) {
        if constexpr (std::is_same_v<std::decay_t<decltype(a)>, Tempo>)
            return a.tick < b.tick;
        else
            return a.timeUs < b.timeUs;
    };
    std::stable_sort(events.begin(), events.end(), byTick);
    std::stable_sort(tempos.begin(), tempos.end(), byTick);

    // Ticks to microseconds, through the tempo changes (or a fixed SMPTE rate).
    const bool smpte = division & 0x8000;
    const int ticksPerQuarter = division & 0x7FFF;
    double usPerTickSmpte = 0;
    if (smpte) {
        // The high byte holds the frame rate negated: E7 28 means 25 frames of 40 ticks, so 1000
        // microseconds per tick.
        const int fps = -static_cast<qint8>(division >> 8);
        const int perFrame = division & 0xFF;
        if (fps <= 0 || perFrame == 0)
            return nullptr;
        usPerTickSmpte = 1e6 / ((fps == 29 ? 29.97 : fps) * perFrame);
    } else if (ticksPerQuarter == 0) {
        return nullptr;
    }
    size_t nextTempo = 0;
    qint64 segmentTick = 0;
    double segmentUs = 0;
    qint64 usPerQuarter = kDefaultTempoUs;
    // Walks the tempo list forward only, so ticks must be passed in ascending order. With 480
    // ticks per quarter and a change to 250000 at tick 480, tick 960 becomes 500000 + 250000 =
    // 750000.
    const auto toUs = [&](qint64 tick) {
        if (smpte)
            return double(tick) * usPerTickSmpte;
        while (nextTempo < tempos.size() && tempos[nextTempo].tick <= tick) {
            segmentUs += double(tempos[nextTempo].tick - segmentTick) * usPerQuarter / ticksPerQuarter;
            segmentTick = tempos[nextTempo].tick;
            usPerQuarter = tempos[nextTempo].usPerQuarter;
            ++nextTempo;
        }
        return segmentUs + double(tick - segmentTick) * usPerQuarter / ticksPerQuarter;
    };

    auto song = std::make_shared<MidiSong>();
    std::array<std::array<quint16, 128>, 16> held{};
    bool anyHeld = false;
    qint64 lastNoteOffUs = 0;
    for (MidiEvent& e : events) {
        const double us = toUs(e.timeUs);
        // Compared as a double, before the cast, so a huge time cannot overflow the integer.
        if (us > double(kMaxLengthUs))
            return nullptr;
        e.timeUs = static_cast<qint64>(us);
        const int kind = e.status & 0xF0;
        auto& count = held[e.status & 0x0F][e.data1];
        // A note-on with velocity 0 counts as a release, so it falls to the branch below.
        if (kind == 0x90 && e.data2 > 0) {
            ++count;
        } else if (kind == 0x80 || kind == 0x90) {
            if (count > 0)
                --count;
            lastNoteOffUs = e.timeUs;
        }
    }
    for (const auto& channel : held)
        for (quint16 count : channel)
            anyHeld = anyHeld || count > 0;
    // Converted after the events, since no event lies beyond lastTick and toUs cannot go back.
    const double lastUs = toUs(lastTick);
    if (lastUs > double(kMaxLengthUs))
        return nullptr;
    // Silence after the last release is dropped, unless a note is still held; then the song runs
    // to the end of its longest track. A song without notes or releases ends at 0.
    song->endUs = anyHeld ? qMax(lastNoteOffUs, static_cast<qint64>(lastUs)) : lastNoteOffUs;
    events.shrink_to_fit();
    song->events = std::move(events);
    return song;
}

std::shared_ptr<const MidiSong> MidiSong::Read(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxFileBytes)
        return nullptr;
    // Asking for one byte beyond the limit lets Parse refuse a file that grew after the size
    // check.
    return Parse(f.read(kMaxFileBytes + 1));
}

qint64 MidiSong::Bytes() const
{
    // Counts capacity, not size, as that is what the list really occupies.
    return qint64(sizeof(MidiSong)) + qint64(events.capacity() * sizeof(MidiEvent));
}
