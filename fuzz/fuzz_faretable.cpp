// karuteo-hy3 from-table: a fare table either reads as a route the builder
// makes into fare data, or gives one line naming its line.
#include "FareFile.h"
#include "FareTable.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FareTable::Parsed table = FareTable::Parse(FuzzBytes(data, size));
    if (!table.ok()) {
        FUZZ_CHECK(table.error.startsWith(QLatin1String("line ")));
        FUZZ_CHECK(!table.error.contains(QLatin1Char('\n')));
        FUZZ_CHECK(table.input.stops.isEmpty());
        return 0;
    }
    const int n = static_cast<int>(table.input.stops.size());
    FUZZ_CHECK(n >= 2 && n <= FareData::kRows);
    FUZZ_CHECK(table.input.fares.size() == static_cast<size_t>(n) * n);
    for (bool everyStop : {false, true}) {
        RouteInput input = table.input;
        input.everyStop = everyStop;
        const BuiltRoute route = RouteBuilder::Build(input);
        if (!route.ok()) {
            // Only too many ticket numbers can stop a table that was read.
            FUZZ_CHECK(route.error.startsWith(QLatin1String("the route needs ")));
            continue;
        }
        FUZZ_CHECK(route.records.size() == n);
        for (int k = 0; k < n; ++k)
            FUZZ_CHECK(route.records[k].stopName == table.input.stops[k].name);
        // The names were checked against code page 932: the file keeps them.
        int unencodable = 0;
        const FareFileContents read = DecodeFareFile(EncodeFareFile(route.records, &unencodable));
        FUZZ_CHECK(unencodable == -1);
        FUZZ_CHECK(read.records == route.records);
    }
    return 0;
}
