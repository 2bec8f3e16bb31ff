#pragma once

#include <QtGlobal>

class ConsoleChoices;

// What the options dialog pushes its values onto: the board window's labels,
// cells, clock digits and stop-name strip, and the control panel's backlight
// and ticket preview. The board window and the panel implement it; the
// dialog calls it from SetProp, SetOptionInfo and the plug-in loading.
class OptionsTarget {
public:
    virtual ~OptionsTarget() = default;

    // lblSeiriNum(label), label 1..30.
    virtual void SetTicketLabelVisible(int label, bool visible) = 0;
    virtual void SetTicketLabelForeColor(int label, quint32 color) = 0;
    // The numbering of the 30 labels (style 0..11, zero pad 0 or 1).
    virtual void ApplyTicketLabelStyle(int style, int zeroPad) = 0;

    // Degit(cell), cell 1..30, and TimeDegit(index), index 0..1: BackColor,
    // BaseForeColor, DegitForeColor in that order.
    virtual void SetDegitColors(int cell, quint32 back, quint32 unlit, quint32 lit) = 0;
    virtual void SetTimeDegitColors(int index, quint32 back, quint32 unlit, quint32 lit) = 0;

    // ChimeiCtl's properties; list positions pass -1 for no selection.
    virtual void SetChimeiBackColor(quint32 color) = 0;
    virtual void SetChimeiForeColor(quint32 color) = 0;
    virtual void SetChimeiFontMode(int mode) = 0;
    virtual void SetChimeiFontBold(bool bold) = 0;
    virtual void SetChimeiTsugiwaMode(int mode) = 0;
    virtual void SetChimeiTsugiwaColor(quint32 color) = 0;
    virtual void SetChimeiTsugiwaFontMode(int mode) = 0;
    virtual void SetChimeiTsugiwaBold(bool bold) = 0;

    // ApplyBacklight(state): sets the panel picture from the options and
    // the label colour of that state.
    virtual void ApplyBacklight(int state) = 0;

    // The control panel's backlight buttons, company list and ticket
    // preview, which loading a ticket plug-in fills and sizes. Null while
    // there is no panel; its backlight then counts as OFF, the state it
    // starts in.
    virtual ConsoleChoices* Console() const = 0;
};
