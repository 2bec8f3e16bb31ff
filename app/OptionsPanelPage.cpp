/*
 * Answers the board's questions about its panels and labels straight from the shared Settings, so
 * a changed option shows at the next read. The setters write the store first and then have the
 * dialog, if one is set, show its options again. States 0, 1 and 2 stand for off, on 1 and on 2;
 * any other reads as false, an empty name or 0, and writing to it changes nothing.
 */
#include "OptionsPanelPage.h"

#include "ApplyOptions.h"
#include "frmOption.h"

namespace {

bool ValidState(int state)
{
    return state >= 0 && state < 3;
}

}  // namespace

bool OptionsPanelPage::PanelPerState() const
{
    return options_.boardPanel.panelPerState;
}

bool OptionsPanelPage::UserPanelSelected(int state) const
{
    const BoardPanelSettings& p = options_.boardPanel;
    const bool user[3] = {p.offUser, p.on1User, p.on2User};
    // The range check comes first so that user[] is not indexed outside 0 to 2.
    return ValidState(state) && user[state];
}

QString OptionsPanelPage::PanelFile(int state) const
{
    const BoardPanelSettings& p = options_.boardPanel;
    const QString* files[3] = {&p.offPanelFile, &p.on1PanelFile, &p.on2PanelFile};
    return ValidState(state) ? *files[state] : QString();
}

quint32 OptionsPanelPage::LabelColor(int state) const
{
    const BoardPanelSettings& p = options_.boardPanel;
    const quint32 colors[3] = {p.labelColorOff, p.labelColorOn1, p.labelColorOn2};
    return ValidState(state) ? colors[state] : 0;
}

void OptionsPanelPage::SetShowTicketLabels(bool on)
{
    options_.boardPanel.showTicketLabels = on ? 1 : 0;
    if (dialog_)
        dialog_->ShowOptions();
}

void OptionsPanelPage::SetLabelColor(int state, quint32 color)
{
    if (!ValidState(state))
        return;
    quint32* colors[3] = {&options_.boardPanel.labelColorOff, &options_.boardPanel.labelColorOn1,
                          &options_.boardPanel.labelColorOn2};
    *colors[state] = color;
    if (dialog_)
        dialog_->ShowOptions();
}

void OptionsPanelPage::SetProp()
{
    ::SetProp(options_, target_);
}
