#pragma once

// Small helpers shared by the stop-name strip's widget tests: expected
// pictures built from the dot patterns each face renders.

#include "ChimeiCtl_DX.h"
#include "FakeClock.h"
#include "GlyphRaster.h"

#include <QImage>
#include <QPainter>

inline QRgb Rgb(quint32 bgr)
{
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// The dot pattern a face renders for a cell, from a raster of the test's own.
inline DotPattern Pattern(const QString& text, GlyphFace face = GlyphFace::Gothic, bool bold = false,
                          int pixelSize = 19, int top = 0)
{
    GlyphRaster raster;
    GlyphStyle style;
    style.face = face;
    style.bold = bold;
    style.pixelSize = pixelSize;
    style.top = top;
    return raster.Render(text, style);
}

struct ExpectedCell {
    DotPattern dots;
    int x;
    quint32 color;
};

// A strip as the device shows it: the background, and for every lit dot
// (i, j) of a cell at x the 2 x 2 square at (x + 3i, 3j), later cells over
// earlier ones.
inline QImage ExpectedStrip(int width, quint32 back, const QList<ExpectedCell>& cells)
{
    QImage strip(width, ChimeiCtl_DX::kHeight, QImage::Format_RGB32);
    strip.fill(Rgb(back));
    for (const ExpectedCell& cell : cells) {
        for (int j = 0; j < 18; ++j) {
            for (int i = 0; i < 18; ++i) {
                if (!cell.dots.Lit(i, j))
                    continue;
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        const int x = cell.x + 3 * i + dx;
                        const int y = 3 * j + dy;
                        if (strip.valid(x, y))
                            strip.setPixel(x, y, Rgb(cell.color));
                    }
                }
            }
        }
    }
    return strip;
}

// What the widget shows for a strip at `left`: the frame's background with
// the strip one pixel above the top edge.
inline QImage ExpectedPicture(const QImage& strip, int left, quint32 back)
{
    QImage picture(ChimeiCtl_DX::kWidth, ChimeiCtl_DX::kHeight, QImage::Format_RGB32);
    picture.fill(Rgb(back));
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int sx = x - left;
            const int sy = y + 1;
            if (strip.valid(sx, sy))
                picture.setPixel(x, y, strip.pixel(sx, sy));
        }
    }
    return picture;
}

inline bool AllPixels(const QImage& image, QRgb color)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != color)
                return false;
        }
    }
    return true;
}
