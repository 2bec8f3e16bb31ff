#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

#include <array>

// The two faces a stop-name character can be drawn in.
enum class GlyphFace { Gothic, Mincho };

// How one character cell is rendered into the raster.
struct GlyphStyle {
    GlyphFace face = GlyphFace::Gothic;
    bool bold = false;
    int pixelSize = 19;  // the em: 14 pt and 14.25 pt are 19 px, 12 pt is 16 px
    int top = 0;         // y of the text's top edge in the raster

    friend bool operator==(const GlyphStyle&, const GlyphStyle&) = default;
};

// The lit dots of one character cell: 18 columns by 18 rows.
class DotPattern {
public:
    static constexpr int kSize = 18;

    bool Lit(int column, int row) const;
    void Light(int column, int row);
    int LitCount() const;
    bool IsEmpty() const { return LitCount() == 0; }

    friend bool operator==(const DotPattern&, const DotPattern&) = default;

private:
    std::array<quint32, kSize> m_rows{};  // bit i of row j: column i
};

// The off-screen glyph raster (Picture3): white, 18 x 18 pixels, text drawn
// in black without anti-aliasing so that a dot is lit exactly where the font
// puts a black pixel.
class GlyphRaster {
public:
    static constexpr int kSize = 18;
    // Room around the raster in which a glyph is drawn first, to see ink
    // that the face puts past the raster's edges.
    static constexpr int kMargin = 6;

    GlyphRaster();

    // Clears the raster to white and, unless the text is empty, draws it in
    // black with its top-left corner at (0, style.top). A glyph whose ink
    // runs past an edge of the raster while the opposite side has blank
    // rows or columns is moved back in by as much as that room allows: the
    // IPA faces put descenders (ｇ ｊ ｐ ｑ ｙ) and some mincho strokes (央,
    // 丁) on the 19th row, which the raster does not have. A glyph that fits
    // is drawn where it always was, and so is a box-drawing character.
    void Draw(const QString& text, const GlyphStyle& style);

    // The exactly black pixels of the raster.
    DotPattern Dots() const;

    // Clears, draws and reads in one go.
    DotPattern Render(const QString& text, const GlyphStyle& style);

    const QImage& Image() const { return m_image; }
    // Glyph renderings done so far (empty texts draw nothing and count none).
    int DrawCount() const { return m_drawCount; }

    // The font a style asks for.
    static QFont FontFor(const GlyphStyle& style);

    // How far the last glyph was moved to stay inside, in pixels (negative:
    // left or up); zero for a glyph that fits.
    QPoint LastShift() const { return m_lastShift; }

private:
    QImage m_image;
    QImage m_canvas;
    QPoint m_lastShift;
    int m_drawCount = 0;
};
