#!/usr/bin/env python3
"""A plain streaming reading of a GTFS feed folder, doing what
`karuteo-gtfs convert` and `routes` do, for measure_bigfeed to time beside
it: the csv module, one pass over each file, only the route's rows kept.

  bigfeed.py convert FEED ROUTE_ID DIRECTION
  bigfeed.py routes FEED
"""
import collections
import csv
import os
import sys


def rows(folder, name):
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        return
    with open(path, newline="", encoding="utf-8-sig") as f:
        reader = csv.reader(f)
        header = [h.strip() for h in next(reader)]
        col = {h: i for i, h in enumerate(header)}
        for row in reader:
            yield col, row


def field(col, row, name):
    i = col.get(name, -1)
    return row[i] if 0 <= i < len(row) else ""


def stops(folder):
    out = {}
    for col, row in rows(folder, "stops.txt"):
        out[field(col, row, "stop_id")] = (field(col, row, "stop_name"), field(col, row, "zone_id"),
                                           field(col, row, "parent_station"))
    return out


def main_pattern(patterns):
    """The stop sequence most trips share; ties go to the first."""
    counts = collections.Counter(patterns)
    best = None
    for p in patterns:
        if best is None or counts[p] > counts[best]:
            best = p
    return best


def convert(folder, route_id, direction):
    stop = stops(folder)
    trips = {}
    for col, row in rows(folder, "trips.txt"):
        if field(col, row, "route_id") == route_id and field(col, row, "direction_id") == direction:
            trips[field(col, row, "trip_id")] = field(col, row, "trip_headsign")
    times = collections.defaultdict(list)
    for col, row in rows(folder, "stop_times.txt"):
        trip = field(col, row, "trip_id")
        if trip in trips:
            times[trip].append((int(field(col, row, "stop_sequence")), field(col, row, "stop_id")))
    patterns = [tuple(s for _, s in sorted(times[t])) for t in trips if times[t]]
    pattern = main_pattern(patterns)
    names = [stop[s][0] for s in pattern]
    zones = [stop[s][1] for s in pattern]
    zone_set = set(zones)
    prices = {}
    for col, row in rows(folder, "fare_attributes.txt"):
        prices[field(col, row, "fare_id")] = int(float(field(col, row, "price")))
    best = {}
    for col, row in rows(folder, "fare_rules.txt"):
        if field(col, row, "contains_id"):
            continue
        route = field(col, row, "route_id")
        if route and route != route_id:
            continue
        origin = field(col, row, "origin_id")
        destination = field(col, row, "destination_id")
        if (origin and origin not in zone_set) or (destination and destination not in zone_set):
            continue
        key = (bool(route), origin, destination)
        price = prices[field(col, row, "fare_id")]
        best[key] = min(best.get(key, price), price)
    n = len(pattern)
    fares = [[0] * n for _ in range(n)]
    for i in range(n):
        for j in range(i + 1, n):
            chosen = None
            for r in (True, False):
                for o in (zones[i], ""):
                    for d in (zones[j], ""):
                        if (r, o, d) in best:
                            specific = r + bool(o) + bool(d)
                            price = best[(r, o, d)]
                            if chosen is None or specific > chosen[0] or (specific == chosen[0] and price < chosen[1]):
                                chosen = (specific, price)
            fares[i][j] = chosen[1] if chosen else 0
    print("stops:", n)
    print("fares: %d to %d yen" % (min(f for row in fares for f in row[1:] if f) if n > 1 else 0,
                                   max(max(row) for row in fares)))
    print("\n".join(names))


def routes(folder):
    stop = stops(folder)
    route_list = [(field(col, row, "route_id"), field(col, row, "route_short_name"),
                   field(col, row, "route_long_name")) for col, row in rows(folder, "routes.txt")]
    trips_of = collections.defaultdict(list)
    for col, row in rows(folder, "trips.txt"):
        trips_of[(field(col, row, "route_id"), field(col, row, "direction_id"))].append(field(col, row, "trip_id"))
    # Per trip: how many stop times, the pattern's digest, first and last stop.
    summary = {}
    current, run = None, []

    def end():
        if current is not None:
            run.sort()
            stops_in_order = tuple(s for _, s in run)
            summary[current] = (len(run), hash(stops_in_order), stops_in_order[0], stops_in_order[-1])

    for col, row in rows(folder, "stop_times.txt"):
        trip = field(col, row, "trip_id")
        if trip != current:
            end()
            current, run = trip, []
        run.append((int(field(col, row, "stop_sequence")), field(col, row, "stop_id")))
    end()
    print("route_id\tdirection_id\ttrips\tstops\tfirst_stop\tlast_stop")
    for route_id, short, long in route_list:
        for direction in sorted({d for (r, d) in trips_of if r == route_id}):
            trips = [t for t in trips_of[(route_id, direction)] if t in summary]
            pattern = main_pattern([summary[t][1] for t in trips])
            main = next(t for t in trips if summary[t][1] == pattern)
            count, _, first, last = summary[main]
            print("%s\t%s\t%d\t%d\t%s\t%s" % (route_id, direction, len(trips_of[(route_id, direction)]), count,
                                              stop[first][0], stop[last][0]))


if __name__ == "__main__":
    if len(sys.argv) == 5 and sys.argv[1] == "convert":
        convert(sys.argv[2], sys.argv[3], sys.argv[4])
    elif len(sys.argv) == 3 and sys.argv[1] == "routes":
        routes(sys.argv[2])
    else:
        sys.exit(__doc__)
