// The feed's CSV reader, read in pieces: a table read a few bytes at a time
// gives the same rows, lines and errors as read whole, whether it is UTF-8
// or code page 932. The first byte of the input sets the sizes of the pieces,
// the rest is the table.
#include "CsvTable.h"
#include "FeedArchive.h"
#include "FuzzCheck.h"

#include <algorithm>

namespace {

// Gives the bytes in pieces of 1 to 16 bytes, as `seed` says.
class Pieces : public FeedFile {
public:
    Pieces(const QByteArray& bytes, unsigned seed) : bytes_(bytes), seed_(seed | 1u) {}
    qint64 Read(char* data, qint64 size) override
    {
        seed_ = seed_ * 1103515245u + 12345u;
        const qint64 n = std::min<qint64>({size, static_cast<qint64>(1 + (seed_ >> 16) % 16), bytes_.size() - pos_});
        std::copy_n(bytes_.constData() + pos_, n, data);
        pos_ += n;
        return n;
    }

private:
    QByteArray bytes_;
    qint64 pos_ = 0;
    unsigned seed_;
};

struct Reading {
    QList<QByteArrayList> rows;
    QList<int> lines;
    QList<size_t> digests;
    QString error;
    QStringList warnings;
};

Reading read(CsvTable& t)
{
    Reading r;
    if (t.ReadHeader({})) {
        while (t.Next()) {
            QByteArrayList fields;
            for (int k = 0; k < t.FieldCount(); ++k)
                fields << QByteArray(t.Bytes(k).constData(), t.Bytes(k).size());
            r.rows << fields;
            r.lines << t.Line();
            r.digests << t.RowDigest();
        }
    }
    r.error = t.error();
    r.warnings = t.warnings();
    FUZZ_CHECK(!r.error.contains(QLatin1Char('\n')));
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray table = FuzzBytes(data + 1, size - 1);
    CsvTable wholeTable(QStringLiteral("t.txt"), table);
    const Reading whole = read(wholeTable);
    Pieces pieces(table, data[0]);
    CsvTable pieceTable(QStringLiteral("t.txt"), &pieces);
    const Reading inPieces = read(pieceTable);
    // Read whole, the encoding is chosen by all of the file; in pieces, by
    // the first piece that is not ASCII. Where both take UTF-8, or both code
    // page 932, they must agree on everything.
    if (whole.warnings != inPieces.warnings)
        return 0;
    // Read whole, bytes of neither encoding are found before anything else;
    // in pieces, where they are, after the rows and faults before them.
    const QLatin1String neither("neither UTF-8 nor code page 932");
    if (inPieces.error.contains(neither))
        FUZZ_CHECK(whole.error.contains(neither));
    if (whole.error.contains(neither))
        return 0;
    FUZZ_CHECK(whole.error == inPieces.error);
    FUZZ_CHECK(whole.rows == inPieces.rows);
    FUZZ_CHECK(whole.lines == inPieces.lines);
    FUZZ_CHECK(whole.digests == inPieces.digests);
    return 0;
}
