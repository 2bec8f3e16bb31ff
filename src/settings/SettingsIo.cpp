/*
 * Moves the settings between their owners, reached through SettingsHost, and the settings file.
 * SaveSettings gathers everything from the host into one Settings and writes it. LoadSettings
 * reads the file and passes on only what was read whole: the picker's table, the board's cells and
 * colours, then the dialog, the panel and the window position, with SetProp after them.
 */
#include "SettingsIo.h"

namespace SettingsIo {

std::optional<SettingsFailure> SaveSettings(SettingsHost& host, const QString& path)
{
    Settings s;
    for (int cell = 1; cell <= kCellCount; ++cell)
        s.cells[cell - 1] = host.GetCellFormat(cell);
    host.GetOptionInfo(s);
    s.controlPanel = host.GetCtrlDataInfo();
    s.boardPosition = host.GetFormInfo();
    s.customColors = host.GetCustomColors();
    s.cellCount = kCellCount;

    const std::optional<SettingsFailure> failure = SettingsFile::Write(path, s);
    if (failure)
        host.ShowSettingsError(failure->MessageText());
    return failure;
}

std::optional<SettingsFailure> LoadSettings(SettingsHost& host, const QString& path)
{
    const SettingsReadResult r = SettingsFile::Read(path);
    if (r.status == SettingsReadResult::Status::Missing)
        return std::nullopt;
    const Settings& s = r.settings;

    // The picker's table is module state that the read itself replaces.
    if (r.Complete(SettingsBlock::CustomColors))
        host.SetCustomColors(s.customColors);

    if (r.Complete(SettingsBlock::Digits)) {
        const DigitSettings& d = s.digits;
        for (int cell = 1; cell <= kCellCount; ++cell) {
            // Cells come after Digits in the file, so a file cut between the two still restores
            // the colours and leaves the formats alone.
            if (r.Complete(SettingsBlock::Cells))
                host.SetCellFormat(cell, s.cells[cell - 1]);
            host.SetCellColors(cell, d.digitBackColor, d.digitUnlitColor, d.digitLitColor);
        }
        for (int index = 0; index < 2; ++index)
            host.SetClockColors(index, d.digitBackColor, d.digitUnlitColor, d.digitLitColor);
    }
    if (r.Complete(SettingsBlock::StopName))
        host.SetStopNameColors(s.stopName);

    // The dialog takes no block after Preview: 9 blocks read give 6 here, while 4 give 4.
    const int optionBlocks = std::min(r.blocksRead, static_cast<int>(SettingsBlock::Preview));
    if (optionBlocks > 0) {
        // A refusal returns before SetProp and before the failure of the read itself is shown, so
        // one box appears at most.
        if (const std::optional<SettingsFailure> refused = host.SetOptionInfo(s, optionBlocks)) {
            host.ShowSettingsError(refused->MessageText());
            return refused;
        }
    }
    if (r.Complete(SettingsBlock::ControlPanel)) {
        if (const std::optional<SettingsFailure> refused = host.SetCtrlDataInfo(s.controlPanel)) {
            host.ShowSettingsError(refused->MessageText());
            return refused;
        }
    }
    if (r.Complete(SettingsBlock::BoardPosition))
        host.SetFormInfo(s.boardPosition);

    // A file cut short still ends as a whole one does, or the board would
    // keep looks the dialog no longer shows.
    host.SetProp();
    // When the file could not be opened, blocksRead is 0 and SetProp is the only host call before
    // this box.
    if (r.status == SettingsReadResult::Status::Failed) {
        host.ShowSettingsError(r.failure.MessageText());
        return r.failure;
    }
    return std::nullopt;
}

}  // namespace SettingsIo
