// Route and section entry on the panel: the keypad and its display, the
// number-wheel lists and the two stacked entry frames, driven by mouse and
// keyboard as an operator would.

#include "PanelFakes.h"

#include <QLabel>
#include <QScrollBar>
#include <QtTest>

namespace {

// The key sound (slot 1) and the route-set sound (slot 0), on channel S1.
const PlayedSound kKeySound{QStringLiteral("s1.wav"), QStringLiteral("S1")};
const PlayedSound kRouteSetSound{QStringLiteral("s0.wav"), QStringLiteral("S1")};

// The middle of the digit in view of a list.
QPoint DigitSpot(DigitList* list)
{
    return QPoint(6, list->viewport()->height() / 2);
}

void ClickList(DigitList* list)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, DigitSpot(list));
}

void TurnWheel(DigitList* list, int notches)
{
    const QPoint pos = DigitSpot(list);
    QWheelEvent wheel(pos, list->viewport()->mapToGlobal(pos), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(list->viewport(), &wheel);
}

// An empty spot of a frame: below everything else in it.
const QPoint kEmptySpot(8, 140);

}  // namespace

class TestFrmCtlEntry : public QObject {
    Q_OBJECT

private slots:
    void keypadTyping_data();
    void keypadTyping();
    void everyKeyPlaysTheKeySound();
    void keyOutsideItsOutlineIsNotPressed();
    void listsJoinSelectedDigits();
    void listClickSounds();
    void chosenDigitStaysChosen_data();
    void chosenDigitStaysChosen();
    void wheelTurnsOneDigitPerNotch();
    void digitKeysChooseOnTheFocusedWheel();
    void frameDoubleClickSwapsFronts();
    void doubleClickOnAControlDoesNotSwap();
    void listResetReadsTheLists();
};

void TestFrmCtlEntry::keypadTyping_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("section");

    QTest::newRow("digits before any key go to the section") << QList<int>{4, 2} << QString() << QStringLiteral("42");
    QTest::newRow("route keeps five digits")
        << QList<int>{10, 1, 2, 3, 4, 5, 6} << QStringLiteral("12345") << QString();
    QTest::newRow("section keeps three digits") << QList<int>{11, 7, 0, 0, 1} << QString() << QStringLiteral("700");
    QTest::newRow("系統 empties the route") << QList<int>{10, 1, 2, 3, 10} << QString() << QString();
    QTest::newRow("both, one after the other")
        << QList<int>{10, 0, 0, 0, 1, 2, 11, 3} << QStringLiteral("00012") << QStringLiteral("3");
    QTest::newRow("区間 empties only the section")
        << QList<int>{10, 9, 11, 5, 5, 11} << QStringLiteral("9") << QString();
}

void TestFrmCtlEntry::keypadTyping()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, route);
    QFETCH(QString, section);
    PanelRig rig;
    QVERIFY(rig.Show());
    rig.panel.Frame1_DblClick(0);
    for (int k : keys)
        rig.ClickKey(k);
    QCOMPARE(rig.panel.Label2[0]->text(), route);
    QCOMPARE(rig.panel.Label2[2]->text(), section);
    QCOMPARE(rig.panel.Label2[1]->text(), QStringLiteral("-"));
    const RouteEntry::Texts texts = rig.panel.routeEntry().ReadRouteEntry(RouteEntry::kKeypadFrame);
    QCOMPARE(texts.routeText, route);
    QCOMPARE(texts.sectionText, section);
}

void TestFrmCtlEntry::everyKeyPlaysTheKeySound()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    rig.panel.Frame1_DblClick(0);
    // 区間 then four digits: the fourth is ignored but still sounds.
    for (int k : {11, 1, 2, 3, 4, 10, 0})
        rig.ClickKey(k);
    QCOMPARE(rig.sound.played, QList<PlayedSound>(7, kKeySound));
    QCOMPARE(rig.panel.Label2[2]->text(), QStringLiteral("123"));
}

void TestFrmCtlEntry::keyOutsideItsOutlineIsNotPressed()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    rig.panel.Frame1_DblClick(0);
    // The cut-away edge of key 5 belongs to the frame, not to the key. The
    // clicks go to the window, which finds the control under the pointer.
    GraphicalButton* key = rig.panel.CommandButton1[5];
    const QPoint keyInWindow = key->mapTo(&rig.panel, QPoint(0, 0));
    QWindow* window = rig.panel.windowHandle();
    QTest::mouseClick(window, Qt::LeftButton, {}, keyInWindow + QPoint(0, 10));
    QTest::mouseClick(window, Qt::LeftButton, {}, keyInWindow + QPoint(28, 10));
    QTest::mouseClick(window, Qt::LeftButton, {}, keyInWindow + QPoint(2, 2));
    QVERIFY(rig.sound.played.isEmpty());
    QCOMPARE(rig.panel.Label2[2]->text(), QString());
    QTest::mouseClick(window, Qt::LeftButton, {}, keyInWindow + QPoint(3, 2));
    QCOMPARE(rig.panel.Label2[2]->text(), QStringLiteral("5"));
}

void TestFrmCtlEntry::listsJoinSelectedDigits()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    // List2(0) left alone, the others on 0, 1, 2, 3; the section on 0, 5, 9.
    const std::array<int, 4> route{0, 1, 2, 3};
    for (int i = 1; i < 5; ++i) {
        DigitList* list = rig.panel.List2[static_cast<size_t>(i)];
        TurnWheel(list, -route[static_cast<size_t>(i - 1)]);
        ClickList(list);
        QCOMPARE(list->selectedDigit(), route[static_cast<size_t>(i - 1)]);
        QCOMPARE(rig.panel.routeEntry().routeListSelection(i), route[static_cast<size_t>(i - 1)]);
    }
    const std::array<int, 3> section{0, 5, 9};
    for (int i = 0; i < 3; ++i) {
        DigitList* list = rig.panel.List3[static_cast<size_t>(i)];
        TurnWheel(list, -section[static_cast<size_t>(i)]);
        ClickList(list);
    }
    QCOMPARE(rig.panel.routeEntry().routeListSelection(0), -1);
    const RouteEntry::Texts texts = rig.panel.routeEntry().ReadRouteEntry(RouteEntry::kListFrame);
    QCOMPARE(texts.routeText, QStringLiteral("0123"));
    QCOMPARE(texts.sectionText, QStringLiteral("059"));
}

void TestFrmCtlEntry::listClickSounds()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    ClickList(rig.panel.List2[2]);
    QCOMPARE(rig.sound.played, QList<PlayedSound>{kKeySound});
    ClickList(rig.panel.List3[1]);
    QCOMPARE(rig.sound.played, (QList<PlayedSound>{kKeySound, kRouteSetSound}));
    // The sound goes with the click, so the digit already chosen sounds
    // again, with or without Ctrl, and stays chosen.
    ClickList(rig.panel.List3[1]);
    ClickList(rig.panel.List2[2]);
    QTest::mouseClick(rig.panel.List2[2]->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      DigitSpot(rig.panel.List2[2]));
    QCOMPARE(rig.sound.played, (QList<PlayedSound>{kKeySound, kRouteSetSound, kRouteSetSound, kKeySound, kKeySound}));
    QCOMPARE(rig.panel.List2[2]->selectedDigit(), 0);
    QCOMPARE(rig.panel.List3[1]->selectedDigit(), 0);
}

void TestFrmCtlEntry::chosenDigitStaysChosen_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("sounds");
    // Ctrl+click is a click on the digit, so it sounds again.
    QTest::newRow("Ctrl+click") << QStringLiteral("ctrl-click") << 2;
    QTest::newRow("Ctrl+Space") << QStringLiteral("ctrl-space") << 1;
    QTest::newRow("selection cleared") << QStringLiteral("clear") << 1;
}

void TestFrmCtlEntry::chosenDigitStaysChosen()
{
    QFETCH(QString, way);
    QFETCH(int, sounds);
    PanelRig rig;
    QVERIFY(rig.Show());
    DigitList* list = rig.panel.List2[1];
    TurnWheel(list, -3);
    ClickList(list);
    QCOMPARE(list->selectedDigit(), 3);

    if (way == QLatin1String("ctrl-click"))
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, DigitSpot(list));
    else if (way == QLatin1String("ctrl-space"))
        QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
    else
        list->clearSelection();

    // A wheel once set always shows a digit, so the route keeps it.
    QCOMPARE(list->selectedDigit(), 3);
    QCOMPARE(rig.panel.routeEntry().routeListSelection(1), 3);
    QCOMPARE(rig.panel.routeEntry().ReadRouteEntry(RouteEntry::kListFrame).routeText, QStringLiteral("3"));
    QCOMPARE(rig.sound.played, QList<PlayedSound>(sounds, kKeySound));
}

void TestFrmCtlEntry::wheelTurnsOneDigitPerNotch()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    DigitList* list = rig.panel.List2[0];
    TurnWheel(list, -1);
    QCOMPARE(list->digitInView(), 1);
    TurnWheel(list, -3);
    QCOMPARE(list->digitInView(), 4);
    TurnWheel(list, 2);
    QCOMPARE(list->digitInView(), 2);
    TurnWheel(list, -20);
    QCOMPARE(list->digitInView(), 9);
    TurnWheel(list, 20);
    QCOMPARE(list->digitInView(), 0);
    // Turning only shows a digit; it chooses nothing and sounds nothing.
    QCOMPARE(list->selectedDigit(), -1);
    QVERIFY(rig.sound.played.isEmpty());

    // The digit turned into view is the one drawn in the visible column.
    TurnWheel(list, -7);
    ClickList(list);
    QCOMPARE(list->selectedDigit(), 7);
    const QImage shown = rig.panel.Frame1[0]->grab(list->geometry().adjusted(2, 2, -18, -2)).toImage();
    bool selectedColour = false;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            selectedColour |= shown.pixel(x, y) == qRgb(0, 0, 128);
    QVERIFY(selectedColour);
}

void TestFrmCtlEntry::digitKeysChooseOnTheFocusedWheel()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    DigitList* list = rig.panel.List3[2];
    ClickList(list);
    QCOMPARE(list->selectedDigit(), 0);
    QVERIFY(list->hasFocus());
    // Through the window, as the window system delivers them.
    QWindow* window = rig.panel.windowHandle();
    QTest::keyClick(window, Qt::Key_2);
    QCOMPARE(list->selectedDigit(), 2);
    QCOMPARE(list->digitInView(), 2);
    QTest::keyClick(window, Qt::Key_2, Qt::KeypadModifier);
    QCOMPARE(list->selectedDigit(), 2);
    QCOMPARE(rig.panel.routeEntry().sectionListSelection(2), 2);
    // The arrows belong to the tape, whose buttons are disabled here.
    QTest::keyClick(window, Qt::Key_Down);
    QCOMPARE(list->selectedDigit(), 2);
    // Each digit the keys choose is a click of its own, the same digit again too.
    QCOMPARE(rig.sound.played, QList<PlayedSound>(3, kRouteSetSound));
}

void TestFrmCtlEntry::frameDoubleClickSwapsFronts()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    frmCtl& panel = rig.panel;
    const auto front = [&panel]() -> QWidget* {
        QWidget* w = panel.childAt(panel.Frame1[0]->geometry().topLeft() + kEmptySpot);
        return w;
    };
    QCOMPARE(front(), panel.Frame1[0]);

    QTest::mouseDClick(panel.Frame1[0], Qt::LeftButton, {}, kEmptySpot);
    QCOMPARE(panel.routeEntry().entryFrame(), 0);
    QCOMPARE(panel.routeEntry().frontFrame(), 1);
    QCOMPARE(front(), panel.Frame1[1]);
    QVERIFY(panel.Frame1[0]->isHidden());
    QVERIFY(panel.children().indexOf(panel.Frame1[1]) > panel.children().indexOf(panel.Frame1[0]));

    QTest::mouseDClick(panel.Frame1[1], Qt::LeftButton, {}, kEmptySpot);
    QCOMPARE(panel.routeEntry().entryFrame(), 1);
    QCOMPARE(panel.routeEntry().frontFrame(), 0);
    QCOMPARE(front(), panel.Frame1[0]);
    QVERIFY(panel.Frame1[1]->isHidden());
}

void TestFrmCtlEntry::doubleClickOnAControlDoesNotSwap()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    frmCtl& panel = rig.panel;
    // The heading label passes its clicks on, but they are its own.
    QTest::mouseDClick(panel.Label5, Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseDClick(panel.Picture1, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseDClick(panel.Frame1[0], Qt::RightButton, {}, kEmptySpot);
    QCOMPARE(panel.routeEntry().frontFrame(), 0);
    QVERIFY(!panel.Frame1[0]->isHidden());
}

void TestFrmCtlEntry::listResetReadsTheLists()
{
    PanelRig rig;
    rig.WriteRoute12();
    QVERIFY(rig.Show());
    // Route 0 0 0 1 2 and section 0 0 2 on the wheels.
    const std::array<int, 5> route{0, 0, 0, 1, 2};
    for (int i = 0; i < 5; ++i) {
        TurnWheel(rig.panel.List2[static_cast<size_t>(i)], -route[static_cast<size_t>(i)]);
        ClickList(rig.panel.List2[static_cast<size_t>(i)]);
    }
    const std::array<int, 3> section{0, 0, 2};
    for (int i = 0; i < 3; ++i) {
        TurnWheel(rig.panel.List3[static_cast<size_t>(i)], -section[static_cast<size_t>(i)]);
        ClickList(rig.panel.List3[static_cast<size_t>(i)]);
    }
    QTest::mouseClick(rig.panel.Command1[0], Qt::LeftButton);
    QCOMPARE(rig.panel.session().routeText(), QStringLiteral("00012"));
    QCOMPARE(rig.panel.session().section(), qint16(2));
    QCOMPARE(rig.board.shownName(), QStringLiteral("市役所前"));
}

QTEST_MAIN(TestFrmCtlEntry)
#include "tst_frmctl_entry.moc"
