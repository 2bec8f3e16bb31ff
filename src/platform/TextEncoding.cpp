/*
 * Settles whether bytes are UTF-8 or code page 932 and gives them back as UTF-8. AsUtf8 asks
 * FirstInvalidUtf8 first, and only when that finds a bad byte does it try IsCp932; the order
 * matters, as some byte sequences pass both tests.
 */
#include "TextEncoding.h"

#include "Cp932.h"

#include <QString>

#include <cstring>

namespace TextEncoding {

qsizetype FirstInvalidUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        // Eight ASCII bytes at a time: most of a feed is ASCII.
        if (i + 8 <= n) {
            quint64 word;
            std::memcpy(&word, p + i, 8);
            // A byte is ASCII when its top bit is clear; the mask tests all eight at once,
            // whatever the byte order.
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int more = 0;
        // The smallest code point that needs this many bytes; anything below it is an overlong
        // form.
        unsigned min = 0;
        unsigned cp = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            min = 0x80;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            min = 0x800;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            min = 0x10000;
            cp = c & 0x07;
        } else {
            return i;
        }
        for (int k = 1; k <= more; ++k) {
            // A sequence cut off by the end of the data is reported at its lead byte.
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80)
                return i;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // E0 80 80 gives 0, below 0x800; F4 90 80 80 gives 0x110000, past the last code point; ED
        // A0 80 gives the surrogate 0xD800.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return i;
        i += more + 1;
    }
    return -1;
}

bool IsCp932(const QByteArray& bytes)
{
    const QString text = Cp932::Decode(bytes);
    for (const QChar c : text)
        if (c == QChar::ReplacementCharacter || (c.unicode() >= 0x80 && c.unicode() <= 0x9F))
            return false;
    return true;
}

Utf8Text AsUtf8(const QByteArray& bytes)
{
    Utf8Text out;
    const qsizetype bad = FirstInvalidUtf8(bytes);
    if (bad < 0) {
        out.bytes = bytes;
        return out;
    }
    if (IsCp932(bytes)) {
        out.bytes = Cp932::Decode(bytes).toUtf8();
        out.fromCp932 = true;
        return out;
    }
    out.invalidAt = bad;
    return out;
}

QString Cp932Warning(const QString& name)
{
    return QStringLiteral("%1: the text is not UTF-8 but code page 932 (Shift_JIS), and is read as such").arg(name);
}

}  // namespace TextEncoding
