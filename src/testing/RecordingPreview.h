#pragma once

#include "CallLog.h"
#include "TicketPreview.h"

#include <QList>

// The ticket preview: the tickets it was asked to draw, and every call in
// the test's log when it gives one.
class RecordingPreview final : public TicketPreview {
public:
    RecordingPreview() = default;
    explicit RecordingPreview(CallLog& log) : log_(&log) {}

    void ClearPreview() override
    {
        Log(QStringLiteral("preview.ClearPreview()"));
        drawn = false;
    }
    void DrawTicket(const TicketRequest& request) override
    {
        Log(QStringLiteral("preview.DrawTicket(%1)").arg(request.stopName));
        requests << request;
        drawn = true;
    }
    void RefreshPreview() override { Log(QStringLiteral("preview.RefreshPreview()")); }

    QList<TicketRequest> requests;
    bool drawn = false;

private:
    void Log(const QString& call)
    {
        if (log_)
            *log_ << call;
    }

    CallLog* log_ = nullptr;
};
