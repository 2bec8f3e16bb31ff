// The console's controls: made and placed as on the device, in its colours
// and faces, and connected to their handlers.

#include "frmCtl.h"

#include "ConsoleCheckBox.h"
#include "DigitList.h"
#include "GraphicalButton.h"
#include "JapaneseFonts.h"
#include "PanelFrame.h"
#include "PreviewPicture.h"
#include "Twips.h"
#include "mdlTav_Tape.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>

namespace {

const QColor kOrange(255, 128, 0);
const QColor kValueText(255, 192, 128);
const QColor kKeyGrey(224, 224, 224);
const QColor kTapeGrey(150, 150, 150);
// Shared by the route and section keys, the two step buttons and the caption of the tape frame, so
// a change here recolours them together.
const QColor kStepYellow(255, 255, 0);
const QColor kTapeGreen(0, 192, 0);
const QColor kNavy(0, 0, 128);
const QColor kLightYellow(255, 255, 192);

// Pixel sizes of the console's point sizes at 96 dpi.
constexpr int kDefaultPx = 12;  // 9 pt, the window's own font
// Pixels are points times 96 / 72: 14.25 pt gives 19, 12.75 pt gives 17, 15.75 pt gives 21 and
// 8.25 pt gives 11.
constexpr int kEntryPx = 19;    // 14.25 pt
constexpr int kListPx = 17;     // 12.75 pt
constexpr int kKeyPx = 21;      // 15.75 pt
constexpr int kKeyWordPx = 11;  // 8.25 pt

// The speed bar runs 1..2000 and the pause bar 0..3000, each with its larger
// value at the left end.
constexpr int kSpeedMin = 1;
constexpr int kSpeedMax = 2000;
constexpr int kWaitMin = 0;
constexpr int kWaitMax = 3000;

// Drawn in whole dots, as the console's faces were shown on the device's
// desktop, whose Japanese faces carry bitmaps for these sizes.
QFont Face(const QString& family, int pixelSize, bool bold = false)
{
    // A size set in pixels does not follow the screen's dpi, so the text keeps its proportion to
    // the fixed rectangles the controls are placed in.
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// The parent owns the label, so callers keep a plain pointer and never delete it. The colour goes
// into a changed copy of the label's palette under WindowText, the role a QLabel writes its text
// in; the other roles stay as they were.
QLabel* MakeLabel(const QString& text, QWidget* parent, const QString& name, const QRect& place,
                  const QColor& color = Qt::white)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    return label;
}

// The parent owns the button. Checkable buttons stay down until pressed again, and Connect listens
// to their toggled signal instead of clicked, so this flag and the connection have to agree for
// each button.
GraphicalButton* MakeButton(const QString& text, QWidget* parent, const QString& name, const QRect& place,
                            bool checkable = false)
{
    auto* button = new GraphicalButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setCheckable(checkable);
    return button;
}

// Builds the object name of one member of a control array: Indexed("Command1", 0) fills %1 first,
// giving Command1_%2, then the number, giving Command1_0.
QString Indexed(const char* name, int index)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

}  // namespace

// Font and palette are set on the window before the builders run, and controls that set none of
// their own inherit them. Each builder fills member pointers that Connect later dereferences, so
// Connect must run after this method. Start values are set here before any handler is connected,
// which keeps them from being reported as changes.
void frmCtl::BuildControls()
{
    RegisterJapaneseFontSubstitutions();
    setObjectName(QStringLiteral("frmCtl"));
    setWindowTitle(QStringLiteral("集中操作盤"));
    setFont(Face(JapaneseFonts::PGothic(), kDefaultPx));

    // Two text colours are in play: WindowText is white for what is written straight on the black
    // panel, while Text and ButtonText are black for the light input fields and buttons.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    pal.setColor(QPalette::Button, QColor(240, 240, 240));
    pal.setColor(QPalette::ButtonText, Qt::black);
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::Light, Qt::white);
    pal.setColor(QPalette::Midlight, QColor(227, 227, 227));
    pal.setColor(QPalette::Dark, QColor(128, 128, 128));
    pal.setColor(QPalette::Mid, QColor(160, 160, 160));
    pal.setColor(QPalette::Shadow, QColor(64, 64, 64));
    pal.setColor(QPalette::Highlight, kNavy);
    pal.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    // This is the closed size. The tests expect a closed width of 359 pixels, and the preview
    // picture starts at x = 361, so the preview's controls exist from the start but lie beyond the
    // right edge until the window is widened.
    setFixedSize(kDesignWidth, kDesignHeight);

    // The keypad frame is made first, so that the list frame lies above it
    // as the panel starts.
    BuildKeypadFrame();
    BuildListFrame();
    BuildDrivingControls();
    BuildTapeFrame();
    BuildBacklightFrame();
    BuildFrame6();
    // Has to follow the backlight frame. Check4 covers x = 329 to 350 and Frame2 reaches to x =
    // 343 at the same height, and of overlapping siblings the one made later lies on top. Made
    // earlier, the left part of Check4 would be covered.
    BuildPreview();
    // Both entry frames fill the same rectangle, so just one may be visible. Hidden explicitly,
    // the keypad frame also stays hidden when the panel itself is shown, and its buttons then take
    // no console keys, because PressByKey tests isVisibleTo.
    Frame1[RouteEntry::kKeypadFrame]->hide();

    // Closed, the preview's list lies outside the window; the keyboard must
    // not reach what nobody can see.
    Combo1->setFocusPolicy(Qt::NoFocus);
}

// Index 0 of Frame1 and of Command1 belong together here: the reset key uses the number of the
// front frame to pick the button to press. The frame starts at -60 twips, 4 pixels above the
// window, so its top edge is cut off.
void frmCtl::BuildListFrame()
{
    auto* frame = new PanelFrame(QString(), this);
    frame->setObjectName(Indexed("Frame1", 0));
    frame->setGeometry(TwipsRect(30, -60, 1995, 2625));
    Frame1[0] = frame;

    Label5 = MakeLabel(QStringLiteral("系統設定"), frame, QStringLiteral("Label5"), TwipsRect(225, 255, 1530, 375));
    Label5->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label5->setFont(Face(JapaneseFonts::PGothic(), kEntryPx));
    Label6 = MakeLabel(QStringLiteral("系　統"), frame, QStringLiteral("Label6"), TwipsRect(240, 705, 705, 240));
    Label6->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label7 = MakeLabel(QStringLiteral("区間"), frame, QStringLiteral("Label7"), TwipsRect(1425, 705, 360, 240));
    Label7->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Made left to right, each list lies over the right part of the one
    // before it, so only a one-digit column of each shows.
    const QFont listFont = Face(JapaneseFonts::Gothic(), kListPx);
    // The lists start 195 twips apart, which is 13 pixels, but each is 465 twips or 31 pixels
    // wide. Every list after the first therefore hides all but the left 13 pixels of the one
    // before it.
    constexpr std::array<int, RouteEntry::kRouteLists> routeX{90, 285, 480, 675, 870};
    for (int i = 0; i < RouteEntry::kRouteLists; ++i) {
        auto* list = new DigitList(frame);
        list->setObjectName(Indexed("List2", i));
        list->setFont(listFont);
        list->setGeometry(TwipsRect(routeX[static_cast<size_t>(i)], 915, 465, 315));
        List2[static_cast<size_t>(i)] = list;
    }
    // Does for the last route list what the next list does for the others. That list starts at
    // pixel 58 and this strip at pixel 71, so again 13 pixels stay visible. It must be made after
    // the route lists to lie above them, and it ends at pixel 82, where the first section list
    // begins.
    Picture1 = new QWidget(frame);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(TwipsRect(1065, 825, 165, 465));
    QPalette black = Picture1->palette();
    black.setColor(QPalette::Window, Qt::black);
    Picture1->setPalette(black);
    Picture1->setAutoFillBackground(true);

    constexpr std::array<int, RouteEntry::kSectionLists> sectionX{1230, 1470, 1710};
    for (int i = 0; i < RouteEntry::kSectionLists; ++i) {
        auto* list = new DigitList(frame);
        list->setObjectName(Indexed("List3", i));
        list->setFont(listFont);
        list->setGeometry(TwipsRect(sectionX[static_cast<size_t>(i)], 915, 225, 315));
        List3[static_cast<size_t>(i)] = list;
    }

    Command1[0] =
        MakeButton(QStringLiteral("リセット"), frame, Indexed("Command1", 0), TwipsRect(105, 1455, 1845, 315));
}

// Fills index 1 of Frame1 and Command1, in the same rectangle as the list frame. The entry line at
// the top consists of three labels laid over one sunken field, and the twelve keys below it are
// placed from a table.
void frmCtl::BuildKeypadFrame()
{
    auto* frame = new PanelFrame(QString(), this);
    frame->setObjectName(Indexed("Frame1", 1));
    frame->setGeometry(TwipsRect(30, -60, 1995, 2625));
    Frame1[1] = frame;

    const QFont entryFont = Face(JapaneseFonts::Gothic(), kEntryPx);
    // Only the sunken field behind the entry. It is made before the three Label2 labels so that
    // they lie above it, and as they fill no background of their own, the field shows through
    // them.
    Label9 = MakeLabel(QString(), frame, QStringLiteral("Label9"), TwipsRect(255, 165, 1545, 330));
    Label9->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    Label2[0] = MakeLabel(QString(), frame, Indexed("Label2", 0), TwipsRect(225, 180, 810, 315), kOrange);
    Label2[0]->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The dash is fixed text. The labels on either side of it start empty and are right-aligned,
    // so a number of one digit stands where the last digit of a longer one would.
    Label2[1] = MakeLabel(QStringLiteral("-"), frame, Indexed("Label2", 1), TwipsRect(1125, 180, 150, 150), kOrange);
    Label2[1]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2[2] = MakeLabel(QString(), frame, Indexed("Label2", 2), TwipsRect(1290, 180, 465, 270), kOrange);
    Label2[2]->setAlignment(Qt::AlignRight | Qt::AlignTop);
    for (QLabel* label : Label2)
        label->setFont(entryFont);

    // Columns and rows of the keys, as on the device: 7 8 9 / 4 5 6 / 1 2 3
    // / 0 系統 区間.
    constexpr std::array<int, 3> columnX{330, 810, 1290};
    constexpr std::array<int, 4> rowY{570, 975, 1395, 1815};
    // Holds the index of the key at each place, not its position in reading order, so that
    // CommandButton1[d] is the key of digit d. For example row 3, column 1 holds 10, the route
    // key, which lands at (810, 1815) twips, or pixel (54, 121).
    constexpr std::array<std::array<int, 3>, 4> keyAt{{{7, 8, 9}, {4, 5, 6}, {1, 2, 3}, {0, 10, 11}}};
    const QFont digitFont = Face(JapaneseFonts::PGothic(), kKeyPx, true);
    const QFont wordFont = Face(JapaneseFonts::PGothic(), kKeyWordPx);
    for (size_t row = 0; row < keyAt.size(); ++row) {
        for (size_t column = 0; column < columnX.size(); ++column) {
            const int k = keyAt[row][column];
            // The 0 key is 27 pixels high, one more than the other keys at 26.
            const int height = k == 0 ? 405 : 390;
            QString caption = QString::number(k);
            if (k == RouteEntry::kRouteKey)
                caption = QStringLiteral("系統");
            else if (k == RouteEntry::kSectionKey)
                caption = QStringLiteral("区間");
            GraphicalButton* key = MakeButton(caption, frame, Indexed("CommandButton1", k),
                                              TwipsRect(columnX[column], rowY[row], 450, height));
            // Relies on the two word keys having the highest numbers: everything below kRouteKey
            // is a digit and gets the large bold face.
            if (k >= RouteEntry::kRouteKey) {
                key->setBackColor(kStepYellow);
                key->setFont(wordFont);
            } else {
                key->setBackColor(kKeyGrey);
                key->setFont(digitFont);
            }
            CommandButton1[static_cast<size_t>(k)] = key;
        }
    }

    Command1[1] =
        MakeButton(QStringLiteral("リセット"), frame, Indexed("Command1", 1), TwipsRect(330, 2250, 1380, 315));
}

// All three buttons start disabled and are expected to become usable after a successful reset.
// Check1 is checkable, since it holds the cleared state until it is pressed again.
void frmCtl::BuildDrivingControls()
{
    Check1 =
        MakeButton(QStringLiteral("表示消去"), this, QStringLiteral("Check1"), TwipsRect(2130, 75, 1275, 375), true);
    Check1->setEnabled(false);
    Command2[0] =
        MakeButton(QStringLiteral("データ戻し"), this, Indexed("Command2", 0), TwipsRect(2070, 495, 645, 750));
    Command2[1] =
        MakeButton(QStringLiteral("データ送り"), this, Indexed("Command2", 1), TwipsRect(2730, 495, 690, 750));
    for (GraphicalButton* step : Command2) {
        step->setBackColor(kStepYellow);
        step->setEnabled(false);
    }
}

void frmCtl::BuildTapeFrame()
{
    grpTav_Tape = new PanelFrame(mdlTav_Tape::kCaptionUnavailable, this);
    grpTav_Tape->setObjectName(QStringLiteral("grpTav_Tape"));
    grpTav_Tape->setGeometry(TwipsRect(2085, 1260, 1290, 1275));
    grpTav_Tape->setBackColor(kTapeGrey);
    grpTav_Tape->setCaptionColor(kStepYellow);
    grpTav_Tape->setEnabled(false);

    cmdTapeBack =
        MakeButton(QStringLiteral("戻し"), grpTav_Tape, QStringLiteral("cmdTapeBack"), TwipsRect(75, 225, 585, 690));
    cmdTapeNext =
        MakeButton(QStringLiteral("送り"), grpTav_Tape, QStringLiteral("cmdTapeNext"), TwipsRect(660, 225, 570, 690));
    cmdTapeBack->setBackColor(kTapeGreen);
    cmdTapeNext->setBackColor(kTapeGreen);
    cmdTapeStop =
        MakeButton(QStringLiteral("■"), grpTav_Tape, QStringLiteral("cmdTapeStop"), TwipsRect(75, 930, 585, 300));
    cmdTapeSet =
        MakeButton(QStringLiteral("調整"), grpTav_Tape, QStringLiteral("cmdTapeSet"), TwipsRect(660, 930, 570, 300));
    // The buttons are disabled one by one although their frame is disabled too. Enabling a parent
    // in Qt leaves explicitly disabled children disabled, so the frame can come alive at load
    // while the buttons still wait for a route with announcements.
    for (GraphicalButton* button : {cmdTapeBack, cmdTapeNext, cmdTapeStop, cmdTapeSet})
        button->setEnabled(false);
}

// The buttons sit in Frame2, but the button group is what makes them exclusive. Each button's id
// in the group equals its index in Option4, and that id is what Option4_Click receives.
void frmCtl::BuildBacklightFrame()
{
    Frame2 = new PanelFrame(QStringLiteral("バックライト"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(TwipsRect(3465, 60, 1695, 720));

    Option4Group = new QButtonGroup(this);
    Option4Group->setExclusive(true);
    const std::array<QString, 3> captions{QStringLiteral("OFF"), QStringLiteral("ON1"), QStringLiteral("ON2")};
    const std::array<QColor, 3> colors{QColor(Qt::black), QColor(255, 0, 0), QColor(0, 0, 255)};
    constexpr std::array<int, 3> x{90, 615, 1140};
    for (int i = 0; i < 3; ++i) {
        const auto s = static_cast<size_t>(i);
        GraphicalButton* button =
            MakeButton(captions[s], Frame2, Indexed("Option4", i), TwipsRect(x[s], 270, 480, 375), true);
        button->setForeColor(colors[s]);
        Option4Group->addButton(button, i);
        Option4[s] = button;
    }
    // One state is chosen from the start. As no handler is connected yet, this choice is not
    // applied as if the user had made it.
    Option4[0]->setChecked(true);
}

void frmCtl::BuildFrame6()
{
    Frame6 = new PanelFrame(QString(), this);
    Frame6->setObjectName(QStringLiteral("Frame6"));
    Frame6->setGeometry(TwipsRect(3450, 780, 1725, 1410));

    Label3[0] = MakeLabel(QStringLiteral("ｽｸﾛｰﾙ速度"), Frame6, Indexed("Label3", 0), TwipsRect(120, 180, 900, 195));
    Label3[1] = MakeLabel(QStringLiteral("ｽｸﾛｰﾙ間隔"), Frame6, Indexed("Label3", 1), TwipsRect(135, 675, 900, 195));

    HScroll1[0] = new QScrollBar(Qt::Horizontal, Frame6);
    HScroll1[0]->setGeometry(TwipsRect(120, 405, 1440, 180));
    HScroll1[0]->setRange(kSpeedMin, kSpeedMax);
    HScroll1[0]->setValue(kSpeedMin);
    HScroll1[1] = new QScrollBar(Qt::Horizontal, Frame6);
    HScroll1[1]->setGeometry(TwipsRect(135, 900, 1410, 180));
    HScroll1[1]->setRange(kWaitMin, kWaitMax);
    HScroll1[1]->setValue(kWaitMin);
    for (int i = 0; i < 2; ++i) {
        QScrollBar* bar = HScroll1[static_cast<size_t>(i)];
        bar->setObjectName(Indexed("HScroll1", i));
        // Mirrored whole, so that the larger value lies at the left end and
        // the arrows, the trough and the keys all move the thumb their way;
        // an inverted appearance alone moves only the thumb.
        bar->setLayoutDirection(Qt::RightToLeft);
        bar->setInvertedControls(false);
        bar->setSingleStep(1);
        // A click in the trough moves one page and stops at the end of the range: 1 becomes 101,
        // and 1950 becomes 2000.
        bar->setPageStep(100);
        // Mended: the value changed at every place of a drag, unlike a scroll bar's Change.
        // The strip takes a new value when the thumb is let go, not at every
        // place it passes while dragged.
        bar->setTracking(false);
    }

    constexpr std::array<int, 2> valueY{150, 645};
    for (int i = 0; i < 2; ++i) {
        const auto s = static_cast<size_t>(i);
        // The text is taken from the bar, so the labels start at 1 and 0 and agree with the bars
        // without a change handler having run.
        QLabel* label = MakeLabel(QString::number(HScroll1[s]->value()), Frame6, Indexed("Label1", i),
                                  TwipsRect(1005, valueY[s], 555, 225), kValueText);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        label->setAutoFillBackground(true);
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, Qt::black);
        label->setPalette(pal);
        Label1[s] = label;
    }

    // Connect gives this box no handler; its state is read when a display is composed or the
    // settings are collected.
    Check2 = new ConsoleCheckBox(QStringLiteral("深夜料金"), Frame6);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setGeometry(TwipsRect(120, 1110, 1470, 255));
    Check2->setAutoFillBackground(true);
    QPalette pal = Check2->palette();
    // A button paints its background in the Button role.
    pal.setColor(QPalette::Button, kNavy);
    pal.setColor(QPalette::Window, kNavy);
    // The caption colour is set in both text roles, so it is light yellow whichever of them is
    // used to draw it.
    pal.setColor(QPalette::WindowText, kLightYellow);
    pal.setColor(QPalette::ButtonText, kLightYellow);
    Check2->setPalette(pal);
}

void frmCtl::BuildPreview()
{
    Command4 = MakeButton(QStringLiteral("設定..."), this, QStringLiteral("Command4"), TwipsRect(3450, 2250, 840, 300));
    Command8 = MakeButton(QStringLiteral("ﾊﾞｰｼﾞｮﾝ"), this, QStringLiteral("Command8"), TwipsRect(4290, 2250, 870, 300));
    Check4 = MakeButton(QStringLiteral(">>"), this, QStringLiteral("Check4"), TwipsRect(4935, 45, 330, 300), true);
    Check4->setToolTip(kPreviewClosedTip);

    // Made with an empty rectangle, because its size comes from the text: move sets the corner and
    // adjustSize then fits the label to the caption in its font.
    Label4 = MakeLabel(QStringLiteral("整理券プレビュー"), this, QStringLiteral("Label4"), QRect());
    Label4->move(TwipsRect(5370, 135, 0, 0).topLeft());
    Label4->adjustSize();

    // Converts to 220 x 93 pixels at (361, 26). The size goes to the constructor, so the widget
    // has only to be moved afterwards.
    const QRect preview = TwipsRect(5415, 390, 3300, 1395);
    picSeirikenPrev = new PreviewPicture(preview.size(), this);
    picSeirikenPrev->setObjectName(QStringLiteral("picSeirikenPrev"));
    picSeirikenPrev->move(preview.topLeft());

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(TwipsRect(5430, 2160, 3000, 300));

    MnuHide = new QMenu(this);
    MnuHide->setObjectName(QStringLiteral("MnuHide"));
    MnuHideCopy = MnuHide->addAction(QStringLiteral("コピー(&C)"));
    MnuHideCopy->setObjectName(QStringLiteral("MnuHideCopy"));
}

// Must run once, after BuildControls: the pointers have to be set, and a second run would make
// every handler run twice per event. The lambdas capture the index by value because the loop
// variable is gone when they run, and with this as context they are disconnected when the panel is
// destroyed.
void frmCtl::Connect()
{
    for (int i = 0; i < 2; ++i) {
        connect(Command1[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        connect(Command2[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
        connect(Frame1[static_cast<size_t>(i)], &PanelFrame::DblClick, this, [this, i] { Frame1_DblClick(i); });
        connect(HScroll1[static_cast<size_t>(i)], &QScrollBar::valueChanged, this, [this, i] { HScroll1_Change(i); });
    }
    for (int k = 0; k < kKeys; ++k)
        connect(CommandButton1[static_cast<size_t>(k)], &QPushButton::clicked, this,
                [this, k] { CommandButton1_Click(k); });
    for (int i = 0; i < RouteEntry::kRouteLists; ++i)
        connect(List2[static_cast<size_t>(i)], &DigitList::Click, this, [this, i] { List2_Click(i); });
    for (int i = 0; i < RouteEntry::kSectionLists; ++i)
        connect(List3[static_cast<size_t>(i)], &DigitList::Click, this, [this, i] { List3_Click(i); });
    // The toggled signal reports both directions, and also a change made by setChecked, so
    // restored settings run Check4_Click just as a click does. The clicked signal would miss
    // those.
    connect(Check1, &QPushButton::toggled, this, [this] { Check1_Click(); });
    connect(Check4, &QPushButton::toggled, this, [this] { Check4_Click(); });
    // A change of choice is reported twice, once for the button that goes off and once for the one
    // that comes on. Going from ON1 to ON2 gives (1, false) and (2, true), and only the second may
    // reach Option4_Click.
    connect(Option4Group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            Option4_Click(id);
    });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(cmdTapeNext, &QPushButton::clicked, this, [this] { cmdTapeNext_Click(); });
    connect(cmdTapeBack, &QPushButton::clicked, this, [this] { cmdTapeBack_Click(); });
    connect(cmdTapeStop, &QPushButton::clicked, this, [this] { cmdTapeStop_Click(); });
    connect(cmdTapeSet, &QPushButton::clicked, this, [this] { cmdTapeSet_Click(); });
    connect(picSeirikenPrev, &PreviewPicture::MouseDown, this,
            [this](Qt::MouseButton button, const QPoint& globalPos) { picSeirikenPrev_MouseDown(button, globalPos); });
    connect(MnuHideCopy, &QAction::triggered, this, [this] { MnuHideCopy_Click(); });
}

// The first rectangle covers x 3 to 26 and y 2 to 24, the second x 2 to 27 and y 3 to 23. Together
// they hold 552 + 546 - 504 = 594 pixels, which is 26 x 23 less the four corners. The coordinates
// are relative to a key's own top left corner.
QRegion frmCtl::KeyOutline()
{
    // A rounded rectangle from (2, 2) to (28, 25) with 2 x 2 corner
    // ellipses: the 26 x 23 rectangle without its four corner pixels.
    return QRegion(3, 2, 24, 23) + QRegion(2, 3, 26, 21);
}
