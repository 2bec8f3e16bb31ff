#pragma once

#include <QColor>
#include <QtGlobal>

// Colours travel through the settings file, the widgets' properties and the
// colour picker as 32-bit values laid out 0x00BBGGRR, red in the low byte.
namespace ColorRef {

inline QColor ToQColor(quint32 ref)
{
    return QColor(int(ref & 0xff), int((ref >> 8) & 0xff), int((ref >> 16) & 0xff));
}

// The alpha channel has no place in the layout and is dropped.
inline quint32 FromQColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16);
}

// QImage::pixel() and QRgb, for comparing what a widget drew.
inline QRgb ToQRgb(quint32 ref)
{
    return ToQColor(ref).rgb();
}

}  // namespace ColorRef
