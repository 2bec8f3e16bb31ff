#pragma once

#include <QString>

class QObject;

// What the announcement tape asks of the control panel (frmCtl).
class TapeView {
public:
    virtual ~TapeView() = default;

    // grpTav_Tape, the frame that holds the four tape buttons.
    virtual void SetTapeFrameEnabled(bool enabled) = 0;
    // cmdTapeBack, cmdTapeNext, cmdTapeStop and cmdTapeSet together.
    virtual void SetTapeButtonsEnabled(bool enabled) = 0;
    // The caption of grpTav_Tape: "音合使用可" or "音合使用不可".
    virtual void SetTapeCaption(const QString& caption) = 0;
    // The control panel window, owner of the voice adjustment dialog.
    virtual QObject* TapeDialogOwner() = 0;
};
