/*
 * Drives BoardSession::DispData through an EngineRig whose board, preview and clock write their
 * calls into one shared log, so both the values shown and the order of the calls can be checked. A
 * typical test sets options, loads a generated route through a reset, calls DispData with a
 * 1-based record number, then compares cells, preview requests or log lines. The drawing runs in a
 * fixed order: fares from the section's cell up to 30, the optional information values, the ticket
 * preview, event processing, and last the stop name with its prefix mode. Options and panel state
 * may be changed between calls, since DispData reads them afresh. Two tests bypass the loading
 * helper because they need what the reset itself drew.
 */
#include "BoardSession.h"
#include "EngineError.h"
#include "EngineFakes.h"
#include "TicketDate.h"

#include <QTest>

namespace {

// A route whose record r has name 停留所r, ticket number 10 + r, fare
// 100 * r + c in every cell c, and in columns 31 and 150 values that are
// never fares.
QList<FareRecord> Route(int count)
{
    // Names and fares come from NumberedStops; the loop below adds only the ticket numbers and the
    // two marker columns. Record r sits at list index r - 1, while the column indices match the
    // cell numbers directly.
    QList<FareRecord> records = NumberedStops(count);
    for (int r = 1; r <= count; ++r) {
        FareRecord& rec = records[r - 1];
        rec.ticketNumber = qint16(10 + r);
        // Both markers carry the record number, so a value read from the wrong record or column
        // shows up at once: record 2 gives 3102 and 15002. Even record 40 stays within qint16.
        rec.columns[31] = qint16(3100 + r);
        rec.columns[150] = qint16(15000 + r);
    }
    return records;
}

// Loads the route through a real reset and forgets what the reset did.
void Load(EngineRig& rig, const QList<FareRecord>& records, const QString& route, const QString& section)
{
    rig.WriteRoute(BoardSession::RouteStem(route), records);
    rig.Reset(route, section);
    // A reset that failed reports through the panel's messages. Stopping the whole run here keeps
    // a test from comparing against a route that never loaded.
    if (!rig.panel.messages.isEmpty())
        qFatal("the test route did not load: %s", qPrintable(rig.panel.messages.join(u'|')));
    // Only the recordings are cleared. The cells keep what the reset drew, and some tests depend
    // on that, such as the one expecting record 1's fare to survive an overflow.
    rig.log.clear();
    rig.board.chimei.clear();
    rig.board.chimeiModes.clear();
    rig.preview.requests.clear();
}

// Cell numbers in the order they were written, with repeats kept, so a cell holding first a fare
// and then an information value appears twice. The prefix up to the bracket is 19 characters long,
// and the text from there to the first comma is the number: "board.SetCellValue(28, 228)" gives
// 28.
QList<int> CellsWritten(const CallLog& log)
{
    QList<int> cells;
    for (const QString& line : log) {
        if (line.startsWith(QStringLiteral("board.SetCellValue(")))
            cells << line.mid(19).section(u',', 0, 0).toInt();
    }
    return cells;
}

}  // namespace

// Qt Test pairs a slot named X_data with X and runs X once for each row the data slot adds. Every
// test that needs a rig builds its own, so no state passes from one test or row to the next.
class TestDispData : public QObject {
    Q_OBJECT
private slots:
    void callOrder();
    void faresFromTheSection_data();
    void faresFromTheSection();
    void sectionAboveThirtyWritesNoFare();
    void lateNight_data();
    void lateNight();
    void overflowStopsAtTheCell();
    void informationValues_data();
    void informationValues();
    void informationValueWithoutACellIsSkipped_data();
    void informationValueWithoutACellIsSkipped();
    void routeNumberIsTheTextAsEntered();
    void laterInformationValueWins();
    void optionsAreReadAtEachCall();
    void previewOffIsBlank();
    void previewRequest_data();
    void previewRequest();
    void ticketDateAcrossMidnight_data();
    void ticketDateAcrossMidnight();
    void dateTexts_data();
    void dateTexts();
    void nextStopPrefix_data();
    void nextStopPrefix();
    void firstRecordThenSecondWithFullSizePrefix();
};

void TestDispData::callOrder()
{
    EngineRig rig;
    // Entries 0 to 3 of check3 switch on stop order, ticket number, route number and data column;
    // entry 4 makes the stop order count from 0. The matching combo4 entries are 0-based
    // positions, so position 0 is cell 1, and combo4[4] picks the data column the same way.
    rig.options.check3 = {true, true, true, true, false};
    rig.options.combo4 = {0, 1, 2, 3, 30};  // cells 1..4, data column 31
    rig.options.useTicketPreview = true;
    rig.options.tsugiwaMode = 2;
    // Section 28 leaves just three fare cells, which keeps the expected log short. The route needs
    // at least 28 records for the reset to open on that section.
    Load(rig, Route(30), QStringLiteral("7"), QStringLiteral("28"));

    rig.session.DispData(2);
    // The quotes around "7" show that the route number reaches the board as text while the other
    // values are numbers. The prefix mode comes before the name here because record 2 is not the
    // first record.
    const QStringList expected{
        QStringLiteral("board.SetCellValue(28, 228)"), QStringLiteral("board.SetCellValue(29, 229)"),
        QStringLiteral("board.SetCellValue(30, 230)"), QStringLiteral("board.SetCellValue(1, 2)"),
        QStringLiteral("board.SetCellValue(2, 12)"),   QStringLiteral("board.SetCellValue(3, \"7\")"),
        QStringLiteral("board.SetCellValue(4, 3102)"), QStringLiteral("preview.ClearPreview()"),
        QStringLiteral("preview.DrawTicket(停留所2)"), QStringLiteral("preview.RefreshPreview()"),
        QStringLiteral("clock.ProcessEvents()"),       QStringLiteral("board.SetTsugiwaMode(2)"),
        QStringLiteral("board.SetChimei(停留所2)"),
    };
    QCOMPARE(rig.log, expected);
}

void TestDispData::faresFromTheSection_data()
{
    QTest::addColumn<int>("section");
    QTest::newRow("section 1 writes every cell") << 1;
    QTest::newRow("section 5 leaves cells 1 to 4") << 5;
    QTest::newRow("section 30 writes the last cell only") << 30;
}

void TestDispData::faresFromTheSection()
{
    QFETCH(int, section);
    EngineRig rig;
    Load(rig, Route(35), QStringLiteral("7"), QString::number(section));
    // Marks every cell so that one DispData leaves alone can be told from one it rewrites.
    for (int c = 1; c <= 30; ++c)
        rig.board.cells[size_t(c)] = QStringLiteral("old");

    // Two records past the section, so the fares differ from those the reset drew. For section 30
    // this is record 32, whose only written cell is 30 with 3230; hence the route of 35 records.
    rig.session.DispData(section + 2);
    QList<int> expectedCells;
    for (int c = section; c <= 30; ++c)
        expectedCells << c;
    QCOMPARE(CellsWritten(rig.log), expectedCells);
    for (int c = 1; c <= 30; ++c) {
        const QVariant expected = c < section ? QVariant(QStringLiteral("old")) : QVariant(100 * (section + 2) + c);
        QCOMPARE(rig.board.cell(c), expected);
    }
}

void TestDispData::sectionAboveThirtyWritesNoFare()
{
    EngineRig rig;
    rig.options.check3 = {true, false, false, false, false};
    rig.options.combo4 = {9, 0, 0, 0, 0};  // stop order in cell 10
    Load(rig, Route(40), QStringLiteral("7"), QStringLiteral("31"));
    // Straight after the reset: only the information value is written.
    QList<QVariant> expected(30, QVariant(0));
    // Index 9 is cell 10. The reset opens on the record of the section, so the stop order shown is
    // 31.
    expected[9] = 31;
    QCOMPARE(rig.Cells(), expected);

    rig.session.DispData(35);
    QCOMPARE(CellsWritten(rig.log), QList<int>{10});
    QCOMPARE(rig.board.cell(10), QVariant(35));
    QCOMPARE(rig.board.shownName(), QStringLiteral("停留所35"));
}

// Late night doubles a fare, with 0 and -1 as the exceptions that pass through unchanged. The last
// two rows sit at the edges of the 16-bit range: one step further, 16384 or -16385, would no
// longer fit after doubling.
void TestDispData::lateNight_data()
{
    QTest::addColumn<int>("fare");
    QTest::addColumn<int>("shown");
    QTest::newRow("150 shows 300") << 150 << 300;
    QTest::newRow("0 stays 0") << 0 << 0;
    QTest::newRow("-1 stays -1") << -1 << -1;
    QTest::newRow("-2 doubles") << -2 << -4;
    QTest::newRow("16383 is the largest that doubles") << 16383 << 32766;
    QTest::newRow("-16384 is the smallest that doubles") << -16384 << -32768;
}

void TestDispData::lateNight()
{
    QFETCH(int, fare);
    QFETCH(int, shown);

    QList<FareRecord> records = Route(3);
    records[1].columns[5] = qint16(fare);
    // The same 150 that doubles to 300 as a fare must come out as 150 when shown as a data column.
    records[1].columns[40] = 150;
    EngineRig rig;
    // Ticket number in cell 20, data column 40 in cell 21: never doubled.
    rig.options.check3 = {false, true, false, true, false};
    rig.options.combo4 = {0, 19, 0, 20, 39};
    Load(rig, records, QStringLiteral("7"), QStringLiteral("1"));
    rig.panel.lateNight = true;

    rig.session.DispData(2);
    QCOMPARE(rig.board.cell(5), QVariant(shown));
    QCOMPARE(rig.board.cell(6), QVariant(2 * 206));
    QCOMPARE(rig.board.cell(20), QVariant(12));
    QCOMPARE(rig.board.cell(21), QVariant(150));

    // Drawing the same record again with the switch off brings back the plain fares, so the
    // doubling affects what is shown and not the stored record.
    rig.panel.lateNight = false;
    rig.session.DispData(2);
    QCOMPARE(rig.board.cell(5), QVariant(fare));
    QCOMPARE(rig.board.cell(6), QVariant(206));
}

void TestDispData::overflowStopsAtTheCell()
{
    QList<FareRecord> records = Route(3);
    // Doubled, this is 40000, above the 16-bit maximum of 32767.
    records[1].columns[12] = 20000;
    EngineRig rig;
    rig.options.check3 = {true, true, true, true, false};
    Load(rig, records, QStringLiteral("7"), QStringLiteral("1"));
    // Switched on only after loading, so the reset draws record 1 undoubled and cell 12 holds 112
    // rather than 224 when the overflow strikes.
    rig.panel.lateNight = true;

    try {
        rig.session.DispData(2);
        QFAIL("no overflow");
    } catch (const EngineError& e) {
        QCOMPARE(e.code(), int(EngineError::Overflow));
        QCOMPARE(e.description(), EngineError::overflow().description());
    }
    QList<int> written;
    for (int c = 1; c <= 11; ++c)
        written << c;
    // Nothing after the failing cell: no more cells, no information values,
    // no preview, no stop name.
    QCOMPARE(CellsWritten(rig.log), written);
    // With the log exactly as long as the list of written cells, no other call of any kind can
    // have been made.
    QCOMPARE(rig.log.size(), written.size());
    QCOMPARE(rig.board.cell(11), QVariant(2 * 211));
    // Cell 12 keeps record 1's fare from the reset.
    QCOMPARE(rig.board.cell(12), QVariant(112));
}

// Each row turns on one information value and names the cell that should show it. The column
// matters only for the data column rows; the others pass 1 as a filler. Ticket numbers are 10 plus
// the record, so record 3 shows 13.
void TestDispData::informationValues_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("which");      // Check3 index
    QTest::addColumn<bool>("fromZero");  // Check3(4)
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("column");  // for the data column value
    QTest::addColumn<int>("value");

    QTest::newRow("stop order, record 1") << 1 << 1 << 0 << false << 7 << 1 << 1;
    QTest::newRow("stop order, record 2") << 1 << 2 << 0 << false << 7 << 1 << 2;
    QTest::newRow("stop order from 0, record 1 shows 0") << 1 << 1 << 0 << true << 7 << 1 << 0;
    QTest::newRow("stop order from 0, record 2 shows 1") << 1 << 2 << 0 << true << 7 << 1 << 1;
    QTest::newRow("ticket number over a fare") << 1 << 3 << 1 << false << 30 << 1 << 13;
    QTest::newRow("ticket number in a cell below the section") << 6 << 6 << 1 << false << 2 << 1 << 16;
    QTest::newRow("data column 31, never a fare") << 1 << 2 << 3 << false << 15 << 31 << 3102;
    QTest::newRow("data column 150") << 1 << 4 << 3 << false << 1 << 150 << 15004;
    QTest::newRow("data column 5 shows the undoubled fare") << 1 << 2 << 3 << false << 30 << 5 << 205;
}

void TestDispData::informationValues()
{
    QFETCH(int, section);
    QFETCH(int, record);
    QFETCH(int, which);
    QFETCH(bool, fromZero);
    QFETCH(int, cell);
    QFETCH(int, column);
    QFETCH(int, value);

    EngineRig rig;
    rig.options.check3[size_t(which)] = true;
    rig.options.check3[4] = fromZero;
    // The rows name cells and columns from 1, the options hold positions from 0.
    rig.options.combo4[size_t(which)] = cell - 1;
    rig.options.combo4[4] = column - 1;
    Load(rig, Route(8), QStringLiteral("7"), QString::number(section));
    // Information values are never doubled.
    rig.panel.lateNight = true;

    rig.session.DispData(record);
    QCOMPARE(rig.board.cell(cell), QVariant(value));
    // The cell was written twice when it is also a fare cell, the value last.
    const QList<int> written = CellsWritten(rig.log);
    QCOMPARE(written.last(), cell);
    // A cell at or above the section gets its fare first and the information value over it. Below
    // the section no fare is written: cell 2 with section 6 is written once.
    QCOMPARE(written.count(cell), cell >= section ? 2 : 1);
}

// Position -1 means nothing is selected in the list. Position 30 would be cell 31, one past the
// last, and is skipped in the same way. A data column needs both a cell and a column, so the row
// with cell 5 but no column writes nothing extra.
void TestDispData::informationValueWithoutACellIsSkipped_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("cellPosition");
    QTest::addColumn<int>("columnPosition");
    QTest::newRow("stop order, no cell") << 0 << -1 << 0;
    QTest::newRow("ticket number, no cell") << 1 << -1 << 0;
    QTest::newRow("route number, no cell") << 2 << -1 << 0;
    QTest::newRow("data column, no cell") << 3 << -1 << 0;
    QTest::newRow("data column, no column") << 3 << 4 << -1;
    QTest::newRow("a cell past 30") << 0 << 30 << 0;
}

void TestDispData::informationValueWithoutACellIsSkipped()
{
    QFETCH(int, which);
    QFETCH(int, cellPosition);
    QFETCH(int, columnPosition);
    EngineRig rig;
    rig.options.check3[size_t(which)] = true;
    rig.options.combo4[size_t(which)] = cellPosition;
    rig.options.combo4[4] = columnPosition;
    Load(rig, Route(3), QStringLiteral("7"), QStringLiteral("1"));
    rig.session.DispData(2);
    QList<int> fares;
    for (int c = 1; c <= 30; ++c)
        fares << c;
    // Exactly one write per fare cell, in order: the skipped value neither adds a write nor
    // disturbs the fares.
    QCOMPARE(CellsWritten(rig.log), fares);
    QVERIFY(rig.board.badCells.isEmpty());
}

void TestDispData::routeNumberIsTheTextAsEntered()
{
    EngineRig rig;
    rig.options.check3[2] = true;
    rig.options.combo4[2] = 11;
    Load(rig, Route(3), QStringLiteral("00012"), QStringLiteral("1"));
    rig.session.DispData(1);
    const QVariant shown = rig.board.cell(12);
    // The type is checked as well as the text, because a number would lose the leading zeros. The
    // preview request, by contrast, carries the same route as the number 12.
    QCOMPARE(shown.typeId(), int(QMetaType::QString));
    QCOMPARE(shown.toString(), QStringLiteral("00012"));
}

void TestDispData::laterInformationValueWins()
{
    EngineRig rig;
    rig.options.check3 = {true, true, true, true, false};
    // The values are written in the order stop order, ticket number, route number, data column, so
    // the last one enabled stays visible. Switching off the current winner each time uncovers the
    // one before it: 3102, then "7", then 12.
    rig.options.combo4 = {4, 4, 4, 4, 30};  // all four in cell 5
    Load(rig, Route(3), QStringLiteral("7"), QStringLiteral("1"));
    rig.session.DispData(2);
    QCOMPARE(rig.board.cell(5), QVariant(3102));

    rig.options.check3[3] = false;
    rig.session.DispData(2);
    QCOMPARE(rig.board.cell(5), QVariant(QStringLiteral("7")));

    rig.options.check3[2] = false;
    rig.session.DispData(2);
    QCOMPARE(rig.board.cell(5), QVariant(12));
}

void TestDispData::optionsAreReadAtEachCall()
{
    EngineRig rig;
    Load(rig, Route(3), QStringLiteral("7"), QStringLiteral("1"));
    rig.session.DispData(2);
    QCOMPARE(rig.board.cell(9), QVariant(209));
    // Changed without a new reset. Position 8 is cell 9, so the ticket number 12 now replaces the
    // fare 209 seen a moment ago.
    rig.options.check3[1] = true;
    rig.options.combo4[1] = 8;
    rig.options.tsugiwaMode = 1;
    rig.session.DispData(2);
    QCOMPARE(rig.board.cell(9), QVariant(12));
    QCOMPARE(rig.board.chimeiModes.last(), 1);
}

void TestDispData::previewOffIsBlank()
{
    EngineRig rig;
    rig.options.useTicketPreview = true;
    Load(rig, Route(3), QStringLiteral("7"), QStringLiteral("1"));
    rig.session.DispData(2);
    QVERIFY(rig.preview.drawn);

    rig.options.useTicketPreview = false;
    // Covers the first, a middle and the last record. The preview is cleared once per call even
    // when nothing is to be drawn, so an old ticket cannot stay on screen after the option is
    // turned off.
    for (int n : {1, 2, 3}) {
        rig.log.clear();
        rig.session.DispData(n);
        QVERIFY(!rig.preview.drawn);
        QCOMPARE(rig.log.count(QStringLiteral("preview.ClearPreview()")), 1);
        for (const QString& line : rig.log)
            QVERIFY2(!line.startsWith(QStringLiteral("preview.DrawTicket")), qPrintable(line));
    }
    // The single request is the one made while the preview was still on.
    QCOMPARE(rig.preview.requests.size(), 1);
}

void TestDispData::previewRequest_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<int>("company");
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<int>("routeNumber");

    QTest::newRow("route 00012, no company") << "00012" << -1 << "/plugins/a.4SP" << 12;
    QTest::newRow("empty route is 0, company 2, no plug-in") << "" << 2 << "" << 0;
    // Above the 16-bit range, so the route number has to travel as a qint32 although the ticket
    // number and indices are qint16.
    QTest::newRow("route 99999") << "99999" << 0 << "/p.4SP" << 99999;
}

void TestDispData::previewRequest()
{
    QFETCH(QString, route);
    QFETCH(int, company);
    QFETCH(QString, plugin);
    QFETCH(int, routeNumber);

    EngineRig rig;
    rig.options.useTicketPreview = true;
    rig.options.pluginPath = plugin;
    rig.panel.companyIndex = company;
    Load(rig, Route(4), route, QStringLiteral("1"));
    // Set after loading, so the date and time in the request must come from the clock at the
    // DispData call and not from the reset.
    rig.clock.now = QDateTime(QDate(2024, 1, 2), QTime(7, 8, 9));

    rig.session.DispData(3);
    QCOMPARE(rig.preview.requests.size(), 1);
    const TicketRequest& r = rig.preview.requests.first();
    QCOMPARE(r.pluginPath, plugin);
    QCOMPARE(r.stopName, QStringLiteral("停留所3"));
    QCOMPARE(r.dateText, QStringLiteral("01-02-2024"));
    QCOMPARE(r.timeText, QStringLiteral("07:08:09"));
    QCOMPARE(r.routeNumber, qint32(routeNumber));
    QCOMPARE(r.ticketNumber, qint16(13));
    // The data index is the 1-based record number, and the ticket number is 10 plus it.
    QCOMPARE(r.dataIndex, qint16(3));
    QCOMPARE(r.companyIndex, qint16(company));
}

void TestDispData::ticketDateAcrossMidnight_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("mode 0 follows the system date") << 0 << "05-07-2024"
                                                    << "05-08-2024";
    QTest::newRow("mode 1 keeps the route-set date") << 1 << "05-07-2024"
                                                     << "05-07-2024";
    QTest::newRow("mode 2 passes the fixed date") << 2 << "2023/12/31"
                                                  << "2023/12/31";
}

void TestDispData::ticketDateAcrossMidnight()
{
    QFETCH(int, mode);
    QFETCH(QString, before);
    QFETCH(QString, after);

    EngineRig rig;
    rig.options.useTicketPreview = true;
    rig.options.ticketDateMode = mode;
    // The clock must be set before the reset, because mode 1 keeps the date on which the route was
    // set. Load is not used here, as it would discard the request the reset makes.
    rig.clock.now = QDateTime(QDate(2024, 5, 7), QTime(23, 59, 0));
    rig.WriteRoute(QStringLiteral("7"), Route(3));
    rig.Reset(QStringLiteral("7"), QStringLiteral("1"));
    QCOMPARE(rig.preview.requests.last().dateText, before);

    rig.clock.now = QDateTime(QDate(2024, 5, 8), QTime(0, 1, 0));
    // Steps to record 2 two minutes later, on the next day. The time follows the clock in every
    // mode; only the date text depends on the mode.
    rig.session.StepData(BoardSession::kForward);
    QCOMPARE(rig.preview.requests.last().dateText, after);
    QCOMPARE(rig.preview.requests.last().timeText, QStringLiteral("00:01:00"));
}

// The two result columns differ only in mode 1: a drawing repeats the stored route-set date, while
// setting a route takes today's. The fixed date comes back exactly as given, slashes included, and
// is also the fallback for -1.
void TestDispData::dateTexts_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<QString>("routeSet");
    // Today is 2024-03-04; the route was set on 03-01-2024; Label10 holds 2020/02/29.
    QTest::newRow("mode 0") << 0 << "03-04-2024"
                            << "03-04-2024";
    QTest::newRow("mode 1") << 1 << "03-01-2024"
                            << "03-04-2024";
    QTest::newRow("mode 2") << 2 << "2020/02/29"
                            << "2020/02/29";
    QTest::newRow("no button selected takes the fixed date") << -1 << "2020/02/29"
                                                             << "2020/02/29";
}

void TestDispData::dateTexts()
{
    QFETCH(int, mode);
    QFETCH(QString, drawing);
    QFETCH(QString, routeSet);
    const QDate today(2024, 3, 4);
    const QString fixed = QStringLiteral("2020/02/29");
    QCOMPARE(TicketDate::DateText(mode, today, QStringLiteral("03-01-2024"), fixed), drawing);
    QCOMPARE(TicketDate::RouteSetDateText(mode, today, fixed), routeSet);
    // A day after the 12th month's number would hide nothing, but 9 December shows that the month
    // comes first and the day is padded to two digits.
    QCOMPARE(TicketDate::SystemDateText(QDate(2025, 12, 9)), QStringLiteral("12-09-2025"));
}

void TestDispData::nextStopPrefix_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("record");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("modeWhileDrawn");

    // The first record is drawn without the next-stop prefix: the mode goes to 0, the name is set,
    // and only then is the configured mode put back. For other records the mode is set before the
    // name. Swapping the order would draw the name under the wrong mode, which modeWhileDrawn
    // catches.
    for (int mode = 0; mode <= 2; ++mode) {
        QTest::addRow("mode %d, record 1", mode)
            << mode << 1
            << QStringList{QStringLiteral("board.SetTsugiwaMode(0)"), QStringLiteral("board.SetChimei(停留所1)"),
                           QStringLiteral("board.SetTsugiwaMode(%1)").arg(mode)}
            << 0;
        QTest::addRow("mode %d, record 2", mode) << mode << 2
                                                 << QStringList{QStringLiteral("board.SetTsugiwaMode(%1)").arg(mode),
                                                                QStringLiteral("board.SetChimei(停留所2)")}
                                                 << mode;
    }
}

void TestDispData::nextStopPrefix()
{
    QFETCH(int, mode);
    QFETCH(int, record);
    QFETCH(QStringList, calls);
    QFETCH(int, modeWhileDrawn);

    EngineRig rig;
    rig.options.tsugiwaMode = mode;
    Load(rig, Route(3), QStringLiteral("7"), QStringLiteral("1"));
    rig.session.DispData(record);
    // Takes the log after event processing, which leaves just the name and mode calls. If that
    // entry were absent, indexOf would give -1 and the whole log would be compared, so the check
    // would fail rather than pass by accident.
    const qsizetype from = rig.log.indexOf(QStringLiteral("clock.ProcessEvents()")) + 1;
    QCOMPARE(rig.log.mid(from), calls);
    QCOMPARE(rig.board.chimeiModes, QList<int>{modeWhileDrawn});
    // Whichever order was used, the board ends in the configured mode.
    QCOMPARE(rig.board.tsugiwaMode, mode);
}

void TestDispData::firstRecordThenSecondWithFullSizePrefix()
{
    EngineRig rig;
    rig.options.tsugiwaMode = 2;
    // Written and reset by hand, since Load would erase the names shown during the reset, which
    // are the point here.
    rig.WriteRoute(QStringLiteral("7"), Route(3));
    rig.Reset(QStringLiteral("7"), QStringLiteral("1"));
    // The reset drew record 1 in mode 0, yet the configured mode is already back before the step.
    QCOMPARE(rig.board.tsugiwaMode, 2);
    rig.session.StepData(BoardSession::kForward);
    // 系統選別中 and record 1 without the prefix, record 2 with it.
    QCOMPARE(rig.board.chimei,
             (QStringList{QStringLiteral("系統選別中"), QStringLiteral("停留所1"), QStringLiteral("停留所2")}));
    QCOMPARE(rig.board.chimeiModes, (QList<int>{0, 0, 2}));
}

// Runs the tests without creating an application object. The moc include that follows is needed
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestDispData)
#include "tst_dispdata.moc"
