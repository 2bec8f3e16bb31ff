// The dialog and the settings: SetOptionInfo and GetOptionInfo, each control
// against its field, and SetProp, which hands the values to the board.

#include "frmOption.h"

#include "Clock.h"
#include "ColorButton.h"
#include "OptionControls.h"
#include "OptionsTarget.h"
#include "SettingsFields.h"
#include "Tav_Degit.h"
#include "TicketPluginPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace OptionControls;

namespace {

// Sets each control of a block from its field, in the fields' order. Once a
// value is refused nothing more changes, so the controls before the refused
// one keep what they were given and none after it changes.
class ControlSetter {
public:
    // Holds a reference to the caller's failure, so a refusal in one block is still there when
    // SetOptionInfo comes to the next. The caller's variable must outlive the setter.
    ControlSetter(QList<QObject*> controls, std::optional<SettingsFailure>& failure)
        : controls_(std::move(controls)), failure_(failure)
    {
    }

    // A check box takes 0 or 1, a list a position in it or -1.
    void int16(qint16 value)
    {
        // The control is taken before the failure is looked at, so the position moves on by one
        // for each field and stays in step with the block even after a refusal.
        QObject* control = Next();
        if (failure_)
            return;
        if (auto* box = qobject_cast<QCheckBox*>(control)) {
            if (value != 0 && value != 1)
                failure_ = SettingsFailure::Refused();
            else
                box->setChecked(value == 1);
        } else if (auto* list = qobject_cast<QComboBox*>(control)) {
            // Position -1 means no selection. A list of 12 entries takes -1 to 11 and refuses 12.
            if (value < -1 || value >= list->count())
                failure_ = SettingsFailure::Refused();
            else
                list->setCurrentIndex(value);
        }
    }
    void color(quint32 value)
    {
        auto* button = qobject_cast<ColorButton*>(Next());
        if (!failure_)
            button->SetColor(value);
    }
    void option(bool selected)
    {
        auto* button = qobject_cast<QRadioButton*>(Next());
        // Goes through SetOptionValue because Qt does not let setChecked(false) clear the checked
        // button of an exclusive group, and a block may hold false for both buttons of a pair.
        if (!failure_)
            SetOptionValue(button, selected);
    }
    void text(const QString& value, QStringView)
    {
        QObject* control = Next();
        if (failure_)
            return;
        if (auto* box = qobject_cast<QLineEdit*>(control))
            box->setText(value);
        else if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(value);
    }
    // Not in the option blocks.
    void int32(qint32) {}
    // Fields is compiled with this class for the type of each block ForEachBlock passes, including
    // those SetOptionInfo turns away at run time, so these two empty handlers have to exist.
    void raw(const CustomColorTable&) {}

private:
    QObject* Next()
    {
        Q_ASSERT(next_ < controls_.size());
        // The place in the list is the sole link between a field and its control.
        return controls_.value(next_++);
    }

    QList<QObject*> controls_;
    qsizetype next_ = 0;
    std::optional<SettingsFailure>& failure_;
};

// Reads each field of a block from its control.
class ControlGetter {
public:
    explicit ControlGetter(QList<QObject*> controls) : controls_(std::move(controls)) {}

    void int16(qint16& value)
    {
        QObject* control = Next();
        // A list without selection gives -1, which ControlSetter accepts again, so an unselected
        // list survives being read and set back.
        if (auto* box = qobject_cast<QCheckBox*>(control))
            value = box->isChecked() ? 1 : 0;
        else if (auto* list = qobject_cast<QComboBox*>(control))
            value = static_cast<qint16>(list->currentIndex());
    }
    void color(quint32& value) { value = qobject_cast<ColorButton*>(Next())->Color(); }
    void option(bool& selected) { selected = qobject_cast<QRadioButton*>(Next())->isChecked(); }
    void text(QString& value, QStringView)
    {
        QObject* control = Next();
        if (auto* box = qobject_cast<QLineEdit*>(control))
            value = box->text();
        else if (auto* label = qobject_cast<QLabel*>(control))
            value = label->text();
    }
    void int32(qint32&) {}
    void raw(CustomColorTable&) {}

private:
    QObject* Next()
    {
        Q_ASSERT(next_ < controls_.size());
        return controls_.value(next_++);
    }

    QList<QObject*> controls_;
    qsizetype next_ = 0;
};

bool IsOptionBlock(SettingsBlock block)
{
    // Rests on the order of the enumerators: the blocks with controls must come up to and
    // including Preview, the others after it.
    return block <= SettingsBlock::Preview;
}

}  // namespace

// A new option is a field in Settings.h and SettingsFields.h and its control
// here, at the same place.
QList<QObject*> frmOption::BoundControls(SettingsBlock block) const
{
    switch (block) {
    case SettingsBlock::Folders:
        return {Text2[0], Text2[1]};
    case SettingsBlock::BoardPanel:
        return {Check1,     Command5[0], Command5[1], Command5[2], Combo2,     Check2,
                Option3[0], Option3[1],  Option3[7],  Option3[6],  Option3[3], Option3[2],
                Option3[4], Option3[5],  txtSelectPanel[0], txtSelectPanel[1], txtSelectPanel[2]};
    // The order is that of the fields, not of the indexes: Check3[4] follows Combo4[0], and
    // Combo4[4], the data column, comes before Combo4[3], its cell.
    case SettingsBlock::Digits:
        return {Command8[0], Command8[1], Command8[2], Check3[0], Combo4[0], Check3[4], Check3[1],
                Combo4[1],   Check3[2],   Combo4[2],   Check3[3], Combo4[4], Combo4[3]};
    case SettingsBlock::StopName:
        return {Command9[0], Command9[1], Combo3, Check4, Combo6, Command9[2], Combo5, Check5};
    case SettingsBlock::Sound:
        return {txtSelectSound[0], txtSelectSound[1], Option2[0],         Option2[1],        Option6[0],
                Option6[1],        txtSelectSound[7], Combo1,             txtSelectSound[8], txtSelectSound[9],
                txtSelectSound[10], Option2[2],       Option2[3],         Option7[0],        Option7[1],
                txtSelectSound[3], txtSelectSound[4], txtSelectSound[5],  txtSelectSound[6]};
    case SettingsBlock::Preview:
        return {chkUseSeiriPrev, txtSeiriPlgDir, Option4[0], Option4[1], Option4[2], Label10};
    default:
        return {};
    }
}

std::optional<SettingsFailure> frmOption::SetOptionInfo(const Settings& s, int blocks)
{
    std::optional<SettingsFailure> failure;
    SettingsFields::ForEachBlock(s, [&](SettingsBlock block, const auto& fields) {
        // The lambda has no way to stop the walk, so after a refusal the later blocks are passed
        // over one by one. `blocks` is the highest block number to set: 1 sets the folders alone.
        if (!IsOptionBlock(block) || static_cast<int>(block) > blocks || failure)
            return;
        ControlSetter set(BoundControls(block), failure);
        SettingsFields::Fields(set, fields);
        // A refused block skips its reaction below, although its first controls may have changed.
        // With a bad value in Digits the backlight has been applied for BoardPanel, but the
        // preview keeps its old colours.
        if (failure)
            return;
        // What the original did once a block was in place.
        if (block == SettingsBlock::BoardPanel && target_)
            target_->ApplyBacklight(BacklightState());
        else if (block == SettingsBlock::Digits)
            UpdatePreviewDigit();
        else if (block == SettingsBlock::Preview)
            SetPlgin(txtSeiriPlgDir->text());
    });
    return failure;
}

void frmOption::GetOptionInfo(Settings& s) const
{
    // Fills the option blocks alone and leaves the rest of `s` as it came in, so a caller has to
    // supply the other blocks itself.
    SettingsFields::ForEachBlock(s, [this](SettingsBlock block, auto& fields) {
        if (!IsOptionBlock(block))
            return;
        ControlGetter get(BoundControls(block));
        SettingsFields::Fields(get, fields);
    });
}

void frmOption::SetProp()
{
    if (!target_)
        return;
    OptionsTarget& t = *target_;
    const bool labelsShown = Check1->isChecked();
    for (int i = 1; i <= kCellCount; ++i)
        t.SetTicketLabelVisible(i, labelsShown);
    t.ApplyTicketLabelStyle(Combo2->currentIndex(), Check2->isChecked() ? 1 : 0);

    // Stays 0, black, if no backlight button is selected; were several selected, the highest index
    // would win. With button 1 alone selected the labels take the colour of Command5[1].
    quint32 labelColor = 0x00000000;
    for (int s = 0; s < 3; ++s) {
        if (t.BacklightSelected(s))
            labelColor = Command5[s]->Color();
    }
    for (int i = 1; i <= kCellCount; ++i)
        t.SetTicketLabelForeColor(i, labelColor);

    // Read once, so the 30 cells and both time displays get the same three colours.
    const quint32 back = Command8[0]->Color();
    const quint32 unlit = Command8[1]->Color();
    const quint32 lit = Command8[2]->Color();
    for (int cell = 1; cell <= kCellCount; ++cell)
        t.SetDegitColors(cell, back, unlit, lit);
    for (int index = 0; index < 2; ++index)
        t.SetTimeDegitColors(index, back, unlit, lit);

    t.SetChimeiBackColor(Command9[0]->Color());
    t.SetChimeiForeColor(Command9[1]->Color());
    // currentIndex is -1 for a list without selection and is passed on as it is, so the target has
    // to cope with -1.
    t.SetChimeiFontMode(Combo3->currentIndex());
    t.SetChimeiFontBold(Check4->isChecked());
    t.SetChimeiTsugiwaMode(Combo6->currentIndex());
    t.SetChimeiTsugiwaColor(Command9[2]->Color());
    t.SetChimeiTsugiwaFontMode(Combo5->currentIndex());
    t.SetChimeiTsugiwaBold(Check5->isChecked());

    // The state is worked out apart from the label colour above: with no button selected the
    // labels get 0 while the state is 2.
    t.ApplyBacklight(BacklightState());
}
