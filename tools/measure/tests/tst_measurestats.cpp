/*
 * Checks the arithmetic and the text of the reports. Summarize reduces a list of values to median,
 * min, max and count, and FormatSummary writes these as one line, with FormatFigure's rule for
 * decimals tested apart. The program tests parse lines of this form, so a change of wording
 * affects them too.
 */
#include "MeasureStats.h"

#include <QTest>

class TestMeasureStats : public QObject {
    Q_OBJECT

private slots:
    void summarize_data();
    void summarize();
    void formatSummary();
    void formatFigure_data();
    void formatFigure();
};

void TestMeasureStats::summarize_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<double>("median");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<int>("runs");

    // An empty list gives zeros and a count of 0.
    QTest::newRow("none") << QList<double>{} << 0.0 << 0.0 << 0.0 << 0;
    QTest::newRow("one") << QList<double>{7.5} << 7.5 << 7.5 << 7.5 << 1;
    QTest::newRow("odd count, unsorted") << QList<double>{9, 1, 5} << 5.0 << 1.0 << 9.0 << 3;
    // Sorted, the values are 1, 2, 4, 10, and the median is (2 + 4) / 2 = 3.
    QTest::newRow("even count takes the middle two") << QList<double>{4, 1, 10, 2} << 3.0 << 1.0 << 10.0 << 4;
    QTest::newRow("an outlier moves min-max, not the median")
        << QList<double>{300, 301, 302, 303, 2000} << 302.0 << 300.0 << 2000.0 << 5;
    QTest::newRow("repeated values") << QList<double>{2, 2, 2, 8} << 2.0 << 2.0 << 8.0 << 4;
}

void TestMeasureStats::summarize()
{
    QFETCH(QList<double>, values);
    const Summary s = Summarize(values);
    QTEST(s.median, "median");
    QTEST(s.min, "min");
    QTEST(s.max, "max");
    QTEST(s.runs, "runs");
}

void TestMeasureStats::formatSummary()
{
    QCOMPARE(FormatSummary(QStringLiteral("start-up (offscreen)"), QStringLiteral("ms"),
                           Summarize({312.44, 298.06, 340.29})),
             QStringLiteral("start-up (offscreen): median 312.4 ms (min 298.1, max 340.3; 3 runs)"));
    // A single value is its own median, min and max, and the count reads "run", not "runs".
    QCOMPARE(FormatSummary(QStringLiteral("reset"), QStringLiteral("ms"), Summarize({5.25})),
             QStringLiteral("reset: median 5.250 ms (min 5.250, max 5.250; 1 run)"));
}

void TestMeasureStats::formatFigure_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("below 10") << 0.04712 << QStringLiteral("0.047");
    QTest::newRow("below 100") << 47.126 << QStringLiteral("47.13");
    QTest::newRow("from 100") << 3012.46 << QStringLiteral("3012.5");
    // The size without the sign decides the decimals: 12.5 lies between 10 and 100 and gets two,
    // where -12.5 taken as below 10 would get three.
    QTest::newRow("negative") << -12.5 << QStringLiteral("-12.50");
}

void TestMeasureStats::formatFigure()
{
    QFETCH(double, value);
    QTEST(FormatFigure(value), "text");
}

QTEST_APPLESS_MAIN(TestMeasureStats)
#include "tst_measurestats.moc"
