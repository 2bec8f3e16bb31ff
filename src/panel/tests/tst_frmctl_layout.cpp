// The control panel's window and controls: places, captions, faces, colours
// and what the custom-drawn controls put on the screen, dot for dot.

#include "PanelFakes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QtTest>

namespace {

// qRgb sets the alpha to 255, so these constants equal the opaque pixels that Grab returns. The
// comparisons are exact, with no tolerance for blending.
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kShadow = qRgb(128, 128, 128);
const QRgb kDarkShadow = qRgb(64, 64, 64);
const QRgb kKeyFace = qRgb(224, 224, 224);

// Searches by objectName through all levels, so Label1_0 is found inside Frame6. The result is
// null when no widget has that name, so callers check it before use.
QWidget* Find(frmCtl& panel, const QString& name)
{
    return panel.findChild<QWidget*>(name);
}

// Paints the widget together with its children, in the widget's own coordinates, so neighbours
// that overlap it from outside do not appear. RGB32 drops transparency. Widget coordinates match
// image pixels only at a device pixel ratio of 1.
QImage Grab(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The caption's pixels: every one that is not the back colour is a blend of
// it toward the text colour, and the glyph's stems are the text colour
// itself.
bool HasPixel(const QImage& image, QRgb color)
{
    // Only an exact match counts. Anti-aliased edge pixels are blends, so a caption is found
    // through a stem that reaches the full text colour.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color)
                return true;
    return false;
}

}  // namespace

// Each test builds its own PanelRig, so no test sees the state another one left. A slot ending in
// _data fills the table for the slot of the same name, which then runs once per row.
class TestFrmCtlLayout : public QObject {
    Q_OBJECT

private slots:
    void window();
    void controlPlaces_data();
    void controlPlaces();
    void captions_data();
    void captions();
    void faces_data();
    void faces();
    void captionsAreNotCut();
    void colours();
    void startState();
    void scrollBars();
    void digitLists();
    void routeListsOverlap();
    void keyOutlines();
    void keysDrawRounded();
    void frameOutline();
    void buttonRaisedAndPressed();
    void disabledCaptionIsEmbossed();
    void previewStartsWhite();
};

void TestFrmCtlLayout::window()
{
    PanelRig rig;
    frmCtl& panel = rig.panel;
    QCOMPARE(panel.objectName(), QStringLiteral("frmCtl"));
    QCOMPARE(panel.windowTitle(), QStringLiteral("集中操作盤"));
    QCOMPARE(panel.size(), QSize(353, 173));
    // Equal minimum and maximum sizes are what make the window fixed; a matching size() alone
    // would still let the user resize it.
    QCOMPARE(panel.minimumSize(), panel.maximumSize());
    const Qt::WindowFlags flags = panel.windowFlags();
    // The mask strips the hint bits. Without it the close and title hints tested below would make
    // the comparison with the bare Qt::Tool type fail.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // The palette's black reaches the screen only if the widget fills its own background, so this
    // flag and the next check belong together.
    QVERIFY(panel.autoFillBackground());
    QCOMPARE(panel.palette().color(QPalette::Window), QColor(Qt::black));
    QVERIFY(rig.Show());
    // An empty spot of the window itself is black.
    QCOMPARE(Grab(&panel).pixel(136, 172), kBlack);
}

// Each place is relative to the parent named in the second column, not to the window. A control
// moved to another frame therefore needs both its parent and its numbers changed here.
void TestFrmCtlLayout::controlPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");

    // The control's name serves as the row tag too, so a failing row names the control in the test
    // output.
    const auto row = [](const char* name, const char* parent, QRect place) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << place;
    };
    // Both entry frames have the same rectangle because only one of them is shown at a time. The
    // top at -4 puts the first four rows of the frame above the window's edge.
    row("Frame1_0", "frmCtl", QRect(2, -4, 133, 175));
    row("Frame1_1", "frmCtl", QRect(2, -4, 133, 175));
    row("Check1", "frmCtl", QRect(142, 5, 85, 25));
    row("Command2_0", "frmCtl", QRect(138, 33, 43, 50));
    row("Command2_1", "frmCtl", QRect(182, 33, 46, 50));
    row("grpTav_Tape", "frmCtl", QRect(139, 84, 86, 85));
    row("Frame2", "frmCtl", QRect(231, 4, 113, 48));
    row("Frame6", "frmCtl", QRect(230, 52, 115, 94));
    row("Command4", "frmCtl", QRect(230, 150, 56, 20));
    row("Command8", "frmCtl", QRect(286, 150, 58, 20));
    row("Check4", "frmCtl", QRect(329, 3, 22, 20));
    // x 361 is beyond the window's width of 353, so the preview box is out of sight until the
    // window grows. The same holds for Combo1 at 362.
    row("picSeirikenPrev", "frmCtl", QRect(361, 26, 220, 93));
    row("Combo1", "frmCtl", QRect(362, 144, 200, 20));

    row("Label5", "Frame1_0", QRect(15, 17, 102, 25));
    row("Label6", "Frame1_0", QRect(16, 47, 47, 16));
    row("Label7", "Frame1_0", QRect(95, 47, 24, 16));
    // The route lists are 31 wide but start only 13 pixels apart (6, 19, 32, 45, 58), so each is
    // covered from its fourteenth column on by the next. routeListsOverlap checks who lies on top.
    row("List2_0", "Frame1_0", QRect(6, 61, 31, 21));
    row("List2_1", "Frame1_0", QRect(19, 61, 31, 21));
    row("List2_2", "Frame1_0", QRect(32, 61, 31, 21));
    row("List2_3", "Frame1_0", QRect(45, 61, 31, 21));
    row("List2_4", "Frame1_0", QRect(58, 61, 31, 21));
    // Covers columns 71 to 81, that is, the fifth route list from its fourteenth column up to the
    // first section list at 82.
    row("Picture1", "Frame1_0", QRect(71, 55, 11, 31));
    // The section lists are 15 wide at steps of 16, so they stand side by side with a one-pixel
    // gap, unlike the route lists.
    row("List3_0", "Frame1_0", QRect(82, 61, 15, 21));
    row("List3_1", "Frame1_0", QRect(98, 61, 15, 21));
    row("List3_2", "Frame1_0", QRect(114, 61, 15, 21));
    row("Command1_0", "Frame1_0", QRect(7, 97, 123, 21));

    row("Label9", "Frame1_1", QRect(17, 11, 103, 22));
    row("Label2_0", "Frame1_1", QRect(15, 12, 54, 21));
    row("Label2_1", "Frame1_1", QRect(75, 12, 10, 10));
    row("Label2_2", "Frame1_1", QRect(86, 12, 31, 18));
    // The keys are listed as they stand on the panel, 7 8 9 in the top row, while the number in
    // the name is the digit. The columns start at 22, 54 and 86.
    row("CommandButton1_7", "Frame1_1", QRect(22, 38, 30, 26));
    row("CommandButton1_8", "Frame1_1", QRect(54, 38, 30, 26));
    row("CommandButton1_9", "Frame1_1", QRect(86, 38, 30, 26));
    row("CommandButton1_4", "Frame1_1", QRect(22, 65, 30, 26));
    row("CommandButton1_5", "Frame1_1", QRect(54, 65, 30, 26));
    row("CommandButton1_6", "Frame1_1", QRect(86, 65, 30, 26));
    row("CommandButton1_1", "Frame1_1", QRect(22, 93, 30, 26));
    row("CommandButton1_2", "Frame1_1", QRect(54, 93, 30, 26));
    row("CommandButton1_3", "Frame1_1", QRect(86, 93, 30, 26));
    // Key 0 is 27 high where the other keys are 26. The shared key outline ends at row 24, so the
    // extra row is not part of the visible shape.
    row("CommandButton1_0", "Frame1_1", QRect(22, 121, 30, 27));
    row("CommandButton1_10", "Frame1_1", QRect(54, 121, 30, 26));
    row("CommandButton1_11", "Frame1_1", QRect(86, 121, 30, 26));
    row("Command1_1", "Frame1_1", QRect(22, 150, 92, 21));

    row("cmdTapeBack", "grpTav_Tape", QRect(5, 15, 39, 46));
    row("cmdTapeNext", "grpTav_Tape", QRect(44, 15, 38, 46));
    row("cmdTapeStop", "grpTav_Tape", QRect(5, 62, 39, 20));
    row("cmdTapeSet", "grpTav_Tape", QRect(44, 62, 38, 20));

    row("Option4_0", "Frame2", QRect(6, 18, 32, 25));
    row("Option4_1", "Frame2", QRect(41, 18, 32, 25));
    row("Option4_2", "Frame2", QRect(76, 18, 32, 25));

    row("Label3_0", "Frame6", QRect(8, 12, 60, 13));
    row("HScroll1_0", "Frame6", QRect(8, 27, 96, 12));
    row("Label1_0", "Frame6", QRect(67, 10, 37, 15));
    row("Label3_1", "Frame6", QRect(9, 45, 60, 13));
    row("HScroll1_1", "Frame6", QRect(9, 60, 94, 12));
    row("Label1_1", "Frame6", QRect(67, 43, 37, 15));
    row("Check2", "Frame6", QRect(8, 74, 98, 17));
}

// The parent is compared before the place, because the same numbers under another parent would
// mean another spot on the panel.
void TestFrmCtlLayout::controlPlaces()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    PanelRig rig;
    QWidget* control = Find(rig.panel, name);
    // On a null result the macro records the name and returns from the test, so the lines below
    // never dereference a missing control.
    QVERIFY2(control, qPrintable(name));
    QVERIFY(control->parentWidget());
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), place);
}

void TestFrmCtlLayout::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");

    const auto row = [](const char* name, const QString& caption) {
        QTest::newRow(name) << QString::fromLatin1(name) << caption;
    };
    row("Label5", QStringLiteral("系統設定"));
    row("Label6", QStringLiteral("系　統"));
    row("Label7", QStringLiteral("区間"));
    row("Command1_0", QStringLiteral("リセット"));
    row("Command1_1", QStringLiteral("リセット"));
    // The index runs along with the caption: key k must carry the digit k. Keys 10 and 11 carry
    // words and get rows of their own.
    for (int k = 0; k <= 9; ++k)
        QTest::newRow(qPrintable(QStringLiteral("CommandButton1_%1").arg(k)))
            << QStringLiteral("CommandButton1_%1").arg(k) << QString::number(k);
    row("CommandButton1_10", QStringLiteral("系統"));
    row("CommandButton1_11", QStringLiteral("区間"));
    // The two display labels start empty and only the dash between them has text. Label2_0 later
    // shows the route and Label2_2 the section, once digits are entered.
    row("Label2_0", QString());
    row("Label2_1", QStringLiteral("-"));
    row("Label2_2", QString());
    row("Label9", QString());
    row("Check1", QStringLiteral("表示消去"));
    row("Command2_0", QStringLiteral("データ戻し"));
    row("Command2_1", QStringLiteral("データ送り"));
    row("grpTav_Tape", QStringLiteral("音合使用不可"));
    row("cmdTapeBack", QStringLiteral("戻し"));
    row("cmdTapeNext", QStringLiteral("送り"));
    row("cmdTapeStop", QStringLiteral("■"));
    row("cmdTapeSet", QStringLiteral("調整"));
    row("Frame2", QStringLiteral("バックライト"));
    row("Option4_0", QStringLiteral("OFF"));
    row("Option4_1", QStringLiteral("ON1"));
    row("Option4_2", QStringLiteral("ON2"));
    // These captions use half-width kana. QString compares code points and does not fold widths,
    // so the full-width spelling of the same word would fail.
    row("Label3_0", QStringLiteral("ｽｸﾛｰﾙ速度"));
    row("Label3_1", QStringLiteral("ｽｸﾛｰﾙ間隔"));
    row("Label1_0", QStringLiteral("1"));
    row("Label1_1", QStringLiteral("0"));
    row("Check2", QStringLiteral("深夜料金"));
    row("Command4", QStringLiteral("設定..."));
    row("Command8", QStringLiteral("ﾊﾞｰｼﾞｮﾝ"));
    row("Check4", QStringLiteral(">>"));
    row("Label4", QStringLiteral("整理券プレビュー"));
}

// Each kind of control keeps its caption under a different accessor, so the cast picks text() or
// title(). The three classes are siblings under QWidget, so at most one cast succeeds and their
// order does not matter. A row for some other kind of control fails instead of passing unread.
void TestFrmCtlLayout::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    PanelRig rig;
    QWidget* control = Find(rig.panel, name);
    QVERIFY2(control, qPrintable(name));
    if (auto* label = qobject_cast<QLabel*>(control))
        QCOMPARE(label->text(), caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        QCOMPARE(button->text(), caption);
    else if (auto* frame = qobject_cast<QGroupBox*>(control))
        QCOMPARE(frame->title(), caption);
    else
        QFAIL("no caption on this control");
}

// The face column is the family the control asks for, the installed column the family it must
// resolve to. Sizes are in pixels, so they do not change with the screen's resolution.
void TestFrmCtlLayout::faces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("installed");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");

    // The family names are written with full-width letters, and the Ｐ marks the proportional face.
    // They are compared as strings, so the half-width spelling would not match.
    const QString gothic = QStringLiteral("ＭＳ ゴシック");
    const QString pgothic = QStringLiteral("ＭＳ Ｐゴシック");
    const QString ipaGothic = QStringLiteral("IPAGothic");
    const QString ipaPGothic = QStringLiteral("IPAPGothic");
    QTest::newRow("Label5") << QStringLiteral("Label5") << pgothic << ipaPGothic << 19 << false;
    for (int i = 0; i < 3; ++i)
        QTest::newRow(qPrintable(QStringLiteral("Label2_%1").arg(i)))
            << QStringLiteral("Label2_%1").arg(i) << gothic << ipaGothic << 19 << false;
    for (int i = 0; i < 5; ++i)
        QTest::newRow(qPrintable(QStringLiteral("List2_%1").arg(i)))
            << QStringLiteral("List2_%1").arg(i) << gothic << ipaGothic << 17 << false;
    for (int i = 0; i < 3; ++i)
        QTest::newRow(qPrintable(QStringLiteral("List3_%1").arg(i)))
            << QStringLiteral("List3_%1").arg(i) << gothic << ipaGothic << 17 << false;
    // The digits are bold at 21 pixels while the two word keys below use 11. Two full-width
    // characters at 21 would need about 42 of the key's 30 pixels; at 11 they need about 22.
    for (int k = 0; k <= 9; ++k)
        QTest::newRow(qPrintable(QStringLiteral("CommandButton1_%1").arg(k)))
            << QStringLiteral("CommandButton1_%1").arg(k) << pgothic << ipaPGothic << 21 << true;
    QTest::newRow("CommandButton1_10") << QStringLiteral("CommandButton1_10") << pgothic << ipaPGothic << 11 << false;
    QTest::newRow("CommandButton1_11") << QStringLiteral("CommandButton1_11") << pgothic << ipaPGothic << 11 << false;
    // Everything else takes the window's own face.
    for (const char* name : {"Label6", "Check1", "Command2_0", "grpTav_Tape", "Frame2", "Label3_0", "Check2",
                             "Command4", "Check4", "Label4", "Combo1"})
        QTest::newRow(name) << QString::fromLatin1(name) << pgothic << ipaPGothic << 12 << false;
}

void TestFrmCtlLayout::faces()
{
    QFETCH(QString, name);
    QFETCH(QString, face);
    QFETCH(QString, installed);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    PanelRig rig;
    QWidget* control = Find(rig.panel, name);
    QVERIFY2(control, qPrintable(name));
    const QFont font = control->font();
    // font() returns the family as it was requested, whatever the machine has installed. This line
    // alone would pass even if the text were drawn in another font, which is why QFontInfo is
    // asked as well.
    QCOMPARE(font.family(), face);
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.bold(), bold);
    // The Windows face name must land on the IPA font, not on a fallback.
    QCOMPARE(QFontInfo(font).family(), installed);
}

// Works from font metrics alone, without showing or grabbing anything. The answer depends on the
// installed fonts that faces() checks, so a failure there can bring one here.
void TestFrmCtlLayout::captionsAreNotCut()
{
    PanelRig rig;
    for (QLabel* label : rig.panel.findChildren<QLabel*>()) {
        // An empty label has nothing to cut. Label2_1, the dash, is left out by name; its box is
        // 10 pixels wide for a 19-pixel face.
        if (label->text().isEmpty() || label->objectName() == QStringLiteral("Label2_1"))
            continue;
        // The advance is the width of the text on one line. contentsRect leaves out the label's
        // frame, which matters for the bordered Label1 pair.
        const int advance = label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY2(advance <= label->contentsRect().width(), qPrintable(label->objectName()));
    }
    for (GraphicalButton* button : rig.panel.findChildren<GraphicalButton*>()) {
        // The caption area inside the two-pixel bevel, caption word-wrapped.
        const QRect area = button->rect().adjusted(2, 2, -2, -2);
        // Wraps the caption to the width of the area and returns the space it takes. A piece that
        // cannot be broken sticks out, giving a width above the area's, and extra lines show up as
        // height.
        const QRect needed =
            button->fontMetrics().boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, button->text());
        // The height may exceed the area by two pixels, because font metrics count ascent and
        // descent that the glyphs need not fill. For cmdTapeStop, 20 high, the area is 16 and text
        // up to 18 passes.
        QVERIFY2(needed.width() <= area.width() && needed.height() <= area.height() + 2,
                 qPrintable(button->objectName()));
    }
    // Frame captions must end before the frame's right edge.
    for (PanelFrame* frame : rig.panel.findChildren<PanelFrame*>())
        QVERIFY2(8 + frame->fontMetrics().horizontalAdvance(frame->title()) < frame->width(),
                 qPrintable(frame->objectName()));
    // The size hint is the width the control asks for as a whole, held against the 98 pixels it is
    // given in controlPlaces.
    QVERIFY(rig.panel.Check2->sizeHint().width() <= rig.panel.Check2->width());
}

// Labels are asked through their palette, the custom-drawn controls through their own colour
// accessors. These first checks need no visible window; only the pixel checks at the end do.
void TestFrmCtlLayout::colours()
{
    PanelRig rig;
    frmCtl& panel = rig.panel;
    for (QLabel* label : panel.Label2)
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(255, 128, 0));
    for (QLabel* label : panel.Label1) {
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(255, 192, 128));
        QCOMPARE(label->palette().color(QPalette::Window), QColor(Qt::black));
        QVERIFY(label->frameStyle() != QFrame::NoFrame);
        // The mask drops the vertical bits, so the vertical placement of the text may change
        // without failing here.
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    }
    // The same grey as kKeyFace, which keysDrawRounded then looks for on the screen.
    for (int k = 0; k <= 9; ++k)
        QCOMPARE(panel.CommandButton1[static_cast<size_t>(k)]->backColor(), QColor(224, 224, 224));
    QCOMPARE(panel.CommandButton1[10]->backColor(), QColor(255, 255, 0));
    QCOMPARE(panel.CommandButton1[11]->backColor(), QColor(255, 255, 0));
    QCOMPARE(panel.Command2[0]->backColor(), QColor(255, 255, 0));
    QCOMPARE(panel.Command2[1]->backColor(), QColor(255, 255, 0));
    QCOMPARE(panel.grpTav_Tape->backColor(), QColor(150, 150, 150));
    QCOMPARE(panel.grpTav_Tape->captionColor(), QColor(255, 255, 0));
    QCOMPARE(panel.Frame2->captionColor(), QColor(Qt::white));
    // grpTav_Tape is missing from this list because its back is grey 150, as checked above.
    for (PanelFrame* frame : {panel.Frame1[0], panel.Frame1[1], panel.Frame2, panel.Frame6})
        QCOMPARE(frame->backColor(), QColor(Qt::black));
    QCOMPARE(panel.Option4[0]->foreColor(), QColor(Qt::black));
    QCOMPARE(panel.Option4[1]->foreColor(), QColor(255, 0, 0));
    QCOMPARE(panel.Option4[2]->foreColor(), QColor(0, 0, 255));
    // The two tape buttons must match each other in full, but only the green part is held to 192.
    // Their red and blue may change as long as both change alike.
    QCOMPARE(panel.cmdTapeBack->backColor(), panel.cmdTapeNext->backColor());
    QCOMPARE(panel.cmdTapeBack->backColor().green(), 192);
    QCOMPARE(panel.Label5->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(panel.Label5->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(panel.Label2[0]->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(panel.Label2[2]->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    // Check2 is painted navy with light yellow text, as it shows.
    QVERIFY(rig.Show());
    const QImage check2 = Grab(panel.Check2);
    // A point in the top right corner, at (96, 1) for the 98-pixel width, is clear of the caption,
    // so it shows the pure back colour.
    QCOMPARE(check2.pixel(check2.width() - 2, 1), qRgb(0, 0, 128));
    QVERIFY(HasPixel(check2, qRgb(255, 255, 192)));
    // Picture1 is a plain black cover.
    const QImage cover = Grab(panel.Picture1);
    QCOMPARE(cover.pixel(0, 0), kBlack);
    // Picture1 is 11 by 31, so this is the corner opposite to (0, 0). The two together show that
    // the cover reaches across its whole area.
    QCOMPARE(cover.pixel(10, 30), kBlack);
}

// Reads the panel as constructed, before Show or any input. A change to the defaults set during
// construction shows up here first.
void TestFrmCtlLayout::startState()
{
    PanelRig rig;
    frmCtl& panel = rig.panel;
    // Nothing that needs a route can be pressed before one is set.
    QVERIFY(!panel.Check1->isEnabled());
    QVERIFY(panel.Check1->isCheckable());
    QVERIFY(!panel.Check1->isChecked());
    QVERIFY(!panel.Command2[0]->isEnabled());
    QVERIFY(!panel.Command2[1]->isEnabled());
    QVERIFY(!panel.grpTav_Tape->isEnabled());
    // isEnabled is also false for a child whose parent is disabled, so disabling grpTav_Tape is
    // enough for these four to pass.
    for (GraphicalButton* b : {panel.cmdTapeBack, panel.cmdTapeNext, panel.cmdTapeStop, panel.cmdTapeSet})
        QVERIFY(!b->isEnabled());
    QVERIFY(panel.Frame1[0]->isEnabled());
    QVERIFY(panel.Frame6->isEnabled());
    // The list frame is in front.
    QVERIFY(!panel.Frame1[0]->isHidden());
    // isHidden tells whether the frame itself is hidden. isVisible would not do here, since it
    // also depends on the window being shown, which this test does not do.
    QVERIFY(panel.Frame1[1]->isHidden());
    // Among siblings, the later child is stacked higher. Both frames fill the same rectangle, so
    // this order decides which one is on top if both are shown.
    QVERIFY(panel.children().indexOf(panel.Frame1[0]) > panel.children().indexOf(panel.Frame1[1]));
    QCOMPARE(panel.routeEntry().entryFrame(), 0);
    // Backlight OFF is chosen, in an exclusive group.
    QVERIFY(panel.Option4[0]->isChecked());
    QVERIFY(!panel.Option4[1]->isChecked());
    QVERIFY(!panel.Option4[2]->isChecked());
    QVERIFY(panel.Option4Group->exclusive());
    // The button's id in the group equals its index in Option4, so a chosen id can be used as the
    // option number directly.
    QCOMPARE(panel.Option4Group->id(panel.Option4[2]), 2);
    QVERIFY(panel.BacklightSelected(0));
    QVERIFY(!panel.BacklightSelected(1));
    // There are options 0 to 2 only. A number outside them must answer false and not fail.
    QVERIFY(!panel.BacklightSelected(3));
    QVERIFY(!panel.Check2->isChecked());
    QVERIFY(panel.Check4->isCheckable());
    QVERIFY(!panel.Check4->isChecked());
    QCOMPARE(panel.Check4->toolTip(), QStringLiteral("整理券プレビューを開きます"));
    QCOMPARE(panel.Combo1->count(), 0);
    // Qt uses -1 for no current item, which is what an empty combo box gives. CompanyIndex and
    // ChosenCompany report the same value for no choice.
    QCOMPARE(panel.Combo1->currentIndex(), -1);
    QCOMPARE(panel.CompanyIndex(), -1);
    QVERIFY(!panel.Combo1->isEditable());
    QCOMPARE(panel.CompanyNames(), QStringList());
    QCOMPARE(panel.ChosenCompany(), -1);
    QCOMPARE(panel.MnuHide->actions().size(), 1);
    QCOMPARE(panel.MnuHide->actions().first(), panel.MnuHideCopy);
    QCOMPARE(panel.MnuHideCopy->text(), QStringLiteral("コピー(&C)"));
    // The menu exists from the start with its single action, and must wait unopened.
    QVERIFY(!panel.MnuHide->isVisible());
    // Everything right of the design width waits for the preview to open.
    for (QWidget* hidden : {static_cast<QWidget*>(panel.Label4), static_cast<QWidget*>(panel.picSeirikenPrev),
                            static_cast<QWidget*>(panel.Combo1)})
        QVERIFY(hidden->x() >= panel.width());
}

// The first rig is only read, the second is shown and clicked. Both bars start at their minimum, 1
// for the speed and 0 for the wait, which are also the numbers shown in the Label1 captions at the
// start.
void TestFrmCtlLayout::scrollBars()
{
    PanelRig rig;
    QScrollBar* speed = rig.panel.HScroll1[0];
    QScrollBar* wait = rig.panel.HScroll1[1];
    QCOMPARE(speed->orientation(), Qt::Horizontal);
    QCOMPARE(speed->minimum(), 1);
    QCOMPARE(speed->maximum(), 2000);
    QCOMPARE(speed->value(), 1);
    QCOMPARE(wait->minimum(), 0);
    QCOMPARE(wait->maximum(), 3000);
    QCOMPARE(wait->value(), 0);
    // The larger value lies at the left end: at 2000 the thumb touches the
    // left arrow (a press there holds the value), the trough lies right.
    PanelRig shown;
    // The clicks are aimed at the thumb and trough by pixel, so the bar has to be laid out in a
    // shown window.
    QVERIFY(shown.Show());
    QScrollBar* bar = shown.panel.HScroll1[0];
    bar->setValue(2000);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(15, bar->height() / 2));
    QCOMPARE(bar->value(), 2000);
    // Fifteen pixels in from the right edge lies past the arrow, in the trough. One press there
    // moves a page towards the smaller values: 2000 - 100 = 1900.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 15, bar->height() / 2));
    QCOMPARE(bar->value(), 1900);
    bar->setValue(1);
    // At the minimum the thumb has moved to the right end, so the same spot that changed the value
    // before must now leave it at 1.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 15, bar->height() / 2));
    QCOMPARE(bar->value(), 1);
    // Right-to-left layout is what mirrors a horizontal scroll bar and puts its minimum at the
    // right. Dropping it would turn the click results above around.
    QCOMPARE(speed->layoutDirection(), Qt::RightToLeft);
    QCOMPARE(wait->layoutDirection(), Qt::RightToLeft);
}

void TestFrmCtlLayout::digitLists()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    // The five route lists and three section lists are joined so that all eight go through the
    // same checks.
    QList<DigitList*> lists(rig.panel.List2.begin(), rig.panel.List2.end());
    lists.append(QList<DigitList*>(rig.panel.List3.begin(), rig.panel.List3.end()));
    for (DigitList* list : lists) {
        QCOMPARE(list->count(), 10);
        for (int d = 0; d <= 9; ++d)
            QCOMPARE(list->item(d)->text(), QString::number(d));
        // The chosen digit and the digit in view are separate states. At the start 0 is in view
        // but nothing is chosen, which is -1 and must not be taken for a chosen 0.
        QCOMPARE(list->selectedDigit(), -1);
        QCOMPARE(list->digitInView(), 0);
        // Exactly one digit tall: the second item starts below the view.
        QVERIFY(list->visualItemRect(list->item(0)).height() >= list->viewport()->height());
        // In a list only 21 pixels high, and 15 or 31 wide, a scroll bar would take the room of
        // the digit itself.
        QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
}

// Asks the frame which child lies at a point, then checks the same overlap in the painted image.
// The stacking order of the lists matters as much as their places: with another order the wrong
// digit would take the click.
void TestFrmCtlLayout::routeListsOverlap()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    PanelFrame* frame = rig.panel.Frame1[0];
    // Each route list shows a one-digit column; its right part lies under
    // the next list, the last one's under Picture1 and the section lists.
    for (int i = 0; i < 4; ++i) {
        // The geometry is in the frame's coordinates, the same that childAt takes. Column 6 is
        // within the 13 that stay uncovered and column 20 is past them.
        const QRect r = rig.panel.List2[static_cast<size_t>(i)]->geometry();
        // childAt returns the innermost widget, which for a list is its viewport. The list is
        // therefore the parent of what was found.
        QCOMPARE(frame->childAt(r.left() + 6, r.center().y())->parentWidget(), rig.panel.List2[static_cast<size_t>(i)]);
        QCOMPARE(frame->childAt(r.left() + 20, r.center().y())->parentWidget(),
                 rig.panel.List2[static_cast<size_t>(i + 1)]);
    }
    const QRect last = rig.panel.List2[4]->geometry();
    QCOMPARE(frame->childAt(last.left() + 6, last.center().y())->parentWidget(), rig.panel.List2[4]);
    // Column 58 + 16 = 74 falls in the cover, which spans 71 to 81. Picture1 is hit directly, so
    // no parent step is needed here.
    QCOMPARE(frame->childAt(last.left() + 16, last.center().y()), rig.panel.Picture1);
    // The last list ends at column 88, beyond the cover and inside the first section list, which
    // starts at 82.
    QCOMPARE(frame->childAt(last.right(), last.center().y())->parentWidget(), rig.panel.List3[0]);

    // On screen: the digit "0" of List2(1) and the grey-white border of the
    // list, then, 13 pixels on, the next list's border.
    const QImage image = Grab(frame);
    const QRect second = rig.panel.List2[1]->geometry();
    QCOMPARE(image.pixel(second.left(), second.center().y()), kShadow);       // sunken border, outer line
    QCOMPARE(image.pixel(second.left() + 13, second.center().y()), kShadow);  // the next list's border
}

// KeyOutline gives one shape for all keys. The panel's stored regions are empty until Form_Load
// has run, and afterwards each key must both store the shape and wear it as its mask.
void TestFrmCtlLayout::keyOutlines()
{
    PanelRig rig;
    const QRegion outline = frmCtl::KeyOutline();
    // The outline runs over columns 2 to 27 and rows 2 to 24 of a key that is 30 by 26, so a
    // margin of the key is never seen or clicked.
    QCOMPARE(outline.boundingRect(), QRect(2, 2, 26, 23));
    // The corner pixels are cut, everything else of the 26 x 23 is in.
    for (const QPoint corner : {QPoint(2, 2), QPoint(27, 2), QPoint(2, 24), QPoint(27, 24)})
        QVERIFY(!outline.contains(corner));
    for (const QPoint inside :
         {QPoint(3, 2), QPoint(2, 3), QPoint(26, 2), QPoint(27, 23), QPoint(3, 24), QPoint(15, 13)})
        QVERIFY(outline.contains(inside));
    // The rectangles of a QRegion never overlap, so their areas can be summed. The result must be
    // 598 - 4 = 594, which rules out any pixel missing besides the corners.
    int area = 0;
    for (const QRect& r : outline)
        area += r.width() * r.height();
    QCOMPARE(area, 26 * 23 - 4);

    for (const QRegion& region : rig.panel.keyRegions())
        QVERIFY(region.isEmpty());
    rig.panel.Form_Load();
    for (int k = 0; k < frmCtl::kKeys; ++k) {
        QCOMPARE(rig.panel.keyRegions()[static_cast<size_t>(k)], outline);
        // The mask is checked apart from the stored region, since it is the mask that clips the
        // painting and the mouse.
        QCOMPARE(rig.panel.CommandButton1[static_cast<size_t>(k)]->mask(), outline);
    }
}

void TestFrmCtlLayout::keysDrawRounded()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    // Frame1[1] starts hidden. A double-click on frame 0 brings the keypad to the front, where the
    // keys can be grabbed.
    rig.panel.Frame1_DblClick(0);
    // The frame is grabbed and not the key, so that what shows outside the key's mask is the frame
    // behind it.
    const QImage frame = Grab(rig.panel.Frame1[1]);
    const QPoint key7 = rig.panel.CommandButton1[7]->pos();
    // Turns key coordinates into frame coordinates. Key 7 sits at (22, 38), so at(2, 2) reads the
    // frame's pixel (24, 40).
    const auto at = [&](int x, int y) { return frame.pixel(key7.x() + x, key7.y() + y); };
    QCOMPARE(at(2, 2), kBlack);  // cut corner: the frame shows through
    QCOMPARE(at(3, 2), kKeyFace);
    QCOMPARE(at(2, 3), kKeyFace);
    QCOMPARE(at(1, 10), kBlack);  // outside the outline
    // Column 27 is the last one in the outline. Column 28 still belongs to the 30-pixel key but is
    // masked away.
    QCOMPARE(at(27, 10), kKeyFace);
    QCOMPARE(at(28, 10), kBlack);
    // Row 24 is the last of the outline and the last but one of the 26-pixel key, where the
    // bevel's inner line runs. Its outer line on row 25 falls outside the mask.
    QCOMPARE(at(10, 24), kShadow);  // the bevel's inner shadow shows at the foot
    QCOMPARE(at(10, 25), kBlack);
    // The yellow keys have the same outline.
    const QPoint routeKey = rig.panel.CommandButton1[10]->pos();
    QCOMPARE(frame.pixel(routeKey.x() + 2, routeKey.y() + 2), kBlack);
    QCOMPARE(frame.pixel(routeKey.x() + 3, routeKey.y() + 2), qRgb(255, 255, 0));
}

// The outline is etched: a grey rectangle with a white one a pixel to the right and below. The
// probes take both lines at several corners, plus a point just outside and one just inside.
void TestFrmCtlLayout::frameOutline()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    PanelFrame* frame = rig.panel.Frame6;
    const QImage image = Grab(frame);
    // The outline starts half a text height down, so that a caption is centred on its top line.
    // Frame6 keeps this offset although it is probed here without a caption.
    const int top = frame->outlineTop();
    const int r = frame->width() - 1;
    const int b = frame->height() - 1;
    QCOMPARE(top, frame->fontMetrics().height() / 2);
    QCOMPARE(image.pixel(0, top - 1), kBlack);
    QCOMPARE(image.pixel(0, top), kShadow);
    QCOMPARE(image.pixel(r - 1, top), kShadow);
    QCOMPARE(image.pixel(r - 1, b - 1), kShadow);
    QCOMPARE(image.pixel(1, top + 1), kWhite);
    // The last column and row belong to the white line, which is why the grey corner above was
    // probed at r - 1 and b - 1.
    QCOMPARE(image.pixel(r, b), kWhite);
    QCOMPARE(image.pixel(r, top), kWhite);
    // Two pixels in from the corner, both lines have been passed and the frame's black back
    // begins.
    QCOMPARE(image.pixel(2, top + 2), kBlack);

    // A caption breaks the outline and shows in its colour.
    const QImage tape = Grab(rig.panel.grpTav_Tape);
    const int tapeTop = rig.panel.grpTav_Tape->outlineTop();
    // Column 7 already lies in the gap kept free for the caption, which starts at 8, so the back
    // colour shows there. Column 3 is still on the line.
    QCOMPARE(tape.pixel(7, tapeTop), qRgb(150, 150, 150));
    QCOMPARE(tape.pixel(3, tapeTop), kShadow);
    const QImage backlight = Grab(rig.panel.Frame2);
    QVERIFY(HasPixel(backlight.copy(6, 0, 80, rig.panel.Frame2->fontMetrics().height()), kWhite));
}

void TestFrmCtlLayout::buttonRaisedAndPressed()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    // Check4 is checkable and enabled from the start, so its pressed look can be had with
    // setChecked, without holding a mouse button down.
    GraphicalButton* button = rig.panel.Check4;
    const int r = button->width() - 1;
    const int b = button->height() - 1;
    const QRgb face = qRgb(240, 240, 240);
    QImage image = Grab(button);
    // Raised, the light comes from the top left: white on the outer edge there, dark shadow on the
    // outer edge opposite, and the softer shadow one pixel inside it.
    QCOMPARE(image.pixel(0, 0), kWhite);
    QCOMPARE(image.pixel(r, b), kDarkShadow);
    QCOMPARE(image.pixel(r - 1, b - 1), kShadow);
    QCOMPARE(image.pixel(1, 1), face);

    button->setChecked(true);
    // The image is a snapshot, so the button has to be grabbed again after the change.
    image = Grab(button);
    // Pressed, the bevel is turned around. The two shadow tones move to the top left with the
    // darker one outside, and white goes to the bottom right.
    QCOMPARE(image.pixel(0, 0), kDarkShadow);
    QCOMPARE(image.pixel(1, 1), kShadow);
    QCOMPARE(image.pixel(r, b), kWhite);
    QCOMPARE(image.pixel(r - 1, b - 1), face);
}

// Command2_0 is disabled at the start, so it is grabbed as it comes. It is then enabled and must
// show black, which proves that the search for black can find a caption at all.
void TestFrmCtlLayout::disabledCaptionIsEmbossed()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    // Disabled: grey text with a white shadow, no black at all.
    const QImage image = Grab(rig.panel.Command2[0]);
    QVERIFY(HasPixel(image, kShadow));
    QVERIFY(HasPixel(image, kWhite));
    // The two-pixel bevel is skipped, so only the face and the caption are searched.
    for (int y = 2; y < image.height() - 2; ++y)
        for (int x = 2; x < image.width() - 2; ++x)
            QVERIFY(image.pixel(x, y) != kBlack);
    rig.panel.SetStepButtonsEnabled(true);
    QVERIFY(HasPixel(Grab(rig.panel.Command2[0]), kBlack));
}

void TestFrmCtlLayout::previewStartsWhite()
{
    PanelRig rig;
    // Checking Check4 opens the preview, which otherwise lies right of the window's edge at x 361.
    rig.panel.Check4->setChecked(true);
    QVERIFY(rig.Show());
    const QImage image = Grab(rig.panel.picSeirikenPrev);
    QCOMPARE(image.size(), QSize(220, 93));
    // A white image of the same size and format is compared with the whole grab, so a single stray
    // pixel fails the test. Comparing the size first gives a clearer message if that is what
    // differs.
    QImage white(220, 93, QImage::Format_RGB32);
    white.fill(Qt::white);
    QCOMPARE(image, white);
}

// Supplies main for this test program. The class is declared in a .cpp file, so its moc output is
// included below, after the class is complete.
QTEST_MAIN(TestFrmCtlLayout)
#include "tst_frmctl_layout.moc"
