// karuteo-hy3's CSV: what it accepts converts to a fare file and back without
// losing anything.
#include "FareFile.h"
#include "FuzzCheck.h"
#include "Hy3Csv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Hy3Csv::Parsed parsed = Hy3Csv::FromCsv(FuzzBytes(data, size));
    if (!parsed.ok()) {
        FUZZ_CHECK(parsed.records.isEmpty());
        FUZZ_CHECK(parsed.errorLine >= 1);
        FUZZ_CHECK(parsed.error.startsWith(QStringLiteral("line %1: ").arg(parsed.errorLine)));
        return 0;
    }
    FUZZ_CHECK(parsed.errorLine == 0);
    FUZZ_CHECK(parsed.records.size() <= FareData::kRows);

    // Every record comes out as a line of all 152 fields, so a short input
    // of many lines grows a hundredfold; the lines do not depend on each
    // other, and the first four records keep the round trips fast.
    const QList<FareRecord> records = parsed.records.mid(0, 4);

    // The canonical CSV reads back as the same records and is its own
    // canonical form.
    const QByteArray csv = Hy3Csv::ToCsv(records);
    const Hy3Csv::Parsed again = Hy3Csv::FromCsv(csv);
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(again.records == records);
    FUZZ_CHECK(Hy3Csv::ToCsv(again.records) == csv);

    // FromCsv promised every name fits code page 932 and its length field,
    // so the fare file keeps every record exactly.
    int unencodable = 0;
    const QByteArray hy3 = EncodeFareFile(records, &unencodable);
    FUZZ_CHECK(unencodable == -1);
    const FareFileContents read = DecodeFareFile(hy3);
    FUZZ_CHECK(read.recordCount == records.size());
    FUZZ_CHECK(read.records == records);
    FUZZ_CHECK(!read.endedEarly);
    return 0;
}
