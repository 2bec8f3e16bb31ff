// Every setting through a restart: changed on each page of the options
// dialog and on the control panel, kept by the shutdown through the panel's
// close box, and back in the windows at the next start.

#include "AppHarness.h"

#include "CaptionButton.h"
#include "ColorButton.h"
#include "EveryFieldChanged.h"
#include "Form1.h"
#include "GraphicalButton.h"
#include "PanelFrame.h"
#include "SettingsFile.h"
#include "frmCtl.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

using namespace AppTest;

namespace {

// The settings keep red in the lowest byte, so 0x0000FF becomes pure red here.
QColor Rgb(quint32 ref)
{
    return ColorRef::ToQColor(ref);
}

// A file that cannot be opened gives an empty array, the same as an empty file. Compare two
// results only after one of the files is known to have content.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A value other than the default in every field the windows hold.
Settings Changed()
{
    // Starts from the defaults and replaces them group by group. The test checks field by field
    // that no default is left, as a value equal to its default would come back even if it were not
    // saved.
    Settings s;
    s.folders = {QStringLiteral("/データ/運賃"), QStringLiteral("/データ/放送")};

    BoardPanelSettings& p = s.boardPanel;
    p.showTicketLabels = 0;
    p.labelColorOff = 0x1E140A;
    p.labelColorOn1 = 0x3C2814;
    p.labelColorOn2 = 0x5A3C1E;
    p.labelStyle = 7;
    p.labelZeroPad = 1;
    // The booleans here come in pairs of opposites, like the option buttons they belong to:
    // setting one true means setting its partner false, or the dialog could not show the state.
    p.panelAuto = false;
    p.panelPerState = true;
    p.offBuiltIn = false;
    p.offUser = true;
    p.on1BuiltIn = false;
    p.on1User = true;
    p.on2BuiltIn = false;
    p.on2User = true;
    p.offPanelFile = QStringLiteral("/パネル/消灯.bmp");
    p.on1PanelFile = QStringLiteral("/パネル/on1.gif");
    p.on2PanelFile = QStringLiteral("/パネル/on2.jpg");

    DigitSettings& d = s.digits;
    d.digitBackColor = 0x102030;
    d.digitUnlitColor = 0x405060;
    d.digitLitColor = 0x0000FF;
    d.showStopOrder = 1;
    // Cells and columns are kept as list indexes, one less than the number the user sees: 4 is
    // cell 5, and `dataColumn` 30 is shown as 31.
    d.stopOrderCell = 4;
    d.stopOrderFromZero = 1;
    d.showTicketNumber = 1;
    d.ticketNumberCell = 9;
    d.showRouteNumber = 1;
    d.routeNumberCell = 19;
    d.showDataColumn = 1;
    d.dataColumn = 30;
    d.dataColumnCell = 29;

    StopNameSettings& n = s.stopName;
    n.stopBackColor = 0x202020;
    n.stopForeColor = 0x00FF00;
    n.stopFontMode = 3;
    n.stopFontBold = 1;
    n.tsugiwaMode = 2;
    n.tsugiwaColor = 0xFF8000;
    n.tsugiwaFontMode = 1;
    n.tsugiwaBold = 1;

    SoundSettings& o = s.sound;
    o.routeSetSound = QStringLiteral("/音/系統.wav");
    o.resetSound = QStringLiteral("/音/key.wav");
    o.stepAlways = false;
    o.stepByColumn = true;
    o.stepWait = true;
    o.stepNoWait = false;
    o.stepSound = QStringLiteral("/音/送り.wav");
    o.stepColumn = 30;
    o.stepSound1 = QStringLiteral("/音/1.wav");
    o.stepSound2 = QStringLiteral("/音/2.mid");
    o.stepSound3 = QStringLiteral("/音/3.wav");
    o.preAlways = false;
    o.preByFlag = true;
    o.preWait = false;
    o.preNoWait = true;
    o.preSound = QStringLiteral("/音/放送前.wav");
    o.preSound1 = QStringLiteral("/音/p1.wav");
    o.preSound2 = QStringLiteral("/音/p2.wav");
    o.preSound3 = QStringLiteral("/音/p3.wav");

    s.preview.usePreview = 1;
    s.preview.pluginPath = SampleFolder() + QStringLiteral("/plugins/Simple.4SP");
    s.preview.dateEachPrint = false;
    s.preview.dateAtRouteSet = false;
    s.preview.dateFixed = true;
    s.preview.fixedDate = QStringLiteral("2023/12/24");

    // Window places are kept in fifteenths of a pixel. The panel at (200, 300) is stored as 3000
    // and 4500, and the board at (45, 30) as 675 and 450. The 750 and 1200 are the values of the
    // two sliders.
    s.controlPanel = {1, 750, 1200, 1, 1, 200 * 15, 300 * 15};
    s.boardPosition = {45 * 15, 30 * 15};
    // Each custom colour takes four bytes, so colour 3 starts at byte 12, with red, green and blue
    // in that order.
    s.customColors[12] = 1;  // custom colour 3: RGB(1, 2, 3)
    s.customColors[13] = 2;
    s.customColors[14] = 3;
    // The cells share one format because the test sets it by a double-click on a single cell,
    // which changes them together.
    for (CellFormat& cell : s.cells)
        cell = {1, 2, 3};
    return s;
}

// What the user does on each page of the options dialog to get `s`.
void EditEveryPage(frmOption& o, const Settings& s)
{
    // Page 0: the folders, typed.
    Click(o.Option1[0]);
    // The clicks below toggle check boxes, so this function reaches `s` only from a dialog that
    // still shows the defaults. Run a second time, it would switch the boxes back.
    TypeText(o.Text2[0], s.folders.fareFolder);
    TypeText(o.Text2[1], s.folders.announceFolder);

    // Page 1: labels off, their colours and style, a user panel per state.
    Click(o.Option1[1]);
    // The colours themselves are not passed in: each click takes the next one from the queue that
    // PickedColors fills. The order of the colour clicks on pages 1, 2 and 3 and the order of that
    // list have to change together.
    for (int i = 0; i < 3; ++i)
        Click(o.Command5[size_t(i)]);
    o.Combo2->setCurrentIndex(s.boardPanel.labelStyle);
    Click(o.Check2);
    Click(o.Check1);
    Click(o.Option3[1]);
    // One button for each of the three backlight states, each switching its state from the
    // built-in picture to the user's file.
    for (const int user : {6, 2, 5})
        Click(o.Option3[size_t(user)]);
    TypeText(o.txtSelectPanel[0], s.boardPanel.offPanelFile);
    TypeText(o.txtSelectPanel[1], s.boardPanel.on1PanelFile);
    TypeText(o.txtSelectPanel[2], s.boardPanel.on2PanelFile);

    // Page 2: digit colours and the four information values.
    Click(o.Option1[2]);
    for (int i = 0; i < 3; ++i)
        Click(o.Command8[size_t(i)]);
    // Five boxes for four values: the extra one makes the stop order count from 0.
    for (int i = 0; i < 5; ++i)
        Click(o.Check3[size_t(i)]);
    o.Combo4[0]->setCurrentIndex(s.digits.stopOrderCell);
    o.Combo4[1]->setCurrentIndex(s.digits.ticketNumberCell);
    o.Combo4[2]->setCurrentIndex(s.digits.routeNumberCell);
    // Combo4[3] is the cell in which the data column appears and Combo4[4] the column that is
    // read, so the two are easily swapped.
    o.Combo4[3]->setCurrentIndex(s.digits.dataColumnCell);
    o.Combo4[4]->setCurrentIndex(s.digits.dataColumn);

    // Page 3: the stop name's colours, fonts and "次は".
    Click(o.Option1[3]);
    for (int i = 0; i < 3; ++i)
        Click(o.Command9[size_t(i)]);
    o.Combo3->setCurrentIndex(s.stopName.stopFontMode);
    Click(o.Check4);
    o.Combo6->setCurrentIndex(s.stopName.tsugiwaMode);
    o.Combo5->setCurrentIndex(s.stopName.tsugiwaFontMode);
    Click(o.Check5);

    // Page 4: every sound, both frames.
    Click(o.Option1[4]);
    TypeText(o.txtSelectSound[0], s.sound.routeSetSound);
    TypeText(o.txtSelectSound[1], s.sound.resetSound);
    Click(o.Option6[0]);
    Click(o.Option2[1]);
    // The text boxes are not numbered in the order of the page: 7 to 10 belong to the step sounds
    // and 3 to 6 to the sounds before the announcement.
    TypeText(o.txtSelectSound[7], s.sound.stepSound);
    o.Combo1->setCurrentIndex(s.sound.stepColumn);
    TypeText(o.txtSelectSound[8], s.sound.stepSound1);
    TypeText(o.txtSelectSound[9], s.sound.stepSound2);
    TypeText(o.txtSelectSound[10], s.sound.stepSound3);
    Click(o.Option5[0]);
    Click(o.Option7[1]);
    Click(o.Option2[3]);
    TypeText(o.txtSelectSound[3], s.sound.preSound);
    TypeText(o.txtSelectSound[4], s.sound.preSound1);
    TypeText(o.txtSelectSound[5], s.sound.preSound2);
    TypeText(o.txtSelectSound[6], s.sound.preSound3);

    // Page 5: the preview with a plug-in from the chooser, a fixed date.
    Click(o.Option1[5]);
    Click(o.chkUseSeiriPrev);
    // Opens the file chooser, which is answered with the plug-in path queued in `answers.files`.
    // Command7 below likewise takes its date from `answers.dates`.
    Click(o.Command1);
    Click(o.Option4[2]);
    Click(o.Command7);
}

// Lists the nine colours in the order EditEveryPage clicks their buttons: three for the labels,
// three for the digits, three for the stop name.
QList<QColor> PickedColors(const Settings& s)
{
    const BoardPanelSettings& p = s.boardPanel;
    const DigitSettings& d = s.digits;
    const StopNameSettings& n = s.stopName;
    return {Rgb(p.labelColorOff), Rgb(p.labelColorOn1), Rgb(p.labelColorOn2),  Rgb(d.digitBackColor),
            Rgb(d.digitUnlitColor), Rgb(d.digitLitColor), Rgb(n.stopBackColor), Rgb(n.stopForeColor),
            Rgb(n.tsugiwaColor)};
}

}  // namespace

class TestSettingsRoundTrip : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everySettingComesBack();
    void noAtTheCloseBoxKeepsTheOldFile();
};

// The sample plug-in has to exist because the round trip chooses it in the dialog and expects its
// path back.
void TestSettingsRoundTrip::initTestCase()
{
    QVERIFY2(QFileInfo::exists(SampleFolder() + QStringLiteral("/plugins/Simple.4SP")), qPrintable(SampleFolder()));
    RegisterJapaneseFontSubstitutions();
}

// Checks the round trip at three points: the file written at the first shutdown equals `expected`,
// the windows of a second program show its values, and that program's own shutdown writes the same
// bytes again.
void TestSettingsRoundTrip::everySettingComesBack()
{
    const Settings expected = Changed();
    // Every field is changed, so a field added to the settings' description
    // has to be edited here too.
    const QStringList changed = FieldTexts(expected);
    // Both lists come from the same function, so equal indexes mean the same field, and the index
    // in the message finds the field in the description.
    const QStringList defaults = FieldTexts(Settings{});
    for (qsizetype i = 0; i < changed.size(); ++i)
        QVERIFY2(changed[i] != defaults[i], qPrintable(QStringLiteral("field %1 keeps its default").arg(i)));
    Harness h;
    Answers answers;
    Answering answering(answers);
    {
        // The block ends the first program before its file is read and before the second program
        // starts.
        KaruteoApp app(h.config);
        app.Start();
        frmCtl& panel = app.panel();

        // The options, page by page, closed with OK from the panel's 設定...
        answers.options = [&](frmOption& o) { EditEveryPage(o, expected); };
        answers.colors = PickedColors(expected);
        answers.customColors = {{3, QColor(1, 2, 3)}};
        answers.files = {expected.preview.pluginPath};
        answers.dates = {QDate(2023, 12, 24)};
        Click(Control(panel, QStringLiteral("Command4")));
        // Looked at before the queues, because a dialog nobody answered explains best why a colour
        // or a date was left over.
        QVERIFY2(answers.unanswered.isEmpty(), qPrintable(answers.unanswered.join(QLatin1Char(' '))));
        // An empty queue shows that each answer prepared for it was asked for. A button that
        // opened no dialog would leave its answer behind.
        QVERIFY(answers.colors.isEmpty());
        QVERIFY(answers.files.isEmpty());
        QVERIFY(answers.dates.isEmpty());
        QVERIFY(!app.options().isVisible());
        QCOMPARE(app.options().txtSeiriPlgDir->text(), expected.preview.pluginPath);
        QCOMPARE(app.options().Label10->text(), expected.preview.fixedDate);

        // The panel: both sliders, the entry frame last double-clicked, the
        // late-night fare, the preview box, and where the windows stand.
        panel.HScroll1[0]->setValue(750);
        panel.HScroll1[1]->setValue(1200);
        QCOMPARE(Control<QLabel>(panel, QStringLiteral("Label1_0"))->text(), QStringLiteral("750"));
        QTest::mouseDClick(Control<PanelFrame>(panel, QStringLiteral("Frame1_0")), Qt::LeftButton, Qt::NoModifier,
                           QPoint(10, 150));
        // The order of the two double-clicks counts: frame 1 comes last, so it is the entry frame
        // that gets saved.
        QTest::mouseDClick(Control<PanelFrame>(panel, QStringLiteral("Frame1_1")), Qt::LeftButton, Qt::NoModifier,
                           QPoint(10, 150));
        QCOMPARE(panel.routeEntry().entryFrame(), 1);
        Click(Control(panel, QStringLiteral("Check2")));
        Click(Control(panel, QStringLiteral("Check4")));
        // The width shows that Check4 really opened the preview part, which the next start has to
        // restore.
        QCOMPARE(panel.width(), frmCtl::kPreviewOpenWidth);
        panel.move(200, 300);
        app.board().move(45, 30);

        // The cells' shared format, from a double-click on one of them.
        answers.formats = {{1, 2, 3}};
        QTest::mouseDClick(app.board().Degit[7], Qt::LeftButton);
        QVERIFY(answers.formats.isEmpty());
        // The double-click was on cell 7, so the new fill value in cell 30 shows that the format
        // went to the other cells too.
        QCOMPARE(app.board().Degit[30]->FillZero(), qint16(3));

        // The close box, answered Yes.
        answers.messages.clear();
        // The messages were cleared just before, so the list holds nothing but the closing
        // question.
        QVERIFY(panel.close());
        QCOMPARE(answers.messages, QStringList{QStringLiteral("カルテオを終了しますか？")});
        QCOMPARE(h.ended, 1);
    }

    const SettingsReadResult saved = SettingsFile::Read(h.SettingsPath());
    QCOMPARE(int(saved.status), int(SettingsReadResult::Status::Ok));
    // The groups are compared one at a time so that a failure names the group. The comparison of
    // the whole at the end also covers a group added later but not listed here.
    QCOMPARE(saved.settings.folders, expected.folders);
    QCOMPARE(saved.settings.boardPanel, expected.boardPanel);
    QCOMPARE(saved.settings.digits, expected.digits);
    QCOMPARE(saved.settings.stopName, expected.stopName);
    QCOMPARE(saved.settings.sound, expected.sound);
    QCOMPARE(saved.settings.preview, expected.preview);
    QCOMPARE(saved.settings.controlPanel, expected.controlPanel);
    QCOMPARE(saved.settings.boardPosition, expected.boardPosition);
    QCOMPARE(saved.settings.customColors, expected.customColors);
    QCOMPARE(saved.settings.cells, expected.cells);
    QVERIFY(saved.settings == expected);

    // The next start, from a copy, shut down the same way into that copy.
    Harness again;
    // The second program works on a copy because its shutdown writes the file again, and the first
    // file is needed untouched for the byte comparison at the end.
    QVERIFY(QFile::copy(h.SettingsPath(), again.SettingsPath()));
    {
        KaruteoApp app(again.config);
        app.Start();
        QVERIFY(again.messages.isEmpty());
        frmOption& o = app.options();
        frmCtl& panel = app.panel();
        Form1& board = app.board();

        QCOMPARE(o.Text2[0]->text(), expected.folders.fareFolder);
        QVERIFY(!o.Check1->isChecked());
        QVERIFY(o.Option3[1]->isChecked());
        QVERIFY(!o.Frame6[0]->isHidden() && o.Frame6[0]->isEnabled());
        QCOMPARE(o.Command8[2]->Color(), quint32(0x0000FF));
        QVERIFY(o.Combo4[3]->isEnabled());
        // The saved index 30 is the entry that reads 31.
        QCOMPARE(o.Combo4[4]->currentText(), QStringLiteral("31"));
        QCOMPARE(o.Combo6->currentIndex(), 2);
        QVERIFY(o.Option2[1]->isChecked());
        QCOMPARE(o.txtSelectSound[10]->text(), expected.sound.stepSound3);
        QVERIFY(!o.Frame10->isHidden() && o.Frame10->isEnabled());
        QCOMPARE(o.List1->count(), 6);
        QCOMPARE(o.Label10->text(), QStringLiteral("2023/12/24"));

        QCOMPARE(panel.pos(), QPoint(200, 300));
        QCOMPARE(panel.width(), frmCtl::kPreviewOpenWidth);
        QCOMPARE(panel.HScroll1[0]->value(), 750);
        QCOMPARE(Control<QLabel>(panel, QStringLiteral("Label1_1"))->text(), QStringLiteral("1200"));
        QVERIFY(panel.Check2->isChecked());
        QCOMPARE(panel.routeEntry().frontFrame(), 0);
        QCOMPARE(board.pos(), QPoint(45, 30));
        // The first slider's value is the strip's speed, so the restored 750 has to arrive in both
        // places.
        QCOMPARE(board.ChimeiCtl->Speed(), qint16(750));
        QCOMPARE(board.ChimeiCtl->TsugiwaMode(), qint16(2));
        QCOMPARE(board.ChimeiCtl->FontMode(), qint16(3));
        QVERIFY(board.ChimeiCtl->TsugiwaBold());
        QCOMPARE(board.Degit[12]->ZeroMode(), qint16(2));
        QCOMPARE(board.Degit[12]->DegitForeColor(), quint32(0x0000FF));
        QVERIFY(board.lblSeiriNum[1]->isHidden());
        // The text is set even though the labels are hidden, so they are right as soon as they are
        // switched on again.
        QCOMPARE(board.lblSeiriNum[2]->text(), QStringLiteral("０２"));

        // Has to stay alive until close() returns, as it answers the question that close() asks.
        DialogRunner::Scoped yes(AnswerYes);
        QVERIFY(panel.close());
    }
    // Everything came back: the second shutdown writes the same bytes.
    QCOMPARE(ReadAll(again.SettingsPath()), ReadAll(h.SettingsPath()));
}

// Makes an unsaved change and answers the closing question with No. The panel has to stay open,
// the program must not end, and the file has to keep its bytes.
void TestSettingsRoundTrip::noAtTheCloseBoxKeepsTheOldFile()
{
    Harness h;
    Settings before;
    before.folders.fareFolder = QStringLiteral("/前回");
    // Write gives a value that tests false on success, hence the negation.
    QVERIFY(!SettingsFile::Write(h.SettingsPath(), before));
    const QByteArray bytes = ReadAll(h.SettingsPath());

    KaruteoApp app(h.config);
    app.Start();
    QCOMPARE(app.options().Text2[0]->text(), QStringLiteral("/前回"));
    app.options().Text2[0]->setText(QStringLiteral("/今回"));
    DialogRunner::Scoped no([](QDialog& dialog) {
        // The cast holds because the closing question is the one dialog opened while this answer
        // is in force.
        auto& box = static_cast<QMessageBox&>(dialog);
        box.button(QMessageBox::No)->click();
        return box.result();
    });
    QVERIFY(!app.panel().close());
    QVERIFY(app.panel().isVisible());
    QCOMPARE(h.ended, 0);
    QCOMPARE(ReadAll(h.SettingsPath()), bytes);
}

QTEST_MAIN(TestSettingsRoundTrip)
#include "tst_settingsroundtrip.moc"
