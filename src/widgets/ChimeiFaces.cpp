/*
 * Picks the typeface for each strip cell and swaps a few upright marks for sideways ones. NameFace
 * sorts a cell by the number LeadCode makes of its first character; the two prefix characters
 * depend on the mode alone. No function keeps state, so calls may come in any order.
 */
#include "ChimeiFaces.h"

#include "Cp932.h"

namespace ChimeiFaces {

namespace {

// 亜, the first kanji; and the full-width zero to small z.
constexpr qint16 kFirstKanji = static_cast<qint16>(0x889F);
// As signed values this range is -32177 to -32102, below kFirstKanji at -30561.
constexpr qint16 kFirstFullWidthAlnum = static_cast<qint16>(0x824F);
constexpr qint16 kLastFullWidthAlnum = static_cast<qint16>(0x829A);

}  // namespace

QString CellText(const QString& cell)
{
    QString text = cell;
    text.replace(QChar(QChar::ReplacementCharacter), QChar(0x30FB));
    return text;
}

QString HorizontalForm(const QString& cell)
{
    // The whole cell must match, so a mark sharing its cell with another character stays
    // unchanged.
    if (cell == QStringLiteral("丨"))
        return QStringLiteral("ー");
    if (cell == QStringLiteral("｜"))
        return QStringLiteral("－");
    if (cell == QStringLiteral("↓"))
        return QStringLiteral("→");
    if (cell == QStringLiteral("↑"))
        return QStringLiteral("←");
    return cell;
}

qint16 LeadCode(const QString& cell)
{
    if (cell.isEmpty())
        return 0;
    // A surrogate pair is encoded whole, as half of one is no character.
    const qsizetype length = cell.at(0).isHighSurrogate() && cell.size() > 1 ? 2 : 1;
    const QByteArray bytes = Cp932::Encode(cell.left(length));
    if (bytes.size() >= 2) {
        const auto lead = static_cast<quint8>(bytes.at(0));
        const auto trail = static_cast<quint8>(bytes.at(1));
        return static_cast<qint16>(static_cast<quint16>(lead << 8 | trail));
    }
    return bytes.isEmpty() ? 0 : static_cast<qint16>(static_cast<quint8>(bytes.at(0)));
}

GlyphFace NameFace(int fontMode, const QString& cell)
{
    const qint16 k = LeadCode(cell);
    // Kanji and, through the signed comparison, single-byte characters.
    const bool kanjiClass = k >= kFirstKanji;
    switch (fontMode) {
        case 1:
            return GlyphFace::Mincho;
        case 2:
            // あ (0x82A0) falls below kFirstKanji and gets Mincho; "A" gives 65 and an empty cell
            // 0, so both get Gothic.
            return kanjiClass ? GlyphFace::Gothic : GlyphFace::Mincho;
        case 3:
            return kanjiClass ? GlyphFace::Mincho : GlyphFace::Gothic;
        case 4:
            return (k >= kFirstFullWidthAlnum && k <= kLastFullWidthAlnum) ? GlyphFace::Gothic : GlyphFace::Mincho;
        default:
            return GlyphFace::Gothic;
    }
}

GlyphFace TsugiFace(int tsugiwaFontMode)
{
    return (tsugiwaFontMode == 2 || tsugiwaFontMode == 3) ? GlyphFace::Mincho : GlyphFace::Gothic;
}

GlyphFace HaFace(int tsugiwaFontMode)
{
    // With TsugiFace, mode 1 pairs a Gothic 次 with a Mincho は, and mode 3 the reverse.
    return (tsugiwaFontMode == 1 || tsugiwaFontMode == 2) ? GlyphFace::Mincho : GlyphFace::Gothic;
}

}  // namespace ChimeiFaces
