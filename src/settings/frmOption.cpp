/*
 * Builds the options dialog around its seven pages and handles what the user does in it.
 * Construction runs in a fixed order: the pages create the controls, GroupOptions and Connect need
 * them to exist, and Load sets the first state once the signals are wired, so that the reactions
 * run for it too. After that the picker handlers change just the controls and customColors_, and
 * Command4_Click carries the result into the store and from there to the board. Toggled boxes and
 * options end in FollowState, which enables or hides what depends on them. The ticket plug-in page
 * reaches this dialog through the overrides at the end.
 */
#include "frmOption.h"

#include "CaptionButton.h"
#include "Clock.h"
#include "CloseBoxOnly.h"
#include "ColorButton.h"
#include "DialogRunner.h"
#include "Dlg111.h"
#include "FareCells.h"
#include "JapaneseFonts.h"
#include "OptionControls.h"
#include "OptionPickers.h"
#include "OptionsStore.h"
#include "OptionsTarget.h"
#include "PluginLoadError.h"
#include "ReturnKeyPresser.h"
#include "StoredOptions.h"
#include "Tav_Degit.h"
#include "TicketPluginPage.h"
#include "Twips.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

#include <algorithm>

using namespace OptionControls;

// Both constructors bind view_ to options_, so the members it depends on are declared before it in
// the class. A null picker or clock is replaced by the shared instance here, which is why the
// handlers use them without a test.
frmOption::frmOption(Settings& options, OptionsTarget* target, OptionPickers* pickers, const Clock* clock,
                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      options_(options),
      target_(target),
      pickers_(pickers ? pickers : &SupportPickers::Instance()),
      clock_(clock ? clock : &SystemClock::Instance()),
      view_(std::make_unique<StoredOptions>(options_)),
      plugin_(std::make_unique<TicketPluginPage>(static_cast<TicketPluginControls&>(*this)))
{
    Build();
    // Build has run Load by now, so Label10 holds today's date. The store must take it before
    // ShowOptions, which copies the store over the controls.
    if (options_.preview.fixedDate.isEmpty())
        options_.preview.fixedDate = Label10->text();
    customColors_ = options_.customColors;
    ShowOptions();
}

frmOption::frmOption(OptionsTarget* target, OptionPickers* pickers, const Clock* clock, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ownOptions_(std::make_unique<Settings>()),
      options_(*ownOptions_),
      target_(target),
      pickers_(pickers ? pickers : &SupportPickers::Instance()),
      clock_(clock ? clock : &SystemClock::Instance()),
      view_(std::make_unique<StoredOptions>(options_)),
      plugin_(std::make_unique<TicketPluginPage>(static_cast<TicketPluginControls&>(*this)))
{
    // With a store of its own the copy goes the other way: the controls are built with their
    // starting values and then read into the store.
    Build();
    GetOptionInfo(options_);
}

void frmOption::Build()
{
    setObjectName(QStringLiteral("frmOption"));
    setWindowTitle(QStringLiteral("オプション"));
    new ReturnKeyPresser(*this);
    new CloseBoxOnly(*this);
    setModal(true);
    QFont font(JapaneseFonts::PGothic());
    font.setPixelSize(12);
    setFont(font);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    // Disabled captions grey as on the original, and readable on its grey.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    setPalette(pal);
    setAutoFillBackground(true);
    // The controls are placed at absolute positions and no layout moves them, so the window cannot
    // be resized.
    setFixedSize(TwipsToPixels(9570), TwipsToPixels(5610));

    static const char* const pageButtons[7] = {
        "運賃データと　放送用データ", "パネルと整理券番号表示", "デジタル部品と情報用数字", "停名の設定", "サウンド",
        "　　整理券　　　プレビュー", "整理券番号の　ページ",
    };
    static const char* const pageCaptions[7] = {
        "運賃データと放送用データ",
        "パネルと整理券番号表示",
        "デジタル部品と情報用数字",
        "停名の設定",
        "サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）",
        "整理券プレビュー",
        "整理券番号のページ（31番から先の番号）",
    };
    // Seven buttons in the height the six had.
    constexpr int kPageButtonStep = 720;
    // The last button starts at 45 + 6 * 720 = 4365 and ends at 5065, just short of the pages'
    // lower edge at 75 + 5000 = 5075 and above the OK button at 5145.
    constexpr int kPageButtonHeight = 700;

    // The page buttons first, so the keyboard goes from them into the page
    // in front and then to OK.
    pageGroup_ = new QButtonGroup(this);
    pageGroup_->setExclusive(true);
    for (int i = 0; i < int(Option1.size()); ++i) {
        Option1[i] = Named(new CaptionButton(QString::fromUtf8(pageButtons[i]), this), Indexed("Option1", i));
        Option1[i]->setCheckable(true);
        // Push buttons in a QDialog are auto-default unless told otherwise, and a focused page
        // button would then take over as the dialog's default button.
        Option1[i]->setAutoDefault(false);
        Option1[i]->setGeometry(TwipsRect(90, 45 + kPageButtonStep * i, 1250, kPageButtonHeight));
        // The id is the index of the page in Frame1; Connect passes it straight to Option1_Click.
        pageGroup_->addButton(Option1[i], i);
    }
    // The pages share one rectangle, and Option1_Click decides which of them is visible.
    for (int i = 0; i < int(Frame1.size()); ++i) {
        Frame1[i] = MakeFrame(this, Indexed("Frame1", i), QString::fromUtf8(pageCaptions[i]), 1455, 75, 8000, 5000);
        Frame1[i]->setAutoFillBackground(true);
    }
    BuildPage0(Frame1[0]);
    BuildPage1(Frame1[1]);
    BuildPage2(Frame1[2]);
    BuildPage3(Frame1[3]);
    BuildPage4(Frame1[4]);
    BuildPage5(Frame1[5]);
    BuildPage6(Frame1[6]);

    Command4 = MakeButton(this, QStringLiteral("Command4"), QStringLiteral("OK"), 7995, 5145, 1380, 375);

    // The ticks set while the pages were built came before Connect and so ran no reaction. Load
    // makes up for that with a FollowState over every rule.
    GroupOptions();
    Connect();
    Load();
}

frmOption::~frmOption() = default;

const OptionsView& frmOption::Options() const
{
    return *view_;
}

void frmOption::Connect()
{
    // Switching pages toggles two buttons, the old one off and the new one on. Only the second
    // names the page to show.
    connect(pageGroup_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            Option1_Click(id);
    });
    connect(soundFrameGroup_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            Option5_Click(id);
    });
    // The reactions follow the values, so they run for a restored value as
    // for a click, and only when the value changes.
    connect(Check1, &QCheckBox::toggled, this, &frmOption::Check1_Click);
    for (int i = 0; i < int(Check3.size()); ++i)
        connect(Check3[i], &QCheckBox::toggled, this, [this, i] { Check3_Click(i); });
    // Of these eight, just Option3[0] appears in the enabling rules. For the others FollowState
    // finds no match and changes nothing.
    for (int i = 0; i < int(Option3.size()); ++i)
        connect(Option3[i], &QRadioButton::toggled, this, [this, i] { Option3_Click(i); });
    connect(chkUseSeiriPrev, &QCheckBox::toggled, this, &frmOption::chkUseSeiriPrev_Click);
    connect(chkTicketPages, &QCheckBox::toggled, this, [this] { FollowState(chkTicketPages); });

    connect(Command4, &QPushButton::clicked, this, &frmOption::Command4_Click);
    for (int i = 0; i < 3; ++i) {
        connect(Command5[i], &QPushButton::clicked, this, [this, i] { Command5_Click(i); });
        connect(Command8[i], &QPushButton::clicked, this, [this, i] { Command8_Click(i); });
        connect(Command9[i], &QPushButton::clicked, this, [this, i] { Command9_Click(i); });
        connect(Command6[i], &QPushButton::clicked, this, [this, i] { Command6_Click(i); });
    }
    for (int i = 0; i < 2; ++i) {
        connect(Command3[i], &QPushButton::clicked, this, [this, i] { Command3_Click(i); });
        connect(Command10[i], &QPushButton::clicked, this, [this, i] { Command10_Click(i); });
    }
    // Slot 2 has no button, so the array holds a null there that must be skipped.
    for (int k = 0; k < int(cmdSelectSound.size()); ++k) {
        if (cmdSelectSound[k])
            connect(cmdSelectSound[k], &QPushButton::clicked, this, [this, k] { cmdSelectSound_Click(k); });
    }
    connect(Command7, &QPushButton::clicked, this, &frmOption::Command7_Click);
    connect(Command1, &QPushButton::clicked, this, &frmOption::Command1_Click);
    connect(Command11, &QPushButton::clicked, this, &frmOption::Command11_Click);
}

// Fills the lists whose entries are counted or composed and sets the starting state. It belongs
// after Connect, because checking the two buttons below is what brings their frames to the front.
void frmOption::Load()
{
    Tav_Degit1->SetDegitSize(0);
    for (int i = 0; i < 4; ++i)
        Combo4[i]->addItems(Numbers(kCellCount));
    // Combo4[4] and Combo1 choose a column of the data, while the four lists above choose a cell
    // of the panel, hence the different lengths.
    Combo4[4]->addItems(Numbers(150));
    Combo1->addItems(Numbers(150));
    for (QComboBox* combo : {Combo4[0], Combo4[1], Combo4[2], Combo4[3], Combo4[4], Combo1})
        combo->setCurrentIndex(0);
    AddComboItem();
    const QDate today = clock_->Now().date();
    Label10->setText(FixedDateText(today.year(), today.month(), today.day()));

    Option1[0]->setChecked(true);
    Option5[1]->setChecked(true);
    // Applies every rule once, also for boxes whose starting state never changed and so sent no
    // signal.
    FollowState();
    UpdatePreviewDigit();
}

void frmOption::GroupOptions()
{
    // Each list is one set of alternatives. The irregular pairs 7/6, 3/2 and 4/5 are the built-in
    // and user panel choices for OFF, ON1 and ON2, as in the table of BuildPage1.
    Group(this, {Option3[0], Option3[1]});
    Group(this, {Option3[7], Option3[6]});
    Group(this, {Option3[3], Option3[2]});
    Group(this, {Option3[4], Option3[5]});
    Group(this, {Option6[0], Option6[1]});
    Group(this, {Option2[0], Option2[1]});
    Group(this, {Option7[0], Option7[1]});
    Group(this, {Option2[2], Option2[3]});
    Group(this, {Option4[0], Option4[1], Option4[2]});
}

// Appends to Combo2 without clearing it, so a second call would double the list. An entry's
// position is its style, so the order of the table matters.
void frmOption::AddComboItem()
{
    static const char* const prefixes[12] = {
        "1,2,3...",           "0,1,2...",           "「なし」、1,2...",   "「なし」、2,3...",
        "「無券」、1,2...",   "「無券」、2,3...",   "「券なし」、1,2...", "「券なし」、2,3...",
        "「券無し」、1,2...", "「券無し」、2,3...", "(無地)、1,2...",     "(無地)、2,3...",
    };
    // Style 2 spends the first cell on a word and counts from 1, so the last cell shows 29. Style
    // 3 has the word too but goes on from 2, so the last cell shows 30.
    for (int style = 0; style < 12; ++style) {
        // Styles that start at 0 or give cell 1 a word end at 29.
        const int last = (style == 0 || (style >= 3 && style % 2 == 1)) ? kCellCount : kCellCount - 1;
        QString item = QString::fromUtf8(prefixes[style]) + QLatin1Char(' ') + QString::number(last);
        if (style == 0)
            item += QStringLiteral(" （既定の表示）");
        Combo2->addItem(item);
    }
    Combo2->setCurrentIndex(0);
}

QString frmOption::FixedDateText(int year, int month, int day)
{
    return OptionsStore::FixedDateText(year, month, day);
}

QString frmOption::SoundFilter()
{
    // Captions and patterns alternate, so a new type needs both, in that order.
    return Filter({"Waveサウンド(*.wav)", "*.wav", "MIDIサウンド(*.mid)", "*.mid"});
}

QString frmOption::PanelFilter()
{
    return Filter({"ビットマップ(*.bmp)", "*.bmp", "GIF画像(*.gif)", "*.gif", "JPEG画像(*.jpg)", "*.jpg"});
}

// Reads the colour buttons and not the store, so the preview shows a colour before OK has
// confirmed it.
void frmOption::UpdatePreviewDigit()
{
    Tav_Degit1->SetBackColor(Command8[0]->Color());
    Tav_Degit1->SetBaseForeColor(Command8[1]->Color());
    Tav_Degit1->SetDegitForeColor(Command8[2]->Color());
}

// Reacts to a page button that was checked. Calling it directly changes the page but leaves the
// checked button as it was; index must be 0 to 6.
void frmOption::Option1_Click(int index)
{
    frontPage_ = index;
    // Only the page in front is shown, so the keyboard cannot wander into
    // the controls of the pages behind it.
    for (int i = 0; i < int(Frame1.size()); ++i)
        Frame1[i]->setVisible(i == index);
    Frame1[index]->raise();
}

void frmOption::Option5_Click(int index)
{
    frontSoundFrame_ = index;
    for (int i = 0; i < int(Frame2.size()); ++i)
        Frame2[i]->setVisible(i == index);
    Frame2[index]->raise();
}

void frmOption::Check1_Click()
{
    FollowState(Check1);
}

// Box 0 governs its cell list and box 4, and box 3 governs two lists. Box 4 has no followers. A
// disabled control keeps its value.
void frmOption::Check3_Click(int index)
{
    FollowState(Check3[index]);
}

void frmOption::Option3_Click(int index)
{
    FollowState(Option3[index]);
}

void frmOption::chkUseSeiriPrev_Click()
{
    FollowState(chkUseSeiriPrev);
}

// Keeps the pointer for OK to write through, so the object must outlive that use or be replaced
// with null first. With null the page shows the defaults.
void frmOption::SetPageSettings(PageSettings* pages)
{
    pages_ = pages;
    const PageSettings shown = pages ? *pages : PageSettings{};
    chkTicketPages->setChecked(shown.turnPages);
    // The list position is the seconds less the minimum. With a range of 1 to 10, a value of 25 is
    // shown as 10 at position 9, and OK then writes back 10.
    cboPageSeconds->setCurrentIndex(std::clamp(shown.seconds, PageSettings::kMinSeconds, PageSettings::kMaxSeconds)
                                    - PageSettings::kMinSeconds);
    // setChecked sends no signal when the tick is already right, so the rule is applied here in
    // either case.
    FollowState(chkTicketPages);
}

PageSettings frmOption::PageSettingsShown() const
{
    return {chkTicketPages->isChecked(), cboPageSeconds->currentIndex() + PageSettings::kMinSeconds};
}

void frmOption::Command4_Click()
{
    if (pages_)
        *pages_ = PageSettingsShown();
    // The store must be complete before SetProp, which takes the look from the store and not from
    // the controls.
    GetOptionInfo(options_);
    options_.customColors = customColors_;
    SetProp();
    accept();
}

void frmOption::SetCustomColors(const CustomColorTable& table)
{
    // Both copies change together; otherwise the next OK would put the picker's older table back
    // into the store.
    options_.customColors = table;
    customColors_ = table;
}

// The base version would hide the dialog, so it is deliberately not called.
void frmOption::reject()
{
}

void frmOption::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

QString frmOption::GetPathString(const QString& strDefPath)
{
    Q_UNUSED(strDefPath);  // the picker takes no starting folder
    return pickers_->FolderDlg(this, QStringLiteral("フォルダーを選択してください"));
}

// The picker works on the copy c, so a cancelled choice leaves the button as it was. The custom
// colours it is given stay in the dialog until OK.
bool frmOption::GetBtnColor(ColorButton* objBtn)
{
    quint32 c = objBtn->Color();
    if (pickers_->ChooseColor(this, c, customColors_) == 0)
        return false;
    objBtn->SetColor(c);
    return true;
}

void frmOption::Command5_Click(int index)
{
    GetBtnColor(Command5[index]);
}

void frmOption::Command8_Click(int index)
{
    GetBtnColor(Command8[index]);
    UpdatePreviewDigit();
}

void frmOption::Command9_Click(int index)
{
    GetBtnColor(Command9[index]);
}

void frmOption::Command3_Click(int index)
{
    const QString p = GetPathString(QString());
    if (!p.isEmpty())
        Text2[index]->setText(p);
}

void frmOption::Command10_Click(int index)
{
    // Only a folder is handed to the desktop: a file or a program named here
    // must never be opened or run.
    const QString dir = Text2[index]->text();
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return;
    // The path is made absolute because a file URL cannot stand for a relative one. Relative text
    // is resolved against the current directory.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(dir).absoluteFilePath()));
}

void frmOption::Command6_Click(int index)
{
    const QString p = pickers_->FileDlg(this, PanelFilter(), QStringLiteral("パネル画像の選択"));
    if (!p.isEmpty())
        txtSelectPanel[index]->setText(p);
}

// index is a sound slot, not a label number, and must be one that has a text box: 0, 1 or 3 to 10.
void frmOption::cmdSelectSound_Click(int index)
{
    const QString p = pickers_->FileDlg(this, SoundFilter(), QStringLiteral("サウンドの選択"));
    if (!p.isEmpty())
        txtSelectSound[index]->setText(p);
}

void frmOption::Command7_Click()
{
    // The picker opens on the fixed date when the label holds one.
    DateRecord date;
    const QDate shown = QDate::fromString(Label10->text(), QStringLiteral("yyyy/MM/dd"));
    if (shown.isValid()) {
        date.year = qint16(shown.year());
        date.month = qint16(shown.month());
        date.day = qint16(shown.day());
        // Qt counts Monday as 1 to Sunday as 7; the remainder makes Sunday 0 and leaves the other
        // days alone.
        date.dayOfWeek = qint16(shown.dayOfWeek() % 7);
    }
    // Zero means no date was chosen, and the label stays. Otherwise the new date waits in the
    // label until OK.
    if (pickers_->DateDlg(this, date) != 0)
        Label10->setText(FixedDateText(date.year, date.month, date.day));
}

void frmOption::Command1_Click()
{
    plugin_->Command1_Click();
}

void frmOption::Command11_Click()
{
    plugin_->Command11_Click();
}

qint32 frmOption::SetPlgin(const QString& path)
{
    return plugin_->SetPlgin(path);
}

void frmOption::ShowPluginInUse()
{
    plugin_->ShowPlugin(txtSeiriPlgDir->text());
}

QString frmOption::PluginPath() const
{
    return txtSeiriPlgDir->text();
}

void frmOption::SetPluginPath(const QString& path)
{
    txtSeiriPlgDir->setText(path);
}

QListWidget* frmOption::CapabilityList()
{
    return List1;
}

QWidget* frmOption::NotesBox()
{
    return txtPlginComment;
}

ConsoleChoices* frmOption::Console()
{
    // Null as long as no target is set, so the plug-in page has to expect that.
    return target_ ? target_->Console() : nullptr;
}

QString frmOption::ChoosePluginFile(const QString& filter, const QString& title)
{
    return pickers_->FileDlg(this, filter, title);
}

void frmOption::ShowLoadError(const QString& detail)
{
    std::unique_ptr<QMessageBox> box = MakePluginLoadErrorBox(this, detail);
    DialogRunner::Run(*box);
}
