// The dialog and the settings: SetOptionInfo and GetOptionInfo, each control
// against its field, and SetProp, which hands the values to the board.

#include "frmOption.h"

#include "Clock.h"
#include "ColorButton.h"
#include "OptionControls.h"
#include "OptionsTarget.h"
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

std::optional<SettingsFailure> frmOption::SetOptionInfo(const Settings& s, int blocks)
{
    std::optional<SettingsFailure> failure;
    // Each setter does nothing once a value was refused, so the controls
    // before the refused one keep what they were given and none after it
    // changes.
    auto text = [&](QLineEdit* box, const QString& value) {
        if (!failure)
            box->setText(value);
    };
    auto color = [&](ColorButton* button, quint32 value) {
        if (!failure)
            button->SetColor(value);
    };
    auto option = [&](QRadioButton* button, bool selected) {
        if (!failure)
            SetOptionValue(button, selected);
    };
    auto check = [&](QCheckBox* box, qint16 value) {
        if (failure)
            return;
        if (value != 0 && value != 1)
            failure = SettingsFailure::Refused();
        else
            box->setChecked(value == 1);
    };
    auto list = [&](QComboBox* combo, qint16 position) {
        if (failure)
            return;
        if (position < -1 || position >= combo->count())
            failure = SettingsFailure::Refused();
        else
            combo->setCurrentIndex(position);
    };

    if (blocks >= 1) {
        text(Text2[0], s.folders.fareFolder);
        text(Text2[1], s.folders.announceFolder);
    }
    if (blocks >= 2 && !failure) {
        const BoardPanelSettings& p = s.boardPanel;
        check(Check1, p.showTicketLabels);
        color(Command5[0], p.labelColorOff);
        color(Command5[1], p.labelColorOn1);
        color(Command5[2], p.labelColorOn2);
        list(Combo2, p.labelStyle);
        check(Check2, p.labelZeroPad);
        option(Option3[0], p.panelAuto);
        option(Option3[1], p.panelPerState);
        option(Option3[7], p.offBuiltIn);
        option(Option3[6], p.offUser);
        option(Option3[3], p.on1BuiltIn);
        option(Option3[2], p.on1User);
        option(Option3[4], p.on2BuiltIn);
        option(Option3[5], p.on2User);
        text(txtSelectPanel[0], p.offPanelFile);
        text(txtSelectPanel[1], p.on1PanelFile);
        text(txtSelectPanel[2], p.on2PanelFile);
        if (!failure && target_)
            target_->ApplyBacklight(BacklightState());
    }
    if (blocks >= 3 && !failure) {
        const DigitSettings& d = s.digits;
        color(Command8[0], d.digitBackColor);
        color(Command8[1], d.digitUnlitColor);
        color(Command8[2], d.digitLitColor);
        check(Check3[0], d.showStopOrder);
        list(Combo4[0], d.stopOrderCell);
        check(Check3[4], d.stopOrderFromZero);
        check(Check3[1], d.showTicketNumber);
        list(Combo4[1], d.ticketNumberCell);
        check(Check3[2], d.showRouteNumber);
        list(Combo4[2], d.routeNumberCell);
        check(Check3[3], d.showDataColumn);
        list(Combo4[4], d.dataColumn);
        list(Combo4[3], d.dataColumnCell);
        if (!failure)
            UpdatePreviewDigit();
    }
    if (blocks >= 4 && !failure) {
        const StopNameSettings& n = s.stopName;
        color(Command9[0], n.stopBackColor);
        color(Command9[1], n.stopForeColor);
        list(Combo3, n.stopFontMode);
        check(Check4, n.stopFontBold);
        list(Combo6, n.tsugiwaMode);
        color(Command9[2], n.tsugiwaColor);
        list(Combo5, n.tsugiwaFontMode);
        check(Check5, n.tsugiwaBold);
    }
    if (blocks >= 5 && !failure) {
        const SoundSettings& o = s.sound;
        text(txtSelectSound[0], o.routeSetSound);
        text(txtSelectSound[1], o.resetSound);
        option(Option2[0], o.stepAlways);
        option(Option2[1], o.stepByColumn);
        option(Option6[0], o.stepWait);
        option(Option6[1], o.stepNoWait);
        text(txtSelectSound[7], o.stepSound);
        list(Combo1, o.stepColumn);
        text(txtSelectSound[8], o.stepSound1);
        text(txtSelectSound[9], o.stepSound2);
        text(txtSelectSound[10], o.stepSound3);
        option(Option2[2], o.preAlways);
        option(Option2[3], o.preByFlag);
        option(Option7[0], o.preWait);
        option(Option7[1], o.preNoWait);
        text(txtSelectSound[3], o.preSound);
        text(txtSelectSound[4], o.preSound1);
        text(txtSelectSound[5], o.preSound2);
        text(txtSelectSound[6], o.preSound3);
    }
    if (blocks >= 6 && !failure) {
        const PreviewSettings& v = s.preview;
        check(chkUseSeiriPrev, v.usePreview);
        text(txtSeiriPlgDir, v.pluginPath);
        option(Option4[0], v.dateEachPrint);
        option(Option4[1], v.dateAtRouteSet);
        option(Option4[2], v.dateFixed);
        if (!failure)
            Label10->setText(v.fixedDate);
        if (!failure)
            SetPlgin(txtSeiriPlgDir->text());
    }
    return failure;
}

void frmOption::GetOptionInfo(Settings& s) const
{
    auto value = [](const QCheckBox* box) { return qint16(box->isChecked() ? 1 : 0); };
    auto position = [](const QComboBox* combo) { return qint16(combo->currentIndex()); };

    s.folders.fareFolder = Text2[0]->text();
    s.folders.announceFolder = Text2[1]->text();

    BoardPanelSettings& p = s.boardPanel;
    p.showTicketLabels = value(Check1);
    p.labelColorOff = Command5[0]->Color();
    p.labelColorOn1 = Command5[1]->Color();
    p.labelColorOn2 = Command5[2]->Color();
    p.labelStyle = position(Combo2);
    p.labelZeroPad = value(Check2);
    p.panelAuto = Option3[0]->isChecked();
    p.panelPerState = Option3[1]->isChecked();
    p.offBuiltIn = Option3[7]->isChecked();
    p.offUser = Option3[6]->isChecked();
    p.on1BuiltIn = Option3[3]->isChecked();
    p.on1User = Option3[2]->isChecked();
    p.on2BuiltIn = Option3[4]->isChecked();
    p.on2User = Option3[5]->isChecked();
    p.offPanelFile = txtSelectPanel[0]->text();
    p.on1PanelFile = txtSelectPanel[1]->text();
    p.on2PanelFile = txtSelectPanel[2]->text();

    DigitSettings& d = s.digits;
    d.digitBackColor = Command8[0]->Color();
    d.digitUnlitColor = Command8[1]->Color();
    d.digitLitColor = Command8[2]->Color();
    d.showStopOrder = value(Check3[0]);
    d.stopOrderCell = position(Combo4[0]);
    d.stopOrderFromZero = value(Check3[4]);
    d.showTicketNumber = value(Check3[1]);
    d.ticketNumberCell = position(Combo4[1]);
    d.showRouteNumber = value(Check3[2]);
    d.routeNumberCell = position(Combo4[2]);
    d.showDataColumn = value(Check3[3]);
    d.dataColumn = position(Combo4[4]);
    d.dataColumnCell = position(Combo4[3]);

    StopNameSettings& n = s.stopName;
    n.stopBackColor = Command9[0]->Color();
    n.stopForeColor = Command9[1]->Color();
    n.stopFontMode = position(Combo3);
    n.stopFontBold = value(Check4);
    n.tsugiwaMode = position(Combo6);
    n.tsugiwaColor = Command9[2]->Color();
    n.tsugiwaFontMode = position(Combo5);
    n.tsugiwaBold = value(Check5);

    SoundSettings& o = s.sound;
    o.routeSetSound = txtSelectSound[0]->text();
    o.resetSound = txtSelectSound[1]->text();
    o.stepAlways = Option2[0]->isChecked();
    o.stepByColumn = Option2[1]->isChecked();
    o.stepWait = Option6[0]->isChecked();
    o.stepNoWait = Option6[1]->isChecked();
    o.stepSound = txtSelectSound[7]->text();
    o.stepColumn = position(Combo1);
    o.stepSound1 = txtSelectSound[8]->text();
    o.stepSound2 = txtSelectSound[9]->text();
    o.stepSound3 = txtSelectSound[10]->text();
    o.preAlways = Option2[2]->isChecked();
    o.preByFlag = Option2[3]->isChecked();
    o.preWait = Option7[0]->isChecked();
    o.preNoWait = Option7[1]->isChecked();
    o.preSound = txtSelectSound[3]->text();
    o.preSound1 = txtSelectSound[4]->text();
    o.preSound2 = txtSelectSound[5]->text();
    o.preSound3 = txtSelectSound[6]->text();

    PreviewSettings& v = s.preview;
    v.usePreview = value(chkUseSeiriPrev);
    v.pluginPath = txtSeiriPlgDir->text();
    v.dateEachPrint = Option4[0]->isChecked();
    v.dateAtRouteSet = Option4[1]->isChecked();
    v.dateFixed = Option4[2]->isChecked();
    v.fixedDate = Label10->text();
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

    quint32 labelColor = 0x00000000;
    for (int s = 0; s < 3; ++s) {
        if (t.BacklightSelected(s))
            labelColor = Command5[s]->Color();
    }
    for (int i = 1; i <= kCellCount; ++i)
        t.SetTicketLabelForeColor(i, labelColor);

    const quint32 back = Command8[0]->Color();
    const quint32 unlit = Command8[1]->Color();
    const quint32 lit = Command8[2]->Color();
    for (int cell = 1; cell <= kCellCount; ++cell)
        t.SetDegitColors(cell, back, unlit, lit);
    for (int index = 0; index < 2; ++index)
        t.SetTimeDegitColors(index, back, unlit, lit);

    t.SetChimeiBackColor(Command9[0]->Color());
    t.SetChimeiForeColor(Command9[1]->Color());
    t.SetChimeiFontMode(Combo3->currentIndex());
    t.SetChimeiFontBold(Check4->isChecked());
    t.SetChimeiTsugiwaMode(Combo6->currentIndex());
    t.SetChimeiTsugiwaColor(Command9[2]->Color());
    t.SetChimeiTsugiwaFontMode(Combo5->currentIndex());
    t.SetChimeiTsugiwaBold(Check5->isChecked());

    t.ApplyBacklight(BacklightState());
}
