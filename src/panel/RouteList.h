#pragma once

#include <QList>
#include <QString>

// One route of the fare folder, as the console's route menu lists it.
struct RouteListEntry {
    int number = 0;
    QString firstStop;
    QString lastStop;
    // A loop's stop halfway, which tells loops from one stop apart; empty
    // for a route that ends elsewhere.
    QString middleStop;

    bool operator==(const RouteListEntry&) const = default;
};

// The routes of a fare folder that a reset can run from section 1.
namespace RouteList {

// The highest route number the entry can take: five digits.
constexpr int kMaxRoute = 99999;

// Files named by a route number the way the reset forms it (digits without
// leading zeros, at most five) with the extension .hy3 in any case, holding
// 2 to 301 records that are all there. Only the record lengths and the first
// and last names are read, so a big or broken file costs little; files that
// cannot be read, are cut short or declare another count are left out.
// Sorted by number. An empty folder is the current folder.
QList<RouteListEntry> Read(const QString& fareFolder);

// The menu's text of a route: "12: 中央駅前 → 若葉台団地"; a loop, which
// starts and ends at one stop, also names its stop halfway: "56: 川崎駅西口
// → 末吉橋 → 川崎駅西口". Long names are
// shortened with "…"; "&" and tabs, which a menu would take for a shortcut,
// are kept as text.
QString Caption(const RouteListEntry& route);

}  // namespace RouteList
