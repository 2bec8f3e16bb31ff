// The console's route menu: a right-click on either entry frame lists the
// routes of the fare folder, and choosing one enters it as if typed.

#include "PanelFakes.h"
#include "RouteList.h"
#include "RouteMenu.h"
#include "TripRunner.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QtEndian>
#include <QtTest>

namespace {

// A route of `names.size()` stops; the fares do not matter here.
QList<FareRecord> Stops(const QStringList& names)
{
    // Stops are numbered from 1 and all cost 100. Only the names and how many there are make one
    // route differ from another in these tests.
    QList<FareRecord> records;
    for (qsizetype i = 0; i < names.size(); ++i)
        records << Stop(names[i], static_cast<qint16>(i + 1), 100);
    return records;
}

QByteArray Route(const QStringList& names)
{
    // The encoded file starts with the number of stops as a 16-bit little-endian value, which
    // readsRunnableRoutesOnly_data overwrites to make its broken files.
    return EncodeFareFile(Stops(names));
}

// What the platform sends for a right-click on `widget` at `pos`.
void RightClick(QWidget* widget, const QPoint& pos)
{
    // The event carries both the position in the widget and the one on the screen, as a real
    // right-click does. sendEvent delivers it before returning, so it can live on the stack. If a
    // child ignores it, Qt passes it on to the parent.
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &event);
}

// A separator gives an empty string, so the lists compared below fix its place along with the
// texts.
QStringList Texts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text();
    return texts;
}

}  // namespace

// The tests go from reading files to captions, then to the menu opened by a right-click, and last
// to the effect of a choice. The first ones need only a temporary folder and RouteList, the later
// ones a whole PanelRig.
class TestFrmCtlRouteMenu : public QObject {
    Q_OBJECT

private slots:
    void readsRunnableRoutesOnly_data();
    void readsRunnableRoutesOnly();
    void captions_data();
    void captions();
    void loopsAreToldApart();
    void rightClickListsTheRoutes_data();
    void rightClickListsTheRoutes();
    void emptyFolderSaysSo();
    void emptyFolderSettingIsTheCurrentFolder();
    void choosingEntersRouteAndSection_data();
    void choosingEntersRouteAndSection();
    void clearedDisplayTakesNoRightClick();
};

// Each row writes one file and says whether it may appear in the list. The rows vary either the
// name or the bytes and keep the other valid, so a failure points to one rule.
void TestFrmCtlRouteMenu::readsRunnableRoutesOnly_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("listed");

    const QByteArray two = Route({QStringLiteral("駅前"), QStringLiteral("終点")});
    // The copy shares its data with two until data() is called for writing, which detaches it. The
    // original stays intact for the other rows.
    QByteArray countZero = two;
    qToLittleEndian<qint16>(0, countZero.data());
    QByteArray countOne = two;
    qToLittleEndian<qint16>(1, countOne.data());
    QByteArray countNegative = two;
    qToLittleEndian<qint16>(-1, countNegative.data());
    QByteArray overlong = Route(QStringList(302, QStringLiteral("停")));

    QTest::newRow("two stops") << "12.hy3" << two << true;
    QTest::newRow("extension in capitals") << "5.HY3" << two << true;
    QTest::newRow("route 0") << "0.hy3" << two << true;
    QTest::newRow("five digits") << "99999.hy3" << two << true;
    // 301 stops is the most that is accepted; the row with 302 lies just above the limit.
    QTest::newRow("301 stops") << "3.hy3" << Route(QStringList(301, QStringLiteral("停"))) << true;
    QTest::newRow("bytes after the records") << "4.hy3" << two + QByteArray(100, 'x') << true;
    QTest::newRow("leading zero: the reset never finds it") << "012.hy3" << two << false;
    QTest::newRow("six digits") << "123456.hy3" << two << false;
    QTest::newRow("not a number") << "abc.hy3" << two << false;
    QTest::newRow("another extension") << "12.csv" << two << false;
    QTest::newRow("count 0") << "7.hy3" << countZero << false;
    QTest::newRow("count 1: no section to start from") << "8.hy3" << countOne << false;
    QTest::newRow("count -1") << "9.hy3" << countNegative << false;
    QTest::newRow("302 stops") << "10.hy3" << overlong << false;
    QTest::newRow("cut in the last record") << "11.hy3" << two.left(two.size() - 1) << false;
    // Three bytes hold the two-byte count and only the first byte of the name's length, so the
    // length cannot be read in full.
    QTest::newRow("cut in a name's length") << "13.hy3" << two.left(3) << false;
    QTest::newRow("one byte") << "14.hy3" << QByteArray("\x05", 1) << false;
    QTest::newRow("empty file") << "15.hy3" << QByteArray() << false;
    // A count of 2 followed by a name length that runs far past the end of the six bytes. The
    // reader must reject it by the length and not read on.
    QTest::newRow("a name longer than the file") << "16.hy3" << QByteArray::fromHex("0200ffff0000") << false;
}

void TestFrmCtlRouteMenu::readsRunnableRoutesOnly()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, listed);
    QTemporaryDir dir;
    QFile f(dir.filePath(file));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closing writes out the buffered bytes. The folder is read next, and without this the reader
    // could find a shorter file.
    f.close();

    const QList<RouteListEntry> routes = RouteList::Read(dir.path());
    // The folder holds just this one file, so the size alone tells whether it was listed. If the
    // size is wrong the test ends here and routes[0] is not touched.
    QCOMPARE(routes.size(), listed ? 1 : 0);
    if (listed) {
        // The number is the part of the name before the dot, so 99999.hy3 must give 99999 and
        // 5.HY3 must give 5.
        QCOMPARE(routes[0].number, file.section(u'.', 0, 0).toInt());
        QVERIFY(!routes[0].firstStop.isEmpty());
    }
}

void TestFrmCtlRouteMenu::captions_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("middle");
    QTest::addColumn<QString>("caption");
    // The middle stop is given but must not appear, as the first and last names already differ.
    QTest::newRow("plain") << 12 << QStringLiteral("中央駅前") << QStringLiteral("若葉台団地") << QStringLiteral("本町")
                           << QStringLiteral("12: 中央駅前 → 若葉台団地");
    // Two loops from 川崎駅西口 differ by the stop halfway.
    QTest::newRow("a loop") << 56 << QStringLiteral("川崎駅西口") << QStringLiteral("川崎駅西口")
                            << QStringLiteral("矢向駅前") << QStringLiteral("56: 川崎駅西口 → 矢向駅前 → 川崎駅西口");
    // Here the middle stop is the same as both ends, so naming it would tell nothing and it is
    // left out.
    QTest::newRow("a loop of two stops") << 5 << QStringLiteral("駅") << QStringLiteral("駅") << QStringLiteral("駅")
                                         << QStringLiteral("5: 駅 → 駅");
    // Qt menus take a single ampersand as the mark of a shortcut letter. Doubling it makes one
    // ampersand show.
    QTest::newRow("ampersand stays text")
        << 3 << QStringLiteral("A&B") << QStringLiteral("C") << QString() << QStringLiteral("3: A&&B → C");
    // In a menu text, what follows a tab is drawn apart in the shortcut column, so the tab becomes
    // a space.
    QTest::newRow("tab is no shortcut") << 3 << QStringLiteral("A\tB") << QStringLiteral("C") << QString()
                                        << QStringLiteral("3: A B → C");
    // A name of 30 characters is cut to 23 plus the ellipsis, 24 in all. The number and the other
    // name stay whole.
    QTest::newRow("long names shortened")
        << 101 << QString(30, QChar(u'山')) << QStringLiteral("終点") << QString()
        << QStringLiteral("101: ") + QString(23, QChar(u'山')) + QStringLiteral("… → 終点");
    // An empty name leaves two spaces before the arrow. The route is still listed and can be
    // chosen by its number.
    QTest::newRow("empty name") << 0 << QString() << QStringLiteral("終点") << QString()
                                << QStringLiteral("0:  → 終点");
}

void TestFrmCtlRouteMenu::captions()
{
    QFETCH(int, number);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, middle);
    // QTEST compares with the caption column of the current row, so that column is not fetched
    // above.
    QTEST(RouteList::Caption({number, first, last, middle}), "caption");
}

void TestFrmCtlRouteMenu::loopsAreToldApart()
{
    QTemporaryDir dir;
    const QString west = QStringLiteral("川崎駅西口");
    for (const auto& [file, names] :
         {std::pair{QStringLiteral("56.hy3"), QStringList{west, QStringLiteral("南幸町"), QStringLiteral("矢向駅前"),
                                                          QStringLiteral("末吉橋"), west}},
          std::pair{QStringLiteral("57.hy3"),
                    QStringList{west, QStringLiteral("末吉橋"), QStringLiteral("矢向駅前"), west}}}) {
        // The file is closed by its destructor at the end of each round, so both are complete
        // before the folder is read.
        QFile f(dir.filePath(file));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(Route(names));
    }
    QStringList captions;
    for (const RouteListEntry& route : RouteList::Read(dir.path()))
        captions << RouteList::Caption(route);
    // With five stops the middle is index 2, 矢向駅前. With four it is index 1, 末吉橋, so the halfway
    // point is rounded down: (4 - 1) / 2 = 1. Rounding up would give both loops the same stop and
    // the same text.
    QCOMPARE(captions, (QStringList{QStringLiteral("56: 川崎駅西口 → 矢向駅前 → 川崎駅西口"),
                                    QStringLiteral("57: 川崎駅西口 → 末吉橋 → 川崎駅西口")}));
}

// Each target must lead to the same menu, whether the click lands on the frame, on a key or
// display inside it, or on a wheel. The first column says which frame has to be in front for the
// target to be visible.
void TestFrmCtlRouteMenu::rightClickListsTheRoutes_data()
{
    QTest::addColumn<int>("frontFrame");
    QTest::addColumn<QString>("target");
    QTest::newRow("keypad frame") << int(RouteEntry::kKeypadFrame) << "Frame1_1";
    QTest::newRow("on a key") << int(RouteEntry::kKeypadFrame) << "CommandButton1_5";
    QTest::newRow("on the entry display") << int(RouteEntry::kKeypadFrame) << "Label2_0";
    QTest::newRow("wheel frame") << int(RouteEntry::kListFrame) << "Frame1_0";
    QTest::newRow("on a wheel") << int(RouteEntry::kListFrame) << "List2_2";
    QTest::newRow("on the wheels' reset") << int(RouteEntry::kListFrame) << "Command1_0";
}

void TestFrmCtlRouteMenu::rightClickListsTheRoutes()
{
    QFETCH(int, frontFrame);
    QFETCH(QString, target);
    PanelRig rig;
    rig.WriteFile(QStringLiteral("12.hy3"),
                  Route({QStringLiteral("中央駅前"), QStringLiteral("市役所前"), QStringLiteral("若葉台団地")}));
    rig.WriteFile(QStringLiteral("101.hy3"), Route({QStringLiteral("山口"), QStringLiteral("山頂")}));
    rig.WriteFile(QStringLiteral("3.hy3"), Route({QStringLiteral("本町3丁目"), QStringLiteral("駅")}));
    // A count of 0 makes this file unrunnable, so it must be missing from the menu.
    rig.WriteFile(QStringLiteral("7.hy3"), QByteArray("\x00\x00", 2));
    QVERIFY(rig.Show());
    // A double-click on one frame brings the other to the front, hence 1 - frontFrame. Nothing is
    // done if the wanted frame is there already, as a double-click would turn it away.
    if (rig.panel.routeEntry().frontFrame() != frontFrame)
        rig.panel.Frame1_DblClick(1 - frontFrame);

    auto* widget = rig.panel.findChild<QWidget*>(target);
    QVERIFY(widget);
    QVERIFY(widget->isVisible());
    QWidget* surface = widget;
    // In a list widget the mouse lands on the viewport and not on the list itself, so the event
    // has to go there to take the real path.
    if (auto* list = qobject_cast<DigitList*>(widget))
        surface = list->viewport();
    RightClick(surface, QPoint(4, 4));

    QMenu* menu = rig.panel.routeMenu()->menu();
    // Keeps events running until the menu is up, so the test holds whether the menu opens during
    // the event or shortly after.
    QTRY_VERIFY(menu->isVisible());
    // By number, not by name: 101 after 12; the empty 7.hy3 is left out.
    QCOMPARE(Texts(menu),
             (QStringList{QStringLiteral("3: 本町3丁目 → 駅"), QStringLiteral("12: 中央駅前 → 若葉台団地"),
                          QStringLiteral("101: 山口 → 山頂"), QString(), QString::fromUtf8(TripRunner::kMenuCaption),
                          QString::fromUtf8(RouteMenu::kImport)}));
    // Index 3 follows the three routes. The empty text in the list above could also be an action
    // without a caption, so its kind is checked too.
    QVERIFY(menu->actions().at(3)->isSeparator());
    menu->close();
}

void TestFrmCtlRouteMenu::emptyFolderSaysSo()
{
    PanelRig rig;
    rig.WriteFile(QStringLiteral("notes.txt"), "12");
    QVERIFY(rig.Show());
    // (8, 140) is bare on both entry frames: below the reset on the wheel frame, and left of the
    // keys on the keypad, which start at column 22. The click thus reaches the frame itself.
    RightClick(rig.panel.Frame1[0], QPoint(8, 140));
    QMenu* menu = rig.panel.routeMenu()->menu();
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(Texts(menu),
             (QStringList{QString::fromUtf8(RouteMenu::kNoRoutes), QString(),
                          QString::fromUtf8(TripRunner::kMenuCaption), QString::fromUtf8(RouteMenu::kImport)}));
    // The line is a message and not a route, so it must not be possible to choose it.
    QVERIFY(!menu->actions().at(0)->isEnabled());
    menu->close();

    // The folder is read at each right-click.
    rig.WriteRoute12();
    RightClick(rig.panel.Frame1[0], QPoint(8, 140));
    QTRY_VERIFY(menu->isVisible());
    // The same menu object is filled again, so the pointer taken earlier still serves. The message
    // must be gone and the route in its place.
    QCOMPARE(Texts(menu).first(), QStringLiteral("12: 駅前 → 終点"));
    menu->close();
}

void TestFrmCtlRouteMenu::emptyFolderSettingIsTheCurrentFolder()
{
    PanelRig rig;
    rig.WriteRoute12();
    // The folder is cleared after the panel was built. The rebuild below must see the new setting.
    rig.options.fareFolder.clear();
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(rig.dir.path()));
    rig.panel.routeMenu()->Rebuild();
    // The current folder belongs to the whole process. It is put back before the comparison,
    // because a failing QCOMPARE returns at once and would leave the later tests in a folder that
    // is about to be deleted.
    QDir::setCurrent(before);
    // The fields are number, first stop, last stop and middle stop. The middle stays empty here,
    // since the two ends have different names.
    QCOMPARE(rig.panel.routeMenu()->routes(),
             (QList<RouteListEntry>{{12, QStringLiteral("駅前"), QStringLiteral("終点"), QString()}}));
}

void TestFrmCtlRouteMenu::choosingEntersRouteAndSection_data()
{
    QTest::addColumn<int>("frontFrame");
    QTest::addColumn<QList<int>>("typedBefore");
    QTest::newRow("keypad in front") << int(RouteEntry::kKeypadFrame) << QList<int>{};
    // Keys 10 and 11 are 系統 and 区間. This types route 44 and section 99, then starts a new route
    // with 7, so the choice has to replace a half-finished entry.
    QTest::newRow("over digits typed before") << int(RouteEntry::kKeypadFrame) << QList<int>{10, 4, 4, 11, 9, 9, 10, 7};
    QTest::newRow("wheels in front") << int(RouteEntry::kListFrame) << QList<int>{};
}

void TestFrmCtlRouteMenu::choosingEntersRouteAndSection()
{
    QFETCH(int, frontFrame);
    QFETCH(QList<int>, typedBefore);
    PanelRig rig;
    rig.WriteRoute12();
    rig.WriteFile(QStringLiteral("305.hy3"),
                  Route({QStringLiteral("山口"), QStringLiteral("中腹"), QStringLiteral("山頂")}));
    QVERIFY(rig.Show());
    if (rig.panel.routeEntry().frontFrame() != frontFrame)
        rig.panel.Frame1_DblClick(1 - frontFrame);
    for (int k : typedBefore)
        rig.ClickKey(k);
    // Wheels turned to something else first.
    rig.panel.List2[4]->ChooseDigit(8);
    // Set to 5 here, this wheel must turn to 1. The change shows that the choice moves the wheels
    // and does not just find them at rest.
    rig.panel.List3[2]->ChooseDigit(5);

    RightClick(rig.panel.Frame1[static_cast<size_t>(frontFrame)], QPoint(8, 140));
    QMenu* menu = rig.panel.routeMenu()->menu();
    QTRY_VERIFY(menu->isVisible());
    // The routes are sorted by number, so 12 comes first and 305 is at index 1.
    QAction* route305 = menu->actions().at(1);
    QCOMPARE(route305->text(), QStringLiteral("305: 山口 → 山頂"));
    // Digits typed and wheels turned before the choice make sounds of their own. Counting from
    // here keeps them out of the comparison.
    const qsizetype playsBefore = rig.sound.played.size();
    // Clicking the action's place in the open menu takes the user's path, including the closing of
    // the menu. Triggering the action directly would skip that.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(route305).center());
    QTRY_VERIFY(!menu->isVisible());

    // The keypad's display and the wheels agree.
    const RouteEntry& entry = rig.panel.routeEntry();
    QCOMPARE(entry.routeDisplay(), QStringLiteral("305"));
    QCOMPARE(entry.sectionDisplay(), QStringLiteral("1"));
    QCOMPARE(rig.panel.Label2[0]->text(), QStringLiteral("305"));
    QCOMPARE(rig.panel.Label2[2]->text(), QStringLiteral("1"));
    // The number is padded with zeros to the five wheels: 305 becomes 0, 0, 3, 0, 5. The model's
    // selection, the list's selection and the digit in view must all agree.
    const QList<int> wheels{0, 0, 3, 0, 5};
    for (int i = 0; i < RouteEntry::kRouteLists; ++i) {
        QCOMPARE(entry.routeListSelection(i), wheels[i]);
        QCOMPARE(rig.panel.List2[static_cast<size_t>(i)]->selectedDigit(), wheels[i]);
        QCOMPARE(rig.panel.List2[static_cast<size_t>(i)]->digitInView(), wheels[i]);
    }
    // Padded in the same way to three wheels: section 1 becomes 0, 0, 1.
    const QList<int> section{0, 0, 1};
    for (int i = 0; i < RouteEntry::kSectionLists; ++i) {
        QCOMPARE(entry.sectionListSelection(i), section[i]);
        QCOMPARE(rig.panel.List3[static_cast<size_t>(i)]->digitInView(), section[i]);
    }
    // As typed: the key sound for 系統, 3, 0, 5, 区間, 1 and for each route
    // wheel, the route-setting sound for each section wheel.
    QList<PlayedSound> expected(6 + RouteEntry::kRouteLists,
                                PlayedSound{QStringLiteral("s1.wav"), QStringLiteral("S1")});
    // Six keys and five route wheels give eleven key sounds, then three section wheels give three
    // of the other: 14 in all. The order counts, so the keys and route wheels must come before the
    // section wheels.
    expected +=
        QList<PlayedSound>(RouteEntry::kSectionLists, PlayedSound{QStringLiteral("s0.wav"), QStringLiteral("S1")});
    QCOMPARE(rig.sound.played.mid(playsBefore), expected);

    // The reset of the frame in front runs the route from its first stop.
    QTest::mouseClick(rig.panel.Command1[static_cast<size_t>(frontFrame)], Qt::LeftButton);
    // The entry alone runs nothing. Only the reset takes over the chosen digits, and section 1
    // makes the board show the first stop.
    QCOMPARE(rig.panel.session().section(), 1);
    QCOMPARE(rig.board.shownName(), QStringLiteral("山口"));
}

void TestFrmCtlRouteMenu::clearedDisplayTakesNoRightClick()
{
    PanelRig rig;
    rig.WriteRoute12();
    QVERIFY(rig.Show());
    // Check1 is disabled until a route is set, so the route has to be running before the display
    // can be cleared.
    rig.ResetByKeypad(QStringLiteral("12"), QStringLiteral("1"));
    QTest::mouseClick(rig.panel.Check1, Qt::LeftButton);
    QVERIFY(!rig.panel.Frame1[1]->isEnabled());
    RightClick(rig.panel.Frame1[1], QPoint(8, 140));
    // Lets anything posted by the right-click run first. Without it the menu could still be
    // waiting to open and the check below would pass too early.
    QCoreApplication::processEvents();
    QVERIFY(!rig.panel.routeMenu()->menu()->isVisible());
}

// As each test file has its own main, the route menu tests build and run as a separate program.
QTEST_MAIN(TestFrmCtlRouteMenu)
#include "tst_frmctl_routemenu.moc"
