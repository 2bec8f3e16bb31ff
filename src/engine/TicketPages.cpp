#include "TicketPages.h"

#include "FareData.h"

#include <algorithm>

namespace TicketPages {

int PagesFor(int highest)
{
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
    return number <= kLastNumber ? number : 0;
}

}  // namespace TicketPages
