#pragma once

#include "FareCells.h"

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

}  // namespace TicketPages
