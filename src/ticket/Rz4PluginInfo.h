#pragma once

#include <QtGlobal>

// What a ticket plug-in reports about itself: fourteen 32-bit values, 56
// bytes, in the order the settings page and the preview rely on.
struct PluginInfo {
    qint32 Reserved = 0;  // zero before the call, never read
    qint32 PreviewWidth = 0;
    qint32 PreviewHeight = 0;
    qint32 CanPrintDate = 0;
    qint32 CanPrintTime = 0;
    qint32 CanPrintRoute = 0;
    qint32 CanPrintStop = 0;
    qint32 CanPrintBarcode = 0;
    qint32 BarcodeCount = 0;
    qint32 MaxRoute = 0;
    qint32 BarcodeRouteMode = 0;  // 1 sequential numbering, else route number and direction flag
    qint32 StopRangeFrom = 0;
    qint32 StopRangeTo = 0;
    qint32 CompanyCount = 0;

    bool operator==(const PluginInfo&) const = default;
};

static_assert(sizeof(PluginInfo) == 56, "PluginInfo is fourteen 32-bit fields");
