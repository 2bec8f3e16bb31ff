// The settings file (karuteo.in4) as the start-up reads it.
#include "FuzzCheck.h"
#include "SettingsFile.h"

namespace {

// Tells whether the listed path and text settings are all free of U+FFFD, the character Qt's
// decoders put in place of bytes they cannot convert. A single one among them makes the caller
// skip the field-by-field comparison.
bool TextsSurvive(const Settings& s)
{
    bool ok = true;
    for (const QString* text :
         {&s.folders.fareFolder, &s.folders.announceFolder, &s.boardPanel.offPanelFile, &s.boardPanel.on1PanelFile,
          &s.boardPanel.on2PanelFile, &s.sound.routeSetSound, &s.sound.resetSound, &s.sound.stepSound,
          &s.sound.stepSound1, &s.sound.stepSound2, &s.sound.stepSound3, &s.sound.preSound, &s.sound.preSound1,
          &s.sound.preSound2, &s.sound.preSound3, &s.preview.pluginPath, &s.preview.fixedDate})
        ok = ok && !text->contains(QChar(QChar::ReplacementCharacter));
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    const SettingsReadResult result = SettingsFile::Decode(bytes);

    // Decode is handed bytes, not a path, so even an empty input must not be reported as a missing
    // file.
    FUZZ_CHECK(result.status != SettingsReadResult::Status::Missing);
    FUZZ_CHECK(result.blocksRead >= 0 && result.blocksRead <= kSettingsBlockCount);
    if (result.status == SettingsReadResult::Status::Ok) {
        FUZZ_CHECK(result.blocksRead == kSettingsBlockCount);
        FUZZ_CHECK(bytes.size() >= SettingsFile::MinimumSize());
    } else {
        // Any status but Ok must mean that at least one block fell short, and it must come with a
        // nonzero code and a text to show.
        FUZZ_CHECK(result.blocksRead < kSettingsBlockCount);
        FUZZ_CHECK(result.failure.code != 0);
        FUZZ_CHECK(!result.failure.description.isEmpty());
    }

    // A block not read whole keeps its defaults.
    const Settings defaults;
    const Settings& s = result.settings;
    const auto unread = [&](SettingsBlock block) { return !result.Complete(block); };
    if (unread(SettingsBlock::Folders))
        FUZZ_CHECK(s.folders == defaults.folders);
    if (unread(SettingsBlock::BoardPanel))
        FUZZ_CHECK(s.boardPanel == defaults.boardPanel);
    if (unread(SettingsBlock::Digits))
        FUZZ_CHECK(s.digits == defaults.digits);
    if (unread(SettingsBlock::StopName))
        FUZZ_CHECK(s.stopName == defaults.stopName);
    if (unread(SettingsBlock::Sound))
        FUZZ_CHECK(s.sound == defaults.sound);
    if (unread(SettingsBlock::Preview))
        FUZZ_CHECK(s.preview == defaults.preview);
    if (unread(SettingsBlock::ControlPanel))
        FUZZ_CHECK(s.controlPanel == defaults.controlPanel);
    if (unread(SettingsBlock::BoardPosition))
        FUZZ_CHECK(s.boardPosition == defaults.boardPosition);
    if (unread(SettingsBlock::CustomColors))
        FUZZ_CHECK(s.customColors == defaults.customColors);
    if (unread(SettingsBlock::Cells))
        FUZZ_CHECK(s.cells == defaults.cells);

    // Whatever was read can be saved at exit and reads back whole; saved
    // once more it gives the same bytes.
    SettingsFailure failure;
    // Encode gets the settings even when Decode stopped partway, so a mix of read blocks and
    // defaults must be savable too.
    const QByteArray saved = SettingsFile::Encode(s, &failure);
    FUZZ_CHECK(failure.code == 0);
    const SettingsReadResult again = SettingsFile::Decode(saved);
    FUZZ_CHECK(again.status == SettingsReadResult::Status::Ok);
    // This holds for texts with U+FFFD as well, because both sides start from bytes that Encode
    // has already written.
    FUZZ_CHECK(SettingsFile::Encode(again.settings) == saved);
    if (TextsSurvive(s)) {
        Settings expected = s;
        expected.cellCount = kCellCount;  // always written as 30
        Settings got = again.settings;
        // The count is levelled on both sides, so a file that declared another count does not fail
        // the comparison while every other field still has to match.
        got.cellCount = kCellCount;
        FUZZ_CHECK(got == expected);
    }
    return 0;
}
