#pragma once

#include "AnnounceLine.h"
#include "FareCells.h"
#include "FareData.h"
#include "TicketPages.h"
#include "TripTimetable.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <vector>

// One stop of a route to build: its name as the data gives it and, when
// known, how it is read in kana (for the announcements).
struct RouteStop {
    QString name;
    QString reading;

    friend bool operator==(const RouteStop&, const RouteStop&) = default;
};

// What a route is made of, whatever it was read from.
struct RouteInput {
    static constexpr int kNoFare = -1;

    QList<RouteStop> stops;
    // fares[i * n + j], 0-based stops i < j: the fare from i to j in yen, or
    // kNoFare. Entries with i >= j are not read.
    std::vector<int> fares;
    // The announcements' destination; empty means the last stop.
    QString destination;
    // How the destination is read, when known.
    QString destinationReading;
    // Readings the data gives for other words (a feed's translations), by
    // the word as the data writes it; those the announcements hold go to the
    // route's readings too (末吉橋 inside 末吉橋矢向循環).
    QHash<QString, QString> wordReadings;
    // Names as they are, but for characters code page 932 cannot hold.
    bool keepWidth = false;
    // Every stop but the last issues its own ticket number.
    bool everyStop = false;

    int fare(int i, int j) const { return fares[static_cast<size_t>(i) * static_cast<size_t>(stops.size()) + j]; }
};

struct RouteSummary {
    int stops = 0;
    int ticketNumbers = 0;
    int lowestFare = 0;  // of the pairs with a fare; 0 when none has one
    int highestFare = 0;
    int pairsWithoutFare = 0;
    int namesChanged = 0;
};

namespace RouteBuilder {
// The highest ticket number whose fare the board shows: one a fare cell.
// Everything that warns of ticket numbers the board leaves blank asks here.
constexpr int kShownTickets = kCellCount;
}  // namespace RouteBuilder

// Where a built route's fares leave the board blank.
struct FareGaps {
    // Boarding stops (0-based, all but the last) with no fare to any stop
    // after them.
    QList<int> stranded;
    // The first pairs (0-based, i < j) without a fare, in the order of the
    // route; summary.pairsWithoutFare counts them all.
    static constexpr int kListedPairs = 3;
    QList<QPair<int, int>> pairs;
};

// A route ready to be written: the records of its fare data file and the
// lines of its announcement file.
struct BuiltRoute {
    // Boarding stops a warning names before it gives only their count.
    static constexpr int kListedStops = 10;

    QString error;  // one line; empty when the route was built
    QList<FareRecord> records;
    // The announcements name the stops as the board shows them; their
    // readings go beside them, for the route's reading file (Nyomi.csv).
    QList<AnnounceLine> announcements;
    // Words of the announcements (the names as written there) with their
    // readings, trimmed, in kana; each word once.
    QList<RouteStop> readings;
    RouteSummary summary;
    FareGaps gaps;
    QStringList warnings;
    // The trips of a route read from a feed, for its timetable file; none for
    // a route made from a table.
    TripTimetable timetable;

    bool ok() const { return error.isEmpty(); }
    // The summary as the tools print it, a line per figure.
    // With `pages` turning, the ticket numbers' line says in how many pages
    // the board shows them.
    QStringList SummaryLines(const PageSettings& pages = TicketPages::kPageOneOnly) const;

    bool HasNoFare() const { return summary.stops * (summary.stops - 1) / 2 == summary.pairsWithoutFare; }
    // More ticket numbers than the board has cells for.
    // Up to 30 on page 1 alone, up to 149 in pages.
    bool HasUnshownTickets(const PageSettings& pages = TicketPages::kPageOneOnly) const
    {
        return summary.ticketNumbers > TicketPages::ShownNumbers(pages);
    }
    // What the board will show wrong or not at all, a line each, in English
    // as the tools print them: ticket numbers without a cell, a route with
    // no fare at all or else boarding stops without a fare onwards and the
    // pairs without one.
    QStringList FareWarnings(const PageSettings& pages = TicketPages::kPageOneOnly) const;
    // The board name of stop k (0-based).
    const QString& StopName(int k) const { return records[k].stopName; }
};

namespace RouteBuilder {

constexpr int kMinStops = 2;
constexpr int kMaxStops = FareData::kRows;
// Column 150 holds the step-sound choice, so tickets use 1 to 149.
constexpr int kMaxTicketNumbers = FareRecord::kColumns - 1;
constexpr int kSoundColumn = FareRecord::kColumns;

// Ticket numbers as numbered-ticket machines issue them: the first stop
// issues 1; a later stop but the last issues the next number when its fare
// to some stop after it differs from that of the stop before it, and shares
// that stop's number otherwise; the last stop issues none (0).
QList<int> TicketNumbers(const RouteInput& input);

// The records, the announcements and the summary; an error for fewer than 2
// or more than 301 stops or more than 149 ticket numbers.
BuiltRoute Build(const RouteInput& input);

// The step-sound choice of a stop: 3 at the last stop, 2 where the name
// holds 駅 or 病院, 1 elsewhere.
int SoundChoice(const QString& name, bool last);

}  // namespace RouteBuilder
