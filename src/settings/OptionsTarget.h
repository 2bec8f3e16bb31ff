#pragma once

#include <QtGlobal>

class QComboBox;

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

    // The control panel: whether its backlight button Option4(index) is
    // selected, and ApplyBacklight(state), which sets the panel picture from
    // the options and the label colour of that state.
    virtual bool BacklightSelected(int index) const = 0;
    virtual void ApplyBacklight(int state) = 0;

    // The panel's company list Combo1 and preview picture picSeirikenPrev,
    // which loading a ticket plug-in fills and sizes. The list may be null
    // while there is no panel.
    virtual QComboBox* CompanyList() = 0;
    virtual void ResizePreview(int width, int height) = 0;
};
