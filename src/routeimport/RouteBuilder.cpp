/*
 * Turns a route's stops and fare table into the records of a fare data file, its announcement
 * lines, kana readings, a summary and a list of fare gaps. Build drives the work: it numbers the
 * tickets, converts the names, fills one record per stop, gathers figures over the stop pairs and
 * then words the announcements from the converted names. A route outside the limits comes back
 * early with only its error set. The two reporting methods read what Build left in the result and
 * change nothing.
 */
#include "RouteBuilder.h"

#include "BoardName.h"
#include "CsvTable.h"

#include <algorithm>

QStringList BuiltRoute::SummaryLines(const PageSettings& pages) const
{
    QStringList lines;
    lines << QStringLiteral("stops: %1").arg(summary.stops);
    const QString paged = TicketPages::PagesPhrase(summary.ticketNumbers, pages);
    lines << QStringLiteral("ticket numbers: %1%2")
                 .arg(summary.ticketNumbers)
                 .arg(paged.isEmpty() ? QString() : QStringLiteral(", ") + paged);
    // Tested before the equal case because a route without fares keeps both bounds at 0 and would
    // otherwise be printed as "0 yen".
    if (HasNoFare())
        lines << QStringLiteral("fares: none");
    else if (summary.lowestFare == summary.highestFare)
        lines << QStringLiteral("fares: %1 yen").arg(summary.lowestFare);
    else
        lines << QStringLiteral("fares: %1 to %2 yen").arg(summary.lowestFare).arg(summary.highestFare);
    lines << QStringLiteral("stop pairs without a fare: %1").arg(summary.pairsWithoutFare);
    lines << QStringLiteral("names changed: %1").arg(summary.namesChanged);
    if (!timetable.trips.isEmpty())
        lines << QStringLiteral("timetable: %1 trip%2")
                     .arg(timetable.trips.size())
                     .arg(timetable.trips.size() == 1 ? "" : "s");
    return lines;
}

QStringList BuiltRoute::FareWarnings(const PageSettings& pages) const
{
    QStringList lines;
    // A refused route still has an all-zero summary, for which HasNoFare holds (0 pairs, 0 without
    // a fare), so without this return it would also be reported as having no fare.
    if (!ok())
        return lines;
    // Past 149 in pages: more than the builder makes, so only page 1's limit
    // is ever said.
    if (HasUnshownTickets(pages))
        lines << QStringLiteral("%1 ticket numbers: the board shows %2 cells, so no fare shows for tickets %3 to %1")
                     .arg(summary.ticketNumbers)
                     .arg(RouteBuilder::kShownTickets)
                     .arg(RouteBuilder::kShownTickets + 1);
    // Ends the list here, since every boarding stop would be stranded and every pair missing, and
    // the lines below would only say so again.
    if (HasNoFare()) {
        lines << QStringLiteral("the route has no fare at all: the board shows no fare at any stop");
        return lines;
    }
    if (!gaps.stranded.isEmpty()) {
        QStringList names;
        for (int k : gaps.stranded.mid(0, kListedStops))
            names << StopName(k);
        // With 12 stranded stops the line names 10, adds "and 2 more" and closes with "(12
        // stops)".
        const qsizetype more = gaps.stranded.size() - names.size();
        lines << QStringLiteral("no fare from these boarding stops to any later stop: %1%2 (%3 stop%4)")
                     .arg(names.join(QStringLiteral(", ")))
                     .arg(more > 0 ? QStringLiteral(" and %1 more").arg(more) : QString())
                     .arg(gaps.stranded.size())
                     .arg(gaps.stranded.size() == 1 ? "" : "s");
    }
    if (summary.pairsWithoutFare > 0) {
        QStringList pairs;
        // gaps.pairs stops at kListedPairs while the summary counts them all, so 5 missing pairs
        // give three names followed by an ellipsis.
        for (const auto& [i, j] : gaps.pairs)
            pairs << QStringLiteral("%1 → %2").arg(StopName(i), StopName(j));
        lines << QStringLiteral("%1 stop pair%2 without a fare: %3%4")
                     .arg(summary.pairsWithoutFare)
                     .arg(summary.pairsWithoutFare == 1 ? "" : "s")
                     .arg(pairs.join(QStringLiteral(", ")))
                     .arg(summary.pairsWithoutFare > pairs.size() ? QStringLiteral(", …") : QString());
    }
    return lines;
}

namespace RouteBuilder {

namespace {

// The tape file has no escape for a double quote inside a quoted text.
QString tapeText(QString text)
{
    return text.replace(QLatin1Char('"'), QChar(u'＂'));
}

// A reading the reading file can hold: hiragana, katakana and ー alone.
bool IsKanaReading(QStringView reading)
{
    // The empty check is needed because all_of holds for an empty range. The katakana range ends
    // just before ・, and ー lies outside it and is named on its own.
    return !reading.isEmpty() && std::all_of(reading.begin(), reading.end(), [](QChar c) {
        return (c >= u'ぁ' && c <= u'ゖ') || (c >= u'ァ' && c <= u'ヺ') || c == u'ー';
    });
}

// A reading as the reading file holds it: without the spaces and the ・ a
// feed may part its words with (a reading with spaces at its end is common).
QString ReadingOf(QString given)
{
    given.removeIf([](QChar c) { return c.isSpace() || c == u'・'; });
    return given;
}

// A word the reading file can hold: one "表記,読み" a line, and the reading
// of a line never runs across its spaces.
bool IsReadingWord(QStringView written)
{
    // A comma would end the written form early and a control character such as a line break would
    // split the entry.
    return !written.isEmpty() && std::none_of(written.begin(), written.end(), [](QChar c) {
        return c == u',' || c.isSpace() || c.category() == QChar::Other_Control;
    });
}

}  // namespace

int SoundChoice(const QString& name, bool last)
{
    // Being last outranks the name: a terminal whose name holds 駅 still gets 3.
    if (last)
        return 3;
    return name.contains(u'駅') || name.contains(QStringLiteral("病院")) ? 2 : 1;
}

QList<int> TicketNumbers(const RouteInput& input)
{
    const int n = static_cast<int>(input.stops.size());
    // The last stop keeps this 0, as does a lone stop, which is also the last.
    QList<int> numbers(n, 0);
    if (n < 2)
        return numbers;
    numbers[0] = 1;
    for (int i = 1; i < n - 1; ++i) {
        bool differs = input.everyStop;
        // Compares this stop's fares with those of the stop before it and ends at the first
        // difference. A missing fare counts as a value, so 200 yen against none also differs. With
        // 200 and 300 yen from stop 0 to stops 2 and 3, and 200 and 250 from stop 1, stop 1 takes
        // number 2; had its second fare been 300, it would share number 1.
        for (int j = i + 1; j < n && !differs; ++j)
            differs = input.fare(i, j) != input.fare(i - 1, j);
        numbers[i] = differs ? numbers[i - 1] + 1 : numbers[i - 1];
    }
    return numbers;
}

BuiltRoute Build(const RouteInput& input)
{
    BuiltRoute out;
    const int n = static_cast<int>(input.stops.size());
    if (n < kMinStops || n > kMaxStops) {
        out.error = QStringLiteral("the route has %1 stop%2; a fare data file holds %3 to %4")
                        .arg(n)
                        .arg(n == 1 ? "" : "s")
                        .arg(kMinStops)
                        .arg(kMaxStops);
        return out;
    }
    const QList<int> numbers = TicketNumbers(input);
    // Numbers never fall along the route, so the last boarding stop holds the highest. The index
    // relies on the stop count having been checked first.
    const int tickets = numbers[n - 2];
    // With everyStop set, 151 stops need 150 numbers and are refused; 150 stops need 149 and pass.
    if (tickets > kMaxTicketNumbers) {
        out.error = QStringLiteral(
                        "the route needs %1 ticket numbers; a fare data file holds at most %2 (column "
                        "%3 is the step sound)")
                        .arg(tickets)
                        .arg(kMaxTicketNumbers)
                        .arg(kSoundColumn);
        return out;
    }

    QStringList names;
    for (int k = 0; k < n; ++k) {
        const BoardName::Result name = BoardName::Convert(input.stops[k].name, input.keepWidth);
        // A stop counts once here, however many of the three changes its name went through.
        if (name.widened || name.replaced || name.blanked)
            ++out.summary.namesChanged;
        if (name.replaced)
            out.warnings << QStringLiteral("stop %1 \"%2\": a character code page 932 cannot hold is written as 〓")
                                .arg(k + 1)
                                .arg(ShownInMessage(input.stops[k].name));
        names << name.text;
    }

    // issuer[c] is the last stop so far that issued ticket c.
    QList<int> issuer(tickets + 1, -1);
    bool anyFare = false;
    // The columns are filled before stop k is entered as an issuer, so a row reads only fares from
    // earlier stops. With numbers 1, 1, 2, 0, row 1 takes column 1 from stop 0, and row 2 takes it
    // from stop 1. The switch changes no fare, because stops sharing a number have equal fares to
    // every stop after the later one.
    for (int k = 0; k < n; ++k) {
        FareRecord r;
        r.stopName = names[k];
        for (int c = 1; c <= tickets; ++c) {
            const int from = issuer[c];
            if (from < 0)
                continue;
            const int fare = input.fare(from, k);
            if (fare == RouteInput::kNoFare)
                continue;
            r.columns[static_cast<size_t>(c)] = static_cast<qint16>(fare);
        }
        r.columns[kSoundColumn] = static_cast<qint16>(SoundChoice(names[k], k == n - 1));
        if (k < n - 1) {
            r.ticketNumber = static_cast<qint16>(numbers[k]);
            issuer[numbers[k]] = k;
        }
        out.records.append(r);
    }

    for (int i = 0; i < n; ++i) {
        bool onwards = false;
        for (int j = i + 1; j < n; ++j) {
            const int fare = input.fare(i, j);
            if (fare == RouteInput::kNoFare) {
                ++out.summary.pairsWithoutFare;
                if (out.gaps.pairs.size() < FareGaps::kListedPairs)
                    out.gaps.pairs.append({i, j});
                continue;
            }
            onwards = true;
            out.summary.lowestFare = anyFare ? std::min(out.summary.lowestFare, fare) : fare;
            out.summary.highestFare = anyFare ? std::max(out.summary.highestFare, fare) : fare;
            anyFare = true;
        }
        // The last stop has nothing after it and so is never listed as stranded.
        if (!onwards && i < n - 1)
            out.gaps.stranded.append(i);
    }
    out.summary.stops = n;
    out.summary.ticketNumbers = tickets;

    // The lines name the stops as the board shows them, so that a person
    // editing the file reads names; the voice finds their readings in the
    // route's reading file.
    auto spoken = [&](int k) { return tapeText(names[k]); };
    // Lists a reading once per written word, and the first one given wins. An absent reading is
    // passed over silently; an unusable one adds a warning in which `what` names its source.
    auto addReading = [&](const QString& written, const QString& given, const QString& what) {
        const QString reading = ReadingOf(given);
        if (reading.isEmpty())
            return;
        if (!IsKanaReading(reading)) {
            out.warnings << QStringLiteral(
                                "%1: its reading \"%2\" is not in kana alone; the announcements read the "
                                "name")
                                .arg(what, ShownInMessage(reading));
            return;
        }
        if (!IsReadingWord(written)) {
            out.warnings << QStringLiteral(
                                "%1: the name holds a comma or a space, so its reading cannot be listed; "
                                "the announcements read the name")
                                .arg(what);
            return;
        }
        for (const RouteStop& r : out.readings)
            if (r.name == written)
                return;
        out.readings.append({written, reading});
    };
    // Stops go first, so a stop's own reading takes precedence over one from wordReadings for the
    // same word.
    for (int k = 0; k < n; ++k)
        addReading(spoken(k), input.stops[k].reading,
                   QStringLiteral("stop %1 \"%2\"").arg(k + 1).arg(ShownInMessage(input.stops[k].name)));

    if (n == 2) {
        // The next stop is also the terminal here, so one line says both and the destination given
        // in the input is not used.
        out.announcements.append({QStringLiteral("次は、終点、%1です。").arg(spoken(1)), 1, 3});
    } else {
        // Falling back to the last stop needs no reading of its own, as the loop above has already
        // offered that stop's.
        const QString destination = input.destination.isEmpty()
                                        ? spoken(n - 1)
                                        : tapeText(BoardName::Convert(input.destination, input.keepWidth).text);
        if (!input.destination.isEmpty())
            addReading(destination, input.destinationReading,
                       QStringLiteral("the destination \"%1\"").arg(ShownInMessage(input.destination)));
        out.announcements.append({QStringLiteral("%1行きです。次は、%2です。").arg(destination, spoken(1)), 1, 2});
        // Empty for three stops, which get just the opening and the closing line; n stops give n -
        // 1 lines.
        for (int k = 2; k < n - 1; ++k)
            out.announcements.append({QStringLiteral("次は、%1です。").arg(spoken(k)), 1, 1});
        out.announcements.append({QStringLiteral("次は、終点、%1です。").arg(spoken(n - 1)), 1, 3});
    }

    // The data's other readings of words the lines hold, in a fixed order.
    QStringList words = input.wordReadings.keys();
    // A QHash has no dependable key order. Sorting keeps the output the same between runs and
    // settles which reading wins when two words convert to the same text.
    words.sort();
    for (const QString& word : words) {
        const QString written = tapeText(BoardName::Convert(word, input.keepWidth).text);
        const bool used = std::any_of(out.announcements.begin(), out.announcements.end(),
                                      [&](const AnnounceLine& line) { return line.Text.contains(written); });
        const QString reading = input.wordReadings.value(word);
        // The checks of addReading are made beforehand, so an unusable word is dropped without a
        // warning and the empty `what` never appears in one. They also reject a word that converts
        // to nothing, which every line would seem to contain.
        if (used && IsKanaReading(ReadingOf(reading)) && IsReadingWord(written))
            addReading(written, reading, QString());
    }
    return out;
}

}  // namespace RouteBuilder
