#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

struct _fluid_synth_t;
struct _fluid_hashtable_t;

// One FluidSynth synthesizer with the General MIDI soundfont loaded, as the
// mixer keeps a few of them to play MIDI files on. Making one reads the
// soundfont, which takes tens of milliseconds, so it is never done where
// the user waits; playing on one only renders what the mix asks for.
class MidiSynth {
public:
    // The General MIDI soundfont installed, or empty.
    static QString InstalledSoundFont();
    // Null when FluidSynth cannot be set up or the soundfont not loaded.
    static std::unique_ptr<MidiSynth> Create(const QString& soundFont, int rate);
    ~MidiSynth();
    Q_DISABLE_COPY_MOVE(MidiSynth)

    // The sound of all notes off and every controller at its default, as
    // before a new song.
    void Reset();
    // One channel message (status 0x80..0xEF).
    void Send(quint8 status, quint8 data1, quint8 data2);
    // `frames` stereo frames into two buffers.
    void Render(float* left, float* right, int frames);

private:
    MidiSynth() = default;

    _fluid_hashtable_t* settings = nullptr;
    _fluid_synth_t* synth = nullptr;
};
