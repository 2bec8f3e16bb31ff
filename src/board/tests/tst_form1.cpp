/*
 * Checks the fare board window Form1: its layout, design state, ticket label captions, backlight
 * pictures, cell formatting, dragging, clock and saved position. Test slots build their own board
 * on a FakeClock, so no state passes from one test to the next. Panel settings come from a
 * FakePanelOptions, messages are collected through a hook, and dialogs are answered by a scoped
 * DialogRunner callback. Pictures are judged by pixel: a test image encodes each pixel's position
 * in its colour, and the board is grabbed or rendered and compared with it at points that no child
 * covers.
 */
#include "BoardLayout.h"
#include "BoardTestDoubles.h"
#include "BuiltinPanel.h"
#include "ChimeiCtl_DX.h"
#include "DialogRunner.h"
#include "Dlg100.h"
#include "Form1.h"
#include "JapaneseFonts.h"
#include "Tav_Degit.h"

#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The colour tells where a pixel came from, so a shifted or scaled picture fails the comparison.
// Blue carries the part of x above 255: (299, 99) gives red 43, green 99, blue 81. At the widest
// picture used, x = 799 gives blue 3 * 64 + 17 = 209, still within a byte. Rows 256 apart share a
// colour.
QRgb Pattern(int x, int y)
{
    return qRgb(x % 256, y % 256, (x / 256) * 64 + 17);
}

// Format_RGB32 keeps every pixel opaque. Grabs are converted to the same format before a
// comparison, so equal colours compare as equal QRgb values.
QImage PatternImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, Pattern(x, y));
    return image;
}

// Reads the colour back from the label's own palette, so it works for hidden labels too, without
// painting anything.
QRgb LabelColorOf(const Form1& board, int label)
{
    return board.lblSeiriNum[label]->palette().color(QPalette::WindowText).rgb();
}

// Board points that no child covers: the picture shows there as it is.
const QList<QPoint> kOpenPoints{{0, 0}, {5, 5}, {30, 100}, {100, 110}, {299, 99}, {10, 250}, {600, 20}, {620, 266}};

}  // namespace

// QTest runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row and reads its columns with
// QFETCH.
class TestForm1 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void childrenSitAtTheirPlaces_data();
    void childrenSitAtTheirPlaces();
    void designState();
    void windowIsBorderlessAndFixed();
    void closingTheBoardAloneIsRefused();
    void labelSettersKeepToTheThirtyLabels();
    void outlineCutsTheCornerPixels();

    void clearFareCellsSetsZero();
    void startupDefaultsRunInOrder();

    void labelStyles_data();
    void labelStyles();
    void switchingStyleTwoToZeroNumbersLabelOne();
    void unknownStyleKeepsCaptions();
    void labelPagesNumberOnInTheStyle();
    void labelOneGetsTheGothicFace();

    void automaticBacklightColours();
    void automaticBacklightUsesTheHolders();
    void textFileNamedJpegGivesCode481();
    void deletedUserPanelChangesOnlyColours();
    void largeUserPanelIsCut();
    void smallUserPanelLeavesFaceColour();
    void builtInChosenPerStateUsesTheHolder();
    void pictureCrispAtTwiceTheDensity();
    void backlightOutOfRangeChangesNothing();

    void confirmedDoubleClickFormatsEveryCell();
    void cancelledDoubleClickChangesNoOtherCell();
    void doubleClickWithoutUserSetDoesNothing();

    void dragStarts_data();
    void dragStarts();
    void moveWaitsForMotion_data();
    void moveWaitsForMotion();

    void clockTick();
    void clockTimerAndDigits();
    void formInfoInTwips();
    void boardViewReachesCellsAndStrip();
};

// Runs once before the first test. The font checks in designState and labelOneGetsTheGothicFace
// need the substitutions in place before a board is built.
void TestForm1::initTestCase()
{
    RegisterJapaneseFontSubstitutions();
}

// Cells and labels are numbered 1 to 30 in three rows of ten. Number 17 has column 16 % 10 = 6 and
// row 16 / 10 = 1, so its cell is expected at (377, 179) and its label at (377, 162).
void TestForm1::childrenSitAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");

    QTest::newRow("ChimeiCtl") << "ChimeiCtl" << QRect(118, 25, 432, 56);
    // The columns are 54, 55 or 57 pixels apart, so the left edges are listed instead of being
    // worked out from a fixed step.
    const int left[10] = {49, 103, 158, 213, 268, 322, 377, 432, 486, 543};
    const int cellTop[3] = {139, 179, 218};
    const int labelTop[3] = {123, 162, 201};
    for (int n = 1; n <= 30; ++n) {
        const int column = (n - 1) % 10;
        const int row = (n - 1) / 10;
        const QString cell = QStringLiteral("Degit_%1").arg(n);
        const QString label = QStringLiteral("lblSeiriNum_%1").arg(n);
        QTest::newRow(qPrintable(cell)) << cell << QRect(left[column], cellTop[row], 52, 20);
        QTest::newRow(qPrintable(label)) << label << QRect(left[column], labelTop[row], 52, 16);
    }
    QTest::newRow("Degit_0") << "Degit_0" << QRect(140, 2, 52, 20);
    QTest::newRow("lblSeiriNum_0") << "lblSeiriNum_0" << QRect(79, 3, 52, 16);
    QTest::newRow("TimeDegit_0") << "TimeDegit_0" << QRect(363, 2, 26, 20);
    QTest::newRow("TimeDegit_1") << "TimeDegit_1" << QRect(390, 2, 26, 20);
}

// Looks children up by object name, so the names are part of what is checked. The parent must be
// the board itself, because geometry() is relative to the direct parent and would mean something
// else inside a nested widget.
void TestForm1::childrenSitAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    FakeClock clock;
    Form1 board(clock);
    auto* child = board.findChild<QWidget*>(name);
    QVERIFY2(child, qPrintable(name));
    QCOMPARE(child->geometry(), rect);
    QCOMPARE(child->parentWidget(), &board);
}

// Looks at a board straight from its constructor, before any startup defaults, options or show().
// isHidden() is used because it reports a child's own state even while the board is not on screen.
void TestForm1::designState()
{
    FakeClock clock;
    Form1 board(clock);
    for (int n = 1; n <= 30; ++n) {
        QCOMPARE(board.Degit[n]->DegitStyle(), qint16(1));
        QCOMPARE(board.Degit[n]->Keta(), qint16(4));
        QVERIFY(!board.Degit[n]->isHidden());
        QVERIFY(board.lblSeiriNum[n]->isHidden());
        // Captions start again in each row: n = 13 gives U+FF10 + 3, the full-width 3. For the
        // tenth column the sum would be U+FF1A, which is a colon and not a digit, so the next line
        // replaces it with the two-character 10.
        const QString row = QString(QChar(0xFF10 + (n - 1) % 10 + 1));
        const QString expected = (n - 1) % 10 == 9 ? QStringLiteral("１０") : row;
        QCOMPARE(board.lblSeiriNum[n]->text(), expected);
        QCOMPARE(board.lblSeiriNum[n]->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(LabelColorOf(board, n), qRgb(255, 255, 255));
        QCOMPARE(board.lblSeiriNum[n]->font().pixelSize(), 16);
        QVERIFY(board.lblSeiriNum[n]->font().bold());
        // QFontInfo reports the font that was really matched, not the one asked for, so this check
        // depends on the installed fonts as well as on the substitutions.
        QCOMPARE(QFontInfo(board.lblSeiriNum[n]->font()).family(), QStringLiteral("IPAPGothic"));
    }
    QVERIFY(board.Degit[0]->isHidden());
    QCOMPARE(board.Degit[0]->DegitStyle(), qint16(0));
    QCOMPARE(board.Degit[0]->Keta(), qint16(4));
    QVERIFY(board.lblSeiriNum[0]->isHidden());
    QVERIFY(board.TimeDegit[0]->isHidden());
    QVERIFY(board.TimeDegit[1]->isHidden());
    QCOMPARE(board.TimeDegit[0]->Keta(), qint16(2));
    QCOMPARE(board.ChimeiCtl->BackColor(), quint32(0x404040));
    QCOMPARE(board.ChimeiCtl->ForeColor(), quint32(0x80C0FF));
    QCOMPARE(board.Timer1->interval(), 1000);
    QVERIFY(!board.Timer1->isActive());
    QVERIFY(board.BoardPicture().isNull());
    // No picture is loaded by the constructor; the holders are filled by ApplyStartupDefaults or
    // by the test itself.
    for (const QImage& holder : board.imgRes)
        QVERIFY(holder.isNull());
}

// Equal minimum and maximum sizes are what keep the window from being resized.
void TestForm1::windowIsBorderlessAndFixed()
{
    FakeClock clock;
    Form1 board(clock);
    QVERIFY(board.isWindow());
    QVERIFY(board.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(board.size(), QSize(621, 267));
    QCOMPARE(board.minimumSize(), QSize(621, 267));
    QCOMPARE(board.maximumSize(), QSize(621, 267));
}

// close() returns false when the widget ignores the close event, and the board must then still be
// on screen.
void TestForm1::closingTheBoardAloneIsRefused()
{
    FakeClock clock;
    Form1 board(clock);
    board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    QVERIFY(!board.close());
    QVERIFY(board.isVisible());
}

// Label 30 is the last one the setters accept. Label 29 is checked to show that the index is not
// off by one.
void TestForm1::labelSettersKeepToTheThirtyLabels()
{
    FakeClock clock;
    Form1 board(clock);
    board.SetTicketLabelVisible(30, true);
    // Colours are given with red in the lowest byte, so 0x0000FF is pure red and must read back as
    // qRgb(255, 0, 0).
    board.SetTicketLabelForeColor(30, 0x0000FF);
    QVERIFY(!board.lblSeiriNum[30]->isHidden());
    QCOMPARE(LabelColorOf(board, 30), qRgb(255, 0, 0));
    QVERIFY(board.lblSeiriNum[29]->isHidden());
    // Label 0 exists but lies outside the range of the setters, so it must stay hidden and white.
    // For 31 there is no label to look at; the call just has to return without effect.
    board.SetTicketLabelVisible(0, true);
    board.SetTicketLabelForeColor(0, 0x0000FF);
    board.SetTicketLabelVisible(31, true);
    QVERIFY(board.lblSeiriNum[0]->isHidden());
    QCOMPARE(LabelColorOf(board, 0), qRgb(255, 255, 255));
}

// With a corner size of 3 by 3 the rounding takes off a single pixel at each corner. The
// neighbours of each corner must still belong to the region.
void TestForm1::outlineCutsTheCornerPixels()
{
    const QRegion region = Form1::RoundedRegion(621, 267, 3, 3);
    for (const QPoint p : {QPoint(0, 0), QPoint(620, 0), QPoint(0, 266), QPoint(620, 266)})
        QVERIFY2(!region.contains(p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    for (const QPoint p : {QPoint(1, 0), QPoint(0, 1), QPoint(619, 0), QPoint(620, 1), QPoint(1, 266), QPoint(0, 265),
                           QPoint(619, 266), QPoint(620, 265), QPoint(310, 133)})
        QVERIFY2(region.contains(p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    QCOMPARE(region.boundingRect(), QRect(0, 0, 621, 267));
    // Everything but the four corner pixels.
    int area = 0;
    // The rectangles of a QRegion do not overlap, so their areas can be added up: 621 * 267 =
    // 165807 pixels, less the 4 corners.
    for (const QRect& r : region)
        area += r.width() * r.height();
    QCOMPARE(area, 621 * 267 - 4);

    FakeClock clock;
    Form1 board(clock);
    board.ApplyOutline();
    QCOMPARE(board.mask(), region);
    // DeleteRgn must leave the window's mask in force; the board keeps its outline after the call.
    board.DeleteRgn();
    QCOMPARE(board.mask(), region);
}

// The cells first get a text, so a zero found afterwards can only come from ClearFareCells. Cell 0
// is not a fare cell and must keep its 5.
void TestForm1::clearFareCellsSetsZero()
{
    FakeClock clock;
    Form1 board(clock);
    for (int n = 1; n <= 30; ++n)
        board.Degit[n]->SetValue(QStringLiteral("x"));
    board.Degit[0]->SetValue(5);
    board.ClearFareCells();
    for (int n = 1; n <= 30; ++n)
        QCOMPARE(board.Degit[n]->Value(), QVariant(0));
    QCOMPARE(board.Degit[0]->Value(), QVariant(5));
}

void TestForm1::startupDefaultsRunInOrder()
{
    FakeClock clock;
    Form1 board(clock);
    FakePanelOptions options;
    bool pictureBeforeSetProp = false;
    // The callback runs inside SetProp and compares the picture at that moment. Checking after
    // ApplyStartupDefaults returns could not tell which of the two steps came first.
    options.onSetProp = [&] { pictureBeforeSetProp = board.BoardPicture() == BuiltinPanelImage(); };

    board.ApplyStartupDefaults(options);

    // The whole log is compared at once, so a missing, extra or reordered call fails. The three
    // colours are the label colours of states 0, 1 and 2.
    QCOMPARE(options.log,
             QStringList({"Check1 1", "Command5(0) ffffff", "Command5(1) c0ffc0", "Command5(2) c0ffc0", "SetProp"}));
    QVERIFY(pictureBeforeSetProp);
    QCOMPARE(board.BoardPicture(), BuiltinPanelImage());
    for (const QImage& holder : board.imgRes)
        QCOMPARE(holder, BuiltinPanelImage());
    // Point (30, 100) lies between the children, so the grab shows the board's own painting there.
    QCOMPARE(board.grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(30, 100),
             BuiltinPanelImage().pixel(30, 100));
}

// Style 0 numbers label n as n, style 1 as n - 1. From style 2 on, label 1 holds words or nothing,
// and the others show n - 1 in even styles and n in odd ones: label 30 reads 29 in style 4 and 30
// in style 5. Padding fills to two full-width digits and leaves the words alone.
void TestForm1::labelStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("zeroPad");
    QTest::addColumn<QString>("label1");
    QTest::addColumn<QString>("label2");
    QTest::addColumn<QString>("label10");
    QTest::addColumn<QString>("label30");

    QTest::newRow("0") << 0 << 0 << "１"
                       << "２"
                       << "１０"
                       << "３０";
    QTest::newRow("0 padded") << 0 << 1 << "０１"
                              << "０２"
                              << "１０"
                              << "３０";
    QTest::newRow("1") << 1 << 0 << "０"
                       << "１"
                       << "９"
                       << "２９";
    QTest::newRow("1 padded") << 1 << 1 << "００"
                              << "０１"
                              << "０９"
                              << "２９";
    QTest::newRow("2") << 2 << 0 << "な し"
                       << "１"
                       << "９"
                       << "２９";
    QTest::newRow("3") << 3 << 0 << "な し"
                       << "２"
                       << "１０"
                       << "３０";
    QTest::newRow("4 padded") << 4 << 1 << "無 券"
                              << "０１"
                              << "０９"
                              << "２９";
    QTest::newRow("5") << 5 << 0 << "無 券"
                       << "２"
                       << "１０"
                       << "３０";
    QTest::newRow("6") << 6 << 0 << "券なし"
                       << "１"
                       << "９"
                       << "２９";
    QTest::newRow("7 padded") << 7 << 1 << "券なし"
                              << "０２"
                              << "１０"
                              << "３０";
    QTest::newRow("8") << 8 << 0 << "券無し"
                       << "１"
                       << "９"
                       << "２９";
    QTest::newRow("9") << 9 << 0 << "券無し"
                       << "２"
                       << "１０"
                       << "３０";
    QTest::newRow("10") << 10 << 0 << ""
                        << "１"
                        << "９"
                        << "２９";
    QTest::newRow("11") << 11 << 0 << ""
                        << "２"
                        << "１０"
                        << "３０";
    // A pad flag of -1 must pad like 1 does: the test is for nonzero, not for exactly 1.
    QTest::newRow("11 pad flag -1") << 11 << -1 << ""
                                    << "０２"
                                    << "１０"
                                    << "３０";
}

void TestForm1::labelStyles()
{
    QFETCH(int, style);
    QFETCH(int, zeroPad);
    FakeClock clock;
    Form1 board(clock);
    board.ApplyTicketLabelStyle(style, zeroPad);
    QTEST(board.lblSeiriNum[1]->text(), "label1");
    QTEST(board.lblSeiriNum[2]->text(), "label2");
    QTEST(board.lblSeiriNum[10]->text(), "label10");
    QTEST(board.lblSeiriNum[30]->text(), "label30");
    // The rows go on counting across the row ends.
    const int offset = style == 0 ? 0 : (style == 1 || style % 2 == 0) ? -1 : 0;
    // Label 11 reads 11 or, where the numbering is one behind, 10. These hold just the digits 0
    // and 1, so two replacements are enough to make the text full-width, and padding cannot change
    // it.
    QCOMPARE(board.lblSeiriNum[11]->text(), QStringLiteral("%1")
                                                .arg(11 + offset)
                                                .replace(QLatin1Char('0'), QChar(0xFF10))
                                                .replace(QLatin1Char('1'), QChar(0xFF11)));
    QCOMPARE(board.lblSeiriNum[0]->text(), QString());
}

// Style 2 puts words in label 1, so going back to style 0 has to write its number again and not
// just renumber labels 2 to 30.
void TestForm1::switchingStyleTwoToZeroNumbersLabelOne()
{
    FakeClock clock;
    Form1 board(clock);
    board.ApplyTicketLabelStyle(2, 0);
    QCOMPARE(board.lblSeiriNum[1]->text(), QStringLiteral("な し"));
    board.ApplyTicketLabelStyle(0, 0);
    QCOMPARE(board.lblSeiriNum[1]->text(), QStringLiteral("１"));
    QCOMPARE(board.lblSeiriNum[2]->text(), QStringLiteral("２"));
}

void TestForm1::unknownStyleKeepsCaptions()
{
    FakeClock clock;
    Form1 board(clock);
    // Style 9 with padding leaves words, a padded number and a plain one to compare. The later
    // calls pass a pad flag of 0, so a 2 without its leading zero would show that the flag was
    // applied although the style was refused.
    board.ApplyTicketLabelStyle(9, 1);
    for (int style : {12, -1, 100}) {
        board.ApplyTicketLabelStyle(style, 0);
        QCOMPARE(board.lblSeiriNum[1]->text(), QStringLiteral("券無し"));
        QCOMPARE(board.lblSeiriNum[2]->text(), QStringLiteral("０２"));
        QCOMPARE(board.lblSeiriNum[30]->text(), QStringLiteral("３０"));
    }
}

// A page of ticket numbers past 30 numbers the labels on in the chosen
// style, a style chosen meanwhile numbers that page, and page 1 comes back
// exactly as the style numbers it.
void TestForm1::labelPagesNumberOnInTheStyle()
{
    FakeClock clock;
    Form1 board(clock);
    // Style 4 is a good start because label 1 holds words on page 1, which must turn into a number
    // on later pages and come back at the end.
    board.ApplyTicketLabelStyle(4, 1);
    QStringList pageOne;
    for (int n = 1; n <= 30; ++n)
        pageOne << board.lblSeiriNum[n]->text();

    // A page adds 30 for each page before it. In style 4 label 7 shows 30 + 7 - 1 = 36 and label
    // 30 shows 59; label 1 becomes plain 30.
    board.SetTicketLabelPage(2);
    QCOMPARE(board.lblSeiriNum[1]->text(), QStringLiteral("３０"));
    QCOMPARE(board.lblSeiriNum[7]->text(), QStringLiteral("３６"));
    QCOMPARE(board.lblSeiriNum[30]->text(), QStringLiteral("５９"));
    // The new style numbers the page in view and does not jump back to page 1: label 1 shows 30 +
    // 1 = 31.
    board.ApplyTicketLabelStyle(0, 0);
    QCOMPARE(board.lblSeiriNum[1]->text(), QStringLiteral("３１"));
    QCOMPARE(board.lblSeiriNum[30]->text(), QStringLiteral("６０"));
    // Page 5 starts after 120, so label 29 shows 149. Label 30 would be 150 and is left empty.
    board.SetTicketLabelPage(5);
    QCOMPARE(board.lblSeiriNum[29]->text(), QStringLiteral("１４９"));
    QCOMPARE(board.lblSeiriNum[30]->text(), QString());

    // The style is set while page 5 is still in view, so going back to page 1 must rebuild the
    // captions, words and padding included, from the style and not from what the labels last
    // showed.
    board.ApplyTicketLabelStyle(4, 1);
    board.SetTicketLabelPage(1);
    QStringList again;
    for (int n = 1; n <= 30; ++n)
        again << board.lblSeiriNum[n]->text();
    QCOMPARE(again, pageOne);
    QCOMPARE(board.lblSeiriNum[0]->text(), QString());
}

// The label is given another face first, so the check proves that ApplyTicketLabelStyle sets the
// face itself. Size and weight must stay as they were.
void TestForm1::labelOneGetsTheGothicFace()
{
    FakeClock clock;
    Form1 board(clock);
    QFont other(QStringLiteral("IPAMincho"));
    other.setPixelSize(16);
    other.setBold(true);
    board.lblSeiriNum[1]->setFont(other);
    board.ApplyTicketLabelStyle(4, 0);
    QCOMPARE(board.lblSeiriNum[1]->font().family(), JapaneseFonts::PGothic());
    QCOMPARE(board.lblSeiriNum[1]->font().pixelSize(), 16);
    QVERIFY(board.lblSeiriNum[1]->font().bold());
}

void TestForm1::automaticBacklightColours()
{
    FakeClock clock;
    Form1 board(clock);
    FakePanelOptions options;
    board.SetPanelOptions(&options);
    board.ApplyStartupDefaults(options);
    // Taken once, before any state is applied. The labels start hidden, so changing their colour
    // must not alter a single pixel of the board, and every later grab has to equal this one.
    const QImage before = board.grab().toImage().convertToFormat(QImage::Format_RGB32);

    const QRgb expected[3] = {qRgb(255, 255, 255), qRgb(192, 255, 192), qRgb(192, 255, 192)};
    for (int state = 0; state < 3; ++state) {
        board.ApplyBacklight(state);
        QCOMPARE(board.BoardPicture(), BuiltinPanelImage());
        for (int n = 1; n <= 30; ++n)
            QCOMPARE(LabelColorOf(board, n), expected[state]);
        QCOMPARE(board.grab().toImage().convertToFormat(QImage::Format_RGB32), before);
    }
}

void TestForm1::automaticBacklightUsesTheHolders()
{
    // In automatic mode each state takes its own holder, whatever the
    // per-state choices say.
    FakeClock clock;
    Form1 board(clock);
    FakePanelOptions options;
    // Every state asks for a user panel, but perState is not switched on, so these choices must
    // have no effect.
    options.userPanel = {true, true, true};
    board.SetPanelOptions(&options);
    // The holders differ in size, so each can be told apart from the others when compared.
    board.imgRes[0] = PatternImage(10, 10);
    board.imgRes[1] = PatternImage(20, 20);
    board.imgRes[2] = PatternImage(30, 30);
    // The states run out of order, so a board that merely stepped through the holders would fail.
    for (int state : {2, 0, 1}) {
        board.ApplyBacklight(state);
        QCOMPARE(board.BoardPicture(), board.imgRes[state]);
    }
}

// The file exists and has a picture's name but cannot be decoded. That must give exactly one error
// message, while the board keeps its old picture.
void TestForm1::textFileNamedJpegGivesCode481()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("panel.jpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("this is not a picture\r\n");
    file.close();

    FakeClock clock;
    Form1 board(clock);
    FakePanelOptions options;
    options.perState = true;
    options.userPanel[1] = true;
    options.panelFile[1] = path;
    board.SetPanelOptions(&options);
    // Puts the built-in picture on the board first, so there is something that must survive the
    // failed load.
    board.ApplyStartupDefaults(options);
    QList<BoardMessage> shown;
    board.SetMessageHook([&](const BoardMessage& m) { shown << m; });

    board.ApplyBacklight(1);

    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].icon, QMessageBox::Critical);
    QCOMPARE(shown[0].title, QStringLiteral("エラー"));
    QCOMPARE(
        shown[0].text,
        QStringLiteral("エラーです。\n\nエラーコード：481　指定した画像の内容が不正です。この部分では扱えません。"));
    QCOMPARE(board.BoardPicture(), BuiltinPanelImage());
    // The label colours of state 1 are applied even though its picture failed; the error does not
    // stop the rest of the change.
    for (int n = 1; n <= 30; ++n)
        QCOMPARE(LabelColorOf(board, n), qRgb(192, 255, 192));
}

// A missing file is treated differently from an unreadable one: no message appears, the picture
// stays, and the new label colours still take effect.
void TestForm1::deletedUserPanelChangesOnlyColours()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("on2.bmp"));
    QVERIFY(PatternImage(621, 267).save(path, "BMP"));

    FakeClock clock;
    Form1 board(clock);
    FakePanelOptions options;
    board.SetPanelOptions(&options);
    board.ApplyStartupDefaults(options);
    // The options are changed after the startup defaults have run, so ApplyBacklight has to read
    // them afresh on each call.
    options.perState = true;
    options.userPanel[2] = true;
    options.panelFile[2] = path;
    // With red in the lowest byte these are red, green and blue for states 0, 1 and 2, so state 2
    // must give qRgb(0, 0, 255).
    options.labelColor = {0x0000FF, 0x00FF00, 0xFF0000};
    board.ApplyBacklight(0);
    // The file goes away after it was configured but before state 2 is first applied, so nothing
    // of it can have been shown yet.
    QVERIFY(QFile::remove(path));
    QList<BoardMessage> shown;
    board.SetMessageHook([&](const BoardMessage& m) { shown << m; });

    board.ApplyBacklight(2);

    QVERIFY(shown.isEmpty());
    QCOMPARE(board.BoardPicture(), BuiltinPanelImage());
    for (int n = 1; n <= 30; ++n)
        QCOMPARE(LabelColorOf(board, n), qRgb(0, 0, 255));
}

void TestForm1::largeUserPanelIsCut()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Big.BMP"));
    QVERIFY(PatternImage(800, 400).save(path, "BMP"));

    FakeClock clock;
    Form1 board(clock);
    FakePanelOptions options;
    options.perState = true;
    options.userPanel[1] = true;
    // The name as a Windows settings file might hold it, differing in case.
    options.panelFile[1] = dir.filePath(QStringLiteral("big.bmp"));
    board.SetPanelOptions(&options);
    board.ApplyStartupDefaults(options);
    QList<BoardMessage> shown;
    board.SetMessageHook([&](const BoardMessage& m) { shown << m; });

    board.ApplyBacklight(1);

    QVERIFY(shown.isEmpty());
    // The picture is kept at full size and cut only when painted. The grab has the size of the
    // board, and the pixels match from the top left corner without scaling.
    QCOMPARE(board.BoardPicture().size(), QSize(800, 400));
    const QImage grabbed = board.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(grabbed.size(), QSize(621, 267));
    for (const QPoint p : kOpenPoints)
        QCOMPARE(grabbed.pixel(p), Pattern(p.x(), p.y()));
}

void TestForm1::smallUserPanelLeavesFaceColour()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("small.bmp"));
    const QImage expected = PatternImage(300, 100);
    QVERIFY(expected.save(path, "BMP"));

    FakeClock clock;
    Form1 board(clock);
    FakePanelOptions options;
    options.perState = true;
    options.userPanel[0] = true;
    options.panelFile[0] = path;
    board.SetPanelOptions(&options);
    board.ApplyStartupDefaults(options);
    board.ApplyBacklight(0);

    const QImage grabbed = board.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb face = board.FaceColor().rgb();
    // Guards the test itself: if the face colour equalled the built-in picture at (10, 250), a
    // leftover of that picture could pass for bare surface.
    QVERIFY(face != BuiltinPanelImage().pixel(10, 250));
    for (const QPoint p : kOpenPoints) {
        // The picture covers x 0 to 299 and y 0 to 99, so (299, 99) is its last pixel. (30, 100)
        // is already below it and must show the face colour.
        const bool onPicture = p.x() < 300 && p.y() < 100;
        QCOMPARE(grabbed.pixel(p), onPicture ? expected.pixel(p) : face);
    }
    // The pixels just right of and just below the picture's last corner pin its edges exactly,
    // with no stretching or tiling.
    QCOMPARE(grabbed.pixel(300, 99), face);
    QCOMPARE(grabbed.pixel(299, 100), face);
}

void TestForm1::builtInChosenPerStateUsesTheHolder()
{
    FakeClock clock;
    Form1 board(clock);
    FakePanelOptions options;
    options.perState = true;
    options.userPanel = {false, true, false};
    // The file does not exist, so state 1 has no picture of its own to load and must leave the one
    // from holder 2 in place.
    options.panelFile[1] = QStringLiteral("/nonexistent/panel.bmp");
    board.SetPanelOptions(&options);
    board.imgRes[2] = PatternImage(50, 50);
    // State 2 did not choose a user panel, so it falls back to its holder even though perState is
    // on.
    board.ApplyBacklight(2);
    QCOMPARE(board.BoardPicture(), board.imgRes[2]);
    board.ApplyBacklight(1);
    QCOMPARE(board.BoardPicture(), board.imgRes[2]);
}

void TestForm1::pictureCrispAtTwiceTheDensity()
{
    FakeClock clock;
    Form1 board(clock);
    board.SetBoardPicture(PatternImage(621, 267));
    // At a pixel ratio of 2 the 621 by 267 board fills 1242 by 534 device pixels.
    QImage two(1242, 534, QImage::Format_RGB32);
    two.setDevicePixelRatio(2);
    board.render(&two);
    for (const QPoint p : kOpenPoints) {
        // Board pixel (x, y) covers the block of four device pixels from (2x, 2y) on. All four
        // must have exactly the source colour; smoothing would mix in the neighbours.
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                QCOMPARE(two.pixel(2 * p.x() + dx, 2 * p.y() + dy), Pattern(p.x(), p.y()));
    }
}

void TestForm1::backlightOutOfRangeChangesNothing()
{
    FakeClock clock;
    Form1 board(clock);
    FakePanelOptions options;
    board.SetPanelOptions(&options);
    board.ApplyStartupDefaults(options);
    board.ApplyBacklight(0);
    // The picture is swapped after state 0 was applied, so a bad state that was quietly treated as
    // a valid one would bring the built-in picture back and be noticed.
    board.SetBoardPicture(PatternImage(5, 5));
    for (int state : {-1, 3}) {
        board.ApplyBacklight(state);
        QCOMPARE(board.BoardPicture(), PatternImage(5, 5));
        QCOMPARE(LabelColorOf(board, 1), qRgb(255, 255, 255));
    }
}

void TestForm1::confirmedDoubleClickFormatsEveryCell()
{
    FakeClock clock;
    Form1 board(clock);
    QWidget panel;
    board.SetControlPanel(&panel);
    board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    // Each cell gets its own value, from 7 to 210, so a value copied from the clicked cell to
    // another would show. Cell 3 is then set to 0 to cover the zero mode.
    for (int n = 1; n <= 30; ++n)
        board.Degit[n]->SetValue(n * 7);
    board.Degit[3]->SetValue(0);

    bool panelDisabledMeanwhile = false;
    int dialogs = 0;
    // The callback takes the place of the user: it sets the controls, presses OK and hands back
    // the result. The cast relies on a Dlg100 being the dialog that a double click on a cell
    // opens.
    DialogRunner::Scoped runner([&](QDialog& d) {
        auto& dialog = static_cast<Dlg100&>(d);
        ++dialogs;
        // The panel must be disabled while the dialog is open. That can only be seen from in here,
        // because it is enabled again once the double click has been handled.
        panelDisabledMeanwhile = !panel.isEnabled();
        dialog.show();
        QTest::mouseClick(dialog.zeroModeButton(1), Qt::LeftButton);
        dialog.shiftBox()->setValue(1);
        dialog.fillZeroBox()->setValue(3);
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        return dialog.result();
    });
    // (26, 10) is the middle of a 52 by 20 cell. The format chosen for cell 17 must reach all
    // thirty.
    QTest::mouseDClick(board.Degit[17], Qt::LeftButton, {}, QPoint(26, 10));

    QCOMPARE(dialogs, 1);
    QVERIFY(panelDisabledMeanwhile);
    QVERIFY(panel.isEnabled());
    for (int n = 1; n <= 30; ++n) {
        const Tav_Degit& cell = *board.Degit[n];
        QCOMPARE(cell.ZeroMode(), qint16(1));
        QCOMPARE(cell.Shift(), qint16(1));
        QCOMPARE(cell.FillZero(), qint16(3));
        QCOMPARE(cell.Value(), QVariant(n == 3 ? 0 : n * 7));

        // What the cell shows is its own value in the new format.
        Tav_Degit reference;
        reference.SetDegitStyle(1);
        reference.SetZeroMode(1);
        reference.SetShift(1);
        reference.SetFillZero(3);
        reference.SetValue(n == 3 ? 0 : n * 7);
        QCOMPARE(cell.Picture(), reference.Picture());
    }
    // Cell 0 is not one of the thirty fare cells and keeps its old format.
    QCOMPARE(board.Degit[0]->ZeroMode(), qint16(0));
}

void TestForm1::cancelledDoubleClickChangesNoOtherCell()
{
    FakeClock clock;
    Form1 board(clock);
    QWidget panel;
    board.SetControlPanel(&panel);
    board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    for (int n = 1; n <= 30; ++n)
        board.Degit[n]->SetValue(n * 7);
    // Sized 31 so that the index is the cell number; entry 0 stays unused.
    std::array<QImage, 31> before;
    for (int n = 1; n <= 30; ++n)
        before[n] = board.Degit[n]->Picture();

    DialogRunner::Scoped runner([&](QDialog& d) {
        auto& dialog = static_cast<Dlg100&>(d);
        dialog.show();
        // The controls are changed before Cancel is pressed, so a dialog that passed its changes
        // on at once would be caught. The loop below includes the clicked cell 17.
        QTest::mouseClick(dialog.zeroModeButton(2), Qt::LeftButton);
        dialog.shiftBox()->setValue(2);
        QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
        return dialog.result();
    });
    QTest::mouseDClick(board.Degit[17], Qt::LeftButton, {}, QPoint(26, 10));

    QVERIFY(panel.isEnabled());
    for (int n = 1; n <= 30; ++n) {
        QCOMPARE(board.Degit[n]->ZeroMode(), qint16(0));
        QCOMPARE(board.Degit[n]->Shift(), qint16(0));
        QCOMPARE(board.Degit[n]->FillZero(), qint16(0));
        QCOMPARE(board.Degit[n]->Value(), QVariant(n * 7));
        QCOMPARE(board.Degit[n]->Picture(), before[n]);
    }
}

void TestForm1::doubleClickWithoutUserSetDoesNothing()
{
    FakeClock clock;
    Form1 board(clock);
    QWidget panel;
    board.SetControlPanel(&panel);
    board.Degit[4]->SetUserSet(false);
    int dialogs = 0;
    // Accepted is returned on purpose: if a dialog did open, the board would go on as if it had
    // been confirmed, and the count would show it.
    DialogRunner::Scoped runner([&](QDialog&) {
        ++dialogs;
        return int(QDialog::Accepted);
    });
    // Calls the handler directly, so the indexes 0 and 31, just outside the fare cells, can be
    // tried too. Cell 4 is in range but has user setting switched off.
    board.Degit_DblClick(4);
    board.Degit_DblClick(0);
    board.Degit_DblClick(31);
    QCOMPARE(dialogs, 0);
    QVERIFY(panel.isEnabled());
}

// The presses are chosen from the layout: x = 102 falls in the gap between cell 1, which ends at
// 100, and cell 2, which starts at 103. Labels let the board be dragged; fare cells and the
// stop-name strip do not.
void TestForm1::dragStarts_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("moves");

    QTest::newRow("panel surface") << QPoint(10, 10) << int(Qt::LeftButton) << true;
    QTest::newRow("between cells") << QPoint(102, 150) << int(Qt::LeftButton) << true;
    QTest::newRow("ticket label") << QPoint(60, 130) << int(Qt::LeftButton) << true;
    QTest::newRow("fare cell 1") << QPoint(60, 145) << int(Qt::LeftButton) << false;
    QTest::newRow("fare cell 30") << QPoint(590, 230) << int(Qt::LeftButton) << false;
    QTest::newRow("stop-name strip") << QPoint(200, 50) << int(Qt::LeftButton) << false;
    QTest::newRow("right button") << QPoint(10, 10) << int(Qt::RightButton) << false;
    QTest::newRow("middle button") << QPoint(10, 10) << int(Qt::MiddleButton) << false;
}

void TestForm1::dragStarts()
{
    QFETCH(QPoint, press);
    QFETCH(int, button);
    QFETCH(bool, moves);

    FakeClock clock;
    Form1 board(clock);
    // The labels start hidden. They are shown so that the ticket label row really has a label at
    // the point of the press.
    for (int n = 1; n <= 30; ++n)
        board.lblSeiriNum[n]->show();
    board.move(100, 100);
    board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    // Read after the window is exposed, because the window system may not place it exactly at
    // (100, 100).
    const QPoint start = board.pos();

    QTest::mousePress(&board, Qt::MouseButton(button), {}, press);
    QTest::mouseMove(&board, press + QPoint(20, 30));
    QTest::mouseRelease(&board, Qt::MouseButton(button), {}, press + QPoint(20, 30));

    // The board has to follow the pointer by the same distance, or not move at all.
    QCOMPARE(board.pos(), moves ? start + QPoint(20, 30) : start);
}

namespace {

// The board with a window system that can move windows: it records each
// move it is asked to start.
class SystemMoveBoard final : public Form1 {
public:
    using Form1::Form1;
    int moves = 0;

protected:
    // Returning true reports that the window system has taken over the move. The count is then the
    // number of times the board asked for one.
    bool StartSystemMove() override
    {
        ++moves;
        return true;
    }
};

}  // namespace

// Each row is a script of steps separated by blanks. A move may be asked for only on motion with
// the button held, so a quick click must not leave anything behind that later motion would set
// off.
void TestForm1::moveWaitsForMotion_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("moves");

    QTest::newRow("press alone") << QStringLiteral("press") << 0;
    QTest::newRow("quick click, then motion without a button") << QStringLiteral("press release move") << 0;
    QTest::newRow("two quick clicks") << QStringLiteral("press release press release move") << 0;
    QTest::newRow("press and motion") << QStringLiteral("press move") << 1;
    // The second motion belongs to the drag already started and the last one comes after the
    // release, so the count stays at 1.
    QTest::newRow("one move per drag") << QStringLiteral("press move move release move") << 1;
}

void TestForm1::moveWaitsForMotion()
{
    QFETCH(QString, steps);
    QFETCH(int, moves);

    FakeClock clock;
    SystemMoveBoard board(clock);
    board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    QPoint at(10, 10);
    for (const QString& step : steps.split(QLatin1Char(' '))) {
        if (step == QLatin1String("press")) {
            QTest::mousePress(&board, Qt::LeftButton, {}, at);
        } else if (step == QLatin1String("release")) {
            QTest::mouseRelease(&board, Qt::LeftButton, {}, at);
        } else {
            // The point shifts with each step, so each move is real motion, and a later press or
            // release happens where the pointer is by then.
            at += QPoint(5, 3);
            QTest::mouseMove(&board, at);
        }
    }
    QCOMPARE(board.moves, moves);
}

void TestForm1::clockTick()
{
    FakeClock clock;
    Form1 board(clock);
    // At 9:05:59 the digits must read 9 and 5: the seconds are dropped, not rounded up to the next
    // minute.
    clock.now = QDateTime(QDate(2024, 4, 1), QTime(9, 5, 59));
    // The timer's handler is called directly, so the test neither waits a second nor needs the
    // timer to run.
    board.Timer1_Timer();
    QCOMPARE(board.TimeDegit[0]->Value(), QVariant(9));
    QCOMPARE(board.TimeDegit[1]->Value(), QVariant(5));
    // On the full hour the minute is the number 0, not an empty value.
    clock.now = QDateTime(QDate(2024, 4, 1), QTime(23, 0, 0));
    board.Timer1_Timer();
    QCOMPARE(board.TimeDegit[0]->Value(), QVariant(23));
    QCOMPARE(board.TimeDegit[1]->Value(), QVariant(0));
}

void TestForm1::clockTimerAndDigits()
{
    FakeClock clock;
    Form1 board(clock);
    QVERIFY(!board.ClockDigitsVisible());
    // The board is not on screen in this test, so ClockDigitsVisible must go by the digit's own
    // shown state; a digit's isVisible() would still be false here.
    board.TimeDegit[0]->show();
    QVERIFY(board.ClockDigitsVisible());
    board.StartClockTimer();
    QVERIFY(board.Timer1->isActive());
    board.StopClockTimer();
    QVERIFY(!board.Timer1->isActive());
    board.TimeDegit[0]->SetValue(12);
    board.TimeDegit[1]->SetValue(34);
    board.SetClockDigitsEmpty();
    // Emptied digits hold an empty string, which differs from the number 0 that a full hour gives.
    QCOMPARE(board.TimeDegit[0]->Value(), QVariant(QString()));
    QCOMPARE(board.TimeDegit[1]->Value(), QVariant(QString()));
}

void TestForm1::formInfoInTwips()
{
    FakeClock clock;
    Form1 board(clock);
    board.move(40, 7);
    // Positions are handed out in twips, 15 to the pixel: 40 * 15 = 600 and 7 * 15 = 105.
    QCOMPARE(board.GetFormInfo(), (BoardPosition{600, 105}));
    // Positions off the screen come back as they are.
    board.SetFormInfo({-3000, 45000});
    QCOMPARE(board.pos(), QPoint(-200, 3000));
    // Twips that are not a whole pixel go to the nearest one: 22 / 15 = 1.47 and 8 / 15 = 0.53
    // both become 1. Cutting off would give 0 for the second.
    board.SetFormInfo({22, 8});
    QCOMPARE(board.pos(), QPoint(1, 1));
}

void TestForm1::boardViewReachesCellsAndStrip()
{
    FakeClock clock;
    Form1 board(clock);
    // The calls go through the BoardView interface, and their effect is then read from the board's
    // own widgets.
    BoardView& view = board;
    // The value is a string and must arrive as one, with its leading zero.
    view.SetCellValue(30, QVariant(QStringLiteral("012")));
    QCOMPARE(board.Degit[30]->Value(), QVariant(QStringLiteral("012")));
    // Cells 0 and 31 lie outside the range and are ignored, so cell 0 still holds its 0.
    view.SetCellValue(0, 5);
    view.SetCellValue(31, 5);
    QCOMPARE(board.Degit[0]->Value(), QVariant(0));

    board.Degit[2]->SetValue(4);
    const QImage shown = board.Degit[2]->Picture();
    view.ResetCell(2, true);
    // A separate cell of the same style shows what a reset with true looks like. The old value 4
    // must not show through in the board's cell.
    Tav_Degit lit;
    lit.SetDegitStyle(1);
    lit.ResetDegit(true);
    QCOMPARE(board.Degit[2]->Picture(), lit.Picture());
    view.ResetCell(2, false);
    QVERIFY(board.Degit[2]->Picture() != shown);

    view.SetTsugiwaMode(2);
    QCOMPARE(board.ChimeiCtl->TsugiwaMode(), qint16(2));
    QCOMPARE(view.TsugiwaMode(), 2);

    view.SetChimei(QStringLiteral("駅前"));
    // The reference strip gets the same clock, colours and mode as the board's strip, so the two
    // pictures can differ only if the text was not passed on as given.
    ChimeiCtl_DX reference;
    reference.SetClock(&clock);
    reference.SetBackColor(0x404040);
    reference.SetForeColor(0x80C0FF);
    reference.SetTsugiwaMode(2);
    reference.SetChimei(QStringLiteral("駅前"));
    QCOMPARE(board.ChimeiCtl->Picture(), reference.Picture());
}

// Supplies main() with an application object and runs the slots. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
