#include "GlyphRaster.h"

#include "JapaneseFonts.h"

#include <QFontMetrics>
#include <QPainter>

#include <bit>

bool DotPattern::Lit(int column, int row) const
{
    if (column < 0 || column >= kSize || row < 0 || row >= kSize)
        return false;
    return (m_rows[static_cast<size_t>(row)] >> column) & 1u;
}

void DotPattern::Light(int column, int row)
{
    if (column < 0 || column >= kSize || row < 0 || row >= kSize)
        return;
    m_rows[static_cast<size_t>(row)] |= 1u << column;
}

int DotPattern::LitCount() const
{
    int count = 0;
    for (quint32 row : m_rows)
        count += std::popcount(row);
    return count;
}

namespace {

// The move along one axis that brings ink spanning `first` to `last` (raster
// coordinates) inside 0 to size - 1, as far as the blank room on the other
// side allows.
int FitShift(int first, int last, int size)
{
    if (last > size - 1 && first > 0)
        return -qMin(last - (size - 1), first);
    if (first < 0 && last < size - 1)
        return qMin(-first, (size - 1) - last);
    return 0;
}

}  // namespace

GlyphRaster::GlyphRaster()
    : m_image(kSize, kSize, QImage::Format_RGB32),
      m_canvas(kSize + 2 * kMargin, kSize + 2 * kMargin, QImage::Format_RGB32)
{
    RegisterJapaneseFontSubstitutions();
    m_image.fill(Qt::white);
}

QFont GlyphRaster::FontFor(const GlyphStyle& style)
{
    QFont font(style.face == GlyphFace::Mincho ? JapaneseFonts::Mincho() : JapaneseFonts::Gothic());
    font.setPixelSize(style.pixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    // The faces have no bold of their own; bold is made by striking each
    // glyph again one pixel to the right (below), and each character then
    // takes one pixel more, as the Windows faces are emboldened.
    font.setBold(false);
    if (style.bold)
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    return font;
}

void GlyphRaster::Draw(const QString& text, const GlyphStyle& style)
{
    m_lastShift = QPoint();
    m_image.fill(Qt::white);
    if (text.isEmpty())
        return;
    ++m_drawCount;

    m_canvas.fill(Qt::white);
    const QFont font = FontFor(style);
    QPainter painter(&m_canvas);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const int baseline = kMargin + style.top + QFontMetrics(font).ascent();
    painter.drawText(kMargin, baseline, text);
    if (style.bold)
        painter.drawText(kMargin + 1, baseline, text);
    painter.end();

    // The ink's extent, in raster coordinates.
    const QRgb black = qRgb(0, 0, 0);
    int left = m_canvas.width();
    int right = -1;
    int top = m_canvas.height();
    int bottom = -1;
    for (int y = 0; y < m_canvas.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(m_canvas.constScanLine(y));
        for (int x = 0; x < m_canvas.width(); ++x) {
            if (line[x] != black)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    // Box-drawing strokes are meant to run into the next cell; they keep
    // their place, as a line from edge to edge must.
    const bool boxDrawing = text.at(0).unicode() >= 0x2500 && text.at(0).unicode() <= 0x257F;
    if (right >= 0 && !boxDrawing) {
        m_lastShift =
            QPoint(FitShift(left - kMargin, right - kMargin, kSize), FitShift(top - kMargin, bottom - kMargin, kSize));
    }
    m_image = m_canvas.copy(kMargin - m_lastShift.x(), kMargin - m_lastShift.y(), kSize, kSize);
}

DotPattern GlyphRaster::Dots() const
{
    // Columns and rows 0 to 18 are read, as the device does; the 19th lies
    // outside the raster and never counts as black.
    DotPattern dots;
    const QRgb black = qRgb(0, 0, 0);
    for (int i = 0; i <= kSize; ++i) {
        for (int j = 0; j <= kSize; ++j) {
            if (m_image.valid(i, j) && m_image.pixel(i, j) == black)
                dots.Light(i, j);
        }
    }
    return dots;
}

DotPattern GlyphRaster::Render(const QString& text, const GlyphStyle& style)
{
    Draw(text, style);
    return Dots();
}
