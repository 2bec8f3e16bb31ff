/*
 * Answers option queries made by control index, mapping each index to a named field of the
 * Settings held by reference. Nothing is cached, so a call sees the settings as they stand at that
 * moment. An index without a mapping gives an empty string, false or -1.
 */
#include "StoredOptions.h"

QString StoredOptions::SoundFile(int slot) const
{
    const SoundSettings& s = o.sound;
    switch (slot) {
        case 0:
            return s.routeSetSound;
        case 1:
            return s.resetSound;
        // The numbering skips 2, which falls to the default and gives an empty string.
        case 3:
            return s.preSound;
        case 4:
            return s.preSound1;
        case 5:
            return s.preSound2;
        case 6:
            return s.preSound3;
        case 7:
            return s.stepSound;
        case 8:
            return s.stepSound1;
        case 9:
            return s.stepSound2;
        case 10:
            return s.stepSound3;
        default:
            return QString();
    }
}

bool StoredOptions::Check3(int index) const
{
    // The flags are numbers, and any nonzero value counts as checked, -1 as well as 1.
    const DigitSettings& d = o.digits;
    switch (index) {
        case 0:
            return d.showStopOrder != 0;
        case 1:
            return d.showTicketNumber != 0;
        case 2:
            return d.showRouteNumber != 0;
        case 3:
            return d.showDataColumn != 0;
        case 4:
            return d.stopOrderFromZero != 0;
        default:
            return false;
    }
}

int StoredOptions::Combo4(int index) const
{
    const DigitSettings& d = o.digits;
    switch (index) {
        case 0:
            return d.stopOrderCell;
        case 1:
            return d.ticketNumberCell;
        case 2:
            return d.routeNumberCell;
        case 3:
            return d.dataColumnCell;
        case 4:
            return d.dataColumn;
        default:
            return -1;
    }
}

int StoredOptions::TicketDateMode() const
{
    const PreviewSettings& p = o.preview;
    // The first flag set wins: with dateEachPrint and dateFixed both set the result is 0. With
    // none set it is -1.
    if (p.dateEachPrint)
        return 0;
    if (p.dateAtRouteSet)
        return 1;
    if (p.dateFixed)
        return 2;
    return -1;
}
