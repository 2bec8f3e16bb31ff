// The pages of ticket numbers past 30 in the running program: their
// settings kept in a file of their own beside the settings file, and the
// program's timer turning them.

#include "AppHarness.h"

#include "BoardSession.h"
#include "CaptionButton.h"
#include "FareFile.h"
#include "Form1.h"
#include "frmCtl.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

using namespace AppTest;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Starts the program, runs `during` and ends it as the console's close box
// does, answering Yes.
void Run(Harness& h, const std::function<void(KaruteoApp&)>& during)
{
    KaruteoApp app(h.config);
    app.Start();
    during(app);
    DialogRunner::Scoped yes(AnswerYes);
    app.panel().Form_QueryUnload();
}

}  // namespace

class TestBoardPages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void keptBesideTheSettingsFile_data();
    void keptBesideTheSettingsFile();
    void theProgramsTimerTurnsThePages();
    void optionsPageEditsThePageFile();
};

void TestBoardPages::initTestCase()
{
    RegisterJapaneseFontSubstitutions();
}

// The file is read at start and written again at exit; the settings file
// beside it is the same, byte for byte, as without it.
void TestBoardPages::keptBesideTheSettingsFile_data()
{
    QTest::addColumn<QByteArray>("file");  // null: no page settings file
    QTest::addColumn<bool>("turn");
    QTest::addColumn<int>("seconds");
    QTest::newRow("kept") << QByteArray("[pages]\nturn=0\nseconds=8\n") << false << 8;
    QTest::newRow("broken") << QByteArray("[pages]\nturn=0\nseconds=0\n") << true << 3;
    QTest::newRow("none") << QByteArray() << true << 3;
}

void TestBoardPages::keptBesideTheSettingsFile()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, turn);
    QFETCH(int, seconds);
    const PageSettings expected{turn, seconds};

    Harness plain;
    Run(plain, [](KaruteoApp&) {});
    QVERIFY(QFile::remove(PageSettingsFile::PathBeside(plain.SettingsPath())));

    Harness h;
    const QString pagesPath = h.dir.filePath(QStringLiteral("karuteo-pages.ini"));
    QCOMPARE(PageSettingsFile::PathBeside(h.SettingsPath()), pagesPath);
    if (!file.isNull()) {
        QFile f(pagesPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    PageSettings read;
    Run(h, [&](KaruteoApp& app) { read = app.KeptPages(); });
    QCOMPARE(read, expected);
    QCOMPARE(h.ended, 1);
    QCOMPARE(ReadAll(pagesPath), PageSettingsFile::Format(expected));
    QVERIFY(!ReadAll(h.SettingsPath()).isEmpty());
    QCOMPARE(ReadAll(h.SettingsPath()), ReadAll(plain.SettingsPath()));
}

// The clock stands still until the test moves it; the timer's call then
// turns the page at its next tick, whenever that comes.
void TestBoardPages::theProgramsTimerTurnsThePages()
{
    Harness h;
    const QString fares = h.dir.filePath(QStringLiteral("fares"));
    QVERIFY(QDir().mkpath(fares));
    QList<FareRecord> records;
    for (int r = 1; r <= 3; ++r) {
        FareRecord record;
        record.stopName = QStringLiteral("停留所%1").arg(r);
        record.ticketNumber = qint16(r == 2 ? 36 : r);
        for (int c = 1; c < FareRecord::kColumns; ++c)
            record.columns[size_t(c)] = qint16(100 * r + c);
        records << record;
    }
    QFile file(fares + QStringLiteral("/36.hy3"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(EncodeFareFile(records));
    file.close();

    KaruteoApp app(h.config);
    app.Start();
    app.ChangeOptions([&](Settings& o) { o.folders.fareFolder = fares; });
    frmCtl& panel = app.panel();
    if (panel.routeEntry().frontFrame() != RouteEntry::kKeypadFrame)
        panel.Frame1_DblClick(panel.routeEntry().frontFrame());
    for (const char* key :
         {"CommandButton1_10", "CommandButton1_3", "CommandButton1_6", "CommandButton1_11", "CommandButton1_1"})
        Click(Control(panel, QString::fromLatin1(key)));
    Click(Control(panel, QStringLiteral("Command1_1")));
    QVERIFY(h.messages.isEmpty());
    QCOMPARE(app.session().PageCount(), 2);
    QCOMPARE(app.board().lblSeiriNum[1]->text(), QStringLiteral("１"));

    h.clock.monotonic += 3000;
    QTRY_COMPARE_WITH_TIMEOUT(app.session().ShownPage(), 2, 60000);
    QCOMPARE(app.board().lblSeiriNum[1]->text(), QStringLiteral("３１"));
    QCOMPARE(app.board().Degit[1]->Value(), QVariant(131));

    // データ送り starts again at page 1.
    Click(Control(panel, QStringLiteral("Command2_1")));
    QCOMPARE(app.session().ShownPage(), 1);
    QCOMPARE(app.board().lblSeiriNum[1]->text(), QStringLiteral("１"));
    QCOMPARE(app.board().Degit[1]->Value(), QVariant(201));

    DialogRunner::Scoped yes(AnswerYes);
    panel.Form_QueryUnload();
}

// The options' page 6 edits the page settings, which go into their own file
// at exit; the settings file is the same as when they are left alone.
void TestBoardPages::optionsPageEditsThePageFile()
{
    Harness plain;
    Run(plain, [](KaruteoApp&) {});

    Harness h;
    PageSettings kept;
    Run(h, [&](KaruteoApp& app) {
        Answers answers;
        answers.options = [](frmOption& o) {
            Click(o.Option1[6]);
            Click(o.chkTicketPages);
            QVERIFY(!o.cboPageSeconds->isEnabled());
            Click(o.chkTicketPages);
            o.cboPageSeconds->setCurrentIndex(4);
            Click(o.chkTicketPages);
        };
        {
            Answering answering{answers};
            // The console's オプション button.
            Click(Control(app.panel(), QStringLiteral("Command4")));
        }
        QVERIFY(answers.unanswered.isEmpty());
        kept = app.KeptPages();
    });
    QCOMPARE(kept, (PageSettings{false, 5}));
    QCOMPARE(ReadAll(h.dir.filePath(QStringLiteral("karuteo-pages.ini"))), QByteArray("[pages]\nturn=0\nseconds=5\n"));
    QCOMPARE(ReadAll(h.SettingsPath()), ReadAll(plain.SettingsPath()));

    // The next start shows them on the page.
    KaruteoApp again(h.config);
    again.Start();
    QCOMPARE(again.KeptPages(), (PageSettings{false, 5}));
    QVERIFY(!again.options().chkTicketPages->isChecked());
    QCOMPARE(again.options().cboPageSeconds->currentText(), QStringLiteral("5"));
    DialogRunner::Scoped yes(AnswerYes);
    again.panel().Form_QueryUnload();
}

QTEST_MAIN(TestBoardPages)
#include "tst_boardpages.moc"
