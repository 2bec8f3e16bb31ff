#include "MidiSynth.h"

#include "AudioFunctions.h"

#include <QFile>
#include <QFileInfo>

#include <fluidsynth.h>

namespace {

// FluidSynth writes its complaints to the terminal; a sound that cannot be
// played is silent here, as every other.
void SilenceFluidSynth()
{
    static const bool done = [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            audio().fluid_set_log_function(level, nullptr, nullptr);
        return true;
    }();
    Q_UNUSED(done);
}

}  // namespace

QString MidiSynth::InstalledSoundFont()
{
    // Where Debian's General MIDI soundfonts live, the project's own first.
    static const char* const kSoundFonts[] = {
        "/usr/share/sounds/sf2/TimGM6mb.sf2",
        "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    };
    for (const char* font : kSoundFonts) {
        const QString path = QString::fromLocal8Bit(font);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

std::unique_ptr<MidiSynth> MidiSynth::Create(const QString& soundFont, int rate)
{
    // Without the module (FluidSynth) no song plays, as without a soundfont.
    if (!AudioFunctions::Get())
        return nullptr;
    SilenceFluidSynth();
    std::unique_ptr<MidiSynth> made(new MidiSynth);
    made->settings = audio().new_fluid_settings();
    if (!made->settings)
        return nullptr;
    audio().fluid_settings_setnum(made->settings, "synth.sample-rate", rate);
    // Reverb and chorus ring on after the last note; a waiting play ends with
    // the song, and the short bus sounds do not need them.
    audio().fluid_settings_setint(made->settings, "synth.reverb.active", 0);
    audio().fluid_settings_setint(made->settings, "synth.chorus.active", 0);
    audio().fluid_settings_setint(made->settings, "synth.lock-memory", 0);
    made->synth = audio().new_fluid_synth(made->settings);
    if (!made->synth)
        return nullptr;
    if (audio().fluid_synth_sfload(made->synth, QFile::encodeName(soundFont).constData(), 1) == FLUID_FAILED)
        return nullptr;
    return made;
}

MidiSynth::~MidiSynth()
{
    if (synth)
        audio().delete_fluid_synth(synth);
    if (settings)
        audio().delete_fluid_settings(settings);
}

void MidiSynth::Reset()
{
    audio().fluid_synth_system_reset(synth);
}

void MidiSynth::Send(quint8 status, quint8 data1, quint8 data2)
{
    const int channel = status & 0x0F;
    switch (status & 0xF0) {
        case 0x80:
            audio().fluid_synth_noteoff(synth, channel, data1);
            break;
        case 0x90:
            audio().fluid_synth_noteon(synth, channel, data1, data2);
            break;
        case 0xA0:
            audio().fluid_synth_key_pressure(synth, channel, data1, data2);
            break;
        case 0xB0:
            audio().fluid_synth_cc(synth, channel, data1, data2);
            break;
        case 0xC0:
            audio().fluid_synth_program_change(synth, channel, data1);
            break;
        case 0xD0:
            audio().fluid_synth_channel_pressure(synth, channel, data1);
            break;
        case 0xE0:
            audio().fluid_synth_pitch_bend(synth, channel, data1 | (data2 << 7));
            break;
        default:
            break;
    }
}

void MidiSynth::Render(float* left, float* right, int frames)
{
    audio().fluid_synth_write_float(synth, frames, left, 0, 1, right, 0, 1);
}
