// The numbered-ticket preview end to end: the sample plug-in chosen on the
// options page, route 12 reset and stepped, the ticket drawn on the panel
// for each stop, and copied to the clipboard from its menu.

#include "AppHarness.h"

#include "BoardSession.h"
#include "CaptionButton.h"
#include "Form1.h"
#include "PluginCapabilities.h"
#include "PreviewPicture.h"
#include "Rz4.h"
#include "frmCtl.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>

using namespace AppTest;

namespace {

// The sample plug-in is only ever read here; the one test that changes a plug-in works on a
// temporary copy, so the runs cannot affect each other.
QString FullPlugin()
{
    return SampleFolder() + QStringLiteral("/plugins/Full.4SP");
}

// The ticket the plug-in draws for these values, on white.
QImage Ticket(const QString& stop, const QString& date, qint16 ticket, qint16 index, qint16 company)
{
    // QImage comparison also looks at size and format, so the expected picture must be 200 by 112
    // in RGB32, just as Kept returns it.
    QImage picture(200, 112, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so without the fill the undrawn parts would differ
    // at random.
    picture.fill(Qt::white);
    // The expected picture comes from the plug-in drawing call itself, with route 12 and 09:05:30
    // fixed. The comparisons therefore check which values reach the ticket, not whether its layout
    // is right.
    RZ4_DrawSeiriken(FullPlugin(), &picture, stop, date, QStringLiteral("09:05:30"), 12, ticket, index, company);
    return picture;
}

QImage Shown(frmCtl& panel)
{
    return Picture(*panel.picSeirikenPrev);
}

// Reads the picture the widget holds rather than the widget's appearance, so tests that never open
// the preview can use it too.
QImage Kept(frmCtl& panel)
{
    return panel.picSeirikenPrev->picture().convertToFormat(QImage::Format_RGB32);
}

// A copy of Full.4SP under another name, to be edited: each write is dated
// `age` seconds back, so the plug-in cache sees every edit as newer.
struct PluginCopy {
    QTemporaryDir dir;
    QString path;
    QByteArray original;

    explicit PluginCopy(const QString& name) : path(dir.filePath(name))
    {
        QFile full(FullPlugin());
        if (full.open(QIODevice::ReadOnly))
            original = full.readAll();
    }

    bool Write(const QByteArray& bytes, int age) const
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size()
               && file.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime);
    }
};

struct PreviewRun {
    Harness h;
    Answers answers;
    Answering answering{answers};
    KaruteoApp app{h.config};

    PreviewRun() { app.Start(); }

    // On page 5: the preview on, Full.4SP from the chooser, then `more`.
    void ChoosePlugin(const std::function<void(frmOption&)>& more = {}, const QString& plugin = FullPlugin())
    {
        // The answers must be in place before Command4 is clicked below, because the options page
        // is worked through the callback during that click.
        answers.files = {plugin};
        answers.options = [more](frmOption& o) {
            Click(o.Option1[5]);
            // The click toggles the box: the first one in a run switches the preview on, and a
            // second one, as in previewOffStaysWhite, switches it off.
            Click(o.chkUseSeiriPrev);
            Click(o.Command1);
            // An empty std::function throws when called, and the default argument is empty.
            if (more)
                more(o);
        };
        Click(Control(app.panel(), QStringLiteral("Command4")));
        // Cleared so that a later opening of the options page does not repeat these clicks and
        // toggle the preview back.
        answers.options = nullptr;
    }

    void ResetRoute12()
    {
        app.ChangeOptions([](Settings& o) { o.folders.fareFolder = SampleFolder(); });
        frmCtl& panel = app.panel();
        if (panel.routeEntry().frontFrame() != 1)
            panel.Frame1_DblClick(0);
        for (const char* key : {"CommandButton1_10", "CommandButton1_1", "CommandButton1_2", "CommandButton1_11",
                                "CommandButton1_1", "Command1_1"})
            Click(Control(panel, QString::fromLatin1(key)));
    }
};

}  // namespace

class TestTicketPreview : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void chooserLoadsThePlugin();
    void resetAndStepsDrawTheTicket();
    void fixedDateReachesTheTicket();
    void previewOffStaysWhite();
    void copyPutsTheTicketOnTheClipboard();
    void editedPluginReachesTheConsole();
    void pluginLoadedBeforeTheDialogIsShownByIt();
};

void TestTicketPreview::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip the other tests, so a missing sample is
    // reported once, by its path.
    QVERIFY2(QFileInfo::exists(FullPlugin()), qPrintable(FullPlugin()));
    RegisterJapaneseFontSubstitutions();
}

void TestTicketPreview::chooserLoadsThePlugin()
{
    PreviewRun run;
    run.ChoosePlugin();
    // An empty list shows that the chooser really took the queued path.
    QVERIFY(run.answers.files.isEmpty());
    QVERIFY(run.answers.messages.isEmpty());
    frmOption& o = run.app.options();
    QCOMPARE(o.txtSeiriPlgDir->text(), FullPlugin());
    // A barcode plug-in lists ten capabilities, the companies last.
    QCOMPARE(o.List1->count(), 10);
    QCOMPARE(o.List1->item(9)->text(), QStringLiteral("社名切り替え:---> 可能"));
    frmCtl& panel = run.app.panel();
    QCOMPARE(panel.picSeirikenPrev->size(), QSize(200, 112));
    QCOMPARE(Control<QComboBox>(panel, QStringLiteral("Combo1"))->count(), 3);
    QCOMPARE(panel.Combo1->itemText(2), QStringLiteral("青葉ヶ丘観光バス"));
}

void TestTicketPreview::resetAndStepsDrawTheTicket()
{
    PreviewRun run;
    run.ChoosePlugin();
    frmCtl& panel = run.app.panel();
    Click(Control(panel, QStringLiteral("Check4")));  // >>: the preview opens
    QVERIFY(panel.picSeirikenPrev->isVisible());
    panel.Combo1->setCurrentIndex(1);  // 潮見台交通

    // The reset draws record 1: 中央駅前, ticket 1, with today's date of the
    // still clock in the system's form and its time.
    run.ResetRoute12();
    QVERIFY(run.h.messages.isEmpty());
    const QImage first = Ticket(QStringLiteral("中央駅前"), QStringLiteral("04-01-2024"), 1, 1, 1);
    QCOMPARE(Kept(panel), first);
    QCOMPARE(Shown(panel), first);
    // Guards against two blank pictures comparing equal: a drawn ticket has over 1000 pure black
    // pixels.
    QVERIFY(CountColour(first, first.rect(), qRgb(0, 0, 0)) > 1000);

    // Each step draws the next stop's ticket.
    Click(Control(panel, QStringLiteral("Command2_1")));
    const QImage second = Ticket(QStringLiteral("本町一丁目"), QStringLiteral("04-01-2024"), 2, 2, 1);
    QCOMPARE(Kept(panel), second);
    QVERIFY(second != first);

    // Another company is drawn from the next composition on.
    panel.Combo1->setCurrentIndex(0);
    // Choosing a company does not redraw by itself; the old ticket stays until the next step.
    QCOMPARE(Kept(panel), second);
    Click(Control(panel, QStringLiteral("Command2_0")));
    QCOMPARE(Kept(panel), Ticket(QStringLiteral("中央駅前"), QStringLiteral("04-01-2024"), 1, 1, 0));
    // Stop, date and numbers are those of first, so only the company, 0 instead of 1, can make the
    // difference.
    QVERIFY(Kept(panel) != first);
}

void TestTicketPreview::fixedDateReachesTheTicket()
{
    PreviewRun run;
    // Queued before ChoosePlugin, since the click on Command7 inside it asks for the date.
    run.answers.dates = {QDate(2023, 12, 24)};
    run.ChoosePlugin([](frmOption& o) {
        Click(o.Option4[2]);
        Click(o.Command7);
    });
    QCOMPARE(run.app.options().Label10->text(), QStringLiteral("2023/12/24"));
    run.ResetRoute12();
    frmCtl& panel = run.app.panel();
    QCOMPARE(panel.session().routeSetDate(), QStringLiteral("2023/12/24"));
    // Company -1 is the combo box index when nothing is chosen, as in this test.
    const QImage fixed = Ticket(QStringLiteral("中央駅前"), QStringLiteral("2023/12/24"), 1, 1, -1);
    QCOMPARE(Kept(panel), fixed);
    // Proves that the date changes the pixels; otherwise the comparison above would pass with
    // either date.
    QVERIFY(fixed != Ticket(QStringLiteral("中央駅前"), QStringLiteral("04-01-2024"), 1, 1, -1));
}

void TestTicketPreview::previewOffStaysWhite()
{
    PreviewRun run;
    run.ChoosePlugin();
    run.ResetRoute12();
    frmCtl& panel = run.app.panel();
    // Shows that a ticket was there first, so the white picture below is the result of clearing.
    QVERIFY(CountColour(Kept(panel), Kept(panel).rect(), qRgb(0, 0, 0)) > 1000);

    // The preview switched off: the next composition only clears it.
    run.answers.options = [](frmOption& o) {
        Click(o.Option1[5]);
        Click(o.chkUseSeiriPrev);
    };
    Click(Control(panel, QStringLiteral("Command4")));
    QVERIFY(!run.app.options().chkUseSeiriPrev->isChecked());
    Click(Control(panel, QStringLiteral("Command2_1")));
    const QImage kept = Kept(panel);
    QCOMPARE(kept.size(), QSize(200, 112));
    // All 22400 pixels must be white, so not even a trace of the old ticket may remain.
    QCOMPARE(CountColour(kept, kept.rect(), qRgb(255, 255, 255)), 200 * 112);
}

void TestTicketPreview::copyPutsTheTicketOnTheClipboard()
{
    PreviewRun run;
    run.ChoosePlugin();
    frmCtl& panel = run.app.panel();
    Click(Control(panel, QStringLiteral("Check4")));
    run.ResetRoute12();
    Click(Control(panel, QStringLiteral("Command2_1")));
    // Marker text: its absence at the end shows that the copy replaced the clipboard's contents.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    // A right click on the preview opens its menu; コピー(&C) copies.
    QTest::mouseClick(panel.picSeirikenPrev, Qt::RightButton, Qt::NoModifier, QPoint(100, 50));
    QMenu* menu = Control<QMenu>(panel, QStringLiteral("MnuHide"));
    QVERIFY(menu->isVisible());
    QAction* copy = menu->findChild<QAction*>(QStringLiteral("MnuHideCopy"));
    QVERIFY(copy);
    QCOMPARE(copy->text(), QStringLiteral("コピー(&C)"));
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(copy).center());
    // The menu may close only after further events, so the check is retried for a while.
    QTRY_VERIFY(!menu->isVisible());

    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(copied, Ticket(QStringLiteral("本町一丁目"), QStringLiteral("04-01-2024"), 2, 2, -1));
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
}

void TestTicketPreview::editedPluginReachesTheConsole()
{
    PluginCopy copy(QStringLiteral("Edited.4SP"));
    QVERIFY(!copy.original.isEmpty());
    QVERIFY(copy.Write(copy.original, 100));

    PreviewRun run;
    run.ChoosePlugin({}, copy.path);
    frmCtl& panel = run.app.panel();
    panel.Combo1->setCurrentIndex(2);  // 青葉ヶ丘観光バス
    run.ResetRoute12();

    // Two companies deleted, the picture narrower, the other route coding.
    QByteArray edited = copy.original;
    edited.replace("みどり野バス\n潮見台交通\n", "").replace("PreviewWidth = 200", "PreviewWidth = 180");
    edited.replace("BarcodeRouteMode = 1", "BarcodeRouteMode = 0");
    QVERIFY(copy.Write(edited, 50));
    Click(Control(panel, QStringLiteral("Command2_1")));

    QCOMPARE(panel.Combo1->count(), 1);
    QCOMPARE(panel.Combo1->currentText(), QStringLiteral("青葉ヶ丘観光バス"));
    QCOMPARE(run.app.options().List1->item(6)->text(), QStringLiteral("バーコード系統方式 ---> 系統番号＋往復フラグ"));
    QCOMPARE(panel.picSeirikenPrev->size(), QSize(180, 112));
    QImage expected(180, 112, QImage::Format_RGB32);
    expected.fill(Qt::white);
    RZ4_DrawSeiriken(copy.path, &expected, QStringLiteral("本町一丁目"), QStringLiteral("04-01-2024"),
                     QStringLiteral("09:05:30"), 12, 2, 2, 0);
    QCOMPARE(Kept(panel), expected);

    // The chosen company gone as well: none is chosen.
    QVERIFY(copy.Write(QByteArray(edited).replace("青葉ヶ丘観光バス", "岬バス"), 20));
    Click(Control(panel, QStringLiteral("Command2_0")));
    QCOMPARE(panel.Combo1->count(), 1);
    QCOMPARE(panel.Combo1->currentIndex(), -1);
}

void TestTicketPreview::pluginLoadedBeforeTheDialogIsShownByIt()
{
    // A plug-in the settings file names is loaded at start, when there is no
    // options dialog yet. The dialog made later shows it without adding its
    // companies to the console again, and takes over following its file.
    PluginCopy copy(QStringLiteral("Early.4SP"));
    QVERIFY(!copy.original.isEmpty());
    QVERIFY(copy.Write(copy.original, 100));

    PreviewRun run;
    run.app.ChangeOptions([&](Settings& o) {
        o.preview.usePreview = 1;
        o.preview.pluginPath = copy.path;
    });
    QCOMPARE(run.app.SetPlgin(copy.path), 2);
    frmCtl& panel = run.app.panel();
    QCOMPARE(panel.Combo1->count(), 3);
    QVERIFY(!run.app.OptionsDialogMade());

    frmOption& o = run.app.options();
    QCOMPARE(o.txtSeiriPlgDir->text(), copy.path);
    PluginInfo info;
    QVERIFY(RZ4_GetPlgInfo(copy.path, info) != 0);
    QStringList listed;
    for (int i = 0; i < o.List1->count(); ++i)
        listed << o.List1->item(i)->text();
    QCOMPARE(listed, CapabilityLines(info));
    QPlainTextEdit notes;
    RZ4_SetPlgComment(copy.path, &notes);
    QVERIFY(!notes.toPlainText().isEmpty());
    QCOMPARE(o.txtPlginComment->toPlainText(), notes.toPlainText());
    QCOMPARE(panel.Combo1->count(), 3);

    // Edited: the companies follow once, as with a plug-in the dialog loaded.
    panel.Combo1->setCurrentIndex(2);  // 青葉ヶ丘観光バス
    run.ResetRoute12();
    QVERIFY(copy.Write(QByteArray(copy.original).replace("みどり野バス\n潮見台交通\n", ""), 50));
    Click(Control(panel, QStringLiteral("Command2_1")));
    QCOMPARE(panel.Combo1->count(), 1);
    QCOMPARE(panel.Combo1->currentText(), QStringLiteral("青葉ヶ丘観光バス"));
}

// Supplies main with the application object the widgets need; the moc include after it is required
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestTicketPreview)
#include "tst_ticketpreview.moc"
