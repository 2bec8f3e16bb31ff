/*
 * Checks the text CapabilityLines gives for a PluginInfo, row by row. lines_data builds each row
 * from Info, adding barcode details where they matter, and lines compares the whole list, so the
 * order of the lines is tested as well as their wording. Without a barcode the list has six lines;
 * with one, four detail lines follow the barcode line, before the company line.
 */
#include "PluginCapabilities.h"

#include <QTest>

// Lets QTest carry a PluginInfo in a data column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(PluginInfo)

class TestCapabilityLines : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs the two slots by name: the one ending in _data runs first and supplies the
    // rows. Rename them together.
    void lines_data();
    void lines();
};

namespace {

// Six arguments of one type, so a swapped pair still compiles; keep to the order of the output
// lines. The last is a count, not a flag. Other fields keep the defaults of PluginInfo.
PluginInfo Info(qint32 date, qint32 time, qint32 route, qint32 stop, qint32 barcode, qint32 companies)
{
    PluginInfo info;
    info.CanPrintDate = date;
    info.CanPrintTime = time;
    info.CanPrintRoute = route;
    info.CanPrintStop = stop;
    info.CanPrintBarcode = barcode;
    info.CompanyCount = companies;
    return info;
}

}  // namespace

void TestCapabilityLines::lines_data()
{
    // The column names and types must match the QFETCH calls in lines(), and each row streams its
    // values in this order.
    QTest::addColumn<PluginInfo>("info");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("nothing, no companies")
        << Info(0, 0, 0, 0, 0, 0)
        << QStringList{
               QStringLiteral("日付の印字 ---> 不可"),     QStringLiteral("時刻の印字 ---> 不可"),
               QStringLiteral("系統番号の印字 ---> 不可"), QStringLiteral("停名の印字 ---> 不可"),
               QStringLiteral("バーコード印字 ---> 不可"), QStringLiteral("社名切り替え:---> 不可"),
           };
    QTest::newRow("date and stop, one company")
        << Info(1, 0, 0, 1, 0, 1)
        << QStringList{
               QStringLiteral("日付の印字 ---> 可能"),     QStringLiteral("時刻の印字 ---> 不可"),
               QStringLiteral("系統番号の印字 ---> 不可"), QStringLiteral("停名の印字 ---> 可能"),
               QStringLiteral("バーコード印字 ---> 不可"), QStringLiteral("社名切り替え:---> 可能"),
           };
    // Only 1 means "can": any other value reads as "cannot".
    QTest::newRow("values other than 1") << Info(2, -1, 1, 0, 3, 0)
                                         << QStringList{
                                                QStringLiteral("日付の印字 ---> 不可"),
                                                QStringLiteral("時刻の印字 ---> 不可"),
                                                QStringLiteral("系統番号の印字 ---> 可能"),
                                                QStringLiteral("停名の印字 ---> 不可"),
                                                QStringLiteral("バーコード印字 ---> 不可"),
                                                QStringLiteral("社名切り替え:---> 不可"),
                                            };

    // Route mode 1 is worded as sequential numbering. Three companies read the same as one: the
    // line only tells whether there are any.
    PluginInfo sequential = Info(1, 1, 1, 1, 1, 3);
    sequential.BarcodeCount = 1;
    sequential.BarcodeRouteMode = 1;
    sequential.MaxRoute = 999;
    sequential.StopRangeFrom = 1;
    sequential.StopRangeTo = 199;
    QTest::newRow("barcode, sequential numbering")
        << sequential
        << QStringList{
               QStringLiteral("日付の印字 ---> 可能"),           QStringLiteral("時刻の印字 ---> 可能"),
               QStringLiteral("系統番号の印字 ---> 可能"),       QStringLiteral("停名の印字 ---> 可能"),
               QStringLiteral("バーコード印字 ---> 可能"),       QStringLiteral("バーコード本数 ---> 1"),
               QStringLiteral("バーコード系統方式 ---> 連番式"), QStringLiteral("設定可能な系統範囲 ---> 1 ～ 999"),
               QStringLiteral("停留所認識範囲 ---> 1 ～ 199"),   QStringLiteral("社名切り替え:---> 可能"),
           };

    // Every other capability is off, which shows that the barcode details depend on the barcode
    // flag alone. With StopRangeFrom 0 the stop range starts at 0, while the route range still
    // starts at 1: that lower end is fixed text, not a field.
    PluginInfo direction = Info(0, 0, 0, 0, 1, 0);
    direction.BarcodeCount = 2;
    direction.BarcodeRouteMode = 0;
    direction.MaxRoute = 12345;
    direction.StopRangeFrom = 0;
    direction.StopRangeTo = 32767;
    QTest::newRow("barcode, route and direction flag")
        << direction
        << QStringList{
               QStringLiteral("日付の印字 ---> 不可"),
               QStringLiteral("時刻の印字 ---> 不可"),
               QStringLiteral("系統番号の印字 ---> 不可"),
               QStringLiteral("停名の印字 ---> 不可"),
               QStringLiteral("バーコード印字 ---> 可能"),
               QStringLiteral("バーコード本数 ---> 2"),
               QStringLiteral("バーコード系統方式 ---> 系統番号＋往復フラグ"),
               QStringLiteral("設定可能な系統範囲 ---> 1 ～ 12345"),
               QStringLiteral("停留所認識範囲 ---> 0 ～ 32767"),
               QStringLiteral("社名切り替え:---> 不可"),
           };
}

void TestCapabilityLines::lines()
{
    QFETCH(PluginInfo, info);
    QFETCH(QStringList, expected);
    QCOMPARE(CapabilityLines(info), expected);
}

// No application object is created, so the code under test must not come to need one.
QTEST_APPLESS_MAIN(TestCapabilityLines)
#include "tst_capabilitylines.moc"
