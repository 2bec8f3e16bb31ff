#pragma once

#include <QString>

// What the ticket plug-in needs to draw the numbered ticket of one record.
struct TicketRequest {
    QString pluginPath;  // txtSeiriPlgDir, possibly empty
    QString stopName;
    QString dateText;  // by the ticket date rule
    QString timeText;  // hh:mm:ss, 24-hour
    qint32 routeNumber = 0;
    qint16 ticketNumber = 0;
    qint16 dataIndex = 0;      // record number, 1-based
    qint16 companyIndex = -1;  // Combo1, -1 for none
};

// The control panel's preview picture picSeirikenPrev.
class TicketPreview {
public:
    virtual ~TicketPreview() = default;

    // Clears the picture to white; composition does this every time.
    virtual void ClearPreview() = 0;
    // RZ4_DrawSeiriken into the picture's retained image.
    virtual void DrawTicket(const TicketRequest& request) = 0;
    // Repaints the picture after a drawing.
    virtual void RefreshPreview() = 0;
};
