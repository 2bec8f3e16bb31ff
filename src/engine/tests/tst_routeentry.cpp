/*
 * Drives a route entry the way its panel would and checks what it holds, plays and reports. Keypad
 * keys build a route and a section text, while list clicks keep one item per list, and
 * ReadRouteEntry turns either frame into the same pair of texts. A test makes its own EntryRig, so
 * nothing carries over between tests or data rows. The rig's sound fake records what was played,
 * and a RecordingEntryView is attached only where the calls to the view matter. Slots ending in
 * _data fill the table for the slot of the same name without that ending.
 */
#include "EngineFakes.h"
#include "RouteEntry.h"

#include <QTest>

// What the panel would show, as a log of the calls it receives.
class RecordingEntryView : public RouteEntryView {
public:
    // An empty display is logged as the prefix alone, "route " with its trailing space, so a
    // clearing shows up in the log as a call of its own.
    void ShowRouteDisplay(const QString& digits) override { calls << QStringLiteral("route ") + digits; }
    void ShowSectionDisplay(const QString& digits) override { calls << QStringLiteral("section ") + digits; }
    void BringFrameToFront(int frame) override { calls << QStringLiteral("front %1").arg(frame); }

    QStringList calls;
};

using Keys = QList<int>;
// Short names let the key tables read as typed: {R, 1, 2} is the route key followed by two digits.
constexpr int R = RouteEntry::kRouteKey;
constexpr int S = RouteEntry::kSectionKey;

class TestRouteEntry : public QObject {
    Q_OBJECT
private slots:
    void startsAsCreated();
    void keypadTyping_data();
    void keypadTyping();
    void everyKeyPlaysTheKeySound_data();
    void everyKeyPlaysTheKeySound();
    void keysOutsideTheKeypadDoNothing();
    void viewFollowsTheDisplays();
    void listClickSounds_data();
    void listClickSounds();
    void readListFrame_data();
    void readListFrame();
    void listSelectionIsReplacedByTheNextClick();
    void readKeypadFrameWhicheverFrameIsInFront();
    void readingClearsNothing();
    void unknownSourceReadsNothing();
    void frameDoubleClicks_data();
    void frameDoubleClicks();
};

// The order of the members matters: they are initialised from top to bottom, sound needs log, and
// entry needs both sound and options. No view is set here, so tests that skip SetView also run the
// entry without one.
struct EntryRig {
    CallLog log;
    RecordingSound sound{log};
    FakeOptions options;
    RouteEntry entry{sound, options};

    void Press(const Keys& keys)
    {
        for (int k : keys)
            entry.CommandButton1_Click(k);
    }
};

void TestRouteEntry::startsAsCreated()
{
    EntryRig rig;
    // With no route or section key pressed yet, digits go to the section. The first row of
    // keypadTyping_data depends on this start value.
    QCOMPARE(rig.entry.keypadTarget(), RouteEntry::KeypadTarget::Section);
    QCOMPARE(rig.entry.entryFrame(), 0);
    QCOMPARE(rig.entry.frontFrame(), 0);
    QCOMPARE(rig.entry.routeDisplay(), QString());
    QCOMPARE(rig.entry.sectionDisplay(), QString());
    // -1 stands for a list with nothing selected. It has to differ from 0, which is a real digit.
    for (int i = 0; i < RouteEntry::kRouteLists; ++i)
        QCOMPARE(rig.entry.routeListSelection(i), -1);
    for (int i = 0; i < RouteEntry::kSectionLists; ++i)
        QCOMPARE(rig.entry.sectionListSelection(i), -1);
    // Source 0 is the list frame and 1 the keypad frame. QString treats null and empty as equal,
    // so these comparisons accept either.
    for (int source : {0, 1}) {
        const RouteEntry::Texts texts = rig.entry.ReadRouteEntry(source);
        QCOMPARE(texts.routeText, QString());
        QCOMPARE(texts.sectionText, QString());
    }
    QVERIFY(rig.sound.played.isEmpty());
}

void TestRouteEntry::keypadTyping_data()
{
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("section");
    QTest::addColumn<bool>("targetIsRoute");

    // The row starts without R or S on purpose, so that it rests on the target a new entry has.
    QTest::newRow("digits before any route or section key go to the section") << Keys{1, 2} << ""
                                                                              << "12" << false;
    // The display fills at 12345 and the 6 is dropped. A display that shifted its digits would end
    // as 23456 instead.
    QTest::newRow("1 to 6 after 系統 keeps five digits") << Keys{R, 1, 2, 3, 4, 5, 6} << "12345"
                                                         << "" << true;
    QTest::newRow("7 0 0 1 after 区間 keeps three digits") << Keys{S, 7, 0, 0, 1} << ""
                                                           << "700" << false;
    QTest::newRow("系統 after 123 empties the route") << Keys{R, 1, 2, 3, R} << ""
                                                      << "" << true;
    // Traced: R, 1, 2 gives route 12, S selects the section, 3 makes it "3", and the second S
    // empties it again. The route is left at 12 because S clears only its own display.
    QTest::newRow("区間 clears only the section") << Keys{R, 1, 2, S, 3, S} << "12"
                                                  << "" << false;
    // Traced: route "1", then section "5", then R empties the route and 9 starts it anew. The
    // section still reads "5" although the target has moved back to the route.
    QTest::newRow("系統 again starts the route anew and keeps the section") << Keys{R, 1, S, 5, R, 9} << "9"
                                                                            << "5" << true;
    // The texts are digit strings and not numbers. A conversion to int on the way would turn 00012
    // into 12 and fail here.
    QTest::newRow("leading zeros are kept") << Keys{R, 0, 0, 0, 1, 2} << "00012"
                                            << "" << true;
    QTest::newRow("a full section takes digits again after 区間") << Keys{S, 1, 2, 3, 4, S, 5} << ""
                                                                  << "5" << false;
}

void TestRouteEntry::keypadTyping()
{
    QFETCH(Keys, keys);
    QFETCH(QString, route);
    QFETCH(QString, section);
    QFETCH(bool, targetIsRoute);

    EntryRig rig;
    rig.Press(keys);
    QCOMPARE(rig.entry.routeDisplay(), route);
    QCOMPARE(rig.entry.sectionDisplay(), section);
    QCOMPARE(rig.entry.keypadTarget(),
             targetIsRoute ? RouteEntry::KeypadTarget::Route : RouteEntry::KeypadTarget::Section);
    // Reading the keypad frame must give the same texts as the displays, so each row checks both
    // ways out of the entry.
    const RouteEntry::Texts texts = rig.entry.ReadRouteEntry(RouteEntry::kKeypadFrame);
    QCOMPARE(texts.routeText, route);
    QCOMPARE(texts.sectionText, section);
}

void TestRouteEntry::everyKeyPlaysTheKeySound_data()
{
    QTest::addColumn<Keys>("keys");
    QTest::newRow("route and section keys") << Keys{R, S};
    // Digits 1 to 5 fill the route, 6 and 7 are ignored, and eight sounds are still expected: one
    // for the route key and seven for the digits.
    QTest::newRow("digits ignored by a full route display") << Keys{R, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("digits ignored by a full section display") << Keys{1, 2, 3, 4, 5};
    QTest::newRow("every key once") << Keys{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, R, S};
}

void TestRouteEntry::everyKeyPlaysTheKeySound()
{
    QFETCH(Keys, keys);
    EntryRig rig;
    // Slot 1 of the sound options is the key sound. Only this slot is set, so a key that used
    // another slot would not match the expected path.
    rig.options.sounds[1] = QStringLiteral("/snd/key.wav");
    rig.Press(keys);
    // One equal entry for each key pressed; comparing whole lists checks the number of sounds as
    // well as their contents.
    const QList<PlayedSound> expected(keys.size(),
                                      PlayedSound{QStringLiteral("/snd/key.wav"), QStringLiteral("S1"), 0, 0});
    QCOMPARE(rig.sound.played, expected);
}

void TestRouteEntry::keysOutsideTheKeypadDoNothing()
{
    EntryRig rig;
    // The section is the target at this point, so a stray key taken for a digit would show up in
    // the section display.
    rig.Press({-1, 12, 99});
    QVERIFY(rig.sound.played.isEmpty());
    QCOMPARE(rig.entry.sectionDisplay(), QString());
    QCOMPARE(rig.entry.routeDisplay(), QString());
}

void TestRouteEntry::viewFollowsTheDisplays()
{
    EntryRig rig;
    RecordingEntryView view;
    rig.entry.SetView(&view);
    // Nine keys lead to eight view calls, since the sixth route digit is dropped. R reports the
    // route being emptied although it was empty already, and the last S reports the loss of the 4.
    rig.Press({4, R, 1, 2, 3, 4, 5, 6, S});
    // The ignored sixth route digit changes nothing and is not reported.
    const QStringList expected{
        QStringLiteral("section 4"),   QStringLiteral("route "),    QStringLiteral("route 1"),
        QStringLiteral("route 12"),    QStringLiteral("route 123"), QStringLiteral("route 1234"),
        QStringLiteral("route 12345"), QStringLiteral("section "),
    };
    QCOMPARE(view.calls, expected);
}

void TestRouteEntry::listClickSounds_data()
{
    QTest::addColumn<bool>("routeList");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("sound");
    // The rows take the first and last list of each kind. Route lists use sound slot 1 and section
    // lists slot 0, which the test fills with two different names.
    QTest::newRow("route list 0 plays the key sound") << true << 0 << "key.wav";
    QTest::newRow("route list 4 plays the key sound") << true << 4 << "key.wav";
    QTest::newRow("section list 0 plays the route-set sound") << false << 0 << "route.wav";
    QTest::newRow("section list 2 plays the route-set sound") << false << 2 << "route.wav";
}

void TestRouteEntry::listClickSounds()
{
    QFETCH(bool, routeList);
    QFETCH(int, index);
    QFETCH(QString, sound);

    EntryRig rig;
    rig.options.sounds[0] = QStringLiteral("route.wav");
    rig.options.sounds[1] = QStringLiteral("key.wav");
    RecordingEntryView view;
    rig.entry.SetView(&view);
    if (routeList)
        rig.entry.List2_Click(index, 7);
    else
        rig.entry.List3_Click(index, 7);
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas inside would split the macro's arguments.
    QCOMPARE(rig.sound.played, (QList<PlayedSound>{PlayedSound{sound, QStringLiteral("S1"), 0, 0}}));
    QCOMPARE(routeList ? rig.entry.routeListSelection(index) : rig.entry.sectionListSelection(index), 7);
    // A list click touches neither the keypad display nor the frames.
    QVERIFY(view.calls.isEmpty());
    QCOMPARE(rig.entry.routeDisplay(), QString());
    QCOMPARE(rig.entry.sectionDisplay(), QString());
}

void TestRouteEntry::readListFrame_data()
{
    QTest::addColumn<QList<int>>("routeItems");
    QTest::addColumn<QList<int>>("sectionItems");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("section");

    QTest::newRow("List2(0) unselected, the others 0 1 2 3")
        << QList<int>{-1, 0, 1, 2, 3} << QList<int>{-1, -1, -1} << "0123"
        << "";
    QTest::newRow("all lists set") << QList<int>{1, 2, 3, 4, 5} << QList<int>{0, 0, 7} << "12345"
                                   << "007";
    // Selected digits are joined in list order and an unselected list leaves no placeholder: 9,
    // -1, 8, -1, 7 reads as 987, so a digit's place does not tell which list it came from.
    QTest::newRow("gaps close up") << QList<int>{9, -1, 8, -1, 7} << QList<int>{1, -1, 5} << "987"
                                   << "15";
    QTest::newRow("nothing selected") << QList<int>{-1, -1, -1, -1, -1} << QList<int>{-1, -1, -1} << ""
                                      << "";
    // 10, -5 and 42 count like -1 and are skipped, which leaves 3, 4, 4 for the route and 2, 1 for
    // the section.
    QTest::newRow("an item outside 0 to 9 is no selection")
        << QList<int>{10, 3, -5, 4, 4} << QList<int>{2, 42, 1} << "344"
        << "21";
}

void TestRouteEntry::readListFrame()
{
    QFETCH(QList<int>, routeItems);
    QFETCH(QList<int>, sectionItems);
    QFETCH(QString, route);
    QFETCH(QString, section);

    EntryRig rig;
    // Unselected lists are clicked too, with -1, so these rows also check that a click can carry
    // "no selection".
    for (int i = 0; i < routeItems.size(); ++i)
        rig.entry.List2_Click(i, routeItems[i]);
    for (int i = 0; i < sectionItems.size(); ++i)
        rig.entry.List3_Click(i, sectionItems[i]);
    const RouteEntry::Texts texts = rig.entry.ReadRouteEntry(RouteEntry::kListFrame);
    QCOMPARE(texts.routeText, route);
    QCOMPARE(texts.sectionText, section);
    // The keypad frame is a separate entry.
    QCOMPARE(rig.entry.ReadRouteEntry(RouteEntry::kKeypadFrame).routeText, QString());
}

// Each list holds one item, so 6 replaces 4. The section ends at item 0 to show that a zero is
// read as a digit and not as an empty selection.
void TestRouteEntry::listSelectionIsReplacedByTheNextClick()
{
    EntryRig rig;
    rig.entry.List2_Click(2, 4);
    rig.entry.List2_Click(2, 6);
    rig.entry.List3_Click(1, 3);
    rig.entry.List3_Click(1, 0);
    QCOMPARE(rig.entry.ReadRouteEntry(RouteEntry::kListFrame).routeText, QStringLiteral("6"));
    QCOMPARE(rig.entry.ReadRouteEntry(RouteEntry::kListFrame).sectionText, QStringLiteral("0"));
}

void TestRouteEntry::readKeypadFrameWhicheverFrameIsInFront()
{
    EntryRig rig;
    rig.Press({R, 1, 2, S, 3});
    rig.entry.List2_Click(0, 5);
    // -1 is a pass without a double click, which checks the starting order of the frames. The
    // later passes build on it: frame 0 goes behind first, then frame 1.
    for (int dbl : {-1, 0, 1}) {
        if (dbl >= 0)
            rig.entry.Frame1_DblClick(dbl);
        QCOMPARE(rig.entry.ReadRouteEntry(RouteEntry::kKeypadFrame).routeText, QStringLiteral("12"));
        QCOMPARE(rig.entry.ReadRouteEntry(RouteEntry::kKeypadFrame).sectionText, QStringLiteral("3"));
        QCOMPARE(rig.entry.ReadRouteEntry(RouteEntry::kListFrame).routeText, QStringLiteral("5"));
    }
}

void TestRouteEntry::readingClearsNothing()
{
    EntryRig rig;
    rig.Press({R, 4, 2, S, 1});
    rig.entry.List2_Click(3, 8);
    // The second round would fail if the first read had emptied either frame.
    for (int round = 0; round < 2; ++round) {
        QCOMPARE(rig.entry.ReadRouteEntry(1).routeText, QStringLiteral("42"));
        QCOMPARE(rig.entry.ReadRouteEntry(1).sectionText, QStringLiteral("1"));
        QCOMPARE(rig.entry.ReadRouteEntry(0).routeText, QStringLiteral("8"));
    }
    QCOMPARE(rig.entry.routeDisplay(), QStringLiteral("42"));
}

void TestRouteEntry::unknownSourceReadsNothing()
{
    EntryRig rig;
    rig.Press({R, 4, 2, S, 1});
    rig.entry.List2_Click(0, 1);
    // -1 and 2 lie just outside the two valid sources. Both frames are filled beforehand, so an
    // empty result can't come from an entry that was empty anyway.
    for (int source : {-1, 2}) {
        QCOMPARE(rig.entry.ReadRouteEntry(source).routeText, QString());
        QCOMPARE(rig.entry.ReadRouteEntry(source).sectionText, QString());
    }
}

void TestRouteEntry::frameDoubleClicks_data()
{
    // A double click on frame 0 or 1 makes that frame the entryFrame and brings the other one to
    // the front, so after a valid click the two values always differ.
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("entryFrame");
    QTest::addColumn<int>("frontFrame");
    QTest::addColumn<QStringList>("viewCalls");

    QTest::newRow("the front list frame goes behind, as a restore of entryFrame 0 does")
        << QList<int>{0} << 0 << 1 << QStringList{"front 1"};
    QTest::newRow("then the keypad frame that came to the front goes behind")
        << QList<int>{0, 1} << 1 << 0 << QStringList{"front 1", "front 0"};
    QTest::newRow("a restore of entryFrame 1 keeps the list frame in front")
        << QList<int>{1} << 1 << 0 << QStringList{"front 0"};
    // The second click changes neither value, yet the view is told again. The entry does not
    // suppress a repeated front call.
    QTest::newRow("the same frame twice stays behind")
        << QList<int>{0, 0} << 0 << 1 << QStringList{"front 1", "front 1"};
    // Both values keep their starting 0, and the view gets no call at all.
    QTest::newRow("frames other than 0 and 1 are ignored") << QList<int>{2, -1} << 0 << 0 << QStringList{};
}

void TestRouteEntry::frameDoubleClicks()
{
    QFETCH(QList<int>, clicks);
    QFETCH(int, entryFrame);
    QFETCH(int, frontFrame);
    QFETCH(QStringList, viewCalls);

    EntryRig rig;
    RecordingEntryView view;
    rig.entry.SetView(&view);
    for (int i : clicks)
        rig.entry.Frame1_DblClick(i);
    QCOMPARE(rig.entry.entryFrame(), entryFrame);
    QCOMPARE(rig.entry.frontFrame(), frontFrame);
    QCOMPARE(view.calls, viewCalls);
    QVERIFY(rig.sound.played.isEmpty());
}

// This main creates no application object, so a test added here can't rely on an event loop. The
// moc file is included below because the Q_OBJECT class is declared in this source file.
QTEST_APPLESS_MAIN(TestRouteEntry)
#include "tst_routeentry.moc"
