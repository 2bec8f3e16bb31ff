/*
 * Tests the colour, file and folder pickers and the helpers that convert their data. Where a
 * picker is called, a DialogRunner callback plays the user: it receives the dialog, notes what it
 * was opened with, changes or selects something and returns the result. The values noted are
 * compared after the picker has returned. QColorDialog keeps its custom colours for the whole
 * process, so the colour tests share that state and first load a table of their own, directly or
 * through the picker.
 */
#include "ColorRef.h"
#include "DialogRunner.h"
#include "Rz3ChooseColor.h"
#include "Rz3FileDlg.h"
#include "Rz3FolderDlg.h"

#include <QColorDialog>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLibraryInfo>
#include <QListView>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Separates the parts of a filter string. QString stores its length, so zeros inside the text do
// not end it.
const QChar NUL(u'\0');

QString soundFilter()
{
    // Pairs of description and pattern, each part closed by a NUL; the extra NUL at the end closes
    // the list.
    return QStringLiteral("Waveサウンド(*.wav)") + NUL + QStringLiteral("*.wav") + NUL
           + QStringLiteral("MIDIサウンド(*.mid)") + NUL + QStringLiteral("*.mid") + NUL + NUL;
}

void touch(const QString& path)
{
    // The destructor closes the file, so an empty one is on disk when the helper returns.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// The names the file dialog lists in its current folder, once it has read it.
QSet<QString> listedNames(QFileDialog& dialog)
{
    // "listView" is the object name inside Qt's own file dialog. When no such view is found the
    // result is an empty set, as for a folder not read yet.
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    QSet<QString> names;
    if (!view)
        return names;
    // The model is a tree of folders, so only the rows below the view's root belong to the folder
    // shown.
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row)
        names << view->model()->index(row, 0, root).data().toString();
    return names;
}

}  // namespace

class TestRz3Pickers : public QObject {
    Q_OBJECT
private slots:
    void customColorTableEntries();
    void customColorTableIntoDialog();
    void customColorTableWritesOnlyChanges();
    void chooseColorAccepted();
    void chooseColorCancelled();
    void chooseColorKeepsNewCustomColorsOnCancel();
    void nameFilters_data();
    void nameFilters();
    void fileChosen();
    void fileCancelled();
    void filePatternsIgnoreCase();
    void folderChosen();
    void folderCancelled();
    void qtDialogTextsInJapanese();
};

void TestRz3Pickers::customColorTableEntries()
{
    CustomColorTable table{};
    // Entry 0: RGB(248, 210, 114); entry 15: RGB(1, 2, 3) with a stray high byte.
    table[0] = 0xf8;
    table[1] = 0xd2;
    table[2] = 0x72;
    // Each entry takes four bytes, so entry 15 starts at byte 60.
    table[60] = 1;
    table[61] = 2;
    table[62] = 3;
    table[63] = 0x80;
    // Red is the lowest byte: 0xf8, 0xd2, 0x72 read as 0x0072d2f8. The fourth byte is passed
    // through as it stands, which gives entry 15 its leading 0x80.
    QCOMPARE(CustomColors::Entry(table, 0), 0x0072d2f8u);
    QCOMPARE(CustomColors::Entry(table, 1), 0u);
    QCOMPARE(CustomColors::Entry(table, 15), 0x80030201u);
}

void TestRz3Pickers::customColorTableIntoDialog()
{
    CustomColorTable table{};
    table[4] = 0x10;  // entry 1: RGB(16, 32, 48)
    table[5] = 0x20;
    table[6] = 0x30;
    table[60] = 0xff;  // entry 15: pure red
    CustomColors::LoadIntoDialog(table);
    // An entry of zeros is loaded as black, so the dialog does not keep an older colour in that
    // place.
    QCOMPARE(QColorDialog::customColor(0), QColor(0, 0, 0));
    QCOMPARE(QColorDialog::customColor(1), QColor(16, 32, 48));
    QCOMPARE(QColorDialog::customColor(15), QColor(255, 0, 0));
}

// Storing must touch only the entries whose colour differs from the dialog's. Bytes that carry no
// colour, such as the fourth of an entry or those after the sixteenth, have to survive a round
// trip.
void TestRz3Pickers::customColorTableWritesOnlyChanges()
{
    CustomColorTable table{};
    table[3] = 0x7f;  // unused high byte of entry 0
    for (int k = 64; k < 68; ++k)
        table[size_t(k)] = quint8(0xa0 + k);  // the four bytes after the colours
    const CustomColorTable before = table;
    // Loading first makes the dialog agree with the table; otherwise colours left by an earlier
    // test would count as changes.
    CustomColors::LoadIntoDialog(table);
    CustomColors::StoreFromDialog(table);
    QCOMPARE(table, before);

    QColorDialog::setCustomColor(2, QColor(1, 2, 3));
    CustomColors::StoreFromDialog(table);
    CustomColorTable expected = before;
    // Entry 2 starts at byte 8. A changed entry is written whole, with its fourth byte set to 0.
    expected[8] = 1;
    expected[9] = 2;
    expected[10] = 3;
    expected[11] = 0;
    QCOMPARE(table, expected);
}

void TestRz3Pickers::chooseColorAccepted()
{
    QColor opened;
    QString title;
    DialogRunner::Scoped runner([&](QDialog& d) {
        // The cast relies on the picker opening a QColorDialog.
        auto& dialog = static_cast<QColorDialog&>(d);
        opened = dialog.currentColor();
        title = dialog.windowTitle();
        dialog.setCurrentColor(QColor(248, 210, 114));
        dialog.accept();
        return dialog.result();
    });
    quint32 color = 0x808080;
    CustomColorTable table{};
    QCOMPARE(Rz3ChooseColor(nullptr, color, table), 1);
    QCOMPARE(opened, QColor(128, 128, 128));
    QCOMPARE(title, QStringLiteral("色の設定"));
    // The accepted colour comes back through the argument with red lowest: 248, 210, 114 are 0xf8,
    // 0xd2, 0x72.
    QCOMPARE(color, 0x0072d2f8u);
}

void TestRz3Pickers::chooseColorCancelled()
{
    DialogRunner::Scoped runner([](QDialog& d) {
        auto& dialog = static_cast<QColorDialog&>(d);
        // Red would be stored as 0x0000ff, so the unchanged 0x00beff below shows that a cancelled
        // choice is not written back.
        dialog.setCurrentColor(QColor(255, 0, 0));
        dialog.reject();
        return dialog.result();
    });
    quint32 color = 0x00beff;
    CustomColorTable table{};
    QCOMPARE(Rz3ChooseColor(nullptr, color, table), 0);
    QCOMPARE(color, 0x00beffu);
}

// Cancelling discards the chosen colour but not the custom colours defined meanwhile, so the table
// is stored on both ways out.
void TestRz3Pickers::chooseColorKeepsNewCustomColorsOnCancel()
{
    QColor customSeen;
    DialogRunner::Scoped runner([&](QDialog& d) {
        // Read inside the callback, to show that the table was loaded before the dialog was run.
        customSeen = QColorDialog::customColor(0);
        QColorDialog::setCustomColor(5, QColor(0x11, 0x22, 0x33));
        d.reject();
        return d.result();
    });
    quint32 color = 0;
    CustomColorTable table{};
    table[0] = 0x40;  // entry 0: RGB(64, 0, 0)
    QCOMPARE(Rz3ChooseColor(nullptr, color, table), 0);
    QCOMPARE(customSeen, QColor(64, 0, 0));
    // RGB(0x11, 0x22, 0x33) is stored with red lowest, hence the reversed look of 0x332211.
    QCOMPARE(CustomColors::Entry(table, 5), 0x332211u);
    QCOMPARE(CustomColors::Entry(table, 0), 0x40u);
}

void TestRz3Pickers::nameFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("nameFilters");
    // A description that already ends in its pattern in brackets is taken over unchanged.
    QTest::newRow("sounds") << soundFilter()
                            << QStringList{QStringLiteral("Waveサウンド(*.wav)"),
                                           QStringLiteral("MIDIサウンド(*.mid)")};
    QTest::newRow("panel pictures") << QStringLiteral("ビットマップ(*.bmp)") + NUL + QStringLiteral("*.bmp") + NUL
                                           + QStringLiteral("GIF画像(*.gif)") + NUL + QStringLiteral("*.gif") + NUL
                                           + QStringLiteral("JPEG画像(*.jpg)") + NUL + QStringLiteral("*.jpg") + NUL
                                           + NUL
                                    << QStringList{QStringLiteral("ビットマップ(*.bmp)"),
                                                   QStringLiteral("GIF画像(*.gif)"), QStringLiteral("JPEG画像(*.jpg)")};
    QTest::newRow("plug-ins") << QStringLiteral("整理券プラグイン(*.4SP)") + NUL + QStringLiteral("*.4SP") + NUL + NUL
                              << QStringList{QStringLiteral("整理券プラグイン(*.4SP)")};
    // Qt takes the patterns from the brackets in a name filter, so they are appended where the
    // description has none.
    QTest::newRow("description without pattern") << QStringLiteral("すべて") + NUL + QStringLiteral("*.*") + NUL + NUL
                                                 << QStringList{QStringLiteral("すべて (*.*)")};
    // Semicolons between patterns become the spaces that Qt expects.
    QTest::newRow("several patterns") << QStringLiteral("JPEG画像") + NUL + QStringLiteral("*.jpg;*.jpeg") + NUL + NUL
                                      << QStringList{QStringLiteral("JPEG画像 (*.jpg *.jpeg)")};
    QTest::newRow("no closing NUL") << QStringLiteral("A") + NUL + QStringLiteral("*.a")
                                    << QStringList{QStringLiteral("A (*.a)")};
    // The second NUL leaves the pattern empty, so the pair yields no filter.
    QTest::newRow("description without its pattern part") << QStringLiteral("A") + NUL + NUL << QStringList{};
    QTest::newRow("empty") << QString() << QStringList{};
}

void TestRz3Pickers::nameFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, nameFilters);
    QCOMPARE(FileDlgNameFilters(filter), nameFilters);
}

void TestRz3Pickers::fileChosen()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("chime.wav"));
    touch(path);
    QStringList filters;
    QString title;
    DialogRunner::Scoped runner([&](QDialog& d) {
        auto& dialog = static_cast<QFileDialog&>(d);
        filters = dialog.nameFilters();
        title = dialog.windowTitle();
        // In another mode the dialog is given up as rejected; the picker then returns no path and
        // the comparison below fails.
        if (dialog.fileMode() != QFileDialog::ExistingFile)
            return int(QDialog::Rejected);
        dialog.selectFile(path);
        // Called through QDialog because QFileDialog declares its accept() protected; the virtual
        // call still reaches it. For an existing file it checks that the file is there, which is
        // why the test creates one.
        d.accept();
        return d.result();
    });
    QCOMPARE(Rz3FileDlg(nullptr, 0, soundFilter(), QString(), QStringLiteral("サウンドの選択")), path);
    QCOMPARE(filters, FileDlgNameFilters(soundFilter()));
    QCOMPARE(title, QStringLiteral("サウンドの選択"));
}

void TestRz3Pickers::fileCancelled()
{
    DialogRunner::Scoped runner([](QDialog& d) {
        d.reject();
        return d.result();
    });
    QCOMPARE(Rz3FileDlg(nullptr, 0, soundFilter(), QString(), QStringLiteral("サウンドの選択")), QString());
}

void TestRz3Pickers::filePatternsIgnoreCase()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    touch(dir.filePath(QStringLiteral("a.wav")));
    touch(dir.filePath(QStringLiteral("B.WAV")));
    touch(dir.filePath(QStringLiteral("c.mid")));
    touch(dir.filePath(QStringLiteral("d.txt")));
    // The first filter is in force when the dialog opens, so c.mid is left out although the second
    // filter would list it.
    const QSet<QString> expected{QStringLiteral("a.wav"), QStringLiteral("B.WAV")};
    QSet<QString> listed;
    DialogRunner::Scoped runner([&](QDialog& d) {
        auto& dialog = static_cast<QFileDialog&>(d);
        dialog.show();
        // The folder is read in the background; wait until it is listed.
        QDeadlineTimer deadline(10000);
        // `listed` is assigned in the condition, so it keeps the last state seen even on a
        // timeout, and a failure shows what was listed. The wait runs the event loop, without
        // which the results of the background reading would not arrive.
        while ((listed = listedNames(dialog)) != expected && !deadline.hasExpired())
            QTest::qWait(20);
        d.reject();
        return d.result();
    });
    // The returned path does not matter here; the folder is passed so that the dialog opens in it.
    Rz3FileDlg(nullptr, 0, soundFilter(), dir.path(), QStringLiteral("サウンドの選択"));
    QCOMPARE(listed, expected);
}

void TestRz3Pickers::folderChosen()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A folder name outside ASCII has to come back from the picker unharmed.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("運賃")));
    const QString folder = dir.filePath(QStringLiteral("運賃"));
    QString title;
    DialogRunner::Scoped runner([&](QDialog& d) {
        auto& dialog = static_cast<QFileDialog&>(d);
        title = dialog.windowTitle();
        if (dialog.fileMode() != QFileDialog::Directory)
            return int(QDialog::Rejected);
        // Nothing is selected inside the folder, so accepting returns the folder the dialog stands
        // in.
        dialog.setDirectory(folder);
        d.accept();
        return d.result();
    });
    QCOMPARE(Rz3FolderDlg(nullptr, QStringLiteral("フォルダーを選択してください")), folder);
    QCOMPARE(title, QStringLiteral("フォルダーを選択してください"));
}

void TestRz3Pickers::folderCancelled()
{
    DialogRunner::Scoped runner([](QDialog& d) {
        d.reject();
        return d.result();
    });
    // QString's comparison treats null and empty alike, so this accepts either as the answer to a
    // cancel.
    QCOMPARE(Rz3FolderDlg(nullptr, QStringLiteral("フォルダーを選択してください")), QString());
}

void TestRz3Pickers::qtDialogTextsInJapanese()
{
    QString cancelText;
    DialogRunner::Scoped runner([&](QDialog& d) {
        auto& dialog = static_cast<QFileDialog&>(d);
        // This label is Qt's own text and is not passed to the picker, so it is Japanese only
        // while Qt's translation is in force.
        cancelText = dialog.labelText(QFileDialog::Reject);
        d.reject();
        return d.result();
    });
    Rz3FileDlg(nullptr, 0, soundFilter(), QString(), QStringLiteral("サウンドの選択"));
    QCOMPARE(cancelText, QStringLiteral("キャンセル"));
}

QTEST_MAIN(TestRz3Pickers)
#include "tst_rz3pickers.moc"
