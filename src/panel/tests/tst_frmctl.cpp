// The control panel's own handlers and its wiring of the engine: load and
// shutdown, the sliders, the preview toggle and copy, the options and version
// boxes, the backlight buttons, reset, stepping, display clear, the tape
// buttons and the settings block.

#include "PanelFakes.h"

#include "DialogRunner.h"
#include "Dlg110.h"
#include "Rz4.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QtTest>

namespace {

// What a message box showed, and the answer the test gave it.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Answers every message box with `answer` and records it.
DialogRunner::Runner Answer(QList<ShownBox>& shown, QMessageBox::StandardButton answer, CallLog* log = nullptr)
{
    // The list is captured by reference, so it has to outlive the runner; the tests declare it
    // before the Scoped object. The log is optional, and a null pointer leaves the question out of
    // it.
    return [&shown, answer, log](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        if (!box)
            return int(QDialog::Rejected);
        // Recorded before the answer is clicked, while the box is still as the panel set it up.
        shown << ShownBox{box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        if (log)
            *log << QStringLiteral("ask(%1)").arg(box->text());
        // button() gives null when the box does not offer the wanted answer. Nothing is clicked
        // then, and the result stays what it was.
        QAbstractButton* button = box->button(answer);
        if (button)
            button->click();
        // After the click the result is the code of the standard button, such as Yes or No, not
        // the Accepted or Rejected of a plain dialog.
        return box->result();
    };
}

// QImage compares the format along with the pixels, so expected pictures are made in RGB32 and
// images from the clipboard are converted to it before they are compared.
QImage White(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A plug-in that draws one filled 5 x 5 box at (10, 10) on a 40 x 30 ticket.
const QByteArray kBoxPlugin =
    "[Plugin]\n"
    "Format = 1\n"
    "PreviewWidth = 40\n"
    "PreviewHeight = 30\n"
    "\n"
    "[Box]\n"
    "X = 10\n"
    "Y = 10\n"
    "Width = 5\n"
    "Height = 5\n"
    "Fill = 1\n";

}  // namespace

// Each test builds a PanelRig of its own, so board, sounds, options and files start afresh, while
// the clipboard is shared by the whole process. Showing the panel runs its load step, which writes
// to the log; tests that compare a whole log either clear it after Show or never show the panel. A
// slot ending in _data supplies the rows for the slot named before that ending.
class TestFrmCtl : public QObject {
    Q_OBJECT

private slots:
    void loadTitlesTheBoardAndInitsTheTape();
    void loadWithoutSpeech();
    void loadRunsOnce();
    void closingAnsweredNo();
    void closingAnsweredYes();
    void closingAsksOnlyOnce();
    void sliderShowsItsValueAndSetsBoth_data();
    void sliderShowsItsValueAndSetsBoth();
    void sliderLeftEndIsTheLargerValue();
    void sliderChangesWhenTheThumbIsLetGo();
    void previewToggle();
    void versionText();
    void versionBox();
    void copyBlankPreview();
    void copyDrawnPreview();
    void rightClickPopsTheMenu();
    void drawTicketThroughThePlugin();
    void resizePreview();
    void optionsButton();
    void optionsButtonWhileCleared();
    void optionsButtonKeepsTheFirstStopWithoutPrefix_data();
    void optionsButtonKeepsTheFirstStopWithoutPrefix();
    void backlightButtons();
    void enabledStatesAroundAReset();
    void refusedResetMessage();
    void stepButtons();
    void displayClearLocksAndRestores();
    void lateNightBoxDoublesFares();
    void companyChoiceReachesTheTicket();
    void companiesOnTheList();
    void tapeButtons();
    void tapeAdjustOwnedByThePanel();
    void getCtrlDataInfo();
    void setCtrlDataInfoOrderAndReactions();
    void setCtrlDataInfoSameValuesRunNothing();
    void setCtrlDataInfoHoldsValuesInRange();
    void setCtrlDataInfoRefusesOtherValues_data();
    void setCtrlDataInfoRefusesOtherValues();
};

// The program name in the title is the one the rig sets in its constructor, before the panel is
// shown. A non-null speech pointer proves that the tape called the factory, since the factory is
// what sets it.
void TestFrmCtl::loadTitlesTheBoardAndInitsTheTape()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    QCOMPARE(rig.host.boardCaption, QStringLiteral("カルテオ - 型番:B123"));
    QCOMPARE(rig.panel.grpTav_Tape->title(), QStringLiteral("音合使用可"));
    QVERIFY(rig.panel.grpTav_Tape->isEnabled());
    QVERIFY(rig.speech);
    // The buttons wait for the first route's announcements.
    QVERIFY(!rig.panel.cmdTapeNext->isEnabled());
}

// Without speech the rig passes an empty factory. The tape then has no engine, and the frame must
// keep the disabled state it was built with.
void TestFrmCtl::loadWithoutSpeech()
{
    PanelRig rig(false);
    QVERIFY(rig.Show());
    QCOMPARE(rig.panel.grpTav_Tape->title(), QStringLiteral("音合使用不可"));
    QVERIFY(!rig.panel.grpTav_Tape->isEnabled());
}

// Load is requested three times, once directly and twice by showing the panel, but the board may
// be titled only once.
void TestFrmCtl::loadRunsOnce()
{
    PanelRig rig;
    rig.panel.Form_Load();
    QVERIFY(rig.Show());
    rig.panel.hide();
    QVERIFY(rig.Show());
    QCOMPARE(rig.log.count(QStringLiteral("host.SetBoardCaption(カルテオ - 型番:B123)")), 1);
}

// A refused close must leave everything running. The log is cleared after the panel is shown, so
// the single entry expected at the end proves that no shutdown step ran, not even the blanking of
// the board.
void TestFrmCtl::closingAnsweredNo()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    rig.log.clear();
    QList<ShownBox> shown;
    DialogRunner::Scoped runner(Answer(shown, QMessageBox::No, &rig.log));
    QVERIFY(!rig.panel.close());
    QVERIFY(rig.panel.isVisible());
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QStringLiteral("カルテオの終了確認"));
    QCOMPARE(shown[0].text, QStringLiteral("カルテオを終了しますか？"));
    QCOMPARE(shown[0].icon, QMessageBox::Question);
    QCOMPARE(shown[0].buttons, QMessageBox::Yes | QMessageBox::No);
    // Nothing else: the strip, the sounds, the tape and the settings run on.
    QCOMPARE(rig.log, QStringList{QStringLiteral("ask(カルテオを終了しますか？)")});
    // The log alone cannot show that the panel's own resources survived. The key outlines must
    // still exist, and the tape must still reach its engine when its stop button's handler is
    // called.
    QVERIFY(!rig.panel.keyRegions()[0].isEmpty());
    rig.panel.cmdTapeStop_Click();
    QCOMPARE(rig.log.last(), QStringLiteral("speech.Stop()"));
}

void TestFrmCtl::closingAnsweredYes()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    rig.log.clear();
    // The key outlines are released between the board's DeleteRgn and the
    // closing of the sounds.
    bool regionsAtDeleteRgn = false;
    // Both flags start with the value that fails the test, so a hook that is never called cannot
    // pass unnoticed.
    bool regionsAtCloseSounds = true;
    rig.host.onDeleteRgn = [&] { regionsAtDeleteRgn = !rig.panel.keyRegions()[0].isEmpty(); };
    rig.host.onCloseAllSounds = [&] {
        // Set to false first and then combined over all outlines, so that a single one left over
        // makes it true.
        regionsAtCloseSounds = false;
        for (const QRegion& r : rig.panel.keyRegions())
            regionsAtCloseSounds |= !r.isEmpty();
    };
    QList<ShownBox> shown;
    DialogRunner::Scoped runner(Answer(shown, QMessageBox::Yes, &rig.log));
    QVERIFY(rig.panel.close());
    // Fixes the whole order of the shutdown: the question, the blank board, the release of the
    // outlines, the sounds and the speech engine, then both saves and the end. The engine is
    // destroyed at "speech released", so rig.speech must not be used after the close.
    QCOMPARE(rig.log, (QStringList{
                          QStringLiteral("ask(カルテオを終了しますか？)"),
                          QStringLiteral("board.SetChimei()"),
                          QStringLiteral("host.DeleteRgn()"),
                          QStringLiteral("host.CloseAllSounds()"),
                          QStringLiteral("speech released"),
                          QStringLiteral("host.SaveSettings()"),
                          QStringLiteral("host.SaveVoiceSettings()"),
                          QStringLiteral("host.EndProgram()"),
                      }));
    QVERIFY(regionsAtDeleteRgn);
    QVERIFY(!regionsAtCloseSounds);
}

// Calls Form_QueryUnload directly and makes the second request from inside the first, through the
// hook that runs when the board is blanked.
void TestFrmCtl::closingAsksOnlyOnce()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    QList<ShownBox> shown;
    DialogRunner::Scoped runner(Answer(shown, QMessageBox::Yes));
    // A second close request arriving while the strip is being cleared (the
    // strip yields to the event loop) asks nothing and ends nothing twice.
    bool nested = true;
    // The inner call has to return false before it reaches the board, or the hook would call
    // itself again without end. As nested starts out true, a hook that never runs fails the test.
    rig.board.onSetChimei = [&](const QString&) { nested = rig.panel.Form_QueryUnload(); };
    QVERIFY(rig.panel.Form_QueryUnload());
    QVERIFY(!nested);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(rig.log.count(QStringLiteral("host.EndProgram()")), 1);
}

void TestFrmCtl::sliderShowsItsValueAndSetsBoth_data()
{
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("label0");
    QTest::addColumn<QString>("label1");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("wait");

    QTest::newRow("speed") << 0 << 250 << "250"
                           << "0" << 250 << 0;
    QTest::newRow("speed at its top") << 0 << 2000 << "2000"
                                      << "0" << 2000 << 0;
    // Moving either bar sends both values. Here the pause goes to 1500, and the speed is sent
    // along unchanged at its start value of 1.
    QTest::newRow("pause re-sends the speed") << 1 << 1500 << "1"
                                              << "1500" << 1 << 1500;
    QTest::newRow("pause at its top") << 1 << 3000 << "1"
                                      << "3000" << 1 << 3000;
}

// The panel is not shown, so the log holds nothing but the two calls of the bar. setValue takes
// effect at once, because switched-off tracking holds a value back only while the thumb is
// dragged. The rows avoid the start values, for which the bar would report no change.
void TestFrmCtl::sliderShowsItsValueAndSetsBoth()
{
    QFETCH(int, bar);
    QFETCH(int, value);
    QFETCH(QString, label0);
    QFETCH(QString, label1);
    QFETCH(int, speed);
    QFETCH(int, wait);
    PanelRig rig;
    rig.panel.HScroll1[static_cast<size_t>(bar)]->setValue(value);
    QCOMPARE(rig.panel.Label1[0]->text(), label0);
    QCOMPARE(rig.panel.Label1[1]->text(), label1);
    QCOMPARE(rig.log, (QStringList{QStringLiteral("host.SetChimeiSpeed(%1)").arg(speed),
                                   QStringLiteral("host.SetChimeiScrollStartWait(%1)").arg(wait)}));
}

void TestFrmCtl::sliderLeftEndIsTheLargerValue()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    // The bar is 96 pixels wide and 12 high, so 3 pixels from either end is well inside an arrow.
    QScrollBar* speed = rig.panel.HScroll1[0];
    // The arrow at the left end raises the value, the one at the right lowers it.
    QTest::mouseClick(speed, Qt::LeftButton, {}, QPoint(3, speed->height() / 2));
    QCOMPARE(speed->value(), 2);
    QCOMPARE(rig.panel.Label1[0]->text(), QStringLiteral("2"));
    QTest::mouseClick(speed, Qt::LeftButton, {}, QPoint(speed->width() - 3, speed->height() / 2));
    QCOMPARE(speed->value(), 1);
    QCOMPARE(rig.host.speeds, (QList<qint16>{2, 1}));
    // The pause never moved, but it is sent with each change of the speed, hence two zeros.
    QCOMPARE(rig.host.waits, (QList<qint32>{0, 0}));
    // The trough left of the thumb pages toward the larger values. The arrow
    // keys are the console's (データ戻し, データ送り), not the bar's.
    QTest::mouseClick(speed, Qt::LeftButton, {}, QPoint(20, speed->height() / 2));
    // At value 1 the thumb rests at the right end, so x = 20 lies in the trough, past the left
    // arrow. One page of 100 turns 1 into 101.
    QCOMPARE(speed->value(), 101);
    QTest::keyClick(speed, Qt::Key_Left);
    QTest::keyClick(speed, Qt::Key_Right);
    QCOMPARE(speed->value(), 101);
    // Built by hand as one notch upwards, an angle delta of 120. Only a rise is checked, because
    // the number of steps per notch depends on the application's wheel setting.
    QWheelEvent wheelUp(QPointF(20, 6), speed->mapToGlobal(QPointF(20, 6)), QPoint(), QPoint(0, 120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(speed, &wheelUp);
    QVERIFY(speed->value() > 101);
}

void TestFrmCtl::sliderChangesWhenTheThumbIsLetGo()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    QScrollBar* speed = rig.panel.HScroll1[0];
    // The thumb's place has to be asked of the style, which needs the bar's state in an option.
    // QScrollBar's own method for filling one is protected, so the fields are copied here;
    // initFrom brings the size and the right-to-left direction.
    QStyleOptionSlider option;
    option.initFrom(speed);
    option.orientation = speed->orientation();
    option.minimum = speed->minimum();
    option.maximum = speed->maximum();
    option.sliderPosition = speed->sliderPosition();
    option.sliderValue = speed->value();
    option.singleStep = speed->singleStep();
    option.pageStep = speed->pageStep();
    const QRect thumb =
        speed->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, speed);
    QVERIFY(!thumb.isEmpty());

    // Dragged toward the left, the larger values: the strip and the label
    // wait for the thumb to be let go, then change once.
    QTest::mousePress(speed, Qt::LeftButton, {}, thumb.center());
    QTest::mouseMove(speed, thumb.center() - QPoint(20, 0));
    QTest::mouseMove(speed, thumb.center() - QPoint(40, 0));
    // While the button is held, sliderPosition follows the mouse, but value, the label and the
    // host must still be at the old setting.
    QVERIFY(speed->sliderPosition() > 1);
    QCOMPARE(rig.panel.Label1[0]->text(), QStringLiteral("1"));
    QVERIFY(rig.host.speeds.isEmpty());
    QTest::mouseRelease(speed, Qt::LeftButton, {}, thumb.center() - QPoint(40, 0));
    // The value reached depends on the thumb's size in the current style, so it is read back and
    // not written as a number. The list with one entry then proves that no place passed on the way
    // was sent.
    const int dropped = speed->value();
    QVERIFY(dropped > 1);
    QCOMPARE(rig.panel.Label1[0]->text(), QString::number(dropped));
    QCOMPARE(rig.host.speeds, QList<qint16>{qint16(dropped)});
    QCOMPARE(rig.host.waits, QList<qint32>{0});
}

void TestFrmCtl::previewToggle()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    rig.panel.move(300, 200);
    // Remembered in order to check that the window grows and shrinks at its right side, leaving
    // the left edge where it was.
    const int left = rig.panel.x();
    QTest::mouseClick(rig.panel.Check4, Qt::LeftButton);
    QVERIFY(rig.panel.Check4->isChecked());
    // Opening changes the width alone, from 359 to 600; the height is 173 in both states.
    QCOMPARE(rig.panel.width(), 600);
    QCOMPARE(rig.panel.height(), 173);
    QCOMPARE(rig.panel.Check4->text(), QStringLiteral("<<"));
    QCOMPARE(rig.panel.Check4->toolTip(), QStringLiteral("整理券プレビューを隠します"));
    QCOMPARE(rig.panel.x(), left);
    // Everything of the preview now lies inside the window.
    QVERIFY(rig.panel.rect().contains(rig.panel.picSeirikenPrev->geometry()));
    // The list covers x 362 to 561 and y 144 to 163, so it fits the open window of 600 x 173,
    // though it lay wholly outside the closed one.
    QVERIFY(rig.panel.rect().contains(rig.panel.Combo1->geometry()));
    QVERIFY(rig.panel.rect().contains(rig.panel.Label4->geometry()));

    QTest::mouseClick(rig.panel.Check4, Qt::LeftButton);
    QVERIFY(!rig.panel.Check4->isChecked());
    QCOMPARE(rig.panel.width(), 359);
    QCOMPARE(rig.panel.Check4->text(), QStringLiteral(">>"));
    QCOMPARE(rig.panel.Check4->toolTip(), QStringLiteral("整理券プレビューを開きます"));
    QCOMPARE(rig.panel.x(), left);
    // Equal limits mean that the size is fixed again after the toggle, so the user cannot uncover
    // the preview by dragging the window's edge.
    QCOMPARE(rig.panel.minimumWidth(), rig.panel.maximumWidth());
}

// Needs no shown window, as the text is put together on request. Lines end in CR LF, and the third
// is empty.
void TestFrmCtl::versionText()
{
    PanelRig rig;
    QCOMPARE(rig.panel.VersionText(), QStringLiteral("機種：B123\r\n"
                                                     "バージョン：4.0.0  ServiceRelease 1\r\n"
                                                     "\r\n"
                                                     "配布：カルテオ プロジェクト\r\n"
                                                     "開発：カルテオ開発チーム 2026\r\n"));
    // The rig's fixed date and its clock both lie in 2026, so the first comparison cannot tell
    // which of them supplies the year. Moving just the clock to 2031 does.
    rig.clock.now = QDateTime(QDate(2031, 1, 1), QTime(0, 0));
    rig.panel.SetProgramName(QStringLiteral("karuteo"));
    const QStringList lines = rig.panel.VersionText().split(QStringLiteral("\r\n"));
    QCOMPARE(lines.first(), QStringLiteral("機種：karuteo"));
    // Counted from 0 with the empty line included: model, version, empty, distribution,
    // development.
    QCOMPARE(lines[4], QStringLiteral("開発：カルテオ開発チーム 2031"));
}

// The dialog is examined from inside the runner, while it is open. The variables start with values
// that fail the test, so it cannot pass when no box appears.
void TestFrmCtl::versionBox()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    rig.log.clear();
    QString shownText;
    QWidget* owner = nullptr;
    bool boardEnabledMeanwhile = true;
    // A dialog of another type is turned away without being recorded, which leaves shownText empty
    // and fails the comparison below.
    DialogRunner::Scoped runner([&](QDialog& dialog) {
        auto* box = qobject_cast<Dlg110*>(&dialog);
        if (!box)
            return int(QDialog::Rejected);
        shownText = box->textLabel()->text();
        owner = box->parentWidget();
        boardEnabledMeanwhile = rig.host.boardEnabled;
        box->accept();
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(rig.panel.Command8, Qt::LeftButton);
    // The box shows the text in the form DisplayText gives it, so the expected value takes the
    // same route and is not compared with VersionText directly.
    QCOMPARE(shownText, Dlg110::DisplayText(rig.panel.VersionText()));
    QCOMPARE(owner, &rig.panel);
    QVERIFY(!boardEnabledMeanwhile);
    QVERIFY(rig.host.boardEnabled);
    QCOMPARE(rig.log, (QStringList{QStringLiteral("host.SetBoardEnabled(false)"),
                                   QStringLiteral("host.SetBoardEnabled(true)")}));
}

// Goes through the menu's action, so the connection to the copy handler is tested as well. A
// preview that nothing was drawn on still gives a white picture in its full starting size.
void TestFrmCtl::copyBlankPreview()
{
    PanelRig rig;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Something older is placed on the clipboard first, so the test can see that the copy replaces
    // it and does not merely add an image.
    clipboard->setText(QStringLiteral("earlier"));
    rig.panel.MnuHideCopy->trigger();
    QCOMPARE(clipboard->image().convertToFormat(QImage::Format_RGB32), White(220, 93));
    QVERIFY(clipboard->text().isEmpty());
}

void TestFrmCtl::copyDrawnPreview()
{
    PanelRig rig;
    rig.panel.ResizePreview(8, 6);
    // The pixel lies off the centre in a picture that is not square, so a mirrored or turned copy
    // would not match.
    rig.panel.picSeirikenPrev->picture().setPixel(3, 2, qRgb(0, 0, 0));
    rig.panel.MnuHideCopy_Click();
    QImage expected = White(8, 6);
    expected.setPixel(3, 2, qRgb(0, 0, 0));
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), expected);
}

void TestFrmCtl::rightClickPopsTheMenu()
{
    PanelRig rig;
    // Opens the preview before the window is shown; closed, the picture would lie outside the
    // window and could not be clicked as a user would.
    rig.panel.Check4->setChecked(true);
    QVERIFY(rig.Show());
    QTest::mouseClick(rig.panel.picSeirikenPrev, Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(!rig.panel.MnuHide->isVisible());
    QTest::mouseClick(rig.panel.picSeirikenPrev, Qt::RightButton, {}, QPoint(20, 20));
    QVERIFY(rig.panel.MnuHide->isVisible());
    // The menu opens at the pointer: the position travels in screen coordinates from the picture's
    // MouseDown signal through the handler to the menu.
    QCOMPARE(rig.panel.MnuHide->pos(), rig.panel.picSeirikenPrev->mapToGlobal(QPoint(20, 20)));
    rig.panel.MnuHide->hide();
}

// Covers the drawing calls first one by one, then the path that a reset and a step take through
// them. The plug-in draws without any text, so the expected picture can be given pixel by pixel.
void TestFrmCtl::drawTicketThroughThePlugin()
{
    PanelRig rig;
    rig.WriteFile(QStringLiteral("box.4SP"), kBoxPlugin);
    rig.panel.ResizePreview(40, 30);
    // Filled with red so that the following check proves the clearing; a new preview is white
    // already.
    rig.panel.picSeirikenPrev->picture().fill(Qt::red);
    rig.panel.ClearPreview();
    QCOMPARE(rig.panel.picSeirikenPrev->picture(), White(40, 30));

    TicketRequest request;
    request.pluginPath = rig.dir.filePath(QStringLiteral("box.4SP"));
    request.stopName = QStringLiteral("駅前");
    rig.panel.DrawTicket(request);
    rig.panel.RefreshPreview();
    QImage expected = White(40, 30);
    // The box covers x and y from 10 to 14, 25 pixels in all, as both its place and its size are
    // given in the plug-in.
    for (int y = 10; y < 15; ++y)
        for (int x = 10; x < 15; ++x)
            expected.setPixel(x, y, qRgb(0, 0, 0));
    QCOMPARE(rig.panel.picSeirikenPrev->picture(), expected);

    // The composition clears the picture each time and draws only while the
    // preview is switched on.
    rig.WriteRoute12();
    rig.options.useTicketPreview = true;
    rig.options.pluginPath = request.pluginPath;
    rig.ResetByKeypad(QStringLiteral("12"), QStringLiteral("1"));
    QCOMPARE(rig.panel.picSeirikenPrev->picture(), expected);
    rig.options.useTicketPreview = false;
    // With the preview switched off, the step still wipes the old ticket, so a stale one never
    // stays beside a new stop.
    rig.panel.Command2_Click(1);
    QCOMPARE(rig.panel.picSeirikenPrev->picture(), White(40, 30));
}

void TestFrmCtl::resizePreview()
{
    PanelRig rig;
    rig.panel.ResizePreview(96, 116);
    QCOMPARE(rig.panel.picSeirikenPrev->size(), QSize(96, 116));
    QCOMPARE(rig.panel.picSeirikenPrev->picture(), White(96, 116));
    // Resizing keeps the top left corner: 5415 and 390 twips are pixels 361 and 26, as when the
    // panel was built.
    QCOMPARE(rig.panel.picSeirikenPrev->pos(), QPoint(361, 26));
    // A size no picture can have still leaves a picture to copy.
    rig.panel.ResizePreview(0, -5);
    QCOMPARE(rig.panel.picSeirikenPrev->picture().size(), QSize(1, 1));
}

// The dialog has to run with both the board and the panel disabled. Once both are enabled again,
// the current stop is drawn afresh so that changed options show at once.
void TestFrmCtl::optionsButton()
{
    PanelRig rig;
    rig.WriteRoute12();
    QVERIFY(rig.Show());
    // Section 2 selects the second record, so the redraw can be told apart from a fall back to the
    // first stop.
    rig.ResetByKeypad(QStringLiteral("12"), QStringLiteral("2"));
    rig.log.clear();
    bool panelEnabledMeanwhile = true;
    // Looks at the panel while the dialog is open, the only time when it is expected to be
    // disabled.
    rig.host.onOptionsDialog = [&] { panelEnabledMeanwhile = rig.panel.isEnabled(); };
    QTest::mouseClick(rig.panel.Command4, Qt::LeftButton);
    QVERIFY(!panelEnabledMeanwhile);
    QVERIFY(rig.panel.isEnabled());
    // The board is given back before it is redrawn, and the redraw blanks it before writing the
    // name.
    QCOMPARE(rig.log, (QStringList{
                          QStringLiteral("host.SetBoardEnabled(false)"),
                          QStringLiteral("host.ShowOptionsDialog()"),
                          QStringLiteral("host.SetBoardEnabled(true)"),
                          QStringLiteral("board.SetChimei()"),
                          QStringLiteral("board.SetChimei(市役所前)"),
                      }));
    // Controls disabled before stay so; the others come back.
    QVERIFY(!rig.panel.cmdTapeNext->isEnabled());
    QVERIFY(rig.panel.Command2[1]->isEnabled());
}

void TestFrmCtl::optionsButtonWhileCleared()
{
    PanelRig rig;
    rig.WriteRoute12();
    QVERIFY(rig.Show());
    rig.ResetByKeypad(QStringLiteral("12"), QStringLiteral("1"));
    QTest::mouseClick(rig.panel.Check1, Qt::LeftButton);
    // Drops the names recorded so far, so that the list below holds only what the options button
    // caused.
    rig.board.chimei.clear();
    rig.panel.Command4_Click();
    // The cleared board stays blank; its release draws the stop again.
    QCOMPARE(rig.board.chimei, QStringList{QString()});
    QTest::mouseClick(rig.panel.Check1, Qt::LeftButton);
    QCOMPARE(rig.board.shownName(), QStringLiteral("駅前"));
}

// Drawing the first record is expected to use mode 0 whatever the option says; every later record
// uses the chosen mode.
void TestFrmCtl::optionsButtonKeepsTheFirstStopWithoutPrefix_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("modeWhenDrawn");

    QTest::newRow("first record: no 次は") << QStringLiteral("1") << QStringLiteral("駅前") << 0;
    QTest::newRow("second record: the chosen 次は") << QStringLiteral("2") << QStringLiteral("市役所前") << 2;
}

void TestFrmCtl::optionsButtonKeepsTheFirstStopWithoutPrefix()
{
    QFETCH(QString, section);
    QFETCH(QString, name);
    QFETCH(int, modeWhenDrawn);
    PanelRig rig;
    rig.options.tsugiwaMode = 2;
    rig.WriteRoute12();
    QVERIFY(rig.Show());
    rig.ResetByKeypad(QStringLiteral("12"), section);
    QCOMPARE(rig.board.tsugiwaMode, 2);

    QList<int> modes;
    rig.board.chimei.clear();
    // Notes the mode at the moment of each drawing. Reading it afterwards would not do, since it
    // is back at 2 by then in both rows.
    rig.board.onSetChimei = [&](const QString&) { modes << rig.board.tsugiwaMode; };
    QTest::mouseClick(rig.panel.Command4, Qt::LeftButton);
    QCOMPARE(rig.board.chimei, (QStringList{QString(), name}));
    // The first entry belongs to the blanking, the last to the drawing of the name.
    QCOMPARE(modes.last(), modeWhenDrawn);
    // The option is in force again for the next stop.
    QCOMPARE(rig.board.tsugiwaMode, 2);
}

void TestFrmCtl::backlightButtons()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    rig.log.clear();
    QTest::mouseClick(rig.panel.Option4[1], Qt::LeftButton);
    QVERIFY(rig.panel.BacklightSelected(1));
    QVERIFY(!rig.panel.BacklightSelected(0));
    QTest::mouseClick(rig.panel.Option4[2], Qt::LeftButton);
    // Choosing the state already chosen changes nothing.
    QTest::mouseClick(rig.panel.Option4[2], Qt::LeftButton);
    // A click on the checked button of an exclusive group does not uncheck it, so no toggled
    // signal is sent and no handler runs.
    QVERIFY(rig.panel.Option4[2]->isChecked());
    QTest::mouseClick(rig.panel.Option4[0], Qt::LeftButton);
    // Four clicks, three calls. The buttons being switched off leave no entry either, because
    // Connect passes on only the one that comes on.
    QCOMPARE(rig.log, (QStringList{QStringLiteral("host.ApplyBacklight(1)"), QStringLiteral("host.ApplyBacklight(2)"),
                                   QStringLiteral("host.ApplyBacklight(0)")}));
    QVERIFY(rig.panel.BacklightSelected(0));
}

void TestFrmCtl::enabledStatesAroundAReset()
{
    PanelRig rig;
    rig.WriteRoute12();
    // The announcement file is named after the route, 12 followed by tp.csv, and is written in
    // code page 932. Having it is what lets the tape buttons become enabled by the reset.
    rig.WriteFile(QStringLiteral("12tp.csv"),
                  Cp932::Encode(QStringLiteral("ご乗車ありがとうございます,0,0\r\n次は市役所前,1,0\r\n")));
    QVERIFY(rig.Show());
    QVERIFY(!rig.panel.Check1->isEnabled());
    QVERIFY(!rig.panel.Command2[0]->isEnabled());
    QVERIFY(!rig.panel.Command2[1]->isEnabled());
    QVERIFY(!rig.panel.cmdTapeNext->isEnabled());

    // Goes through the real keys: swap to the keypad, route key, 1, 2, section key, 1, reset.
    rig.ResetByKeypad(QStringLiteral("12"), QStringLiteral("1"));
    QVERIFY(rig.panel.Check1->isEnabled());
    QVERIFY(rig.panel.Command2[0]->isEnabled());
    QVERIFY(rig.panel.Command2[1]->isEnabled());
    QVERIFY(rig.panel.grpTav_Tape->isEnabled());
    for (GraphicalButton* b :
         {rig.panel.cmdTapeBack, rig.panel.cmdTapeNext, rig.panel.cmdTapeStop, rig.panel.cmdTapeSet})
        QVERIFY(b->isEnabled());
    // The notice that the route is being chosen is drawn first and the stop's name after it.
    QCOMPARE(rig.board.chimei, (QStringList{QStringLiteral("系統選別中"), QStringLiteral("駅前")}));
    // The rig fills column c of a stop with base + c, so the first stop, with base 100, shows 101
    // in cell 1 and 130 in cell 30.
    QCOMPARE(rig.board.cell(1).toInt(), 101);
    QCOMPARE(rig.board.cell(30).toInt(), 130);
    // The reset played the route-setting sound after the key sounds.
    QCOMPARE(rig.sound.played.last(), (PlayedSound{QStringLiteral("s0.wav"), QStringLiteral("S1")}));
}

// No fare file exists for route 99, so the reset has to be refused with one message and must not
// unlock the driving buttons.
void TestFrmCtl::refusedResetMessage()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    QList<ShownBox> shown;
    DialogRunner::Scoped runner(Answer(shown, QMessageBox::Ok));
    rig.ResetByKeypad(QStringLiteral("99"), QStringLiteral("1"));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QStringLiteral("指定した系統のデータがありません..."));
    QCOMPARE(shown[0].title, QStringLiteral("カルテオ"));
    QCOMPARE(shown[0].icon, QMessageBox::NoIcon);
    QCOMPARE(shown[0].buttons, QMessageBox::Ok);
    QVERIFY(!rig.panel.Check1->isEnabled());
    QVERIFY(!rig.panel.Command2[1]->isEnabled());
    // The panel's own message box answers to the engine directly too.
    rig.panel.ShowMessage(QStringLiteral("テスト"));
    QCOMPARE(shown.last().text, QStringLiteral("テスト"));
}

void TestFrmCtl::stepButtons()
{
    PanelRig rig;
    rig.WriteRoute12();
    QVERIFY(rig.Show());
    rig.ResetByKeypad(QStringLiteral("12"), QStringLiteral("1"));
    QTest::mouseClick(rig.panel.Command2[1], Qt::LeftButton);
    QCOMPARE(rig.board.shownName(), QStringLiteral("市役所前"));
    // The second stop has base 200, so its fifth column holds 205. That proves that the fares
    // moved on together with the name.
    QCOMPARE(rig.board.cell(5).toInt(), 205);
    QCOMPARE(rig.sound.played.last(), (PlayedSound{QStringLiteral("s7.wav"), QStringLiteral("S2")}));
    QTest::mouseClick(rig.panel.Command2[1], Qt::LeftButton);
    QCOMPARE(rig.board.shownName(), QStringLiteral("終点"));
    // At the last stop forward does nothing at all.
    const int plays = rig.sound.played.size();
    QTest::mouseClick(rig.panel.Command2[1], Qt::LeftButton);
    // A step that is refused must be silent too, so the number of sounds is compared and not just
    // the name on the board.
    QCOMPARE(rig.sound.played.size(), plays);
    QTest::mouseClick(rig.panel.Command2[0], Qt::LeftButton);
    QCOMPARE(rig.board.shownName(), QStringLiteral("市役所前"));
    // The index counts from 0: 1 is the second of the three stops.
    QCOMPARE(rig.panel.session().currentIndex(), qint16(1));
}

// Display clear is a lock that the same button releases. The test checks what is locked, that
// Check1 itself stays usable, and that the release restores both the stop and the controls.
void TestFrmCtl::displayClearLocksAndRestores()
{
    PanelRig rig;
    rig.WriteRoute12();
    rig.WriteFile(QStringLiteral("12tp.csv"), Cp932::Encode(QStringLiteral("ご乗車ありがとうございます,0,0\r\n")));
    QVERIFY(rig.Show());
    rig.ResetByKeypad(QStringLiteral("12"), QStringLiteral("1"));
    QTest::mouseClick(rig.panel.Check1, Qt::LeftButton);
    QVERIFY(rig.panel.Check1->isChecked());
    QVERIFY(rig.panel.session().displayCleared());
    // Both entry frames are locked, the hidden one included.
    QVERIFY(!rig.panel.Frame1[0]->isEnabled());
    QVERIFY(!rig.panel.Frame1[1]->isEnabled());
    QVERIFY(!rig.panel.Command2[0]->isEnabled());
    QVERIFY(!rig.panel.Command2[1]->isEnabled());
    QVERIFY(!rig.panel.grpTav_Tape->isEnabled());
    QVERIFY(!rig.panel.Frame6->isEnabled());
    // The box and the bars are children of Frame6 and are disabled through it.
    QVERIFY(!rig.panel.Check2->isEnabled());
    QVERIFY(!rig.panel.HScroll1[0]->isEnabled());
    QVERIFY(rig.panel.Check1->isEnabled());
    QCOMPARE(rig.board.shownName(), QString());
    QCOMPARE(rig.board.cell(1).toString(), QString());
    // A key press cannot reach the locked keypad.
    const int plays = rig.sound.played.size();
    rig.ClickKey(3);
    QCOMPARE(rig.sound.played.size(), plays);

    QTest::mouseClick(rig.panel.Check1, Qt::LeftButton);
    QVERIFY(!rig.panel.session().displayCleared());
    QVERIFY(rig.panel.Frame1[1]->isEnabled());
    QVERIFY(rig.panel.Command2[1]->isEnabled());
    QVERIFY(rig.panel.Frame6->isEnabled());
    QVERIFY(rig.panel.grpTav_Tape->isEnabled());
    QCOMPARE(rig.board.shownName(), QStringLiteral("駅前"));
    QCOMPARE(rig.board.cell(1).toInt(), 101);
    // Released without any sound.
    QCOMPARE(rig.sound.played.size(), plays);
}

void TestFrmCtl::lateNightBoxDoublesFares()
{
    PanelRig rig;
    rig.WriteRoute12();
    QVERIFY(rig.Show());
    rig.log.clear();
    QTest::mouseClick(rig.panel.Check2, Qt::LeftButton);
    QVERIFY(rig.panel.LateNightChecked());
    // The box has no reaction of its own; the next composition reads it.
    QVERIFY(rig.log.isEmpty());
    rig.ResetByKeypad(QStringLiteral("12"), QStringLiteral("1"));
    // The first stop's fare in column 1 is 101, and the late-night box doubles it to 202.
    QCOMPARE(rig.board.cell(1).toInt(), 202);
}

// Follows the list through four cases: filled from empty, extended, replaced and emptied. Names
// and choice are checked each time, because changing the items of a QComboBox can move its choice.
void TestFrmCtl::companiesOnTheList()
{
    PanelRig rig;
    const auto items = [&rig] {
        QStringList out;
        for (int i = 0; i < rig.panel.Combo1->count(); ++i)
            out << rig.panel.Combo1->itemText(i);
        return out;
    };
    const QStringList two{QStringLiteral("東西バス"), QStringLiteral("南北交通")};
    // An empty list given names keeps no choice, which QComboBox would not.
    rig.panel.SetCompanies(two, -1);
    QCOMPARE(items(), two);
    QCOMPARE(rig.panel.Combo1->currentIndex(), -1);
    QCOMPARE(rig.panel.CompanyNames(), two);
    QCOMPARE(rig.panel.ChosenCompany(), -1);

    // Names added after those listed are added to the list.
    rig.panel.Combo1->setCurrentIndex(1);
    QCOMPARE(rig.panel.ChosenCompany(), 1);
    // The new names begin with those already listed, so the list grows at its end and the choice
    // made above keeps its index, 1.
    rig.panel.SetCompanies(two + QStringList{QStringLiteral("西東観光")}, 1);
    QCOMPARE(items(), two + QStringList{QStringLiteral("西東観光")});
    QCOMPARE(rig.panel.Combo1->currentIndex(), 1);

    // Other names replace the list.
    rig.panel.SetCompanies({QStringLiteral("南北交通")}, 0);
    QCOMPARE(items(), QStringList{QStringLiteral("南北交通")});
    QCOMPARE(rig.panel.Combo1->currentIndex(), 0);
    // No names and no choice: the list must end up empty and report -1.
    rig.panel.SetCompanies({}, -1);
    QCOMPARE(rig.panel.Combo1->count(), 0);
    QCOMPARE(rig.panel.ChosenCompany(), -1);
}

void TestFrmCtl::companyChoiceReachesTheTicket()
{
    PanelRig rig;
    rig.WriteRoute12();
    // A ticket that prints only the company, which is left out when none is
    // chosen.
    rig.WriteFile(QStringLiteral("company.4SP"),
                  "[Plugin]\n"
                  "Format = 1\n"
                  "PreviewWidth = 60\n"
                  "PreviewHeight = 20\n"
                  "\n"
                  "[Companies]\n"
                  "東西バス\n"
                  "\n"
                  "[Text]\n"
                  "Text = {company}\n");
    const QString plugin = rig.dir.filePath(QStringLiteral("company.4SP"));
    // The names are read from the plug-in's own Companies section. The result is optional, so it
    // is compared with a filled one before it is dereferenced.
    const std::optional<QStringList> companies = RZ4_GetCorpList(plugin);
    QCOMPARE(companies, std::optional<QStringList>(QStringList{QStringLiteral("東西バス")}));
    rig.panel.SetCompanies(*companies, -1);
    QCOMPARE(rig.panel.Combo1->count(), 1);
    rig.panel.ResizePreview(60, 20);
    rig.options.useTicketPreview = true;
    rig.options.pluginPath = plugin;
    QVERIFY(rig.Show());

    rig.panel.Combo1->setCurrentIndex(-1);
    QCOMPARE(rig.panel.CompanyIndex(), -1);
    rig.ResetByKeypad(QStringLiteral("12"), QStringLiteral("1"));
    // The ticket has no other text, so without a company the picture must stay entirely white
    // although the preview is switched on.
    QCOMPARE(rig.panel.picSeirikenPrev->picture(), White(60, 20));

    rig.panel.Combo1->setCurrentIndex(0);
    QCOMPARE(rig.panel.CompanyIndex(), 0);
    // The choice is read at the next composition.
    QCOMPARE(rig.panel.picSeirikenPrev->picture(), White(60, 20));
    // A step makes a new composition, which is when the choice of the company is read.
    QTest::mouseClick(rig.panel.Command2[1], Qt::LeftButton);
    const QImage ticket = rig.panel.picSeirikenPrev->picture();
    int black = 0;
    for (int y = 0; y < ticket.height(); ++y)
        for (int x = 0; x < ticket.width(); ++x)
            black += ticket.pixel(x, y) == qRgb(0, 0, 0);
    // The shape of the letters depends on the font in use, so the test counts black pixels and
    // does not compare with a fixed picture.
    QVERIFY(black > 20);
}

void TestFrmCtl::tapeButtons()
{
    PanelRig rig;
    rig.WriteRoute12();
    rig.WriteFile(QStringLiteral("12tp.csv"),
                  Cp932::Encode(QStringLiteral("ご乗車ありがとうございます,0,0\r\n次は市役所前,1,0\r\n")));
    QVERIFY(rig.Show());
    rig.ResetByKeypad(QStringLiteral("12"), QStringLiteral("1"));
    rig.log.clear();
    QTest::mouseClick(rig.panel.cmdTapeNext, Qt::LeftButton);
    // The running announcement is stopped before the next one is spoken.
    QCOMPARE(rig.log, (QStringList{QStringLiteral("speech.Stop()"),
                                   QStringLiteral("speech.Speak(ご乗車ありがとうございます)")}));
    // The first announcement has 0 in its second field and leaves the board alone; the second one
    // has 1 there and moves it on.
    QCOMPARE(rig.board.shownName(), QStringLiteral("駅前"));
    // The second line steps the fare data too.
    QTest::mouseClick(rig.panel.cmdTapeNext, Qt::LeftButton);
    QCOMPARE(rig.board.shownName(), QStringLiteral("市役所前"));
    // The position counts the lines played from 1, so after two presses it is 2.
    QCOMPARE(rig.tape->GetTapePos(), 2);
    rig.log.clear();
    QTest::mouseClick(rig.panel.cmdTapeStop, Qt::LeftButton);
    QCOMPARE(rig.log, QStringList{QStringLiteral("speech.Stop()")});
    QTest::mouseClick(rig.panel.cmdTapeBack, Qt::LeftButton);
    QCOMPARE(rig.tape->GetTapePos(), 1);
    QCOMPARE(rig.log.last(), QStringLiteral("speech.Speak(ご乗車ありがとうございます)"));
    // Going back on the tape repeats the first announcement but does not take the board back to
    // the first stop.
    QCOMPARE(rig.board.shownName(), QStringLiteral("市役所前"));
}

// The dialog needs an owner on the screen, and the tape has none of its own. The fake engine keeps
// the owner it was given, so the test can check that it is the panel.
void TestFrmCtl::tapeAdjustOwnedByThePanel()
{
    PanelRig rig;
    rig.WriteRoute12();
    rig.WriteFile(QStringLiteral("12tp.csv"), Cp932::Encode(QStringLiteral("ご乗車ありがとうございます,0,0\r\n")));
    QVERIFY(rig.Show());
    rig.ResetByKeypad(QStringLiteral("12"), QStringLiteral("1"));
    QTest::mouseClick(rig.panel.cmdTapeSet, Qt::LeftButton);
    QCOMPARE(rig.log.last(), QStringLiteral("speech.ShowAdjustDialog(音声の調節)"));
    QCOMPARE(rig.speech->dialogOwner, &rig.panel);
    QCOMPARE(rig.panel.TapeDialogOwner(), &rig.panel);
}

void TestFrmCtl::getCtrlDataInfo()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    rig.panel.move(120, 90);
    rig.panel.HScroll1[0]->setValue(300);
    rig.panel.HScroll1[1]->setValue(2500);
    rig.panel.Check2->setChecked(true);
    rig.panel.Check4->setChecked(true);
    // The settings record the frame that was double-clicked, not the one that came to the front:
    // clicking frame 0 brings up frame 1 but is stored as 0.
    rig.panel.Frame1_DblClick(0);
    const ControlPanelState state = rig.panel.GetCtrlDataInfo();
    QCOMPARE(state.entryFrame, qint16(0));
    QCOMPARE(state.scrollSpeed, 300);
    QCOMPARE(state.scrollStartWait, 2500);
    QCOMPARE(state.lateNightFare, qint16(1));
    QCOMPARE(state.previewOpen, qint16(1));
    // Positions are stored in twips, 15 to a pixel. The expected value comes from where the window
    // really is, because the window system may not have placed it exactly where it was asked to.
    QCOMPARE(state.panelLeft, rig.panel.x() * 15);
    QCOMPARE(state.panelTop, rig.panel.y() * 15);

    rig.panel.Frame1_DblClick(1);
    rig.panel.Check2->setChecked(false);
    rig.panel.Check4->setChecked(false);
    const ControlPanelState later = rig.panel.GetCtrlDataInfo();
    QCOMPARE(later.entryFrame, qint16(1));
    QCOMPARE(later.lateNightFare, qint16(0));
    QCOMPARE(later.previewOpen, qint16(0));
}

// Restoring works through the controls themselves, so their handlers run as if a user had moved
// them. The log fixes the order of these reactions.
void TestFrmCtl::setCtrlDataInfoOrderAndReactions()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    // Each reaction writes into the log as it happens.
    connect(rig.panel.Check2, &QCheckBox::toggled, rig.panel.Check2,
            [&](bool on) { rig.log << QStringLiteral("Check2 %1").arg(on ? 1 : 0); });
    // Slots run in the order they were connected. The panel's own handler was connected first, so
    // the width logged here is the one after the window was resized.
    connect(rig.panel.Check4, &QAbstractButton::toggled, rig.panel.Check4,
            [&] { rig.log << QStringLiteral("width %1").arg(rig.panel.width()); });
    rig.log.clear();

    ControlPanelState state;
    state.entryFrame = 1;
    state.scrollSpeed = 400;
    state.scrollStartWait = 1200;
    state.lateNightFare = 1;
    state.previewOpen = 1;
    state.panelLeft = 1500;  // 100 px
    state.panelTop = 1203;   // 80.2 px
    rig.panel.SetCtrlDataInfo(state);

    // Each bar sends both values. When the speed is restored the pause is still 0, and so the pair
    // is sent twice, first with 0 and then with 1200. The preview follows and the late-night box
    // comes last.
    QCOMPARE(rig.log, (QStringList{
                          QStringLiteral("host.SetChimeiSpeed(400)"),
                          QStringLiteral("host.SetChimeiScrollStartWait(0)"),
                          QStringLiteral("host.SetChimeiSpeed(400)"),
                          QStringLiteral("host.SetChimeiScrollStartWait(1200)"),
                          QStringLiteral("width 600"),
                          QStringLiteral("Check2 1"),
                      }));
    // 1500 / 15 is 100, and 1203 / 15 is 80.2, which becomes 80. The value read back below is
    // therefore 1200 and not 1203.
    QCOMPARE(rig.panel.pos(), QPoint(100, 80));
    QCOMPARE(rig.panel.Label1[0]->text(), QStringLiteral("400"));
    QCOMPARE(rig.panel.Label1[1]->text(), QStringLiteral("1200"));
    QCOMPARE(rig.panel.Check4->text(), QStringLiteral("<<"));
    QVERIFY(rig.panel.LateNightChecked());
    // entryFrame 1 replays a double-click on the keypad frame, which sends
    // it behind: the list frame is in front.
    QCOMPARE(rig.panel.routeEntry().entryFrame(), 1);
    QCOMPARE(rig.panel.routeEntry().frontFrame(), 0);
    QVERIFY(!rig.panel.Frame1[0]->isHidden());
    QVERIFY(rig.panel.Frame1[1]->isHidden());
    QCOMPARE(rig.panel.GetCtrlDataInfo(), (ControlPanelState{1, 400, 1200, 1, 1, 1500, 1200}));

    // A file saved before any double-click holds 0, which brings the keypad
    // frame to the front.
    state.entryFrame = 0;
    rig.panel.SetCtrlDataInfo(state);
    QCOMPARE(rig.panel.routeEntry().frontFrame(), 1);
    QVERIFY(!rig.panel.Frame1[1]->isHidden());
}

// The panel is never shown, so the log is empty unless restoring itself causes a call. Controls
// that already hold the value send no signal, which is why the defaults cause none.
void TestFrmCtl::setCtrlDataInfoSameValuesRunNothing()
{
    PanelRig rig;
    const int widthBefore = rig.panel.width();
    rig.panel.SetCtrlDataInfo(ControlPanelState{});
    // The defaults equal the panel's start: no bar and no box reacts.
    QVERIFY(rig.log.isEmpty());
    QCOMPARE(rig.panel.width(), widthBefore);
    QCOMPARE(rig.panel.Check4->text(), QStringLiteral(">>"));
    // Only the replayed double-click has an effect: the keypad in front.
    QCOMPARE(rig.panel.routeEntry().frontFrame(), 1);
}

// Slider values outside the range are moved to its nearest end and accepted, unlike the fields
// refused in the next test. The pause is held at 0, where it already stood, so only the speed
// reports a change and it is sent once.
void TestFrmCtl::setCtrlDataInfoHoldsValuesInRange()
{
    PanelRig rig;
    ControlPanelState state;
    state.scrollSpeed = 9999;
    state.scrollStartWait = -40;
    QCOMPARE(rig.panel.SetCtrlDataInfo(state), std::nullopt);
    QCOMPARE(rig.panel.HScroll1[0]->value(), 2000);
    QCOMPARE(rig.panel.HScroll1[1]->value(), 0);
    QCOMPARE(rig.host.speeds, QList<qint16>{2000});
}

void TestFrmCtl::setCtrlDataInfoRefusesOtherValues_data()
{
    QTest::addColumn<int>("field");  // 0 entry frame, 1 preview open, 2 late-night fare
    QTest::addColumn<int>("value");
    const char* const names[] = {"entry frame", "preview", "late night"};
    for (int field = 0; field < 3; ++field) {
        // Each of the three fields is tried with three values other than 0 and 1. The row's name
        // carries both, for example "entry frame 2".
        for (const int value : field == 0 ? QList<int>{2, -1, 5} : QList<int>{2, -1, 3})
            QTest::addRow("%s %d", names[field], value) << field << value;
    }
}

void TestFrmCtl::setCtrlDataInfoRefusesOtherValues()
{
    QFETCH(int, field);
    QFETCH(int, value);
    PanelRig rig;
    ControlPanelState state{1, 400, 0, 1, 1, 1500, 1200};
    // The state is valid as it stands, and one field is then spoiled through this table. Its order
    // has to match the numbering of the field column.
    qint16* const fields[] = {&state.entryFrame, &state.previewOpen, &state.lateNightFare};
    *fields[field] = qint16(value);

    QCOMPARE(rig.panel.SetCtrlDataInfo(state), SettingsFailure::Refused());
    // What comes before the refused value is set, nothing after it.
    QCOMPARE(rig.panel.pos(), QPoint(100, 80));
    QCOMPARE(rig.panel.HScroll1[0]->value(), 400);
    // Only a refused late-night value finds the preview already opened. A refused entry frame
    // leaves it closed, so that value is tested before the preview is set, although its
    // double-click is not replayed in any of these rows, as the two route entry checks below show.
    QCOMPARE(rig.panel.Check4->isChecked(), field == 2);
    QVERIFY(!rig.panel.LateNightChecked());
    QCOMPARE(rig.panel.routeEntry().entryFrame(), 0);
    QCOMPARE(rig.panel.routeEntry().frontFrame(), 0);
}

// Supplies a main that creates the application object widgets need and then runs the slots. The
// .moc include after it is required because the Q_OBJECT class is declared in a source file and
// not in a header.
QTEST_MAIN(TestFrmCtl)
#include "tst_frmctl.moc"
