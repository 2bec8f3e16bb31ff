#pragma once

#include <QString>
#include <QtGlobal>

// What the control panel asks of the rest of the program: the board window
// (Form1) beyond the engine's BoardView, the options dialog, the sound
// channels, the settings file and the end of the program. The start-up code
// implements it, since those windows and modules are built there.
class PanelHost {
public:
    virtual ~PanelHost() = default;

    // Form1's title; the board has no caption bar, but the task list shows it.
    virtual void SetBoardCaption(const QString& caption) = 0;
    // Form1.Enabled, while a modal box of the panel is open.
    virtual void SetBoardEnabled(bool enabled) = 0;
    // ChimeiCtl.Speed and ChimeiCtl.ScrollStartWait of the stop-name strip.
    virtual void SetChimeiSpeed(qint16 speed) = 0;
    virtual void SetChimeiScrollStartWait(qint32 ms) = 0;
    // Form1.ApplyBacklight(state), state 0 OFF, 1 ON1, 2 ON2.
    virtual void ApplyBacklight(int state) = 0;
    // frmOption shown modally; returns when it is closed.
    virtual void ShowOptionsDialog() = 0;

    // The steps of the shutdown that belong to others, in the order the
    // panel calls them.
    virtual void DeleteRgn() = 0;       // Form1.DeleteRgn
    virtual void CloseAllSounds() = 0;  // the four sound channels
    virtual void SaveSettings() = 0;    // the settings file
    // The voice adjustment, in its own file beside the settings file.
    virtual void SaveVoiceSettings() = 0;
    // Ends the program at once; no other window gets a closing event.
    virtual void EndProgram() = 0;
};
