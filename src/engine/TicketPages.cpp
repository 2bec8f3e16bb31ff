/*
 * Works out how many pages of cells the ticket numbers need and which number each cell shows on a
 * page.
 */
#include "TicketPages.h"

#include "FareData.h"

#include <algorithm>

namespace TicketPages {

int PagesFor(int highest)
{
    // Clamping to at least 1 gives an empty route one page; with 30 cells, a highest of 31 gives
    // (31 + 29) / 30 = 2.
    const int shown = std::clamp(highest, 1, kLastNumber);
    return (shown + kCellCount - 1) / kCellCount;
}

int HighestNumber(const FareData& data)
{
    int highest = 0;
    for (int r = 1; r <= data.recordCount && r <= FareData::kRows; ++r)
        highest = std::max<int>(highest, data.row(r).ticketNumber);
    return highest;
}

int NumberAt(int page, int cell)
{
    if (page < 1 || page > kMaxPages || cell < 1 || cell > kCellCount)
        return 0;
    const int number = kCellCount * (page - 1) + cell;
    // 0 stands for a cell without a number, as on a last page that the numbers do not fill.
    return number <= kLastNumber ? number : 0;
}

int ShownNumbers(const PageSettings& pages)
{
    return pages.turnPages ? kLastNumber : kCellCount;
}

QString PagesPhrase(int highest, const PageSettings& pages)
{
    if (!pages.turnPages || highest <= kCellCount)
        return QString();
    const int seconds = std::clamp(pages.seconds, PageSettings::kMinSeconds, PageSettings::kMaxSeconds);
    return QStringLiteral("shown in %1 pages of %2, a page every %3 second%4")
        .arg(PagesFor(highest))
        .arg(kCellCount)
        .arg(seconds)
        .arg(seconds == 1 ? "" : "s");
}

}  // namespace TicketPages
