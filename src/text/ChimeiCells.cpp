#include "ChimeiCells.h"

namespace ChimeiCells {

namespace {

bool IsLeadByte(char byte)
{
    const auto b = static_cast<unsigned char>(byte);
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

}  // namespace

QList<QByteArray> Cut(const QByteArray& cp932)
{
    QList<QByteArray> cells;
    cells.reserve(cp932.size() / 2 + 1);
    const qsizetype n = cp932.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype length = 1;
        if (IsLeadByte(cp932[i]))
            length = 2;  // a lead byte cut off by the end stays a cell of its own
        else if (i + 1 < n && !IsLeadByte(cp932[i + 1]))
            length = 2;  // two single-byte characters share a cell
        length = qMin(length, n - i);
        cells.append(cp932.mid(i, length));
        i += length;
    }
    return cells;
}

}  // namespace ChimeiCells
