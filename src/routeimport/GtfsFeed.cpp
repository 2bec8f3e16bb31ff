#include "GtfsFeed.h"

#include "CsvTable.h"
#include "PlatformName.h"
#include "RouteFiles.h"

#include <algorithm>
#include <optional>

namespace {

struct Stop {
    QString id;
    QString name;
    QString zone;
    QString parentId;
    int parent = -1;
    int line = 0;
};

struct Route {
    QString id;
    QString shortName;
    QString longName;
};

struct StopTime {
    int sequence = 0;
    int stop = 0;
    int line = 0;
};

struct Trip {
    QString id;
    int route = 0;
    QString direction;
    QString headsign;
    QList<StopTime> times;
};

// The whole number a field holds, or nothing; a zero fraction ("210.0")
// counts as whole.
std::optional<qint64> wholeNumber(QByteArray text)
{
    const qsizetype dot = text.indexOf('.');
    if (dot >= 0) {
        for (qsizetype k = dot + 1; k < text.size(); ++k)
            if (text[k] != '0')
                return std::nullopt;
        text.truncate(dot);
    }
    if (text.isEmpty() || text.size() > 12)
        return std::nullopt;
    const qsizetype from = text[0] == '-' ? 1 : 0;
    if (from == text.size())
        return std::nullopt;
    for (qsizetype k = from; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9')
            return std::nullopt;
    return text.toLongLong();
}

QString shorten(const QString& text)
{
    return ShownInMessage(text);
}

}  // namespace

struct GtfsFeed::Data {
    QList<Stop> stops;
    QHash<QString, int> stopIndex;
    QList<Route> routes;
    QHash<QString, int> routeIndex;
    QList<Trip> trips;
    QHash<QString, int> tripIndex;

    // The trip whose stop sequence the most of these trips share; ties go to
    // the one that comes first. -1 when none has stop times.
    int mainPatternTrip(const QList<int>& trips) const;
    // The name a stop shows: its parent station's, else its own.
    int shownStop(int stop) const { return stops[stop].parent >= 0 ? stops[stop].parent : stop; }
    QString shownName(int stop) const { return stops[shownStop(stop)].name; }
};

int GtfsFeed::Data::mainPatternTrip(const QList<int>& tripList) const
{
    struct Pattern {
        int count = 0;
        int firstTrip = -1;
    };
    QHash<QByteArray, int> index;
    QList<Pattern> patterns;
    for (int t : tripList) {
        const QList<StopTime>& times = trips[t].times;
        if (times.isEmpty())
            continue;
        QByteArray key;
        key.reserve(times.size() * 4);
        for (const StopTime& st : times)
            key.append(reinterpret_cast<const char*>(&st.stop), sizeof st.stop);
        auto it = index.find(key);
        if (it == index.end()) {
            it = index.insert(key, static_cast<int>(patterns.size()));
            patterns.append({0, t});
        }
        ++patterns[*it].count;
    }
    int best = -1;
    for (int p = 0; p < patterns.size(); ++p)
        if (best < 0 || patterns[p].count > patterns[best].count)
            best = p;
    return best < 0 ? -1 : patterns[best].firstTrip;
}

GtfsFeed::GtfsFeed() : d_(std::make_unique<Data>()) {}
GtfsFeed::~GtfsFeed() = default;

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
    if (digits.isEmpty() || digits.size() > 5)
        return 0;
    const int n = digits.toInt();
    return n <= RouteFiles::kMaxNumber ? n : 0;
}

std::unique_ptr<GtfsFeed> GtfsFeed::Open(const QString& path, QString* error)
{
    std::unique_ptr<FeedArchive> archive = FeedArchive::Open(path, error);
    if (!archive)
        return nullptr;
    return Open(std::move(archive), error);
}

namespace {

// Reads a required file of the feed; false with `error` set when it is
// missing or unreadable.
bool readRequired(const FeedArchive& archive, const QString& name, QByteArray& bytes, QString* error)
{
    bool found = false;
    QString readError;
    bytes = archive.Read(name, &found, &readError);
    if (!readError.isEmpty()) {
        *error = readError;
        return false;
    }
    if (!found) {
        *error = QStringLiteral("%1: the feed has no such file, and it is required").arg(name);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<GtfsFeed> GtfsFeed::Open(std::unique_ptr<FeedArchive> archive, QString* error)
{
    std::unique_ptr<GtfsFeed> feed(new GtfsFeed);
    Data& d = *feed->d_;
    QByteArray bytes;

    if (!readRequired(*archive, QStringLiteral("stops.txt"), bytes, error))
        return nullptr;
    {
        CsvTable t(QStringLiteral("stops.txt"), bytes);
        if (!t.ReadHeader({QStringLiteral("stop_id"), QStringLiteral("stop_name")})) {
            *error = t.error();
            return nullptr;
        }
        const int cId = t.Column(QStringLiteral("stop_id"));
        const int cName = t.Column(QStringLiteral("stop_name"));
        const int cZone = t.Column(QStringLiteral("zone_id"));
        const int cParent = t.Column(QStringLiteral("parent_station"));
        while (t.Next()) {
            Stop s{t.Text(cId), t.Text(cName), t.Text(cZone), t.Text(cParent), -1, t.Line()};
            if (s.id.isEmpty()) {
                *error = t.Problem(QStringLiteral("the stop_id is empty"));
                return nullptr;
            }
            if (d.stopIndex.contains(s.id)) {
                *error = t.Problem(QStringLiteral("stop_id %1 is given twice").arg(shorten(s.id)));
                return nullptr;
            }
            d.stopIndex.insert(s.id, static_cast<int>(d.stops.size()));
            d.stops.append(s);
        }
        if (!t.error().isEmpty()) {
            *error = t.error();
            return nullptr;
        }
        feed->warnings_ << t.warnings();
        for (Stop& s : d.stops)
            if (!s.parentId.isEmpty())
                s.parent = d.stopIndex.value(s.parentId, -1);
    }

    if (!readRequired(*archive, QStringLiteral("routes.txt"), bytes, error))
        return nullptr;
    {
        CsvTable t(QStringLiteral("routes.txt"), bytes);
        if (!t.ReadHeader({QStringLiteral("route_id")})) {
            *error = t.error();
            return nullptr;
        }
        const int cId = t.Column(QStringLiteral("route_id"));
        const int cShort = t.Column(QStringLiteral("route_short_name"));
        const int cLong = t.Column(QStringLiteral("route_long_name"));
        while (t.Next()) {
            Route r{t.Text(cId), t.Text(cShort), t.Text(cLong)};
            if (d.routeIndex.contains(r.id)) {
                *error = t.Problem(QStringLiteral("route_id %1 is given twice").arg(shorten(r.id)));
                return nullptr;
            }
            d.routeIndex.insert(r.id, static_cast<int>(d.routes.size()));
            d.routes.append(r);
        }
        if (!t.error().isEmpty()) {
            *error = t.error();
            return nullptr;
        }
        feed->warnings_ << t.warnings();
    }

    if (!readRequired(*archive, QStringLiteral("trips.txt"), bytes, error))
        return nullptr;
    {
        CsvTable t(QStringLiteral("trips.txt"), bytes);
        if (!t.ReadHeader({QStringLiteral("route_id"), QStringLiteral("trip_id")})) {
            *error = t.error();
            return nullptr;
        }
        const int cRoute = t.Column(QStringLiteral("route_id"));
        const int cId = t.Column(QStringLiteral("trip_id"));
        const int cDirection = t.Column(QStringLiteral("direction_id"));
        const int cHeadsign = t.Column(QStringLiteral("trip_headsign"));
        while (t.Next()) {
            const QString routeId = t.Text(cRoute);
            const int route = d.routeIndex.value(routeId, -1);
            if (route < 0) {
                *error = t.Problem(QStringLiteral("route_id %1 is not in routes.txt").arg(shorten(routeId)));
                return nullptr;
            }
            Trip trip{t.Text(cId), route, t.Text(cDirection), t.Text(cHeadsign), {}};
            if (d.tripIndex.contains(trip.id)) {
                *error = t.Problem(QStringLiteral("trip_id %1 is given twice").arg(shorten(trip.id)));
                return nullptr;
            }
            d.tripIndex.insert(trip.id, static_cast<int>(d.trips.size()));
            d.trips.append(trip);
        }
        if (!t.error().isEmpty()) {
            *error = t.error();
            return nullptr;
        }
        feed->warnings_ << t.warnings();
    }

    if (!readRequired(*archive, QStringLiteral("stop_times.txt"), bytes, error))
        return nullptr;
    {
        CsvTable t(QStringLiteral("stop_times.txt"), bytes);
        if (!t.ReadHeader({QStringLiteral("trip_id"), QStringLiteral("stop_id"), QStringLiteral("stop_sequence")})) {
            *error = t.error();
            return nullptr;
        }
        const int cTrip = t.Column(QStringLiteral("trip_id"));
        const int cStop = t.Column(QStringLiteral("stop_id"));
        const int cSequence = t.Column(QStringLiteral("stop_sequence"));
        // Rows of one trip come together in most feeds; remember the last.
        QByteArray lastTripId;
        int lastTrip = -1;
        while (t.Next()) {
            const QByteArray& tripId = t.Bytes(cTrip);
            if (lastTrip < 0 || tripId != lastTripId) {
                lastTrip = d.tripIndex.value(QString::fromUtf8(tripId), -1);
                lastTripId = tripId;
                if (lastTrip < 0) {
                    *error = t.Problem(QStringLiteral("trip_id %1 is not in trips.txt")
                                           .arg(shorten(QString::fromUtf8(tripId))));
                    return nullptr;
                }
            }
            const QString stopId = t.Text(cStop);
            const int stop = d.stopIndex.value(stopId, -1);
            if (stop < 0) {
                *error = t.Problem(QStringLiteral("stop_id %1 is not in stops.txt").arg(shorten(stopId)));
                return nullptr;
            }
            const std::optional<qint64> sequence = wholeNumber(t.Bytes(cSequence));
            if (!sequence || *sequence < 0 || *sequence > 0x7FFFFFFF || t.Bytes(cSequence).contains('.')) {
                *error = t.Problem(QStringLiteral("stop_sequence \"%1\" is not a whole number from 0")
                                       .arg(shorten(t.Text(cSequence))));
                return nullptr;
            }
            d.trips[lastTrip].times.append({static_cast<int>(*sequence), stop, t.Line()});
        }
        if (!t.error().isEmpty()) {
            *error = t.error();
            return nullptr;
        }
        feed->warnings_ << t.warnings();
        for (Trip& trip : d.trips) {
            std::stable_sort(trip.times.begin(), trip.times.end(),
                             [](const StopTime& a, const StopTime& b) { return a.sequence < b.sequence; });
            for (qsizetype k = 1; k < trip.times.size(); ++k) {
                if (trip.times[k].sequence == trip.times[k - 1].sequence) {
                    *error = QStringLiteral("stop_times.txt: line %1: trip %2 has stop_sequence %3 twice")
                                 .arg(std::max(trip.times[k].line, trip.times[k - 1].line))
                                 .arg(shorten(trip.id))
                                 .arg(trip.times[k].sequence);
                    return nullptr;
                }
            }
        }
    }

    feed->archive_ = std::move(archive);
    return feed;
}

QList<FeedRoute> GtfsFeed::Routes() const
{
    const Data& d = *d_;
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
            if (main >= 0) {
                const QList<StopTime>& times = d.trips[main].times;
                row.stopCount = static_cast<int>(times.size());
                row.firstStop = d.shownName(times.first().stop);
                row.lastStop = d.shownName(times.last().stop);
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
    QHash<QString, QString> byText;
    QHash<QString, QString> byStopId;

    QString error;
    QStringList warnings;

    void Read(const FeedArchive& archive)
    {
        bool found = false;
        const QString name = QStringLiteral("translations.txt");
        const QByteArray bytes = archive.Read(name, &found, &error);
        // An empty file says as little as none.
        if (!found || !error.isEmpty() || bytes.isEmpty())
            return;
        CsvTable t(name, bytes);
        if (!t.ReadHeader({})) {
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
                if (!record.isEmpty()) {
                    if (t.Text(cTable) == QLatin1String("stops") && t.Text(cField) == QLatin1String("stop_name") &&
                        !byStopId.contains(record))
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

    void Read(const FeedArchive& archive, const QString& routeId)
    {
        bool found = false;
        QByteArray bytes = archive.Read(QStringLiteral("fare_attributes.txt"), &found, &error);
        if (!error.isEmpty())
            return;
        if (!found || bytes.isEmpty()) {
            error = QStringLiteral("fare_attributes.txt: the feed has no such file, and it is required for fares");
            return;
        }
        QHash<QString, int> prices;
        {
            CsvTable t(QStringLiteral("fare_attributes.txt"), bytes);
            if (!t.ReadHeader({QStringLiteral("fare_id"), QStringLiteral("price")})) {
                error = t.error();
                return;
            }
            const int cId = t.Column(QStringLiteral("fare_id"));
            const int cPrice = t.Column(QStringLiteral("price"));
            while (t.Next()) {
                const QString id = t.Text(cId);
                const std::optional<qint64> price = wholeNumber(t.Bytes(cPrice));
                if (!price || *price < 0 || *price > 32767) {
                    error = t.Problem(QStringLiteral("the price \"%1\" of fare %2 is no whole number of yen from 0 to "
                                                     "32767")
                                          .arg(shorten(t.Text(cPrice)), shorten(id)));
                    return;
                }
                if (prices.contains(id)) {
                    error = t.Problem(QStringLiteral("fare_id %1 is given twice").arg(shorten(id)));
                    return;
                }
                prices.insert(id, static_cast<int>(*price));
            }
            if (!t.error().isEmpty()) {
                error = t.error();
                return;
            }
            warnings << t.warnings();
        }

        bytes = archive.Read(QStringLiteral("fare_rules.txt"), &found, &error);
        if (!error.isEmpty())
            return;
        if (!found || bytes.isEmpty()) {
            if (prices.size() == 1)
                flat_ = *prices.begin();
            else
                warnings << QStringLiteral("fare_rules.txt is missing and fare_attributes.txt holds %1 fares, so no "
                                           "stop pair has a fare")
                                .arg(prices.size());
            return;
        }
        CsvTable t(QStringLiteral("fare_rules.txt"), bytes);
        if (!t.ReadHeader({QStringLiteral("fare_id")})) {
            error = t.error();
            return;
        }
        const int cId = t.Column(QStringLiteral("fare_id"));
        const int cRoute = t.Column(QStringLiteral("route_id"));
        const int cOrigin = t.Column(QStringLiteral("origin_id"));
        const int cDestination = t.Column(QStringLiteral("destination_id"));
        const int cContains = t.Column(QStringLiteral("contains_id"));
        int containsRows = 0;
        while (t.Next()) {
            const QString id = t.Text(cId);
            const auto price = prices.constFind(id);
            if (price == prices.constEnd()) {
                error = t.Problem(QStringLiteral("fare_id %1 is not in fare_attributes.txt").arg(shorten(id)));
                return;
            }
            if (!t.Bytes(cContains).isEmpty()) {
                ++containsRows;
                continue;
            }
            const QString route = t.Text(cRoute);
            if (!route.isEmpty() && route != routeId)
                continue;
            const quint64 k = key(!route.isEmpty(), zone(t.Text(cOrigin)), zone(t.Text(cDestination)));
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
            warnings << QStringLiteral("fare_rules.txt: %1 row%2 with a contains_id skipped (fares by the zones a "
                                       "trip passes are not read)")
                            .arg(containsRows)
                            .arg(containsRows == 1 ? "" : "s");
    }

    // The interned zone, 0 for none.
    int zone(const QString& id)
    {
        if (id.isEmpty())
            return 0;
        auto it = zones_.find(id);
        if (it == zones_.end())
            it = zones_.insert(id, static_cast<int>(zones_.size()) + 1);
        return *it;
    }

    // The fare between stops of these zones: of the rules that match, the
    // one naming the most fields, then the lowest price.
    int Fare(int origin, int destination) const
    {
        if (flat_ >= 0)
            return flat_;
        int bestSpecific = -1;
        int bestPrice = RouteInput::kNoFare;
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
                if (origin == 0)
                    break;
            }
        }
        return bestPrice;
    }

private:
    static quint64 key(int route, int origin, int destination)
    {
        return (quint64(route) << 62) | (quint64(origin) << 31) | quint64(destination);
    }

    QHash<QString, int> zones_;
    QHash<quint64, int> best_;
    int flat_ = -1;
};

// A stop named by its platform is named as the stop; the feed's reading of
// the bare name comes first, else its reading of the platform, trimmed too.
void TrimPlatform(RouteStop& stop, const QHash<QString, QString>& readingOf)
{
    const QString bare = PlatformName::Trim(stop.name);
    if (bare == stop.name)
        return;
    stop.name = bare;
    stop.reading = readingOf.value(bare, PlatformName::TrimReading(stop.reading));
}

}  // namespace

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
    out.suggestedNumber = NumberFromName(d.routes[route].shortName);

    int main = -1;
    if (!options.tripId.isEmpty()) {
        main = d.tripIndex.value(options.tripId, -1);
        if (main < 0)
            return fail(QStringLiteral("trips.txt: there is no trip_id %1").arg(shorten(options.tripId)));
        if (d.trips[main].route != route)
            return fail(QStringLiteral("trips.txt: trip %1 runs on route %2, not on %3")
                            .arg(shorten(options.tripId), shorten(d.routes[d.trips[main].route].id),
                                 shorten(options.routeId)));
        if (d.trips[main].times.isEmpty())
            return fail(QStringLiteral("stop_times.txt: trip %1 has no stop times").arg(shorten(options.tripId)));
    } else {
        QList<int> trips;
        for (int t = 0; t < d.trips.size(); ++t)
            if (d.trips[t].route == route &&
                (options.direction < 0 || d.trips[t].direction == QString::number(options.direction)))
                trips << t;
        main = d.mainPatternTrip(trips);
        if (main < 0)
            return fail(options.direction < 0
                            ? QStringLiteral("trips.txt: route %1 has no trip with stop times").arg(shorten(options.routeId))
                            : QStringLiteral("trips.txt: route %1 has no trip with stop times in direction %2")
                                  .arg(shorten(options.routeId))
                                  .arg(options.direction));
    }
    const QList<StopTime>& times = d.trips[main].times;

    Readings readings;
    readings.Read(*archive_);
    if (!readings.error.isEmpty())
        return fail(readings.error);
    FareRules rules;
    rules.Read(*archive_, options.routeId);
    if (!rules.error.isEmpty())
        return fail(rules.error);

    RouteInput input;
    input.keepWidth = options.keepWidth;
    QStringList warnings;
    QList<int> zones;
    for (const StopTime& st : times) {
        const Stop& stop = d.stops[st.stop];
        if (!stop.parentId.isEmpty() && stop.parent < 0)
            warnings << QStringLiteral("stops.txt: line %1: parent_station %2 of stop %3 is no stop; its own name is "
                                       "used")
                            .arg(stop.line)
                            .arg(shorten(stop.parentId), shorten(stop.id));
        const int shown = d.shownStop(st.stop);
        RouteStop rs;
        rs.name = d.stops[shown].name;
        rs.reading = readings.byStopId.value(d.stops[shown].id, readings.byText.value(rs.name));
        if (stop.parent < 0 && !options.keepPlatform)
            TrimPlatform(rs, readings.byText);
        input.stops.append(rs);
        const QString& zone = !stop.zone.isEmpty() || stop.parent < 0 ? stop.zone : d.stops[stop.parent].zone;
        zones.append(rules.zone(zone));
    }
    const QString& headsign = d.trips[main].headsign;
    input.destination = headsign;
    input.destinationReading = readings.byText.value(headsign);
    input.wordReadings = readings.byText;

    const int n = static_cast<int>(input.stops.size());
    if (n >= RouteBuilder::kMinStops && n <= RouteBuilder::kMaxStops) {
        input.fares.assign(static_cast<size_t>(n) * static_cast<size_t>(n), RouteInput::kNoFare);
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                input.fares[static_cast<size_t>(i) * n + j] = rules.Fare(zones[i], zones[j]);
    }
    out.route = RouteBuilder::Build(input);
    out.route.warnings = readings.warnings + warnings + rules.warnings + out.route.warnings;
    return out;
}
