#pragma once

#include "Rz4Plugin.h"
#include "Rz4Template.h"

class QPainter;

// Paints a plug-in's ticket, item by item in file order, in the painter's
// coordinates (pixels of the preview picture), without antialiasing: the
// ticket is thermal print, black dots on white.
namespace Rz4TicketPainter {

void Paint(QPainter& painter, const Rz4Plugin& plugin, const Rz4TicketValues& values);

// A machine codes only what it knows: the barcode is left off for a route
// above MaxRoute (or below 1) and for a ticket number outside the stop range.
bool BarcodeApplies(const PluginInfo& info, const Rz4TicketValues& values);

}  // namespace Rz4TicketPainter
