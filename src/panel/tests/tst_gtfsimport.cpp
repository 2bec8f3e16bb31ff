// "GTFSデータから取り込み...": the route menu's import dialog, on copies of
// real feeds, as a folder and as a zip; files written to the fare and
// announcement folders and the route entered on the console.

#include "../../routeimport/tests/FeedFixture.h"
#include "PanelFakes.h"

#include "DialogRunner.h"
#include "GtfsImportDialog.h"
#include "RouteBuilder.h"
#include "RouteMenu.h"
#include "TripTimetable.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Flattens the list to one string per row, its cells joined by "|", so a failed comparison prints
// whole rows. An empty cell still gets its bar: a route with nothing in the Note column ends in
// "|".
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
    // The constructor body may already call path(), because dir is a member and so is built before
    // the body runs. The zip is deleted together with dir, so this object has to outlive every
    // read of the feed.
    ZippedRinko()
    {
        WriteZip(path(), ReadFeedFolder(RealFeed(QStringLiteral("rinko-mlit-sample")), QStringLiteral("rinko/")));
    }
    QString path() const { return dir.filePath(QStringLiteral("rinko.zip")); }
    QTemporaryDir dir;
};

// A file that cannot be opened gives an empty array, the same as an empty file. Where that
// difference matters, check for the file itself with QFileInfo::exists().
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads a feed as the dialog does, on a thread of its own, and waits for it
// and for the check of its routes' fares.
bool Open(GtfsImportDialog& dialog, const QString& path)
{
    // Both spies exist before OpenFeed() so that neither signal can slip past them.
    // QSignalSpy::wait() waits for a further emission, so the check may have reported while the
    // read was still being waited for; that is why the last line looks at what was recorded before
    // it waits.
    QSignalSpy read(&dialog, &GtfsImportDialog::feedRead);
    QSignalSpy checked(&dialog, &GtfsImportDialog::routesChecked);
    dialog.OpenFeed(path);
    // The first argument of feedRead tells whether the feed could be read. After a failure the
    // function returns at once, without waiting for a fare check.
    if (!read.wait(60000) || !read.first().first().toBool())
        return false;
    return !checked.isEmpty() || checked.wait(60000);
}

// Clicks 取り込む and waits until the conversion and what it asks are over.
bool ClickImport(GtfsImportDialog& dialog)
{
    // True means only that the dialog came to rest within a minute, not that anything was written:
    // a refused question also ends in idle. Callers tell the two apart by result(), the message
    // and the files. A test whose import raises a question needs a DialogRunner::Scoped in place
    // before calling this.
    QSignalSpy idle(&dialog, &GtfsImportDialog::idle);
    QTest::mouseClick(dialog.importButton, Qt::LeftButton);
    return idle.wait(60000);
}

// Picks a route with a real click, so that the dialog reacts as it does to a user. The id must
// match exactly one row. A QCOMPARE that fails here marks the test as failed but returns only from
// this helper; the calling test goes on.
void Choose(GtfsImportDialog& dialog, const QString& routeId)
{
    const QList<QTreeWidgetItem*> found =
        dialog.routeList->findItems(routeId, Qt::MatchExactly, GtfsImportDialog::RouteId);
    QCOMPARE(found.size(), 1);
    // visualItemRect() is in viewport coordinates, so the click goes to the viewport and not to
    // the tree widget itself.
    const QRect spot = dialog.routeList->visualItemRect(found.first());
    QTest::mouseClick(dialog.routeList->viewport(), Qt::LeftButton, {}, spot.center());
    QCOMPARE(dialog.routeList->currentItem(), found.first());
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. The tests build their own dialogs and temporary folders. What outlives a dialog is
// static: the beforeTaskForTest and beforeCheckForTest hooks, which capture a test's locals and
// must be cleared before that test ends, and the remembered feed folder.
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
    void warningsBeforeWriting();
    void pastedPath_data();
    void pastedPath();
    void chooserOpensWhereTheLastFeedWas();
    void columnsWidenAndShowLongNames();
    void workRunsOffTheUserInterfaceThread();
    void filesThatAreNoFilesAreRefused();
    void theListIsUsableWhileFaresAreChecked();
    void ticketNumbersWithoutACell();
    void ticketNumbersInPages();
    void warningsInJapanese_data();
    void warningsInJapanese();
};

void TestGtfsImport::listsTheRoutesAsTheToolDoes_data()
{
    QTest::addColumn<QString>("feed");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("selected");  // first, a route with fares
    // The second cell is the route number taken from the short name: 川56 gives 56. The first route
    // has no fares, so the selection is expected on the second row.
    QTest::newRow("rinko") << "rinko-mlit-sample"
                           << QStringList{"25000-1|56|川56|矢向末吉橋循環|1|3|22|川崎駅西口|川崎駅西口|運賃なし",
                                          "21000-0|57|川57|末吉橋矢向循環|0|3|21|川崎駅西口|川崎駅西口|"}
                           << "21000-0";
    // Neither short name holds a digit, so the number cell shows "-", and so does the direction
    // cell. Both routes have fares, so the selection is simply the first row.
    QTest::newRow("takaoka, no direction")
        << "takaoka-komichi"
        << QStringList{"KomichiOrange|-|オレンジ|こみちオレンジルート|-|3|31|高岡駅前|高岡駅前|",
                       "KomichiBlue|-|ブルー|こみちブルールート|-|3|40|高岡駅前|高岡駅前|"}
        << "KomichiOrange";
}

void TestGtfsImport::listsTheRoutesAsTheToolDoes()
{
    QFETCH(QString, feed);
    QTemporaryDir fares;
    // The first folder receives the .hy3 fare file, the second the announcement, reading and
    // timetable files. Tests that need not tell them apart pass the same folder twice.
    GtfsImportDialog dialog(fares.path(), fares.path());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!dialog.importButton->isEnabled());

    // Through the folder button, answered as a user would.
    DialogRunner::Scoped runner([&](QDialog& d) {
        // The runner's function is handed the dialogs that come up during the test and answers
        // with their result code. One that is not expected here is turned down.
        auto* chooser = qobject_cast<QFileDialog*>(&d);
        if (!chooser)
            return int(QDialog::Rejected);
        chooser->setDirectory(RealFeed(feed));
        chooser->selectFile(RealFeed(feed));
        // QFileDialog declares accept() protected while QDialog has it public, hence the cast. The
        // call is virtual and still reaches the chooser's own accept().
        static_cast<QDialog*>(chooser)->accept();
        return int(QDialog::Accepted);
    });
    QSignalSpy read(&dialog, &GtfsImportDialog::feedRead);
    QSignalSpy checked(&dialog, &GtfsImportDialog::routesChecked);
    QTest::mouseClick(dialog.folderButton, Qt::LeftButton);
    QVERIFY(read.wait(60000));
    QVERIFY(checked.wait(60000));
    QTEST(Rows(dialog.routeList), "rows");
    // Looked at only after routesChecked: until the check ends the first row is current, and only
    // then does the selection go to a route with fares.
    QTEST(dialog.routeList->currentItem()->text(GtfsImportDialog::RouteId), "selected");
    QCOMPARE(dialog.feedPath->text(), RealFeed(feed));
    // Only the beginning is compared, since the message can have more lines, such as the one
    // asking for a route number.
    QVERIFY(dialog.message->text().startsWith(QStringLiteral("2 件の路線があります。")));
}

void TestGtfsImport::feedThatCannotBeReadSaysWhy()
{
    QTemporaryDir fares;
    QTemporaryDir notAFeed;
    GtfsImportDialog dialog(fares.path(), fares.path());
    ZippedRinko zip;
    // A good feed comes first, so that the empty list checked below is the result of the failure
    // and not just the state of a new dialog.
    QVERIFY(Open(dialog, zip.path()));
    QCOMPARE(dialog.routeList->topLevelItemCount(), 2);

    // A failure empties the list of the feed before, and nothing can be imported.
    QVERIFY(!Open(dialog, notAFeed.path()));
    QCOMPARE(dialog.routeList->topLevelItemCount(), 0);
    QCOMPARE(
        dialog.message->text(),
        notAFeed.path() + QStringLiteral(": no stops.txt in the folder nor in a folder inside; is it a GTFS feed?"));
    QVERIFY(!dialog.importButton->isEnabled());
}

void TestGtfsImport::numberIsProposedAndEditable()
{
    QTemporaryDir fares;
    GtfsImportDialog dialog(fares.path(), fares.path());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(Open(dialog, RealFeed(QStringLiteral("takaoka-komichi"))));
    // No digits in オレンジ: the user gives the number, and is told so.
    QCOMPARE(dialog.numberEdit->text(), QString());
    QCOMPARE(dialog.numberEdit->placeholderText(), QString::fromUtf8(GtfsImportDialog::kNumberPlaceholder));
    QVERIFY(!dialog.importButton->isEnabled());
    QCOMPARE(dialog.importButton->toolTip(), QString::fromUtf8(GtfsImportDialog::kNeedsNumber));
    // The hint about the missing number is the last line of the message, after the count of
    // routes.
    QCOMPARE(
        dialog.message->text().split(u'\n').last(),
        QStringLiteral("略称「オレンジ」には系統番号になる数字がありません。系統番号を 1 から 99999 までの数で入れて"
                       "ください。"));
    QVERIFY(dialog.numberEdit->hasFocus());
    // Traced key by key: "0" is refused as a leading zero and "x" as no digit, "1" to "5" fill the
    // field, and "6" to "8" no longer fit.
    QTest::keyClicks(dialog.numberEdit, QStringLiteral("0x12345678"));
    // Only what the console can enter: no leading zero, five digits.
    QCOMPARE(dialog.numberEdit->text(), QStringLiteral("12345"));
    QVERIFY(dialog.importButton->isEnabled());
    QCOMPARE(dialog.importButton->toolTip(), QString());

    // The same dialog reads a second feed. The typed 12345 must not survive it: the field takes
    // the proposal of the route now selected, and changes again when another route is chosen.
    QVERIFY(Open(dialog, RealFeed(QStringLiteral("rinko-mlit-sample"))));
    QCOMPARE(dialog.numberEdit->text(), QStringLiteral("57"));  // 川57, the route with fares
    Choose(dialog, QStringLiteral("25000-1"));
    QCOMPARE(dialog.numberEdit->text(), QStringLiteral("56"));
}

void TestGtfsImport::brokenFaresWriteNothing()
{
    QTemporaryDir fares;
    GtfsImportDialog dialog(fares.path(), fares.path());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The AIT feed lists its routes; its fare_rules.txt has a broken header.
    QVERIFY(Open(dialog, RealFeed(QStringLiteral("ait-shuttle"))));
    QCOMPARE(dialog.routeList->topLevelItem(0)->text(GtfsImportDialog::Note), QStringLiteral("取り込めません"));
    QVERIFY(dialog.routeList->topLevelItem(0)
                ->toolTip(GtfsImportDialog::Note)
                .startsWith(QStringLiteral("fare_rules.txt: line 1: broken header")));
    QTest::keyClicks(dialog.numberEdit, QStringLiteral("5"));

    // Asked whether to take the names and announcements without the fares.
    QString asked;
    // Captured by reference, so the one runner gives a different answer once this is changed
    // before the second import.
    QString answer = QStringLiteral("やめる");
    DialogRunner::Scoped runner([&](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        if (!box)
            return int(QDialog::Rejected);
        asked = box->text();
        // The buttons have labels of their own, so the one to press is found by its text. If none
        // matches, nothing is clicked and the box's unchanged result is returned.
        for (QAbstractButton* b : box->buttons())
            if (b->text() == answer)
                b->click();
        return box->result();
    });
    QVERIFY(ClickImport(dialog));
    QVERIFY(asked.startsWith(QStringLiteral("fare_rules.txt: line 1: broken header")));
    QVERIFY(asked.endsWith(
        QStringLiteral("\n\n運賃のファイルが読めません。運賃を読まずに、停留所名と放送だけで取り込みますか？"
                       "（運賃はすべて 0 になります）")));
    QVERIFY(dialog.isVisible());
    // Rejected is also the result a dialog starts with, so this shows only that it was not
    // accepted. That it is still open is what isVisible() tells.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(dialog.message->text().startsWith(QStringLiteral("fare_rules.txt: line 1: broken header")));
    QCOMPARE(QDir(fares.path()).entryList(QDir::Files), QStringList());

    answer = QStringLiteral("運賃なしで取り込む");
    QVERIFY(ClickImport(dialog));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The file is named after the number typed above, 5. Its three records are there as for a
    // normal import, but the last one, read at column 1, holds 0 because no fares were taken.
    const FareFileContents written = DecodeFareFile(ReadAll(fares.filePath(QStringLiteral("5.hy3"))));
    QCOMPARE(written.recordCount, 3);
    QCOMPARE(written.records[2].column(1), 0);
    QCOMPARE(dialog.report().at(2), QStringLiteral("運賃: 読んでいません（すべて 0）"));
}

void TestGtfsImport::existingFilesAreReplacedOnlyOnYes()
{
    QTemporaryDir fares;
    QTemporaryDir tapes;
    // Stands in the way of the import of route 57. Its content is no fare file, so that any
    // rewriting shows in the comparison below.
    const QString old = fares.filePath(QStringLiteral("57.hy3"));
    {
        QFile f(old);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    GtfsImportDialog dialog(fares.path(), tapes.path());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(Open(dialog, RealFeed(QStringLiteral("rinko-mlit-sample"))));
    // The number proposed for this route is 57, which is what makes the import collide with the
    // file above.
    Choose(dialog, QStringLiteral("21000-0"));

    QString asked;
    QMessageBox::StandardButton answer = QMessageBox::No;
    DialogRunner::Scoped runner([&](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        if (!box)
            return int(QDialog::Rejected);
        asked = box->text();
        // This box uses standard buttons, so the button is looked up by its role rather than by
        // its label.
        box->button(answer)->click();
        return box->result();
    });
    QVERIFY(ClickImport(dialog));
    QCOMPARE(asked, QStringLiteral("57.hy3 はもうあります。置き換えますか？"));
    // The question comes before the first write: after No the old file is unchanged byte for byte,
    // and the announcement file, which did not exist and was not asked about, has not been written
    // either.
    QCOMPARE(ReadAll(old), QByteArray("old"));
    QVERIFY(!QFileInfo::exists(tapes.filePath(QStringLiteral("57tp.csv"))));
    QVERIFY(dialog.isVisible());

    answer = QMessageBox::Yes;
    QVERIFY(ClickImport(dialog));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.importedNumber(), 57);
    // One record for each of the 21 stops that the report counts below.
    QCOMPARE(DecodeFareFile(ReadAll(old)).recordCount, 21);
    QVERIFY(QFileInfo::exists(tapes.filePath(QStringLiteral("57tp.csv"))));
    // The feed's readings beside the announcements.
    QVERIFY(QFileInfo::exists(tapes.filePath(QStringLiteral("57yomi.csv"))));
    // And its timetable, for 時刻表で運行.
    QCOMPARE(TripTimetable::Read(tapes.filePath(QStringLiteral("57tt.csv"))).trips.size(), 3);
    // Only the first six lines of the report are compared; lines after them would not fail the
    // test.
    QCOMPARE(dialog.report().mid(0, 6),
             QStringList({QStringLiteral("停留所: 21"), QStringLiteral("整理券番号: 10 種類"),
                          QStringLiteral("運賃: 190～280 円"), QStringLiteral("運賃のない組み合わせ: 0"),
                          QStringLiteral("書き換えた名前: 0"), QStringLiteral("時刻表: 3 便")}));

    // Once more: every file of the route is named.
    GtfsImportDialog again(fares.path(), tapes.path());
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QVERIFY(Open(again, RealFeed(QStringLiteral("rinko-mlit-sample"))));
    // The runner above is still in force and its answer is still Yes, so this second import goes
    // through, and asked now holds the new question.
    Choose(again, QStringLiteral("21000-0"));
    QVERIFY(ClickImport(again));
    QCOMPARE(asked, QStringLiteral("57.hy3、57tp.csv、57yomi.csv と 57tt.csv はもうあります。置き換えますか？"));
    QCOMPARE(again.result(), int(QDialog::Accepted));
}

void TestGtfsImport::importFromTheMenuWritesAndEntersTheRoute()
{
    // The rig's own folder takes the fare file, while announcements go to a separate folder set in
    // its options. The two existence checks near the end therefore also prove that each file went
    // to the right place.
    PanelRig rig;
    QTemporaryDir tapes;
    rig.options.announceFolder = tapes.path();
    ZippedRinko zip;
    QVERIFY(rig.Show());

    // The whole way as a user goes: the menu, the zip chooser, a route, a
    // number of one's own, 取り込む, the closing box.
    QString closingText;
    // This function is entered again while it is still running: the import dialog's branch clicks
    // the zip button, which brings up the file chooser, and that is answered by a nested call. The
    // closing message box comes through here as well. Returning Rejected on a failed step leaves
    // closingText empty, and the test fails on that.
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
        // The dialog has to be on screen first, because the clicks that follow go to positions in
        // its laid-out widgets.
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog))
            return int(QDialog::Rejected);
        QSignalSpy checked(dialog, &GtfsImportDialog::routesChecked);
        QTest::mouseClick(dialog->zipButton, Qt::LeftButton);
        // The route is chosen only after the check has ended, since its end moves the selection by
        // itself.
        if (!checked.wait(60000))
            return int(QDialog::Rejected);
        Choose(*dialog, QStringLiteral("21000-0"));
        // The field already holds the proposed 57; without selecting it the typed digits would be
        // added to it instead of replacing it.
        dialog->numberEdit->selectAll();
        QTest::keyClicks(dialog->numberEdit, QStringLiteral("210"));
        ClickImport(*dialog);
        return dialog->result();
    });

    // The event carries the same point twice, in the frame's coordinates and in those of the
    // screen.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(8, 140), rig.panel.Frame1[0]->mapToGlobal(QPoint(8, 140)));
    QApplication::sendEvent(rig.panel.Frame1[0], &event);
    QMenu* menu = rig.panel.routeMenu()->menu();
    QTRY_VERIFY(menu->isVisible());
    // Taken by position, as the last entry of the menu. The comparison of its text catches an
    // entry added after it.
    QAction* import = menu->actions().last();
    QCOMPARE(import->text(), QString::fromUtf8(RouteMenu::kImport));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(import).center());
    // The text is filled in by the runner when the closing box comes up, so this is the sign that
    // the whole chain of dialogs was gone through.
    QTRY_VERIFY(!closingText.isEmpty());

    QVERIFY(closingText.startsWith(QStringLiteral("210 系統として取り込みました。")));
    QVERIFY(closingText.contains(QStringLiteral("整理券番号: 10 種類")));
    QVERIFY(QFileInfo::exists(rig.dir.filePath(QStringLiteral("210.hy3"))));
    QVERIFY(QFileInfo::exists(tapes.filePath(QStringLiteral("210tp.csv"))));
    QCOMPARE(rig.panel.routeEntry().routeDisplay(), QStringLiteral("210"));
    QCOMPARE(rig.panel.routeEntry().sectionDisplay(), QStringLiteral("1"));
    QCOMPARE(rig.panel.routeEntry().routeListSelection(2), 2);

    // The reset runs it, names of the parent stations, its tape loaded.
    QTest::mouseClick(rig.panel.Command1[0], Qt::LeftButton);
    QCOMPARE(rig.board.shownName(), QStringLiteral("川崎駅西口"));
    QVERIFY(rig.panel.grpTav_Tape->isEnabled());
    // And the menu lists it from now on.
    rig.panel.routeMenu()->Rebuild();
    // The rig starts with no files in its folder, so the imported route is the only one, listed
    // under the typed 210 and not the feed's 57.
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
        // The feed is read and checked to the end before the cancel, so the dialog is left with a
        // route selected and ready to import. Even then no route may be entered and no file
        // written.
        Open(*dialog, RealFeed(QStringLiteral("rinko-mlit-sample")));
        QTest::mouseClick(dialog->cancelButton, Qt::LeftButton);
        return dialog->result();
    });
    rig.panel.routeMenu()->ImportFromGtfs();
    QCOMPARE(rig.panel.routeEntry().routeDisplay(), QString());
    QCOMPARE(QDir(rig.dir.path()).entryList(QDir::Files), QStringList());
}

void TestGtfsImport::warningsBeforeWriting()
{
    QTemporaryDir fares;
    GtfsImportDialog dialog(fares.path(), fares.path());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(Open(dialog, RealFeed(QStringLiteral("rinko-mlit-sample"))));
    // 25000-1 has no fare at all: marked, and asked about before writing.
    const QTreeWidgetItem* noFare = dialog.routeList->topLevelItem(0);
    QCOMPARE(noFare->text(GtfsImportDialog::Note), QStringLiteral("運賃なし"));
    QVERIFY(!noFare->icon(GtfsImportDialog::Note).isNull());
    QVERIFY(dialog.routeList->topLevelItem(1)->icon(GtfsImportDialog::Note).isNull());
    // Needed because the check has left the selection on 21000-0, the route with fares, which
    // would be imported without this question.
    Choose(dialog, QStringLiteral("25000-1"));

    QString asked;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString answer = QStringLiteral("やめる");
    DialogRunner::Scoped runner([&](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        if (!box)
            return int(QDialog::Rejected);
        asked = box->text();
        icon = box->icon();
        // The runner answers two boxes in this test, so the labels of the first must not stay in
        // the list.
        buttons.clear();
        QAbstractButton* chosen = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            buttons << b->text();
            if (b->text() == answer)
                chosen = b;
        }
        // Clicked after the loop, once all labels have been collected, because the click closes
        // the box.
        if (chosen)
            chosen->click();
        return box->result();
    });
    QVERIFY(ClickImport(dialog));
    QCOMPARE(icon, QMessageBox::Warning);
    // The warning box has a fixed first sentence, a blank line, and then the warnings of the
    // route.
    QCOMPARE(asked, QStringLiteral("この路線は運賃表示器で正しく出ないところがあります。\n\n"
                                   "運賃がひとつもない路線です。どの停留所でも運賃は出ません。"));
    // 取り込む comes first. ticketNumbersWithoutACell relies on this order when it presses the first
    // button.
    QCOMPARE(buttons, (QStringList{QStringLiteral("取り込む"), QStringLiteral("やめる")}));
    QCOMPARE(QDir(fares.path()).entryList(QDir::Files), QStringList());
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.message->text(), QStringLiteral("取り込みをやめました。何も書いていません。"));

    answer = QStringLiteral("取り込む");
    QVERIFY(ClickImport(dialog));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // One folder serves for fares and announcements here, so a single listing shows all four
    // files. QDir sorts by name, which puts 56.hy3 before 56tp.csv.
    QCOMPARE(QDir(fares.path()).entryList(QDir::Files), (QStringList{"56.hy3", "56tp.csv", "56tt.csv", "56yomi.csv"}));
    // Importing in spite of the warnings does not drop them: the dialog stays marked as warned,
    // and the same sentence is repeated in its report.
    QVERIFY(dialog.warned());
    QVERIFY(dialog.report().contains(QStringLiteral("運賃がひとつもない路線です。どの停留所でも運賃は出ません。")));
}

void TestGtfsImport::pastedPath_data()
{
    QTest::addColumn<QString>("form");  // %1 the folder
    QTest::newRow("as it is") << "%1";
    // Blanks around the path and the quotes are taken off. In all three rows the field must show
    // the plain path once the feed has been read.
    QTest::newRow("in quotes, with spaces") << "  '%1' ";
    QTest::newRow("a file address") << "file://%1";
}

void TestGtfsImport::pastedPath()
{
    QFETCH(QString, form);
    QTemporaryDir fares;
    GtfsImportDialog dialog(fares.path(), fares.path());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!dialog.feedPath->isReadOnly());
    QSignalSpy read(&dialog, &GtfsImportDialog::feedRead);
    QSignalSpy checked(&dialog, &GtfsImportDialog::routesChecked);
    dialog.feedPath->setFocus();
    QTest::keyClicks(dialog.feedPath, form.arg(RealFeed(QStringLiteral("takaoka-komichi"))));
    // Return in a field of a dialog normally presses the default button as well, which is why the
    // result and the visibility are checked at the end.
    QTest::keyClick(dialog.feedPath, Qt::Key_Return);
    QVERIFY(read.wait(60000));
    QCOMPARE(read.first().first().toBool(), true);
    QCOMPARE(dialog.routeList->topLevelItemCount(), 2);
    QCOMPARE(dialog.feedPath->text(), RealFeed(QStringLiteral("takaoka-komichi")));
    QVERIFY(!checked.isEmpty() || checked.wait(60000));
    // Enter in the feed field opened the feed; it did not import.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(dialog.isVisible());
}

void TestGtfsImport::chooserOpensWhereTheLastFeedWas()
{
    QTemporaryDir fares;
    ZippedRinko zip;
    {
        // The first dialog is gone before the second is made, so the folder must be remembered
        // outside the dialog object.
        GtfsImportDialog first(fares.path(), fares.path());
        QVERIFY(Open(first, zip.path()));
    }
    QCOMPARE(GtfsImportDialog::LastFeedFolder(), zip.dir.path());
    GtfsImportDialog dialog(fares.path(), fares.path());
    QStringList openedIn;
    DialogRunner::Scoped runner([&](QDialog& d) {
        if (auto* chooser = qobject_cast<QFileDialog*>(&d))
            openedIn << chooser->directory().absolutePath();
        // Neither chooser is used to pick anything; the test only notes where it opened.
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(dialog.zipButton, Qt::LeftButton);
    QTest::mouseClick(dialog.folderButton, Qt::LeftButton);
    // Both buttons share one remembered folder. For a zip it is the folder the zip lies in, and
    // the folder button starts there too.
    QCOMPARE(openedIn, (QStringList{zip.dir.path(), zip.dir.path()}));
}

void TestGtfsImport::columnsWidenAndShowLongNames()
{
    QTemporaryDir fares;
    QTemporaryDir feed;
    FeedFiles files = SmallFeed();
    const QString longName = QStringLiteral("中央駅前から市役所と総合病院と県立図書館を回って若葉台団地へ行く循環線");
    // Replaces the small feed's routes by a single one with a name too long for the widest
    // automatic column.
    files[QStringLiteral("routes.txt")] =
        "route_id,route_short_name,route_long_name\nr1,12," + longName.toUtf8() + "\n";
    WriteFeedFolder(feed.path(), files);
    GtfsImportDialog dialog(fares.path(), fares.path());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(Open(dialog, feed.path()));
    const QTreeWidgetItem* item = dialog.routeList->topLevelItem(0);
    QCOMPARE(item->text(GtfsImportDialog::LongName), longName);
    QCOMPARE(item->toolTip(GtfsImportDialog::LongName), longName);
    QHeaderView* header = dialog.routeList->header();
    const int width = header->sectionSize(GtfsImportDialog::LongName);
    // The automatic width stops at this maximum, so the tooltip is what shows the whole name. The
    // drag below goes past it: the limit does not bind the user.
    QCOMPARE(width, GtfsImportDialog::kMaxColumnWidth);

    // Dragged wider at the right edge of its header, as a user does.
    QCOMPARE(header->sectionResizeMode(GtfsImportDialog::LongName), QHeaderView::Interactive);
    // The last pixel inside the section, which is within the strip where QHeaderView takes a press
    // as the start of a resize.
    const int edge = header->sectionViewportPosition(GtfsImportDialog::LongName) + width - 1;
    const int y = header->height() / 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
    // Built by hand because QTest::mouseMove() cannot say that a button is held, and the header
    // resizes only while the left one is. As in any move event, the button that caused it is
    // NoButton and the held one is in the buttons argument.
    QMouseEvent move(QEvent::MouseMove, QPointF(edge + 120, y), header->viewport()->mapToGlobal(QPointF(edge + 120, y)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &move);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + 120, y));
    QCOMPARE(header->sectionSize(GtfsImportDialog::LongName), width + 120);
}

void TestGtfsImport::workRunsOffTheUserInterfaceThread()
{
    QTemporaryDir fares;
    GtfsImportDialog dialog(fares.path(), fares.path());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // Each task waits on its thread until the test lets it go: meanwhile the
    // dialog takes clicks.
    QSemaphore held;
    // Both semaphores start at 0. A task adds one to held when it arrives at the hook and then
    // blocks on go, so each held task needs one release of go to run on.
    QSemaphore go;
    GtfsImportDialog::beforeTaskForTest = [&] {
        held.release();
        go.acquire();
    };
    dialog.OpenFeed(RealFeed(QStringLiteral("rinko-mlit-sample")));
    // This blocks the user interface thread without running its event loop, so it can only succeed
    // if the task has started on another thread.
    QVERIFY(held.tryAcquire(1, 60000));
    QVERIFY(dialog.busy());
    QVERIFY(dialog.progress->isVisible());
    QVERIFY(dialog.stopButton->isVisible());
    QVERIFY(!dialog.importButton->isEnabled());
    QVERIFY(!dialog.zipButton->isEnabled());
    QCOMPARE(dialog.message->text(), QStringLiteral("読み込んでいます…"));
    QTest::mouseClick(dialog.stopButton, Qt::LeftButton);
    // The stop takes effect in the dialog at once, although the task itself is still held in the
    // hook and has not noticed anything.
    QVERIFY(!dialog.busy());
    QVERIFY(!dialog.progress->isVisible());
    QCOMPARE(dialog.message->text(), QStringLiteral("やめました。何も書いていません。"));
    QCOMPARE(dialog.routeList->topLevelItemCount(), 0);
    // Lets the abandoned task run out. What it still delivers must not reach the dialog, which the
    // reading that follows would show by a wrong number of rows.
    go.release();

    // Stopped while converting: nothing is written.
    GtfsImportDialog::beforeTaskForTest = nullptr;
    // The hook has to be off for this, or the read would wait for a release that nobody gives
    // while Open() is waiting for it.
    QVERIFY(Open(dialog, RealFeed(QStringLiteral("rinko-mlit-sample"))));
    QCOMPARE(dialog.routeList->topLevelItemCount(), 2);
    GtfsImportDialog::beforeTaskForTest = [&] {
        held.release();
        go.acquire();
    };
    QTest::mouseClick(dialog.importButton, Qt::LeftButton);
    QVERIFY(held.tryAcquire(1, 60000));
    QCOMPARE(dialog.message->text(), QStringLiteral("変換しています…"));
    QTest::mouseClick(dialog.stopButton, Qt::LeftButton);
    QVERIFY(!dialog.busy());
    QCOMPARE(dialog.message->text(), QStringLiteral("やめました。何も書いていません。"));
    go.release();
    GtfsImportDialog::beforeTaskForTest = nullptr;
    // Another number this time: only its files are written, none of the
    // stopped conversion's.
    dialog.numberEdit->selectAll();
    // If the stopped conversion had gone on to write, files named 57, the number proposed before,
    // would appear in the listing beside those of 58.
    QTest::keyClicks(dialog.numberEdit, QStringLiteral("58"));
    QVERIFY(ClickImport(dialog));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(QDir(fares.path()).entryList(QDir::Files), (QStringList{"58.hy3", "58tp.csv", "58tt.csv", "58yomi.csv"}));
}

void TestGtfsImport::filesThatAreNoFilesAreRefused()
{
    // A copy of the rinko feed with a device in place of translations.txt,
    // which only a conversion reads, and one with a named pipe in place of
    // stop_times.txt, which opening the feed reads: neither may hang the
    // dialog, and each says which file it is.
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("device"));
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    FeedFiles files = ReadFeedFolder(RealFeed(QStringLiteral("rinko-mlit-sample")));
    // Taken out of the set before writing, so that the name is free for the link; the pipe below
    // needs the same.
    files.remove(QStringLiteral("translations.txt"));
    WriteFeedFolder(device, files);
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), device + QStringLiteral("/translations.txt")));
    files = ReadFeedFolder(RealFeed(QStringLiteral("rinko-mlit-sample")));
    files.remove(QStringLiteral("stop_times.txt"));
    WriteFeedFolder(pipe, files);
    // Opening a pipe for reading blocks until somebody writes to it, and nobody does here. So the
    // kind of the file has to be found out before it is opened.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe + QStringLiteral("/stop_times.txt")).constData(), 0600), 0);

    QTemporaryDir fares;
    GtfsImportDialog dialog(fares.path(), fares.path());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(Open(dialog, device));
    const QString deviceReason = device + QStringLiteral("/translations.txt is a device, not a file");
    QCOMPARE(dialog.routeList->topLevelItemCount(), 2);
    // The file belongs to the whole feed and not to one route, so both routes get the same mark
    // and the same reason.
    for (int r = 0; r < 2; ++r) {
        QCOMPARE(dialog.routeList->topLevelItem(r)->text(GtfsImportDialog::Note), QStringLiteral("取り込めません"));
        QCOMPARE(dialog.routeList->topLevelItem(r)->toolTip(GtfsImportDialog::Note), deviceReason);
    }
    QCOMPARE(dialog.message->text().split(u'\n').at(2), deviceReason);
    // Unlike broken fares, this leads to no offer to import without the file: the click ends with
    // the reason in the message and the dialog still open.
    QVERIFY(ClickImport(dialog));
    QCOMPARE(dialog.message->text(), deviceReason);
    QVERIFY(dialog.isVisible());

    QVERIFY(!Open(dialog, pipe));
    QCOMPARE(dialog.message->text(), pipe + QStringLiteral("/stop_times.txt is a named pipe, not a file"));
    QCOMPARE(dialog.routeList->topLevelItemCount(), 0);
    QCOMPARE(QDir(fares.path()).entryList(QDir::Files), QStringList());
}

void TestGtfsImport::ticketNumbersWithoutACell()
{
    QTemporaryDir fares;
    QTemporaryDir feed;
    // This route has 36 different ticket numbers. The board shows 30, so 31 to 36, six of them,
    // have no cell.
    WriteFeedFolder(feed.path(), LongRouteFeed(37));
    GtfsImportDialog dialog(fares.path(), fares.path());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(Open(dialog, feed.path()));
    const QString warning = QStringLiteral(
        "整理券番号が 36 種類あります。運賃表示器に出るのは 30 番までで、31～36 番の運賃は"
        "出ません。");
    const QTreeWidgetItem* item = dialog.routeList->topLevelItem(0);
    QCOMPARE(item->text(GtfsImportDialog::Note), QStringLiteral("整理券 36"));
    QCOMPARE(item->toolTip(GtfsImportDialog::Note), warning);
    QCOMPARE(dialog.routeList->currentItem(), item);  // it has fares

    QString asked;
    DialogRunner::Scoped runner([&](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        if (!box)
            return int(QDialog::Rejected);
        asked = box->text();
        // Pressing by position works because 取り込む is the first button, as warningsBeforeWriting
        // checks.
        box->buttons().first()->click();  // 取り込む
        return box->result();
    });
    QVERIFY(ClickImport(dialog));
    QCOMPARE(asked, QStringLiteral("この路線は運賃表示器で正しく出ないところがあります。\n\n") + warning);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Records count from 0, so index 35 is the 36th. The file keeps all ticket numbers, including
    // those the board cannot show.
    QCOMPARE(DecodeFareFile(ReadAll(fares.filePath(QStringLiteral("71.hy3")))).records[35].ticketNumber, 36);
}

// With the board turning pages, numbers past 30 are shown: no mark, no
// question, and the summary says how the board shows them.
void TestGtfsImport::ticketNumbersInPages()
{
    QTemporaryDir fares;
    QTemporaryDir feed;
    WriteFeedFolder(feed.path(), LongRouteFeed(37));
    GtfsImportDialog dialog(fares.path(), fares.path());
    // Set before the feed is opened, so that the check already judges the route by it. The route
    // is the same as in ticketNumbersWithoutACell, where it gets a mark and a question.
    dialog.SetPageSettings(PageSettings{true, 4});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(Open(dialog, feed.path()));
    QCOMPARE(dialog.routeList->topLevelItem(0)->text(GtfsImportDialog::Note), QString());

    // A list and not a string, so that even a box with an empty text would be noticed.
    QStringList asked;
    DialogRunner::Scoped runner([&](QDialog& d) {
        if (auto* box = qobject_cast<QMessageBox*>(&d))
            asked << box->text();
        return int(QDialog::Rejected);
    });
    QVERIFY(ClickImport(dialog));
    QCOMPARE(asked, QStringList());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // 36 numbers at 30 to a page make two pages, 1 to 30 and 31 to 36; the 4 seconds are those set
    // above.
    QCOMPARE(dialog.report().at(1),
             QStringLiteral("整理券番号: 36 種類（30 番ずつ 2 ページを 4 秒ごとに切り替えて表示）"));
}

void TestGtfsImport::warningsInJapanese_data()
{
    // The six values are the fares 1→2, 1→3, 2→3, 1→4, 2→4 and 3→4, with -1 for a missing one.
    QTest::addColumn<QList<int>>("fares");  // fare(i, j) for i < j, by j then i, of a four-stop route
    QTest::addColumn<QStringList>("warnings");
    QTest::newRow("every fare") << QList<int>{150, 200, 150, 250, 200, 150} << QStringList();
    // The third and fifth values are missing, 2→3 and 2→4. 停2 then has no fare to any later stop
    // and is named for it, and the two pairs are listed as well.
    QTest::newRow("none onwards from 停2")
        << QList<int>{150, 200, -1, 250, -1, 150}
        << QStringList{"次の停留所から先への運賃がありません: 停2（1 か所）",
                       "運賃のない停留所の組み合わせが 2 組あります: 停2 → 停3、停2 → 停4"};
    // Missing are 1→2, 1→3, 1→4 and 2→4. The count says four, but three pairs are written out and
    // the rest becomes "…". 停2 still has its fare to 停3, so only 停1 is named as having none
    // onwards.
    QTest::newRow("more pairs than listed")
        << QList<int>{-1, -1, 150, -1, -1, 150}
        << QStringList{"次の停留所から先への運賃がありません: 停1（1 か所）",
                       "運賃のない停留所の組み合わせが 4 組あります: 停1 → 停2、停1 → 停3、停1 → 停4、…"};
    // Only 1→4 is missing. 停1 still has fares to 停2 and 停3, so the warning about a stop without
    // fares onwards does not come.
    QTest::newRow("a pair only") << QList<int>{150, 200, 150, -1, 200, 150}
                                 << QStringList{"運賃のない停留所の組み合わせが 1 組あります: 停1 → 停4"};
}

void TestGtfsImport::warningsInJapanese()
{
    QFETCH(QList<int>, fares);
    RouteInput input;
    for (int k = 1; k <= 4; ++k)
        input.stops.append({QStringLiteral("停%1").arg(k), QString()});
    input.keepWidth = true;
    // A 4 by 4 table, row by boarding stop and column by alighting stop. The diagonal and the
    // cells below it are never filled and stay without a fare.
    input.fares.assign(16, RouteInput::kNoFare);
    int next = 0;
    // Walks the cells in the order of the data rows. For example, the third value belongs to i =
    // 1, j = 2 and goes to cell 1 * 4 + 2 = 6.
    for (int j = 1; j < 4; ++j)
        for (int i = 0; i < j; ++i)
            input.fares[static_cast<size_t>(i * 4 + j)] = fares[next++];
    // Works on the built route alone, so neither a dialog nor a feed is needed for these cases.
    QTEST(GtfsImportDialog::WarningsInJapanese(RouteBuilder::Build(input)), "warnings");
}

void TestGtfsImport::theListIsUsableWhileFaresAreChecked()
{
    QTemporaryDir fares;
    GtfsImportDialog dialog(fares.path(), fares.path());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSemaphore held;
    QSemaphore go;
    // This hook holds the check of the fares and not the reading, so feedRead still arrives while
    // the check stands still.
    GtfsImportDialog::beforeCheckForTest = [&] {
        held.release();
        go.acquire();
    };
    QSignalSpy read(&dialog, &GtfsImportDialog::feedRead);
    QSignalSpy checked(&dialog, &GtfsImportDialog::routesChecked);
    dialog.OpenFeed(RealFeed(QStringLiteral("rinko-mlit-sample")));
    QVERIFY(read.wait(60000));
    QVERIFY(held.tryAcquire(1, 60000));
    GtfsImportDialog::beforeCheckForTest = nullptr;

    // Listed, not yet marked, and the first row chosen until the check ends.
    QCOMPARE(dialog.routeList->topLevelItemCount(), 2);
    // 25000-1 will be marked 運賃なし once the check gets to it; an empty note here proves that the
    // check has not reported yet.
    QCOMPARE(dialog.routeList->topLevelItem(0)->text(GtfsImportDialog::Note), QString());
    QCOMPARE(dialog.routeList->currentItem(), dialog.routeList->topLevelItem(0));
    QVERIFY(dialog.progress->isVisible());
    // A running check shows the progress bar but does not count as busy, unlike reading and
    // converting, which lock the import button.
    QVERIFY(!dialog.busy());
    QVERIFY(dialog.routeList->isEnabled());
    QVERIFY(dialog.importButton->isEnabled());

    // Importing stops the check, which then marks nothing more.
    Choose(dialog, QStringLiteral("21000-0"));
    // The outcome is kept and tested only after the release. A QVERIFY that failed here would
    // leave the test while the check still waits on semaphores that are about to be destroyed.
    const bool imported = ClickImport(dialog);
    go.release();
    QVERIFY(imported);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(QDir(fares.path()).entryList(QDir::Files), (QStringList{"57.hy3", "57tp.csv", "57tt.csv", "57yomi.csv"}));
    // A check that was stopped does not report its end, so code waiting for routesChecked must not
    // count on it after an import has begun.
    QCOMPARE(checked.count(), 0);
}

// Supplies main() with an application object and runs the slots. The .moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestGtfsImport)
#include "tst_gtfsimport.moc"
