#pragma once

#include "BoardPanelOptions.h"

class frmOption;

// The board's view of the options page "パネルと整理券番号表示": every read
// and write goes straight to the dialog's controls.
class OptionsPanelPage final : public BoardPanelOptions {
public:
    explicit OptionsPanelPage(frmOption& dialog) : dialog_(dialog) {}

    bool PanelPerState() const override;
    bool UserPanelSelected(int state) const override;
    QString PanelFile(int state) const override;
    quint32 LabelColor(int state) const override;
    void SetShowTicketLabels(bool on) override;
    void SetLabelColor(int state, quint32 color) override;
    void SetProp() override;

private:
    frmOption& dialog_;
};
