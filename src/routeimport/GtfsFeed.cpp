/*
 * Reads a GTFS feed into lists whose rows refer to one another by index, tabulates its routes by
 * direction, and converts one route into fare records and a timetable. Open loads stops, routes,
 * trips and then stop times; trips are checked against routes, and stop times against trips and
 * stops, so that order matters. Stop times shrink to counts and a digest for a trip, unless the
 * feed was opened for one route, whose rows are kept. Convert chooses a trip, gathers names,
 * readings and fares, and reads stop_times.txt again from the held archive when rows it needs were
 * not kept.
 */
#include "GtfsFeed.h"

#include "CsvTable.h"
#include "PlatformName.h"
#include "RouteFiles.h"
#include "TripTimetable.h"

#include <QSet>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// One row of stops.txt. Stop times, trips and both id tables refer to it by its position in
// Data::stops, so that list must not be reordered after loading.
struct Stop {
    QString id;
    QString name;
    QString zone;
    QString parentId;
    // Index in Data::stops. It is -1 both for a stop without a parent_station and for one whose
    // parent_station is not in the file; parentId tells the two apart.
    int parent = -1;
    int line = 0;
};

struct Route {
    QString id;
    QString shortName;
    QString longName;
};

// One row of stop_times.txt with its stop resolved to an index. The trip is not stored here,
// because rows are held in lists keyed by the trip's index.
struct StopTime {
    int sequence = 0;
    int stop = 0;
    int line = 0;
    size_t digest = 0;  // of the row, to tell a repeated row from another
    // For the timetable, read on the rows that are kept: seconds of the
    // service day, kNoTime when the row gives none, kBadTime for a text that
    // is no time.
    static constexpr int kBadTime = -2;
    int departure = TimetableTrip::kNoTime;
};

// One row of trips.txt plus a summary of its stop times. The summary is filled in by readStopTimes
// after all trips are loaded, so it means nothing before that.
struct Trip {
    QString id;
    int route = 0;
    QString direction;
    QString headsign;
    QString service;
    // What the route table needs of its stop times; the rows themselves are
    // read again for the route that is converted.
    int stopCount = 0;
    quint64 pattern = 0;  // a digest of the stops in order
    // Indexes in Data::stops of the platforms served, not of their parent stations; both stay -1
    // for a trip without rows.
    int firstStop = -1;
    int lastStop = -1;
    int repeated = 0;         // rows that repeat an earlier row byte for byte
    bool summarized = false;  // its rows came together and are counted
    bool scattered = false;   // its rows come in more than one run
};

// The whole number a field holds, or nothing; a zero fraction ("210.0")
// counts as whole.
std::optional<qint64> wholeNumber(QByteArrayView text)
{
    // A bare trailing dot passes as well: "210." and "210.0" both become "210", while "210.5" is
    // refused at the 5.
    const qsizetype dot = text.indexOf('.');
    if (dot >= 0) {
        for (qsizetype k = dot + 1; k < text.size(); ++k)
            if (text[k] != '0')
                return std::nullopt;
        text.truncate(dot);
    }
    // Twelve characters, the sign included, stay far below the range of qint64, so the loop below
    // cannot overflow. Text that is empty after the cut, such as ".0", counts as no number.
    if (text.isEmpty() || text.size() > 12)
        return std::nullopt;
    const bool negative = text[0] == '-';
    if (negative && text.size() == 1)
        return std::nullopt;
    qint64 value = 0;
    for (qsizetype k = negative ? 1 : 0; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9')
            return std::nullopt;
        value = value * 10 + (text[k] - '0');
    }
    return negative ? -value : value;
}

QString shorten(const QString& text)
{
    return ShownInMessage(text);
}

}  // namespace

namespace {

// Stop ids by their bytes, looked up for every row of stop_times.txt: the
// ids in one block and an open-addressing table of their indexes, so that a
// lookup touches two small arrays instead of a node and a string apiece.
class IdTable {
public:
    // Adds an id without looking for an equal one; Open has already dealt with repeated ids
    // through stopIndex before it calls this.
    void Insert(const QByteArray& id, int index)
    {
        // At most half the slots are ever taken: 64 slots hold 32 ids, and for the next one (32 +
        // 1) * 2 = 66 exceeds 64, so the table doubles. The free slots are what ends the probing
        // in Value and place.
        if ((count_ + 1) * 2 > slots_.size())
            grow();
        // The entry's number is the length of offsets_ before the append. Growing must come
        // earlier and the append later, otherwise grow would place this entry too and it would sit
        // in the table twice.
        place(static_cast<int>(offsets_.size()), hashOf(id));
        offsets_.append(pool_.size());
        pool_ += id;
        indexes_.append(index);
        ++count_;
    }
    // Returns the index given to Insert, or -1 for an unknown id. It probes from the slot the hash
    // points to, so it must use the same hash and step as place.
    int Value(QByteArrayView id) const
    {
        if (slots_.isEmpty())
            return -1;
        // The slot count starts at 64 and doubles, so it is a power of two and the mask both picks
        // a slot and wraps the probe back to 0 at the end.
        const qsizetype mask = slots_.size() - 1;
        for (qsizetype s = static_cast<qsizetype>(hashOf(id)) & mask;; s = (s + 1) & mask) {
            const int e = slots_[s];
            // Entries are not removed, so a free slot proves that the id was not placed further
            // along.
            if (e < 0)
                return -1;
            const qsizetype from = offsets_[e];
            // An entry ends where the next one starts, and the last ends with the pool. With "A1"
            // and "B22" stored, the offsets are 0 and 2 and the pool has 5 bytes, which gives
            // lengths 2 and 3.
            const qsizetype size = (e + 1 < offsets_.size() ? offsets_[e + 1] : pool_.size()) - from;
            if (size == id.size() && std::memcmp(pool_.constData() + from, id.data(), size_t(size)) == 0)
                return indexes_[e];
        }
    }

private:
    static quint64 hashOf(QByteArrayView id)
    {
        quint64 h = 1469598103934665603ull;
        for (const char c : id)
            h = (h ^ static_cast<quint8>(c)) * 1099511628211ull;
        // The mask keeps just the low bits, so higher bits are folded down into them to spread the
        // ids better.
        return h ^ (h >> 29);
    }
    // Puts an entry number in the first free slot from its hash onward. It needs at least one free
    // slot, or the loop would not end; Insert sees to that by growing first.
    void place(int entry, quint64 hash)
    {
        const qsizetype mask = slots_.size() - 1;
        qsizetype s = static_cast<qsizetype>(hash) & mask;
        while (slots_[s] >= 0)
            s = (s + 1) & mask;
        slots_[s] = entry;
    }
    void grow()
    {
        // Filling with -1 also sets the new size. The old positions depended on the old mask, so
        // the slots are wiped and each entry is hashed again from its bytes in the pool.
        slots_.fill(-1, std::max<qsizetype>(64, slots_.size() * 2));
        for (int e = 0; e < offsets_.size(); ++e) {
            const qsizetype from = offsets_[e];
            const qsizetype to = e + 1 < offsets_.size() ? offsets_[e + 1] : pool_.size();
            place(e, hashOf(QByteArrayView(pool_.constData() + from, to - from)));
        }
    }

    // The bytes of the ids one after another, without separators; offsets_ holds where each
    // starts.
    QByteArray pool_;
    QList<qsizetype> offsets_;
    // The caller's index for each entry, parallel to offsets_.
    QList<int> indexes_;
    // Entry numbers, -1 for a free slot. These point into offsets_ and indexes_ and are not the
    // caller's indexes.
    QList<int> slots_;
    int count_ = 0;
};

}  // namespace

struct GtfsFeed::Data {
    QList<Stop> stops;
    QHash<QString, int> stopIndex;
    // The same mapping as stopIndex, keyed by UTF-8 bytes so that rows of stop_times.txt need no
    // conversion to QString. Both must be filled together with the same index.
    IdTable stopIndexBytes;
    QList<Route> routes;
    QHash<QString, int> routeIndex;
    QList<Trip> trips;
    // By trip_id (UTF-8): the index in trips, or for a trip of another
    // route than the one the feed was opened for, -2 - its index in others.
    QHash<QByteArray, int> tripIndexBytes;
    // What is still needed of a trip that is not loaded: the digest to recognise a repeated row,
    // and the route to name in Convert's message.
    struct OtherTrip {
        size_t digest;
        int route;
    };
    QList<OtherTrip> others;
    // Set whenever a route was named at opening, even one that routes.txt does not have; in that
    // case trips stays empty and all trips go to others.
    bool onlyOneRoute = false;
    // The stop times of the trips of the route named when the feed was
    // opened, sorted.
    QHash<int, QList<StopTime>> kept;

    // Reads stop_times.txt: with `summarize`, the per-trip counts of every
    // trip; and the rows of the trips in `collect` into `collected`, as the
    // file has them (sortTimes puts them in order). False with `error` set on
    // a problem.
    bool readStopTimes(const FeedArchive& archive, QList<Trip>* summarize, const QSet<int>& collect,
                       QHash<int, QList<StopTime>>& collected, QStringList* warnings, QString* error) const;
    // Sorts one trip's rows by stop_sequence and drops rows repeated byte for
    // byte (counted in `repeated`); false with `error` set when two other
    // rows have one stop_sequence.
    bool sortTimes(int trip, QList<StopTime>& times, int& repeated, QString* error) const;
    // Expects rows already put through sortTimes: the digest depends on their order, and a
    // repeated row would change both the digest and the count.
    static void summarize(Trip& trip, const QList<StopTime>& times);

    // The trip whose stop sequence the most of these trips share; ties go to
    // the one that comes first. -1 when none has stop times.
    int mainPatternTrip(const QList<int>& trips) const;
    // The name a stop shows: its parent station's, else its own.
    int shownStop(int stop) const { return stops[stop].parent >= 0 ? stops[stop].parent : stop; }
    // Looks one level up: the parent's own parent_station, if it has one, is not followed.
    QString shownName(int stop) const { return stops[shownStop(stop)].name; }
    // The timetable of the converted route: every trip of the route that
    // runs the stop pattern of trip `main`, with its times.
    bool timetableOf(const FeedArchive& archive, int main, BuiltRoute& route, QString* error) const;
};

int GtfsFeed::Data::mainPatternTrip(const QList<int>& tripList) const
{
    struct Pattern {
        int count = 0;
        int firstTrip = -1;
    };
    // The hash finds a pattern's place in the list, while the list keeps the patterns in order of
    // first appearance. Walking the list rather than the hash keeps the result independent of hash
    // order.
    QHash<quint64, int> index;
    QList<Pattern> patterns;
    for (int t : tripList) {
        if (trips[t].stopCount == 0)
            continue;
        auto it = index.find(trips[t].pattern);
        if (it == index.end()) {
            it = index.insert(trips[t].pattern, static_cast<int>(patterns.size()));
            patterns.append({0, t});
        }
        ++patterns[*it].count;
    }
    int best = -1;
    // The strict comparison settles ties: with counts 3, 5, 5 the second pattern is taken and the
    // third does not replace it.
    for (int p = 0; p < patterns.size(); ++p)
        if (best < 0 || patterns[p].count > patterns[best].count)
            best = p;
    return best < 0 ? -1 : patterns[best].firstTrip;
}

bool GtfsFeed::Data::sortTimes(int trip, QList<StopTime>& times, int& repeated, QString* error) const
{
    // After sorting, rows with one stop_sequence are neighbours, so comparing a row with the last
    // one kept is enough to find repeats and conflicts.
    std::stable_sort(times.begin(), times.end(),
                     [](const StopTime& a, const StopTime& b) { return a.sequence < b.sequence; });
    // Kept rows are moved to the front of the same list, and unique is both their number and the
    // next place to write. Sequences 1, 2, 2, 3 with identical rows for 2 leave three rows and add
    // 1 to repeated.
    qsizetype unique = 0;
    for (qsizetype k = 0; k < times.size(); ++k) {
        if (unique > 0 && times[k].sequence == times[unique - 1].sequence) {
            // A row repeated byte for byte says nothing new.
            if (times[k].digest == times[unique - 1].digest && times[k].stop == times[unique - 1].stop) {
                ++repeated;
                continue;
            }
            *error = QStringLiteral("stop_times.txt: line %1: trip %2 has stop_sequence %3 twice")
                         .arg(std::max(times[k].line, times[unique - 1].line))
                         .arg(ShownInMessage(trips[trip].id))
                         .arg(times[k].sequence);
            return false;
        }
        times[unique++] = times[k];
    }
    times.resize(unique);
    return true;
}

void GtfsFeed::Data::summarize(Trip& trip, const QList<StopTime>& times)
{
    trip.stopCount = static_cast<int>(times.size());
    // Mixes the stop indexes in order, so the same stops in another order normally give another
    // digest. Times and stop_sequence values stay out: trips numbered 1, 2, 3 and 10, 20, 30 over
    // the same stops share a pattern.
    quint64 h = 1469598103934665603ull;
    for (const StopTime& st : times)
        h = (h ^ static_cast<quint32>(st.stop)) * 1099511628211ull;
    trip.pattern = h ^ (quint64(times.size()) << 40);
    // The rows are in stop_sequence order here, so the ends of the list are the ends of the
    // journey.
    trip.firstStop = times.isEmpty() ? -1 : times.first().stop;
    trip.lastStop = times.isEmpty() ? -1 : times.last().stop;
    trip.summarized = true;
}

// Works in one pass: rows of a trip gather in run until the trip_id changes, then endRun files
// them. Trips whose rows turn up in several runs get a second pass at the end. With summaries
// null, just the rows asked for in collect are gathered, unsorted, and no second pass follows.
bool GtfsFeed::Data::readStopTimes(const FeedArchive& archive, QList<Trip>* summaries, const QSet<int>& collect,
                                   QHash<int, QList<StopTime>>& collected, QStringList* warnings, QString* error) const
{
    bool found = false;
    const std::unique_ptr<FeedFile> file = archive.OpenFile(QStringLiteral("stop_times.txt"), &found, error);
    if (!file) {
        if (!found)
            *error = QStringLiteral("stop_times.txt: the feed has no such file, and it is required");
        return false;
    }
    const bool summarizing = summaries != nullptr;
    CsvTable t(QStringLiteral("stop_times.txt"), file.get());
    if (!t.ReadHeader({QStringLiteral("trip_id"), QStringLiteral("stop_id"), QStringLiteral("stop_sequence")})) {
        *error = t.error();
        return false;
    }
    const int cTrip = t.Column(QStringLiteral("trip_id"));
    const int cStop = t.Column(QStringLiteral("stop_id"));
    const int cSequence = t.Column(QStringLiteral("stop_sequence"));
    const int cDeparture = t.Column(QStringLiteral("departure_time"));
    const int cArrival = t.Column(QStringLiteral("arrival_time"));
    // Rows of one trip come together in most feeds; the run being read.
    QByteArray lastTripId;
    // The trip of the current run: an index in trips, -1 before the first row, or -2 and below for
    // a trip held in others.
    int lastTrip = -1;
    QList<StopTime> run;
    QSet<int> scattered;
    // Closes the current run; false means that error is set. It is called at each change of trip
    // and once more after the loop, since no change of trip follows the last run.
    auto endRun = [&]() {
        if (lastTrip < 0)
            return true;
        if (!summarizing && !collect.contains(lastTrip))
            return true;
        // The rows are appended before the run is sorted below, so a scattered trip simply
        // collects its runs here. The caller sorts the whole.
        if (collect.contains(lastTrip))
            collected[lastTrip] += run;
        if (summarizing) {
            Trip& trip = (*summaries)[lastTrip];
            // A second run of the same trip shows up because the first one already left a summary.
            // With rows of A, A, B, A, trip A is summarized after two rows and marked at its last
            // one. That early summary covers part of the trip and is replaced after the second
            // pass.
            if (trip.summarized || trip.scattered) {
                trip.scattered = true;
                scattered.insert(lastTrip);
            } else {
                int repeated = 0;
                if (!sortTimes(lastTrip, run, repeated, error))
                    return false;
                trip.repeated = repeated;
                summarize(trip, run);
            }
        }
        run.clear();
        return true;
    };
    while (t.Next()) {
        const QByteArray& tripId = t.Bytes(cTrip);
        // Before the first row lastTrip is -1, so endRun has nothing to do and the first trip_id
        // is looked up.
        if (lastTrip < 0 || tripId != lastTripId) {
            if (!endRun())
                return false;
            lastTrip = tripIndexBytes.value(tripId, -1);
            // Building the array from a pointer and a length gives it bytes of its own, so the
            // comparison with the next row does not depend on the table's buffer.
            lastTripId = QByteArray(tripId.constData(), tripId.size());
            // Just -1 means unknown. Values from -2 down belong to known trips of other routes,
            // whose rows still go through the stop and sequence checks below.
            if (lastTrip == -1) {
                *error = t.Problem(
                    QStringLiteral("trip_id %1 is not in trips.txt").arg(ShownInMessage(QString::fromUtf8(tripId))));
                return false;
            }
        }
        const int stop = stopIndexBytes.Value(t.Bytes(cStop));
        if (stop < 0) {
            *error = t.Problem(QStringLiteral("stop_id %1 is not in stops.txt").arg(ShownInMessage(t.Text(cStop))));
            return false;
        }
        const QByteArray sequenceText = t.Bytes(cSequence);
        const std::optional<qint64> sequence = wholeNumber(sequenceText);
        // wholeNumber would take "3.0" as 3, so the dot is tested separately. The upper bound is
        // the largest int, which makes the cast into StopTime::sequence lossless.
        if (!sequence || *sequence < 0 || *sequence > 0x7FFFFFFF || sequenceText.contains('.')) {
            *error = t.Problem(QStringLiteral("stop_sequence \"%1\" is not a whole number from 0")
                                   .arg(ShownInMessage(t.Text(cSequence))));
            return false;
        }
        // The rows of another route's trips are checked, not kept.
        if (lastTrip >= 0 && collect.contains(lastTrip)) {
            // The timetable takes the departure, else the arrival.
            const QByteArray given = t.Bytes(cDeparture).isEmpty() ? t.Bytes(cArrival) : t.Bytes(cDeparture);
            // Any result below kNoTime is stored as kBadTime, which lets timetableOf tell an
            // unreadable time from an absent one and warn about it. A bad time does not stop the
            // reading.
            const int time = TripTime::Parse(QString::fromUtf8(given));
            run.append({static_cast<int>(*sequence), stop, t.Line(), t.RowDigest(),
                        time < TimetableTrip::kNoTime ? StopTime::kBadTime : time});
        } else if (lastTrip >= 0 && summarizing) {
            // For counting alone the times are not parsed, and departure keeps its default.
            run.append({static_cast<int>(*sequence), stop, t.Line(), t.RowDigest()});
        }
    }
    // The loop ends both at the end of the file and on a broken row, so the error has to be looked
    // at before the last run is filed.
    if (!t.error().isEmpty()) {
        *error = t.error();
        return false;
    }
    if (!endRun())
        return false;
    // The later passes over the same file give null here, so its warnings are not reported twice.
    if (warnings)
        *warnings << t.warnings();
    if (!summarizing)
        return true;
    // Trips whose rows are spread over the file are read again, alone.
    QSet<int> rest;
    // Trips in collect already have all their rows in collected and need no second pass.
    for (int s : std::as_const(scattered))
        if (!collect.contains(s))
            rest.insert(s);
    QHash<int, QList<StopTime>> again;
    // This call goes one level deep at most, because without summaries it returns before it gets
    // here.
    if (!rest.isEmpty() && !readStopTimes(archive, nullptr, rest, again, nullptr, error))
        return false;
    for (int s : std::as_const(scattered)) {
        // A copy is sorted, so collected keeps its rows as the file has them, which is what the
        // caller expects.
        QList<StopTime> times = collect.contains(s) ? collected[s] : again[s];
        int repeated = 0;
        if (!sortTimes(s, times, repeated, error))
            return false;
        (*summaries)[s].repeated = repeated;
        // Overwrites the summary made from the trip's first run with one of all its rows.
        summarize((*summaries)[s], times);
    }
    return true;
}

GtfsFeed::GtfsFeed() : d_(std::make_unique<Data>())
{
}
// Defaulted here rather than in the header because destroying the unique_ptr needs the full
// definition of Data.
GtfsFeed::~GtfsFeed() = default;

// Joins all ASCII and full-width digits of the name, whatever stands between them, and drops
// leading zeros. "A-05" gives 5, "１２" gives 12 and "1-2" also gives 12. The result 0 means that
// the name yields no usable number.
int GtfsFeed::NumberFromName(const QString& shortName)
{
    QString digits;
    for (const QChar c : shortName) {
        if (c >= u'0' && c <= u'9')
            digits += c;
        else if (c >= u'０' && c <= u'９')
            digits += QChar(u'0' + (c.unicode() - u'０'));
    }
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    // Five digits at most, so toInt cannot overflow; "123456" gives 0 rather than a shortened
    // number.
    if (digits.isEmpty() || digits.size() > 5)
        return 0;
    const int n = digits.toInt();
    return n <= RouteFiles::kMaxNumber ? n : 0;
}

std::unique_ptr<GtfsFeed> GtfsFeed::Open(const QString& path, QString* error, const QString& keepRoute)
{
    std::unique_ptr<FeedArchive> archive = FeedArchive::Open(path, error);
    if (!archive)
        return nullptr;
    return Open(std::move(archive), error, keepRoute);
}

namespace {

// Opens a required file of the feed; nullptr with `error` set when it is
// missing or unreadable.
std::unique_ptr<FeedFile> openRequired(const FeedArchive& archive, const QString& name, QString* error)
{
    bool found = false;
    QString readError;
    std::unique_ptr<FeedFile> file = archive.OpenFile(name, &found, &readError);
    if (!readError.isEmpty())
        *error = readError;
    else if (!found)
        *error = QStringLiteral("%1: the feed has no such file, and it is required").arg(name);
    return file;
}

// Counts the rows of a file that repeat an earlier row byte for byte.
class Repeats {
public:
    explicit Repeats(const QString& file) : file_(file) {}
    void Add(int n = 1) { count_ += n; }
    // Adds one warning for the whole file however many rows repeat, and none when the count is 0.
    void Report(QStringList& warnings) const
    {
        if (count_ == 1)
            warnings << QStringLiteral("%1: 1 line repeats an earlier line and is ignored").arg(file_);
        else if (count_ > 1)
            warnings << QStringLiteral("%1: %2 lines repeat an earlier line and are ignored").arg(file_).arg(count_);
    }

private:
    QString file_;
    int count_ = 0;
};

}  // namespace

// Loads the whole feed or nothing: any problem returns nullptr with error set, and the half-filled
// feed is dropped. With keepRoute given, trips of other routes are reduced to a digest and a
// route. The archive moves into the feed at the end, so that Convert can read from it later.
std::unique_ptr<GtfsFeed> GtfsFeed::Open(std::unique_ptr<FeedArchive> archive, QString* error, const QString& keepRoute)
{
    std::unique_ptr<GtfsFeed> feed(new GtfsFeed);
    Data& d = *feed->d_;

    {
        const std::unique_ptr<FeedFile> file = openRequired(*archive, QStringLiteral("stops.txt"), error);
        if (!file)
            return nullptr;
        CsvTable t(QStringLiteral("stops.txt"), file.get());
        if (!t.ReadHeader({QStringLiteral("stop_id"), QStringLiteral("stop_name")})) {
            *error = t.error();
            return nullptr;
        }
        const int cId = t.Column(QStringLiteral("stop_id"));
        const int cName = t.Column(QStringLiteral("stop_name"));
        const int cZone = t.Column(QStringLiteral("zone_id"));
        const int cParent = t.Column(QStringLiteral("parent_station"));
        // Parallel to Data::stops: the digest at an index belongs to the stop there. A repeated
        // row must skip both appends, or the two would drift apart.
        QList<size_t> digests;
        Repeats repeats(QStringLiteral("stops.txt"));
        while (t.Next()) {
            Stop s{t.Text(cId), t.Text(cName), t.Text(cZone), t.Text(cParent), -1, t.Line()};
            if (s.id.isEmpty()) {
                *error = t.Problem(QStringLiteral("the stop_id is empty"));
                return nullptr;
            }
            // The same id is accepted again if the whole row matches the first one, and is then
            // dropped and counted. A row that differs in any way makes the id ambiguous and ends
            // the loading.
            if (const auto it = d.stopIndex.constFind(s.id); it != d.stopIndex.constEnd()) {
                if (digests[*it] == t.RowDigest()) {
                    repeats.Add();
                    continue;
                }
                *error = t.Problem(QStringLiteral("stop_id %1 is given twice").arg(shorten(s.id)));
                return nullptr;
            }
            d.stopIndex.insert(s.id, static_cast<int>(d.stops.size()));
            d.stopIndexBytes.Insert(s.id.toUtf8(), static_cast<int>(d.stops.size()));
            d.stops.append(s);
            digests.append(t.RowDigest());
        }
        if (!t.error().isEmpty()) {
            *error = t.error();
            return nullptr;
        }
        feed->warnings_ << t.warnings();
        repeats.Report(feed->warnings_);
        // Parents are resolved after the whole file is read, since a platform may be listed before
        // its station. An unknown parent is not an error here; Convert warns if the stop is used.
        for (Stop& s : d.stops)
            if (!s.parentId.isEmpty())
                s.parent = d.stopIndex.value(s.parentId, -1);
    }

    {
        const std::unique_ptr<FeedFile> file = openRequired(*archive, QStringLiteral("routes.txt"), error);
        if (!file)
            return nullptr;
        CsvTable t(QStringLiteral("routes.txt"), file.get());
        if (!t.ReadHeader({QStringLiteral("route_id")})) {
            *error = t.error();
            return nullptr;
        }
        const int cId = t.Column(QStringLiteral("route_id"));
        const int cShort = t.Column(QStringLiteral("route_short_name"));
        const int cLong = t.Column(QStringLiteral("route_long_name"));
        QList<size_t> digests;
        Repeats repeats(QStringLiteral("routes.txt"));
        while (t.Next()) {
            Route r{t.Text(cId), t.Text(cShort), t.Text(cLong)};
            if (const auto it = d.routeIndex.constFind(r.id); it != d.routeIndex.constEnd()) {
                if (digests[*it] == t.RowDigest()) {
                    repeats.Add();
                    continue;
                }
                *error = t.Problem(QStringLiteral("route_id %1 is given twice").arg(shorten(r.id)));
                return nullptr;
            }
            d.routeIndex.insert(r.id, static_cast<int>(d.routes.size()));
            d.routes.append(r);
            digests.append(t.RowDigest());
        }
        if (!t.error().isEmpty()) {
            *error = t.error();
            return nullptr;
        }
        feed->warnings_ << t.warnings();
        repeats.Report(feed->warnings_);
    }

    {
        const std::unique_ptr<FeedFile> file = openRequired(*archive, QStringLiteral("trips.txt"), error);
        if (!file)
            return nullptr;
        CsvTable t(QStringLiteral("trips.txt"), file.get());
        if (!t.ReadHeader({QStringLiteral("route_id"), QStringLiteral("trip_id")})) {
            *error = t.error();
            return nullptr;
        }
        const int cRoute = t.Column(QStringLiteral("route_id"));
        const int cId = t.Column(QStringLiteral("trip_id"));
        const int cDirection = t.Column(QStringLiteral("direction_id"));
        const int cHeadsign = t.Column(QStringLiteral("trip_headsign"));
        const int cService = t.Column(QStringLiteral("service_id"));
        QList<size_t> digests;
        Repeats repeats(QStringLiteral("trips.txt"));
        // A route that routes.txt does not have leaves this at -1. No trip's route equals that, so
        // all trips then go to others.
        const int kept = keepRoute.isEmpty() ? -1 : d.routeIndex.value(keepRoute, -1);
        d.onlyOneRoute = !keepRoute.isEmpty();
        // Trips share a few directions and headsigns: one copy of each.
        QSet<QString> texts;
        // QSet::insert returns the element already in the set when there is an equal one. Trips
        // thus hold implicitly shared copies of one string instead of separate buffers with the
        // same text.
        auto shared = [&texts](const QString& text) { return *texts.insert(text); };
        while (t.Next()) {
            const QString routeId = t.Text(cRoute);
            const int route = d.routeIndex.value(routeId, -1);
            if (route < 0) {
                *error = t.Problem(QStringLiteral("route_id %1 is not in routes.txt").arg(shorten(routeId)));
                return nullptr;
            }
            const QByteArray id = t.Bytes(cId);
            if (const auto it = d.tripIndexBytes.constFind(id); it != d.tripIndexBytes.constEnd()) {
                // digests runs parallel to trips alone; trips of other routes keep their digest in
                // others. Their code is -2 minus the position, so -4 stands for -2 - (-4) = 2, the
                // third entry.
                if ((*it >= 0 ? digests[*it] : d.others[-2 - *it].digest) == t.RowDigest()) {
                    repeats.Add();
                    continue;
                }
                *error = t.Problem(QStringLiteral("trip_id %1 is given twice").arg(shorten(t.Text(cId))));
                return nullptr;
            }
            const QByteArray key(id.constData(), id.size());
            if (d.onlyOneRoute && route != kept) {
                // The code has to start at -2, because -1 is what a failed lookup returns.
                d.tripIndexBytes.insert(key, -2 - static_cast<int>(d.others.size()));
                d.others.append({t.RowDigest(), route});
                continue;
            }
            Trip trip;
            // This number becomes the trip's index, and the mapping, trips and digests must be
            // extended together for it to hold.
            trip.id = t.Text(cId);
            trip.route = route;
            trip.direction = shared(t.Text(cDirection));
            trip.headsign = shared(t.Text(cHeadsign));
            trip.service = shared(t.Text(cService));
            d.tripIndexBytes.insert(key, static_cast<int>(d.trips.size()));
            d.trips.append(trip);
            digests.append(t.RowDigest());
        }
        if (!t.error().isEmpty()) {
            *error = t.error();
            return nullptr;
        }
        feed->warnings_ << t.warnings();
        repeats.Report(feed->warnings_);
    }

    // Opened for one route, only its trips are in trips, and kept whole.
    QSet<int> keep;
    if (d.onlyOneRoute)
        for (int t = 0; t < d.trips.size(); ++t)
            keep.insert(t);
    QStringList stopTimeWarnings;
    // Needs stopIndexBytes and tripIndexBytes complete, as it turns the ids of each row into
    // indexes.
    if (!d.readStopTimes(*archive, &d.trips, keep, d.kept, &stopTimeWarnings, error))
        return nullptr;
    // readStopTimes hands the kept rows over in file order, and Convert and timetableOf use them
    // without sorting again. The repeats dropped here are not reported from this count, since
    // Trip::repeated already has them.
    for (auto it = d.kept.begin(); it != d.kept.end(); ++it) {
        int repeated = 0;
        if (!d.sortTimes(it.key(), *it, repeated, error))
            return nullptr;
    }
    feed->warnings_ << stopTimeWarnings;
    Repeats repeats(QStringLiteral("stop_times.txt"));
    for (const Trip& trip : std::as_const(d.trips))
        repeats.Add(trip.repeated);
    repeats.Report(feed->warnings_);

    feed->archive_ = std::move(archive);
    return feed;
}

// Gives one row for each route and direction, with stop count and end stops taken from the
// commonest pattern. In a feed opened for one route the other routes are listed too, with a trip
// count of 0.
QList<FeedRoute> GtfsFeed::Routes() const
{
    const Data& d = *d_;
    // Trips are sorted into their routes once, so the loop over routes need not go through all
    // trips each time.
    QList<QList<int>> tripsOf(d.routes.size());
    for (int t = 0; t < d.trips.size(); ++t)
        tripsOf[d.trips[t].route].append(t);

    QList<FeedRoute> table;
    for (int r = 0; r < d.routes.size(); ++r) {
        const Route& route = d.routes[r];
        QStringList directions;
        for (int t : tripsOf[r])
            if (!directions.contains(d.trips[t].direction))
                directions << d.trips[t].direction;
        std::sort(directions.begin(), directions.end());
        // A route without trips still gets one row, with an empty direction.
        if (directions.isEmpty())
            directions << QString();
        for (const QString& direction : directions) {
            FeedRoute row;
            row.routeId = route.id;
            const int number = NumberFromName(route.shortName);
            row.boardNumber = number > 0 ? QString::number(number) : QStringLiteral("-");
            row.shortName = route.shortName;
            row.longName = route.longName;
            row.directionId = direction;
            QList<int> trips;
            for (int t : tripsOf[r])
                if (d.trips[t].direction == direction)
                    trips << t;
            row.tripCount = static_cast<int>(trips.size());
            const int main = d.mainPatternTrip(trips);
            // Trips without stop times count in tripCount, but when all of them lack stop times
            // the stop fields keep their defaults.
            if (main >= 0) {
                row.stopCount = d.trips[main].stopCount;
                row.firstStop = d.shownName(d.trips[main].firstStop);
                row.lastStop = d.shownName(d.trips[main].lastStop);
            }
            table.append(row);
        }
    }
    return table;
}

namespace {

// Readings (ja-Hrkt) from translations.txt in either layout: GTFS-JP's
// trans_id,lang,translation, where trans_id is the text itself, and GTFS's
// table_name,field_name,language,translation,record_id,field_value.
struct Readings {
    // Readings keyed by the text they belong to; these serve stop names, the destination and the
    // builder's word readings alike.
    QHash<QString, QString> byText;
    // Readings given for one stop_id. Convert prefers these to byText, as two stops can share a
    // spelling and be read differently.
    QHash<QString, QString> byStopId;

    QString error;
    QStringList warnings;

    void Read(const FeedArchive& archive)
    {
        bool found = false;
        const QString name = QStringLiteral("translations.txt");
        const std::unique_ptr<FeedFile> file = archive.OpenFile(name, &found, &error);
        if (!file)
            return;
        CsvTable t(name, file.get());
        // No column is required yet, because the layout is not known until the header has been
        // read. The presence of trans_id then decides between the two.
        if (!t.ReadHeader({})) {
            // An empty file says as little as none.
            if (!t.Empty())
                error = t.error();
            return;
        }
        const QString kana = QStringLiteral("ja-Hrkt");
        if (t.Column(QStringLiteral("trans_id")) >= 0) {
            const int cId = t.Column(QStringLiteral("trans_id"));
            const int cLang = t.Column(QStringLiteral("lang"));
            const int cText = t.Column(QStringLiteral("translation"));
            if (cLang < 0 || cText < 0) {
                error = t.ProblemAt(t.Line(), QStringLiteral("broken header: GTFS-JP translations need the columns "
                                                             "trans_id, lang and translation"));
                return;
            }
            // The first reading of a text wins; later rows for the same text are passed over.
            while (t.Next())
                if (t.Text(cLang) == kana && !byText.contains(t.Text(cId)))
                    byText.insert(t.Text(cId), t.Text(cText));
        } else {
            const int cTable = t.Column(QStringLiteral("table_name"));
            const int cField = t.Column(QStringLiteral("field_name"));
            const int cLang = t.Column(QStringLiteral("language"));
            const int cText = t.Column(QStringLiteral("translation"));
            const int cRecord = t.Column(QStringLiteral("record_id"));
            const int cValue = t.Column(QStringLiteral("field_value"));
            if (cTable < 0 || cField < 0 || cLang < 0 || cText < 0) {
                error = t.ProblemAt(t.Line(), QStringLiteral("broken header: translations need either trans_id, "
                                                             "lang, translation or table_name, field_name, "
                                                             "language, translation"));
                return;
            }
            while (t.Next()) {
                if (t.Text(cLang) != kana)
                    continue;
                const QString reading = t.Text(cText);
                const QString record = t.Text(cRecord);
                // A row with a record_id speaks of one record, and just those for stop_name in
                // stops are used. A row without one applies by its field_value, whatever table and
                // field it names.
                if (!record.isEmpty()) {
                    if (t.Text(cTable) == QLatin1String("stops") && t.Text(cField) == QLatin1String("stop_name")
                        && !byStopId.contains(record))
                        byStopId.insert(record, reading);
                } else if (!t.Text(cValue).isEmpty() && !byText.contains(t.Text(cValue))) {
                    byText.insert(t.Text(cValue), reading);
                }
            }
        }
        if (!t.error().isEmpty())
            error = t.error();
        warnings << t.warnings();
    }
};

// The fare rules of one route, by how many of route, origin and destination
// they name.
class FareRules {
public:
    QString error;
    QStringList warnings;

    // Reads the rules that can match this route and the zones zone() has
    // been given; the others are checked and dropped, so that a feed of a
    // million rules takes the memory of the route's.
    void Read(const FeedArchive& archive, const QString& routeId)
    {
        bool found = false;
        std::unique_ptr<FeedFile> file = archive.OpenFile(QStringLiteral("fare_attributes.txt"), &found, &error);
        if (!error.isEmpty())
            return;
        // Used both for an absent file and for an empty one, which holds no fares either.
        const QString missing =
            QStringLiteral("fare_attributes.txt: the feed has no such file, and it is required for fares");
        if (!file) {
            error = missing;
            return;
        }
        // Keyed by UTF-8 bytes, so that the fare_id of each rule can be looked up without a
        // conversion.
        QHash<QByteArray, int> prices;
        {
            CsvTable t(QStringLiteral("fare_attributes.txt"), file.get());
            if (!t.ReadHeader({QStringLiteral("fare_id"), QStringLiteral("price")})) {
                error = t.Empty() ? missing : t.error();
                return;
            }
            const int cId = t.Column(QStringLiteral("fare_id"));
            const int cPrice = t.Column(QStringLiteral("price"));
            QHash<QByteArray, size_t> digests;
            int repeated = 0;
            while (t.Next()) {
                const QString id = t.Text(cId);
                const std::optional<qint64> price = wholeNumber(t.Bytes(cPrice));
                if (!price || *price < 0 || *price > 32767) {
                    error = t.Problem(QStringLiteral("the price \"%1\" of fare %2 is no whole number of yen from 0 to "
                                                     "32767")
                                          .arg(shorten(t.Text(cPrice)), shorten(id)));
                    return;
                }
                const QByteArray key = id.toUtf8();
                if (prices.contains(key)) {
                    if (digests.value(key) == t.RowDigest()) {
                        ++repeated;
                        continue;
                    }
                    error = t.Problem(QStringLiteral("fare_id %1 is given twice").arg(shorten(id)));
                    return;
                }
                prices.insert(key, static_cast<int>(*price));
                digests.insert(key, t.RowDigest());
            }
            if (!t.error().isEmpty()) {
                error = t.error();
                return;
            }
            warnings << t.warnings();
            if (repeated == 1)
                warnings << QStringLiteral("fare_attributes.txt: 1 line repeats an earlier line and is ignored");
            else if (repeated > 1)
                warnings << QStringLiteral("fare_attributes.txt: %1 lines repeat an earlier line and are ignored")
                                .arg(repeated);
        }

        file = archive.OpenFile(QStringLiteral("fare_rules.txt"), &found, &error);
        if (!error.isEmpty())
            return;
        // Without rules, a single fare holds for every pair of stops. With none or several there
        // is no way to tell which applies, so no pair gets a fare and a warning says why.
        auto noRules = [&] {
            if (prices.size() == 1)
                flat_ = *prices.begin();
            else
                warnings << QStringLiteral(
                                "fare_rules.txt is missing and fare_attributes.txt holds %1 fares, so no "
                                "stop pair has a fare")
                                .arg(prices.size());
        };
        if (!file)
            return noRules();
        CsvTable t(QStringLiteral("fare_rules.txt"), file.get());
        if (!t.ReadHeader({QStringLiteral("fare_id")})) {
            if (t.Empty())
                return noRules();
            error = t.error();
            return;
        }
        const int cId = t.Column(QStringLiteral("fare_id"));
        const int cRoute = t.Column(QStringLiteral("route_id"));
        const int cOrigin = t.Column(QStringLiteral("origin_id"));
        const int cDestination = t.Column(QStringLiteral("destination_id"));
        const int cContains = t.Column(QStringLiteral("contains_id"));
        const QByteArray route8 = routeId.toUtf8();
        int containsRows = 0;
        while (t.Next()) {
            const auto price = prices.constFind(t.Bytes(cId));
            // Tested before any filter, so a rule with an unknown fare_id ends the reading even if
            // it belongs to another route.
            if (price == prices.constEnd()) {
                error = t.Problem(QStringLiteral("fare_id %1 is not in fare_attributes.txt").arg(shorten(t.Text(cId))));
                return;
            }
            // Such rows are left out altogether rather than read without their contains_id, which
            // would make them match more journeys than they name. They are counted for the warning
            // whatever their route.
            if (!t.Bytes(cContains).isEmpty()) {
                ++containsRows;
                continue;
            }
            const QByteArray& route = t.Bytes(cRoute);
            // An empty route_id applies to all routes and stays; a rule naming another route can't
            // match.
            if (!route.isEmpty() && route != route8)
                continue;
            const int origin = knownZone(t.Bytes(cOrigin));
            const int destination = knownZone(t.Bytes(cDestination));
            // Zone 0 means that the rule leaves the field open and is kept, while -1 names a zone
            // where this route has no stop.
            if (origin < 0 || destination < 0)
                continue;
            // The rules left name either this route or none, so one bit is enough for the route.
            // Of several rules with the same fields the cheapest stays.
            const quint64 k = key(!route.isEmpty(), origin, destination);
            auto it = best_.find(k);
            if (it == best_.end())
                best_.insert(k, *price);
            else
                *it = std::min(*it, *price);
        }
        if (!t.error().isEmpty()) {
            error = t.error();
            return;
        }
        warnings << t.warnings();
        if (containsRows > 0)
            warnings << QStringLiteral(
                            "fare_rules.txt: %1 row%2 with a contains_id skipped (fares by the zones a "
                            "trip passes are not read)")
                            .arg(containsRows)
                            .arg(containsRows == 1 ? "" : "s");
    }

    // The zone zone() was given, 0 for none, -1 for a zone of no stop of
    // the route.
    int knownZone(const QByteArray& id) const
    {
        if (id.isEmpty())
            return 0;
        return zonesBytes_.value(id, -1);
    }

    // The interned zone, 0 for none.
    int zone(const QString& id)
    {
        if (id.isEmpty())
            return 0;
        auto it = zones_.find(id);
        if (it == zones_.end()) {
            it = zones_.insert(id, static_cast<int>(zones_.size()) + 1);
            zonesBytes_.insert(id.toUtf8(), *it);
        }
        return *it;
    }

    // The fare between stops of these zones: of the rules that match, the
    // one naming the most fields, then the lowest price.
    int Fare(int origin, int destination) const
    {
        // Set when the feed has one fare and no rules; the zones then play no part.
        if (flat_ >= 0)
            return flat_;
        int bestSpecific = -1;
        int bestPrice = RouteInput::kNoFare;
        // Tries each mix of named and open fields, up to eight lookups. A rule for both zones at
        // 250 beats one for the route alone at 200, since it names two fields against one. Between
        // route with origin at 180 and origin with destination at 170, both naming two, the 170
        // wins.
        for (int r = 0; r < 2; ++r) {
            for (int o : {origin, 0}) {
                for (int d : {destination, 0}) {
                    const auto it = best_.constFind(key(r, o, d));
                    if (it == best_.constEnd())
                        continue;
                    const int specific = r + (o != 0) + (d != 0);
                    if (specific > bestSpecific || (specific == bestSpecific && *it < bestPrice)) {
                        bestSpecific = specific;
                        bestPrice = *it;
                    }
                }
                // Without an origin zone the second turn would repeat the same lookups, as both
                // values are 0.
                if (origin == 0)
                    break;
            }
        }
        return bestPrice;
    }

private:
    static quint64 key(int route, int origin, int destination)
    {
        // Destination takes bits 0 to 30, origin bits 31 to 61 and route bit 62. Zone numbers are
        // non-negative ints and fit in 31 bits, so the parts cannot overlap; -1 must not be passed
        // in.
        return (quint64(route) << 62) | (quint64(origin) << 31) | quint64(destination);
    }

    QHash<QString, int> zones_;
    QHash<QByteArray, int> zonesBytes_;
    // The lowest price for each combination of route, origin and destination, packed by key().
    QHash<quint64, int> best_;
    // The one fare for all pairs, or -1 when rules decide. Prices start at 0, so -1 cannot be a
    // fare.
    int flat_ = -1;
};

// A stop named by its platform is named as the stop; the feed's reading of
// the bare name comes first, else its reading of the platform, trimmed too.
void TrimPlatform(RouteStop& stop, const QHash<QString, QString>& readingOf)
{
    // A name that Trim leaves alone keeps its reading too, so just names that really lose a
    // platform are touched.
    const QString bare = PlatformName::Trim(stop.name);
    if (bare == stop.name)
        return;
    stop.name = bare;
    stop.reading = readingOf.value(bare, PlatformName::TrimReading(stop.reading));
}

}  // namespace

// Picks the trip, turns its stop times into stops with names, readings and zones, fills the fare
// matrix and hands it all to RouteBuilder. Problems come back in out.route.error. The timetable is
// added last, since it takes its stop names from the finished records.
FeedConversion GtfsFeed::Convert(const ConvertOptions& options) const
{
    const Data& d = *d_;
    FeedConversion out;
    auto fail = [&out](const QString& error) {
        out.route.error = error;
        return out;
    };

    const int route = d.routeIndex.value(options.routeId, -1);
    if (route < 0)
        return fail(QStringLiteral("routes.txt: there is no route_id %1").arg(shorten(options.routeId)));
    // In a feed opened for one route all entries of trips have that route, so the first one tells
    // which it was.
    if (d.onlyOneRoute && (d.trips.isEmpty() ? -1 : d.trips.first().route) != route && !d.trips.isEmpty())
        return fail(QStringLiteral("route %1: the feed was read for another route").arg(shorten(options.routeId)));
    out.suggestedNumber = NumberFromName(d.routes[route].shortName);

    int main = -1;
    if (!options.tripId.isEmpty()) {
        main = d.tripIndexBytes.value(options.tripId.toUtf8(), -1);
        if (main == -1)
            return fail(QStringLiteral("trips.txt: there is no trip_id %1").arg(shorten(options.tripId)));
        // A trip that was not loaded is looked up in others, where the code -3 means entry 1, so
        // that the message can name its route.
        const int tripRoute = main >= 0 ? d.trips[main].route : d.others[-2 - main].route;
        if (tripRoute != route)
            return fail(QStringLiteral("trips.txt: trip %1 runs on route %2, not on %3")
                            .arg(shorten(options.tripId), shorten(d.routes[tripRoute].id), shorten(options.routeId)));
        if (d.trips[main].stopCount == 0)
            return fail(QStringLiteral("stop_times.txt: trip %1 has no stop times").arg(shorten(options.tripId)));
    } else {
        QList<int> trips;
        for (int t = 0; t < d.trips.size(); ++t)
            if (d.trips[t].route == route
                && (options.direction < 0 || d.trips[t].direction == QString::number(options.direction)))
                trips << t;
        main = d.mainPatternTrip(trips);
        if (main < 0)
            return fail(
                options.direction < 0
                    ? QStringLiteral("trips.txt: route %1 has no trip with stop times").arg(shorten(options.routeId))
                    : QStringLiteral("trips.txt: route %1 has no trip with stop times in direction %2")
                          .arg(shorten(options.routeId))
                          .arg(options.direction));
    }
    // The stop times of the one trip, kept when the feed was opened for
    // this route, else read again.
    QList<StopTime> times = d.kept.value(main);
    // Rows read again arrive in file order and have to go through sortTimes, while those in kept
    // were sorted by Open.
    if (!d.kept.contains(main)) {
        QHash<int, QList<StopTime>> collected;
        QString error;
        int repeated = 0;
        if (!d.readStopTimes(*archive_, nullptr, {main}, collected, nullptr, &error)
            || !d.sortTimes(main, collected[main], repeated, &error))
            return fail(error);
        times = collected[main];
    }

    Readings readings;
    readings.Read(*archive_);
    if (!readings.error.isEmpty())
        return fail(readings.error);
    // Created before the loop over the stops, because that loop numbers the route's zones and Read
    // relies on those numbers.
    FareRules rules;

    RouteInput input;
    input.keepWidth = options.keepWidth;
    QStringList warnings;
    QList<int> zones;
    for (const StopTime& st : times) {
        const Stop& stop = d.stops[st.stop];
        if (!stop.parentId.isEmpty() && stop.parent < 0)
            warnings << QStringLiteral(
                            "stops.txt: line %1: parent_station %2 of stop %3 is no stop; its own name is "
                            "used")
                            .arg(stop.line)
                            .arg(shorten(stop.parentId), shorten(stop.id));
        const int shown = d.shownStop(st.stop);
        RouteStop rs;
        rs.name = d.stops[shown].name;
        // The reading given for the stop_id comes first, then the one for the name as text. Both
        // use the shown stop, so a platform gets its station's reading.
        rs.reading = readings.byStopId.value(d.stops[shown].id, readings.byText.value(rs.name));
        // A stop shown under its station's name already has no platform of its own in it, so
        // trimming concerns stops without a known parent.
        if (stop.parent < 0 && !options.keepPlatform)
            TrimPlatform(rs, readings.byText);
        input.stops.append(rs);
        // A platform's own zone comes first; without one it takes its station's, if that is known.
        const QString& zone = !stop.zone.isEmpty() || stop.parent < 0 ? stop.zone : d.stops[stop.parent].zone;
        zones.append(rules.zone(zone));
    }
    const QString& headsign = d.trips[main].headsign;
    input.destination = headsign;
    input.destinationReading = readings.byText.value(headsign);
    input.wordReadings = readings.byText;

    if (!options.withoutFares) {
        // The zones of all stops are numbered by now, which Read needs to know which rules to
        // keep.
        rules.Read(*archive_, options.routeId);
        if (!rules.error.isEmpty()) {
            out.fareFilesBroken = true;
            return fail(rules.error);
        }
    }

    const int n = static_cast<int>(input.stops.size());
    // Outside the builder's limits the matrix is left empty, so a very long trip does not cost n *
    // n entries.
    if (n >= RouteBuilder::kMinStops && n <= RouteBuilder::kMaxStops) {
        input.fares.assign(static_cast<size_t>(n) * static_cast<size_t>(n), RouteInput::kNoFare);
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                input.fares[static_cast<size_t>(i) * n + j] = options.withoutFares ? 0 : rules.Fare(zones[i], zones[j]);
    }
    out.route = RouteBuilder::Build(input);
    // Puts the warnings in the order of the work: readings, stops, fares and then the builder's
    // own.
    out.route.warnings = readings.warnings + warnings + rules.warnings + out.route.warnings;
    if (out.route.ok()) {
        QString error;
        if (!d.timetableOf(*archive_, main, out.route, &error))
            return fail(error);
    }
    return out;
}

bool GtfsFeed::Data::timetableOf(const FeedArchive& archive, int main, BuiltRoute& route, QString* error) const
{
    // The trips of the route that run the converted stop pattern, in the
    // order of trips.txt.
    const Trip& model = trips[main];
    QList<int> chosen;
    QSet<int> toRead;
    for (int t = 0; t < trips.size(); ++t) {
        // The stop count is compared along with the digest as a further check that the patterns
        // agree. The model trip passes its own test, so it is in the timetable too.
        if (trips[t].route != model.route || trips[t].pattern != model.pattern || trips[t].stopCount != model.stopCount)
            continue;
        chosen << t;
        if (!kept.contains(t))
            toRead.insert(t);
    }
    QHash<int, QList<StopTime>> collected;
    // All missing trips are read in one pass over the file rather than one pass each.
    if (!toRead.isEmpty() && !readStopTimes(archive, nullptr, toRead, collected, nullptr, error))
        return false;

    TripTimetable& table = route.timetable;
    table = TripTimetable();
    for (const FareRecord& record : route.records)
        table.stopNames << record.stopName;
    int badTimes = 0;
    int firstBadLine = 0;
    for (int t : std::as_const(chosen)) {
        QList<StopTime> times = kept.contains(t) ? kept.value(t) : collected.value(t);
        // Just the rows read again need sorting; those in kept went through sortTimes in Open.
        if (!kept.contains(t)) {
            int repeated = 0;
            if (!sortTimes(t, times, repeated, error))
                return false;
        }
        TimetableTrip trip{trips[t].id, trips[t].service, trips[t].headsign, {}};
        for (const StopTime& st : std::as_const(times)) {
            if (st.departure == StopTime::kBadTime) {
                if (badTimes++ == 0)
                    firstBadLine = st.line;
                // An unreadable time still takes its place in the list, so that the departures
                // stay aligned with the stops.
                trip.departures << TimetableTrip::kNoTime;
            } else {
                trip.departures << st.departure;
            }
        }
        table.trips << trip;
    }
    if (badTimes > 0)
        route.warnings << QStringLiteral(
                              "stop_times.txt: %1 departure time%2 of the timetable %3 no time of the form "
                              "HH:MM:SS (the first on line %4) and %5 left empty")
                              .arg(badTimes)
                              .arg(badTimes == 1 ? "" : "s")
                              .arg(badTimes == 1 ? "is" : "are")
                              .arg(firstBadLine)
                              .arg(badTimes == 1 ? "is" : "are");
    return true;
}
