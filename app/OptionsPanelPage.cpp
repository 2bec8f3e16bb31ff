/*
 * Translates the board's questions about a state into reads and writes of the options dialog's
 * controls, keeping no copy, so an unconfirmed change in the dialog is seen at once. A state
 * outside 0 to 2 gets a neutral answer or is ignored.
 */
#include "OptionsPanelPage.h"

#include "ColorButton.h"
#include "frmOption.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The "ユーザーパネル" button of each state's frame: OFF, ON1, ON2.
constexpr int kUserPanelButton[3] = {6, 2, 5};

bool ValidState(int state)
{
    return state >= 0 && state < 3;
}

}  // namespace

bool OptionsPanelPage::PanelPerState() const
{
    return dialog_.Option3[1]->isChecked();
}

bool OptionsPanelPage::UserPanelSelected(int state) const
{
    // The range test must come first, as it guards the table lookup. State 1, for example, reads
    // Option3[2].
    return ValidState(state) && dialog_.Option3[kUserPanelButton[state]]->isChecked();
}

QString OptionsPanelPage::PanelFile(int state) const
{
    return ValidState(state) ? dialog_.txtSelectPanel[state]->text() : QString();
}

quint32 OptionsPanelPage::LabelColor(int state) const
{
    // The 0 for a bad state looks the same as a button whose colour is 0.
    return ValidState(state) ? dialog_.Command5[state]->Color() : 0;
}

void OptionsPanelPage::SetShowTicketLabels(bool on)
{
    dialog_.Check1->setChecked(on);
}

void OptionsPanelPage::SetLabelColor(int state, quint32 color)
{
    if (ValidState(state))
        dialog_.Command5[state]->SetColor(color);
}

void OptionsPanelPage::SetProp()
{
    dialog_.SetProp();
}
