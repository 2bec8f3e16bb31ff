// The options that change the board's look, set in the options dialog the
// panel opens and taken by its OK: what the board then shows, pixel for
// pixel.

#include "AppHarness.h"

#include "CaptionButton.h"
#include "ColorButton.h"
#include "Form1.h"
#include "frmCtl.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace AppTest;

namespace {

// The "次は" takes the strip's first two cells: 108 pixels.
const QRect kPrefixArea(0, 0, 108, ChimeiCtl_DX::kHeight);

// The low byte of a ref is red: 0x0000FF is pure red and 0x72D2F8 becomes (248, 210, 114).
QColor Rgb(quint32 ref)
{
    return ColorRef::ToQColor(ref);
}

// The program running route 12 of the sample data, with its first record on the board. Each test
// makes its own, so options set in one do not reach the next. The order of the members matters:
// app is built from h.config and answering refers to answers, and as members go in reverse order,
// the program ends while its dialogs can still be answered and its fakes still exist.
struct Route12 {
    Harness h;
    Answers answers;
    Answering answering{answers};
    KaruteoApp app{h.config};

    Route12()
    {
        app.Start();
        // The fare folder must be set before the keys are pressed, as the route is looked up
        // there.
        app.ChangeOptions([](Settings& o) { o.folders.fareFolder = SampleFolder(); });
        frmCtl& panel = app.panel();
        panel.Frame1_DblClick(0);
        for (const char* key : {"CommandButton1_10", "CommandButton1_1", "CommandButton1_2", "CommandButton1_11",
                                "CommandButton1_1", "Command1_1"})
            Click(Control(panel, QString::fromLatin1(key)));
    }

    // 設定... on the panel, `edit` in the dialog, then its OK.
    void SetOptions(const std::function<void(frmOption&)>& edit)
    {
        // Colours for the pickers have to be in answers.colors before this call, in the order in
        // which `edit` opens them. A picker that finds the list empty is rejected and noted in
        // answers.unanswered.
        answers.options = edit;
        Click(Control(app.panel(), QStringLiteral("Command4")));
        // A later options dialog then gets nothing but its OK.
        answers.options = nullptr;
    }

    // One record forward: from 中央駅前 the first step leads to 本町一丁目 and the second to 本町三丁目.
    void Step() { Click(Control(app.panel(), QStringLiteral("Command2_1"))); }
    QImage Board() { return Picture(app.board()); }
};

}  // namespace

class TestOptionsOnBoard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void labelsTakeTheirStyleAndColour();
    void cellsTakeTheDigitColours();
    void informationValuesInTheirCells();
    void stripTakesItsColoursAndFonts();
    void prefixFollowsItsMode_data();
    void prefixFollowsItsMode();
};

void TestOptionsOnBoard::initTestCase()
{
    // A failure here makes Qt Test skip all the tests, and the message names the folder that lacks
    // the route.
    QVERIFY2(QFileInfo::exists(SampleFolder() + QStringLiteral("/12.hy3")), qPrintable(SampleFolder()));
    // Done before any window or expected picture is made, so that both find the same fonts.
    RegisterJapaneseFontSubstitutions();
}

// Compares whole labels with pictures drawn by the harness, and also counts pixels of plain
// colours, which does not depend on how those pictures are drawn.
void TestOptionsOnBoard::labelsTakeTheirStyleAndColour()
{
    Route12 run;
    // "「無券」、1,2..." with zero padding, the OFF colour red, ON1 blue.
    run.answers.colors = {QColor(255, 0, 0), QColor(0, 0, 255)};
    run.SetOptions([](frmOption& o) {
        // Option1[n] turns to page n of the dialog, as a user would before touching its controls.
        Click(o.Option1[1]);
        o.Combo2->setCurrentIndex(4);
        Click(o.Check2);
        Click(o.Command5[0]);
        Click(o.Command5[1]);
    });
    // An empty list shows that both colour buttons opened their pickers.
    QVERIFY(run.answers.colors.isEmpty());

    const QImage board = run.Board();
    const Form1& form = run.app.board();
    QCOMPARE(form.lblSeiriNum[1]->text(), QStringLiteral("無 券"));
    QCOMPARE(board.copy(BoardLayout::ticketLabel(1)), LabelPicture(1, QStringLiteral("無 券"), 0x0000FF));
    QCOMPARE(form.lblSeiriNum[2]->text(), QStringLiteral("０１"));
    QCOMPARE(board.copy(BoardLayout::ticketLabel(2)), LabelPicture(2, QStringLiteral("０１"), 0x0000FF));
    // 「無券」 takes label 1, so each number stands one label later: label 2 has 1 and label 30 has
    // 29.
    QCOMPARE(board.copy(BoardLayout::ticketLabel(30)), LabelPicture(30, QStringLiteral("２９"), 0x0000FF));
    QVERIFY(CountColour(board, BoardLayout::ticketLabel(2), qRgb(255, 0, 0)) > 10);
    QCOMPARE(CountColour(board, BoardLayout::ticketLabel(2), qRgb(255, 255, 255)), 0);

    // The ON1 colour waits for its backlight.
    Click(Control(run.app.panel(), QStringLiteral("Option4_1")));
    // 0xFF0000 is blue, the second colour chosen above.
    QCOMPARE(run.Board().copy(BoardLayout::ticketLabel(2)), LabelPicture(2, QStringLiteral("０１"), 0xFF0000));
}

void TestOptionsOnBoard::cellsTakeTheDigitColours()
{
    Route12 run;
    run.Step();
    run.Step();  // 本町三丁目: 180 in cells 1 and 2
    const CellColors colors{0x202020, 0x004000, 0x00FFFF};
    // The pickers take these in the order of the Command8 buttons: background, unlit, lit.
    run.answers.colors = {Rgb(colors.back), Rgb(colors.unlit), Rgb(colors.lit)};
    run.SetOptions([](frmOption& o) {
        Click(o.Option1[2]);
        for (ColorButton* button : o.Command8)
            Click(button);
    });

    // The cells keep their values in the new colours.
    const QImage board = run.Board();
    // Only cells 1 and 2 have a fare here; a cell at 0 shows no lit segment, as the count for cell
    // 3 below confirms.
    for (int c = 1; c <= 30; ++c)
        QCOMPARE(board.copy(BoardLayout::fareCell(c)), CellPicture(c <= 2 ? 180 : 0, colors));
    const QImage lit = board.copy(BoardLayout::fareCell(1));
    // The expected cells come from the same control as the board's, so a colour wrong in both
    // would pass the comparison. These counts look for the colours themselves: 0x00FFFF is yellow,
    // (255, 255, 0).
    QVERIFY(CountColour(lit, lit.rect(), qRgb(255, 255, 0)) > 30);
    QVERIFY(CountColour(lit, lit.rect(), qRgb(0, 64, 0)) > 30);
    QVERIFY(CountColour(lit, lit.rect(), qRgb(32, 32, 32)) > 30);
    const QImage dark = board.copy(BoardLayout::fareCell(3));
    QCOMPARE(CountColour(dark, dark.rect(), qRgb(255, 255, 0)), 0);
    QVERIFY(CountColour(dark, dark.rect(), qRgb(0, 64, 0)) > 60);
    // None of the old colours is left in any cell.
    for (int c = 1; c <= 30; ++c) {
        // The design values of CellColors as RGB: lit, unlit and background.
        for (const QRgb old : {qRgb(248, 210, 114), qRgb(150, 150, 150), qRgb(128, 128, 128)})
            QCOMPARE(CountColour(board, BoardLayout::fareCell(c), old), 0);
    }
    // The dialog's preview digit shows them as well.
    QCOMPARE(run.app.options().Tav_Degit1->DegitForeColor(), colors.lit);
}

void TestOptionsOnBoard::informationValuesInTheirCells()
{
    Route12 run;
    // The stop order from 0 in cell 25, the ticket number in cell 10, the
    // route in cell 20, data column 31 (the stop's sound code) in cell 30.
    run.SetOptions([](frmOption& o) {
        Click(o.Option1[2]);
        Click(o.Check3[0]);
        Click(o.Check3[4]);
        // The lists start at cell 1, so index 24 is cell 25; in the same way index 30 of Combo4[4]
        // is data column 31.
        o.Combo4[0]->setCurrentIndex(24);
        Click(o.Check3[1]);
        o.Combo4[1]->setCurrentIndex(9);
        Click(o.Check3[2]);
        o.Combo4[2]->setCurrentIndex(19);
        Click(o.Check3[3]);
        o.Combo4[4]->setCurrentIndex(30);
        o.Combo4[3]->setCurrentIndex(29);
    });
    // They appear at the next composition, here record 2 of route 12.
    QImage board = run.Board();
    QCOMPARE(board.copy(BoardLayout::fareCell(10)), CellPicture(0));
    run.Step();
    board = run.Board();
    QCOMPARE(board.copy(BoardLayout::fareCell(1)), CellPicture(180));
    // Counted from 0, record 2 has order 1, while its ticket number in cell 10 is 2.
    QCOMPARE(board.copy(BoardLayout::fareCell(25)), CellPicture(1));
    QCOMPARE(board.copy(BoardLayout::fareCell(10)), CellPicture(2));
    QCOMPARE(board.copy(BoardLayout::fareCell(20)), CellPicture(QStringLiteral("12")));
    QCOMPARE(board.copy(BoardLayout::fareCell(30)), CellPicture(1));
    // The neighbour of cell 10 stays at 0, so the value did not land one cell off.
    QCOMPARE(board.copy(BoardLayout::fareCell(11)), CellPicture(0));
    // If 1 and 2 were drawn alike, the comparisons above could not tell the order from the ticket
    // number.
    QVERIFY(CellPicture(2) != CellPicture(1));

    // Record 3: ticket 3, order 2, an ordinary stop (code 1).
    run.Step();
    board = run.Board();
    QCOMPARE(board.copy(BoardLayout::fareCell(25)), CellPicture(2));
    QCOMPARE(board.copy(BoardLayout::fareCell(10)), CellPicture(3));
    QCOMPARE(board.copy(BoardLayout::fareCell(20)), CellPicture(QStringLiteral("12")));
    QCOMPARE(board.copy(BoardLayout::fareCell(30)), CellPicture(1));
}

void TestOptionsOnBoard::stripTakesItsColoursAndFonts()
{
    Route12 run;
    run.Step();  // 本町一丁目
    StripLook look;
    look.back = 0x400000;
    look.fore = 0x00FF00;
    look.fontMode = 1;
    look.fontBold = true;
    // Command9[0] takes the background and Command9[1] the name's colour, so they are listed in
    // that order.
    run.answers.colors = {Rgb(look.back), Rgb(look.fore)};
    run.SetOptions([](frmOption& o) {
        Click(o.Option1[3]);
        Click(o.Command9[0]);
        Click(o.Command9[1]);
        o.Combo3->setCurrentIndex(1);  // 明朝体
        Click(o.Check4);
    });

    // OK sets the name again, in the new look.
    const QImage strip = run.Board().copy(BoardLayout::stopNameStrip);
    QCOMPARE(strip, StripPicture(QStringLiteral("本町一丁目"), -1, look));
    // Without this, a look that changed nothing in the control would pass the comparison above.
    QVERIFY(strip != StripPicture(QStringLiteral("本町一丁目"), -1));
    QVERIFY(CountColour(strip, strip.rect(), qRgb(0, 255, 0)) > 100);
    // Yellow is the design colour of the name, which must be gone.
    QCOMPARE(CountColour(strip, strip.rect(), qRgb(255, 255, 0)), 0);
    // The corner carries no dot of the name and shows the background: 0x400000 is (0, 0, 64).
    QCOMPARE(strip.pixel(0, 0), qRgb(0, 0, 64));
    // Mincho and Gothic light different dots.
    StripLook gothic = look;
    gothic.fontMode = 0;
    QVERIFY(strip != StripPicture(QStringLiteral("本町一丁目"), -1, gothic));
}

void TestOptionsOnBoard::prefixFollowsItsMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("prefix");

    // The number is both the index chosen in Combo6 and the mode given to the expected strip.
    QTest::newRow("none") << 0 << false;
    QTest::newRow("small は") << 1 << true;
    QTest::newRow("same size") << 2 << true;
}

void TestOptionsOnBoard::prefixFollowsItsMode()
{
    QFETCH(int, mode);
    QFETCH(bool, prefix);
    Route12 run;
    StripLook look;
    look.tsugiwaMode = qint16(mode);
    // Magenta occurs nowhere else on the strip, so counting it finds the prefix alone.
    look.tsugiwaColor = 0xFF00FF;
    run.answers.colors = {Rgb(look.tsugiwaColor)};
    run.SetOptions([mode](frmOption& o) {
        Click(o.Option1[3]);
        o.Combo6->setCurrentIndex(mode);
        Click(o.Command9[2]);
    });
    run.Step();
    run.Step();  // 本町三丁目

    const QImage strip = run.Board().copy(BoardLayout::stopNameStrip);
    QCOMPARE(strip, StripPicture(QStringLiteral("本町三丁目"), qint16(mode), look));
    // Counted in the first two cells only, where the prefix belongs.
    const int prefixDots = CountColour(strip, kPrefixArea, qRgb(255, 0, 255));
    if (prefix)
        QVERIFY2(prefixDots > 80, qPrintable(QString::number(prefixDots)));
    else
        QCOMPARE(prefixDots, 0);
    // The count over the whole strip is the same, so no dot of the prefix lies beyond those 108
    // pixels; without a prefix both are 0.
    QCOMPARE(CountColour(strip, strip.rect(), qRgb(255, 0, 255)), prefixDots);
    // The name keeps its own design colour, yellow, beside the magenta prefix.
    QVERIFY(CountColour(strip, strip.rect(), qRgb(255, 255, 0)) > 100);

    // The first record never has it, whatever the mode.
    Click(Control(run.app.panel(), QStringLiteral("Command1_1")));
    const QImage first = run.Board().copy(BoardLayout::stopNameStrip);
    // Mode 0 is expected in all three rows, though the options still hold the row's mode.
    QCOMPARE(first, StripPicture(QStringLiteral("中央駅前"), 0, look));
    QCOMPARE(CountColour(first, first.rect(), qRgb(255, 0, 255)), 0);
}

QTEST_MAIN(TestOptionsOnBoard)
#include "tst_optionsonboard.moc"
