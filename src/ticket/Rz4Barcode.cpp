/*
 * Turns barcode data into a flat list of element widths. Elements() checks the widths and picks
 * the symbology; Nw7() and Itf() pass the data through CanHold() before they use characters as
 * table indexes, so unfit data gives an empty list and not a read outside a table.
 */
#include "Rz4Barcode.h"

namespace {

// Seven elements per character (bar, space, bar, space, bar, space, bar);
// '1' marks a wide element. EN 798.
constexpr char kNw7Characters[] = "0123456789-$:/.+ABCD";
// In the order of kNw7Characters: the index found there picks the pattern here, so the two change
// together.
constexpr const char* kNw7Patterns[] = {
    "0000011", "0000110", "0001001", "1100000", "0010010", "1000010", "0100001", "0100100", "0110000", "1001000",
    "0001100", "0011000", "1000101", "1010001", "1010100", "0010101", "0011010", "0101001", "0001011", "0001110",
};

// Five elements per digit; '1' marks a wide one. A pair of digits is
// interleaved: the first digit makes the bars, the second the spaces.
constexpr const char* kItfPatterns[] = {
    "00110", "10001", "01001", "11000", "00101", "10100", "01100", "00011", "10010", "01010",
};

int Nw7Index(QChar c)
{
    const char16_t u = c.toUpper().unicode();
    for (int i = 0; kNw7Characters[i] != '\0'; ++i) {
        if (u == static_cast<char16_t>(kNw7Characters[i]))
            return i;
    }
    return -1;
}

QList<int> Nw7(const QString& data, int narrow, int wide)
{
    if (data.size() < 2 || !Rz4Barcode::IsNw7StartStop(data.front()) || !Rz4Barcode::IsNw7StartStop(data.back())
        || !Rz4Barcode::CanHold(Rz4Symbology::Nw7, data.mid(1, data.size() - 2)))
        return {};
    QList<int> elements;
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (i > 0)
            elements.append(narrow);  // the gap between characters
        const char* pattern = kNw7Patterns[Nw7Index(data.at(i))];
        for (int e = 0; e < 7; ++e)
            elements.append(pattern[e] == '1' ? wide : narrow);
    }
    // Seven elements a character and a gap between neighbours: "A1B" gives 3 * 7 + 2 = 23.
    return elements;
}

QList<int> Itf(QString data, int narrow, int wide)
{
    if (data.isEmpty() || !Rz4Barcode::CanHold(Rz4Symbology::Itf, data))
        return {};
    // Digits are coded in pairs, so "123" becomes "0123".
    if (data.size() % 2 != 0)
        data.prepend(u'0');
    QList<int> elements{narrow, narrow, narrow, narrow};
    for (qsizetype i = 0; i < data.size(); i += 2) {
        const char* bars = kItfPatterns[data.at(i).unicode() - u'0'];
        const char* spaces = kItfPatterns[data.at(i + 1).unicode() - u'0'];
        for (int e = 0; e < 5; ++e) {
            elements.append(bars[e] == '1' ? wide : narrow);
            elements.append(spaces[e] == '1' ? wide : narrow);
        }
    }
    // The stop pattern. With the four start elements and ten for a pair, "0123" gives 4 + 20 + 3 =
    // 27 elements.
    elements.append({wide, narrow, narrow});
    return elements;
}

}  // namespace

namespace Rz4Barcode {

bool IsNw7StartStop(QChar c)
{
    const QChar u = c.toUpper();
    return u == u'A' || u == u'B' || u == u'C' || u == u'D';
}

bool CanHold(Rz4Symbology symbology, const QString& text)
{
    for (const QChar c : text) {
        if (symbology == Rz4Symbology::Itf) {
            if (c < u'0' || c > u'9')
                return false;
        } else {
            const int index = Nw7Index(c);
            // Indexes 16 to 19 are the letters A to D, which may stand only at the ends.
            if (index < 0 || index >= 16)
                return false;
        }
    }
    // Empty text passes, so Itf() tests for it separately.
    return true;
}

QList<int> Elements(Rz4Symbology symbology, const QString& data, int narrow, int wide)
{
    if (narrow < 1 || wide <= narrow)
        return {};
    return symbology == Rz4Symbology::Nw7 ? Nw7(data, narrow, wide) : Itf(data, narrow, wide);
}

}  // namespace Rz4Barcode
