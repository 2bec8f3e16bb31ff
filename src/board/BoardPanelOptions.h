#pragma once

#include <QString>
#include <QtGlobal>

// What the board window reads and sets of the options dialog's page
// "パネルと整理券番号表示" for the backlight and the start-up defaults. The
// dialog's controls stay the only store: every call goes to a control.
// States are 0 OFF, 1 ON1, 2 ON2.
class BoardPanelOptions {
public:
    virtual ~BoardPanelOptions() = default;

    // Option3(1) "個別に設定する" rather than Option3(0), the built-in panel
    // for every state.
    virtual bool PanelPerState() const = 0;
    // "ユーザーパネル" chosen for the state: Option3(6), Option3(2), Option3(5).
    virtual bool UserPanelSelected(int state) const = 0;
    // txtSelectPanel(state).
    virtual QString PanelFile(int state) const = 0;
    // The colour of Command5(state), 0x00BBGGRR.
    virtual quint32 LabelColor(int state) const = 0;

    // Check1 "整理券番号自動表示機能を使用".
    virtual void SetShowTicketLabels(bool on) = 0;
    virtual void SetLabelColor(int state, quint32 color) = 0;
    // The options dialog's SetProp: applies the options to the board.
    virtual void SetProp() = 0;
};
