/*
 * Checks how GlyphRaster turns text into an 18 by 18 DotPattern, and how DotPatternCache reuses
 * the results. Most tests draw one text in a given GlyphStyle, then compare the dots with the
 * raster's own image, with a second rendering or with a drawing made directly by QPainter. The
 * expected shapes and shifts belong to particular fonts, so initTestCase must first register the
 * substitutions and find no font missing. A raster keeps its image and shift from the latest
 * drawing, so both are read before the next one.
 */
#include "DotPatternCache.h"
#include "GlyphRaster.h"
#include "JapaneseFonts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QTest>

namespace {

// The default of 19 pixels is one more than the raster's 18 rows and columns, so a glyph can have
// ink on a 19th row or column. The tests of shifts depend on this.
GlyphStyle Style(GlyphFace face, bool bold = false, int pixelSize = 19, int top = 0)
{
    GlyphStyle style;
    style.face = face;
    style.bold = bold;
    style.pixelSize = pixelSize;
    style.top = top;
    return style;
}

// The lit columns of one row, as "3-15" runs, to state a known shape briefly.
QString RowRuns(const DotPattern& dots, int row)
{
    // A lone lit column 4 reads "4-4", and a row without dots gives an empty string.
    QStringList runs;
    for (int i = 0; i < DotPattern::kSize; ++i) {
        if (!dots.Lit(i, row))
            continue;
        int end = i;
        while (end + 1 < DotPattern::kSize && dots.Lit(end + 1, row))
            ++end;
        runs << QStringLiteral("%1-%2").arg(i).arg(end);
        // The loop's own increment then goes on to end + 1, which is either unlit or past the
        // edge, so no run is reported twice.
        i = end;
    }
    return runs.join(u',');
}

}  // namespace

class TestChimeiGlyphs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void facesResolveToIpaFonts_data();
    void facesResolveToIpaFonts();
    void pureBlackAndWhite_data();
    void pureBlackAndWhite();
    void dotsAreTheBlackPixels();
    void knownShapes_data();
    void knownShapes();
    void textTopMovesTheGlyphDown();
    void boldStrikesAgainOnePixelRight();
    void glyphsStayInside_data();
    void glyphsStayInside();
    void edgeToEdgeGlyphsKeepTheirPlace_data();
    void edgeToEdgeGlyphsKeepTheirPlace();
    void emptyTextDrawsNothing();
    void cacheRendersEachCellOnce();
    void cacheKeepsStylesApart();
};

// Qt Test runs this before the other tests and skips them all if it fails, so a missing font shows
// up here once and not as a series of wrong shapes.
void TestChimeiGlyphs::initTestCase()
{
    RegisterJapaneseFontSubstitutions();
    QCOMPARE(MissingJapaneseFonts(), QStringList());
}

void TestChimeiGlyphs::facesResolveToIpaFonts_data()
{
    QTest::addColumn<QString>("windowsFace");
    QTest::addColumn<QString>("family");
    QTest::newRow("gothic") << JapaneseFonts::Gothic() << QStringLiteral("IPAGothic");
    QTest::newRow("mincho") << JapaneseFonts::Mincho() << QStringLiteral("IPAMincho");
    QTest::newRow("proportional gothic") << JapaneseFonts::PGothic() << QStringLiteral("IPAPGothic");
}

void TestChimeiGlyphs::facesResolveToIpaFonts()
{
    QFETCH(QString, windowsFace);
    QFETCH(QString, family);
    QFont font(windowsFace);
    font.setPixelSize(19);
    // QFontInfo reports the font that was actually matched, while QFont::family() would only
    // return the name asked for.
    QCOMPARE(QFontInfo(font).family(), family);
}

void TestChimeiGlyphs::pureBlackAndWhite_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("mincho");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("駅 gothic") << QStringLiteral("駅") << false << false << 19;
    QTest::newRow("駅 mincho bold") << QStringLiteral("駅") << true << true << 19;
    QTest::newRow("は mincho small") << QStringLiteral("は") << true << false << 16;
    QTest::newRow("AB gothic") << QStringLiteral("AB") << false << false << 19;
    QTest::newRow("ｱｲ mincho") << QStringLiteral("ｱｲ") << true << false << 19;
}

void TestChimeiGlyphs::pureBlackAndWhite()
{
    QFETCH(QString, text);
    QFETCH(bool, mincho);
    QFETCH(bool, bold);
    QFETCH(int, pixelSize);
    GlyphRaster raster;
    raster.Draw(text, Style(mincho ? GlyphFace::Mincho : GlyphFace::Gothic, bold, pixelSize));
    const QImage& image = raster.Image();
    QCOMPARE(image.size(), QSize(18, 18));
    int black = 0;
    for (int y = 0; y < 18; ++y) {
        for (int x = 0; x < 18; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel == qRgb(0, 0, 0))
                ++black;
            else
                QCOMPARE(pixel, qRgb(255, 255, 255));
        }
    }
    // Without a minimum of ink, a blank white image would pass the loop above.
    QVERIFY(black > 10);
}

void TestChimeiGlyphs::dotsAreTheBlackPixels()
{
    GlyphRaster raster;
    const DotPattern dots = raster.Render(QStringLiteral("駅"), Style(GlyphFace::Gothic));
    int lit = 0;
    for (int y = 0; y < 18; ++y) {
        for (int x = 0; x < 18; ++x) {
            // Render leaves its drawing in the raster, so Image() still shows the glyph the dots
            // were taken from.
            QCOMPARE(dots.Lit(x, y), raster.Image().pixel(x, y) == qRgb(0, 0, 0));
            lit += dots.Lit(x, y);
        }
    }
    QCOMPARE(dots.LitCount(), lit);
    QVERIFY(lit > 50);
}

void TestChimeiGlyphs::knownShapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("runs");
    QTest::addColumn<int>("litCount");
    // Single strokes whose dots can be stated outright.
    QTest::newRow("－") << QStringLiteral("－") << 9 << QStringLiteral("3-15") << 13;
    QTest::newRow("ー") << QStringLiteral("ー") << 9 << QStringLiteral("2-16") << 15;
    // Columns 2 to 16 are 15 dots, so the other 15 of the 30 lie on other rows. In the two rows
    // above, the run accounts for the whole glyph.
    QTest::newRow("一") << QStringLiteral("一") << 9 << QStringLiteral("2-16") << 30;
    QTest::newRow("─ reaches the raster's edge") << QStringLiteral("─") << 9 << QStringLiteral("0-17") << 18;
}

void TestChimeiGlyphs::knownShapes()
{
    QFETCH(QString, text);
    QFETCH(int, row);
    GlyphRaster raster;
    const DotPattern dots = raster.Render(text, Style(GlyphFace::Gothic));
    QTEST(RowRuns(dots, row), "runs");
    QTEST(dots.LitCount(), "litCount");
}

void TestChimeiGlyphs::textTopMovesTheGlyphDown()
{
    GlyphRaster raster;
    const DotPattern atTop = raster.Render(QStringLiteral("は"), Style(GlyphFace::Gothic, false, 16, 0));
    const DotPattern lower = raster.Render(QStringLiteral("は"), Style(GlyphFace::Gothic, false, 16, 4));
    QVERIFY(!atTop.IsEmpty());
    for (int j = 0; j < 18; ++j) {
        // Row 4 of the lower glyph must equal row 0 of the upper one, and rows 0 to 3 must be
        // blank; testing j >= 4 first keeps negative rows from being asked for. A shift applied to
        // only one of the two drawings would break the match.
        for (int i = 0; i < 18; ++i)
            QCOMPARE(lower.Lit(i, j), j >= 4 && atTop.Lit(i, j - 4));
    }
}

void TestChimeiGlyphs::boldStrikesAgainOnePixelRight()
{
    // 西 in mincho stays inside the raster also when bold.
    GlyphRaster raster;
    const DotPattern regular = raster.Render(QStringLiteral("西"), Style(GlyphFace::Mincho));
    const DotPattern bold = raster.Render(QStringLiteral("西"), Style(GlyphFace::Mincho, true));
    // LastShift belongs to the bold drawing, the latest one. It has to be zero, or the column
    // comparison below would be off by the shift.
    QCOMPARE(raster.LastShift(), QPoint(0, 0));
    QVERIFY(bold != regular);
    for (int j = 0; j < 18; ++j) {
        // A bold dot is a regular dot or the right-hand neighbour of one. For i = 0 this can ask
        // for column -1, so it counts on Lit answering false there.
        for (int i = 0; i < 18; ++i)
            QCOMPARE(bold.Lit(i, j), regular.Lit(i, j) || regular.Lit(i - 1, j));
    }
}

void TestChimeiGlyphs::glyphsStayInside_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("mincho");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QPoint>("shift");
    QTest::addColumn<int>("lowestRow");
    QTest::addColumn<int>("rightmostColumn");

    // Where the faces put ink on the 19th row or column, and how far the
    // glyph is moved to keep it.
    const QPoint up(0, -1);
    const QPoint left(-1, 0);
    const QPoint none(0, 0);
    QTest::newRow("ｇ gothic") << QStringLiteral("ｇ") << false << false << up << 17 << 13;
    QTest::newRow("ｊ gothic") << QStringLiteral("ｊ") << false << false << up << 17 << 10;
    QTest::newRow("ｐ gothic") << QStringLiteral("ｐ") << false << false << up << 17 << 15;
    QTest::newRow("ｑ gothic") << QStringLiteral("ｑ") << false << false << up << 17 << 13;
    QTest::newRow("ｙ gothic") << QStringLiteral("ｙ") << false << false << up << 17 << 13;
    QTest::newRow("ｇ mincho") << QStringLiteral("ｇ") << true << false << up << 17 << 14;
    QTest::newRow("ｙ mincho") << QStringLiteral("ｙ") << true << false << up << 17 << 14;
    QTest::newRow("央 mincho") << QStringLiteral("央") << true << false << up << 17 << 17;
    QTest::newRow("丁 mincho") << QStringLiteral("丁") << true << false << up << 17 << 16;
    QTest::newRow("half-width gy") << QStringLiteral("gy") << false << false << up << 17 << 17;
    QTest::newRow("bold 駅: the second strike") << QStringLiteral("駅") << true << true << left << 17 << 17;
    // Counterexamples: ink that ends on row or column 17 still fits, so the glyph must not be
    // moved.
    QTest::newRow("央 gothic fits") << QStringLiteral("央") << false << false << none << 17 << 17;
    QTest::newRow("丁 gothic fits") << QStringLiteral("丁") << false << false << none << 16 << 16;
}

void TestChimeiGlyphs::glyphsStayInside()
{
    QFETCH(QString, text);
    QFETCH(bool, mincho);
    QFETCH(bool, bold);
    QFETCH(QPoint, shift);
    const GlyphStyle style = Style(mincho ? GlyphFace::Mincho : GlyphFace::Gothic, bold);

    // The whole glyph, drawn with room around it.
    constexpr int kRoom = 4;
    // Four pixels of room on each side make the image 26 by 26, so ink beyond the 18 by 18 area is
    // kept here and can be counted.
    QImage wide(18 + 2 * kRoom, 18 + 2 * kRoom, QImage::Format_RGB32);
    wide.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        const QFont font = GlyphRaster::FontFor(style);
        QPainter painter(&wide);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // drawText places text by its baseline, so adding the ascent puts the top of the font at
        // row kRoom, matching a style whose top is 0.
        const int baseline = kRoom + QFontMetrics(font).ascent();
        painter.drawText(kRoom, baseline, text);
        if (bold)
            painter.drawText(kRoom + 1, baseline, text);
    }

    GlyphRaster raster;
    const DotPattern dots = raster.Render(text, style);
    QCOMPARE(raster.LastShift(), shift);
    // Every black pixel of the glyph is a dot, moved by the shift, and
    // nothing else is.
    int ink = 0;
    for (int y = 0; y < wide.height(); ++y) {
        for (int x = 0; x < wide.width(); ++x) {
            const bool black = wide.pixel(x, y) == qRgb(0, 0, 0);
            ink += black;
            // Takes a position in the wide image to its place in the raster. With a shift of (0,
            // -1), ink on wide row 22 belongs on raster row 22 - 4 - 1 = 17.
            const int i = x - kRoom + shift.x();
            const int j = y - kRoom + shift.y();
            if (i >= 0 && i < 18 && j >= 0 && j < 18)
                QCOMPARE(dots.Lit(i, j), black);
        }
    }
    // Ink that falls outside the raster is skipped by the comparison above but still counted, so
    // equal totals prove that nothing was cut off.
    QCOMPARE(dots.LitCount(), ink);

    // Starting from -1 makes an empty pattern fail both checks.
    int lowest = -1;
    int rightmost = -1;
    for (int j = 0; j < 18; ++j) {
        for (int i = 0; i < 18; ++i) {
            if (dots.Lit(i, j)) {
                lowest = qMax(lowest, j);
                rightmost = qMax(rightmost, i);
            }
        }
    }
    QTEST(lowest, "lowestRow");
    QTEST(rightmost, "rightmostColumn");
}

void TestChimeiGlyphs::edgeToEdgeGlyphsKeepTheirPlace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    // No blank room on the other side, or a box-drawing stroke meant to run
    // into the next cell: the 19th row or column is simply not shown.
    QTest::newRow("─") << QStringLiteral("─") << false;
    QTest::newRow("│") << QStringLiteral("│") << false;
    QTest::newRow("┌ joins its neighbours") << QStringLiteral("┌") << false;
    QTest::newRow("bold ─") << QStringLiteral("─") << true;
}

void TestChimeiGlyphs::edgeToEdgeGlyphsKeepTheirPlace()
{
    QFETCH(QString, text);
    QFETCH(bool, bold);
    GlyphRaster raster;
    const DotPattern dots = raster.Render(text, Style(GlyphFace::Gothic, bold));
    // Only the zero shift and the presence of ink are checked here; the exact dots of ─ are stated
    // in knownShapes_data.
    QCOMPARE(raster.LastShift(), QPoint(0, 0));
    QVERIFY(!dots.IsEmpty());
}

void TestChimeiGlyphs::emptyTextDrawsNothing()
{
    GlyphRaster raster;
    // Puts a glyph in the raster first, so that the white image checked at the end shows it was
    // cleared and not merely never used.
    raster.Render(QStringLiteral("駅"), Style(GlyphFace::Gothic));
    const int drawn = raster.DrawCount();
    const DotPattern dots = raster.Render(QString(), Style(GlyphFace::Gothic));
    QVERIFY(dots.IsEmpty());
    // Empty text must not count as a drawing, so the counter stays where 駅 left it.
    QCOMPARE(raster.DrawCount(), drawn);
    // The raster is white again.
    for (int y = 0; y < 18; ++y) {
        for (int x = 0; x < 18; ++x)
            QCOMPARE(raster.Image().pixel(x, y), qRgb(255, 255, 255));
    }
}

void TestChimeiGlyphs::cacheRendersEachCellOnce()
{
    DotPatternCache cache;
    // A separate raster supplies the expected dots, so making them does not touch the cache's
    // render count.
    GlyphRaster reference;
    const GlyphStyle style = Style(GlyphFace::Gothic);
    const DotPattern first = cache.Pattern(QStringLiteral("駅"), style);
    QCOMPARE(cache.RenderCount(), 1);
    QCOMPARE(first, reference.Render(QStringLiteral("駅"), style));
    for (int k = 0; k < 5; ++k)
        QCOMPARE(cache.Pattern(QStringLiteral("駅"), style), first);
    QCOMPARE(cache.RenderCount(), 1);
    cache.Pattern(QStringLiteral("前"), style);
    QCOMPARE(cache.RenderCount(), 2);
}

void TestChimeiGlyphs::cacheKeepsStylesApart()
{
    DotPatternCache cache;
    const QString text = QStringLiteral("は");
    const DotPattern gothic = cache.Pattern(text, Style(GlyphFace::Gothic));
    const DotPattern mincho = cache.Pattern(text, Style(GlyphFace::Mincho));
    const DotPattern bold = cache.Pattern(text, Style(GlyphFace::Gothic, true));
    // Same text, four styles: face, boldness, and size with top each differ from the first
    // request, and each must cause a rendering of its own.
    const DotPattern small = cache.Pattern(text, Style(GlyphFace::Gothic, false, 16, 4));
    QCOMPARE(cache.RenderCount(), 4);
    QVERIFY(gothic != mincho);
    QVERIFY(gothic != bold);
    QVERIFY(gothic != small);
    // Asking again for an earlier style must return its own dots and leave the count at 4, which
    // shows that later styles did not replace it.
    QCOMPARE(cache.Pattern(text, Style(GlyphFace::Mincho)), mincho);
    QCOMPARE(cache.RenderCount(), 4);
}

// The class is declared in a .cpp file with Q_OBJECT, so the generated .moc has to be included
// below it, or its meta-object code would be missing at link time.
QTEST_MAIN(TestChimeiGlyphs)
#include "tst_chimeictl_glyphs.moc"
