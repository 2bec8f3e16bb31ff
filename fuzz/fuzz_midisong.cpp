// A MIDI sound file as the mixer's worker reads it before it is played.
#include "FuzzCheck.h"
#include "MidiSong.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto song = MidiSong::Parse(FuzzBytes(data, size));
    if (!song)
        return 0;
    // Every message takes at least two bytes of the file: what a song holds
    // is bounded by the file, whatever length it declares.
    FUZZ_CHECK(song->Events().size() <= size / 2);
    FUZZ_CHECK(song->EndUs() >= 0 && song->EndUs() <= MidiSong::kMaxLengthUs);
    qint64 last = 0;
    for (const MidiEvent& e : song->Events()) {
        FUZZ_CHECK(e.timeUs >= last && e.timeUs <= MidiSong::kMaxLengthUs);
        FUZZ_CHECK(e.status >= 0x80 && e.status <= 0xEF);
        FUZZ_CHECK(e.data1 < 0x80 && e.data2 < 0x80);
        last = e.timeUs;
    }
    return 0;
}
