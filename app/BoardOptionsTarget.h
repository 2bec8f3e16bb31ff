#pragma once

#include "OptionsTarget.h"

class Form1;
class ConsoleChoices;

// Where the options dialog pushes its values: the board's labels, cells,
// clock digits and strip, and the control panel's backlight buttons and
// ticket preview. The panel may not exist yet when the start-up defaults
// first apply the options; its backlight then counts as OFF, the state it
// starts in.
class BoardOptionsTarget final : public OptionsTarget {
public:
    explicit BoardOptionsTarget(Form1& board) : board_(board) {}

    void SetPanel(ConsoleChoices* panel) { panel_ = panel; }

    void SetTicketLabelVisible(int label, bool visible) override;
    void SetTicketLabelForeColor(int label, quint32 color) override;
    void ApplyTicketLabelStyle(int style, int zeroPad) override;
    void SetDegitColors(int cell, quint32 back, quint32 unlit, quint32 lit) override;
    void SetTimeDegitColors(int index, quint32 back, quint32 unlit, quint32 lit) override;
    void SetChimeiBackColor(quint32 color) override;
    void SetChimeiForeColor(quint32 color) override;
    void SetChimeiFontMode(int mode) override;
    void SetChimeiFontBold(bool bold) override;
    void SetChimeiTsugiwaMode(int mode) override;
    void SetChimeiTsugiwaColor(quint32 color) override;
    void SetChimeiTsugiwaFontMode(int mode) override;
    void SetChimeiTsugiwaBold(bool bold) override;
    void ApplyBacklight(int state) override;
    ConsoleChoices* Console() const override { return panel_; }

private:
    Form1& board_;
    ConsoleChoices* panel_ = nullptr;
};
