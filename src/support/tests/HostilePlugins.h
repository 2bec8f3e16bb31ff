/*
 * Builds plug-in texts that press on the parser's limits and pairs each with the start of the
 * expected error. Cases() puts them together from a small head, with Fill() repeating a unit up to
 * the size limit and Line() writing the line prefix of an error. Sizes follow the constants of
 * Rz4PluginFile, but some expected texts spell the numbers out, so a changed limit has to be
 * carried over there by hand.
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
    const char* name;
    QByteArray bytes;
    QString outcome;  // the start of the error, empty when the file is read
};

inline const QByteArray kHead = "[Plugin]\nFormat = 1\nPreviewWidth = 96\nPreviewHeight = 116\n";

// `head`, then `unit` as often as it fits before `tail` within the limit.
inline QByteArray Fill(const QByteArray& head, const QByteArray& unit, const QByteArray& tail = {})
{
    // The division below rounds down, so the result can fall short of the limit by less than one
    // unit: after the 9 bytes of "[Plugin]\n", 174761 units of "key=1\n" fit, one byte under
    // 1048576. `unit` must not be empty.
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
    // The bad byte comes after the last line break, so its line is the number of breaks plus one.
    const QByteArray lastLineBad = Fill(kHead, "\n", "\xFF");
    QByteArray everyKey = kHead;
    for (int i = 0; i < Rz4PluginFile::kMaxItems; ++i)
        everyKey += "[Box]\nX = -2000\nY = 4000\nWidth = 2000\nHeight = 2000\nLineWidth = 100\nFill = 0\nColor = #123456\n";
    // A single comment line pads the file to exactly the limit; the 1 taken off is its semicolon.
    everyKey += ";" + QByteArray(limit - everyKey.size() - 1, 'x');
    return {
        {"a million unknown keys", Fill("[Plugin]\n", "key=1\n"),
         Line(2) + QStringLiteral("[Plugin] に「key」というキーはありません")},
        {"a million repeated keys", Fill(kHead, "Format = 1\n"), Line(5) + QStringLiteral("「Format」が 2 行目にもあります")},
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
        {"a million company names", Fill(kHead + "[Companies]\n", "a\n"), Line(70) + QStringLiteral("社名は 64 個まで")},
        {"every drawing section with every key", everyKey, QString()},
    };
}

}  // namespace HostilePlugins
