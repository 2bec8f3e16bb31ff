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

GlyphRaster::GlyphRaster()
    : m_image(kSize, kSize, QImage::Format_RGB32)
{
    RegisterJapaneseFontSubstitutions();
    m_image.fill(Qt::white);
}

QFont GlyphRaster::FontFor(const GlyphStyle& style)
{
    QFont font(style.face == GlyphFace::Mincho ? JapaneseFonts::Mincho()
                                               : JapaneseFonts::Gothic());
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
    m_image.fill(Qt::white);
    if (text.isEmpty())
        return;
    ++m_drawCount;

    const QFont font = FontFor(style);
    QPainter painter(&m_image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const int baseline = style.top + QFontMetrics(font).ascent();
    painter.drawText(0, baseline, text);
    if (style.bold)
        painter.drawText(1, baseline, text);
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
