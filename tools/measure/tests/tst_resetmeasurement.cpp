/*
 * Checks the timed reset against a route of full length: the generated records, the fare file
 * holding them, and the panel's session once ResetOnce has pressed reset. A reset that loads the
 * route gives a time; one that is refused gives no time but an error text. Each test builds its
 * own ResetMeasurement, so steps and lamp test counts do not carry over.
 */
#include "ResetMeasurement.h"

#include "BoardSession.h"
#include "FareFile.h"
#include "KaruteoApp.h"
#include "frmCtl.h"

#include <QFile>
#include <QTest>

class TestResetMeasurement : public QObject {
    Q_OBJECT

private slots:
    void routeIsAsLongAsARouteCanBe();
    void resetLoadsTheWholeRoute();
    void everyPressResetsAgain();
    void refusedResetIsAFailureNotATime();
};

void TestResetMeasurement::routeIsAsLongAsARouteCanBe()
{
    const QList<FareRecord> route = ResetMeasurement::Route();
    QCOMPARE(route.size(), FareData::kRows);
    QCOMPARE(route.constFirst().stopName, QStringLiteral("市民総合体育館前1"));
    QCOMPARE(route.constLast().stopName, QStringLiteral("市民総合体育館前301"));
    // The last stop has a fare from every earlier column.
    QCOMPARE(route.constLast().column(1), qint16(180 + 10 * 100));
    // The fare falls with the column: 1180 in the first, 180 + 500 = 680 in the last.
    QCOMPARE(route.constLast().column(FareRecord::kColumns), qint16(180 + 10 * 50));
    QCOMPARE(route.constFirst().column(1), qint16(0));
}

void TestResetMeasurement::resetLoadsTheWholeRoute()
{
    ResetMeasurement m;
    QString error;
    QVERIFY2(m.ready(&error), qPrintable(error));
    // Reading the file before the reset tells a badly written route from one badly loaded.
    const FareFileContents onDisk = ReadFareFile(m.routePath());
    QCOMPARE(onDisk.recordCount, qint16(FareData::kRows));
    QCOMPARE(onDisk.records.constLast().stopName, QStringLiteral("市民総合体育館前301"));

    const std::optional<double> ms = m.ResetOnce(&error);
    QVERIFY2(ms, qPrintable(error));
    QVERIFY(*ms > 0);
    QCOMPARE(m.clock().skippedLampTests(), 1);
    const BoardSession& session = m.app().panel().session();
    QCOMPARE(session.fareData().recordCount, qint16(FareData::kRows));
    // row() counts from 1, so kRows is the last stop, while currentIndex() below starts at 0.
    QCOMPARE(session.fareData().row(FareData::kRows).stopName, QStringLiteral("市民総合体育館前301"));
    QCOMPARE(session.currentIndex(), qint16(0));
}

void TestResetMeasurement::everyPressResetsAgain()
{
    ResetMeasurement m;
    QString error;
    QVERIFY2(m.ResetOnce(&error), qPrintable(error));
    // Stepped away, the next press comes back to the first stop.
    m.app().panel().Command2_Click(BoardSession::kForward);
    QCOMPARE(m.app().panel().session().currentIndex(), qint16(1));
    QVERIFY2(m.ResetOnce(&error), qPrintable(error));
    QCOMPARE(m.app().panel().session().currentIndex(), qint16(0));
    QCOMPARE(m.clock().skippedLampTests(), 2);
}

void TestResetMeasurement::refusedResetIsAFailureNotATime()
{
    ResetMeasurement m;
    // The removal must succeed, or the reset would find its route and not be refused.
    QVERIFY(QFile::remove(m.routePath()));
    QString error;
    QVERIFY(!m.ResetOnce(&error));
    QCOMPARE(error, QStringLiteral("the reset showed: 指定した系統のデータがありません..."));
}

// The panel is a widget and needs an application object, which QTEST_APPLESS_MAIN would not
// create.
QTEST_MAIN(TestResetMeasurement)
#include "tst_resetmeasurement.moc"
