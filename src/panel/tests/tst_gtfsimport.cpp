// "GTFSデータから取り込み...": the route menu's import dialog, on copies of
// real feeds, as a folder and as a zip; files written to the fare and
// announcement folders and the route entered on the console.

#include "PanelFakes.h"
#include "../../routeimport/tests/FeedFixture.h"

#include "DialogRunner.h"
#include "GtfsImportDialog.h"
#include "RouteMenu.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Puts each row of the list into one string, its cells joined by |, in the order shown. One
// comparison then covers the contents, the columns and the order of the routes.
QStringList Rows(const QTreeWidget* list)
{
    QStringList rows;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < GtfsImportDialog::kColumns; ++c)
            cells << list->topLevelItem(r)->text(c);
        rows << cells.join(u'|');
    }
    return rows;
}

// A temporary folder holding the rinko feed zipped, with its files in a
// folder inside, as feeds are often packed.
struct ZippedRinko {
    // Members are constructed before the constructor's body runs, so `dir` exists when path() is
    // called, although it is declared last. The prefix rinko/ puts the files into a folder inside
    // the zip.
    ZippedRinko() { WriteZip(path(), ReadFeedFolder(RealFeed(QStringLiteral("rinko-mlit-sample")), QStringLiteral("rinko/"))); }
    QString path() const { return dir.filePath(QStringLiteral("rinko.zip")); }
    // The folder and the zip in it are deleted with this object, so it must outlive the dialog's
    // use of the path.
    QTemporaryDir dir;
};

// Gives an empty array when the file cannot be opened, the same as for an empty file. A test that
// must tell the two apart has to check that the file exists.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Selects a route with a real click, as a user would, so the dialog reacts as it does in use. The
// route must be in the list exactly once. A failed check in here returns only from this helper,
// and the calling test goes on to its next line.
void Choose(GtfsImportDialog& dialog, const QString& routeId)
{
    const QList<QTreeWidgetItem*> found = dialog.routeList->findItems(routeId, Qt::MatchExactly, GtfsImportDialog::RouteId);
    QCOMPARE(found.size(), 1);
    // The rectangle is in the viewport's coordinates, which is why the click below goes to the
    // viewport and not to the list.
    const QRect spot = dialog.routeList->visualItemRect(found.first());
    QTest::mouseClick(dialog.routeList->viewport(), Qt::LeftButton, {}, spot.center());
    QCOMPARE(dialog.routeList->currentItem(), found.first());
}

}  // namespace

// Each test makes its own folders, which start empty and vanish at its end, so what one import
// writes is not seen by the next test.
class TestGtfsImport : public QObject {
    Q_OBJECT

private slots:
    void listsTheRoutesAsTheToolDoes_data();
    void listsTheRoutesAsTheToolDoes();
    void feedThatCannotBeReadSaysWhy();
    void numberIsProposedAndEditable();
    void brokenFaresWriteNothing();
    void existingFilesAreReplacedOnlyOnYes();
    void importFromTheMenuWritesAndEntersTheRoute();
    void cancelEntersNothing();
};

void TestGtfsImport::listsTheRoutesAsTheToolDoes_data()
{
    QTest::addColumn<QString>("feed");
    QTest::addColumn<QStringList>("rows");
    // The first cell is the route id, which Choose() looks for. Both routes start and end at
    // 川崎駅西口, so the last two cells are equal.
    QTest::newRow("rinko") << "rinko-mlit-sample"
                           << QStringList{"25000-1|56|川56|矢向末吉橋循環|1|3|22|川崎駅西口|川崎駅西口",
                                          "21000-0|57|川57|末吉橋矢向循環|0|3|21|川崎駅西口|川崎駅西口"};
    QTest::newRow("takaoka, no direction") << "takaoka-komichi"
                                           << QStringList{"KomichiOrange|-|オレンジ|こみちオレンジルート|-|3|31|高岡駅前|高岡駅前",
                                                          "KomichiBlue|-|ブルー|こみちブルールート|-|3|40|高岡駅前|高岡駅前"};
}

void TestGtfsImport::listsTheRoutesAsTheToolDoes()
{
    QFETCH(QString, feed);
    QTemporaryDir fares;
    GtfsImportDialog dialog(fares.path(), fares.path());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Before a feed is open there is nothing to import, so the button must start disabled.
    QVERIFY(!dialog.importButton->isEnabled());

    // Through the folder button, answered as a user would.
    DialogRunner::Scoped runner([&](QDialog& d) {
        // The handler answers the dialogs in the user's place. One that is not a file chooser is
        // rejected, so the list stays empty and the comparison of the rows fails.
        auto* chooser = qobject_cast<QFileDialog*>(&d);
        if (!chooser)
            return int(QDialog::Rejected);
        chooser->setDirectory(RealFeed(feed));
        chooser->selectFile(RealFeed(feed));
        // QFileDialog declares accept() as protected while QDialog has it public, so the call goes
        // through the base class. It is virtual, and the file dialog's own version still runs.
        static_cast<QDialog*>(chooser)->accept();
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(dialog.folderButton, Qt::LeftButton);
    QTEST(Rows(dialog.routeList), "rows");
    QCOMPARE(dialog.feedPath->text(), RealFeed(feed));
    QVERIFY(dialog.message->text().startsWith(QStringLiteral("2 件の路線があります。")));
}

void TestGtfsImport::feedThatCannotBeReadSaysWhy()
{
    QTemporaryDir fares;
    QTemporaryDir notAFeed;
    GtfsImportDialog dialog(fares.path(), fares.path());
    ZippedRinko zip;
    QVERIFY(dialog.OpenFeed(zip.path()));
    // Two routes must be listed first, or the empty list after the failure would not show that
    // anything was cleared.
    QCOMPARE(dialog.routeList->topLevelItemCount(), 2);

    // A failure empties the list of the feed before, and nothing can be imported.
    QVERIFY(!dialog.OpenFeed(notAFeed.path()));
    QCOMPARE(dialog.routeList->topLevelItemCount(), 0);
    QCOMPARE(dialog.message->text(), notAFeed.path() + QStringLiteral(": no stops.txt in the folder nor in a folder inside; is it a GTFS feed?"));
    QVERIFY(!dialog.importButton->isEnabled());
}

void TestGtfsImport::numberIsProposedAndEditable()
{
    QTemporaryDir fares;
    GtfsImportDialog dialog(fares.path(), fares.path());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.OpenFeed(RealFeed(QStringLiteral("takaoka-komichi"))));
    // No digits in オレンジ: the user gives the number.
    QCOMPARE(dialog.numberEdit->text(), QString());
    QVERIFY(!dialog.importButton->isEnabled());
    // Of these keys only 1 to 5 stay: the 0 in front and the x are refused, and 6, 7 and 8 come
    // after the field already holds five digits.
    QTest::keyClicks(dialog.numberEdit, QStringLiteral("0x12345678"));
    // Only what the console can enter: no leading zero, five digits.
    QCOMPARE(dialog.numberEdit->text(), QStringLiteral("12345"));
    QVERIFY(dialog.importButton->isEnabled());

    // Opening another feed replaces the 12345 typed before with the number proposed for the route
    // now selected.
    QVERIFY(dialog.OpenFeed(RealFeed(QStringLiteral("rinko-mlit-sample"))));
    QCOMPARE(dialog.numberEdit->text(), QStringLiteral("56"));  // 川56
    // Choosing another route proposes its number in turn, here 57, so the number in the field
    // follows the selection.
    Choose(dialog, QStringLiteral("21000-0"));
    QCOMPARE(dialog.numberEdit->text(), QStringLiteral("57"));
}

void TestGtfsImport::brokenFaresWriteNothing()
{
    QTemporaryDir fares;
    GtfsImportDialog dialog(fares.path(), fares.path());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The AIT feed lists its routes; its fare_rules.txt has a broken header.
    QVERIFY(dialog.OpenFeed(RealFeed(QStringLiteral("ait-shuttle"))));
    QTest::keyClicks(dialog.numberEdit, QStringLiteral("5"));
    QTest::mouseClick(dialog.importButton, Qt::LeftButton);
    // A dialog's result is Rejected from the start, so the line below cannot tell a dialog that
    // was closed from one still open. This check does.
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(dialog.message->text().startsWith(QStringLiteral("fare_rules.txt: line 1: broken header")));
    // The dialog was given this folder for both the fares and the announcements, so one empty
    // listing covers both files.
    QCOMPARE(QDir(fares.path()).entryList(QDir::Files), QStringList());
}

void TestGtfsImport::existingFilesAreReplacedOnlyOnYes()
{
    QTemporaryDir fares;
    QTemporaryDir tapes;
    // The name matches the number proposed for route 21000-0, so the import meets this file
    // without a number being typed.
    const QString old = fares.filePath(QStringLiteral("57.hy3"));
    {
        // The block closes the file at its end, so the old bytes are on the disk before the dialog
        // looks for it.
        QFile f(old);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    GtfsImportDialog dialog(fares.path(), tapes.path());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.OpenFeed(RealFeed(QStringLiteral("rinko-mlit-sample"))));
    Choose(dialog, QStringLiteral("21000-0"));

    QString asked;
    // The handler captures this by reference, so changing it later gives the second click another
    // answer from the same runner.
    QMessageBox::StandardButton answer = QMessageBox::No;
    DialogRunner::Scoped runner([&](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        if (!box)
            return int(QDialog::Rejected);
        asked = box->text();
        // Clicking the button sets the box's result to that button, which is then passed on as the
        // answer. `answer` must be a button the box has, or button() returns null.
        box->button(answer)->click();
        return box->result();
    });
    QTest::mouseClick(dialog.importButton, Qt::LeftButton);
    QCOMPARE(asked, QStringLiteral("57.hy3 はもうあります。置き換えますか？"));
    QCOMPARE(ReadAll(old), QByteArray("old"));
    // A No stops the whole import: the announcement file is not written either, although no file
    // of that name was in the way.
    QVERIFY(!QFileInfo::exists(tapes.filePath(QStringLiteral("57tp.csv"))));
    QVERIFY(dialog.isVisible());

    answer = QMessageBox::Yes;
    QTest::mouseClick(dialog.importButton, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.importedNumber(), 57);
    // The 21 records replace the three bytes "old" and agree with the number of stops in the
    // report below.
    QCOMPARE(DecodeFareFile(ReadAll(old)).recordCount, 21);
    QVERIFY(QFileInfo::exists(tapes.filePath(QStringLiteral("57tp.csv"))));
    // Only the first five lines are compared, so the report may go on after them.
    QCOMPARE(dialog.report().mid(0, 5),
             QStringList({QStringLiteral("停留所: 21"), QStringLiteral("整理券番号: 10 種類"),
                          QStringLiteral("運賃: 190～280 円"), QStringLiteral("運賃のない組み合わせ: 0"),
                          QStringLiteral("書き換えた名前: 0")}));
}

void TestGtfsImport::importFromTheMenuWritesAndEntersTheRoute()
{
    PanelRig rig;
    QTemporaryDir tapes;
    // A folder apart from the fares, so the test can see that each of the two files goes to its
    // own place.
    rig.options.announceFolder = tapes.path();
    ZippedRinko zip;
    QVERIFY(rig.Show());

    // The whole way as a user goes: the menu, the zip chooser, a route, a
    // number of one's own, 取り込む, the closing box.
    QString closingText;
    // One handler serves all the dialogs of the import and is entered again while it runs: the
    // click on zipButton in the last part opens the file chooser, which the first part answers
    // before the click returns.
    DialogRunner::Scoped runner([&](QDialog& d) {
        if (auto* chooser = qobject_cast<QFileDialog*>(&d)) {
            chooser->selectFile(zip.path());
            static_cast<QDialog*>(chooser)->accept();
            return int(QDialog::Accepted);
        }
        if (auto* box = qobject_cast<QMessageBox*>(&d)) {
            closingText = box->text();
            box->accept();
            return int(QDialog::Accepted);
        }
        auto* dialog = qobject_cast<GtfsImportDialog*>(&d);
        if (!dialog)
            return int(QDialog::Rejected);
        // The handler shows the dialog itself and waits for it, because the clicks and keys that
        // follow need visible widgets with their final places.
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog))
            return int(QDialog::Rejected);
        QTest::mouseClick(dialog->zipButton, Qt::LeftButton);
        Choose(*dialog, QStringLiteral("21000-0"));
        // The field already holds the proposed 57. Selecting it makes the typed digits replace it
        // instead of being added to it.
        dialog->numberEdit->selectAll();
        QTest::keyClicks(dialog->numberEdit, QStringLiteral("210"));
        QTest::mouseClick(dialog->importButton, Qt::LeftButton);
        return dialog->result();
    });

    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(8, 140), rig.panel.Frame1[0]->mapToGlobal(QPoint(8, 140)));
    QApplication::sendEvent(rig.panel.Frame1[0], &event);
    QMenu* menu = rig.panel.routeMenu()->menu();
    QTRY_VERIFY(menu->isVisible());
    // The import entry comes last in the menu, whatever stands above it.
    QAction* import = menu->actions().last();
    QCOMPARE(import->text(), QString::fromUtf8(RouteMenu::kImport));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(import).center());
    // The text is set when the closing box is answered, the last dialog of the import, so waiting
    // for it waits for the whole chain started by the click.
    QTRY_VERIFY(!closingText.isEmpty());

    QVERIFY(closingText.startsWith(QStringLiteral("210 系統として取り込みました。")));
    QVERIFY(closingText.contains(QStringLiteral("整理券番号: 10 種類")));
    QVERIFY(QFileInfo::exists(rig.dir.filePath(QStringLiteral("210.hy3"))));
    QVERIFY(QFileInfo::exists(tapes.filePath(QStringLiteral("210tp.csv"))));
    QCOMPARE(rig.panel.routeEntry().routeDisplay(), QStringLiteral("210"));
    QCOMPARE(rig.panel.routeEntry().sectionDisplay(), QStringLiteral("1"));
    // 210 stands on the wheels as 0, 0, 2, 1, 0, so the wheel at index 2 shows the 2.
    QCOMPARE(rig.panel.routeEntry().routeListSelection(2), 2);

    // The reset runs it, names of the parent stations, its tape loaded.
    QTest::mouseClick(rig.panel.Command1[0], Qt::LeftButton);
    QCOMPARE(rig.board.shownName(), QStringLiteral("川崎駅西口"));
    QVERIFY(rig.panel.grpTav_Tape->isEnabled());
    // And the menu lists it from now on.
    rig.panel.routeMenu()->Rebuild();
    // The rig's folder had no routes before, so the imported one must be the only entry, under the
    // typed 210 and not the proposed 57.
    QCOMPARE(rig.panel.routeMenu()->routes().size(), 1);
    QCOMPARE(rig.panel.routeMenu()->routes().first().number, 210);
}

void TestGtfsImport::cancelEntersNothing()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    DialogRunner::Scoped runner([](QDialog& d) {
        auto* dialog = qobject_cast<GtfsImportDialog*>(&d);
        if (!dialog)
            return int(QDialog::Rejected);
        // A feed is opened before the cancel, so a route and its number are ready for import and
        // only the button keeps them from being used.
        dialog->OpenFeed(RealFeed(QStringLiteral("rinko-mlit-sample")));
        QTest::mouseClick(dialog->cancelButton, Qt::LeftButton);
        return dialog->result();
    });
    // Called directly, without the menu. Both the console's display and the fare folder must be as
    // empty afterwards as they were before.
    rig.panel.routeMenu()->ImportFromGtfs();
    QCOMPARE(rig.panel.routeEntry().routeDisplay(), QString());
    QCOMPARE(QDir(rig.dir.path()).entryList(QDir::Files), QStringList());
}

QTEST_MAIN(TestGtfsImport)
#include "tst_gtfsimport.moc"
