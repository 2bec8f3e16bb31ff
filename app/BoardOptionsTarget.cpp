/*
 * Forwards option values to the board at once and keeps no copy, so a later call simply replaces
 * what an earlier one set. Colours for cells and clock digits go through one shared helper after
 * an index check, while the other calls pass straight to the board or its strip.
 */
#include "BoardOptionsTarget.h"

#include "ChimeiCtl_DX.h"
#include "Form1.h"
#include "Tav_Degit.h"

namespace {

// Dereferences digit unchecked, so callers check the index before they read the pointer from its
// array.
void SetColors(Tav_Degit* digit, quint32 back, quint32 unlit, quint32 lit)
{
    digit->SetBackColor(back);
    digit->SetBaseForeColor(unlit);
    digit->SetDegitForeColor(lit);
}

}  // namespace

void BoardOptionsTarget::SetTicketLabelVisible(int label, bool visible)
{
    board_.SetTicketLabelVisible(label, visible);
}

void BoardOptionsTarget::SetTicketLabelForeColor(int label, quint32 color)
{
    board_.SetTicketLabelForeColor(label, color);
}

void BoardOptionsTarget::ApplyTicketLabelStyle(int style, int zeroPad)
{
    board_.ApplyTicketLabelStyle(style, zeroPad);
}

void BoardOptionsTarget::SetDegitColors(int cell, quint32 back, quint32 unlit, quint32 lit)
{
    // Cells count from 1, so 0 and kCellCount + 1 are both ignored without an error.
    if (cell >= 1 && cell <= kCellCount)
        SetColors(board_.Degit[cell], back, unlit, lit);
}

void BoardOptionsTarget::SetTimeDegitColors(int index, quint32 back, quint32 unlit, quint32 lit)
{
    // Clock digits count from 0, unlike the cells: 0 and 1 pass, 2 is dropped.
    if (index >= 0 && index < 2)
        SetColors(board_.TimeDegit[index], back, unlit, lit);
}

void BoardOptionsTarget::SetChimeiBackColor(quint32 color)
{
    board_.ChimeiCtl->SetBackColor(color);
}

void BoardOptionsTarget::SetChimeiForeColor(quint32 color)
{
    board_.ChimeiCtl->SetForeColor(color);
}

void BoardOptionsTarget::SetChimeiFontMode(int mode)
{
    // The mode narrows to 16 bits, so it must lie within -32768 to 32767.
    board_.ChimeiCtl->SetFontMode(qint16(mode));
}

void BoardOptionsTarget::SetChimeiFontBold(bool bold)
{
    board_.ChimeiCtl->SetFontBold(bold);
}

void BoardOptionsTarget::SetChimeiTsugiwaMode(int mode)
{
    board_.ChimeiCtl->SetTsugiwaMode(qint16(mode));
}

void BoardOptionsTarget::SetChimeiTsugiwaColor(quint32 color)
{
    board_.ChimeiCtl->SetTsugiwaColor(color);
}

void BoardOptionsTarget::SetChimeiTsugiwaFontMode(int mode)
{
    board_.ChimeiCtl->SetTsugiwaFontMode(qint16(mode));
}

void BoardOptionsTarget::SetChimeiTsugiwaBold(bool bold)
{
    board_.ChimeiCtl->SetTsugiwaBold(bold);
}

void BoardOptionsTarget::ApplyBacklight(int state)
{
    // Doesn't read panel_, so it can run before SetPanel.
    board_.ApplyBacklight(state);
}
