// The dialog and the settings: SetOptionInfo and GetOptionInfo, each control
// against its field as the fields' description binds them, and SetProp,
// which hands the store's values to the board.

#include "frmOption.h"

#include "ApplyOptions.h"
#include "ColorButton.h"
#include "OptionControls.h"
#include "OptionsStore.h"
#include "OptionsTarget.h"
#include "SettingsFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace OptionControls;
using SettingsFields::Field;

namespace {

// Sets each control of a block from its field. The store holds only values
// the controls take, so nothing is refused here; a control the dialog lacks
// or of another kind than its binding says is left alone (the binding test
// names it).
class ControlSetter {
public:
    explicit ControlSetter(const frmOption& form) : form_(form) {}

    void int16(qint16 value, const Field& f)
    {
        if (auto* box = Bound<QCheckBox>(f))
            box->setChecked(value == 1);
        else if (auto* list = Bound<QComboBox>(f))
            list->setCurrentIndex(value);
    }
    void color(quint32 value, const Field& f)
    {
        if (auto* button = Bound<ColorButton>(f))
            button->SetColor(value);
    }
    void option(bool selected, const Field& f)
    {
        if (auto* button = Bound<QRadioButton>(f))
            SetOptionValue(button, selected);
    }
    void text(const QString& value, const Field& f)
    {
        if (auto* box = Bound<QLineEdit>(f))
            box->setText(value);
        else if (auto* label = Bound<QLabel>(f))
            label->setText(value);
    }
    void int32(qint32, const Field&) {}
    void raw(const CustomColorTable&, const Field&) {}

private:
    template <typename W>
    W* Bound(const Field& f) const
    {
        return f.control.name ? qobject_cast<W*>(form_.BoundControl(f.control.name)) : nullptr;
    }

    const frmOption& form_;
};

// Reads each field of a block from its control.
class ControlGetter {
public:
    explicit ControlGetter(const frmOption& form) : form_(form) {}

    void int16(qint16& value, const Field& f)
    {
        if (auto* box = Bound<QCheckBox>(f))
            value = box->isChecked() ? 1 : 0;
        else if (auto* list = Bound<QComboBox>(f))
            value = static_cast<qint16>(list->currentIndex());
    }
    void color(quint32& value, const Field& f)
    {
        if (auto* button = Bound<ColorButton>(f))
            value = button->Color();
    }
    void option(bool& selected, const Field& f)
    {
        if (auto* button = Bound<QRadioButton>(f))
            selected = button->isChecked();
    }
    void text(QString& value, const Field& f)
    {
        if (auto* box = Bound<QLineEdit>(f))
            value = box->text();
        else if (auto* label = Bound<QLabel>(f))
            value = label->text();
    }
    void int32(qint32&, const Field&) {}
    void raw(CustomColorTable&, const Field&) {}

private:
    template <typename W>
    W* Bound(const Field& f) const
    {
        return f.control.name ? qobject_cast<W*>(form_.BoundControl(f.control.name)) : nullptr;
    }

    const frmOption& form_;
};

}  // namespace

QObject* frmOption::BoundControl(const char* name) const
{
    return findChild<QObject*>(QLatin1String(name));
}

void frmOption::ShowBlock(SettingsBlock block)
{
    ControlSetter set(*this);
    SettingsFields::ForEachBlock(std::as_const(options_), [&](SettingsBlock b, const auto& fields) {
        if (b == block)
            SettingsFields::Fields(set, fields);
    });
}

void frmOption::ShowOptions()
{
    ControlSetter set(*this);
    SettingsFields::ForEachBlock(std::as_const(options_), [&](SettingsBlock block, const auto& fields) {
        if (OptionsStore::IsOptionBlock(block))
            SettingsFields::Fields(set, fields);
    });
    UpdatePreviewDigit();
}

std::optional<SettingsFailure> frmOption::SetOptionInfo(const Settings& s, int blocks)
{
    return OptionsStore::Restore(options_, s, blocks, [this](SettingsBlock block, bool whole) {
        ShowBlock(block);
        if (!whole)
            return;
        // What the original did once a block was in place.
        if (block == SettingsBlock::BoardPanel && target_)
            target_->ApplyBacklight(BacklightState(*target_));
        else if (block == SettingsBlock::Digits)
            UpdatePreviewDigit();
        else if (block == SettingsBlock::Preview)
            SetPlgin(txtSeiriPlgDir->text());
    });
}

void frmOption::GetOptionInfo(Settings& s) const
{
    ControlGetter get(*this);
    SettingsFields::ForEachBlock(s, [&](SettingsBlock block, auto& fields) {
        if (OptionsStore::IsOptionBlock(block))
            SettingsFields::Fields(get, fields);
    });
}

void frmOption::SetProp()
{
    if (target_)
        ::SetProp(options_, *target_);
}
