/*
 * Turns the result of a route conversion into the Japanese text the import dialog shows: a summary
 * of its figures, its warnings, and a short mark with a tool tip for the route table. The
 * functions keep no state and work from the route and the board's page settings alone. The marks
 * take their tool tips from the warnings, so the table and the full list use the same wording.
 */
#include "GtfsImportWork.h"

namespace GtfsImport {

QStringList SummaryInJapanese(const BuiltRoute& route, bool withoutFares, const PageSettings& pages)
{
    const RouteSummary& summary = route.summary;
    QStringList lines;
    lines << QStringLiteral("停留所: %1").arg(summary.stops);
    if (TicketPages::PagesPhrase(summary.ticketNumbers, pages).isEmpty())
        lines << QStringLiteral("整理券番号: %1 種類").arg(summary.ticketNumbers);
    else
        lines << QStringLiteral("整理券番号: %1 種類（%2 番ずつ %3 ページを %4 秒ごとに切り替えて表示）")
                     .arg(summary.ticketNumbers)
                     .arg(kCellCount)
                     .arg(TicketPages::PagesFor(summary.ticketNumbers))
                     .arg(pages.seconds);
    // The order of these cases matters: fares that were not read are reported as such before any
    // figure is looked at, so the route is not described as free or as having no fares.
    if (withoutFares)
        lines << QStringLiteral("運賃: 読んでいません（すべて 0）");
    else if (route.HasNoFare())
        lines << QStringLiteral("運賃: なし");
    else if (summary.lowestFare == summary.highestFare)
        lines << QStringLiteral("運賃: %1 円").arg(summary.lowestFare);
    else
        lines << QStringLiteral("運賃: %1～%2 円").arg(summary.lowestFare).arg(summary.highestFare);
    lines << QStringLiteral("運賃のない組み合わせ: %1").arg(summary.pairsWithoutFare);
    lines << QStringLiteral("書き換えた名前: %1").arg(summary.namesChanged);
    if (!route.timetable.trips.isEmpty())
        lines << QStringLiteral("時刻表: %1 便").arg(route.timetable.trips.size());
    return lines;
}

RouteMark MarkOf(const BuiltRoute& route, const PageSettings& pages)
{
    // A failed conversion is settled first, because WarningsInJapanese returns an empty list for
    // it and `error` is the text left to show.
    if (!route.ok())
        return {QString::fromUtf8(kCannotImport), route.error};
    if (route.HasNoFare())
        return {QStringLiteral("運賃なし"), GtfsImportDialog::WarningsInJapanese(route, pages).join(u'\n')};
    // A missing fare outranks unshown tickets in the mark, but the tool tip holds both, since the
    // warnings add the ticket line before they stop at the missing fares.
    if (route.HasUnshownTickets(pages))
        return {QStringLiteral("整理券 %1").arg(route.summary.ticketNumbers),
                GtfsImportDialog::WarningsInJapanese(route, pages).join(u'\n')};
    // Stranded stops and pairs without a fare give no mark; they appear in the warnings alone.
    return {};
}

}  // namespace GtfsImport

QStringList GtfsImportDialog::WarningsInJapanese(const BuiltRoute& route, const PageSettings& pages)
{
    QStringList lines;
    if (!route.ok())
        return lines;
    const int shown = TicketPages::ShownNumbers(pages);
    // The marker %1 stands twice in the text and one argument fills both places: with 60 numbers
    // and 50 shown, the range reads 51～60.
    if (route.HasUnshownTickets(pages))
        lines << QStringLiteral(
                     "整理券番号が %1 種類あります。運賃表示器に出るのは %2 番までで、%3～%1 番の運賃は出ません。")
                     .arg(route.summary.ticketNumbers)
                     .arg(shown)
                     .arg(shown + 1);
    if (route.HasNoFare()) {
        lines << QStringLiteral("運賃がひとつもない路線です。どの停留所でも運賃は出ません。");
        // With no fare at all, the lists of gaps below would only repeat this line stop by stop.
        return lines;
    }
    const FareGaps& gaps = route.gaps;
    if (!gaps.stranded.isEmpty()) {
        QStringList names;
        for (int k : gaps.stranded.mid(0, BuiltRoute::kListedStops))
            names << route.StopName(k);
        // mid() gives a shorter list when fewer stops are stranded than the limit, so `more` is
        // then 0 and the "ほか" part is left out. With 8 stranded and 5 listed it is 3.
        const qsizetype more = gaps.stranded.size() - names.size();
        lines << QStringLiteral("次の停留所から先への運賃がありません: %1%2（%3 か所）")
                     .arg(names.join(u'、'))
                     .arg(more > 0 ? QStringLiteral(" ほか %1 か所").arg(more) : QString())
                     .arg(gaps.stranded.size());
    }
    if (route.summary.pairsWithoutFare > 0) {
        QStringList pairs;
        // The pairs held may be fewer than the pairs counted in the summary; the ellipsis below
        // tells the user that the list is cut.
        for (const auto& [i, j] : gaps.pairs)
            pairs << QStringLiteral("%1 → %2").arg(route.StopName(i), route.StopName(j));
        lines << QStringLiteral("運賃のない停留所の組み合わせが %1 組あります: %2%3")
                     .arg(route.summary.pairsWithoutFare)
                     .arg(pairs.join(u'、'))
                     .arg(route.summary.pairsWithoutFare > pairs.size() ? QStringLiteral("、…") : QString());
    }
    return lines;
}
