// Which controls of the dialog follow a box or an option: the rules once,
// applied all together when the dialog is built and afterwards for the
// button whose state changed.

#include "frmOption.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <vector>

namespace {

// `control` is enabled while `button` is checked, or while it is not when
// `whenChecked` is false; with `hides` it is shown only then as well.
struct EnabledWhen {
    QWidget* control;
    const QAbstractButton* button;
    bool whenChecked = true;
    bool hides = false;
};

std::vector<EnabledWhen> Rules(const frmOption& f)
{
    std::vector<EnabledWhen> rules = {
        {.control = f.Frame3, .button = f.Check1},
        {.control = f.Combo4[0], .button = f.Check3[0]},
        {.control = f.Check3[4], .button = f.Check3[0]},
        {.control = f.Combo4[1], .button = f.Check3[1]},
        {.control = f.Combo4[2], .button = f.Check3[2]},
        {.control = f.Combo4[3], .button = f.Check3[3]},
        {.control = f.Combo4[4], .button = f.Check3[3]},
        {.control = f.Frame10, .button = f.chkUseSeiriPrev, .hides = true},
        {.control = f.Frame7, .button = f.chkUseSeiriPrev, .hides = true},
        {.control = f.lblPageSeconds, .button = f.chkTicketPages},
        {.control = f.cboPageSeconds, .button = f.chkTicketPages},
        {.control = f.lblPageSecondsUnit, .button = f.chkTicketPages},
    };
    // A panel picture per backlight state only when they are not chosen
    // automatically.
    for (QGroupBox* frame : f.Frame6)
        rules.push_back({.control = frame, .button = f.Option3[0], .whenChecked = false, .hides = true});
    return rules;
}

}  // namespace

void frmOption::FollowState(const QAbstractButton* button)
{
    for (const EnabledWhen& rule : Rules(*this)) {
        if (button && rule.button != button)
            continue;
        const bool on = rule.button->isChecked() == rule.whenChecked;
        if (rule.hides)
            rule.control->setVisible(on);
        rule.control->setEnabled(on);
    }
}
