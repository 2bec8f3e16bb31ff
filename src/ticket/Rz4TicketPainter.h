#pragma once

#include "Rz4Plugin.h"
#include "Rz4Template.h"

#include <functional>

class QPainter;

// Paints a plug-in's ticket, item by item in file order, in the painter's
// coordinates (pixels of the preview picture), without antialiasing: the
// ticket is thermal print, black dots on white.
namespace Rz4TicketPainter {

void Paint(QPainter& painter, const Rz4Plugin& plugin, const Rz4TicketValues& values);

// A machine codes only what it knows: the barcode is left off for a route
// above MaxRoute (or below 1) and for a ticket number outside the stop range.
bool BarcodeApplies(const PluginInfo& info, const Rz4TicketValues& values);

// The stretch (1 … 100, in percent) that condenses a text of `naturalWidth`
// ink pixels to `maxWidth`: 100 when it fits as it is, else the widest
// stretch whose measured width fits (1 when none does). The spacing between
// the `characters` does not shrink with the glyphs. `inkWidth(stretch)`
// measures the text at a stretch, each call a new font, and must not shrink
// as the stretch grows: it is never called when not even the narrowest
// stretch can fit, and at most kMaxStretchMeasures times, which is enough
// to halve the whole range down to one stretch.
constexpr int kMaxStretchMeasures = 8;
int CondensedStretch(int naturalWidth, int characters, int spacing, int maxWidth,
                     const std::function<int(int stretch)>& inkWidth);

}  // namespace Rz4TicketPainter
