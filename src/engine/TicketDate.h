#pragma once

#include <QDate>
#include <QString>

// The date printed on the numbered ticket. Mode 0 is today's date at every
// drawing, mode 1 the date kept from the last route setting, mode 2 the fixed
// date of the options (Label10, written yyyy/mm/dd).
namespace TicketDate {

// The system date as the ticket plug-in takes it: mm-dd-yyyy.
QString SystemDateText(const QDate& date);

// The date text for a drawing in `mode` (the selected Option4 button); with
// no button selected the fixed date is taken, as in mode 2.
QString DateText(int mode, const QDate& today, const QString& routeSetDate, const QString& fixedDate);

// What a successful route setting keeps as its date: today in modes 0 and 1,
// the fixed date otherwise.
QString RouteSetDateText(int mode, const QDate& today, const QString& fixedDate);

}  // namespace TicketDate
