/*
 * Turns a song's timed messages into 16-bit samples, one mix buffer at a time. The constructor
 * fixes the length in frames, while Rewind leaves the synthesizer's reset to the next Render.
 * Render sends the messages that are due, has the synthesizer fill a 64-frame block and copies
 * from it with gain and fade, so one block may serve several calls. Nothing here locks, so calls
 * must not overlap.
 */
#include "MidiPlayback.h"

#include "MidiSong.h"
#include "MidiSynth.h"

#include <algorithm>
#include <cmath>

namespace {

// FluidSynth's own block of frames.
constexpr int kBlock = 64;

}  // namespace

MidiPlayback::MidiPlayback(std::shared_ptr<const MidiSong> midiSong, MidiSynth& midiSynth, int sampleRate)
    : song(std::move(midiSong)),
      synth(midiSynth),
      rate(sampleRate),
      left(kBlock),
      right(kBlock)
{
    // At 44100 frames per second, 40 ms of fade is 1764 frames, added after the song's end.
    fadeFrames = qint64(rate) * kFadeMs / 1000;
    fadeFrom = FrameOf(this->song->EndUs());
    endFrame = fadeFrom + fadeFrames;
}

MidiPlayback::~MidiPlayback() = default;

qint64 MidiPlayback::FrameOf(qint64 us) const
{
    return us * rate / 1000000;
}

qint64 MidiPlayback::SongBytes() const
{
    return song->Bytes();
}

void MidiPlayback::Rewind()
{
    frame = 0;
    next = 0;
    gain = kStartGain;
    resetPending = true;
}

void MidiPlayback::Render(qint16* out, int frames, int channels)
{
    if (resetPending) {
        synth.Reset();
        // Marks the block as used up, so the loop below renders a fresh one first.
        blockAt = kBlock;
        resetPending = false;
    }
    const std::vector<MidiEvent>& events = song->Events();
    const auto s16 = [](float v) { return static_cast<qint16>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); };
    int done = 0;
    while (done < frames && frame < endFrame) {
        if (blockAt == kBlock) {
            // Whole blocks only, so that a rewind never hears the rest of a
            // block FluidSynth rendered before it; a message lands on the
            // block nearest to its time.
            while (next < events.size() && FrameOf(events[next].timeUs) < frame + kBlock / 2) {
                // With the block at frame 64, a message at frame 95 goes out now and one at 96
                // waits for the next block.
                synth.Send(events[next].status, events[next].data1, events[next].data2);
                ++next;
            }
            synth.Render(left.data(), right.data(), kBlock);
            blockAt = 0;
        }
        const int n = static_cast<int>(std::min({qint64(frames - done), qint64(kBlock - blockAt), endFrame - frame}));
        for (int i = 0; i < n; ++i, ++frame, ++blockAt) {
            float l = left[size_t(blockAt)];
            float r = right[size_t(blockAt)];
            const float loudest = std::max(std::abs(l), std::abs(r));
            // The gain only falls until the next rewind: a sample of 0.1 at gain 18 would reach
            // 1.8, so the gain drops to 7 and stays there.
            if (loudest * gain > kCeiling)
                gain = kCeiling / loudest;
            float g = gain;
            // Falls from 1764/1765 at the first fade frame to 1/1765 at the last.
            if (frame >= fadeFrom)
                g *= float(endFrame - frame) / float(fadeFrames + 1);
            l *= g;
            r *= g;
            qint16* at = out + qsizetype(done + i) * channels;
            if (channels == 1) {
                at[0] = s16((l + r) * 0.5f);
            } else {
                at[0] = s16(l);
                at[1] = s16(r);
                for (int c = 2; c < channels; ++c)
                    at[c] = 0;
            }
        }
        done += n;
    }
    std::fill(out + qsizetype(done) * channels, out + qsizetype(frames) * channels, qint16(0));
}
