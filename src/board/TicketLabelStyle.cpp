/*
 * Works out what a ticket-number label shows for a style and page. PageLabelNumber hands page 1 to
 * LabelNumber and numbers later pages itself; NumberCaption then turns a number into full-width
 * text. An empty optional means there is no number or word, which differs from the empty word of
 * styles 10 and 11.
 */
#include "TicketLabelStyle.h"

#include "FareCells.h"
#include "TicketPages.h"

namespace TicketLabelStyle {

std::optional<QString> LabelOneWord(int style)
{
    switch (style) {
        case 2:
        case 3:
            return QStringLiteral("な し");
        case 4:
        case 5:
            return QStringLiteral("無 券");
        case 6:
        case 7:
            return QStringLiteral("券なし");
        case 8:
        case 9:
            return QStringLiteral("券無し");
        case 10:
        case 11:
            return QString();
        default:
            return std::nullopt;
    }
}

std::optional<int> LabelNumber(int style, int label)
{
    if (label < 1 || label > kCellCount || style < 0 || style >= kStyleCount)
        return std::nullopt;
    if (style == 0)
        return label;
    if (style == 1)
        return label - 1;
    if (label == 1)
        return std::nullopt;
    // Label 2 shows 1 in style 2 but 2 in style 3: even styles count on from the word, odd ones
    // keep the label's own position.
    return style % 2 == 0 ? label - 1 : label;
}

std::optional<int> PageLabelNumber(int style, int page, int label)
{
    if (page == 1)
        return LabelNumber(style, label);
    const int number = TicketPages::NumberAt(page, label);
    if (number == 0 || style < 0 || style >= kStyleCount)
        return std::nullopt;
    // Cell number 31 reads 30 in styles 1 and 2, and 31 in styles 0 and 3.
    const bool lessOne = style == 1 || (style >= 2 && style % 2 == 0);
    return lessOne ? number - 1 : number;
}

QString NumberCaption(int number, bool zeroPad)
{
    const QString digits =
        zeroPad ? QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')) : QString::number(number);
    return ToFullWidth(digits);
}

QString ToFullWidth(const QString& text)
{
    QString wide;
    wide.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The space lies outside the fixed offset: '0' (0x30) plus 0xFEE0 gives 0xFF10, but a
        // space needs U+3000.
        if (u == u' ')
            wide.append(QChar(0x3000));
        else if (u >= 0x21 && u <= 0x7E)
            wide.append(QChar(char16_t(u + 0xFEE0)));
        else
            wide.append(c);
    }
    return wide;
}

QString FailureText(int code, const QString& description)
{
    return QStringLiteral("エラーです！\n\nコード：%1\n\n内容：%2\n\nモジュール：IniIO-SeirikenNumSet( )")
        .arg(code)
        .arg(description);
}

}  // namespace TicketLabelStyle
