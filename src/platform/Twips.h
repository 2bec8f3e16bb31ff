#pragma once

#include <QRect>
#include <QtGlobal>

// The windows were laid out in twips, and the settings file keeps window
// places in them: 15 twips are a pixel. Every conversion goes through here so
// that the layout, the saved places and the restored ones round alike.

inline constexpr int kTwipsPerPixel = 15;

// The nearest pixel. 15 is odd, so no twip count lies halfway between two.
constexpr int TwipsToPixels(qint32 twips)
{
    const qint64 t = twips;
    return static_cast<int>(t >= 0 ? (t + 7) / kTwipsPerPixel : -((-t + 7) / kTwipsPerPixel));
}

constexpr qint32 PixelsToTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

constexpr QRect TwipsRect(int x, int y, int width, int height)
{
    return QRect(TwipsToPixels(x), TwipsToPixels(y), TwipsToPixels(width), TwipsToPixels(height));
}
