#include "ConsoleChoices.h"
#include "PluginLoadError.h"
#include "TicketPluginControls.h"
#include "TicketPluginPage.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The panel's company list and preview as plain values.
class FakeConsole : public ConsoleChoices {
public:
    QStringList CompanyNames() const override { return names; }
    int ChosenCompany() const override { return chosen; }
    void SetCompanies(const QStringList& list, int index) override
    {
        names = list;
        chosen = index;
    }
    bool BacklightSelected(int index) const override { return index == 0; }
    void ResizePreview(int width, int height) override { previewSize = QSize(width, height); }

    QStringList names;
    // -1 stands for no company chosen; otherwise an index into `names`.
    int chosen = -1;
    // Differs from the sizes in both good plug-in files, so a resize, or the lack of one, shows.
    QSize previewSize{220, 93};
};

// The options page's plug-in controls, real widgets, with the chooser and
// the error box answered by the test.
class PageControls : public TicketPluginControls {
public:
    QString PluginPath() const override { return pluginPath; }
    void SetPluginPath(const QString& path) override { pluginPath = path; }
    QListWidget* CapabilityList() override { return &list; }
    QWidget* NotesBox() override { return &notes; }
    ConsoleChoices* Console() override { return &console; }
    // Records what was asked and answers at once with `chosen`. While that is empty, as it is at
    // first, the chooser counts as closed without a choice.
    QString ChoosePluginFile(const QString& filter, const QString& title) override
    {
        chooserFilter = filter;
        chooserTitle = title;
        ++chooserCalls;
        return chosen;
    }
    // Collects the details instead of opening a modal box, which would hold up the test until
    // someone closed it.
    void ShowLoadError(const QString& detail) override { errors << detail; }

    // The row texts in order, so that one comparison covers wording, order and count.
    QStringList Lines() const
    {
        QStringList out;
        for (int i = 0; i < list.count(); ++i)
            out << list.item(i)->text();
        return out;
    }

    QString pluginPath = QStringLiteral("/old/Old.4SP");
    QListWidget list;
    QPlainTextEdit notes;
    FakeConsole console;
    QString chosen;
    QString chooserFilter;
    QString chooserTitle;
    int chooserCalls = 0;
    QStringList errors;
};

class TestTicketPluginPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void setPlginLoads();
    void setPlginWithoutCompanies();
    void setPlginRefuses_data();
    void setPlginRefuses();
    void chooseAPlugin();
    void chooseABrokenFile();
    void closeTheChooser();
    void chooserTexts();
    void clear();
    void errorBox();

private:
    QString Write(const QString& name, const QByteArray& bytes);
    void Fill(PageControls& controls);
    // Removed with its files when the test object is destroyed. Qt Test runs all slots on one
    // object, so files written by initTestCase last for the whole run.
    QTemporaryDir m_dir;
    QString m_full;
    QString m_plain;
};

namespace {

// What Full.4SP has to show. Time printing is 不可 because the file sets nothing for it; 1 ～ 500
// comes from MaxRoute, 1 ～ 90 from the two StopRange keys, and the last line is 可能 because
// companies are listed.
const QStringList kFullLines{
    QStringLiteral("日付の印字 ---> 可能"),
    QStringLiteral("時刻の印字 ---> 不可"),
    QStringLiteral("系統番号の印字 ---> 可能"),
    QStringLiteral("停名の印字 ---> 可能"),
    QStringLiteral("バーコード印字 ---> 可能"),
    QStringLiteral("バーコード本数 ---> 1"),
    QStringLiteral("バーコード系統方式 ---> 系統番号＋往復フラグ"),
    QStringLiteral("設定可能な系統範囲 ---> 1 ～ 500"),
    QStringLiteral("停留所認識範囲 ---> 1 ～ 90"),
    QStringLiteral("社名切り替え:---> 可能"),
};

// Plain.4SP allows only the date. The four lines with barcode details and ranges are left out
// altogether rather than shown as 不可, so ten lines become six.
const QStringList kPlainLines{
    QStringLiteral("日付の印字 ---> 可能"),     QStringLiteral("時刻の印字 ---> 不可"),
    QStringLiteral("系統番号の印字 ---> 不可"), QStringLiteral("停名の印字 ---> 不可"),
    QStringLiteral("バーコード印字 ---> 不可"), QStringLiteral("社名切り替え:---> 不可"),
};

}  // namespace

// Puts a file into the temporary directory and returns its full path, or an empty string when it
// cannot be opened. A name used again replaces the earlier contents.
QString TestTicketPluginPage::Write(const QString& name, const QByteArray& bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    // The bytes reach the disk when `file` is destroyed at the return, so the caller can load the
    // path straight away.
    file.write(bytes);
    return path;
}

void TestTicketPluginPage::initTestCase()
{
    // A failure in this slot makes Qt Test skip the other test slots, which all rely on the
    // directory or the paths set here.
    QVERIFY(m_dir.isValid());
    m_full =
        Write(QStringLiteral("Full.4SP"),
              QByteArray(
                  "[Plugin]\nFormat = 1\nPreviewWidth = 200\nPreviewHeight = 112\nCanPrintDate = 1\nCanPrintRoute = 1\n"
                  "CanPrintStop = 1\nCanPrintBarcode = 1\nMaxRoute = 500\nStopRangeFrom = 1\nStopRangeTo = 90\n"
                  "[Notes]\nバーコード付きの整理券です。\n"
                  "[Companies]\nみどり野バス\n潮見台交通\n青葉ヶ丘観光バス\n"
                  "[Barcode]\nType = NW-7\nData = {route:03}{ticket:03}\n"));
    m_plain = Write(QStringLiteral("Plain.4SP"),
                    QByteArray("[Plugin]\nFormat = 1\nPreviewWidth = 96\nPreviewHeight = 116\nCanPrintDate = 1\n"
                               "[Notes]\n日付だけの整理券です。\n"));
}

// Controls as a loaded plug-in leaves them.
void TestTicketPluginPage::Fill(PageControls& controls)
{
    controls.list.addItems({QStringLiteral("前の行1"), QStringLiteral("前の行2")});
    controls.notes.setPlainText(QStringLiteral("前の特記事項"));
    controls.console.names = {QStringLiteral("旧社A"), QStringLiteral("旧社B")};
    controls.console.chosen = 1;
}

void TestTicketPluginPage::setPlginLoads()
{
    PageControls controls;
    Fill(controls);
    // Starts without companies, so the names compared below can come only from the plug-in.
    // Replacing an old list is checked in chooseAPlugin.
    controls.console.names.clear();
    controls.console.chosen = -1;
    // Declared after the controls because it goes on using them: this way it is destroyed first.
    TicketPluginPage page(controls);
    // SetPlgin answers 2 when the plug-in was loaded and 0 when it was refused, as setPlginRefuses
    // checks.
    QCOMPARE(page.SetPlgin(m_full), 2);
    QCOMPARE(controls.Lines(), kFullLines);
    QCOMPARE(controls.notes.toPlainText(), QStringLiteral("バーコード付きの整理券です。"));
    QCOMPARE(controls.console.previewSize, QSize(200, 112));
    QCOMPARE(controls.console.names, (QStringList{QStringLiteral("みどり野バス"), QStringLiteral("潮見台交通"),
                                                  QStringLiteral("青葉ヶ丘観光バス")}));
    // SetPlgin itself leaves the path box to its caller.
    QCOMPARE(controls.pluginPath, QStringLiteral("/old/Old.4SP"));
}

void TestTicketPluginPage::setPlginWithoutCompanies()
{
    PageControls controls;
    Fill(controls);
    TicketPluginPage page(controls);
    QCOMPARE(page.SetPlgin(m_plain), 2);
    QCOMPARE(controls.Lines(), kPlainLines);
    QCOMPARE(controls.Lines().size(), 6);
    QCOMPARE(controls.notes.toPlainText(), QStringLiteral("日付だけの整理券です。"));
    QCOMPARE(controls.console.previewSize, QSize(96, 116));
    // No companies: the list is not touched.
    QCOMPARE(controls.console.names, (QStringList{QStringLiteral("旧社A"), QStringLiteral("旧社B")}));
}

void TestTicketPluginPage::setPlginRefuses_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("empty path") << QString();
    QTest::newRow("missing file") << QStringLiteral("/nonexistent/None.4SP");
    // A marker, not a path: setPlginRefuses swaps it for a file that it writes itself.
    QTest::newRow("not a plug-in") << QStringLiteral("broken");
}

void TestTicketPluginPage::setPlginRefuses()
{
    QFETCH(QString, path);
    // The section and the format are those of the good files, so the refusal has to come from the
    // preview size: a width of 99999 and no height.
    if (path == u"broken")
        path = Write(QStringLiteral("Broken.4SP"), "[Plugin]\nFormat = 1\nPreviewWidth = 99999\n");
    PageControls controls;
    Fill(controls);
    TicketPluginPage page(controls);
    QCOMPARE(page.SetPlgin(path), 0);
    // A refused file must change nothing. Had the page filled its controls while still reading,
    // some of the old contents would be gone here.
    QCOMPARE(controls.Lines(), (QStringList{QStringLiteral("前の行1"), QStringLiteral("前の行2")}));
    QCOMPARE(controls.notes.toPlainText(), QStringLiteral("前の特記事項"));
    QCOMPARE(controls.console.previewSize, QSize(220, 93));
    QCOMPARE(controls.console.names, (QStringList{QStringLiteral("旧社A"), QStringLiteral("旧社B")}));
}

void TestTicketPluginPage::chooseAPlugin()
{
    PageControls controls;
    Fill(controls);
    controls.chosen = m_full;
    TicketPluginPage page(controls);
    page.Command1_Click();
    QCOMPARE(controls.chooserCalls, 1);
    QCOMPARE(controls.pluginPath, m_full);
    QCOMPARE(controls.Lines(), kFullLines);
    QCOMPARE(controls.console.previewSize, QSize(200, 112));
    // The old plug-in's companies are replaced, not added to.
    QCOMPARE(controls.console.names, (QStringList{QStringLiteral("みどり野バス"), QStringLiteral("潮見台交通"),
                                                  QStringLiteral("青葉ヶ丘観光バス")}));
    QCOMPARE(controls.console.chosen, -1);  // no company until one is picked
    QVERIFY(controls.errors.isEmpty());

    // A plug-in without companies after one with them leaves the list empty.
    controls.chosen = m_plain;
    // SetPlgin leaves the company list alone when a plug-in has none, so emptying the old list is
    // up to the button handler. Without that, the three companies of the first plug-in would still
    // be on offer.
    page.Command1_Click();
    QCOMPARE(controls.pluginPath, m_plain);
    QCOMPARE(controls.Lines(), kPlainLines);
    QVERIFY(controls.console.names.isEmpty());
    QCOMPARE(controls.console.chosen, -1);
}

void TestTicketPluginPage::chooseABrokenFile()
{
    PageControls controls;
    Fill(controls);
    controls.chosen = Write(QStringLiteral("Bad.4SP"), "[Plugin]\nFormat = 1\nPreviewWidth = 0\nPreviewHeight = 5\n");
    TicketPluginPage page(controls);
    page.Command1_Click();
    QCOMPARE(controls.errors.size(), 1);
    QVERIFY2(controls.errors.front().contains(QStringLiteral("3 行目")), qPrintable(controls.errors.front()));
    // Everything stays with the plug-in in use, its companies included.
    QCOMPARE(controls.pluginPath, QStringLiteral("/old/Old.4SP"));
    QCOMPARE(controls.Lines(), (QStringList{QStringLiteral("前の行1"), QStringLiteral("前の行2")}));
    QCOMPARE(controls.notes.toPlainText(), QStringLiteral("前の特記事項"));
    QCOMPARE(controls.console.previewSize, QSize(220, 93));
    QCOMPARE(controls.console.names, (QStringList{QStringLiteral("旧社A"), QStringLiteral("旧社B")}));
    // Company 1 is still chosen, so the handler may not drop the old list before it knows that the
    // new file loads.
    QCOMPARE(controls.console.chosen, 1);
}

void TestTicketPluginPage::closeTheChooser()
{
    PageControls controls;
    Fill(controls);
    TicketPluginPage page(controls);
    page.Command1_Click();  // closed without a choice
    QCOMPARE(controls.chooserCalls, 1);
    QVERIFY(controls.errors.isEmpty());
    QCOMPARE(controls.pluginPath, QStringLiteral("/old/Old.4SP"));
    QCOMPARE(controls.Lines(), (QStringList{QStringLiteral("前の行1"), QStringLiteral("前の行2")}));
    QCOMPARE(controls.console.names, (QStringList{QStringLiteral("旧社A"), QStringLiteral("旧社B")}));
    QCOMPARE(controls.console.chosen, 1);
}

void TestTicketPluginPage::chooserTexts()
{
    PageControls controls;
    TicketPluginPage page(controls);
    page.Command1_Click();
    // Laid out like a Windows file dialog filter: label, NUL, pattern, NUL, and another NUL to end
    // the list. That makes 15 + 1 + 5 + 1 + 1 = 23 characters.
    const QString filter =
        QStringLiteral("整理券プラグイン(*.4SP)") + QChar(0) + QStringLiteral("*.4SP") + QChar(0) + QChar(0);
    QCOMPARE(controls.chooserFilter, filter);
    QCOMPARE(controls.chooserFilter.size(), 23);
    QCOMPARE(controls.chooserTitle, QStringLiteral("プラグインの選択"));
}

void TestTicketPluginPage::clear()
{
    PageControls controls;
    controls.chosen = m_full;
    TicketPluginPage page(controls);
    page.Command1_Click();
    // Picks a company after loading, so that a reset to -1 by the clear button would show below.
    controls.console.chosen = 2;
    page.Command11_Click();
    QVERIFY(controls.pluginPath.isEmpty());
    QCOMPARE(controls.list.count(), 0);
    QVERIFY(controls.notes.toPlainText().isEmpty());
    // The company list and the preview size stay.
    QCOMPARE(controls.console.names.size(), qsizetype(3));
    QCOMPARE(controls.console.chosen, 2);
    QCOMPARE(controls.console.previewSize, QSize(200, 112));
}

void TestTicketPluginPage::errorBox()
{
    QWidget owner;
    const auto box = MakePluginLoadErrorBox(&owner, QStringLiteral("3 行目: 何か"));
    QCOMPARE(box->text(), QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"));
    QCOMPARE(box->windowTitle(), QStringLiteral("プラグインロードエラー"));
    QCOMPARE(box->icon(), QMessageBox::Critical);
    QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box->informativeText(), QStringLiteral("3 行目: 何か"));
    QCOMPARE(box->parentWidget(), &owner);
    // The box can also be made without a parent, and an empty detail leaves the informative text
    // empty.
    QVERIFY(MakePluginLoadErrorBox(nullptr, QString())->informativeText().isEmpty());

    // Shown modally until OK.
    QString shown;
    // Queued before the box is opened, because ShowPluginLoadError does not return until the box
    // is closed. The timer fires in the box's own event loop, when the box is the active modal
    // widget.
    QTimer::singleShot(0, [&shown] {
        if (auto* modal = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = modal->text();
            // Return presses OK, the only button, and so ends the modal loop; without it the call
            // below would wait for ever.
            QTest::keyClick(modal, Qt::Key_Return);
        }
    });
    ShowPluginLoadError(&owner, QString());
    QCOMPARE(shown, PluginLoadErrorText());
}

// Unlike a test of plain strings this one needs a QApplication, which this macro creates, since
// widgets cannot exist without one.
QTEST_MAIN(TestTicketPluginPage)
#include "tst_ticketpluginpage.moc"
