// The console driven from the keyboard and a numeric keypad: every key of
// the console acts as a click on its button would, sound and enabling
// included; Return presses the focused button; the keyboard reaches only
// what can be seen, and shows where it is.

#include "ConsoleKeyboard.h"
#include "ConsoleKeys.h"
#include "PanelFakes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QtTest>

namespace {

// In the frame's own coordinates. A double-click has to land on the frame itself to swap the
// frames, so this spot lies clear of its controls.
const QPoint kEmptySpot(8, 140);

// Where the panel stands before the key: a fresh panel with the keypad or
// the number wheels in front (the last route wheel focused), or route 12
// set on the keypad and stepped once, its tape loaded.
void Prepare(PanelRig& rig, const QString& setup)
{
    rig.WriteRoute12();
    // Three lines, so that the tape still has one to move on to after the step made below: it
    // stands at 1 when a test begins, and Down takes it to 2.
    rig.WriteFile(
        QStringLiteral("12tp.csv"),
        Cp932::Encode(QStringLiteral("ご乗車ありがとうございます,0,0\r\n次は市役所前,1,0\r\n終点です,0,0\r\n")));
    // QVERIFY would only return from this helper and let the test run on with no panel, so a
    // failure here ends the program.
    if (!rig.Show())
        qFatal("the panel is not shown");
    rig.panel.activateWindow();
    // Returns before the double-click below, so the wheels stay in front as on a new panel. No
    // digit is chosen on the focused wheel, which Summary shows as wheel -1.
    if (setup == QLatin1String("wheels")) {
        rig.panel.List2[4]->setFocus();
        return;
    }
    // The argument is the frame that is double-clicked, not the one wanted: a double-click on the
    // wheels brings the keypad to the front.
    rig.panel.Frame1_DblClick(RouteEntry::kListFrame);
    if (setup == QLatin1String("keypad"))
        return;
    // The setups other than "wheels" and "keypad" come through here. "running" has no branch of
    // its own below: it is simply the state after these clicks, stop 1 and tape 1.
    rig.ResetByKeypad(QStringLiteral("12"), QStringLiteral("1"));
    QTest::mouseClick(rig.panel.Command2[1], Qt::LeftButton);
    QTest::mouseClick(rig.panel.cmdTapeNext, Qt::LeftButton);
    if (setup == QLatin1String("cleared"))
        QTest::mouseClick(rig.panel.Check1, Qt::LeftButton);
    else if (setup == QStringLiteral("focus on データ送り"))
        rig.panel.Command2[1]->setFocus();
    else if (setup == QStringLiteral("focus on 深夜料金"))
        rig.panel.Check2->setFocus();
}

// What the handlers leave behind.
QString Summary(PanelRig& rig)
{
    // Flags come out as 0 or 1, and wheel is the last route wheel alone, the one the tests turn.
    // After the "running" setup the text reads "12-1 front 1 stop 1 cleared 0 tape 1 late 0 wheel
    // -1".
    frmCtl& p = rig.panel;
    return QStringLiteral("%1-%2 front %3 stop %4 cleared %5 tape %6 late %7 wheel %8")
        .arg(p.Label2[0]->text(), p.Label2[2]->text())
        .arg(p.routeEntry().frontFrame())
        .arg(p.session().currentIndex())
        .arg(p.session().displayCleared())
        .arg(rig.tape->GetTapePos())
        .arg(p.Check2->isChecked())
        .arg(p.routeEntry().routeListSelection(4));
}

// The click the key stands for: a button by its name, "List2_4:d" the digit
// d on that wheel, "Frame1_i" the frame's double-click; empty for none.
void ClickByMouse(PanelRig& rig, const QString& target)
{
    // Without a click the mouse's log stays empty, so the key of such a row must leave no entry in
    // its log either.
    if (target.isEmpty())
        return;
    if (target.startsWith(QLatin1String("List2_4:"))) {
        DigitList* wheel = rig.panel.List2[4];
        // The prefix "List2_4:" is eight characters long, so "List2_4:3" leaves 3. The bar counts
        // in digits, and a click chooses the digit in view, so the wheel has to be turned before
        // the click.
        wheel->verticalScrollBar()->setValue(target.mid(8).toInt());
        QTest::mouseClick(wheel->viewport(), Qt::LeftButton, {}, QPoint(6, wheel->viewport()->height() / 2));
        return;
    }
    if (target.startsWith(QLatin1String("Frame1_"))) {
        QTest::mouseDClick(rig.panel.findChild<PanelFrame*>(target), Qt::LeftButton, {}, kEmptySpot);
        return;
    }
    auto* button = rig.panel.findChild<QAbstractButton*>(target);
    // A misspelt name in the table must not pass for a click that does nothing, so it ends the
    // program.
    if (!button)
        qFatal("no button %s", qPrintable(target));
    // The keypad's keys are pressed inside their rounded outline.
    const bool key = target.startsWith(QLatin1String("CommandButton1_"));
    QTest::mouseClick(button, Qt::LeftButton, {}, key ? QPoint(15, 13) : button->rect().center());
}

// Through the panel's window, which passes the key on to the focused control,
// as the window system delivers it.
void SendKey(QWidget& window, int key, Qt::KeyboardModifiers modifiers, bool repeat = false)
{
    // The window must have been shown before, since windowHandle() is null until the native window
    // exists.
    if (!repeat) {
        QTest::keyClick(window.windowHandle(), Qt::Key(key), modifiers);
        return;
    }
    // QTest::keyClick cannot mark a press as repeated, so the event is built by hand, with the
    // last argument as the auto-repeat flag. The first keyClick has already released the key, so
    // this flag alone tells a held key from a second press.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), true);
    QCoreApplication::sendEvent(window.windowHandle(), &press);
}

// The lightness difference a mark needs against what lies under it.
int Lightness(QRgb c)
{
    // The weights add up to 1000, so the result runs from 0 for black to 255 for white; pure blue
    // gives 255 * 114 / 1000 = 29.
    return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000;
}

}  // namespace

// QtTest runs a slot once for each row of the slot named after it with _data. The tests that need
// a panel build their own PanelRig, so nothing carries over from one row or test to the next.
class TestFrmCtlKeys : public QObject {
    Q_OBJECT

private slots:
    void keyMap_data();
    void keyMap();
    void keyActsAsAClick_data();
    void keyActsAsAClick();
    void keysReachOnlyTheConsole();
    void tipsNameTheKeys_data();
    void tipsNameTheKeys();
    void hiddenControlsTakeNoFocus();
    void everyFocusStopShowsAMark();
    void focusComesBackAfterTheDisplayClear_data();
    void focusComesBackAfterTheDisplayClear();
};

// The action is stored as an int, which spares the enum a registration with Qt's type system. The
// digit is -1 for the actions other than Digit.
void TestFrmCtlKeys::keyMap_data()
{
    using ConsoleKeys::Action;
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("digit");

    const int kp = Qt::KeypadModifier;
    QTest::newRow("0") << int(Qt::Key_0) << 0 << int(Action::Digit) << 0;
    QTest::newRow("keypad 9") << int(Qt::Key_9) << kp << int(Action::Digit) << 9;
    QTest::newRow("keypad /") << int(Qt::Key_Slash) << kp << int(Action::RouteKey) << -1;
    QTest::newRow("main /") << int(Qt::Key_Slash) << 0 << int(Action::RouteKey) << -1;
    QTest::newRow("keypad *") << int(Qt::Key_Asterisk) << kp << int(Action::SectionKey) << -1;
    // On the main block the asterisk is typed with Shift, so Shift must not rule this key out,
    // while Shift+Return below stays without an action.
    QTest::newRow("main * (Shift+8, Shift+:)")
        << int(Qt::Key_Asterisk) << int(Qt::ShiftModifier) << int(Action::SectionKey) << -1;
    // Qt gives the keypad's Enter and the main Return different key codes. Enter can therefore
    // reset by itself, while Return is left to the focused button and needs Ctrl to reset.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << kp << int(Action::Reset) << -1;
    QTest::newRow("Return is the focused button's") << int(Qt::Key_Return) << 0 << int(Action::None) << -1;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << int(Action::Reset) << -1;
    // The two modifiers are different bits, so adding them as ints gives the same value as
    // combining the flags.
    QTest::newRow("Ctrl+keypad Enter") << int(Qt::Key_Enter) << int(Qt::ControlModifier) + kp << int(Action::Reset)
                                       << -1;
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << int(Action::None) << -1;
    QTest::newRow("Ctrl+Alt+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier | Qt::AltModifier)
                                     << int(Action::None) << -1;
    QTest::newRow("Ctrl+/") << int(Qt::Key_Slash) << int(Qt::ControlModifier) << int(Action::None) << -1;
    QTest::newRow("keypad +") << int(Qt::Key_Plus) << kp << int(Action::StepForward) << -1;
    // Unlike / and *, the plus sign counts only with the keypad modifier.
    QTest::newRow("main +") << int(Qt::Key_Plus) << 0 << int(Action::None) << -1;
    QTest::newRow("Right") << int(Qt::Key_Right) << 0 << int(Action::StepForward) << -1;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 0 << int(Action::StepForward) << -1;
    QTest::newRow("keypad -") << int(Qt::Key_Minus) << kp << int(Action::StepBack) << -1;
    QTest::newRow("Left") << int(Qt::Key_Left) << 0 << int(Action::StepBack) << -1;
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 0 << int(Action::StepBack) << -1;
    QTest::newRow("keypad .") << int(Qt::Key_Period) << kp << int(Action::DisplayClear) << -1;
    // The keypad's decimal key sends a period or a comma depending on the keyboard layout, so both
    // have to clear the display.
    QTest::newRow("keypad decimal comma") << int(Qt::Key_Comma) << kp << int(Action::DisplayClear) << -1;
    QTest::newRow("Down") << int(Qt::Key_Down) << 0 << int(Action::TapeNext) << -1;
    QTest::newRow("Up") << int(Qt::Key_Up) << 0 << int(Action::TapeBack) << -1;
    QTest::newRow("F2") << int(Qt::Key_F2) << 0 << int(Action::SwapFrames) << -1;
    QTest::newRow("Ctrl+1 is not the console's")
        << int(Qt::Key_1) << int(Qt::ControlModifier) << int(Action::None) << -1;
    QTest::newRow("Alt+Right") << int(Qt::Key_Right) << int(Qt::AltModifier) << int(Action::None) << -1;
    // Qt's buttons take Space themselves when they have the focus, so the console must leave it
    // alone.
    QTest::newRow("Space") << int(Qt::Key_Space) << 0 << int(Action::None) << -1;
}

void TestFrmCtlKeys::keyMap()
{
    // This checks the mapping alone, without a panel; whether a button is enabled or hidden plays
    // no part until keyActsAsAClick.
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, action);
    QFETCH(int, digit);
    const ConsoleKeys::Press press = ConsoleKeys::ForKey(key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(int(press.action), action);
    QCOMPARE(press.digit, digit);
}

// click is what ClickByMouse does on a second panel, and after is the text Summary must give. The
// fixed text is needed besides the comparison, since a key and a click that both did nothing would
// otherwise agree.
void TestFrmCtlKeys::keyActsAsAClick_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("click");
    QTest::addColumn<QString>("after");

    const int kp = Qt::KeypadModifier;
    const QString fresh = QStringLiteral("- front 1 stop 0 cleared 0 tape 0 late 0 wheel -1");
    // Route 12 at its second stop, the tape's first line spoken.
    const QString running = QStringLiteral("12-1 front 1 stop %1 cleared %2 tape %3 late %4 wheel -1");

    // A digit typed before 系統 or 区間 goes to the section, so the 7 stands to the right of the
    // hyphen.
    QTest::newRow("main 7 on the keypad") << "keypad" << int(Qt::Key_7) << 0 << "CommandButton1_7"
                                          << QStringLiteral("-7 front 1 stop 0 cleared 0 tape 0 late 0 wheel -1");
    QTest::newRow("keypad 0") << "keypad" << int(Qt::Key_0) << kp << "CommandButton1_0"
                              << QStringLiteral("-0 front 1 stop 0 cleared 0 tape 0 late 0 wheel -1");
    // With nothing typed yet, 系統 leaves the summary as it was. The sound, compared with that of
    // the click, is what shows that the key arrived.
    QTest::newRow("keypad / is 系統") << "keypad" << int(Qt::Key_Slash) << kp << "CommandButton1_10" << fresh;
    QTest::newRow("keypad * is 区間") << "keypad" << int(Qt::Key_Asterisk) << kp << "CommandButton1_11" << fresh;
    QTest::newRow("main / is 系統") << "keypad" << int(Qt::Key_Slash) << 0 << "CommandButton1_10" << fresh;
    QTest::newRow("main * is 区間") << "keypad" << int(Qt::Key_Asterisk) << int(Qt::ShiftModifier)
                                    << "CommandButton1_11" << fresh;
    // The arguments fill in stop, cleared, tape and late, in that order. From stop 1 and tape 1
    // the reset returns both to 0, while 12-1 stays on the keypad's display.
    QTest::newRow("Ctrl+Return is リセット") << "running" << int(Qt::Key_Return) << int(Qt::ControlModifier)
                                             << "Command1_1" << running.arg(0).arg(0).arg(0).arg(0);
    // Ctrl takes Return away from the focused button: the stop goes to 0 by the reset, where a
    // press of データ送り would have made it 2.
    QTest::newRow("Ctrl+Return on a focused button")
        << "focus on データ送り" << int(Qt::Key_Return) << int(Qt::ControlModifier) << "Command1_1"
        << running.arg(0).arg(0).arg(0).arg(0);
    QTest::newRow("keypad Enter is リセット")
        << "running" << int(Qt::Key_Enter) << kp << "Command1_1" << running.arg(0).arg(0).arg(0).arg(0);
    // The stop goes from 1 to 2 and the tape stays at 1, since the two are stepped by separate
    // buttons.
    QTest::newRow("keypad + is データ送り")
        << "running" << int(Qt::Key_Plus) << kp << "Command2_1" << running.arg(2).arg(0).arg(1).arg(0);
    QTest::newRow("Right is データ送り") << "running" << int(Qt::Key_Right) << 0 << "Command2_1"
                                         << running.arg(2).arg(0).arg(1).arg(0);
    QTest::newRow("Page Down is データ送り")
        << "running" << int(Qt::Key_PageDown) << 0 << "Command2_1" << running.arg(2).arg(0).arg(1).arg(0);
    QTest::newRow("keypad - is データ戻し")
        << "running" << int(Qt::Key_Minus) << kp << "Command2_0" << running.arg(0).arg(0).arg(1).arg(0);
    QTest::newRow("Left is データ戻し") << "running" << int(Qt::Key_Left) << 0 << "Command2_0"
                                        << running.arg(0).arg(0).arg(1).arg(0);
    QTest::newRow("Page Up is データ戻し")
        << "running" << int(Qt::Key_PageUp) << 0 << "Command2_0" << running.arg(0).arg(0).arg(1).arg(0);
    QTest::newRow("keypad . is 表示消去")
        << "running" << int(Qt::Key_Period) << kp << "Check1" << running.arg(1).arg(1).arg(1).arg(0);
    // The setup has already cleared the display, so the same key takes cleared from 1 back to 0.
    QTest::newRow("keypad . again ends it")
        << "cleared" << int(Qt::Key_Period) << kp << "Check1" << running.arg(1).arg(0).arg(1).arg(0);
    QTest::newRow("Down is the tape's 送り")
        << "running" << int(Qt::Key_Down) << 0 << "cmdTapeNext" << running.arg(2).arg(0).arg(2).arg(0);
    // Back from the first line speaks it again.
    QTest::newRow("Up is the tape's 戻し")
        << "running" << int(Qt::Key_Up) << 0 << "cmdTapeBack" << running.arg(1).arg(0).arg(1).arg(0);
    // The mouse's counterpart is a double-click on the frame in front, so the target is the
    // keypad's frame, not the wheels that come forward.
    QTest::newRow("F2 brings the wheels to the front")
        << "keypad" << int(Qt::Key_F2) << 0 << "Frame1_1"
        << QStringLiteral("- front 0 stop 0 cleared 0 tape 0 late 0 wheel -1");
    QTest::newRow("F2 brings the keypad to the front") << "wheels" << int(Qt::Key_F2) << 0 << "Frame1_0" << fresh;
    QTest::newRow("a digit on the focused wheel") << "wheels" << int(Qt::Key_3) << 0 << "List2_4:3"
                                                  << QStringLiteral("- front 0 stop 0 cleared 0 tape 0 late 0 wheel 3");
    QTest::newRow("a keypad digit on the focused wheel")
        << "wheels" << int(Qt::Key_8) << kp << "List2_4:8"
        << QStringLiteral("- front 0 stop 0 cleared 0 tape 0 late 0 wheel 8");
    // The key map has no action for a plain Return, so the press must come from the focus: データ送り
    // steps the stop from 1 to 2.
    QTest::newRow("Return presses the focused button")
        << "focus on データ送り" << int(Qt::Key_Return) << 0 << "Command2_1" << running.arg(2).arg(0).arg(1).arg(0);
    QTest::newRow("Return sets the focused check box")
        << "focus on 深夜料金" << int(Qt::Key_Return) << 0 << "Check2" << running.arg(1).arg(0).arg(1).arg(1);
    // Keys of disabled or hidden buttons do nothing, as a click on them.
    QTest::newRow("データ送り before a route") << "keypad" << int(Qt::Key_Plus) << kp << "Command2_1" << fresh;
    QTest::newRow("表示消去 before a route") << "keypad" << int(Qt::Key_Period) << kp << "Check1" << fresh;
    QTest::newRow("the tape before a route") << "keypad" << int(Qt::Key_Down) << 0 << "cmdTapeNext" << fresh;
    QTest::newRow("the cleared display locks データ送り")
        << "cleared" << int(Qt::Key_Right) << 0 << "Command2_1" << running.arg(1).arg(1).arg(1).arg(0);
    // No click is compared here; the key must leave the keypad in front and the log empty.
    QTest::newRow("the cleared display locks F2")
        << "cleared" << int(Qt::Key_F2) << 0 << "" << running.arg(1).arg(1).arg(1).arg(0);
    // The wheels hide the keypad's frame, and a key must not reach a button that the operator
    // cannot see.
    QTest::newRow("the hidden 系統 behind the wheels")
        << "wheels" << int(Qt::Key_Slash) << kp << ""
        << QStringLiteral("- front 0 stop 0 cleared 0 tape 0 late 0 wheel -1");
}

void TestFrmCtlKeys::keyActsAsAClick()
{
    QFETCH(QString, setup);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, click);
    QFETCH(QString, after);

    // The key and the click each get a panel of their own, prepared in the same way, so that
    // neither sees what the other did.
    PanelRig byKey;
    Prepare(byKey, setup);
    byKey.log.clear();
    // The log is emptied after Prepare, but the list of sounds is not. The count taken here lets
    // the comparison below skip the sounds of the setup.
    const int soundsBefore = int(byKey.sound.played.size());
    SendKey(byKey.panel, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(Summary(byKey), after);

    PanelRig byMouse;
    Prepare(byMouse, setup);
    byMouse.log.clear();
    const int mouseSoundsBefore = int(byMouse.sound.played.size());
    ClickByMouse(byMouse, click);
    // The same handler in the same order: sounds, board, speech and host.
    QCOMPARE(byKey.log, byMouse.log);
    // The two lists are cut at their own counts, so only the sounds of the key and of the click
    // are compared.
    QCOMPARE(byKey.sound.played.mid(soundsBefore), byMouse.sound.played.mid(mouseSoundsBefore));
    QCOMPARE(Summary(byKey), Summary(byMouse));

    // A held key acts once, at its first press.
    const QStringList logBefore = byKey.log;
    // A repeat that acted would show: a held 7 would give "-77", and a held keypad period would
    // end the clear it had just begun.
    SendKey(byKey.panel, key, Qt::KeyboardModifiers(modifiers), true);
    QCOMPARE(Summary(byKey), after);
    QCOMPARE(byKey.log, logBefore);
}

void TestFrmCtlKeys::keysReachOnlyTheConsole()
{
    // Keys of another window are not the console's.
    PanelRig rig;
    Prepare(rig, QStringLiteral("keypad"));
    // Declared after the rig and so destroyed before it, while the keyboard that is installed on
    // it below still exists.
    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    SendKey(other, Qt::Key_7, {});
    // No 系統 key came before, so a 7 that reached the console would appear in the section.
    QCOMPARE(rig.panel.Label2[2]->text(), QString());
    QVERIFY(rig.sound.played.isEmpty());
    // Unless they are installed there, as on the board.
    rig.panel.keyboard().InstallOn(other);
    // The key goes to the same window as before, so the change on the panel comes from InstallOn
    // alone.
    SendKey(other, Qt::Key_7, {});
    QCOMPARE(rig.panel.Label2[2]->text(), QStringLiteral("7"));
}

void TestFrmCtlKeys::tipsNameTheKeys_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("tip");

    QTest::newRow("7") << "CommandButton1_7" << QStringLiteral("キー：7");
    QTest::newRow("系統") << "CommandButton1_10" << QStringLiteral("キー：/（本体またはテンキー）");
    QTest::newRow("区間") << "CommandButton1_11" << QStringLiteral("キー：*（本体またはテンキー）");
    QTest::newRow("リセット of the keypad") << "Command1_1" << QStringLiteral("キー：テンキーの Enter、Ctrl+Enter");
    QTest::newRow("リセット of the wheels") << "Command1_0" << QStringLiteral("キー：テンキーの Enter、Ctrl+Enter");
    QTest::newRow("データ送り") << "Command2_1" << QStringLiteral("キー：テンキーの +、→、Page Down");
    QTest::newRow("データ戻し") << "Command2_0" << QStringLiteral("キー：テンキーの -、←、Page Up");
    QTest::newRow("表示消去") << "Check1" << QStringLiteral("キー：テンキーの .");
    QTest::newRow("送り") << "cmdTapeNext" << QStringLiteral("キー：↓");
    QTest::newRow("戻し") << "cmdTapeBack" << QStringLiteral("キー：↑");
    // One wheel stands for the others, as one frame does in the row below.
    QTest::newRow("a wheel") << "List3_0" << QStringLiteral("キー：0～9");
    QTest::newRow("the frames") << "Frame1_0" << QStringLiteral("ダブルクリックまたは F2 で入力方法を切り替えます");
    QTest::newRow("the preview keeps its tip") << "Check4" << QStringLiteral("整理券プレビューを開きます");
}

void TestFrmCtlKeys::tipsNameTheKeys()
{
    QFETCH(QString, control);
    QFETCH(QString, tip);
    PanelRig rig;
    // The panel is not shown here, so the tips have to be in place once it is built.
    QWidget* widget = rig.panel.findChild<QWidget*>(control);
    QVERIFY(widget);
    QCOMPARE(widget->toolTip(), tip);
}

void TestFrmCtlKeys::hiddenControlsTakeNoFocus()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    rig.panel.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&rig.panel));
    // Walks the Tab order from Check4 and returns the controls reached, without repeats. Starting
    // from the same control makes the walks comparable. The 60 presses must outnumber the stops,
    // or those at the end of the chain would be missed.
    const auto tabStops = [&rig] {
        QList<QWidget*> stops;
        rig.panel.Check4->setFocus();
        for (int i = 0; i < 60; ++i) {
            // The focus is read anew for each press, since the previous Tab has moved it.
            QTest::keyClick(rig.panel.focusWidget(), Qt::Key_Tab);
            if (!stops.contains(rig.panel.focusWidget()))
                stops << rig.panel.focusWidget();
        }
        return stops;
    };
    // Closed, the preview's company list lies outside the window.
    for (QWidget* stop : tabStops()) {
        // isVisibleTo tells only whether a control is hidden. One that lies beyond the window's
        // edge still counts as visible, so its centre is checked against the panel's area as well.
        QVERIFY2(stop->isVisibleTo(&rig.panel), qPrintable(stop->objectName()));
        const QRect inPanel(stop->mapTo(&rig.panel, QPoint(0, 0)), stop->size());
        QVERIFY2(rig.panel.rect().contains(inPanel.center()), qPrintable(stop->objectName()));
    }
    QVERIFY(!tabStops().contains(rig.panel.Combo1));
    // The first click on Check4 opens the preview and the second closes it. Combo1 must join the
    // Tab order and leave it again, not just be absent at the start.
    QTest::mouseClick(rig.panel.Check4, Qt::LeftButton);
    QVERIFY(tabStops().contains(rig.panel.Combo1));
    QTest::mouseClick(rig.panel.Check4, Qt::LeftButton);
    QVERIFY(!tabStops().contains(rig.panel.Combo1));
}

void TestFrmCtlKeys::everyFocusStopShowsAMark()
{
    PanelRig rig;
    // With a route loaded the buttons for stepping and the tape are enabled; before that they
    // would be passed over as disabled.
    Prepare(rig, QStringLiteral("running"));
    QVERIFY(QTest::qWaitForWindowActive(&rig.panel));
    // The failures are gathered so that one run names every control without a mark, not just the
    // first.
    QStringList unmarked;
    for (int frame : {RouteEntry::kListFrame, RouteEntry::kKeypadFrame}) {
        // The frame in front is the one to double-click, hence 1 - frame. The setup leaves the
        // keypad (1) in front, so the first round clicks frame 1 to bring up the wheels (0), and
        // the second clicks frame 0 to bring the keypad back.
        if (rig.panel.routeEntry().frontFrame() != frame)
            rig.panel.Frame1_DblClick(1 - frame);
        for (QWidget* w : rig.panel.findChildren<QWidget*>()) {
            // Leaves the controls that Tab can reach in the present state. Combo1 is passed over
            // by name, because it lies outside the window while the preview is closed.
            if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(&rig.panel) || !w->isEnabled()
                || w == rig.panel.Combo1)
                continue;
            rig.panel.Check4->setFocus(Qt::TabFocusReason);
            rig.panel.Check4->setFocus(Qt::TabFocusReason);
            // Check4 goes through this loop too and has just been given the focus, so without this
            // line its first picture would already carry the mark.
            w->clearFocus();
            const QImage without = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // Qt styles may draw the focus mark only for focus that came from the keyboard, so the
            // reason has to be Tab.
            w->setFocus(Qt::TabFocusReason);
            const QImage with = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // Some pixel of the mark must stand out from what it covers.
            int contrast = 0;
            for (int y = 0; y < with.height(); ++y)
                for (int x = 0; x < with.width(); ++x)
                    contrast = qMax(contrast, qAbs(Lightness(with.pixel(x, y)) - Lightness(without.pixel(x, y))));
            // Lightness runs from 0 to 255. A black line over grey 192 differs by 192 and passes;
            // a line of grey 128 over the same grey differs by 64 and is reported with that
            // number.
            if (contrast < 96)
                unmarked << QStringLiteral("%1 (%2)").arg(w->objectName()).arg(contrast);
        }
    }
    QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QLatin1String(", "))));
}

void TestFrmCtlKeys::focusComesBackAfterTheDisplayClear_data()
{
    QTest::addColumn<QString>("control");

    QTest::newRow("a keypad key") << "CommandButton1_7";
    QTest::newRow("データ送り") << "Command2_1";
    QTest::newRow("深夜料金") << "Check2";
}

void TestFrmCtlKeys::focusComesBackAfterTheDisplayClear()
{
    // The clear disables the control that has the focus, which leaves the
    // keyboard nowhere; its release gives the focus back.
    QFETCH(QString, control);
    PanelRig rig;
    Prepare(rig, QStringLiteral("running"));
    QVERIFY(QTest::qWaitForWindowActive(&rig.panel));
    auto* focused = rig.panel.findChild<QWidget*>(control);
    QVERIFY(focused);
    focused->setFocus();
    // Makes sure that the control really took the focus, or its return at the end would prove
    // nothing.
    QCOMPARE(rig.panel.focusWidget(), focused);
    SendKey(rig.panel, Qt::Key_Period, Qt::KeypadModifier);
    QVERIFY(rig.panel.session().displayCleared());
    // The clear must have disabled the control; otherwise the focus would never have been lost and
    // the last check would pass without testing anything.
    QVERIFY(!focused->isEnabled());
    // The same key ends the clear. It is sent to the window again, so it does not depend on the
    // control that is now disabled.
    SendKey(rig.panel, Qt::Key_Period, Qt::KeypadModifier);
    QVERIFY(!rig.panel.session().displayCleared());
    QCOMPARE(rig.panel.focusWidget(), focused);
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestFrmCtlKeys)
#include "tst_frmctl_keys.moc"
