#include "Rz4TicketPainter.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

int AlignedLeft(int x, int width, Rz4Align align)
{
    switch (align) {
        case Rz4Align::Left:
            return x;
        case Rz4Align::Center:
            return x - width / 2;
        case Rz4Align::Right:
            return x - width;
    }
    return x;
}

QFont TicketFont(const Rz4TextItem& item)
{
    QFont font(item.font);
    font.setPixelSize(item.size);
    font.setBold(item.bold);
    font.setStyleStrategy(QFont::NoAntialias);
    // Fixed hinting, so the dots do not depend on the desktop's font settings.
    font.setHintingPreference(QFont::PreferFullHinting);
    if (item.spacing > 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, item.spacing);
    return font;
}

// The drawn width: the spacing after the last character is no ink.
int InkWidth(const QFontMetrics& metrics, const QString& text, int spacing)
{
    const int advance = metrics.horizontalAdvance(text);
    return text.isEmpty() ? 0 : advance - spacing;
}

void PaintText(QPainter& painter, const Rz4TextItem& item, const Rz4TicketValues& values)
{
    bool allEmpty = false;
    const QString text = item.text.Expand(values, &allEmpty);
    if (text.isEmpty() || allEmpty)
        return;
    QFont font = TicketFont(item);
    QFontMetrics metrics(font, painter.device());
    int width = InkWidth(metrics, text, item.spacing);
    if (item.maxWidth > 0 && width > item.maxWidth) {
        // Condense like a thermal head does for a long stop name.
        const int characters =
            static_cast<int>(std::count_if(text.cbegin(), text.cend(), [](QChar c) { return !c.isLowSurrogate(); }));
        font.setStretch(
            Rz4TicketPainter::CondensedStretch(width, characters, item.spacing, item.maxWidth, [&](int stretch) {
                QFont trial = font;
                trial.setStretch(stretch);
                return InkWidth(QFontMetrics(trial, painter.device()), text, item.spacing);
            }));
        metrics = QFontMetrics(font, painter.device());
        width = InkWidth(metrics, text, item.spacing);
    }
    painter.setFont(font);
    painter.setPen(item.color);
    painter.drawText(QPoint(AlignedLeft(item.x, width, item.align), item.y + metrics.ascent()), text);
}

void PaintLine(QPainter& painter, const Rz4LineItem& item)
{
    const bool horizontal = item.y1 == item.y2;
    const int from = horizontal ? qMin(item.x1, item.x2) : qMin(item.y1, item.y2);
    const int to = horizontal ? qMax(item.x1, item.x2) : qMax(item.y1, item.y2);
    int on = to - from + 1;
    int off = 0;
    if (item.style == Rz4LineStyle::Dashed) {
        on = 4;
        off = 2;
    } else if (item.style == Rz4LineStyle::Dotted) {
        on = 1;
        off = 1;
    }
    for (int p = from; p <= to; p += on + off) {
        const int length = qMin(on, to - p + 1);
        if (horizontal)
            painter.fillRect(p, item.y1, length, item.width, item.color);
        else
            painter.fillRect(item.x1, p, item.width, length, item.color);
    }
}

void PaintBox(QPainter& painter, const Rz4BoxItem& item)
{
    if (item.fill) {
        painter.fillRect(item.x, item.y, item.width, item.height, item.color);
        return;
    }
    const int w = qMin(item.lineWidth, qMin(item.width, item.height));
    painter.fillRect(item.x, item.y, item.width, w, item.color);
    painter.fillRect(item.x, item.y + item.height - w, item.width, w, item.color);
    painter.fillRect(item.x, item.y, w, item.height, item.color);
    painter.fillRect(item.x + item.width - w, item.y, w, item.height, item.color);
}

void PaintBarcode(QPainter& painter, const Rz4BarcodeItem& item, const Rz4TicketValues& values)
{
    QString data = item.data.Expand(values);
    if (item.symbology == Rz4Symbology::Nw7)
        data = item.start + data + item.stop;
    const QList<int> elements = Rz4Barcode::Elements(item.symbology, data, item.narrow, item.wide);
    if (elements.isEmpty())
        return;  // a negative number, say: nothing a reader could take
    int width = 0;
    for (const int e : elements)
        width += e;
    int x = AlignedLeft(item.x, width, item.align);
    for (qsizetype i = 0; i < elements.size(); ++i) {
        if (i % 2 == 0)
            painter.fillRect(x, item.y, elements.at(i), item.height, item.color);
        x += elements.at(i);
    }
}

}  // namespace

namespace Rz4TicketPainter {

int CondensedStretch(int naturalWidth, int characters, int spacing, int maxWidth,
                     const std::function<int(int stretch)>& inkWidth)
{
    if (maxWidth <= 0 || naturalWidth <= maxWidth)
        return 100;
    const qint64 gaps = qint64(spacing) * qMax(0, characters - 1);
    const qint64 room = maxWidth - gaps;  // what the glyphs themselves may take
    const qint64 glyphs = naturalWidth - gaps;
    // Spacing alone too wide, or glyphs that would need less than 1 %.
    if (room <= 0 || glyphs <= 0 || room * 100 < glyphs)
        return 1;
    // Glyph advances are whole pixels, so the width rises in steps several
    // stretches wide and the proportion may land below or above the widest
    // stretch that fits. It is only the first guess; the search keeps a
    // stretch known to fit and one known to be too wide and halves the
    // stretches between them, so a handful of fonts settle it.
    int fits = 0;  // none known
    int tooWide = 100;
    int probe = static_cast<int>(qBound<qint64>(qint64(1), room * 100 / glyphs, qint64(99)));
    for (int measured = 0; measured < kMaxStretchMeasures && tooWide - fits > 1; ++measured) {
        if (inkWidth(probe) <= maxWidth)
            fits = probe;
        else
            tooWide = probe;
        probe = (fits + tooWide) / 2;
    }
    // Even the narrowest is too wide: the narrowest is the best there is.
    return qMax(fits, 1);
}

bool BarcodeApplies(const PluginInfo& info, const Rz4TicketValues& values)
{
    return values.routeNumber >= 1 && values.routeNumber <= info.MaxRoute && values.ticketNumber >= info.StopRangeFrom
           && values.ticketNumber <= info.StopRangeTo;
}

void Paint(QPainter& painter, const Rz4Plugin& plugin, const Rz4TicketValues& values)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    const bool barcodes = BarcodeApplies(plugin.info, values);
    for (const Rz4Item& item : plugin.items) {
        if (const auto* text = std::get_if<Rz4TextItem>(&item))
            PaintText(painter, *text, values);
        else if (const auto* line = std::get_if<Rz4LineItem>(&item))
            PaintLine(painter, *line);
        else if (const auto* box = std::get_if<Rz4BoxItem>(&item))
            PaintBox(painter, *box);
        else if (const auto* barcode = std::get_if<Rz4BarcodeItem>(&item); barcode && barcodes)
            PaintBarcode(painter, *barcode, values);
    }
    painter.restore();
}

}  // namespace Rz4TicketPainter
