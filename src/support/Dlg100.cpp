/*
 * Builds the digit-format dialog, and Call_dlg100 carries values in and out of it. The caller's
 * numbers go into the radio buttons and spin boxes, DialogRunner shows the dialog, and only after
 * OK are the widgets read back through the getters. The widgets hold the edited state; the one
 * value kept beside them is the initial zero mode.
 */
#include "Dlg100.h"

#include "DialogRunner.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

// Worded after what the user sees on the board for each mode.
const std::array<const char*, 4> kZeroModeTexts = {
    "0 と空欄は表示しない",
    "0 を表示する（空欄も 0 と表示）",
    "0 は表示しない（-1 を 0 と表示）",
    "0 を表示する（空欄と -1 も 0 と表示）",
};

}  // namespace

Dlg100::Dlg100(QWidget* owner, int keta, qint16 zeroMode, qint16 shift, qint16 fillZero)
    : QDialog(owner),
      initialZeroMode_(zeroMode)
{
    setObjectName(QStringLiteral("dlg100"));
    setWindowTitle(QStringLiteral("デジタル数字の設定"));

    auto* digits = new QLabel(QStringLiteral("表示桁数：%1 桁").arg(keta), this);

    auto* zeroBox = new QGroupBox(QStringLiteral("ゼロの表示"), this);
    auto* zeroLayout = new QVBoxLayout(zeroBox);
    zeroModes_ = new QButtonGroup(this);
    // The index serves as mode number, button id and object name suffix at once, so the order of
    // kZeroModeTexts fixes what each stored mode means.
    for (int mode = 0; mode < int(kZeroModeTexts.size()); ++mode) {
        auto* button = new QRadioButton(QString::fromUtf8(kZeroModeTexts[mode]), zeroBox);
        button->setObjectName(QStringLiteral("zeroMode_%1").arg(mode));
        button->setChecked(mode == zeroMode);
        zeroModes_->addButton(button, mode);
        zeroLayout->addWidget(button);
    }

    shiftBox_ = new QSpinBox(this);
    shiftBox_->setObjectName(QStringLiteral("shift"));
    // A digit count of 0 gives the range 0 to 0 instead of an upper limit of -1.
    shiftBox_->setRange(0, std::max(0, keta - 1));
    shiftBox_->setSuffix(QStringLiteral(" 桁"));
    // The spin box clamps what it is given: with 4 digits a shift of 7 opens as 3, and OK then
    // returns 3 even if the user touched nothing.
    shiftBox_->setValue(shift);
    shiftBox_->setToolTip(QStringLiteral("値を左へずらす桁数です。右端にその数だけ空きができます。"));

    fillZeroBox_ = new QSpinBox(this);
    fillZeroBox_->setObjectName(QStringLiteral("fillZero"));
    fillZeroBox_->setRange(0, std::max(0, keta));
    fillZeroBox_->setSuffix(QStringLiteral(" 桁"));
    // Shown in place of the number at the minimum, so a fill of 0 reads as "しない" and not "0 桁".
    fillZeroBox_->setSpecialValueText(QStringLiteral("しない"));
    fillZeroBox_->setValue(fillZero);
    fillZeroBox_->setToolTip(QStringLiteral("数値がこの桁数になるまで、先頭を 0 で埋めます。"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("桁ずらし(&S)："), shiftBox_);
    form->addRow(QStringLiteral("ゼロ埋め(&Z)："), fillZeroBox_);

    // Must be set before okButton() and cancelButton() are called below, as both look their button
    // up in it.
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton()->setText(QStringLiteral("OK"));
    cancelButton()->setText(QStringLiteral("キャンセル"));
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(digits);
    layout->addWidget(zeroBox);
    layout->addLayout(form);
    layout->addWidget(buttons_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

qint16 Dlg100::zeroMode() const
{
    // checkedId() is -1 while no button is checked, which happens when the dialog was opened with
    // a mode outside 0 to 3.
    const int checked = zeroModes_->checkedId();
    return checked >= 0 ? qint16(checked) : initialZeroMode_;
}

qint16 Dlg100::shift() const
{
    return qint16(shiftBox_->value());
}

qint16 Dlg100::fillZero() const
{
    return qint16(fillZeroBox_->value());
}

QRadioButton* Dlg100::zeroModeButton(int mode) const
{
    // Null for a mode that has no button.
    return qobject_cast<QRadioButton*>(zeroModes_->button(mode));
}

QPushButton* Dlg100::okButton() const
{
    return buttons_->button(QDialogButtonBox::Ok);
}

QPushButton* Dlg100::cancelButton() const
{
    return buttons_->button(QDialogButtonBox::Cancel);
}

int Call_dlg100(QWidget* owner, qint16 keta, qint16& zeroMode, qint16& shift, qint16& fillZero)
{
    Dlg100 dialog(owner, keta, zeroMode, shift, fillZero);
    if (DialogRunner::Run(dialog) != QDialog::Accepted)
        return 0;
    // Reached only after OK, so cancelling leaves the caller's three values untouched, including
    // any that the spin boxes clamped.
    zeroMode = dialog.zeroMode();
    shift = dialog.shift();
    fillZero = dialog.fillZero();
    return 1;
}
