#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

class MidiSong;
class MidiSynth;

// A song played on a synthesizer, rendered a buffer at a time as the mix
// asks for it, so nothing of the song's length is ever held as samples.
// The sound ends a short fade after the last note ends: a waiting play
// returns with the song, not with the synthesizer's release.
class MidiPlayback {
public:
    static constexpr int kFadeMs = 40;
    // FluidSynth renders at a quiet default gain. The song starts at this
    // gain, which brings a single note to the level of the WAV sounds; loud
    // passages lower it so that nothing clips.
    static constexpr float kStartGain = 18.0f;
    static constexpr float kCeiling = 0.70f;  // about -3 dBFS

    MidiPlayback(std::shared_ptr<const MidiSong> song, MidiSynth& synth, int rate);
    ~MidiPlayback();
    Q_DISABLE_COPY_MOVE(MidiPlayback)

    // From the beginning again, at the next Render.
    void Rewind();
    // Fills `frames` frames of `channels` interleaved 16-bit samples; after
    // the end they are silent.
    void Render(qint16* out, int frames, int channels);
    bool Finished() const { return frame >= endFrame; }
    // Frames from the start to the end of the fade.
    qint64 LengthFrames() const { return endFrame; }
    // The memory the song holds; the synthesizer's is apart.
    qint64 SongBytes() const;

private:
    qint64 FrameOf(qint64 us) const;

    std::shared_ptr<const MidiSong> song;
    MidiSynth& synth;
    const int rate;
    qint64 fadeFrames = 0;
    qint64 fadeFrom = 0;
    qint64 endFrame = 0;
    qint64 frame = 0;
    size_t next = 0;
    float gain = kStartGain;
    bool resetPending = true;
    int blockAt = 0;  // frames of the block in `left` and `right` already used
    std::vector<float> left;
    std::vector<float> right;
};
