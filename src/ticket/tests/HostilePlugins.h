/*
 * Builds plug-in files in memory, each paired with the start of the error expected from reading
 * it. Cases gives inputs that strain the parser, mostly by repeating one cheap piece up to the
 * size limit; Drawings gives files that must parse and are then costly to paint. Sizes follow the
 * constants of Rz4PluginFile, but line numbers and message texts are written out, so they have to
 * be changed together with kHead or the limits they quote.
 */
#pragma once

// The costliest plug-in files the format's limits let in, each up to the
// size limit: a test checks what reading them gives, a benchmark what it
// costs (src/ticket/bench).

#include "Rz4PluginFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace HostilePlugins {

struct Case {
    // Held as a bare pointer, so it must outlive the Case; the string literals used here do.
    const char* name;
    QByteArray bytes;
    QString outcome;  // the start of the error, empty when the file is read
};

inline const QByteArray kHead = "[Plugin]\nFormat = 1\nPreviewWidth = 96\nPreviewHeight = 116\n";

// `head`, then `unit` as often as it fits before `tail` within the limit.
inline QByteArray Fill(const QByteArray& head, const QByteArray& unit, const QByteArray& tail = {})
{
    // The division rounds down, so the result never exceeds the limit but may fall short by up to
    // one byte less than a unit: 5 bytes for "key=1\n". `unit` must not be empty, and `head` and
    // `tail` must fit the limit together.
    const qsizetype room = Rz4PluginFile::kMaxFileSize - head.size() - tail.size();
    return head + unit.repeated(room / unit.size()) + tail;
}

inline QString Line(qsizetype n)
{
    return QStringLiteral("%1 行目: ").arg(n);
}

inline QList<Case> Cases()
{
    const qsizetype limit = Rz4PluginFile::kMaxFileSize;
    // The bad byte stands after the last newline, so its line number is the count of newlines plus
    // one.
    const QByteArray lastLineBad = Fill(kHead, "\n", "\xFF");
    QByteArray everyKey = kHead;
    for (int i = 0; i < Rz4PluginFile::kMaxItems; ++i)
        everyKey +=
            "[Box]\nX = -2000\nY = 4000\nWidth = 2000\nHeight = 2000\nLineWidth = 100\nFill = 0\nColor = #123456\n";
    // One comment line pads the file to exactly the limit without adding an item.
    everyKey += ";" + QByteArray(limit - everyKey.size() - 1, 'x');
    // Each compared with every one before it, this took minutes.
    QByteArray distinct = "[Plugin]\n";
    // The margin of 16 bytes exceeds the longest line an int can give (14 bytes), so the last one
    // cannot pass the limit.
    for (int i = 0; distinct.size() < limit - 16; ++i)
        distinct += "k" + QByteArray::number(i) + "=1\n";
    return {
        {"a million unknown keys", Fill("[Plugin]\n", "key=1\n"),
         Line(2) + QStringLiteral("[Plugin] に「key」というキーはありません")},
        {"a hundred thousand different unknown keys", distinct,
         Line(2) + QStringLiteral("[Plugin] に「k0」というキーはありません")},
        {"a million repeated keys", Fill(kHead, "Format = 1\n"),
         Line(5) + QStringLiteral("「Format」が 2 行目にもあります")},
        {"a header of a million spaces", "[" + QByteArray(limit - 3, ' ') + "]\n",
         Line(1) + QStringLiteral("整理券プラグインではありません")},
        {"a section name amid a million spaces", kHead + "[" + QByteArray(limit - kHead.size() - 9, ' ') + "Box  ]\n",
         Line(5) + QStringLiteral("[Box] に「X」がありません")},
        {"a million blank lines", Fill(kHead, "\n"), QString()},
        {"a million comment lines", Fill(kHead, ";\n"), QString()},
        {"full notes, then a million blank lines",
         Fill(kHead + "[Notes]\n" + QByteArray(Rz4PluginFile::kMaxNotesLength, 'n') + "\n", "\n"), QString()},
        {"a million lines of notes in brackets", Fill(kHead + "[Notes]\n", "[x]\n"),
         QStringLiteral("[Notes] は 8000 文字まで")},
        {"a comment of a million characters", kHead + "; " + QByteArray(limit - kHead.size() - 2, 'x'), QString()},
        {"a number of a million digits", kHead + "[Box]\nX = " + QByteArray(limit - kHead.size() - 10, '1'),
         Line(6) + QStringLiteral("「X」は -2000 から 4000")},
        {"a text of a million characters", kHead + "[Text]\nText = " + QByteArray(limit - kHead.size() - 14, 'a'),
         Line(6) + QStringLiteral("「Text」は 256 文字まで")},
        {"a million lines, then a byte not UTF-8", lastLineBad,
         Line(lastLineBad.count('\n') + 1) + QStringLiteral("UTF-8 の文字として読めないバイトがあります")},
        {"a million company names", Fill(kHead + "[Companies]\n", "a\n"),
         Line(70) + QStringLiteral("社名は 64 個まで")},
        {"every drawing section with every key", everyKey, QString()},
    };
}

// Tickets that spend the whole drawing budget in each of the costliest ways,
// on the largest picture: each is read, and one more of its items would not
// be.
inline QList<Case> Drawings()
{
    const QByteArray big = "[Plugin]\nFormat = 1\nPreviewWidth = 2000\nPreviewHeight = 2000\n";
    // The items differ only in position; all carry the same text. Three of them land at Y 0, 633
    // and 1266. A `maxWidth` of 0 leaves the key out, so nothing is condensed.
    const auto texts = [&](int count, const QByteArray& text, int size, int maxWidth) {
        QByteArray bytes = big;
        for (int i = 0; i < count; ++i) {
            bytes += "[Text]\nText = " + text + "\nSize = " + QByteArray::number(size)
                     + "\nY = " + QByteArray::number(i * 1900 / count) + "\nX = " + QByteArray::number(i % 7) + "\n";
            if (maxWidth > 0)
                bytes += "MaxWidth = " + QByteArray::number(maxWidth) + "\n";
        }
        return bytes;
    };
    const auto items = [&](int count, const QByteArray& item) { return big + item.repeated(count); };
    // Different characters in every text, so that no glyph is drawn twice.
    const auto kanji = [](int count, int first) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QChar(0x4E00 + first + i);
        return text.toUtf8();
    };
    QByteArray small = big;
    for (int i = 0; i < 8; ++i)
        small += "[Text]\nText = " + kanji(256, i * 256) + "\nSize = 12\nY = " + QByteArray::number(i * 60) + "\n";
    // At 14 px, 30 full-width characters take about 420 pixels, so a MaxWidth of 112 makes the
    // painter start at a stretch of 26 % and measure further fonts from there.
    QByteArray condensed = big;
    for (int i = 0; i < 18; ++i)
        condensed += "[Text]\nText = " + kanji(30, i * 30) + "\nSize = 14\nMaxWidth = 112\nY = "
                     + QByteArray::number(i * 27) + "\nX = " + QByteArray::number(i % 10 * 180) + "\n";
    // A dotted line is painted as one fillRect per dot, including those off the picture: from
    // -2000 to 4000 that is 3001 calls per line, though only X 0 to 1999 can show.
    return {
        {"8 texts of 256 characters at 12 px", small, QString()},
        {"18 texts of 30 characters at 14 px condensed", condensed, QString()},
        {"3 texts of 10 characters at 200 px", texts(3, kanji(10, 9000), 200, 0), QString()},
        {"3 characters at 200 px condensed", texts(1, kanji(3, 9500), 200, 30), QString()},
        {"38 characters at 64 px condensed", texts(1, kanji(38, 9600), 64, 100), QString()},
        {"78 characters at 63 px condensed", texts(2, kanji(39, 9700), 63, 200), QString()},
        {"12 filled boxes over the picture", items(12, "[Box]\nX = 0\nY = 0\nWidth = 2000\nHeight = 2000\nFill = 1\n"),
         QString()},
        {"24 dotted lines across the picture",
         items(24, "[Line]\nX1 = -2000\nY1 = 5\nX2 = 4000\nY2 = 5\nWidth = 100\nStyle = dotted\n"), QString()},
    };
}

}  // namespace HostilePlugins
