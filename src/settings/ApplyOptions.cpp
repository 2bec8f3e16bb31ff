/*
 * Carries the board panel, digit and stop name settings over to an options target. SetProp sends
 * them all at each call, without comparing them with what is there, and ends with the backlight.
 * The label colour and the backlight both depend on which index the target's console has selected;
 * without a console, index 0 counts as selected.
 */
#include "ApplyOptions.h"

#include "ConsoleChoices.h"
#include "OptionsTarget.h"

namespace {

bool BacklightSelected(const OptionsTarget& target, int index)
{
    if (const ConsoleChoices* console = target.Console())
        return console->BacklightSelected(index);
    return index == 0;
}

}  // namespace

void SetProp(const Settings& options, OptionsTarget& t)
{
    const BoardPanelSettings& p = options.boardPanel;
    const bool labelsShown = p.showTicketLabels != 0;
    for (int i = 1; i <= kCellCount; ++i)
        t.SetTicketLabelVisible(i, labelsShown);
    t.ApplyTicketLabelStyle(p.labelStyle, p.labelZeroPad != 0 ? 1 : 0);

    const quint32 labelColors[3] = {p.labelColorOff, p.labelColorOn1, p.labelColorOn2};
    // Stays 0 when no index is selected; when several are, the highest one gives the colour.
    quint32 labelColor = 0x00000000;
    for (int s = 0; s < 3; ++s) {
        if (BacklightSelected(t, s))
            labelColor = labelColors[s];
    }
    for (int i = 1; i <= kCellCount; ++i)
        t.SetTicketLabelForeColor(i, labelColor);

    const DigitSettings& d = options.digits;
    for (int cell = 1; cell <= kCellCount; ++cell)
        t.SetDegitColors(cell, d.digitBackColor, d.digitUnlitColor, d.digitLitColor);
    for (int index = 0; index < 2; ++index)
        t.SetTimeDegitColors(index, d.digitBackColor, d.digitUnlitColor, d.digitLitColor);

    const StopNameSettings& n = options.stopName;
    t.SetChimeiBackColor(n.stopBackColor);
    t.SetChimeiForeColor(n.stopForeColor);
    t.SetChimeiFontMode(n.stopFontMode);
    t.SetChimeiFontBold(n.stopFontBold == 1);
    t.SetChimeiTsugiwaMode(n.tsugiwaMode);
    t.SetChimeiTsugiwaColor(n.tsugiwaColor);
    t.SetChimeiTsugiwaFontMode(n.tsugiwaFontMode);
    t.SetChimeiTsugiwaBold(n.tsugiwaBold == 1);

    t.ApplyBacklight(BacklightState(t));
}

// Here the lowest selected index wins, and 2 is also the answer when none is selected.
int BacklightState(const OptionsTarget& target)
{
    if (BacklightSelected(target, 0))
        return 0;
    if (BacklightSelected(target, 1))
        return 1;
    return 2;
}
