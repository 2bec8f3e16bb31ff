#pragma once

#include "BoardPanelOptions.h"
#include "Settings.h"

class OptionsTarget;
class frmOption;

// The board's view of the options page "パネルと整理券番号表示": reads come
// from the program's store of the options, writes go to the store and to the
// options dialog's copy of it, once there is a dialog.
class OptionsPanelPage final : public BoardPanelOptions {
public:
    OptionsPanelPage(Settings& options, OptionsTarget& target) : options_(options), target_(target) {}

    // The dialog, once it is made.
    void SetDialog(frmOption* dialog) { dialog_ = dialog; }

    bool PanelPerState() const override;
    bool UserPanelSelected(int state) const override;
    QString PanelFile(int state) const override;
    quint32 LabelColor(int state) const override;
    void SetShowTicketLabels(bool on) override;
    void SetLabelColor(int state, quint32 color) override;
    void SetProp() override;

private:
    Settings& options_;
    frmOption* dialog_ = nullptr;
    OptionsTarget& target_;
};
