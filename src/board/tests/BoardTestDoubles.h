/*
 * Stands in for the options page in tests: the getters answer from public fields that a test
 * fills, and the setters add a line each to one log, so a test can check the order of the calls as
 * well as the values.
 */
#pragma once

#include "BoardPanelOptions.h"
#include "FakeClock.h"

#include <QStringList>

#include <array>
#include <functional>

// The options page as plain fields, logging what the board sets on it.
class FakePanelOptions final : public BoardPanelOptions {
public:
    bool PanelPerState() const override { return perState; }
    // The state indexes three-element arrays unchecked, so it must be 0, 1 or 2.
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
        // Six lower-case hex digits with leading zeros: 0x00C000 for state 1 is logged as
        // "Command5(1) 00c000".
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
