/*
 * Measures and cuts text by encoding it to code page 932, working on the bytes and decoding the
 * slice.
 */
#include "ByteString.h"

#include "Cp932.h"

#include <algorithm>

int LenB_ASCII(const QString& text)
{
    return Cp932::ByteLength(text);
}

QString MidB_ASCII(const QString& text, int start, int count)
{
    if (count <= 0)
        return QString();
    const QByteArray bytes = Cp932::Encode(text);
    // Work in 64 bits: start + count may not fit an int.
    const qint64 first = std::max<qint64>(start, 1);
    // Exclusive, 1-based end: start 3, count 2 gives 5 on six bytes, 4 on three.
    const qint64 end = std::min<qint64>(qint64(start) + count, qint64(bytes.size()) + 1);
    if (first >= end)
        return QString();
    return Cp932::Decode(bytes.mid(qsizetype(first - 1), qsizetype(end - first)));
}
