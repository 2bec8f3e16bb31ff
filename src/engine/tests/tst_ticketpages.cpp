/*
 * Checks how a fare board with thirty cells is turned through the pages of a route that has more
 * than thirty ticket numbers. PagedRoute makes records whose values reveal their record and
 * column, Load puts them into a rig and resets the session to a section, and After moves the fake
 * clock and makes one timer call. The tests then compare the shown page, the label page, the cells
 * and the log of calls. Load empties that log, and many tests empty it again right before the step
 * they examine, because earlier turns write to it too.
 */
#include "BoardSession.h"
#include "EngineFakes.h"
#include "TicketPages.h"

#include <QTest>

#include <algorithm>

namespace {

// `count` stops; record r issues ticket number r, at most `highest`, and
// the last record `highest`; column m of record r holds 100 r + m, and
// column 150 the step sound value 3 as converted routes keep it.
QList<FareRecord> PagedRoute(int count, int highest)
{
    QList<FareRecord> records;
    for (int r = 1; r <= count; ++r) {
        // The last record must carry `highest`, or forty records could never reach 149: records 1
        // to 39 issue 1 to 39 and record 40 issues 149. With 5 records and a highest of 4, the
        // numbers are 1, 2, 3, 4, 4.
        FareRecord rec = Stop(QStringLiteral("停留所%1").arg(r), qint16(r == count ? highest : std::min(r, highest)));
        // A cell's value shows where it came from: 231 is column 31 of record 2. The loop begins
        // at 1, so column 0 stays as Stop made it.
        for (int m = 1; m < FareRecord::kColumns; ++m)
            rec.columns[size_t(m)] = qint16(100 * r + m);
        // Set after the loop, because the loop would overwrite it with 100 r + 150.
        rec.columns[150] = 3;
        records << rec;
    }
    return records;
}

void Load(EngineRig& rig, const QList<FareRecord>& records, const QString& section)
{
    rig.WriteRoute(QStringLiteral("7"), records);
    rig.Reset(QStringLiteral("7"), section);
    // A route that fails to load shows up as a panel message. QVERIFY would only return from this
    // helper and let the test go on, so the program is stopped instead.
    if (!rig.panel.messages.isEmpty())
        qFatal("the test route did not load: %s", qPrintable(rig.panel.messages.join(u'|')));
    rig.log.clear();
}

// Moves the fake clock on and lets the program's timer call in.
void After(EngineRig& rig, qint64 ms)
{
    // The clock moves first, then the session is asked once. However large the step, only one call
    // is made, so a jump of 60000 ms does not run through several pages.
    rig.clock.monotonic += ms;
    rig.session.TurnPageIfDue();
}

// Only lines from the board fake count; others, such as those of the clock, may appear without a
// cell or label having changed.
bool TouchesTheBoard(const CallLog& log)
{
    for (const QString& line : log)
        if (line.startsWith(QStringLiteral("board.")))
            return true;
    return false;
}

}  // namespace

class TestTicketPages : public QObject {
    Q_OBJECT
private slots:
    void pagesFor_data();
    void pagesFor();
    void numberAt_data();
    void numberAt();
    void pageShowsTheColumnsOfItsNumbers_data();
    void pageShowsTheColumnsOfItsNumbers();
    void turnsEveryNSecondsAndBackToPageOne_data();
    void turnsEveryNSecondsAndBackToPageOne();
    void routeOfThirtyNumbersNeverTurns_data();
    void routeOfThirtyNumbersNeverTurns();
    void everyStepStartsAgainAtPageOne();
    void displayClearShowsPageOneLabelsAndStopsTurning();
    void resetLampTestsUnderPageOneLabels();
    void noTurnInsideTheResetsYield();
    void turningOffGoesBackToPageOne();
    void lateNightOverflowOnAPageIsShownOnce();
    void showPageRefusesWhatTheRouteHasNot_data();
    void showPageRefusesWhatTheRouteHasNot();
};

void TestTicketPages::pagesFor_data()
{
    QTest::addColumn<int>("highest");
    QTest::addColumn<int>("pages");
    // Pages are counted in thirties and rounded up, then kept between 1 and 5: 31 numbers need 2
    // pages and 121 need 5, while 300 still gives 5 and both 0 and -5 give 1.
    QTest::newRow("none") << 0 << 1;
    QTest::newRow("30") << 30 << 1;
    QTest::newRow("31") << 31 << 2;
    QTest::newRow("36") << 36 << 2;
    QTest::newRow("60") << 60 << 2;
    QTest::newRow("61") << 61 << 3;
    QTest::newRow("121") << 121 << 5;
    QTest::newRow("149") << 149 << 5;
    QTest::newRow("above 149") << 300 << 5;
    QTest::newRow("negative") << -5 << 1;
}

void TestTicketPages::pagesFor()
{
    QFETCH(int, highest);
    QFETCH(int, pages);
    QCOMPARE(TicketPages::PagesFor(highest), pages);
}

void TestTicketPages::numberAt_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("number");
    // The number is 30 * (page - 1) + cell, so page 5 cell 29 gives 120 + 29 = 149. Cell 30 would
    // be 150, past the last number, and 0 is the answer for "none", as it is for a page or cell
    // out of range.
    QTest::newRow("page 1 is the cells themselves") << 1 << 17 << 17;
    QTest::newRow("page 2 cell 1") << 2 << 1 << 31;
    QTest::newRow("page 2 cell 30") << 2 << 30 << 60;
    QTest::newRow("page 5 cell 29 is 149") << 5 << 29 << 149;
    QTest::newRow("page 5 cell 30 has none") << 5 << 30 << 0;
    QTest::newRow("no page 6") << 6 << 1 << 0;
    QTest::newRow("no page 0") << 0 << 1 << 0;
    QTest::newRow("no cell 31") << 2 << 31 << 0;
}

void TestTicketPages::numberAt()
{
    QFETCH(int, page);
    QFETCH(int, cell);
    QFETCH(int, number);
    QCOMPARE(TicketPages::NumberAt(page, cell), number);
}

// What every cell shows on a page of the section's record: the fare of the number's
// column (doubled late at night, -1 and 0 as they are), 0 below the
// section, blank where the page has no number; page 1 as the composition
// leaves it.
void TestTicketPages::pageShowsTheColumnsOfItsNumbers_data()
{
    QTest::addColumn<int>("highest");
    QTest::addColumn<QString>("section");
    QTest::addColumn<bool>("lateNight");
    QTest::addColumn<int>("page");
    QTest::newRow("36 numbers, page 2") << 36 << "1" << false << 2;
    QTest::newRow("36 numbers, page 2 late at night") << 36 << "1" << true << 2;
    QTest::newRow("section 1, page 1 again") << 36 << "1" << false << 1;
    // The section is the first number that has a fare. Cells 1 to 4 of page 2 stand for 31 to 34
    // and show 0, and cell 5, number 35, is the first to show a fare.
    QTest::newRow("section 35: 31 to 34 show 0") << 36 << "35" << false << 2;
    QTest::newRow("section 35, page 1 again: every cell 0") << 36 << "35" << false << 1;
    QTest::newRow("149 numbers, page 4") << 149 << "1" << false << 4;
    QTest::newRow("149 numbers, page 5 ends at 149") << 149 << "1" << true << 5;
}

void TestTicketPages::pageShowsTheColumnsOfItsNumbers()
{
    QFETCH(int, highest);
    QFETCH(QString, section);
    QFETCH(bool, lateNight);
    QFETCH(int, page);

    QList<FareRecord> records = PagedRoute(40, highest);
    for (FareRecord& rec : records) {
        // These two columns fall on cells 2 and 3 of page 2. -1 must come through late at night
        // without being doubled to -2, and the 0 must be shown as a value and not as a blank.
        rec.columns[32] = -1;
        rec.columns[33] = 0;
    }
    EngineRig rig;
    // The stop order in cell 2: page 1's only.
    rig.options.check3 = {true, false, false, false, false};
    rig.options.combo4 = {1, 0, 0, 0, 0};
    rig.panel.lateNight = lateNight;
    Load(rig, records, section);
    // currentIndex counts from 0 and the records are numbered from 1, so n is both the record's
    // number and the value expected in the information cell.
    const int n = rig.session.currentIndex() + 1;
    const int first = section.toInt();
    // Another page first, so that page 1 is shown again.
    const int other = page == 1 ? 2 : 1;
    // Load leaves page 1 showing, so only the rows that ask for page 1 need a detour over page 2.
    if (other != 1)
        QVERIFY(rig.session.ShowPage(other));
    rig.log.clear();

    QVERIFY(rig.session.ShowPage(page));
    QCOMPARE(rig.session.ShownPage(), page);
    QCOMPARE(rig.board.labelPage, page);
    QVERIFY(rig.board.badCells.isEmpty());
    const auto fare = [&](int column) {
        const int value = records[n - 1].columns[size_t(column)];
        return lateNight && value != -1 ? 2 * value : value;
    };
    // The order of the cases matters. The information value replaces whatever cell 2 of page 1
    // would hold, and a number above 149 has to be caught before the column lookup. Late at night,
    // cell 1 of page 2 expects twice column 31 of record n.
    for (int c = 1; c <= 30; ++c) {
        QVariant expected;
        const int number = 30 * (page - 1) + c;
        if (page == 1 && c == 2)
            expected = n;  // the information value
        else if (number > 149)
            expected = QString();  // blank, as ResetDegit(false) leaves it
        else if (number < first)
            expected = 0;
        else
            expected = fare(number);
        QCOMPARE(rig.board.cell(c), expected);
    }
    // Not a cell more than one page: each written once.
    int writes = 0;
    // Values and resets both count as writes, so a cell that is blanked is counted like one that
    // gets a fare.
    for (const QString& line : rig.log)
        writes += line.startsWith(QStringLiteral("board.SetCellValue("))
                  || line.startsWith(QStringLiteral("board.ResetCell("));
    QCOMPARE(writes, page == 1 ? 31 : 30);
}

void TestTicketPages::turnsEveryNSecondsAndBackToPageOne_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("highest");
    QTest::newRow("every 3 seconds, 2 pages") << 3 << 36;
    QTest::newRow("every second, 3 pages") << 1 << 61;
    QTest::newRow("every 10 seconds, 5 pages") << 10 << 149;
}

void TestTicketPages::turnsEveryNSecondsAndBackToPageOne()
{
    QFETCH(int, seconds);
    QFETCH(int, highest);
    EngineRig rig;
    // The session gets a pointer to these settings, so they have to stay alive as long as it turns
    // pages.
    const PageSettings settings{true, seconds};
    rig.session.SetPageSettings(&settings);
    Load(rig, PagedRoute(40, highest), QStringLiteral("1"));
    const int pages = TicketPages::PagesFor(highest);
    QCOMPARE(rig.session.PageCount(), pages);
    QCOMPARE(rig.session.ShownPage(), 1);

    // As many turns as there are pages make one full round: with 3 pages the loop sees 2, 3 and
    // then 1 again.
    for (int turn = 1; turn <= pages; ++turn) {
        const int was = rig.session.ShownPage();
        // One millisecond short of the time nothing may reach the board; the next millisecond must
        // bring the turn. This pins the limit from both sides.
        After(rig, seconds * 1000 - 1);
        QCOMPARE(rig.session.ShownPage(), was);
        QVERIFY(!TouchesTheBoard(rig.log));
        After(rig, 1);
        const int now = turn % pages + 1;
        QCOMPARE(rig.session.ShownPage(), now);
        QCOMPARE(rig.board.labelPage, now);
        // Section 1 puts the session on record 1, so cell 1 shows 101 on page 1, 131 on page 2 and
        // 161 on page 3.
        QCOMPARE(rig.board.cell(1), QVariant(100 * 1 + 30 * (now - 1) + 1));
        rig.log.clear();
    }
    // Only the cells and the labels: the strip and the preview stay.
    QCOMPARE(rig.board.chimei.size(), 2);  // 系統選別中 and the first stop
}

void TestTicketPages::routeOfThirtyNumbersNeverTurns_data()
{
    QTest::addColumn<int>("highest");
    QTest::newRow("30 numbers") << 30;
    QTest::newRow("numbers below 30") << 4;
}

void TestTicketPages::routeOfThirtyNumbersNeverTurns()
{
    QFETCH(int, highest);
    EngineRig rig;
    Load(rig, PagedRoute(5, highest), QStringLiteral("1"));
    QCOMPARE(rig.session.PageCount(), 1);
    // Twenty calls ten seconds apart must leave the log empty, so the single page is not even
    // written again.
    for (int i = 0; i < 20; ++i)
        After(rig, 10000);
    QVERIFY(rig.log.isEmpty());
    QCOMPARE(rig.session.ShownPage(), 1);
}

void TestTicketPages::everyStepStartsAgainAtPageOne()
{
    EngineRig rig;
    Load(rig, PagedRoute(40, 36), QStringLiteral("5"));
    // No page settings were given to this rig, so the turn after three seconds comes from the
    // defaults.
    After(rig, 3000);
    QCOMPARE(rig.session.ShownPage(), 2);
    rig.log.clear();

    rig.session.StepData(1);
    QCOMPARE(rig.session.ShownPage(), 1);
    // The labels go back first, then the cells below the section to their 0.
    const qsizetype from = rig.log.indexOf(QStringLiteral("board.SetTicketLabelPage(1)"));
    QVERIFY(from >= 0);
    // Section 5 starts at record 5 and the step leads to record 6, hence 605 in cell 5. The calls
    // are compared as one unbroken run, so nothing may come between the labels and the first
    // cells.
    const QStringList start{
        QStringLiteral("board.SetTicketLabelPage(1)"), QStringLiteral("board.SetCellValue(1, 0)"),
        QStringLiteral("board.SetCellValue(2, 0)"),    QStringLiteral("board.SetCellValue(3, 0)"),
        QStringLiteral("board.SetCellValue(4, 0)"),    QStringLiteral("board.SetCellValue(5, 605)")};
    QCOMPARE(rig.log.mid(from, start.size()), start);

    // The time starts again with the step.
    After(rig, 2999);
    QCOMPARE(rig.session.ShownPage(), 1);
    After(rig, 1);
    QCOMPARE(rig.session.ShownPage(), 2);
    // Number 31 lies above section 5, so the first cell of page 2 has a fare, from column 31 of
    // record 6.
    QCOMPARE(rig.board.cell(1), QVariant(600 + 31));
}

void TestTicketPages::displayClearShowsPageOneLabelsAndStopsTurning()
{
    EngineRig rig;
    Load(rig, PagedRoute(40, 36), QStringLiteral("1"));
    After(rig, 3000);
    QCOMPARE(rig.board.labelPage, 2);

    rig.session.SetDisplayCleared(true);
    // The labels have to return to page 1 together with the clearing, or blank cells would stand
    // under the numbers of page 2.
    QCOMPARE(rig.board.labelPage, 1);
    for (int c = 1; c <= 30; ++c)
        QCOMPARE(rig.board.cell(c), QVariant(QString()));
    rig.log.clear();
    After(rig, 30000);
    QVERIFY(rig.log.isEmpty());

    // Showing the display again composes page 1 and starts a full three seconds, even though
    // thirty have passed while it was cleared.
    rig.session.SetDisplayCleared(false);
    QCOMPARE(rig.session.ShownPage(), 1);
    QCOMPARE(rig.board.cell(1), QVariant(101));
    After(rig, 3000);
    QCOMPARE(rig.session.ShownPage(), 2);
}

void TestTicketPages::resetLampTestsUnderPageOneLabels()
{
    EngineRig rig;
    Load(rig, PagedRoute(40, 36), QStringLiteral("1"));
    After(rig, 3000);
    rig.log.clear();

    rig.Reset(QStringLiteral("7"), QStringLiteral("2"));
    const qsizetype labels = rig.log.indexOf(QStringLiteral("board.SetTicketLabelPage(1)"));
    const qsizetype lamp = rig.log.indexOf(QStringLiteral("board.ResetCell(1, true)"));
    // indexOf gives -1 for a missing line, and -1 would pass the comparison below, so the labels
    // must be found first.
    QVERIFY(labels >= 0);
    QVERIFY(labels < lamp);
    QCOMPARE(rig.log.count(QStringLiteral("board.SetTicketLabelPage(1)")), 1);
    QCOMPARE(rig.session.ShownPage(), 1);
    QCOMPARE(rig.board.cell(2), QVariant(202));
}

void TestTicketPages::noTurnInsideTheResetsYield()
{
    EngineRig rig;
    Load(rig, PagedRoute(40, 36), QStringLiteral("1"));
    // The timer comes in at the yield before the lamp test's pause, long
    // after the last turn.
    rig.clock.onNextProcessEvents = [&] { After(rig, 60000); };
    rig.Reset(QStringLiteral("7"), QStringLiteral("1"));
    QCOMPARE(rig.session.ShownPage(), 1);
    QCOMPARE(rig.log.count(QStringLiteral("board.SetTicketLabelPage(2)")), 0);
    // The lamp test, then the zeros, then page 1's fares.
    const qsizetype sleep = rig.log.indexOf(QStringLiteral("clock.Sleep(3000)"));
    // The last lamp cell sits two entries before the pause, which leaves room for exactly one
    // other logged call between them.
    QCOMPARE(rig.log.indexOf(QStringLiteral("board.ResetCell(30, true)")), sleep - 2);
}

void TestTicketPages::turningOffGoesBackToPageOne()
{
    EngineRig rig;
    PageSettings settings;
    rig.session.SetPageSettings(&settings);
    Load(rig, PagedRoute(40, 36), QStringLiteral("1"));
    After(rig, 3000);
    QCOMPARE(rig.session.ShownPage(), 2);

    // The change goes through the pointer handed over earlier, without another SetPageSettings.
    // The next timer call returns to page 1 at once and does not wait for the time to run out.
    settings.turnPages = false;
    After(rig, 1);
    QCOMPARE(rig.session.ShownPage(), 1);
    QCOMPARE(rig.board.labelPage, 1);
    QCOMPARE(rig.board.cell(1), QVariant(101));
    rig.log.clear();
    After(rig, 60000);
    QVERIFY(rig.log.isEmpty());

    // On again: page 1 has been shown long enough, so page 2 comes at once.
    settings.turnPages = true;
    settings.seconds = 5;
    // The clock does not move here; the sixty seconds gathered while turning was off already
    // exceed the new five.
    After(rig, 0);
    QCOMPARE(rig.session.ShownPage(), 2);
}

void TestTicketPages::lateNightOverflowOnAPageIsShownOnce()
{
    QList<FareRecord> records = PagedRoute(40, 36);
    // Doubled late at night this becomes 40000, above the 32767 that a qint16 can hold. Column 34
    // is cell 4 of page 2, so page 1 composes without trouble.
    records[0].columns[34] = 20000;
    EngineRig rig;
    rig.panel.lateNight = true;
    Load(rig, records, QStringLiteral("1"));

    After(rig, 3000);
    QCOMPARE(rig.panel.messages.size(), 1);
    // The cells before the failing one are written, as on page 1.
    QCOMPARE(rig.board.cell(3), QVariant(2 * 133));
    // The failing cell keeps what page 1 had put there, 208, while cell 3 before it already shows
    // page 2's 266.
    QCOMPARE(rig.board.cell(4), QVariant(2 * 104));
    // Two more periods pass without a second message, so a failing page is not tried aloud at
    // every turn.
    After(rig, 3000);
    After(rig, 3000);
    QCOMPARE(rig.panel.messages.size(), 1);

    // The next composition starts the pages again.
    rig.session.StepData(1);
    After(rig, 3000);
    QCOMPARE(rig.session.ShownPage(), 2);
    // Record 2 has an ordinary 234 in column 34, so the doubled 468 fits and the page is shown in
    // full.
    QCOMPARE(rig.board.cell(4), QVariant(2 * 234));
    QCOMPARE(rig.panel.messages.size(), 1);
}

void TestTicketPages::showPageRefusesWhatTheRouteHasNot_data()
{
    QTest::addColumn<int>("highest");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("shown");
    QTest::newRow("page 2 of 36 numbers") << 36 << true << 2 << true;
    QTest::newRow("page 3 of 36 numbers") << 36 << true << 3 << false;
    QTest::newRow("page 0") << 36 << true << 0 << false;
    QTest::newRow("page 2 of 30 numbers") << 30 << true << 2 << false;
    QTest::newRow("page 1 of 30 numbers") << 30 << true << 1 << true;
    // Without a route even page 1 is refused, although ShownPage still answers 1.
    QTest::newRow("no route yet") << 36 << false << 1 << false;
}

void TestTicketPages::showPageRefusesWhatTheRouteHasNot()
{
    QFETCH(int, highest);
    QFETCH(bool, loaded);
    QFETCH(int, page);
    QFETCH(bool, shown);
    EngineRig rig;
    if (loaded)
        Load(rig, PagedRoute(40, highest), QStringLiteral("1"));
    QCOMPARE(rig.session.ShowPage(page), shown);
    // A refused request must leave page 1 as the shown page, and the check below makes sure that
    // no cell or label was touched either.
    QCOMPARE(rig.session.ShownPage(), shown ? page : 1);
    if (!shown)
        QVERIFY(!TouchesTheBoard(rig.log));
}

// This main makes a core application without a GUI, so the tests run without a display.
QTEST_GUILESS_MAIN(TestTicketPages)
#include "tst_ticketpages.moc"
