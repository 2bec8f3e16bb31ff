#pragma once

#include "BoardPanelOptions.h"
#include "Clock.h"

#include <QDateTime>
#include <QStringList>

#include <array>
#include <functional>

// A clock whose waits return at once and whose time the test sets.
class FakeClock final : public Clock {
public:
    void ProcessEvents() override {}
    void Sleep(int) override {}
    QDateTime Now() const override { return now; }
    qint64 MonotonicMs() const override { return monotonic; }

    QDateTime now = QDateTime(QDate(2024, 4, 1), QTime(9, 5, 30));
    qint64 monotonic = 0;
};

// The options page as plain fields, logging what the board sets on it.
class FakePanelOptions final : public BoardPanelOptions {
public:
    bool PanelPerState() const override { return perState; }
    bool UserPanelSelected(int state) const override { return userPanel[state]; }
    QString PanelFile(int state) const override { return panelFile[state]; }
    quint32 LabelColor(int state) const override { return labelColor[state]; }

    void SetShowTicketLabels(bool on) override
    {
        showTicketLabels = on;
        log << QStringLiteral("Check1 %1").arg(on ? 1 : 0);
    }
    void SetLabelColor(int state, quint32 color) override
    {
        labelColor[state] = color;
        log << QStringLiteral("Command5(%1) %2").arg(state).arg(color, 6, 16, QLatin1Char('0'));
    }
    void SetProp() override
    {
        log << QStringLiteral("SetProp");
        if (onSetProp)
            onSetProp();
    }

    bool perState = false;
    std::array<bool, 3> userPanel{};
    std::array<QString, 3> panelFile;
    std::array<quint32, 3> labelColor{0x008000, 0x00C000, 0xC0FFC0};
    bool showTicketLabels = false;
    std::function<void()> onSetProp;
    QStringList log;
};
