#pragma once

#include <QString>

// What the engine asks of the control panel (frmCtl): the enabled state of
// its driving controls, the late-night box and its message boxes.
class PanelView {
public:
    virtual ~PanelView() = default;

    // Command2(0), Command2(1): データ戻し, データ送り.
    virtual void SetStepButtonsEnabled(bool enabled) = 0;
    // Check1: 表示消去.
    virtual void SetDisplayClearEnabled(bool enabled) = 0;
    // Frame1(0), Frame1(1): both entry frames with their reset buttons.
    virtual void SetEntryFramesEnabled(bool enabled) = 0;
    // grpTav_Tape.
    virtual void SetTapeFrameEnabled(bool enabled) = 0;
    // Frame6: the late-night box and the two scroll sliders.
    virtual void SetFrame6Enabled(bool enabled) = 0;

    // Check2: 深夜料金.
    virtual bool LateNightChecked() const = 0;
    // Combo1: the company chosen for the ticket plug-in, -1 for none.
    virtual int CompanyIndex() const = 0;

    // A plain message box: OK only, no icon, the application's title.
    virtual void ShowMessage(const QString& text) = 0;
};
