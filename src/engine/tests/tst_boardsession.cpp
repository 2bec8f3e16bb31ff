/*
 * Drives a board session the way the control panel would and checks what reaches its views. A test
 * builds an EngineRig, writes .hy3 files into its folder, types route and section on the keypad
 * and then steps, clears or restores. Results are read from the shared call log, which fixes the
 * order of calls, and from the state kept by the fakes. The keypad and the reset write there too,
 * so tests of a later operation clear the log or lists after their set-up. The nested tests hook
 * ProcessEvents or SetChimei to start a second operation inside the first.
 */
#include "BoardSession.h"
#include "EngineError.h"
#include "EngineFakes.h"

#include <QDir>
#include <QTest>

namespace {

const QString kNoData = QStringLiteral("指定した系統のデータがありません...");
const QString kCountZero = QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...");
// A section is accepted up to the record count less 1, so 5 records take sections 1 to 4. Negative
// counts fail by the same rule and get this text, while a count of 0 has the message above.
const QString kSectionTooBig =
    QStringLiteral("指定した区間はデータの数よりも多いです...\n  解決法：正しい区間を入力して下さい.");

// Fills the one %1 of the pattern with each number, both ends included; from 1 to 30 gives 30
// lines, and a start above the end gives none.
QStringList Repeat(const QString& pattern, int from, int to)
{
    QStringList lines;
    for (int i = from; i <= to; ++i)
        lines << pattern.arg(i);
    return lines;
}

// The calls of one composition of `record` of the numbered stops (all
// options off) from cell `section` on, with the "次は" option `mode`.
QStringList ComposeCalls(int record, int section, int mode)
{
    QStringList lines;
    // Record 3 from section 2 gives SetCellValue(2, 302) up to SetCellValue(30, 330), 29 lines.
    // Cells below the section get no call, so they keep what they held.
    for (int c = section; c <= 30; ++c)
        lines << QStringLiteral("board.SetCellValue(%1, %2)").arg(c).arg(100 * record + c);
    // The yield falls between the cells and the stop name. An operation started from it finds the
    // cells written and the name still the old one, which is what the nested step tests rely on.
    lines << QStringLiteral("preview.ClearPreview()") << QStringLiteral("clock.ProcessEvents()");
    const QString name = QStringLiteral("board.SetChimei(停留所%1)").arg(record);
    // The first record is named in mode 0, so without 次は, and the option's mode is set after it.
    // Later records need the mode before the name.
    if (record == 1)
        lines << QStringLiteral("board.SetTsugiwaMode(0)") << name
              << QStringLiteral("board.SetTsugiwaMode(%1)").arg(mode);
    else
        lines << QStringLiteral("board.SetTsugiwaMode(%1)").arg(mode) << name;
    return lines;
}

// The board shows record r of the numbered stops from cell `section` on.
bool ShowsRecord(const EngineRig& rig, int r, int section)
{
    // Looks at the section's cells and above only, since lower cells hold whatever the last reset
    // or clear left there. Record 3 has to show 302 in cell 2 and 330 in cell 30.
    for (int c = section; c <= 30; ++c) {
        if (rig.board.cell(c) != QVariant(100 * r + c))
            return false;
    }
    return rig.board.shownName() == QStringLiteral("停留所%1").arg(r);
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test of its own: it fills a table, and the test of the same name runs once for each row, so the
// two names have to match.
class TestBoardSession : public QObject {
    Q_OBJECT
private slots:
    void resetRunsItsStepsInOrder();
    void resetRefusals_data();
    void resetRefusals();
    void missingFileNamesItsPathOnStandardError_data();
    void missingFileNamesItsPathOnStandardError();
    void refusedFirstResetLeavesNothingEnabled();
    void sectionFromText_data();
    void sectionFromText();
    void sectionThroughReset_data();
    void sectionThroughReset();
    void routeStem_data();
    void routeStem();
    void farePath_data();
    void farePath();
    void emptyFareFolderIsTheCurrentDirectory();
    void announceFolder_data();
    void announceFolder();
    void fiveRecordsTakeSectionsOneToFour_data();
    void fiveRecordsTakeSectionsOneToFour();
    void sectionFourStepsWithinTheRoute();
    void stepAtEitherEndDoesNothing_data();
    void stepAtEitherEndDoesNothing();
    void stepOnEmptyTableDoesNothing();
    void stepOrder();
    void stepSoundAlways_data();
    void stepSoundAlways();
    void stepSoundByColumn_data();
    void stepSoundByColumn();
    void invariantsHold_data();
    void invariantsHold();
    void displayClearOrder();
    void displayRestore_data();
    void displayRestore();
    void displayClearSameStateDoesNothing();
    void redrawStopName_data();
    void redrawStopName();
    void lateNightOverflow_data();
    void lateNightOverflow();
    void routeSetDate_data();
    void routeSetDate();
    void refusedResetKeepsRouteSetDate();
    void nestedStepDuringResetYield();
    void nestedResetDuringStepYield();
    void nestedStepDuringStepYield();
    void nestedClearDuringResetYield();
    void nestedStepWhileClearing();
    void nestedReleaseWhileClearing();
    void nestedResetWhileClearing();
};

void TestBoardSession::resetRunsItsStepsInOrder()
{
    EngineRig rig;
    rig.WriteRoute(QStringLiteral("12"), NumberedStops(3));
    // The board's mode and the option's mode differ on purpose. The log then tells apart the reset
    // putting the old mode 2 back and the composition setting the option's mode 1.
    rig.board.tsugiwaMode = 2;
    rig.options.tsugiwaMode = 1;
    rig.Reset(QStringLiteral("00012"), QStringLiteral("1"));

    // The eight key sounds are the route key, the five digits of 00012, the section key and the
    // digit 1. The s0.wav after them belongs to the reset itself.
    QStringList expected;
    // The keypad's own key sounds come first.
    expected << QStringList(8, QStringLiteral("sound.PlaySoundFile(s1.wav, S1, 0, 0)"));
    // The tape gets the folder with a slash added and the route without its leading zeros. The
    // notice 系統選別中 is shown in mode 0, so that 次は does not stand before it, and then the board's
    // own mode returns.
    expected << QStringLiteral("sound.PlaySoundFile(s0.wav, S1, 0, 0)")
             << QStringLiteral("tape.LoadTapeData(%1/ann/, 12)").arg(rig.dir.path())
             << QStringLiteral("board.SetTsugiwaMode(0)") << QStringLiteral("board.SetChimei(系統選別中)")
             << QStringLiteral("board.SetTsugiwaMode(2)");
    // The flag is true here and false when the display is cleared; a test that mixes the two up
    // fails on the log.
    expected << Repeat(QStringLiteral("board.ResetCell(%1, true)"), 1, 30);
    // The yield comes before the pause, so an operation can cut in here while the notice is
    // showing. The nested reset tests use this first yield.
    expected << QStringLiteral("clock.ProcessEvents()") << QStringLiteral("clock.Sleep(3000)");
    // All 30 cells go to 0 whatever the section is. The composition then writes only from the
    // section on, which is why lower cells read 0 after a reset.
    expected << Repeat(QStringLiteral("board.SetCellValue(%1, 0)"), 1, 30);
    expected << QStringLiteral("panel.SetStepButtonsEnabled(true)")
             << QStringLiteral("panel.SetDisplayClearEnabled(true)") << QStringLiteral("board.SetTsugiwaMode(2)");
    expected << ComposeCalls(1, 1, 1);
    QCOMPARE(rig.log, expected);

    QCOMPARE(rig.session.routeText(), QStringLiteral("00012"));
    QCOMPARE(rig.session.section(), qint16(1));
    // The index counts from 0 and the section from 1, so section 1 starts at index 0.
    QCOMPARE(rig.session.currentIndex(), qint16(0));
    QCOMPARE(rig.session.fareData().recordCount, qint16(3));
    QCOMPARE(rig.session.fareData().row(3).stopName, QStringLiteral("停留所3"));
    QCOMPARE(rig.clock.sleeps, QList<int>{3000});
    QVERIFY(rig.panel.messages.isEmpty());
}

void TestBoardSession::resetRefusals_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QByteArray>("file");  // written as 12.hy3; empty: no file
    QTest::addColumn<bool>("folder");      // 12.hy3 is a folder
    QTest::addColumn<QString>("message");

    const QByteArray five = FareFileBytes(NumberedStops(5));
    QTest::newRow("no fare file") << "12"
                                  << "1" << QByteArray() << false << kNoData;
    // Two zero bytes make up this file. It is not empty, so it does get written, unlike that of
    // the row above.
    QTest::newRow("count 0") << "12"
                             << "1" << FareFileBytes({}, 0) << false << kCountZero;
    QTest::newRow("section 5 of 5 records") << "12"
                                            << "5" << five << false << kSectionTooBig;
    // 999 is first cut to 300, which is still above the 4 that five records allow.
    QTest::newRow("section 300 of 5 records") << "00012"
                                              << "999" << five << false << kSectionTooBig;
    // The count is read as a signed number, so FF FF is -1 and not 65535; otherwise the expected
    // text would be the one for a table index out of range.
    QTest::newRow("count FF FF") << "12"
                                 << "1" << FareFileBytes(NumberedStops(1), -1) << false << kSectionTooBig;
    QTest::newRow("count -300") << "12"
                                << "1" << FareFileBytes({}, -300) << false << kSectionTooBig;
    // One more than the 301 records the table has room for.
    QTest::newRow("count 302") << "12"
                               << "1" << FareFileBytes(NumberedStops(302)) << false
                               << EngineError::indexOutOfRange().description();
    // Nothing follows the count in this file. The expected error is still the one for a count
    // beyond the table, the same as with 302 records that are really there.
    QTest::newRow("count 32767") << "12"
                                 << "1" << FareFileBytes({}, 32767) << false
                                 << EngineError::indexOutOfRange().description();
    // The name exists but can't be read as a file, so the answer is the file access error and not
    // the text for a route without data.
    QTest::newRow("a folder in the file's place")
        << "12"
        << "1" << QByteArray() << true << EngineError::fileAccess().description();
}

void TestBoardSession::resetRefusals()
{
    QFETCH(QString, route);
    QFETCH(QString, section);
    QFETCH(QByteArray, file);
    QFETCH(bool, folder);
    QFETCH(QString, message);

    EngineRig rig;
    // Six records, where the refused file has 5, 302 or other counts, so a table that was replaced
    // would show in the record count.
    rig.WriteRoute(QStringLiteral("3"), NumberedStops(6));
    if (!file.isEmpty())
        rig.WriteFile(QStringLiteral("12.hy3"), file);
    if (folder)
        QVERIFY(QDir(rig.dir.path()).mkdir(QStringLiteral("12.hy3")));

    // The previous route: route 3 from section 2, one step forward.
    rig.Reset(QStringLiteral("3"), QStringLiteral("2"));
    // Section 2 starts at index 1 and the step makes it 2, so the board shows record 3 from cell 2
    // on. Having stepped, the test can also tell a kept position from one set back to the start.
    rig.session.StepData(BoardSession::kForward);
    QVERIFY(ShowsRecord(rig, 3, 2));
    const QList<QVariant> cellsBefore = rig.Cells();
    const QStringList namesBefore = rig.board.chimei;
    // From here the log holds the refused reset alone, which the loop over its lines below depends
    // on.
    rig.log.clear();

    rig.Reset(route, section);

    QCOMPARE(rig.panel.messages, QStringList{message});
    // The reset's sound and the announcement load happen all the same.
    QCOMPARE(rig.sound.played.last(), (PlayedSound{QStringLiteral("s0.wav"), QStringLiteral("S1"), 0, 0}));
    QCOMPARE(rig.tape.loads.last(), (QStringList{rig.dir.path() + QStringLiteral("/ann/"), QStringLiteral("12")}));
    // Route text and section take the new values...
    QCOMPARE(rig.session.routeText(), route);
    QCOMPARE(rig.session.section(), BoardSession::SectionFromText(section));
    // ...while the table, the position and the board stay on route 3.
    QCOMPARE(rig.session.fareData().recordCount, qint16(6));
    QCOMPARE(rig.session.fareData().row(6).stopName, QStringLiteral("停留所6"));
    QCOMPARE(rig.session.currentIndex(), qint16(2));
    QCOMPARE(rig.Cells(), cellsBefore);
    QCOMPARE(rig.board.chimei, namesBefore);
    // The refusal has to come before the notice, the zeros and the pause. A single board or clock
    // call would mean that the old route's display had been touched or the driver kept waiting.
    for (const QString& line : rig.log) {
        QVERIFY2(!line.startsWith(QStringLiteral("board.")), qPrintable(line));
        QVERIFY2(!line.startsWith(QStringLiteral("clock.")), qPrintable(line));
    }
    QVERIFY(rig.panel.stepButtons);

    // Stepping goes on along route 3.
    rig.session.StepData(BoardSession::kForward);
    // Index 2 goes to 3, the fourth record of route 3. Only the name is checked, because the
    // section is by now the one typed for the refused reset and no longer 2.
    QCOMPARE(rig.session.currentIndex(), qint16(3));
    QCOMPARE(rig.board.shownName(), QStringLiteral("停留所4"));
}

void TestBoardSession::missingFileNamesItsPathOnStandardError_data()
{
    // DIR and CWD in the rows are replaced inside the test, since the temporary folder does not
    // exist yet when the rows are made.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("looked");
    QTest::newRow("folder without a slash") << "DIR"
                                            << "7"
                                            << "DIR/7.hy3";
    QTest::newRow("folder with a slash") << "DIR/"
                                         << "7"
                                         << "DIR/7.hy3";
    QTest::newRow("leading zeros dropped") << "DIR"
                                           << "00012"
                                           << "DIR/12.hy3";
    // An empty folder means the current one, and an empty route has the stem 0. The row needs a
    // current folder without a file 0.hy3.
    QTest::newRow("empty: the current folder") << ""
                                               << ""
                                               << "CWD/0.hy3";
}

void TestBoardSession::missingFileNamesItsPathOnStandardError()
{
    QFETCH(QString, folder);
    QFETCH(QString, route);
    QFETCH(QString, looked);
    EngineRig rig;
    // The replacement changes the test's own copy of the row. A row without DIR goes through as it
    // is, which keeps the empty folder empty.
    rig.options.fareFolder = folder.replace(QStringLiteral("DIR"), rig.dir.path());
    looked.replace(QStringLiteral("DIR"), rig.dir.path()).replace(QStringLiteral("CWD"), QDir::currentPath());
    // The default message handler writes warnings to standard error.
    QTest::ignoreMessage(
        QtWarningMsg,
        qUtf8Printable(QStringLiteral("karuteo: %1: no such fare data file (指定した系統のデータがありません)")
                           .arg(QDir::toNativeSeparators(looked))));
    // The warning announced above is itself checked: Qt Test fails a test whose ignoreMessage text
    // does not arrive. That is why it has to be announced before this reset.
    rig.Reset(route, QStringLiteral("1"));
    // The box keeps its text.
    QCOMPARE(rig.panel.messages, QStringList{kNoData});
}

void TestBoardSession::refusedFirstResetLeavesNothingEnabled()
{
    EngineRig rig;
    // No route has been written, so the rig's folder has no 7.hy3. The panel has to stay as it
    // starts, with stepping and clearing disabled, for there is no record to show.
    rig.Reset(QStringLiteral("7"), QStringLiteral("1"));
    QCOMPARE(rig.panel.messages, QStringList{kNoData});
    QVERIFY(!rig.panel.stepButtons);
    QVERIFY(!rig.panel.displayClear);
    QCOMPARE(rig.session.fareData().recordCount, qint16(0));
    QCOMPARE(rig.session.currentIndex(), qint16(0));
}

void TestBoardSession::sectionFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("section");
    // Zero and an empty text both become 1, so a section is at least 1 and the index made from it,
    // the section less 1, can't fall below 0.
    QTest::newRow("000") << "000" << 1;
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("0") << "0" << 1;
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("007") << "007" << 7;
    QTest::newRow("300") << "300" << 300;
    // 300 is the highest section: a start needs a record after it, and the table ends at record
    // 301.
    QTest::newRow("301") << "301" << 300;
    QTest::newRow("999") << "999" << 300;
    // Too long for any integer type. It has to end at the upper limit, neither wrapping round nor
    // turning into 0 and so into section 1.
    QTest::newRow("a very long number") << "99999999999999999999999" << 300;
}

void TestBoardSession::sectionFromText()
{
    QFETCH(QString, text);
    QFETCH(int, section);
    QCOMPARE(int(BoardSession::SectionFromText(text)), section);
}

void TestBoardSession::sectionThroughReset_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("section");
    QTest::newRow("000 starts at record 1") << "000" << 1;
    QTest::newRow("empty starts at record 1") << "" << 1;
    QTest::newRow("999 starts at record 300") << "999" << 300;
}

void TestBoardSession::sectionThroughReset()
{
    QFETCH(QString, text);
    QFETCH(int, section);

    EngineRig rig;
    // A full table, so that section 300 is accepted. The largest test fare, 100 * 301 + 30 =
    // 30130, still fits the file's int16.
    rig.WriteRoute(QStringLiteral("5"), NumberedStops(301));
    rig.Reset(QStringLiteral("5"), text);
    QVERIFY(rig.panel.messages.isEmpty());
    QCOMPARE(int(rig.session.section()), section);
    // For the text 999 this means section 300, index 299 and the name 停留所300.
    QCOMPARE(int(rig.session.currentIndex()), section - 1);
    QCOMPARE(rig.board.shownName(), QStringLiteral("停留所%1").arg(section));
}

void TestBoardSession::routeStem_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("stem");
    // Leading zeros go, but one 0 remains when nothing else is left, so even an empty route gives
    // a file name, 0.hy3.
    QTest::newRow("empty") << ""
                           << "0";
    QTest::newRow("00012") << "00012"
                           << "12";
    QTest::newRow("00000") << "00000"
                           << "0";
    QTest::newRow("10 keeps its zero") << "10"
                                       << "10";
    QTest::newRow("99999") << "99999"
                           << "99999";
}

void TestBoardSession::routeStem()
{
    QFETCH(QString, route);
    QFETCH(QString, stem);
    QCOMPARE(BoardSession::RouteStem(route), stem);
}

void TestBoardSession::farePath_data()
{
    QTest::addColumn<QString>("folderSuffix");  // appended to the temporary folder
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("folder without a trailing slash") << ""
                                                     << "12"
                                                     << "12.hy3";
    QTest::newRow("folder with a trailing slash") << "/"
                                                  << "12"
                                                  << "12.hy3";
    QTest::newRow("route 00012 loads 12.hy3") << ""
                                              << "00012"
                                              << "12.hy3";
    QTest::newRow("empty route loads 0.hy3") << ""
                                             << ""
                                             << "0.hy3";
    // Where file names are case sensitive, looking for 12.hy3 alone would miss this file, so the
    // search has to accept the capitals.
    QTest::newRow("a name made on Windows in capitals") << ""
                                                        << "12"
                                                        << "12.HY3";
}

void TestBoardSession::farePath()
{
    QFETCH(QString, folderSuffix);
    QFETCH(QString, route);
    QFETCH(QString, fileName);

    EngineRig rig;
    rig.options.fareFolder = rig.dir.path() + folderSuffix;
    // The count says 2 though one record follows. Section 1 needs a count of at least 2, and the
    // reset has to take a file that ends before its count is reached.
    rig.WriteFile(fileName, FareFileBytes({Stop(QStringLiteral("正しい停留所"), 1)}, 2));
    // A decoy beside it that must not be taken.
    rig.WriteFile(QStringLiteral("00012.hy3"), FareFileBytes({Stop(QStringLiteral("違う"), 1)}, 2));
    // For route 00012 the decoy has exactly the name as typed, so only a path built from the stem
    // 12 reaches the right stop.
    rig.Reset(route, QStringLiteral("1"));
    QVERIFY2(rig.panel.messages.isEmpty(), qPrintable(rig.panel.messages.join(u'|')));
    QCOMPARE(rig.session.fareData().row(1).stopName, QStringLiteral("正しい停留所"));
    QCOMPARE(rig.session.routeText(), route);
}

void TestBoardSession::emptyFareFolderIsTheCurrentDirectory()
{
    EngineRig rig;
    // No slash may be added to an empty folder, or the path would become /12.hy3 at the root of
    // the file system.
    rig.options.fareFolder.clear();
    rig.WriteFile(QStringLiteral("12.hy3"), FareFileBytes(NumberedStops(2)));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(rig.dir.path()));
    rig.Reset(QStringLiteral("12"), QStringLiteral("1"));
    // The current directory belongs to the whole process. It is put back before the checks because
    // a failing check leaves the function at once, and later tests would then run in a folder that
    // the rig removes.
    QDir::setCurrent(before);
    QVERIFY(rig.panel.messages.isEmpty());
    QCOMPARE(rig.session.fareData().recordCount, qint16(2));
}

void TestBoardSession::announceFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("loaded");
    QTest::newRow("gets a slash") << "/data/tp"
                                  << "/data/tp/";
    QTest::newRow("keeps its slash") << "/data/tp/"
                                     << "/data/tp/";
    // Adding a slash here would turn no folder at all into the root folder.
    QTest::newRow("empty stays empty") << ""
                                       << "";
}

void TestBoardSession::announceFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, loaded);
    EngineRig rig;
    rig.options.announceFolder = folder;
    // The folder has no fare file for this route, so the reset is refused. The tape is loaded
    // before that, so the call is recorded all the same, with the stem 101.
    rig.Reset(QStringLiteral("0101"), QStringLiteral("1"));
    QCOMPARE(rig.tape.loads, QList<QStringList>{(QStringList{loaded, QStringLiteral("101")})});
}

void TestBoardSession::fiveRecordsTakeSectionsOneToFour_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<bool>("accepted");
    // The last record can't be a start, so 5 records accept 1 to 4 and refuse 5.
    for (int s = 1; s <= 5; ++s)
        QTest::addRow("section %d", s) << s << (s <= 4);
}

void TestBoardSession::fiveRecordsTakeSectionsOneToFour()
{
    QFETCH(int, section);
    QFETCH(bool, accepted);
    EngineRig rig;
    rig.WriteRoute(QStringLiteral("8"), NumberedStops(5));
    rig.Reset(QStringLiteral("8"), QString::number(section));
    QCOMPARE(rig.panel.messages, accepted ? QStringList{} : QStringList{kSectionTooBig});
    // A refused section leaves the table as it was, and in a new rig that is an empty one with a
    // count of 0.
    QCOMPARE(rig.session.fareData().recordCount, qint16(accepted ? 5 : 0));
    if (accepted) {
        QCOMPARE(int(rig.session.currentIndex()), section - 1);
        QVERIFY(ShowsRecord(rig, section, section));
    }
}

void TestBoardSession::sectionFourStepsWithinTheRoute()
{
    EngineRig rig;
    rig.WriteRoute(QStringLiteral("8"), NumberedStops(5));
    // Section 4 is index 3, one before the last, so a single step forward is possible and the next
    // one has to do nothing.
    rig.Reset(QStringLiteral("8"), QStringLiteral("4"));
    QVERIFY(ShowsRecord(rig, 4, 4));

    rig.session.StepData(BoardSession::kForward);
    QCOMPARE(rig.session.currentIndex(), qint16(4));
    QVERIFY(ShowsRecord(rig, 5, 4));

    rig.log.clear();
    rig.session.StepData(BoardSession::kForward);
    QCOMPARE(rig.session.currentIndex(), qint16(4));
    QVERIFY(rig.log.isEmpty());

    // Steps back through records 4, 3, 2 and 1, index 3 down to 0. The section limits where a
    // route starts and which cells are written, not how far back stepping goes, so record 1 is
    // still drawn from cell 4 on.
    for (int expected = 4; expected >= 1; --expected) {
        rig.session.StepData(BoardSession::kBack);
        QCOMPARE(int(rig.session.currentIndex()), expected - 1);
        QVERIFY(ShowsRecord(rig, expected, 4));
    }
    rig.log.clear();
    rig.session.StepData(BoardSession::kBack);
    QCOMPARE(rig.session.currentIndex(), qint16(0));
    QVERIFY(rig.log.isEmpty());
    // Cells below the section were never written after the reset's zeros.
    for (int c = 1; c <= 3; ++c)
        QCOMPARE(rig.board.cell(c), QVariant(0));
}

void TestBoardSession::stepAtEitherEndDoesNothing_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("direction");
    QTest::newRow("back at record 1") << 1 << int(BoardSession::kBack);
    // Section 3 of 4 records is the highest start. The test adds one step forward to get from
    // index 2 to index 3, the last record.
    QTest::newRow("forward at the last record") << 3 << int(BoardSession::kForward);
    // 2 is neither of the two directions, and it is tried in the middle of the route, where both
    // real steps would move.
    QTest::newRow("a direction that is neither") << 2 << 2;
}

void TestBoardSession::stepAtEitherEndDoesNothing()
{
    QFETCH(int, section);
    QFETCH(int, direction);
    EngineRig rig;
    rig.WriteRoute(QStringLiteral("8"), NumberedStops(4));
    rig.Reset(QStringLiteral("8"), QString::number(section));
    if (direction == BoardSession::kForward)
        rig.session.StepData(BoardSession::kForward);
    const qint16 index = rig.session.currentIndex();
    const QList<QVariant> cells = rig.Cells();
    rig.log.clear();
    rig.sound.played.clear();

    rig.session.StepData(direction);
    // An empty log covers every fake that writes to it, so it rules out a sound, a yield or a
    // redraw of the same record as well as a move.
    QVERIFY2(rig.log.isEmpty(), qPrintable(rig.log.join(u'\n')));
    QCOMPARE(rig.session.currentIndex(), index);
    QCOMPARE(rig.Cells(), cells);
}

void TestBoardSession::stepOnEmptyTableDoesNothing()
{
    EngineRig rig;
    // No reset has run, so the count is 0 and there is no record on either side to move to.
    for (int direction : {BoardSession::kForward, BoardSession::kBack})
        rig.session.StepData(direction);
    QVERIFY(rig.log.isEmpty());
    QCOMPARE(rig.session.currentIndex(), qint16(0));
}

void TestBoardSession::stepOrder()
{
    EngineRig rig;
    rig.WriteRoute(QStringLiteral("8"), NumberedStops(4));
    rig.options.tsugiwaMode = 2;
    // A file name of its own for sound 7 tells the step's sound from the s7.wav that the other
    // step tests expect.
    rig.options.sounds[7] = QStringLiteral("/snd/step.wav");
    rig.Reset(QStringLiteral("8"), QStringLiteral("2"));
    rig.log.clear();

    // The move comes first: the record composed is the new one, after the sound.
    rig.session.StepData(BoardSession::kForward);
    // Section 2 starts at index 1 and the step moves to record 3. Its sound goes out first, and
    // the cells 2 to 30 then get 302 to 330.
    QStringList expected{QStringLiteral("sound.PlaySoundFile(/snd/step.wav, S2, 0, 0)")};
    expected << ComposeCalls(3, 2, 2);
    QCOMPARE(rig.log, expected);

    rig.log.clear();
    rig.session.StepData(BoardSession::kBack);
    expected = QStringList{QStringLiteral("sound.PlaySoundFile(/snd/step.wav, S2, 0, 0)")};
    expected << ComposeCalls(2, 2, 2);
    QCOMPARE(rig.log, expected);
}

void TestBoardSession::stepSoundAlways_data()
{
    // The wait option shows in the third argument of the sound call: -1 when playback is waited
    // for, 0 when it isn't.
    QTest::addColumn<bool>("wait");
    QTest::addColumn<int>("sync");
    QTest::newRow("waiting playback") << true << -1;
    QTest::newRow("playback without waiting") << false << 0;
}

void TestBoardSession::stepSoundAlways()
{
    QFETCH(bool, wait);
    QFETCH(int, sync);
    EngineRig rig;
    rig.WriteRoute(QStringLiteral("8"), NumberedStops(3));
    rig.options.stepAlways = true;
    rig.options.stepWait = wait;
    rig.Reset(QStringLiteral("8"), QStringLiteral("1"));
    rig.sound.played.clear();
    rig.session.StepData(BoardSession::kForward);
    rig.session.StepData(BoardSession::kBack);
    const PlayedSound step{QStringLiteral("s7.wav"), QStringLiteral("S2"), qint16(sync), 0};
    // Forward and back each play the sound once, since the option to play at every step does not
    // look at the direction.
    QCOMPARE(rig.sound.played, (QList<PlayedSound>{step, step}));
}

void TestBoardSession::stepSoundByColumn_data()
{
    QTest::addColumn<int>("oldValue");   // in the record left
    QTest::addColumn<int>("newValue");   // in the record moved to
    QTest::addColumn<QString>("sound");  // empty: nothing plays

    // The value picks sound 7 + value, so 1, 2 and 3 lead to files 8, 9 and 10. Any other value is
    // silent, and the rows try the neighbours 0 and 4 as well as -1.
    QTest::newRow("1 plays the file for 1") << 0 << 1 << "s8.wav";
    QTest::newRow("2 plays the file for 2") << 0 << 2 << "s9.wav";
    QTest::newRow("3 plays the file for 3") << 0 << 3 << "s10.wav";
    QTest::newRow("0 plays nothing") << 1 << 0 << "";
    QTest::newRow("4 plays nothing") << 1 << 4 << "";
    QTest::newRow("-1 plays nothing") << 2 << -1 << "";
}

void TestBoardSession::stepSoundByColumn()
{
    QFETCH(int, oldValue);
    QFETCH(int, newValue);
    QFETCH(QString, sound);

    // Column 140, outside the fares, chooses the sound.
    QList<FareRecord> records = NumberedStops(2);
    // The two records differ so that the test sees which one is read. With 1 in the record left
    // and 0 in the one moved to, reading the wrong record would play s8.wav.
    records[0].columns[140] = qint16(oldValue);
    records[1].columns[140] = qint16(newValue);
    EngineRig rig;
    rig.WriteRoute(QStringLiteral("8"), records);
    rig.options.stepAlways = false;
    // The position counts from 0 and the columns from 1, so 139 stands for column 140.
    rig.options.stepColumnPosition = 139;
    rig.options.stepWait = true;
    rig.Reset(QStringLiteral("8"), QStringLiteral("1"));
    rig.sound.played.clear();
    // Emptied after the reset, so the list holds just the names drawn by the step, and exactly one
    // is expected.
    rig.board.chimei.clear();

    rig.session.StepData(BoardSession::kForward);
    const QList<PlayedSound> expected =
        sound.isEmpty() ? QList<PlayedSound>{} : QList<PlayedSound>{PlayedSound{sound, QStringLiteral("S2"), -1, 0}};
    QCOMPARE(rig.sound.played, expected);
    // Redrawn either way.
    QVERIFY(ShowsRecord(rig, 2, 1));
    QCOMPARE(rig.board.chimei, QStringList{QStringLiteral("停留所2")});
}

void TestBoardSession::invariantsHold_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("section");
    QTest::newRow("2 records, section 1") << 2 << 1;
    QTest::newRow("5 records, section 4") << 5 << 4;
    QTest::newRow("301 records, section 1") << 301 << 1;
    QTest::newRow("301 records, section 300") << 301 << 300;
}

void TestBoardSession::invariantsHold()
{
    QFETCH(int, count);
    QFETCH(int, section);
    EngineRig rig;
    rig.WriteRoute(QStringLiteral("8"), NumberedStops(count));
    rig.Reset(QStringLiteral("8"), QString::number(section));

    // Holds after the reset and after every step: the section lies between 1 and the count less 1,
    // which is at most 300, the index stays between 0 and the count less 1, and the name on the
    // board is that of record index + 1.
    const auto check = [&] {
        const int s = rig.session.section();
        const int n = rig.session.fareData().recordCount;
        const int i = rig.session.currentIndex();
        QVERIFY(1 <= s && s <= n - 1 && n - 1 <= 300);
        QVERIFY(0 <= i && i <= n - 1);
        QCOMPARE(rig.board.shownName(), QStringLiteral("停留所%1").arg(i + 1));
    };
    check();
    // More steps than there are records, to push against the end. With 5 records from section 4
    // the first step reaches index 4 and the other six change nothing.
    for (int k = 0; k < count + 2; ++k) {
        rig.session.StepData(BoardSession::kForward);
        check();
    }
    QCOMPARE(int(rig.session.currentIndex()), count - 1);
    // From index 4 of 5 records, seven steps back reach 0 after four, and the last three have to
    // leave it there.
    for (int k = 0; k < count + 2; ++k) {
        rig.session.StepData(BoardSession::kBack);
        check();
    }
    QCOMPARE(rig.session.currentIndex(), qint16(0));
}

void TestBoardSession::displayClearOrder()
{
    EngineRig rig;
    rig.WriteRoute(QStringLiteral("8"), NumberedStops(3));
    rig.Reset(QStringLiteral("8"), QStringLiteral("1"));
    // Set by hand, so that the later check for a stopped clock has something to stop.
    rig.board.clockRunning = true;
    rig.log.clear();

    rig.session.SetDisplayCleared(true);
    // Blanking the name is the first call. The cells, the clock and the panel's locks follow it,
    // so an operation started from this call meets a clear that is only begun, as the nested
    // clearing tests do.
    QStringList expected{QStringLiteral("board.SetChimei()")};
    expected << Repeat(QStringLiteral("board.ResetCell(%1, false)"), 1, 30);
    expected << QStringLiteral("board.StopClockTimer()") << QStringLiteral("board.SetClockDigitsEmpty()")
             << QStringLiteral("panel.SetEntryFramesEnabled(false)")
             << QStringLiteral("panel.SetStepButtonsEnabled(false)")
             << QStringLiteral("panel.SetTapeFrameEnabled(false)") << QStringLiteral("panel.SetFrame6Enabled(false)");
    QCOMPARE(rig.log, expected);
    QVERIFY(rig.session.displayCleared());
    // The toggle itself is the way back.
    QVERIFY(rig.panel.displayClear);
    QVERIFY(!rig.board.clockRunning);
    // A cleared cell holds an empty text and not 0, which tells it from the state a reset leaves.
    for (int c = 1; c <= 30; ++c)
        QCOMPARE(rig.board.cell(c), QVariant(QString()));
}

void TestBoardSession::displayRestore_data()
{
    QTest::addColumn<bool>("clockVisible");
    QTest::addColumn<bool>("speech");
    QTest::addColumn<int>("tapeLines");
    QTest::newRow("hidden clock, no speech") << false << false << 3;
    QTest::newRow("visible clock") << true << false << 3;
    QTest::newRow("speech available") << false << true << 3;
    QTest::newRow("both") << true << true << 3;
    // After a route without an announcement file the tape has nothing to say.
    QTest::newRow("speech, tape without lines") << false << true << 0;
}

void TestBoardSession::displayRestore()
{
    QFETCH(bool, clockVisible);
    QFETCH(bool, speech);
    QFETCH(int, tapeLines);
    EngineRig rig;
    rig.WriteRoute(QStringLiteral("8"), NumberedStops(4));
    rig.options.tsugiwaMode = 1;
    rig.Reset(QStringLiteral("8"), QStringLiteral("2"));
    rig.session.StepData(BoardSession::kForward);
    rig.session.SetDisplayCleared(true);
    // Changed between the clear and the restore: the restore has to ask for the clock, the speech
    // and the lines when it runs, and not go by what held before the clear.
    rig.board.clockVisible = clockVisible;
    rig.tape.speechAvailable = speech;
    rig.tape.lineCount = tapeLines;
    rig.log.clear();

    rig.session.SetDisplayCleared(false);
    // The controls are unlocked before the record is composed, since the composition yields and an
    // operation may come in at that point.
    QStringList expected{QStringLiteral("panel.SetEntryFramesEnabled(true)"),
                         QStringLiteral("panel.SetStepButtonsEnabled(true)"),
                         QStringLiteral("panel.SetFrame6Enabled(true)")};
    if (clockVisible)
        expected << QStringLiteral("board.StartClockTimer()");
    // The tape frame takes both speech and at least one line; in the row with 0 lines it stays
    // disabled though speech is there.
    const bool tapeOn = speech && tapeLines > 0;
    if (tapeOn)
        expected << QStringLiteral("panel.SetTapeFrameEnabled(true)");
    // The current record again, without any sound.
    expected << ComposeCalls(3, 2, 1);
    QCOMPARE(rig.log, expected);
    QVERIFY(!rig.session.displayCleared());
    QCOMPARE(rig.panel.tapeFrame, tapeOn);
    QCOMPARE(rig.board.clockRunning, clockVisible);
}

void TestBoardSession::displayClearSameStateDoesNothing()
{
    EngineRig rig;
    rig.WriteRoute(QStringLiteral("8"), NumberedStops(3));
    rig.Reset(QStringLiteral("8"), QStringLiteral("1"));
    rig.log.clear();
    // The display is not cleared yet, so a release has nothing to undo; composing the record again
    // here would show up in the log.
    rig.session.SetDisplayCleared(false);
    QVERIFY(rig.log.isEmpty());
    rig.session.SetDisplayCleared(true);
    rig.log.clear();
    rig.session.SetDisplayCleared(true);
    QVERIFY(rig.log.isEmpty());
}

void TestBoardSession::redrawStopName_data()
{
    QTest::addColumn<int>("steps");  // forward from the first record
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<QStringList>("expected");
    // The name is blanked before it is drawn anew. For record 1 the mode goes to 0 for the drawing
    // and then to the changed option 2.
    QTest::newRow("first record: no 次は, then the new mode")
        << 0 << false
        << QStringList{"board.SetChimei()", "board.SetTsugiwaMode(0)", "board.SetChimei(停留所1)",
                       "board.SetTsugiwaMode(2)"};
    // No mode call is expected here, although the option has changed: past the first record the
    // redraw touches the name alone.
    QTest::newRow("later record: the name alone")
        << 1 << false << QStringList{"board.SetChimei()", "board.SetChimei(停留所2)"};
    QTest::newRow("cleared display stays blank") << 1 << true << QStringList{"board.SetChimei()"};
}

void TestBoardSession::redrawStopName()
{
    QFETCH(int, steps);
    QFETCH(bool, cleared);
    QFETCH(QStringList, expected);
    EngineRig rig;
    rig.WriteRoute(QStringLiteral("8"), NumberedStops(3));
    rig.options.tsugiwaMode = 1;
    rig.Reset(QStringLiteral("8"), QStringLiteral("1"));
    for (int i = 0; i < steps; ++i)
        rig.session.StepData(BoardSession::kForward);
    // With false this does nothing, as the display is not cleared at this point.
    rig.session.SetDisplayCleared(cleared);
    // The dialog changed the mode.
    rig.options.tsugiwaMode = 2;
    rig.log.clear();

    rig.session.RedrawStopName();
    QCOMPARE(rig.log, expected);
}

void TestBoardSession::lateNightOverflow_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("overflows");
    // What cells 1, 3 and 4 hold after an overflow at cell 3: cell 1 as the
    // failing composition wrote it (the reset's starts at cell 2), cells 3
    // and 4 as they were before it.
    QTest::addColumn<QVariantList>("leftOver");

    // The reset has set all cells to 0, and its composition starts at cell 2 and stops at 3, so
    // cells 1, 3 and 4 are still 0.
    const QVariantList afterReset{0, 0, 0};
    // Cell 1 is record 2's 11 doubled. Cell 3 still shows record 1's 30 doubled to 60, and cell 4
    // record 1's empty column.
    const QVariantList afterStep{22, 60, 0};
    // Cell 1 is 11 doubled again, while cells 3 and 4 keep the empty text that the clear put
    // there.
    const QVariantList afterRestore{22, QString(), QString()};
    for (const char* op : {"reset", "step", "restore"}) {
        const QVariantList left = QByteArray(op) == "reset"  ? afterReset
                                  : QByteArray(op) == "step" ? afterStep
                                                             : afterRestore;
        // The doubled fare has to fit an int16, -32768 to 32767. 16383 gives 32766 and -16384
        // gives exactly -32768, so both pass; 16384 gives 32768 and -16385 gives -32770, so both
        // overflow.
        QTest::addRow("%s, 16383 doubles", op) << op << 16383 << false << left;
        QTest::addRow("%s, -16384 doubles", op) << op << -16384 << false << left;
        QTest::addRow("%s, -1 is never doubled", op) << op << -1 << false << left;
        QTest::addRow("%s, 16384 overflows", op) << op << 16384 << true << left;
        QTest::addRow("%s, -16385 overflows", op) << op << -16385 << true << left;
        QTest::addRow("%s, 32767 overflows", op) << op << 32767 << true << left;
    }
}

void TestBoardSession::lateNightOverflow()
{
    QFETCH(QString, operation);
    QFETCH(int, value);
    QFETCH(bool, overflows);
    QFETCH(QVariantList, leftOver);

    // Column 3 of record 2 holds the value under test.
    QList<FareRecord> records{Stop(QStringLiteral("一"), 1, {10, 20, 30}),
                              Stop(QStringLiteral("二"), 2, {11, 21, 0, 41}), Stop(QStringLiteral("三"), 3)};
    records[1].columns[3] = qint16(value);
    EngineRig rig;
    rig.WriteRoute(QStringLiteral("8"), records);
    rig.panel.lateNight = true;
    if (operation == QStringLiteral("reset")) {
        // The reset composes record 2 from cell 2.
        rig.Reset(QStringLiteral("8"), QStringLiteral("2"));
    } else if (operation == QStringLiteral("step")) {
        rig.Reset(QStringLiteral("8"), QStringLiteral("1"));
        rig.board.chimei.clear();
        rig.session.StepData(BoardSession::kForward);
    } else {
        rig.Reset(QStringLiteral("8"), QStringLiteral("1"));
        // Late night is off for this step so that the value under test gets through undoubled. It
        // goes on again after the clear, which leaves the restore as the first composition that
        // can overflow.
        rig.panel.lateNight = false;
        rig.session.StepData(BoardSession::kForward);
        rig.session.SetDisplayCleared(true);
        rig.panel.lateNight = true;
        // The step above has rightly drawn 二. Emptying the list lets the last check see only the
        // names from the failing restore.
        rig.board.chimei.clear();
        rig.session.SetDisplayCleared(false);
    }
    // The position is taken before the composition runs, so an overflow does not undo the move to
    // record 2.
    QCOMPARE(rig.session.currentIndex(), qint16(1));

    if (!overflows) {
        QVERIFY(rig.panel.messages.isEmpty());
        QCOMPARE(rig.board.cell(2), QVariant(42));
        // -1 passes through as -1 and not as -2; the other values are doubled, for example 16383
        // to 32766.
        QCOMPARE(rig.board.cell(3), QVariant(value == -1 ? -1 : 2 * value));
        QCOMPARE(rig.board.cell(4), QVariant(82));
        QCOMPARE(rig.board.shownName(), QStringLiteral("二"));
        return;
    }
    QCOMPARE(rig.panel.messages, QStringList{EngineError::overflow().description()});
    // Stopped at cell 3: the cells before it are written, the rest and the
    // stop name are not.
    QCOMPARE(rig.board.cell(1), leftOver[0]);
    QCOMPARE(rig.board.cell(2), QVariant(42));
    QCOMPARE(rig.board.cell(3), leftOver[1]);
    QCOMPARE(rig.board.cell(4), leftOver[2]);
    QVERIFY(!rig.board.chimei.contains(QStringLiteral("二")));
}

void TestBoardSession::routeSetDate_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("date");
    // The rig's clock stands at 7 May 2024, and the month comes first in the text. The fixed date
    // of the last row is not taken from the clock.
    QTest::newRow("today at each drawing") << 0 << "05-07-2024";
    QTest::newRow("the date of the route setting") << 1 << "05-07-2024";
    QTest::newRow("the fixed date") << 2 << "2023/12/31";
}

void TestBoardSession::routeSetDate()
{
    QFETCH(int, mode);
    QFETCH(QString, date);
    EngineRig rig;
    rig.WriteRoute(QStringLiteral("8"), NumberedStops(2));
    rig.options.ticketDateMode = mode;
    rig.Reset(QStringLiteral("8"), QStringLiteral("1"));
    QCOMPARE(rig.session.routeSetDate(), date);
}

void TestBoardSession::refusedResetKeepsRouteSetDate()
{
    EngineRig rig;
    rig.WriteRoute(QStringLiteral("8"), NumberedStops(2));
    rig.options.ticketDateMode = 1;
    rig.Reset(QStringLiteral("8"), QStringLiteral("1"));
    // A day later, so a refused reset that took the date anyway would show 05-08-2024.
    rig.clock.now = rig.clock.now.addDays(1);
    rig.Reset(QStringLiteral("8"), QStringLiteral("2"));
    QCOMPARE(rig.panel.messages, QStringList{kSectionTooBig});
    QCOMPARE(rig.session.routeSetDate(), QStringLiteral("05-07-2024"));
}

void TestBoardSession::nestedStepDuringResetYield()
{
    EngineRig rig;
    rig.WriteRoute(QStringLiteral("3"), NumberedStops(4));
    QList<FareRecord> route12 = NumberedStops(6);
    // Record 4 of the new route gets a name of its own, since the numbered stops of both routes
    // would otherwise read the same.
    route12[3].stopName = QStringLiteral("十二番の四");
    rig.WriteRoute(QStringLiteral("12"), route12);
    rig.Reset(QStringLiteral("3"), QStringLiteral("1"));

    // データ送り pressed during the reset's yield before its pause.
    int nestedCount = -1;
    int nestedIndex = -1;
    bool nested = false;
    // The flag is set before the step because the step yields too and would call this hook again.
    // The reset's own composition yields once more later, and the flag keeps that from adding a
    // second step.
    rig.clock.onProcessEvents = [&] {
        if (nested)
            return;
        nested = true;
        nestedCount = rig.session.fareData().recordCount;
        rig.session.StepData(BoardSession::kForward);
        nestedIndex = rig.session.currentIndex();
    };
    rig.Reset(QStringLiteral("12"), QStringLiteral("3"));

    // The step found the new route in place, at its section.
    QCOMPARE(nestedCount, 6);
    // Section 3 set the index to 2 and the nested step made it 3. Had the reset set its position
    // only after the pause, the step would have been lost.
    QCOMPARE(nestedIndex, 3);
    // The reset then went on and composed the record the step moved to.
    QCOMPARE(rig.session.currentIndex(), qint16(3));
    QCOMPARE(rig.board.shownName(), QStringLiteral("十二番の四"));
    for (int c = 3; c <= 30; ++c)
        QCOMPARE(rig.board.cell(c), QVariant(400 + c));
    QVERIFY(rig.panel.messages.isEmpty());
}

void TestBoardSession::nestedResetDuringStepYield()
{
    EngineRig rig;
    rig.WriteRoute(QStringLiteral("3"), NumberedStops(4));
    QList<FareRecord> route12 = NumberedStops(6);
    // Both routes have the same fares in the same cells, so only the names can show which route
    // was drawn.
    for (FareRecord& r : route12)
        r.stopName.prepend(QStringLiteral("新"));
    rig.WriteRoute(QStringLiteral("12"), route12);
    rig.Reset(QStringLiteral("3"), QStringLiteral("1"));
    // Route and section are typed ahead of the step, so that the hook has nothing left to do but
    // press the reset.
    rig.entry.CommandButton1_Click(RouteEntry::kRouteKey);
    rig.entry.CommandButton1_Click(1);
    rig.entry.CommandButton1_Click(2);
    rig.entry.CommandButton1_Click(RouteEntry::kSectionKey);
    rig.entry.CommandButton1_Click(2);

    // リセット pressed during the step's composition yield.
    bool nested = false;
    rig.clock.onProcessEvents = [&] {
        if (nested)
            return;
        nested = true;
        rig.session.ResetRoute(RouteEntry::kKeypadFrame);
    };
    rig.board.chimei.clear();
    rig.session.StepData(BoardSession::kForward);

    QCOMPARE(rig.session.fareData().recordCount, qint16(6));
    QCOMPARE(rig.session.currentIndex(), qint16(1));
    // The step's own name (停留所2 of route 3) must not land over the new
    // route's board.
    QCOMPARE(rig.board.chimei, (QStringList{QStringLiteral("系統選別中"), QStringLiteral("新停留所2")}));
    // Section 2 of the new route is record 2, so cells 2 to 30 hold 202 to 230.
    for (int c = 2; c <= 30; ++c)
        QCOMPARE(rig.board.cell(c), QVariant(200 + c));
}

void TestBoardSession::nestedStepDuringStepYield()
{
    EngineRig rig;
    rig.WriteRoute(QStringLiteral("3"), NumberedStops(5));
    rig.Reset(QStringLiteral("3"), QStringLiteral("1"));
    bool nested = false;
    // The outer step has moved to index 1 and written its cells when it yields; the inner one
    // moves on to index 2 and draws record 3 completely.
    rig.clock.onProcessEvents = [&] {
        if (nested)
            return;
        nested = true;
        rig.session.StepData(BoardSession::kForward);
    };
    rig.board.chimei.clear();
    rig.session.StepData(BoardSession::kForward);

    QCOMPARE(rig.session.currentIndex(), qint16(2));
    QVERIFY(ShowsRecord(rig, 3, 1));
    // One name and not two: the outer step, overtaken during its yield, has to give up its own
    // name, or 停留所2 would stand over the fares of record 3.
    QCOMPARE(rig.board.chimei, QStringList{QStringLiteral("停留所3")});
}

void TestBoardSession::nestedClearDuringResetYield()
{
    EngineRig rig;
    rig.WriteRoute(QStringLiteral("3"), NumberedStops(4));
    rig.WriteRoute(QStringLiteral("12"), NumberedStops(6));
    rig.Reset(QStringLiteral("3"), QStringLiteral("1"));

    bool nested = false;
    // In an undisturbed reset the zeros, the enabled step buttons and the composition come after
    // this yield. Once the display is cleared from here, none of them may reach the board or
    // unlock the panel.
    rig.clock.onProcessEvents = [&] {
        if (nested)
            return;
        nested = true;
        rig.session.SetDisplayCleared(true);
    };
    rig.Reset(QStringLiteral("12"), QStringLiteral("2"));
    rig.clock.onProcessEvents = nullptr;

    // The board stays blank and locked, on the new route.
    QVERIFY(rig.session.displayCleared());
    QCOMPARE(rig.session.fareData().recordCount, qint16(6));
    QCOMPARE(rig.session.currentIndex(), qint16(1));
    for (int c = 1; c <= 30; ++c)
        QCOMPARE(rig.board.cell(c), QVariant(QString()));
    QCOMPARE(rig.board.shownName(), QString());
    QVERIFY(!rig.panel.stepButtons);
    QVERIFY(!rig.panel.entryFrames);
    // The clear toggle has to stay usable, for it is the only way back from a cleared display.
    QVERIFY(rig.panel.displayClear);

    rig.session.SetDisplayCleared(false);
    // The restore draws what the reset left undrawn: record 2 of the new route, from cell 2 on.
    QVERIFY(ShowsRecord(rig, 2, 2));
    QVERIFY(rig.panel.stepButtons);
}

void TestBoardSession::nestedStepWhileClearing()
{
    EngineRig rig;
    rig.WriteRoute(QStringLiteral("3"), NumberedStops(4));
    rig.Reset(QStringLiteral("3"), QStringLiteral("1"));
    // The empty text comes from the clear, before it has blanked the cells and locked the buttons.
    // Stop names are not empty here, so drawing one would not start a further step.
    rig.board.onSetChimei = [&](const QString& text) {
        if (text.isEmpty())
            rig.session.StepData(BoardSession::kForward);
    };
    rig.session.SetDisplayCleared(true);
    rig.board.onSetChimei = nullptr;

    // The step moved but drew nothing on the cleared board.
    QCOMPARE(rig.session.currentIndex(), qint16(1));
    QCOMPARE(rig.board.shownName(), QString());
    for (int c = 1; c <= 30; ++c)
        QCOMPARE(rig.board.cell(c), QVariant(QString()));
    QVERIFY(!rig.panel.stepButtons);

    rig.session.SetDisplayCleared(false);
    // The move made during the clear is kept and shows up now: index 1, record 2.
    QVERIFY(ShowsRecord(rig, 2, 1));
}

void TestBoardSession::nestedReleaseWhileClearing()
{
    EngineRig rig;
    rig.WriteRoute(QStringLiteral("3"), NumberedStops(4));
    rig.Reset(QStringLiteral("3"), QStringLiteral("1"));
    // The release runs in full inside the clear's first call. The outer clear then has to notice
    // that it has been overtaken; going on would blank the cells and lock the panel with the
    // display no longer marked as cleared.
    rig.board.onSetChimei = [&](const QString& text) {
        if (text.isEmpty())
            rig.session.SetDisplayCleared(false);
    };
    rig.session.SetDisplayCleared(true);
    rig.board.onSetChimei = nullptr;

    // The release won: the board is back and unlocked.
    QVERIFY(!rig.session.displayCleared());
    QVERIFY(ShowsRecord(rig, 1, 1));
    QVERIFY(rig.panel.stepButtons);
    QVERIFY(rig.panel.entryFrames);
    QVERIFY(rig.panel.frame6);
}

void TestBoardSession::nestedResetWhileClearing()
{
    EngineRig rig;
    rig.WriteRoute(QStringLiteral("3"), NumberedStops(4));
    rig.WriteRoute(QStringLiteral("12"), NumberedStops(6));
    rig.Reset(QStringLiteral("3"), QStringLiteral("1"));
    // Only the route is typed anew. Whether the section still reads 1 or is empty, the start is
    // record 1.
    rig.entry.CommandButton1_Click(RouteEntry::kRouteKey);
    rig.entry.CommandButton1_Click(1);
    rig.entry.CommandButton1_Click(2);
    rig.board.onSetChimei = [&](const QString& text) {
        if (text.isEmpty())
            rig.session.ResetRoute(RouteEntry::kKeypadFrame);
    };
    rig.board.chimei.clear();
    rig.session.SetDisplayCleared(true);
    rig.board.onSetChimei = nullptr;

    // The route changed, but nothing was drawn over the cleared strip.
    QCOMPARE(rig.session.fareData().recordCount, qint16(6));
    // The single entry is the clear's own blank. Neither the notice 系統選別中 nor the new route's stop
    // name may follow it.
    QCOMPARE(rig.board.chimei, QStringList{QString()});
    QVERIFY(!rig.panel.stepButtons);
    rig.session.SetDisplayCleared(false);
    QVERIFY(ShowsRecord(rig, 1, 1));
}

// Runs the tests without an application object. The session's yields and pauses go through the
// rig's fake clock, so the order of events is set by the tests alone.
QTEST_APPLESS_MAIN(TestBoardSession)
#include "tst_boardsession.moc"
