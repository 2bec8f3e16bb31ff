/*
 * Checks the scrolling of names too long for the 432-pixel frame, at two levels. The first tests
 * drive StripScroller directly by passing times to Advance, so their results are exact and need no
 * event loop. The later ones drive the whole widget, mostly with a fake clock: the test moves the
 * clock, then lets the event loop run until the widget's timer has caught up. At both levels one
 * tick is due per millisecond, the tick at the start time included, so moving the time from 0 to 9
 * gives ten ticks.
 */
#include "ChimeiCtl_DX.h"
#include "ChimeiTestHelpers.h"
#include "StripScroller.h"

#include <QTest>

namespace {

// Advances the scroller to `to` in frames of `step` milliseconds, as the
// widget's timer does.
void RunTo(StripScroller& scroller, qint64 from, qint64 to, int speed, int wait = 1500, int step = 16)
{
    // Each step has to stay within the scroller's catch-up allowance, or ticks would be dropped
    // and the counts below would no longer hold.
    for (qint64 t = from; t < to; t += step)
        scroller.Advance(t, speed, wait);
    // The loop stops short of the end time, so this call lands on it exactly, even when the span
    // is not a multiple of the step.
    scroller.Advance(to, speed, wait);
}

const QString kLongName = QStringLiteral("県庁前広場東口南側");           // nine cells, 486 px
const QString kOtherLongName = QStringLiteral("市立総合病院前東口南側");  // eleven cells

}  // namespace

class TestChimeiScroll : public QObject {
    Q_OBJECT
private slots:
    void pixelsPerTick_data();
    void pixelsPerTick();
    void wholePixelPlacement();
    void oneTickPerMillisecondWhateverTheFrameRate();
    void stallDoesNotJumpAhead();
    void passEndsWithPauseOutOfSight();
    void pauseReadsStartWaitAfresh();
    void zeroStartWaitEntersAtOnce();
    void speedChangeTakesEffectAtTheNextTick();
    void speedBelowOneMovesLikeOne_data();
    void speedBelowOneMovesLikeOne();
    void stoppedScrollerStaysPut();

    void speedZeroBecomesOneWhenScrollStarts();
    void timerMovesTheStripOnTheClock();
    void shortNameEndsTheScroll();
    void longNameRestartsFromTheRight();
    void emptyNameKeepsTheBlankStripMoving();
    void backColorDuringScrollErasesAndKeepsMoving();
    void sliderChangeTakesEffectAtTheNextTick();
    void frameShowsOnlyBackgroundDuringThePause();
    void veryLongNameScrolls();
    void movesOnTheSystemClock();
    void stillPictureShowsTheNameFromItsStart();
    void stillPictureOfAShortNameIsWhatIsShown();
};

// The expected values equal speed / 200 plus the whole part of speed / 200. Below 200 the whole
// part is 0, so 199 gives 0.995. At 200 it becomes 1 and the step jumps to 2.0, and 300 gives 1 +
// 1.5 = 2.5.
void TestChimeiScroll::pixelsPerTick_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<double>("pixels");
    QTest::newRow("1") << 1 << 0.005;
    QTest::newRow("5") << 5 << 0.025;
    QTest::newRow("100") << 100 << 0.5;
    QTest::newRow("199") << 199 << 0.995;
    QTest::newRow("200") << 200 << 2.0;
    QTest::newRow("300") << 300 << 2.5;
    QTest::newRow("1000") << 1000 << 10.0;
    QTest::newRow("2000") << 2000 << 20.0;
}

void TestChimeiScroll::pixelsPerTick()
{
    QFETCH(int, speed);
    QFETCH(double, pixels);
    StripScroller scroller;
    // The strip is a million pixels wide so that no pass can end during the test, which would
    // reset the position.
    scroller.Start(1000000, 0);
    RunTo(scroller, 0, 99, speed);  // ticks at 0 ms to 99 ms
    QCOMPARE(scroller.TickCount(), 100);
    // Steps such as 0.005 have no exact binary form, so a hundred of them need a tolerance.
    QVERIFY(qAbs(scroller.Position() - (432 - 100 * pixels)) < 1e-9);
}

void TestChimeiScroll::wholePixelPlacement()
{
    // Each tick places the strip after its whole-pixel step and before its
    // fractional one.
    StripScroller scroller;
    scroller.Start(1000000, 0);
    QCOMPARE(scroller.StripLeft(), 432);
    scroller.Advance(0, 200, 1500);
    // One tick at Speed 200 takes a whole pixel, places the strip at 431, then takes the remaining
    // 1.0. StripLeft and Position therefore differ by that second part after each tick.
    QCOMPARE(scroller.StripLeft(), 431);
    QCOMPARE(scroller.Position(), 430.0);
    scroller.Advance(9, 200, 1500);
    QCOMPARE(scroller.StripLeft(), 413);
    QCOMPARE(scroller.Position(), 412.0);

    // At Speed 100 the position falls by half a pixel per tick.
    StripScroller half;
    half.Start(1000000, 0);
    half.Advance(0, 100, 1500);
    QCOMPARE(half.Position(), 431.5);
    half.Advance(3, 100, 1500);
    QCOMPARE(half.Position(), 430.0);
    // The half pixel is rounded up to 431, not cut off to 430.
    QCOMPARE(half.StripLeft(), 431);  // placed at 430.5
}

void TestChimeiScroll::oneTickPerMillisecondWhateverTheFrameRate()
{
    StripScroller everyMs, sixtyHz, slow;
    everyMs.Start(100000, 0);
    sixtyHz.Start(100000, 0);
    slow.Start(100000, 0);
    RunTo(everyMs, 0, 1000, 300, 1500, 1);
    RunTo(sixtyHz, 0, 1000, 300, 1500, 16);
    // Frames of 45 ms still have to fit in the catch-up allowance, since the count below expects
    // no lost tick.
    RunTo(slow, 0, 1000, 300, 1500, 45);
    QCOMPARE(everyMs.TickCount(), 1001);
    QCOMPARE(sixtyHz.TickCount(), 1001);
    QCOMPARE(slow.TickCount(), 1001);
    QCOMPARE(sixtyHz.Position(), everyMs.Position());
    QCOMPARE(slow.Position(), everyMs.Position());
    QCOMPARE(everyMs.Position(), 432 - 1001 * 2.5);
}

void TestChimeiScroll::stallDoesNotJumpAhead()
{
    StripScroller scroller;
    scroller.Start(100000, 0);
    scroller.Advance(0, 200, 1500);
    // Three seconds with the thread held: the scroll goes on from where it
    // was, with at most the catch-up allowance.
    scroller.Advance(3000, 200, 1500);
    // One tick came from the first call. The stalled call then runs the ticks from kMaxCatchUpMs
    // before 3000 up to and including 3000, hence the second + 1.
    QCOMPARE(scroller.TickCount(), 1 + StripScroller::kMaxCatchUpMs + 1);
    scroller.Advance(3010, 200, 1500);
    // The time dropped in the stall is not made up later: ten more milliseconds give just ten more
    // ticks.
    QCOMPARE(scroller.TickCount(), 1 + StripScroller::kMaxCatchUpMs + 1 + 10);
}

void TestChimeiScroll::passEndsWithPauseOutOfSight()
{
    // A 432-pixel strip at Speed 2000 is placed at 442 - 20k after tick k;
    // tick 44 (at 43 ms) takes it to -438, past its own width.
    StripScroller scroller;
    scroller.Start(432, 0);
    RunTo(scroller, 0, 42, 2000);
    // After tick 43 the strip is at 442 - 860 = -418, so 14 of its 432 pixels are still in the
    // frame and the pass is not over.
    QCOMPARE(scroller.StripLeft(), -418);
    QVERIFY(!scroller.Pausing());
    scroller.Advance(43, 2000, 1500);
    QVERIFY(scroller.Pausing());
    QCOMPARE(scroller.StripLeft(), 432);
    QCOMPARE(scroller.Position(), 432.0);

    // The pause is counted from the tick that ended the pass, at 43 ms. One millisecond before it
    // is over, Advance reports that nothing moved.
    QVERIFY(!scroller.Advance(43 + 1499, 2000, 1500));
    QVERIFY(scroller.Pausing());
    QCOMPARE(scroller.StripLeft(), 432);

    scroller.Advance(43 + 1500, 2000, 1500);
    QVERIFY(!scroller.Pausing());
    // The first placement after a pause is 20 pixels in. A fresh Start at this speed is first
    // placed at 422.
    QCOMPARE(scroller.StripLeft(), 412);
}

void TestChimeiScroll::pauseReadsStartWaitAfresh()
{
    StripScroller scroller;
    scroller.Start(432, 0);
    RunTo(scroller, 0, 43, 2000);
    QVERIFY(scroller.Pausing());
    scroller.Advance(143, 2000, 1500);
    QVERIFY(scroller.Pausing());
    // The slider moved to 100 ms during the pause.
    scroller.Advance(143, 2000, 100);
    QVERIFY(!scroller.Pausing());
    QCOMPARE(scroller.StripLeft(), 412);
}

void TestChimeiScroll::zeroStartWaitEntersAtOnce()
{
    StripScroller scroller;
    scroller.Start(432, 0);
    RunTo(scroller, 0, 43, 2000, 0);
    QVERIFY(!scroller.Pausing());
    // The pass ends at 43 ms, and with no wait the same call already brings the strip back in, so
    // a pause is never seen from outside.
    QCOMPARE(scroller.StripLeft(), 412);
}

void TestChimeiScroll::speedChangeTakesEffectAtTheNextTick()
{
    StripScroller scroller;
    scroller.Start(100000, 0);
    scroller.Advance(9, 200, 1500);
    QCOMPARE(scroller.Position(), 412.0);
    scroller.Advance(10, 2000, 1500);
    QCOMPARE(scroller.StripLeft(), 402);
    // One tick at 2000 starts from 412, is placed 10 pixels on at 402 and then takes the other 10.
    // The ticks already run at 200 are not recalculated.
    QCOMPARE(scroller.Position(), 392.0);
}

void TestChimeiScroll::speedBelowOneMovesLikeOne_data()
{
    QTest::addColumn<int>("speed");
    QTest::newRow("0") << 0;
    QTest::newRow("-7") << -7;
}

void TestChimeiScroll::speedBelowOneMovesLikeOne()
{
    QFETCH(int, speed);
    StripScroller scroller;
    scroller.Start(100000, 0);
    RunTo(scroller, 0, 199, speed);
    // Ticks at 0 to 199 ms make 200 steps of 0.005, which is one pixel. A speed of 0 taken
    // literally would leave the strip at 432, and a negative one would push it to the right.
    QVERIFY(qAbs(scroller.Position() - 431.0) < 1e-9);
}

void TestChimeiScroll::stoppedScrollerStaysPut()
{
    StripScroller scroller;
    scroller.Start(100000, 0);
    scroller.Advance(5, 200, 1500);
    const double position = scroller.Position();
    scroller.Stop();
    QVERIFY(!scroller.Running());
    QVERIFY(!scroller.Advance(500, 200, 1500));
    QCOMPARE(scroller.Position(), position);
}

void TestChimeiScroll::speedZeroBecomesOneWhenScrollStarts()
{
    // The clock is declared before the widget here and in the tests below, so that it is destroyed
    // after the widget that reads it.
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetSpeed(0);
    // Clears the change list so that the entry checked at the end can only come from the scroll
    // starting, not from the SetSpeed call above.
    w.ClearChanged();
    w.SetChimei(QStringLiteral("駅"));
    QCOMPARE(w.Speed(), qint16(0));  // no scroll, no change
    w.SetChimei(kLongName);
    QVERIFY(w.IsScrolling());
    QCOMPARE(w.Speed(), qint16(1));
    QVERIFY(w.ChangedProperties().contains(QStringLiteral("Speed")));
}

void TestChimeiScroll::timerMovesTheStripOnTheClock()
{
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetSpeed(200);
    w.SetChimei(kLongName);
    QVERIFY(w.IsScrolling());
    QCOMPARE(w.StripLeft(), 432);
    // Time stands still: the timer runs the tick due at the start, no more.
    QTRY_COMPARE(w.StripLeft(), 431);
    // Long enough for the timer to fire again; with the clock unchanged, that must not move the
    // strip.
    QTest::qWait(40);
    QCOMPARE(w.StripLeft(), 431);
    clock.monotonic += 9;  // ticks at 0 to 9 ms
    QTRY_COMPARE(w.StripLeft(), 413);
    QCOMPARE(w.Picture(), ExpectedPicture(w.StripImage(), 413, ChimeiCtl_DX::kDefaultBackColor));
    QCOMPARE(w.StripImage().width(), 486);
}

void TestChimeiScroll::shortNameEndsTheScroll()
{
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetSpeed(200);
    w.SetChimei(kLongName);
    clock.monotonic += 9;
    QTRY_COMPARE(w.StripLeft(), 413);

    w.SetChimei(QStringLiteral("駅"));
    QVERIFY(!w.IsScrolling());
    QCOMPARE(w.StripLeft(), 0);
    // Both the clock and the event loop move on, so a timer that was still scrolling would shift
    // the strip away from 0.
    clock.monotonic += 100;
    QTest::qWait(50);
    QCOMPARE(w.StripLeft(), 0);
    const QImage expected =
        ExpectedStrip(432, ChimeiCtl_DX::kDefaultBackColor, {{Pattern("駅"), 188, ChimeiCtl_DX::kDefaultForeColor}});
    QCOMPARE(w.StripImage(), expected);
    QCOMPARE(w.Picture(), ExpectedPicture(expected, 0, ChimeiCtl_DX::kDefaultBackColor));
}

void TestChimeiScroll::longNameRestartsFromTheRight()
{
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetSpeed(200);
    w.SetChimei(kLongName);
    clock.monotonic += 9;
    QTRY_COMPARE(w.StripLeft(), 413);

    w.SetChimei(kOtherLongName);
    QVERIFY(w.IsScrolling());
    QCOMPARE(w.StripLeft(), 432);
    QCOMPARE(w.StripImage().width(), 11 * 54);
    // A second widget that never showed the first name supplies the expected strip, so dots left
    // over from the old name would make the comparison fail.
    ChimeiCtl_DX reference;
    FakeClock referenceClock;
    reference.SetClock(&referenceClock);
    reference.SetChimei(kOtherLongName);
    QCOMPARE(w.StripImage(), reference.StripImage());

    clock.monotonic += 9;
    QTRY_COMPARE(w.StripLeft(), 413);
    // The placement is 413 and the position 412.0, the same pair as after ten ticks of a first
    // scroll, so nothing of the old position is carried over.
    QCOMPARE(w.ScrollPosition(), 412.0);
}

void TestChimeiScroll::emptyNameKeepsTheBlankStripMoving()
{
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetSpeed(200);
    w.SetChimei(kLongName);
    clock.monotonic += 9;
    QTRY_COMPARE(w.StripLeft(), 413);

    // An empty name is neither a short name nor a new long one. The strip keeps its 486 pixels and
    // its place, only its dots go, and ten more ticks take it from 413 to 393.
    w.SetChimei(QString());
    QVERIFY(w.IsScrolling());
    QVERIFY(AllPixels(w.StripImage(), Rgb(ChimeiCtl_DX::kDefaultBackColor)));
    QCOMPARE(w.StripImage().width(), 486);
    clock.monotonic += 10;
    QTRY_COMPARE(w.StripLeft(), 393);
    QVERIFY(AllPixels(w.Picture(), Rgb(ChimeiCtl_DX::kDefaultBackColor)));
}

void TestChimeiScroll::backColorDuringScrollErasesAndKeepsMoving()
{
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetSpeed(200);
    w.SetChimei(kLongName);
    clock.monotonic += 9;
    QTRY_COMPARE(w.StripLeft(), 413);
    w.SetBackColor(0x404040);
    // The name is erased at once, not at the next tick, and it does not come back as the strip
    // moves on below.
    QVERIFY(AllPixels(w.Picture(), Rgb(0x404040)));
    QVERIFY(w.IsScrolling());
    clock.monotonic += 10;
    QTRY_COMPARE(w.StripLeft(), 393);
    QVERIFY(AllPixels(w.Picture(), Rgb(0x404040)));
}

void TestChimeiScroll::sliderChangeTakesEffectAtTheNextTick()
{
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetSpeed(200);
    w.SetChimei(kLongName);
    clock.monotonic += 9;
    QTRY_COMPARE(w.StripLeft(), 413);
    w.SetSpeed(2000);
    clock.monotonic += 1;
    // The position was 412, and the single new tick takes its whole-pixel step of 10 at the new
    // speed.
    QTRY_COMPARE(w.StripLeft(), 402);
}

void TestChimeiScroll::frameShowsOnlyBackgroundDuringThePause()
{
    // At Speed 2000 the 486-pixel strip leaves the frame at tick 47.
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetSpeed(2000);
    w.SetScrollStartWait(1500);
    // Times are set relative to this reading, so the test does not depend on the value the fake
    // clock starts from.
    const qint64 start = clock.monotonic;
    w.SetChimei(kLongName);
    clock.monotonic = start + 30;
    QTRY_COMPARE(w.StripLeft(), 442 - 20 * 31);
    // Tick 46 leaves the strip at -478, with 8 pixels still showing. Tick 47, due 46 ms after the
    // start, takes it to -498, past its width of 486, and the pause begins there.
    clock.monotonic = start + 46;
    QTRY_VERIFY(w.IsPausing());
    QCOMPARE(w.StripLeft(), 432);
    QVERIFY(AllPixels(w.Picture(), Rgb(ChimeiCtl_DX::kDefaultBackColor)));
    clock.monotonic = start + 46 + 1499;
    // Gives the timer several chances to end the pause too early, with one millisecond of it left.
    QTest::qWait(40);
    QVERIFY(w.IsPausing());
    clock.monotonic = start + 46 + 1500;
    QTRY_COMPARE(w.StripLeft(), 412);
    QVERIFY(!w.IsPausing());
}

void TestChimeiScroll::veryLongNameScrolls()
{
    QString name;
    for (int k = 0; k < 300; ++k)
        name += QStringLiteral("駅前").at(k % 2);
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetSpeed(2000);
    w.SetChimei(name);
    QCOMPARE(w.StripImage().width(), 16200);
    clock.monotonic += 10;
    QTRY_COMPARE(w.StripLeft(), 442 - 20 * 11);
    // Far into the name: the strip keeps going until it has left whole.
    for (int k = 0; k < 3; ++k) {
        // The clock moves by one allowance at a time, and the wait lets the timer use it up. A
        // single jump of three allowances would lose most of its ticks.
        clock.monotonic += StripScroller::kMaxCatchUpMs;
        QTest::qWait(20);
    }
    QTRY_VERIFY(w.StripLeft() < -1000);
    QVERIFY(!w.IsPausing());
}

void TestChimeiScroll::movesOnTheSystemClock()
{
    // No clock is set, so this runs in real time. Going below 400 takes 17 ticks at 2 pixels each,
    // and the check is an inequality because the exact number of ticks is not predictable.
    ChimeiCtl_DX w;
    w.SetSpeed(200);
    w.SetChimei(kLongName);
    QTRY_VERIFY(w.StripLeft() < 400);
}

void TestChimeiScroll::stillPictureShowsTheNameFromItsStart()
{
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetSpeed(200);
    w.SetChimei(kLongName);
    clock.monotonic += 9;
    QTRY_COMPARE(w.StripLeft(), 413);
    // Wherever the scroll is, the still picture has the strip at x = 0.
    const QImage still = w.StillPicture();
    QCOMPARE(still, ExpectedPicture(w.StripImage(), 0, ChimeiCtl_DX::kDefaultBackColor));
    // Guards against a still picture that merely returns the frame as it is now, with the strip at
    // 413.
    QVERIFY(still != w.Picture());
    // The first cell's dots lie in the frame's left 54 pixels.
    QVERIFY(!AllPixels(still.copy(0, 0, 54, ChimeiCtl_DX::kHeight), Rgb(ChimeiCtl_DX::kDefaultBackColor)));
    // Taking the still picture must not stop the scroll.
    QVERIFY(w.IsScrolling());
}

void TestChimeiScroll::stillPictureOfAShortNameIsWhatIsShown()
{
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetBackColor(0x203040);
    w.SetChimei(QStringLiteral("駅前"));
    QVERIFY(!w.IsScrolling());
    QCOMPARE(w.StillPicture(), w.Picture());
    QCOMPARE(w.StillPicture(), ExpectedPicture(w.StripImage(), 0, 0x203040));
}

// Unlike the layout tests, these need an application object, for the widgets and for the event
// loop that drives their timers.
QTEST_MAIN(TestChimeiScroll)
#include "tst_chimeictl_scroll.moc"
