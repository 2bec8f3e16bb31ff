/*
 * Checks the reading of single fields from a process status text. A fixed sample with known
 * numbers pins down which names match and which give no value; then the test process reads its own
 * status, where only bounds can be known.
 */
#include "ProcStatus.h"

#include <QTest>

#include <vector>

namespace {

// VmRSSOdd begins with VmRSS, and Threads has a number but no kB.
const QByteArray kStatus =
    "Name:\tkaruteo\n"
    "VmPeak:\t  912340 kB\n"
    "VmHWM:\t   81234 kB\n"
    "VmRSS:\t   80012 kB\n"
    "VmRSSOdd:\t   5 kB\n"
    "Threads:\t5\n";

}  // namespace

class TestProcStatus : public QObject {
    Q_OBJECT

private slots:
    void fieldKb_data();
    void fieldKb();
    void ownStatusHasTheResidentSize();
};

void TestProcStatus::fieldKb_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<qint64>("kb");  // -1: none
    QTest::newRow("peak") << QByteArray("VmHWM") << qint64(81234);
    QTest::newRow("current") << QByteArray("VmRSS") << qint64(80012);
    QTest::newRow("a longer name with the same start") << QByteArray("VmRSSOdd") << qint64(5);
    QTest::newRow("a field without kB") << QByteArray("Threads") << qint64(-1);
    QTest::newRow("not there") << QByteArray("VmSwap") << qint64(-1);
    // A name must match whole: "Vm" starts four of the lines and still finds none.
    QTest::newRow("only the start of a name") << QByteArray("Vm") << qint64(-1);
}

void TestProcStatus::fieldKb()
{
    QFETCH(QByteArray, name);
    QFETCH(qint64, kb);
    QCOMPARE(ProcStatus::FieldKb(kStatus, name).value_or(-1), kb);
}

void TestProcStatus::ownStatusHasTheResidentSize()
{
    // Touched memory shows in the resident size, so it cannot be below it.
    std::vector<char> block(64 << 20, 1);
    const QByteArray status = ProcStatus::ReadOwn();
    const auto rss = ProcStatus::FieldKb(status, "VmRSS");
    const auto peak = ProcStatus::FieldKb(status, "VmHWM");
    QVERIFY(rss);
    QVERIFY(peak);
    // 64 << 20 bytes are 65536 kB, the least the resident size can be.
    QVERIFY2(*rss >= 64 * 1024, qPrintable(QString::number(*rss)));
    QVERIFY(*peak >= *rss);
    // Reading the block here keeps it in use until after the status was read.
    QCOMPARE(block.back(), char(1));
}

QTEST_APPLESS_MAIN(TestProcStatus)
#include "tst_procstatus.moc"
