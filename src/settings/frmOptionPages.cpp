// The six pages of the options dialog, built from their layout tables.

#include "frmOption.h"

#include "CaptionButton.h"
#include "ColorButton.h"
#include "GapCheckBox.h"
#include "JapaneseFonts.h"
#include "OptionControls.h"
#include "Tav_Degit.h"
#include "Twips.h"
#include "WrapLabel.h"
#include "WrapRadioButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace OptionControls;

// Index 0 is the fare data and index 1 the broadcast data, in all four arrays. The handlers use
// the button's index to find the text box, so a row's controls must share it. Positions here and
// on the other pages are x, y, width and height in twips, measured from the parent.
void frmOption::BuildPage0(QGroupBox* page)
{
    Label3[0] = MakeLabel(page, Indexed("Label3", 0), QStringLiteral("運賃データ(*.hy3)のあるフォルダー："), 270, 495,
                          2850, 300);
    Text2[0] = MakeText(page, Indexed("Text2", 0), 465, 795, 6645, 315);
    Command3[0] = MakeButton(page, Indexed("Command3", 0), QStringLiteral("..."), 7140, 780, 735, 360);
    // Opens the folder that stands in the text box at that moment, whether or not OK has stored
    // it.
    Command10[0] = MakeButton(page, Indexed("Command10", 0),
                              QStringLiteral("上記運賃データの場所をエクスプローラで開く"), 495, 1200, 4425, 390);
    Label3[1] = MakeLabel(page, Indexed("Label3", 1), QStringLiteral("放送用データ(*****Tp.csv)のあるフォルダー："),
                          285, 1875, 3765, 300);
    Text2[1] = MakeText(page, Indexed("Text2", 1), 480, 2130, 6645, 315);
    Command3[1] = MakeButton(page, Indexed("Command3", 1), QStringLiteral("..."), 7155, 2115, 735, 360);
    Command10[1] = MakeButton(page, Indexed("Command10", 1),
                              QStringLiteral("上記放送用データの場所をエクスプローラで開く"), 525, 2535, 4425, 390);
}

// Creation order matters here in two ways: it gives the keyboard order, and a later sibling is
// drawn above an earlier one. Check1 and the yellow band below both depend on it.
void frmOption::BuildPage1(QGroupBox* page)
{
    // Over the top edge of the frame it switches, and not inside it, so that
    // disabling the frame leaves the box itself usable.
    Check1 =
        MakeCheck(page, QStringLiteral("Check1"), QStringLiteral("整理券番号自動表示機能を使用"), 285, 315, 2835, 210);
    // No signal is connected yet, so Frame3 is not touched now; the FollowState at the end of Load
    // brings it in line.
    Check1->setChecked(true);
    // The box lies across the frame's top line and has to paint its own background, or the line
    // would run through the caption.
    Check1->setBackgroundRole(QPalette::Window);
    Check1->setAutoFillBackground(true);
    Frame3 = MakeFrame(page, QStringLiteral("Frame3"), QString(), 135, 300, 3495, 3885);
    // Frame3 was created after the box and covers it until the box is raised. Creating them the
    // other way round would put the box behind the frame's controls in the keyboard order.
    Check1->raise();

    Label15 = MakeLabel(
        Frame3, QStringLiteral("Label15"),
        QStringLiteral("※ユーザーパネルに直接番号をデザインしている場合には上記チェックをOFFにしてください。"), 105,
        300, 3255, 570);
    Label4[1] = MakeLabel(Frame3, Indexed("Label4", 1), QStringLiteral("整理券番号のバックライトカラー(文字色)"), 150,
                          990, 3150, 255);
    Label4[2] = MakeLabel(Frame3, Indexed("Label4", 2), QStringLiteral("OFF："), 255, 1260);
    Label4[3] = MakeLabel(Frame3, Indexed("Label4", 3), QStringLiteral("ON1："), 1245, 1275);
    Label4[4] = MakeLabel(Frame3, Indexed("Label4", 4), QStringLiteral("ON2："), 2310, 1275);
    // The three buttons are not evenly spaced (steps of 1050 and 1035), so each has its own x. The
    // entries run OFF, ON1, ON2, like the labels above them.
    static const int colorX[3] = {165, 1215, 2250};
    static const quint32 designColors[3] = {0x00008000, 0x0000C000, 0x00C0FFC0};
    for (int i = 0; i < 3; ++i)
        Command5[i] = MakeColorButton(Frame3, Indexed("Command5", i), designColors[i], colorX[i], 1455, 960, 270);
    Label4[5] = MakeLabel(Frame3, Indexed("Label4", 5), QStringLiteral("整理券番号表示設定"), 105, 1845, 1965, 225);
    // Stays empty here; AddComboItem composes the entries during Load.
    Combo2 = MakeList(Frame3, QStringLiteral("Combo2"), 135, 2130, 3270, 300, {});
    Check2 = MakeCheck(Frame3, QStringLiteral("Check2"), QStringLiteral("数字が1桁の番号は頭に0を付け足す"), 165, 2670,
                       3210, 210);

    Frame4 = MakeFrame(page, QStringLiteral("Frame4"), QStringLiteral("本体パネル"), 3720, 285, 4185, 3900);
    Option3[0] = MakeOption(Frame4, Indexed("Option3", 0), QStringLiteral("内蔵しているパネルを自動で割り当てる"), 210,
                            225, 3420, 195);
    Option3[1] = MakeOption(Frame4, Indexed("Option3", 1), QStringLiteral("個別に設定する"), 210, 510, 1560, 195);
    // With the automatic choice as the starting state, the rules keep the three Frame6 boxes
    // hidden until Option3[1] takes over.
    Option3[0]->setChecked(true);

    // One backlight state: its frame within Frame4, the Option3 indices of its two choices, and
    // the positions of its controls within that frame. The indices follow no pattern, so they are
    // written out.
    struct PerState {
        const char* caption;
        int x, y, w, h;
        int builtIn, user;
        int builtInX, builtInY, userX, userY;
        int textY, buttonX, buttonY;
    };
    // A row's place is the index used for Frame6, txtSelectPanel and Command6. Row 0, for example,
    // creates Option3[7] as the built-in choice and Option3[6] as the user panel, both inside
    // Frame6[0].
    static const PerState states[3] = {
        {"バックライトOFF時の画像：", 150, 840, 3915, 885, 7, 6, 225, 225, 1635, 225, 480, 3405, 465},
        {"ON1の画像：", 150, 1815, 3915, 945, 3, 2, 240, 270, 1650, 270, 510, 3420, 495},
        {"ON2の画像：", 150, 2880, 3930, 900, 4, 5, 255, 240, 1650, 225, 480, 3405, 480},
    };
    for (int i = 0; i < 3; ++i) {
        const PerState& s = states[i];
        Frame6[i] = MakeFrame(Frame4, Indexed("Frame6", i), QString::fromUtf8(s.caption), s.x, s.y, s.w, s.h);
        Option3[s.builtIn] =
            MakeOption(Frame6[i], Indexed("Option3", s.builtIn), QStringLiteral("内蔵"), s.builtInX, s.builtInY);
        Option3[s.user] =
            MakeOption(Frame6[i], Indexed("Option3", s.user), QStringLiteral("ユーザーパネル"), s.userX, s.userY);
        // Each pair has a frame of its own as parent, so checking one state's choice does not
        // uncheck another's.
        Option3[s.builtIn]->setChecked(true);
        txtSelectPanel[i] = MakeText(Frame6[i], Indexed("txtSelectPanel", i), 105, s.textY, 3225, 285);
        Command6[i] =
            MakeButton(Frame6[i], Indexed("Command6", i), QStringLiteral("..."), s.buttonX, s.buttonY, 420, 300);
    }

    // An empty label that serves as a yellow band from x 420 to 5460 and y 4305 to 4500. It comes
    // before Label5[1], which starts at y 4320, so that the first line of the note is drawn over
    // it.
    Label12 = MakeLabel(page, QStringLiteral("Label12"), QString(), 420, 4305, 5040, 195);
    Label12->setAutoFillBackground(true);
    // The palette starts as a copy of the label's own, so just the background colour differs.
    QPalette yellow = Label12->palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 0));
    Label12->setPalette(yellow);
    Label5[1] =
        MakeLabel(page, Indexed("Label5", 1),
                  QStringLiteral("※ユーザーパネルには、現在の機種に対応の画像をご使用ください。大きいパネルの場合、"
                                 "はみ出た部分（右・下）が切り取られます。逆に小さいパネルの場合は左上から表示さ"
                                 "れ、余白部分はグレーになりますのでご注意ください。"),
                  270, 4320, 7470, 570);  // three full lines: the face reaches a line's last row
}

// The upper frame holds the digit colours with their preview, the lower one the information
// digits. The lower captions have lists set into them, which needs the boxes, the lists and the
// keyboard order arranged in separate steps.
void frmOption::BuildPage2(QGroupBox* page)
{
    Frame5[0] = MakeFrame(page, Indexed("Frame5", 0),
                          QStringLiteral("デジタル部品の背景色と文字色（時計つきの場合はこの部分も同色となります）"),
                          150, 285, 7710, 825);
    Label6[0] = MakeLabel(Frame5[0], Indexed("Label6", 0), QStringLiteral("背景色："), 75, 450);
    // Button 0 is the background, 1 the unlit digits and 2 the lit ones. UpdatePreviewDigit relies
    // on this order.
    Command8[0] = MakeColorButton(Frame5[0], Indexed("Command8", 0), 0x00808080, 705, 390, 975, 285);
    Label6[1] = MakeLabel(Frame5[0], Indexed("Label6", 1), QStringLiteral("未発光時の文字色："), 1740, 465);
    Command8[1] = MakeColorButton(Frame5[0], Indexed("Command8", 1), 0x00969696, 3270, 375, 975, 285);
    Label6[2] = MakeLabel(Frame5[0], Indexed("Label6", 2), QStringLiteral("発光時の文字色："), 4335, 465);
    Command8[2] = MakeColorButton(Frame5[0], Indexed("Command8", 2), 0x0072D2F8, 5700, 405, 975, 285);
    Label6[3] = MakeLabel(Frame5[0], Indexed("Label6", 3), QStringLiteral("プレビュー"), 6780, 165);
    // Gets a position and a sample value here. Its size and colours come in Load, once the colour
    // buttons exist.
    Tav_Degit1 = Named(new Tav_Degit(Frame5[0]), QStringLiteral("Tav_Degit1"));
    Tav_Degit1->move(TwipsToPixels(6795), TwipsToPixels(390));
    Tav_Degit1->SetValue(QStringLiteral("123"));
    Tav_Degit1->SetUserSet(false);

    Frame5[1] = MakeFrame(page, Indexed("Frame5", 1), QStringLiteral("情報用数字の設定"), 150, 1245, 7755, 3060);
    // The run of blanks in the caption makes the room for a list. The box is kept in a local
    // variable as well, because SetGapControls is not a member of QCheckBox, the type held in
    // Check3.
    auto* stopOrder = MakeGapCheck(Frame5[1], Indexed("Check3", 0),
                                   QStringLiteral("停留所の順番（区間・個数）を、　　　　　　  コマ目に表示する。"),
                                   285, 435, 5100, 285);
    // Belongs to box 0, not to a line of its own: it stands on the same row and is enabled only
    // while box 0 is checked.
    Check3[4] = MakeCheck(Frame5[1], Indexed("Check3", 4), QStringLiteral("0から数える"), 5595, 450, 1245, 285);
    auto* ticketNumber =
        MakeGapCheck(Frame5[1], Indexed("Check3", 1), QStringLiteral("整理券番号を、  　　　　　　コマ目に表示する。"),
                     285, 915, 5100, 285);
    auto* routeNumber =
        MakeGapCheck(Frame5[1], Indexed("Check3", 2), QStringLiteral("系統番号を、  　　　　　　コマ目に表示する。"),
                     285, 1380, 5100, 285);
    auto* dataColumn = MakeGapCheck(
        Frame5[1], Indexed("Check3", 3),
        QStringLiteral("データの　　　  　　　　　列目の値を、  　　　　　　コマ目に表示する。"), 285, 1890, 5415, 285);
    Check3[0] = stopOrder;
    Check3[1] = ticketNumber;
    Check3[2] = routeNumber;
    Check3[3] = dataColumn;
    // The lists lie in the gaps of the captions above, so they come after them.
    Combo4[0] = MakeList(Frame5[1], Indexed("Combo4", 0), 2865, 405, 825, 300, {});
    Combo4[1] = MakeList(Frame5[1], Indexed("Combo4", 1), 1695, 900, 825, 300, {});
    Combo4[2] = MakeList(Frame5[1], Indexed("Combo4", 2), 1530, 1380, 825, 300, {});
    // This caption has two gaps. Combo4[4], the data column, lies in the left one at x 1410, and
    // Combo4[3], the cell, in the right one at x 3270.
    Combo4[4] = MakeList(Frame5[1], Indexed("Combo4", 4), 1410, 1875, 825, 300, {});
    Combo4[3] = MakeList(Frame5[1], Indexed("Combo4", 3), 3270, 1860, 825, 300, {});
    // Each box is told which lists lie in its caption, which is possible only now that they exist.
    // Where there are two, they are named from left to right.
    stopOrder->SetGapControls({Combo4[0]});
    ticketNumber->SetGapControls({Combo4[1]});
    routeNumber->SetGapControls({Combo4[2]});
    dataColumn->SetGapControls({Combo4[4], Combo4[3]});
    // Each box, then the lists of its caption, left to right.
    const QList<QWidget*> order = {Check3[0], Combo4[0], Check3[4], Check3[1], Combo4[1],
                                   Check3[2], Combo4[2], Check3[3], Combo4[4], Combo4[3]};
    // Each call puts one widget directly behind the one before it, so the pairs must be chained in
    // sequence: Combo4[0] after Check3[0], then Check3[4] after Combo4[0], and so on. Without this
    // the keyboard would visit the boxes first and the lists afterwards, in the order they were
    // created.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    Label7 =
        MakeLabel(Frame5[1], QStringLiteral("Label7"),
                  QStringLiteral("デジタル数字の桁ずらし、ゼロ埋めの設定は各部品をダブルクリックして設定してください。"
                                 "また、これら情報用数字は運賃の表示よりも優先されます。"),
                  270, 2505, 6825, 390);
}

// The upper frame sets the stop name, the lower one the "next stop" words. No enabling rule covers
// this page, so the lower controls stay usable even when Combo6 is set to show nothing.
void frmOption::BuildPage3(QGroupBox* page)
{
    Frame11 = MakeFrame(page, QStringLiteral("Frame11"), QStringLiteral("停名部分の設定"), 330, 360, 7470, 1800);
    Label8[0] = MakeLabel(Frame11, Indexed("Label8", 0), QStringLiteral("背景色："), 495, 330);
    // Command9 runs across both frames: 0 and 1 are the background and text of the stop name, 2 is
    // the text colour of the words in Frame12.
    Command9[0] = MakeColorButton(Frame11, Indexed("Command9", 0), 0x00808080, 1155, 270, 1275, 300);
    Label8[1] = MakeLabel(Frame11, Indexed("Label8", 1), QStringLiteral("文字色："), 2610, 315);
    Command9[1] = MakeColorButton(Frame11, Indexed("Command9", 1), 0x0000FFFF, 3285, 255, 1275, 300);
    Label9 = MakeLabel(Frame11, QStringLiteral("Label9"), QStringLiteral("フォントオプション："), 525, 930);
    // The settings hold the position in the list, so the order of the entries is part of their
    // meaning. A new entry belongs at the end.
    Combo3 = MakeList(
        Frame11, QStringLiteral("Combo3"), 2055, 885, 3765, 300,
        {QStringLiteral("ゴシック体"), QStringLiteral("明朝体"), QStringLiteral("漢字はゴシック、それ以外は明朝"),
         QStringLiteral("漢字は明朝、それ以外はゴシック"), QStringLiteral("英数字はゴシック、それ以外は明朝")});
    Check4 = MakeCheck(Frame11, QStringLiteral("Check4"), QStringLiteral("太字（表示の不具合はサポート対象外）"), 2175,
                       1320, 3600, 210);

    Frame12 =
        MakeFrame(page, QStringLiteral("Frame12"),
                  QStringLiteral("「次は」の表示設定(データの最初は「次は」は表示されません)"), 330, 2370, 7485, 2040);
    Label17 = MakeLabel(Frame12, QStringLiteral("Label17"), QStringLiteral("「次は」表示オプション："), 330, 330);
    // As with Combo3, the position is the stored value, and position 0 means the words are not
    // shown.
    Combo6 = MakeList(Frame12, QStringLiteral("Combo6"), 2160, 300, 4095, 300,
                      {QStringLiteral("「次は」表示なし"), QStringLiteral("「次は」を表示（「は」が小さい）"),
                       QStringLiteral("「次は」を表示（同じ大きさ）")});
    Label8[2] = MakeLabel(Frame12, Indexed("Label8", 2), QStringLiteral("「次は」の文字色："), 2160, 810);
    Command9[2] = MakeColorButton(Frame12, Indexed("Command9", 2), 0x0000FFFF, 3570, 750, 1275, 300);
    Label16 = MakeLabel(Frame12, QStringLiteral("Label16"), QStringLiteral("フォントオプション："), 615, 1215);
    Combo5 = MakeList(Frame12, QStringLiteral("Combo5"), 2145, 1170, 3765, 300,
                      {QStringLiteral("すべてゴシック体"), QStringLiteral("「は」だけ明朝体"),
                       QStringLiteral("すべて明朝体"), QStringLiteral("「は」だけゴシック体")});
    Check5 = MakeCheck(Frame12, QStringLiteral("Check5"), QStringLiteral("太字（表示の不具合はサポート対象外）"), 2175,
                       1605, 3600, 210);
}

// Two sound rows stand on the page itself and are visible at any time. Below them two frames share
// one rectangle, switched by the Option5 buttons: Frame2[1] for moving forward and back, Frame2[0]
// for the sound before a broadcast.
void frmOption::BuildPage4(QGroupBox* page)
{
    // A sound row: label, text box up to its button, and the "..." button.
    auto row = [this](QWidget* parent, int labelIndex, const QString& caption, int labelX, int labelY, int slot,
                      int textX, int textY, int buttonX, int buttonY) {
        // A negative index means the row has no label, because the option beside it already says
        // what the sound is for.
        if (labelIndex >= 0)
            Label1[labelIndex] = MakeLabel(parent, Indexed("Label1", labelIndex), caption, labelX, labelY);
        // The box is as wide as the room up to the button less a gap of 45. In the first row that
        // is 7500 - 45 - 2070 = 5385. The slot is the index Connect hands to cmdSelectSound_Click,
        // and it is independent of the label index.
        txtSelectSound[slot] =
            MakeText(parent, Indexed("txtSelectSound", slot), textX, textY, buttonX - 45 - textX, 285);
        cmdSelectSound[slot] =
            MakeButton(parent, Indexed("cmdSelectSound", slot), QStringLiteral("..."), buttonX, buttonY, 420, 300);
    };

    row(page, 0, QStringLiteral("系統設定時のサウンド："), 225, 315, 0, 2070, 285, 7500, 270);
    row(page, 1, QStringLiteral("リセット時のサウンド："), 255, 720, 1, 2070, 675, 7500, 660);

    // The group is made with the page it serves; Connect uses it later, so it must exist by then.
    soundFrameGroup_ = new QButtonGroup(this);
    soundFrameGroup_->setExclusive(true);
    // Button 1 stands on the left and is created first, so the keyboard reaches the two from left
    // to right. It ends at 210 + 2655 = 2865, exactly where button 0 begins.
    Option5[1] =
        MakeButton(page, Indexed("Option5", 1), QStringLiteral("送り・戻し時のサウンド..."), 210, 1080, 2655, 375);
    Option5[0] = MakeButton(page, Indexed("Option5", 0), QStringLiteral("放送前のサウンド..."), 2865, 1080, 2655, 375);
    for (int i = 0; i < 2; ++i) {
        Option5[i]->setCheckable(true);
        // The id is the index of the sound frame, which Option5_Click shows.
        soundFrameGroup_->addButton(Option5[i], i);
    }

    // Has the same rectangle as Frame2[0] below. That one is created later and would lie on top,
    // but Load checks Option5[1], which hides it and raises this one.
    Frame2[1] = MakeFrame(page, Indexed("Frame2", 1), QStringLiteral("送り・戻し時のサウンド"), 180, 1530, 7725, 2925);
    Frame8 = MakeFrame(Frame2[1], QStringLiteral("Frame8"), QStringLiteral("再生方法"), 165, 225, 7380, 660);
    // These four captions are longer than the room beside each other, so
    // they wrap onto a second line inside their frames.
    Option6[0] =
        MakeWrapOption(Frame8, Indexed("Option6", 0),
                       QStringLiteral("同期再生(サウンドが完全に再生された後で運賃切り替え)"), 180, 210, 3825, 420);
    Option6[1] = MakeWrapOption(Frame8, Indexed("Option6", 1),
                                QStringLiteral("非同期再生(サウンドを再生しながら運賃切り替え)"), 4065, 210, 3225, 420);
    // Here the sound plays alongside the fare change to start with. The group for the broadcast
    // starts the other way, with Option7[0].
    Option6[1]->setChecked(true);
    Option2[0] = MakeOption(Frame2[1], Indexed("Option2", 0), QStringLiteral("常に右記のサウンドを鳴らす"), 165, 1020);
    Option2[0]->setChecked(true);
    // Slot 7 is the one sound for Option2[0], placed to the right of its caption. Slots 8 to 10
    // below serve Option2[1]. The rules do not tie them to the options, so the boxes stay editable
    // whichever is chosen.
    row(Frame2[1], -1, QString(), 0, 0, 7, 2625, 945, 7230, 930);
    Option2[1] =
        MakeWrapOption(Frame2[1], Indexed("Option2", 1),
                       QStringLiteral("運賃データ(*.hy3)の特定の列のデータから判断して、以下の指定したサウンドを鳴らす"
                                      "（指定した列のデータの内容が1～3以外の場合はサウンドは鳴りません）"),
                       165, 1275, 7335, 450);
    // Like the captions of page 2, this one leaves a gap in its text, and Combo1 goes into it. The
    // list spans x 240 to 1080 and y 2115 to 2415, well inside the label.
    Label1[2] = MakeLabel(
        Frame2[1], Indexed("Label1", 2),
        QStringLiteral("運賃データの                        　　　　　　　　　列目                     のデータが、"),
        165, 1800, 1320, 975);
    Combo1 = MakeList(Frame2[1], QStringLiteral("Combo1"), 240, 2115, 840, 300, {});
    // Label1 holds plain QLabel pointers, so the cast is right only as long as MakeLabel creates a
    // WrapLabel.
    static_cast<WrapLabel*>(Label1[2])->SetGapControls({Combo1});
    // A data value of 1, 2 or 3 leads to slot 8, 9 or 10, while the labels are numbered 3 to 5.
    row(Frame2[1], 3, QStringLiteral("「1」の場合"), 1605, 1815, 8, 2505, 1770, 7185, 1755);
    row(Frame2[1], 4, QStringLiteral("「2」の場合"), 1605, 2190, 9, 2505, 2145, 7185, 2145);
    row(Frame2[1], 5, QStringLiteral("「3」の場合"), 1605, 2550, 10, 2520, 2520, 7185, 2520);

    Frame2[0] =
        MakeFrame(page, Indexed("Frame2", 0),
                  QStringLiteral("放送前のサウンド：※音声合成放送機能が有効でない場合は以下の設定は意味を持ちません。"),
                  180, 1530, 7725, 2925);
    Frame9 = MakeFrame(Frame2[0], QStringLiteral("Frame9"), QStringLiteral("再生方法"), 255, 240, 7290, 720);
    Option7[0] =
        MakeWrapOption(Frame9, Indexed("Option7", 0),
                       QStringLiteral("同期再生(サウンドが完全に再生された後で放送開始)"), 195, 225, 3750, 420);
    Option7[1] = MakeWrapOption(Frame9, Indexed("Option7", 1),
                                QStringLiteral("非同期再生(サウンドを再生しながら放送開始)"), 4005, 225, 3195, 420);
    Option7[0]->setChecked(true);
    // Option2 continues in this frame. Entries 2 and 3 are a choice of their own, separate from 0
    // and 1 in the other frame.
    Option2[2] = MakeOption(Frame2[0], Indexed("Option2", 2), QStringLiteral("常に右記のサウンドを鳴らす"), 120, 1095);
    Option2[2]->setChecked(true);
    row(Frame2[0], -1, QString(), 0, 0, 3, 2580, 1020, 7185, 1005);
    Option2[3] =
        MakeWrapOption(Frame2[0], Indexed("Option2", 3),
                       QStringLiteral("放送データ(*.Tp.csv)内のフラグから判断して、以下の指定したサウンドを鳴らす"
                                      "（フラグの内容が1～3以外の場合はサウンドは鳴りません）"),
                       120, 1395, 7410, 375);
    // Flag values 1, 2 and 3 lead to slots 4, 5 and 6, with labels 9 to 11. Slot 3 above is the
    // sound for Option2[2].
    row(Frame2[0], 9, QStringLiteral("「1」の場合"), 105, 1905, 4, 1005, 1845, 7185, 1800);
    row(Frame2[0], 10, QStringLiteral("「2」の場合"), 105, 2235, 5, 1005, 2175, 7185, 2145);
    row(Frame2[0], 11, QStringLiteral("「3」の場合"), 105, 2565, 6, 1005, 2520, 7185, 2490);

    // A child of the page and not of a sound frame, so the note stays visible whichever is in
    // front. The frames end at 1530 + 2925 = 4455, just above it.
    Label1[7] = MakeLabel(page, Indexed("Label1", 7),
                          QStringLiteral("「放送前のサウンド」再生時は、停名のスクロールが停止することがありますので、"
                                         "あらかじめご了承ください。"),
                          255, 4500, 6240, 450);
}

// The box that switches the preview is outside both frames, because the rules hide them while it
// is unchecked. Inside one of them it would vanish with the frame and could not be checked again.
void frmOption::BuildPage5(QGroupBox* page)
{
    chkUseSeiriPrev = MakeCheck(page, QStringLiteral("chkUseSeiriPrev"),
                                QStringLiteral("整理券プレビュー機能を使用する"), 330, 225, 3210, 285);

    Frame10 = MakeFrame(page, QStringLiteral("Frame10"), QStringLiteral("整理券プラグイン設定"), 150, 540, 7740, 2640);
    Label2 =
        MakeLabel(Frame10, QStringLiteral("Label2"),
                  QStringLiteral("整理券プラグイン（整理券プレビューを使用しない場合は、何も入れないでください）："),
                  210, 270, 6345, 210);
    // The plug-in page reads and sets this path through PluginPath and SetPluginPath, and it is
    // also what ShowPluginInUse starts from.
    txtSeiriPlgDir = MakeText(Frame10, QStringLiteral("txtSeiriPlgDir"), 225, 465, 6225, 300);
    Command1 = MakeButton(Frame10, QStringLiteral("Command1"), QStringLiteral("..."), 6465, 465, 525, 300);
    // A cross, as the symbol font showed it.
    Command11 = MakeButton(Frame10, QStringLiteral("Command11"), QStringLiteral("✕"), 7035, 465, 525, 300);
    Command11->setToolTip(QStringLiteral("プラグインの指定を解除します"));
    Label11 = MakeLabel(Frame10, QStringLiteral("Label11"), QStringLiteral("上記プラグインのプロパティ："), 195, 810);
    // Created empty. The plug-in page gets at it through CapabilityList.
    List1 = Named(new QListWidget(Frame10), QStringLiteral("List1"));
    List1->setGeometry(TwipsRect(90, 1020, 4515, 1500));
    Label13 = MakeLabel(Frame10, QStringLiteral("Label13"), QStringLiteral("上記プラグインの特記事項："), 4665, 810);
    txtPlginComment = Named(new QPlainTextEdit(Frame10), QStringLiteral("txtPlginComment"));
    txtPlginComment->setGeometry(TwipsRect(4665, 1005, 2955, 1515));
    txtPlginComment->setReadOnly(true);
    txtPlginComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette grey = txtPlginComment->palette();
    // A text edit paints its area with the Base colour, not Window. The dialog's grey there marks
    // the notes as something to read, not to fill in.
    grey.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    txtPlginComment->setPalette(grey);

    Frame7 = MakeFrame(page, QStringLiteral("Frame7"),
                       QStringLiteral("日付の設定（整理券プラグインが日付の印字をサポートしているときに有効）"), 150,
                       3285, 7740, 1635);
    // The three ways to date a ticket: the current date for each printing, the date held from when
    // the route was set, or the fixed date in Label10.
    Option4[0] =
        MakeOption(Frame7, Indexed("Option4", 0),
                   QStringLiteral("システムの日付を使用（整理券印字と同時に日付を更新、デフォルト）"), 240, 240);
    Option4[1] = MakeOption(Frame7, Indexed("Option4", 1),
                            QStringLiteral("システムの日付を使用（系統設定した時点の日付を保持）"), 240, 555);
    Label14 =
        MakeLabel(Frame7, QStringLiteral("Label14"),
                  QStringLiteral("系統設定した際の日付が保持され、日付が途中で変わっても次回系統設定するまで整理券の"
                                 "日付変更を行いません。"),
                  540, 810, 6945, 375);
    Option4[2] = MakeOption(Frame7, Indexed("Option4", 2), QStringLiteral("右記の日付に固定"), 240, 1275);
    Option4[0]->setChecked(true);
    // A label framed to look like a field. Nobody can type into it, so a user changes the date
    // through Command7 alone, which writes it in the form that Command7_Click reads back. Load
    // puts the first date in.
    Label10 = Named(new QLabel(Frame7), QStringLiteral("Label10"));
    Label10->setGeometry(TwipsRect(2235, 1260, 1335, 285));
    Label10->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label10->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Available whichever option is checked. Choosing a date does not switch to Option4[2]; the
    // user does that separately.
    Command7 = MakeButton(Frame7, QStringLiteral("Command7"), QStringLiteral("日付選択..."), 3630, 1245, 1170, 315);
}

// These controls are filled by SetPageSettings and read by PageSettingsShown, apart from the
// option blocks. The values set here show until then.
void frmOption::BuildPage6(QGroupBox* page)
{
    chkTicketPages = MakeCheck(page, QStringLiteral("chkTicketPages"),
                               QStringLiteral("整理券番号が30番を超える系統では、30番ずつページを切り替えて表示する"),
                               330, 360, 7400, 300);
    chkTicketPages->setChecked(true);
    lblPageSeconds =
        MakeLabel(page, QStringLiteral("lblPageSeconds"), QStringLiteral("ページを切り替える間隔："), 660, 825);
    QStringList seconds;
    // The upper bound is included, and the entries start at the minimum, so position plus
    // kMinSeconds gives the seconds. SetPageSettings and PageSettingsShown both rely on that.
    for (int s = PageSettings::kMinSeconds; s <= PageSettings::kMaxSeconds; ++s)
        seconds << QString::number(s);
    cboPageSeconds = MakeList(page, QStringLiteral("cboPageSeconds"), 2610, 780, 825, 300, seconds);
    // Set after the list is filled, since an empty list has no position to select. The default
    // interval must lie within the range offered.
    cboPageSeconds->setCurrentIndex(PageSettings{}.seconds - PageSettings::kMinSeconds);
    lblPageSecondsUnit = MakeLabel(page, QStringLiteral("lblPageSecondsUnit"), QStringLiteral("秒"), 3525, 825);
    // The limits in this text (30 cells, number 149) and the file name are written out, so they
    // have to be changed by hand if the paging changes.
    lblTicketPagesNote = MakeLabel(
        page, QStringLiteral("lblTicketPagesNote"),
        QStringLiteral("1ページ目はいつもの表示（1～30番、情報用数字も）です。2ページ目は31～60番というように、"
                       "各番号の列の運賃を30コマに表示します（149番まで）。データ送り・戻しとリセットのたびに"
                       "1ページ目から始めます。この設定は設定ファイルとは別のファイル（karuteo-pages.ini）に"
                       "保存されます。"),
        330, 1380, 7400, 1200);
}
