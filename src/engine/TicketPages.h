#pragma once

#include "FareCells.h"
#include "PageSettings.h"

#include <QString>

class FareData;

// Ticket numbers past the 30 cells, shown in pages of 30: page p shows the
// numbers 30(p - 1) + 1 to 30p in cells 1 to 30, with the fares of the
// columns of those numbers. Page 1 is the board as it always was. Numbers
// stop at 149: column 150 is where converted routes keep their step sound
// values, never a fare.
namespace TicketPages {

inline constexpr int kLastNumber = 149;
inline constexpr int kMaxPages = (kLastNumber + kCellCount - 1) / kCellCount;

// The pages a route needs whose highest ticket number is `highest`: 1 up to
// 30, one more for each 30 above, 5 for anything above 120.
int PagesFor(int highest);
// The highest ticket number of the table's records 1 to recordCount (0
// when none is above 0).
int HighestNumber(const FareData& data);

// The number, and so the column, that cell `cell` (1..30) shows on page
// `page`; 0 when that page has no number there (past 149) or the page or
// the cell is out of range.
int NumberAt(int page, int cell);

// The board as the route tools judge a route without the program's page
// settings: page 1 alone, as the board always was.
inline constexpr PageSettings kPageOneOnly{false, 3};

// The highest ticket number whose fare the board shows: 149 when it turns
// its pages, 30 when it shows page 1 alone.
int ShownNumbers(const PageSettings& pages);

// For the route tools, how the board shows a route whose highest ticket
// number is `highest`: "shown in 2 pages of 30, a page every 3 seconds";
// empty when page 1 holds them all or the pages do not turn.
QString PagesPhrase(int highest, const PageSettings& pages);

}  // namespace TicketPages
