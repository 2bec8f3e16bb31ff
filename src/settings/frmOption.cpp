#include "frmOption.h"

#include "CaptionButton.h"
#include "Clock.h"
#include "CloseBoxOnly.h"
#include "ColorButton.h"
#include "DialogRunner.h"
#include "GapCheckBox.h"
#include "Dlg111.h"
#include "JapaneseFonts.h"
#include "OptionPickers.h"
#include "OptionsTarget.h"
#include "PluginLoadError.h"
#include "ReturnKeyPresser.h"
#include "Tav_Degit.h"
#include "TicketPluginPage.h"
#include "Twips.h"
#include "WrapLabel.h"
#include "WrapRadioButton.h"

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

namespace {

QString Indexed(const char* name, int index)
{
    return QString::fromLatin1(name) + QLatin1Char('_') + QString::number(index);
}

template <typename W>
W* Named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// A label of the given size wraps its caption; one without a size takes the
// size of its caption.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w = -1,
                  int h = -1)
{
    if (w < 0) {
        auto* label = Named(new QLabel(caption, parent), name);
        label->adjustSize();
        label->move(TwipsToPixels(x), TwipsToPixels(y));
        return label;
    }
    auto* label = Named(new WrapLabel(caption, parent), name);
    label->setGeometry(TwipsRect(x, y, w, h));
    return label;
}

QGroupBox* MakeFrame(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h)
{
    auto* frame = Named(new QGroupBox(caption, parent), name);
    frame->setGeometry(TwipsRect(x, y, w, h));
    return frame;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h)
{
    auto* button = Named(new QPushButton(caption, parent), name);
    button->setAutoDefault(false);
    button->setGeometry(TwipsRect(x, y, w, h));
    return button;
}

ColorButton* MakeColorButton(QWidget* parent, const QString& name, quint32 color, int x, int y, int w, int h)
{
    auto* button = Named(new ColorButton(parent), name);
    button->setAutoDefault(false);
    button->SetColor(color);
    button->setGeometry(TwipsRect(x, y, w, h));
    return button;
}

QLineEdit* MakeText(QWidget* parent, const QString& name, int x, int y, int w, int h)
{
    auto* text = Named(new QLineEdit(parent), name);
    text->setGeometry(TwipsRect(x, y, w, h));
    return text;
}

QCheckBox* MakeCheck(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h)
{
    auto* check = Named(new QCheckBox(caption, parent), name);
    check->setGeometry(TwipsRect(x, y, w, h));
    return check;
}

GapCheckBox* MakeGapCheck(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h)
{
    auto* check = Named(new GapCheckBox(caption, parent), name);
    check->setGeometry(TwipsRect(x, y, w, h));
    return check;
}

QRadioButton* MakeOption(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w = -1,
                         int h = -1)
{
    auto* option = Named(new QRadioButton(caption, parent), name);
    if (w < 0) {
        option->adjustSize();
        option->move(TwipsToPixels(x), TwipsToPixels(y));
    } else {
        option->setGeometry(TwipsRect(x, y, w, h));
    }
    return option;
}

QRadioButton* MakeWrapOption(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w,
                             int h)
{
    auto* option = Named(new WrapRadioButton(caption, parent), name);
    option->setGeometry(TwipsRect(x, y, w, h));
    return option;
}

QComboBox* MakeList(QWidget* parent, const QString& name, int x, int y, int w, int h, const QStringList& items)
{
    auto* combo = Named(new QComboBox(parent), name);
    combo->setGeometry(TwipsRect(x, y, w, h));
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    return combo;
}

QStringList Numbers(int last)
{
    QStringList items;
    for (int n = 1; n <= last; ++n)
        items << QString::number(n);
    return items;
}

// Option buttons as the original's: setting one selects it and clears the
// others of its frame; clearing the selected one leaves its frame without a
// selection, which an exclusive group alone would refuse.
void SetOptionValue(QRadioButton* option, bool selected)
{
    if (option->isChecked() == selected)
        return;
    if (selected) {
        option->setChecked(true);
        return;
    }
    QButtonGroup* group = option->group();
    group->setExclusive(false);
    option->setChecked(false);
    group->setExclusive(true);
}

// One group per frame, as the frames grouped their option buttons.
void Group(QObject* owner, std::initializer_list<QRadioButton*> options)
{
    auto* group = new QButtonGroup(owner);
    for (QRadioButton* option : options)
        group->addButton(option);
}

// Fills the picker's NUL-separated filter from description/pattern pairs.
QString Filter(std::initializer_list<const char*> parts)
{
    QString filter;
    for (const char* part : parts) {
        filter += QString::fromUtf8(part);
        filter += QChar(0);
    }
    filter += QChar(0);
    return filter;
}

}  // namespace

// The options the engine reads, each straight from its control.
class frmOption::LiveOptions final : public OptionsView {
public:
    explicit LiveOptions(const frmOption& form) : f(form) {}

    QString FareFolder() const override { return f.Text2[0]->text(); }
    QString AnnounceFolder() const override { return f.Text2[1]->text(); }
    QString SoundFile(int slot) const override
    {
        if (slot < 0 || slot >= int(f.txtSelectSound.size()) || !f.txtSelectSound[slot])
            return QString();
        return f.txtSelectSound[slot]->text();
    }
    bool StepAlways() const override { return f.Option2[0]->isChecked(); }
    int StepColumnPosition() const override { return f.Combo1->currentIndex(); }
    bool StepWait() const override { return f.Option6[0]->isChecked(); }
    bool PreAlways() const override { return f.Option2[2]->isChecked(); }
    bool PreWait() const override { return f.Option7[0]->isChecked(); }
    bool Check3(int index) const override
    {
        return index >= 0 && index < int(f.Check3.size()) && f.Check3[index]->isChecked();
    }
    int Combo4(int index) const override
    {
        return index >= 0 && index < int(f.Combo4.size()) ? f.Combo4[index]->currentIndex() : -1;
    }
    bool UseTicketPreview() const override { return f.chkUseSeiriPrev->isChecked(); }
    QString PluginPath() const override { return f.txtSeiriPlgDir->text(); }
    int TsugiwaModeOption() const override { return f.Combo6->currentIndex(); }
    int TicketDateMode() const override
    {
        for (int i = 0; i < int(f.Option4.size()); ++i) {
            if (f.Option4[i]->isChecked())
                return i;
        }
        return -1;
    }
    QString FixedDate() const override { return f.Label10->text(); }

private:
    const frmOption& f;
};

frmOption::frmOption(OptionsTarget* target, OptionPickers* pickers, const Clock* clock, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      target_(target),
      pickers_(pickers ? pickers : &SupportPickers::Instance()),
      clock_(clock ? clock : &SystemClock::Instance()),
      options_(std::make_unique<LiveOptions>(*this)),
      plugin_(std::make_unique<TicketPluginPage>(static_cast<TicketPluginControls&>(*this)))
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
    setFixedSize(TwipsToPixels(9570), TwipsToPixels(5610));

    static const char* const pageButtons[6] = {
        "運賃データと　放送用データ", "パネルと整理券番号表示", "デジタル部品と情報用数字",
        "停名の設定",                 "サウンド",               "　　整理券　　　プレビュー",
    };
    static const char* const pageCaptions[6] = {
        "運賃データと放送用データ",
        "パネルと整理券番号表示",
        "デジタル部品と情報用数字",
        "停名の設定",
        "サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）",
        "整理券プレビュー",
    };
    static const int pageButtonTops[6] = {45, 900, 1740, 2580, 3420, 4260};

    // The page buttons first, so the keyboard goes from them into the page
    // in front and then to OK.
    pageGroup_ = new QButtonGroup(this);
    pageGroup_->setExclusive(true);
    for (int i = 0; i < 6; ++i) {
        Option1[i] = Named(new CaptionButton(QString::fromUtf8(pageButtons[i]), this), Indexed("Option1", i));
        Option1[i]->setCheckable(true);
        Option1[i]->setAutoDefault(false);
        Option1[i]->setGeometry(TwipsRect(90, pageButtonTops[i], 1250, 833));
        pageGroup_->addButton(Option1[i], i);
    }
    for (int i = 0; i < 6; ++i) {
        Frame1[i] = MakeFrame(this, Indexed("Frame1", i), QString::fromUtf8(pageCaptions[i]), 1455, 75, 8000, 5000);
        Frame1[i]->setAutoFillBackground(true);
    }
    BuildPage0(Frame1[0]);
    BuildPage1(Frame1[1]);
    BuildPage2(Frame1[2]);
    BuildPage3(Frame1[3]);
    BuildPage4(Frame1[4]);
    BuildPage5(Frame1[5]);

    Command4 = MakeButton(this, QStringLiteral("Command4"), QStringLiteral("OK"), 7995, 5145, 1380, 375);

    GroupOptions();
    Connect();
    Load();
}

frmOption::~frmOption() = default;

const OptionsView& frmOption::Options() const
{
    return *options_;
}

void frmOption::BuildPage0(QGroupBox* page)
{
    Label3[0] = MakeLabel(page, Indexed("Label3", 0), QStringLiteral("運賃データ(*.hy3)のあるフォルダー："), 270, 495,
                          2850, 300);
    Text2[0] = MakeText(page, Indexed("Text2", 0), 465, 795, 6645, 315);
    Command3[0] = MakeButton(page, Indexed("Command3", 0), QStringLiteral("..."), 7140, 780, 735, 360);
    Command10[0] = MakeButton(page, Indexed("Command10", 0), QStringLiteral("上記運賃データの場所をエクスプローラで開く"),
                              495, 1200, 4425, 390);
    Label3[1] = MakeLabel(page, Indexed("Label3", 1), QStringLiteral("放送用データ(*****Tp.csv)のあるフォルダー："),
                          285, 1875, 3765, 300);
    Text2[1] = MakeText(page, Indexed("Text2", 1), 480, 2130, 6645, 315);
    Command3[1] = MakeButton(page, Indexed("Command3", 1), QStringLiteral("..."), 7155, 2115, 735, 360);
    Command10[1] = MakeButton(page, Indexed("Command10", 1),
                              QStringLiteral("上記放送用データの場所をエクスプローラで開く"), 525, 2535, 4425, 390);
}

void frmOption::BuildPage1(QGroupBox* page)
{
    // Over the top edge of the frame it switches, and not inside it, so that
    // disabling the frame leaves the box itself usable.
    Check1 = MakeCheck(page, QStringLiteral("Check1"), QStringLiteral("整理券番号自動表示機能を使用"), 285, 315, 2835, 210);
    Check1->setChecked(true);
    Check1->setBackgroundRole(QPalette::Window);
    Check1->setAutoFillBackground(true);
    Frame3 = MakeFrame(page, QStringLiteral("Frame3"), QString(), 135, 300, 3495, 3885);
    Check1->raise();

    Label15 = MakeLabel(Frame3, QStringLiteral("Label15"),
                        QStringLiteral("※ユーザーパネルに直接番号をデザインしている場合には上記チェックをOFFにしてください。"),
                        105, 300, 3255, 570);
    Label4[1] = MakeLabel(Frame3, Indexed("Label4", 1), QStringLiteral("整理券番号のバックライトカラー(文字色)"), 150, 990,
                          3150, 255);
    Label4[2] = MakeLabel(Frame3, Indexed("Label4", 2), QStringLiteral("OFF："), 255, 1260);
    Label4[3] = MakeLabel(Frame3, Indexed("Label4", 3), QStringLiteral("ON1："), 1245, 1275);
    Label4[4] = MakeLabel(Frame3, Indexed("Label4", 4), QStringLiteral("ON2："), 2310, 1275);
    static const int colorX[3] = {165, 1215, 2250};
    static const quint32 designColors[3] = {0x00008000, 0x0000C000, 0x00C0FFC0};
    for (int i = 0; i < 3; ++i)
        Command5[i] = MakeColorButton(Frame3, Indexed("Command5", i), designColors[i], colorX[i], 1455, 960, 270);
    Label4[5] = MakeLabel(Frame3, Indexed("Label4", 5), QStringLiteral("整理券番号表示設定"), 105, 1845, 1965, 225);
    Combo2 = MakeList(Frame3, QStringLiteral("Combo2"), 135, 2130, 3270, 300, {});
    Check2 = MakeCheck(Frame3, QStringLiteral("Check2"), QStringLiteral("数字が1桁の番号は頭に0を付け足す"), 165, 2670, 3210,
                       210);

    Frame4 = MakeFrame(page, QStringLiteral("Frame4"), QStringLiteral("本体パネル"), 3720, 285, 4185, 3900);
    Option3[0] = MakeOption(Frame4, Indexed("Option3", 0), QStringLiteral("内蔵しているパネルを自動で割り当てる"), 210,
                            225, 3420, 195);
    Option3[1] = MakeOption(Frame4, Indexed("Option3", 1), QStringLiteral("個別に設定する"), 210, 510, 1560, 195);
    Option3[0]->setChecked(true);

    struct PerState {
        const char* caption;
        int x, y, w, h;
        int builtIn, user;
        int builtInX, builtInY, userX, userY;
        int textY, buttonX, buttonY;
    };
    static const PerState states[3] = {
        {"バックライトOFF時の画像：", 150, 840, 3915, 885, 7, 6, 225, 225, 1635, 225, 480, 3405, 465},
        {"ON1の画像：", 150, 1815, 3915, 945, 3, 2, 240, 270, 1650, 270, 510, 3420, 495},
        {"ON2の画像：", 150, 2880, 3930, 900, 4, 5, 255, 240, 1650, 225, 480, 3405, 480},
    };
    for (int i = 0; i < 3; ++i) {
        const PerState& s = states[i];
        Frame6[i] = MakeFrame(Frame4, Indexed("Frame6", i), QString::fromUtf8(s.caption), s.x, s.y, s.w, s.h);
        Option3[s.builtIn] = MakeOption(Frame6[i], Indexed("Option3", s.builtIn), QStringLiteral("内蔵"), s.builtInX,
                                        s.builtInY);
        Option3[s.user] = MakeOption(Frame6[i], Indexed("Option3", s.user), QStringLiteral("ユーザーパネル"), s.userX,
                                     s.userY);
        Option3[s.builtIn]->setChecked(true);
        txtSelectPanel[i] = MakeText(Frame6[i], Indexed("txtSelectPanel", i), 105, s.textY, 3225, 285);
        Command6[i] = MakeButton(Frame6[i], Indexed("Command6", i), QStringLiteral("..."), s.buttonX, s.buttonY, 420, 300);
    }

    Label12 = MakeLabel(page, QStringLiteral("Label12"), QString(), 420, 4305, 5040, 195);
    Label12->setAutoFillBackground(true);
    QPalette yellow = Label12->palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 0));
    Label12->setPalette(yellow);
    Label5[1] = MakeLabel(page, Indexed("Label5", 1),
                          QStringLiteral("※ユーザーパネルには、現在の機種に対応の画像をご使用ください。大きいパネルの場合、"
                                         "はみ出た部分（右・下）が切り取られます。逆に小さいパネルの場合は左上から表示さ"
                                         "れ、余白部分はグレーになりますのでご注意ください。"),
                          270, 4320, 7470, 570);  // three full lines: the face reaches a line's last row
}

void frmOption::BuildPage2(QGroupBox* page)
{
    Frame5[0] = MakeFrame(page, Indexed("Frame5", 0),
                          QStringLiteral("デジタル部品の背景色と文字色（時計つきの場合はこの部分も同色となります）"), 150,
                          285, 7710, 825);
    Label6[0] = MakeLabel(Frame5[0], Indexed("Label6", 0), QStringLiteral("背景色："), 75, 450);
    Command8[0] = MakeColorButton(Frame5[0], Indexed("Command8", 0), 0x00808080, 705, 390, 975, 285);
    Label6[1] = MakeLabel(Frame5[0], Indexed("Label6", 1), QStringLiteral("未発光時の文字色："), 1740, 465);
    Command8[1] = MakeColorButton(Frame5[0], Indexed("Command8", 1), 0x00969696, 3270, 375, 975, 285);
    Label6[2] = MakeLabel(Frame5[0], Indexed("Label6", 2), QStringLiteral("発光時の文字色："), 4335, 465);
    Command8[2] = MakeColorButton(Frame5[0], Indexed("Command8", 2), 0x0072D2F8, 5700, 405, 975, 285);
    Label6[3] = MakeLabel(Frame5[0], Indexed("Label6", 3), QStringLiteral("プレビュー"), 6780, 165);
    Tav_Degit1 = Named(new Tav_Degit(Frame5[0]), QStringLiteral("Tav_Degit1"));
    Tav_Degit1->move(TwipsToPixels(6795), TwipsToPixels(390));
    Tav_Degit1->SetValue(QStringLiteral("123"));
    Tav_Degit1->SetUserSet(false);

    Frame5[1] = MakeFrame(page, Indexed("Frame5", 1), QStringLiteral("情報用数字の設定"), 150, 1245, 7755, 3060);
    auto* stopOrder = MakeGapCheck(Frame5[1], Indexed("Check3", 0),
                                   QStringLiteral("停留所の順番（区間・個数）を、　　　　　　  コマ目に表示する。"), 285, 435,
                                   5100, 285);
    Check3[4] = MakeCheck(Frame5[1], Indexed("Check3", 4), QStringLiteral("0から数える"), 5595, 450, 1245, 285);
    auto* ticketNumber = MakeGapCheck(Frame5[1], Indexed("Check3", 1),
                                      QStringLiteral("整理券番号を、  　　　　　　コマ目に表示する。"), 285, 915, 5100, 285);
    auto* routeNumber = MakeGapCheck(Frame5[1], Indexed("Check3", 2),
                                     QStringLiteral("系統番号を、  　　　　　　コマ目に表示する。"), 285, 1380, 5100, 285);
    auto* dataColumn = MakeGapCheck(Frame5[1], Indexed("Check3", 3),
                                    QStringLiteral("データの　　　  　　　　　列目の値を、  　　　　　　コマ目に表示する。"),
                                    285, 1890, 5415, 285);
    Check3[0] = stopOrder;
    Check3[1] = ticketNumber;
    Check3[2] = routeNumber;
    Check3[3] = dataColumn;
    // The lists lie in the gaps of the captions above, so they come after them.
    Combo4[0] = MakeList(Frame5[1], Indexed("Combo4", 0), 2865, 405, 825, 300, {});
    Combo4[1] = MakeList(Frame5[1], Indexed("Combo4", 1), 1695, 900, 825, 300, {});
    Combo4[2] = MakeList(Frame5[1], Indexed("Combo4", 2), 1530, 1380, 825, 300, {});
    Combo4[4] = MakeList(Frame5[1], Indexed("Combo4", 4), 1410, 1875, 825, 300, {});
    Combo4[3] = MakeList(Frame5[1], Indexed("Combo4", 3), 3270, 1860, 825, 300, {});
    stopOrder->SetGapControls({Combo4[0]});
    ticketNumber->SetGapControls({Combo4[1]});
    routeNumber->SetGapControls({Combo4[2]});
    dataColumn->SetGapControls({Combo4[4], Combo4[3]});
    for (QComboBox* combo : Combo4)
        combo->setEnabled(false);
    Check3[4]->setEnabled(false);
    // Each box, then the lists of its caption, left to right.
    const QList<QWidget*> order = {Check3[0], Combo4[0], Check3[4], Check3[1], Combo4[1],
                                   Check3[2], Combo4[2], Check3[3], Combo4[4], Combo4[3]};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    Label7 = MakeLabel(Frame5[1], QStringLiteral("Label7"),
                       QStringLiteral("デジタル数字の桁ずらし、ゼロ埋めの設定は各部品をダブルクリックして設定してください。"
                                      "また、これら情報用数字は運賃の表示よりも優先されます。"),
                       270, 2505, 6825, 390);
}

void frmOption::BuildPage3(QGroupBox* page)
{
    Frame11 = MakeFrame(page, QStringLiteral("Frame11"), QStringLiteral("停名部分の設定"), 330, 360, 7470, 1800);
    Label8[0] = MakeLabel(Frame11, Indexed("Label8", 0), QStringLiteral("背景色："), 495, 330);
    Command9[0] = MakeColorButton(Frame11, Indexed("Command9", 0), 0x00808080, 1155, 270, 1275, 300);
    Label8[1] = MakeLabel(Frame11, Indexed("Label8", 1), QStringLiteral("文字色："), 2610, 315);
    Command9[1] = MakeColorButton(Frame11, Indexed("Command9", 1), 0x0000FFFF, 3285, 255, 1275, 300);
    Label9 = MakeLabel(Frame11, QStringLiteral("Label9"), QStringLiteral("フォントオプション："), 525, 930);
    Combo3 = MakeList(Frame11, QStringLiteral("Combo3"), 2055, 885, 3765, 300,
                      {QStringLiteral("ゴシック体"), QStringLiteral("明朝体"),
                       QStringLiteral("漢字はゴシック、それ以外は明朝"), QStringLiteral("漢字は明朝、それ以外はゴシック"),
                       QStringLiteral("英数字はゴシック、それ以外は明朝")});
    Check4 = MakeCheck(Frame11, QStringLiteral("Check4"), QStringLiteral("太字（表示の不具合はサポート対象外）"), 2175, 1320,
                       3600, 210);

    Frame12 = MakeFrame(page, QStringLiteral("Frame12"),
                        QStringLiteral("「次は」の表示設定(データの最初は「次は」は表示されません)"), 330, 2370, 7485, 2040);
    Label17 = MakeLabel(Frame12, QStringLiteral("Label17"), QStringLiteral("「次は」表示オプション："), 330, 330);
    Combo6 = MakeList(Frame12, QStringLiteral("Combo6"), 2160, 300, 4095, 300,
                      {QStringLiteral("「次は」表示なし"), QStringLiteral("「次は」を表示（「は」が小さい）"),
                       QStringLiteral("「次は」を表示（同じ大きさ）")});
    Label8[2] = MakeLabel(Frame12, Indexed("Label8", 2), QStringLiteral("「次は」の文字色："), 2160, 810);
    Command9[2] = MakeColorButton(Frame12, Indexed("Command9", 2), 0x0000FFFF, 3570, 750, 1275, 300);
    Label16 = MakeLabel(Frame12, QStringLiteral("Label16"), QStringLiteral("フォントオプション："), 615, 1215);
    Combo5 = MakeList(Frame12, QStringLiteral("Combo5"), 2145, 1170, 3765, 300,
                      {QStringLiteral("すべてゴシック体"), QStringLiteral("「は」だけ明朝体"), QStringLiteral("すべて明朝体"),
                       QStringLiteral("「は」だけゴシック体")});
    Check5 = MakeCheck(Frame12, QStringLiteral("Check5"), QStringLiteral("太字（表示の不具合はサポート対象外）"), 2175, 1605,
                       3600, 210);
}

void frmOption::BuildPage4(QGroupBox* page)
{
    // A sound row: label, text box up to its button, and the "..." button.
    auto row = [this](QWidget* parent, int labelIndex, const QString& caption, int labelX, int labelY, int slot,
                      int textX, int textY, int buttonX, int buttonY) {
        if (labelIndex >= 0)
            Label1[labelIndex] = MakeLabel(parent, Indexed("Label1", labelIndex), caption, labelX, labelY);
        txtSelectSound[slot] = MakeText(parent, Indexed("txtSelectSound", slot), textX, textY, buttonX - 45 - textX, 285);
        cmdSelectSound[slot] =
            MakeButton(parent, Indexed("cmdSelectSound", slot), QStringLiteral("..."), buttonX, buttonY, 420, 300);
    };

    row(page, 0, QStringLiteral("系統設定時のサウンド："), 225, 315, 0, 2070, 285, 7500, 270);
    row(page, 1, QStringLiteral("リセット時のサウンド："), 255, 720, 1, 2070, 675, 7500, 660);

    soundFrameGroup_ = new QButtonGroup(this);
    soundFrameGroup_->setExclusive(true);
    Option5[1] = MakeButton(page, Indexed("Option5", 1), QStringLiteral("送り・戻し時のサウンド..."), 210, 1080, 2655, 375);
    Option5[0] = MakeButton(page, Indexed("Option5", 0), QStringLiteral("放送前のサウンド..."), 2865, 1080, 2655, 375);
    for (int i = 0; i < 2; ++i) {
        Option5[i]->setCheckable(true);
        soundFrameGroup_->addButton(Option5[i], i);
    }

    Frame2[1] = MakeFrame(page, Indexed("Frame2", 1), QStringLiteral("送り・戻し時のサウンド"), 180, 1530, 7725, 2925);
    Frame8 = MakeFrame(Frame2[1], QStringLiteral("Frame8"), QStringLiteral("再生方法"), 165, 225, 7380, 660);
    // These four captions are longer than the room beside each other, so
    // they wrap onto a second line inside their frames.
    Option6[0] = MakeWrapOption(Frame8, Indexed("Option6", 0),
                                QStringLiteral("同期再生(サウンドが完全に再生された後で運賃切り替え)"), 180, 210, 3825, 420);
    Option6[1] = MakeWrapOption(Frame8, Indexed("Option6", 1),
                                QStringLiteral("非同期再生(サウンドを再生しながら運賃切り替え)"), 4065, 210, 3225, 420);
    Option6[1]->setChecked(true);
    Option2[0] = MakeOption(Frame2[1], Indexed("Option2", 0), QStringLiteral("常に右記のサウンドを鳴らす"), 165, 1020);
    Option2[0]->setChecked(true);
    row(Frame2[1], -1, QString(), 0, 0, 7, 2625, 945, 7230, 930);
    Option2[1] = MakeWrapOption(Frame2[1], Indexed("Option2", 1),
                                QStringLiteral("運賃データ(*.hy3)の特定の列のデータから判断して、以下の指定したサウンドを鳴らす"
                                               "（指定した列のデータの内容が1～3以外の場合はサウンドは鳴りません）"),
                                165, 1275, 7335, 450);
    Label1[2] = MakeLabel(Frame2[1], Indexed("Label1", 2),
                          QStringLiteral("運賃データの                        　　　　　　　　　列目                     のデータが、"),
                          165, 1800, 1320, 975);
    Combo1 = MakeList(Frame2[1], QStringLiteral("Combo1"), 240, 2115, 840, 300, {});
    static_cast<WrapLabel*>(Label1[2])->SetGapControls({Combo1});
    row(Frame2[1], 3, QStringLiteral("「1」の場合"), 1605, 1815, 8, 2505, 1770, 7185, 1755);
    row(Frame2[1], 4, QStringLiteral("「2」の場合"), 1605, 2190, 9, 2505, 2145, 7185, 2145);
    row(Frame2[1], 5, QStringLiteral("「3」の場合"), 1605, 2550, 10, 2520, 2520, 7185, 2520);

    Frame2[0] = MakeFrame(page, Indexed("Frame2", 0),
                          QStringLiteral("放送前のサウンド：※音声合成放送機能が有効でない場合は以下の設定は意味を持ちません。"),
                          180, 1530, 7725, 2925);
    Frame9 = MakeFrame(Frame2[0], QStringLiteral("Frame9"), QStringLiteral("再生方法"), 255, 240, 7290, 720);
    Option7[0] = MakeWrapOption(Frame9, Indexed("Option7", 0),
                                QStringLiteral("同期再生(サウンドが完全に再生された後で放送開始)"), 195, 225, 3750, 420);
    Option7[1] = MakeWrapOption(Frame9, Indexed("Option7", 1),
                                QStringLiteral("非同期再生(サウンドを再生しながら放送開始)"), 4005, 225, 3195, 420);
    Option7[0]->setChecked(true);
    Option2[2] = MakeOption(Frame2[0], Indexed("Option2", 2), QStringLiteral("常に右記のサウンドを鳴らす"), 120, 1095);
    Option2[2]->setChecked(true);
    row(Frame2[0], -1, QString(), 0, 0, 3, 2580, 1020, 7185, 1005);
    Option2[3] = MakeWrapOption(Frame2[0], Indexed("Option2", 3),
                                QStringLiteral("放送データ(*.Tp.csv)内のフラグから判断して、以下の指定したサウンドを鳴らす"
                                               "（フラグの内容が1～3以外の場合はサウンドは鳴りません）"),
                                120, 1395, 7410, 375);
    row(Frame2[0], 9, QStringLiteral("「1」の場合"), 105, 1905, 4, 1005, 1845, 7185, 1800);
    row(Frame2[0], 10, QStringLiteral("「2」の場合"), 105, 2235, 5, 1005, 2175, 7185, 2145);
    row(Frame2[0], 11, QStringLiteral("「3」の場合"), 105, 2565, 6, 1005, 2520, 7185, 2490);

    Label1[7] = MakeLabel(page, Indexed("Label1", 7),
                          QStringLiteral("「放送前のサウンド」再生時は、停名のスクロールが停止することがありますので、"
                                         "あらかじめご了承ください。"),
                          255, 4500, 6240, 450);
}

void frmOption::BuildPage5(QGroupBox* page)
{
    chkUseSeiriPrev = MakeCheck(page, QStringLiteral("chkUseSeiriPrev"), QStringLiteral("整理券プレビュー機能を使用する"),
                                330, 225, 3210, 285);

    Frame10 = MakeFrame(page, QStringLiteral("Frame10"), QStringLiteral("整理券プラグイン設定"), 150, 540, 7740, 2640);
    Label2 = MakeLabel(Frame10, QStringLiteral("Label2"),
                       QStringLiteral("整理券プラグイン（整理券プレビューを使用しない場合は、何も入れないでください）："),
                       210, 270, 6345, 210);
    txtSeiriPlgDir = MakeText(Frame10, QStringLiteral("txtSeiriPlgDir"), 225, 465, 6225, 300);
    Command1 = MakeButton(Frame10, QStringLiteral("Command1"), QStringLiteral("..."), 6465, 465, 525, 300);
    // A cross, as the symbol font showed it.
    Command11 = MakeButton(Frame10, QStringLiteral("Command11"), QStringLiteral("✕"), 7035, 465, 525, 300);
    Command11->setToolTip(QStringLiteral("プラグインの指定を解除します"));
    Label11 = MakeLabel(Frame10, QStringLiteral("Label11"), QStringLiteral("上記プラグインのプロパティ："), 195, 810);
    List1 = Named(new QListWidget(Frame10), QStringLiteral("List1"));
    List1->setGeometry(TwipsRect(90, 1020, 4515, 1500));
    Label13 = MakeLabel(Frame10, QStringLiteral("Label13"), QStringLiteral("上記プラグインの特記事項："), 4665, 810);
    txtPlginComment = Named(new QPlainTextEdit(Frame10), QStringLiteral("txtPlginComment"));
    txtPlginComment->setGeometry(TwipsRect(4665, 1005, 2955, 1515));
    txtPlginComment->setReadOnly(true);
    txtPlginComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette grey = txtPlginComment->palette();
    grey.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    txtPlginComment->setPalette(grey);

    Frame7 = MakeFrame(page, QStringLiteral("Frame7"),
                       QStringLiteral("日付の設定（整理券プラグインが日付の印字をサポートしているときに有効）"), 150, 3285,
                       7740, 1635);
    Option4[0] = MakeOption(Frame7, Indexed("Option4", 0),
                            QStringLiteral("システムの日付を使用（整理券印字と同時に日付を更新、デフォルト）"), 240, 240);
    Option4[1] = MakeOption(Frame7, Indexed("Option4", 1),
                            QStringLiteral("システムの日付を使用（系統設定した時点の日付を保持）"), 240, 555);
    Label14 = MakeLabel(Frame7, QStringLiteral("Label14"),
                        QStringLiteral("系統設定した際の日付が保持され、日付が途中で変わっても次回系統設定するまで整理券の"
                                       "日付変更を行いません。"),
                        540, 810, 6945, 375);
    Option4[2] = MakeOption(Frame7, Indexed("Option4", 2), QStringLiteral("右記の日付に固定"), 240, 1275);
    Option4[0]->setChecked(true);
    Label10 = Named(new QLabel(Frame7), QStringLiteral("Label10"));
    Label10->setGeometry(TwipsRect(2235, 1260, 1335, 285));
    Label10->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label10->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Command7 = MakeButton(Frame7, QStringLiteral("Command7"), QStringLiteral("日付選択..."), 3630, 1245, 1170, 315);

    for (QGroupBox* frame : {Frame10, Frame7}) {
        frame->setVisible(false);
        frame->setEnabled(false);
    }
}

void frmOption::Connect()
{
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
    for (int i = 0; i < int(Option3.size()); ++i)
        connect(Option3[i], &QRadioButton::toggled, this, [this, i] { Option3_Click(i); });
    connect(chkUseSeiriPrev, &QCheckBox::toggled, this, &frmOption::chkUseSeiriPrev_Click);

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
    for (int k = 0; k < int(cmdSelectSound.size()); ++k) {
        if (cmdSelectSound[k])
            connect(cmdSelectSound[k], &QPushButton::clicked, this, [this, k] { cmdSelectSound_Click(k); });
    }
    connect(Command7, &QPushButton::clicked, this, &frmOption::Command7_Click);
    connect(Command1, &QPushButton::clicked, this, &frmOption::Command1_Click);
    connect(Command11, &QPushButton::clicked, this, &frmOption::Command11_Click);
}

void frmOption::Load()
{
    Tav_Degit1->SetDegitSize(0);
    for (int i = 0; i < 4; ++i)
        Combo4[i]->addItems(Numbers(30));
    Combo4[4]->addItems(Numbers(150));
    Combo1->addItems(Numbers(150));
    for (QComboBox* combo : {Combo4[0], Combo4[1], Combo4[2], Combo4[3], Combo4[4], Combo1})
        combo->setCurrentIndex(0);
    AddComboItem();
    const QDate today = clock_->Now().date();
    Label10->setText(FixedDateText(today.year(), today.month(), today.day()));

    Option1[0]->setChecked(true);
    Option5[1]->setChecked(true);
    UpdatePanelFrames();
    UpdatePreviewDigit();
}

void frmOption::GroupOptions()
{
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

void frmOption::AddComboItem()
{
    static const char* const prefixes[12] = {
        "1,2,3...",         "0,1,2...",         "「なし」、1,2...",   "「なし」、2,3...",
        "「無券」、1,2...", "「無券」、2,3...", "「券なし」、1,2...", "「券なし」、2,3...",
        "「券無し」、1,2...", "「券無し」、2,3...", "(無地)、1,2...",  "(無地)、2,3...",
    };
    for (int style = 0; style < 12; ++style) {
        // Styles that start at 0 or give cell 1 a word end at 29.
        const int last = (style == 0 || (style >= 3 && style % 2 == 1)) ? 30 : 29;
        QString item = QString::fromUtf8(prefixes[style]) + QLatin1Char(' ') + QString::number(last);
        if (style == 0)
            item += QStringLiteral(" （既定の表示）");
        Combo2->addItem(item);
    }
    Combo2->setCurrentIndex(0);
}

QString frmOption::FixedDateText(int year, int month, int day)
{
    return QStringLiteral("%1/%2/%3")
        .arg(year)
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

QString frmOption::SoundFilter()
{
    return Filter({"Waveサウンド(*.wav)", "*.wav", "MIDIサウンド(*.mid)", "*.mid"});
}

QString frmOption::PanelFilter()
{
    return Filter({"ビットマップ(*.bmp)", "*.bmp", "GIF画像(*.gif)", "*.gif", "JPEG画像(*.jpg)", "*.jpg"});
}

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

int frmOption::BacklightState() const
{
    if (target_->BacklightSelected(0))
        return 0;
    if (target_->BacklightSelected(1))
        return 1;
    return 2;
}

void frmOption::UpdatePanelFrames()
{
    const bool perState = !Option3[0]->isChecked();
    for (QGroupBox* frame : Frame6) {
        frame->setVisible(perState);
        frame->setEnabled(perState);
    }
}

void frmOption::UpdatePreviewFrames()
{
    const bool used = chkUseSeiriPrev->isChecked();
    for (QGroupBox* frame : {Frame10, Frame7}) {
        frame->setVisible(used);
        frame->setEnabled(used);
    }
}

void frmOption::UpdatePreviewDigit()
{
    Tav_Degit1->SetBackColor(Command8[0]->Color());
    Tav_Degit1->SetBaseForeColor(Command8[1]->Color());
    Tav_Degit1->SetDegitForeColor(Command8[2]->Color());
}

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
    Frame3->setEnabled(Check1->isChecked());
}

void frmOption::Check3_Click(int index)
{
    const bool set = Check3[index]->isChecked();
    switch (index) {
    case 0:
        Combo4[0]->setEnabled(set);
        Check3[4]->setEnabled(set);
        break;
    case 1:
        Combo4[1]->setEnabled(set);
        break;
    case 2:
        Combo4[2]->setEnabled(set);
        break;
    case 3:
        Combo4[3]->setEnabled(set);
        Combo4[4]->setEnabled(set);
        break;
    default:
        break;
    }
}

void frmOption::Option3_Click(int)
{
    UpdatePanelFrames();
}

void frmOption::chkUseSeiriPrev_Click()
{
    UpdatePreviewFrames();
}

void frmOption::Command4_Click()
{
    SetProp();
    accept();
}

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
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(dir).absoluteFilePath()));
}

void frmOption::Command6_Click(int index)
{
    const QString p = pickers_->FileDlg(this, PanelFilter(), QStringLiteral("パネル画像の選択"));
    if (!p.isEmpty())
        txtSelectPanel[index]->setText(p);
}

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
        date.dayOfWeek = qint16(shown.dayOfWeek() % 7);
    }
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

QComboBox* frmOption::CompanyList()
{
    return target_ ? target_->CompanyList() : nullptr;
}

void frmOption::ResizePreview(int width, int height)
{
    if (target_)
        target_->ResizePreview(width, height);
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
