#pragma once

#include "OptionsView.h"
#include "PageSettings.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "TicketPluginControls.h"

#include <QDialog>

#include <array>
#include <memory>
#include <optional>

class CaptionButton;
class Clock;
class ColorButton;
class OptionPickers;
class OptionsTarget;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class Tav_Degit;
class TicketPluginPage;

// The options dialog "オプション". Its controls are a copy of the program's
// one store of the options (a Settings value, which the engine reads through
// Options()): OK writes them back into the store (GetOptionInfo) and SetProp
// pushes what concerns the board's look onto the board. A restore of the
// settings file (SetOptionInfo) goes into the store and the controls alike.
// Created hidden at start-up and only shown and hidden afterwards; OK is the
// one way out.
//
// Which control holds which field is said beside the field, in
// SettingsFields.h, by the control's object name.
//
// Controls keep their names; arrays are indexed as the names say, and an
// index the dialog does not have (txtSelectSound(2)) is null.
class frmOption : public QDialog, private TicketPluginControls {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmOption)

public:
    // Edits `options`, the program's store, whose fixed date becomes today's
    // when it has none. `target` may be null until the board and the panel
    // exist; `pickers` defaults to the support library's and `clock` to the
    // system clock.
    frmOption(Settings& options, OptionsTarget* target, OptionPickers* pickers = nullptr, const Clock* clock = nullptr,
              QWidget* parent = nullptr);
    // A dialog with a store of its own, holding what its controls hold when
    // it is made.
    explicit frmOption(OptionsTarget* target = nullptr, OptionPickers* pickers = nullptr, const Clock* clock = nullptr,
                       QWidget* parent = nullptr);
    ~frmOption() override;

    void SetTarget(OptionsTarget* target) { target_ = target; }
    // The pages of ticket numbers past 30 (page 6), kept apart from the
    // settings file; not owned. The page shows them now, and OK writes them
    // back. Without them the page edits nothing.
    void SetPageSettings(PageSettings* pages);
    // What page 6 holds now.
    PageSettings PageSettingsShown() const;

    // The options as the engine reads them, from the store.
    const OptionsView& Options() const;

    // Blocks 1 to `blocks` (at most 6) into the store and the controls, in
    // file order, with the reactions of every control whose value changes. A
    // value a control cannot take (a list position beyond its list, a check
    // box value other than 0 and 1) stops it there and is returned; what was
    // set before stays.
    std::optional<SettingsFailure> SetOptionInfo(const Settings& settings, int blocks = 6);
    // The controls into blocks 1 to 6; no side effects.
    void GetOptionInfo(Settings& settings) const;
    // The controls from the store's option blocks, after the store changed
    // without them; a control whose value changes runs its reaction.
    void ShowOptions();
    // Applies the look options of the store to the board and re-applies the
    // backlight.
    void SetProp();
    void AddComboItem();

    // The pickers.
    QString GetPathString(const QString& strDefPath);
    // Returns whether a colour was chosen.
    bool GetBtnColor(ColorButton* objBtn);
    // SetPlgin of the ticket plug-in page: 0 on failure, 2 when loaded.
    qint32 SetPlgin(const QString& path);
    // The notes and capabilities of the plug-in the shown path names, which
    // was loaded onto the console before this dialog was made.
    void ShowPluginInUse();

    // The colour picker's custom colours as the picker left them; written
    // back into the store (block 9) on OK.
    const CustomColorTable& CustomColors() const { return customColors_; }
    // The store's table and the picker's.
    void SetCustomColors(const CustomColorTable& table);

    // Which page (Frame1) and which sound frame (Frame2) is in front.
    int FrontPage() const { return frontPage_; }
    int FrontSoundFrame() const { return frontSoundFrame_; }

    // Event handlers.
    void Option1_Click(int index);
    void Option5_Click(int index);
    void Check1_Click();
    void Check3_Click(int index);
    void Option3_Click(int index);
    void chkUseSeiriPrev_Click();
    void Command4_Click();
    void Command5_Click(int index);
    void Command8_Click(int index);
    void Command9_Click(int index);
    void Command3_Click(int index);
    void Command10_Click(int index);
    void Command6_Click(int index);
    void cmdSelectSound_Click(int index);
    void Command7_Click();
    void Command1_Click();
    void Command11_Click();

    // The date in Label10's form: year, "/", two-digit month, "/", two-digit day.
    static QString FixedDateText(int year, int month, int day);

    // The control bound to a field, by the name the field's description
    // gives; null when the dialog has none of that name.
    QObject* BoundControl(const char* name) const;

    // Filters and titles of the file pickers.
    static QString SoundFilter();
    static QString PanelFilter();

    // The window, the OK button and the page buttons with their pages.
    QPushButton* Command4 = nullptr;
    std::array<CaptionButton*, 7> Option1{};
    std::array<QGroupBox*, 7> Frame1{};

    // Page 0: data folders.
    std::array<QLabel*, 2> Label3{};
    std::array<QLineEdit*, 2> Text2{};
    std::array<QPushButton*, 2> Command3{};
    std::array<QPushButton*, 2> Command10{};

    // Page 1: panel and ticket-number labels.
    QCheckBox* Check1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLabel* Label15 = nullptr;
    std::array<QLabel*, 6> Label4{};  // 1..5
    std::array<ColorButton*, 3> Command5{};
    QComboBox* Combo2 = nullptr;
    QCheckBox* Check2 = nullptr;
    QGroupBox* Frame4 = nullptr;
    std::array<QRadioButton*, 8> Option3{};
    std::array<QGroupBox*, 3> Frame6{};
    std::array<QLineEdit*, 3> txtSelectPanel{};
    std::array<QPushButton*, 3> Command6{};
    QLabel* Label12 = nullptr;
    std::array<QLabel*, 2> Label5{};  // 1

    // Page 2: digit colours and information digits.
    std::array<QGroupBox*, 2> Frame5{};
    std::array<QLabel*, 4> Label6{};
    std::array<ColorButton*, 3> Command8{};
    Tav_Degit* Tav_Degit1 = nullptr;
    std::array<QCheckBox*, 5> Check3{};
    std::array<QComboBox*, 5> Combo4{};
    QLabel* Label7 = nullptr;

    // Page 3: stop name.
    QGroupBox* Frame11 = nullptr;
    QGroupBox* Frame12 = nullptr;
    std::array<QLabel*, 3> Label8{};
    std::array<ColorButton*, 3> Command9{};
    QLabel* Label9 = nullptr;
    QComboBox* Combo3 = nullptr;
    QCheckBox* Check4 = nullptr;
    QLabel* Label17 = nullptr;
    QComboBox* Combo6 = nullptr;
    QLabel* Label16 = nullptr;
    QComboBox* Combo5 = nullptr;
    QCheckBox* Check5 = nullptr;

    // Page 4: sounds.
    std::array<QLabel*, 12> Label1{};             // 0..5, 7, 9..11
    std::array<QLineEdit*, 11> txtSelectSound{};  // 0, 1, 3..10
    std::array<QPushButton*, 11> cmdSelectSound{};
    std::array<QPushButton*, 2> Option5{};
    std::array<QGroupBox*, 2> Frame2{};
    QGroupBox* Frame8 = nullptr;
    QGroupBox* Frame9 = nullptr;
    std::array<QRadioButton*, 2> Option6{};
    std::array<QRadioButton*, 4> Option2{};
    std::array<QRadioButton*, 2> Option7{};
    QComboBox* Combo1 = nullptr;

    // Page 5: ticket preview.
    QCheckBox* chkUseSeiriPrev = nullptr;
    QGroupBox* Frame10 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtSeiriPlgDir = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command11 = nullptr;
    QLabel* Label11 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label13 = nullptr;
    QPlainTextEdit* txtPlginComment = nullptr;
    QGroupBox* Frame7 = nullptr;
    std::array<QRadioButton*, 3> Option4{};
    QLabel* Label14 = nullptr;
    QLabel* Label10 = nullptr;
    QPushButton* Command7 = nullptr;

    // Page 6: the pages of ticket numbers past 30.
    QCheckBox* chkTicketPages = nullptr;
    QLabel* lblPageSeconds = nullptr;
    QComboBox* cboPageSeconds = nullptr;  // 1 to 10 seconds
    QLabel* lblPageSecondsUnit = nullptr;
    QLabel* lblTicketPagesNote = nullptr;

public slots:
    // There is no cancel: Esc and the window manager's close do nothing.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Build();
    void BuildPage0(QGroupBox* page);
    void BuildPage1(QGroupBox* page);
    void BuildPage2(QGroupBox* page);
    void BuildPage3(QGroupBox* page);
    void BuildPage4(QGroupBox* page);
    void BuildPage5(QGroupBox* page);
    void BuildPage6(QGroupBox* page);
    void GroupOptions();
    void Connect();
    void Load();

    // Enables, and shows or hides, the controls that follow `button`, or
    // every such control when it is null (frmOptionEnabling.cpp).
    void FollowState(const QAbstractButton* button = nullptr);
    void UpdatePreviewDigit();
    // The controls of one option block from the store.
    void ShowBlock(SettingsBlock block);

    // TicketPluginControls, over this page and the target's panel.
    QString PluginPath() const override;
    void SetPluginPath(const QString& path) override;
    QListWidget* CapabilityList() override;
    QWidget* NotesBox() override;
    ConsoleChoices* Console() override;
    QString ChoosePluginFile(const QString& filter, const QString& title) override;
    void ShowLoadError(const QString& detail) override;

    PageSettings* pages_ = nullptr;
    std::unique_ptr<Settings> ownOptions_;  // when no store was given
    Settings& options_;
    OptionsTarget* target_;
    OptionPickers* pickers_;
    const Clock* clock_;
    std::unique_ptr<OptionsView> view_;
    std::unique_ptr<TicketPluginPage> plugin_;
    CustomColorTable customColors_{};
    int frontPage_ = 0;
    int frontSoundFrame_ = 1;
    bool closing_ = false;
    QButtonGroup* pageGroup_ = nullptr;
    QButtonGroup* soundFrameGroup_ = nullptr;
};
