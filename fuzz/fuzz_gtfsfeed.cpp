// The GTFS reader and the route builder behind karuteo-gtfs: a feed either
// opens or gives one line, and every route it converts is one the reset
// takes. An input starting with "PK" is read as a zip file; any other is
// files of a feed, each after a line "#FILE name".
#include "FareFile.h"
#include "FuzzCheck.h"
#include "GtfsFeed.h"
#include "RouteFiles.h"
#include "TapeFile.h"

namespace {

std::unique_ptr<FeedArchive> archiveOf(const QByteArray& input, QString* error)
{
    if (input.startsWith("PK"))
        return FeedArchive::OpenZip(QStringLiteral("feed.zip"), input, error);
    QHash<QString, QByteArray> files;
    QString current;
    qsizetype pos = 0;
    while (pos < input.size()) {
        qsizetype end = input.indexOf('\n', pos);
        if (end < 0)
            end = input.size();
        const QByteArray line = input.mid(pos, end + 1 - pos);
        if (line.startsWith("#FILE ")) {
            current = QString::fromLatin1(line.mid(6).trimmed());
            files[current];
        } else if (!current.isEmpty()) {
            files[current] += line;
        }
        pos = end + 1;
    }
    return FeedArchive::InMemory(QStringLiteral("feed"), files);
}

void checkOneLine(const QString& error)
{
    FUZZ_CHECK(!error.isEmpty());
    FUZZ_CHECK(!error.contains(QLatin1Char('\n')));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QString error;
    std::unique_ptr<FeedArchive> archive = archiveOf(FuzzBytes(data, size), &error);
    if (!archive) {
        checkOneLine(error);
        return 0;
    }
    const std::unique_ptr<GtfsFeed> feed = GtfsFeed::Open(std::move(archive), &error);
    if (!feed) {
        checkOneLine(error);
        return 0;
    }
    const QList<FeedRoute> routes = feed->Routes();
    // A few routes keep each run short; they do not depend on each other.
    for (const FeedRoute& r : routes.mid(0, 3)) {
        FUZZ_CHECK(r.stopCount >= 0 && r.tripCount >= 0);
        ConvertOptions options;
        options.routeId = r.routeId;
        options.direction = r.directionId == QLatin1String("1") ? 1 : r.directionId == QLatin1String("0") ? 0 : -1;
        const FeedConversion c = feed->Convert(options);
        if (!c.route.ok()) {
            checkOneLine(c.route.error);
            FUZZ_CHECK(c.route.records.isEmpty());
            continue;
        }
        const QList<FareRecord>& records = c.route.records;
        const int n = static_cast<int>(records.size());
        FUZZ_CHECK(n >= 2 && n <= FareData::kRows);
        FUZZ_CHECK(c.route.announcements.size() == n - 1);
        FUZZ_CHECK(records.last().ticketNumber == 0);
        int previous = 1;
        for (int k = 0; k < n - 1; ++k) {
            const int t = records[k].ticketNumber;
            FUZZ_CHECK(k == 0 ? t == 1 : (t == previous || t == previous + 1));
            previous = t;
        }
        for (const FareRecord& rec : records) {
            FUZZ_CHECK(rec.column(150) >= 1 && rec.column(150) <= 3);
            for (int col = previous + 1; col < 150; ++col)
                FUZZ_CHECK(rec.column(col) == 0);
        }
        // Every name was made to fit code page 932, so the file keeps it.
        int unencodable = 0;
        const FareFileContents read = DecodeFareFile(EncodeFareFile(records, &unencodable));
        FUZZ_CHECK(unencodable == -1);
        FUZZ_CHECK(read.records == records);
        const TapeFile::Content tape = TapeFile::Parse(RouteFiles::EncodeTapeFile(c.route.announcements));
        FUZZ_CHECK(tape.ok);
        FUZZ_CHECK(tape.lineCount == n - 1);
    }
    return 0;
}
