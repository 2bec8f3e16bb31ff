// The .hy3 fare data file as the reset reads it, and the table it fills.
#include "FareData.h"
#include "FareFile.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    const FareFileContents contents = DecodeFareFile(bytes);

    // A byte the file lacks reads as 0, in the count as in the records.
    const qint16 declared = static_cast<qint16>((size >= 1 ? data[0] : 0) | (size >= 2 ? data[1] << 8 : 0));
    FUZZ_CHECK(contents.recordCount == declared);
    FUZZ_CHECK(contents.records.size() == qBound(0, static_cast<int>(declared), FareData::kRows));
    // Records read whole need at least their fixed bytes.
    if (!contents.records.isEmpty() && !contents.endedEarly)
        FUZZ_CHECK(bytes.size() >= 2 + contents.records.size() * FareFile::kFixedBytes);
    FUZZ_CHECK(!contents.endedEarly || !contents.records.isEmpty());

    // A count the reset accepts fills exactly its rows; the rest stay empty.
    if (contents.recordCount >= 0 && contents.recordCount <= FareData::kRows) {
        // Left over from an earlier route, in the rows the load must empty.
        FareData table;
        for (const int row : {static_cast<int>(contents.recordCount) + 1, FareData::kRows}) {
            if (row <= FareData::kRows) {
                table.SetFareField(row, 1, QStringLiteral("前の系統"));
                table.SetFareField(row, 2, 9);
                table.SetFareField(row, 3, -1);
                table.SetFareField(row, FareData::kFields, 150);
            }
        }
        LoadFareTable(table, contents.recordCount, contents.records);
        FUZZ_CHECK(table.recordCount == contents.recordCount);
        for (int r = 1; r <= FareData::kRows; ++r)
            FUZZ_CHECK(table.row(r) == (r <= contents.recordCount ? contents.records[r - 1] : FareRecord{}));
    }

    // Written back, records read whole read the same, unless a name held
    // bytes that code page 932 cannot decode (they come back as '?').
    if (contents.endedEarly)
        return 0;
    int unencodable = 0;
    const QByteArray written = EncodeFareFile(contents.records, &unencodable);
    if (unencodable < 0) {
        const FareFileContents again = DecodeFareFile(written);
        FUZZ_CHECK(again.recordCount == contents.records.size());
        FUZZ_CHECK(again.records == contents.records);
        FUZZ_CHECK(!again.endedEarly);
    }
    return 0;
}
