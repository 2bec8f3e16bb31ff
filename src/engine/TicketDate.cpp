/*
 * Chooses the ticket's date text from the mode, both when a ticket is drawn and when a route is
 * set.
 */
#include "TicketDate.h"

namespace TicketDate {

QString SystemDateText(const QDate& date)
{
    return date.toString(QStringLiteral("MM-dd-yyyy"));
}

QString DateText(int mode, const QDate& today, const QString& routeSetDate, const QString& fixedDate)
{
    switch (mode) {
        case 0:
            return SystemDateText(today);
        case 1:
            // Returned as kept, even when the day has since changed.
            return routeSetDate;
        default:
            return fixedDate;
    }
}

QString RouteSetDateText(int mode, const QDate& today, const QString& fixedDate)
{
    return mode == 0 || mode == 1 ? SystemDateText(today) : fixedDate;
}

}  // namespace TicketDate
