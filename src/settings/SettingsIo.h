#pragma once

#include "Settings.h"
#include "SettingsFile.h"

#include <QString>

#include <optional>

// The owners of the values the settings file keeps: the fare cells and the
// clock digits and stop-name strip of the board window, the options store
// (and the dialog's copy of it), the control panel and the board window
// itself. The program implements it and hands it to SaveSettings and
// LoadSettings.
class SettingsHost {
public:
    virtual ~SettingsHost() = default;

    // Degit(cell), cell 1..30.
    virtual CellFormat GetCellFormat(int cell) const = 0;
    // ZeroMode, Shift and FillZero through the cell's setters, so its range
    // rules apply.
    virtual void SetCellFormat(int cell, const CellFormat& format) = 0;
    // BackColor, BaseForeColor, DegitForeColor, then Value " " (a dark cell).
    virtual void SetCellColors(int cell, quint32 back, quint32 unlit, quint32 lit) = 0;
    // TimeDegit(index), index 0..1: the same three colours.
    virtual void SetClockColors(int index, quint32 back, quint32 unlit, quint32 lit) = 0;
    // ChimeiCtl: BackColor, ForeColor, TsugiwaMode, TsugiwaColor, TsugiwaBold
    // (set when the field is not 0), TsugiwaFontMode; FontMode and FontBold
    // come with SetProp.
    virtual void SetStopNameColors(const StopNameSettings& stopName) = 0;

    // The options, kept in the program's store of them and shown by the
    // options dialog: blocks 1 to 6, and the colour picker's table.
    virtual void GetOptionInfo(Settings& settings) const = 0;
    // Applies blocks 1 to `blocks` (at most 6) in order and stops at the
    // first value a control refuses.
    virtual std::optional<SettingsFailure> SetOptionInfo(const Settings& settings, int blocks) = 0;
    virtual void SetProp() = 0;
    virtual CustomColorTable GetCustomColors() const = 0;
    virtual void SetCustomColors(const CustomColorTable& table) = 0;

    // The control panel (block 7) and the board window (block 8).
    virtual ControlPanelState GetCtrlDataInfo() const = 0;
    // Stops at the first value the panel refuses.
    virtual std::optional<SettingsFailure> SetCtrlDataInfo(const ControlPanelState& state) = 0;
    virtual BoardPosition GetFormInfo() const = 0;
    virtual void SetFormInfo(const BoardPosition& position) = 0;

    // The "エラー Code:" box: OK only, the program's title.
    virtual void ShowSettingsError(const QString& text) = 0;
};

// mdlIniIoEx: moving the values between their owners and the file.
namespace SettingsIo {

// Gathers every value and writes the file at `path` (ProgramPaths says
// where it is kept). A failure is shown in the error
// box and returned; the earlier file then stays as it was, except after
// UnencodableText, which is told once the file is written.
std::optional<SettingsFailure> SaveSettings(SettingsHost& host, const QString& path);

// Reads the file and restores it onto the owners. A missing file restores
// nothing and says nothing. After a failed read each step still restores what
// it takes from the blocks that were read whole, in the usual order and with
// SetProp at the end, so the board shows what the dialog and the panel hold;
// the error box follows. A value the dialog or the panel refuses ends the
// restore at once. Returns the failure that was shown, if any.
std::optional<SettingsFailure> LoadSettings(SettingsHost& host, const QString& path);

}  // namespace SettingsIo
