/*
 * Checks FareData's flat view of a row, in which field 1 is the stop name, field 2 the ticket
 * number and field n from 3 on is column n - 2.
 */
#include "EngineError.h"
#include "FareData.h"

#include <QTest>

class TestFareData : public QObject {
    Q_OBJECT
private slots:
    void setFieldFlatView();
    void outOfRange_data();
    void outOfRange();
    void clearTable();
};

void TestFareData::setFieldFlatView()
{
    FareData t;
    t.SetFareField(7, 1, QStringLiteral("東京駅前"));
    t.SetFareField(7, 2, 3);
    t.SetFareField(7, 3, 150);
    // The last field, 152, is column 150.
    t.SetFareField(7, 152, -1);
    QCOMPARE(t.row(7).stopName, QStringLiteral("東京駅前"));
    QCOMPARE(t.row(7).ticketNumber, qint16(3));
    QCOMPARE(t.row(7).column(1), qint16(150));
    QCOMPARE(t.row(7).column(150), qint16(-1));
    QCOMPARE(t.field(7, 3).toInt(), 150);
    QCOMPARE(t.field(7, 1).toString(), QStringLiteral("東京駅前"));
}

void TestFareData::outOfRange_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("field");
    QTest::newRow("row 0") << 0 << 1;
    QTest::newRow("row 302") << 302 << 1;
    QTest::newRow("field 0") << 1 << 0;
    QTest::newRow("field 153") << 1 << 153;
}

// Rows run from 1 to 301 and fields from 1 to 152, so each case lies one step outside. The refused
// write must leave the 5 stored beforehand alone.
void TestFareData::outOfRange()
{
    QFETCH(int, row);
    QFETCH(int, field);
    FareData t;
    t.SetFareField(1, 3, 5);
    try {
        t.SetFareField(row, field, 9);
        QFAIL("no failure");
    } catch (const EngineError& e) {
        QCOMPARE(e.code(), int(EngineError::IndexOutOfRange));
    }
    QCOMPARE(t.row(1).column(1), qint16(5));
}

void TestFareData::clearTable()
{
    FareData t;
    // The last row is used so that a clear stopping one row short would be noticed.
    t.SetFareField(301, 1, QStringLiteral("終点"));
    t.SetFareField(301, 100, 7);
    t.ClearFareTable();
    QCOMPARE(t.row(301), FareRecord{});
}

QTEST_APPLESS_MAIN(TestFareData)
#include "tst_faredata.moc"
