// Every setting through a restart: changed on each page of the options
// dialog and on the control panel, kept by the shutdown through the panel's
// close box, and back in the windows at the next start.

#include "AppHarness.h"

#include "CaptionButton.h"
#include "ColorButton.h"
#include "EveryFieldChanged.h"
#include "Form1.h"
#include "GraphicalButton.h"
#include "OptionsStore.h"
#include "PanelFrame.h"
#include "SettingsFields.h"
#include "SettingsFile.h"
#include "frmCtl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>

using namespace AppTest;

namespace {

// The settings keep red in the lowest byte, so 0x0000FF becomes pure red here.
QColor Rgb(quint32 ref)
{
    return ColorRef::ToQColor(ref);
}

// A file that cannot be opened gives an empty array, the same as an empty file. Compare two
// results only after one of the files is known to have content.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The shared fixture with every field changed, but for what the pickers
// alone reach: the fixed date, and a ticket plug-in that loads at the next
// start. The panel, the board and the cells take values they can show.
Settings Changed()
{
    Settings s = EveryFieldChanged();
    s.preview.pluginPath = SampleFolder() + QStringLiteral("/plugins/Simple.4SP");
    s.preview.fixedDate = QStringLiteral("2023/12/24");
    s.controlPanel = {1, 750, 1200, 1, 1, 200 * 15, 300 * 15};
    s.boardPosition = {45 * 15, 30 * 15};
    s.customColors = {};
    s.customColors[12] = 1;  // custom colour 3: RGB(1, 2, 3)
    s.customColors[13] = 2;
    s.customColors[14] = 3;
    for (CellFormat& cell : s.cells)
        cell = {1, 2, 3};
    return s;
}

// The page, and the sound frame, a control lies on.
void BringToFront(frmOption& o, const QWidget* control)
{
    for (int i = 0; i < 6; ++i) {
        if (o.Frame1[size_t(i)]->isAncestorOf(control) && !o.Option1[size_t(i)]->isChecked())
            Click(o.Option1[size_t(i)]);
    }
    for (int i = 0; i < 2; ++i) {
        if (o.Frame2[size_t(i)]->isAncestorOf(control) && !o.Option5[size_t(i)]->isChecked())
            Click(o.Option5[size_t(i)]);
    }
}

// What the user does on the pages of the options dialog to get the options
// of `s`: each control, found by the name the fields' description binds it
// to, is clicked, typed into, chosen from or picked for. Boxes are set in a
// first round and cleared in a second, as the controls a box enables take
// their values only while it is set.
class UserEdits {
public:
    UserEdits(frmOption& o, Answers& answers, bool clearing) : o_(o), answers_(answers), clearing_(clearing) {}

    void int16(qint16 v, const SettingsFields::Field& f)
    {
        if (auto* box = qobject_cast<QCheckBox*>(Bound(f))) {
            if (box->isChecked() != (v == 1) && clearing_ == (v == 0))
                Click(box);
        } else if (auto* list = qobject_cast<QComboBox*>(Bound(f))) {
            if (!clearing_)
                list->setCurrentIndex(v);
        }
    }
    void color(quint32 v, const SettingsFields::Field& f)
    {
        if (clearing_)
            return;
        if (auto* button = qobject_cast<QAbstractButton*>(Bound(f))) {
            answers_.colors << Rgb(v);
            Click(button);
        }
    }
    void option(bool v, const SettingsFields::Field& f)
    {
        if (clearing_ || !v)
            return;
        auto* button = qobject_cast<QRadioButton*>(Bound(f));
        if (button && !button->isChecked())
            Click(button);
    }
    void text(const QString& v, const SettingsFields::Field& f)
    {
        if (clearing_)
            return;
        if (auto* box = qobject_cast<QLineEdit*>(Bound(f))) {
            TypeText(box, v);
        } else if (qobject_cast<QLabel*>(Bound(f))) {
            // The fixed date's label takes what its picker chooses.
            answers_.dates << QDate::fromString(v, QStringLiteral("yyyy/MM/dd"));
            Click(o_.Command7);
        }
    }
    void int32(qint32, const SettingsFields::Field&) {}
    void raw(const CustomColorTable&, const SettingsFields::Field&) {}

private:
    QWidget* Bound(const SettingsFields::Field& f)
    {
        auto* control = qobject_cast<QWidget*>(o_.BoundControl(f.control.name));
        if (control)
            BringToFront(o_, control);
        return control;
    }

    frmOption& o_;
    Answers& answers_;
    bool clearing_;
};

void EditEveryPage(frmOption& o, const Settings& s, Answers& answers)
{
    for (const bool clearing : {false, true}) {
        UserEdits edit(o, answers, clearing);
        SettingsFields::ForEachBlock(s, [&](SettingsBlock block, const auto& fields) {
            if (OptionsStore::IsOptionBlock(block))
                SettingsFields::Fields(edit, fields);
        });
    }
}

bool SameOptionBlocks(const Settings& a, const Settings& b)
{
    return a.folders == b.folders && a.boardPanel == b.boardPanel && a.digits == b.digits && a.stopName == b.stopName
           && a.sound == b.sound && a.preview == b.preview;
}

}  // namespace

class TestSettingsRoundTrip : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everySettingComesBack();
    void noAtTheCloseBoxKeepsTheOldFile();
};

// The sample plug-in has to exist because the round trip chooses it in the dialog and expects its
// path back.
void TestSettingsRoundTrip::initTestCase()
{
    QVERIFY2(QFileInfo::exists(SampleFolder() + QStringLiteral("/plugins/Simple.4SP")), qPrintable(SampleFolder()));
    RegisterJapaneseFontSubstitutions();
}

void TestSettingsRoundTrip::everySettingComesBack()
{
    const Settings expected = Changed();
    // Every field is changed, and the pages are edited by the fields'
    // description, so a field added there is changed and edited here too.
    const QStringList changed = FieldTexts(expected);
    const QStringList defaults = FieldTexts(Settings{});
    for (qsizetype i = 0; i < changed.size(); ++i)
        QVERIFY2(changed[i] != defaults[i], qPrintable(QStringLiteral("field %1 keeps its default").arg(i)));
    Harness h;
    Answers answers;
    Answering answering(answers);
    {
        KaruteoApp app(h.config);
        app.Start();
        frmCtl& panel = app.panel();

        // The options, page by page, closed with OK from the panel's 設定...
        answers.options = [&](frmOption& o) { EditEveryPage(o, expected, answers); };
        answers.customColors = {{3, QColor(1, 2, 3)}};
        Click(Control(panel, QStringLiteral("Command4")));
        QVERIFY2(answers.unanswered.isEmpty(), qPrintable(answers.unanswered.join(QLatin1Char(' '))));
        QVERIFY(answers.colors.isEmpty());
        QVERIFY(answers.dates.isEmpty());
        QVERIFY(!app.options().isVisible());
        QCOMPARE(app.options().txtSeiriPlgDir->text(), expected.preview.pluginPath);
        QCOMPARE(app.options().Label10->text(), expected.preview.fixedDate);

        // The panel: both sliders, the entry frame last double-clicked, the
        // late-night fare, the preview box, and where the windows stand.
        panel.HScroll1[0]->setValue(750);
        panel.HScroll1[1]->setValue(1200);
        QCOMPARE(Control<QLabel>(panel, QStringLiteral("Label1_0"))->text(), QStringLiteral("750"));
        QTest::mouseDClick(Control<PanelFrame>(panel, QStringLiteral("Frame1_0")), Qt::LeftButton, Qt::NoModifier,
                           QPoint(10, 150));
        QTest::mouseDClick(Control<PanelFrame>(panel, QStringLiteral("Frame1_1")), Qt::LeftButton, Qt::NoModifier,
                           QPoint(10, 150));
        QCOMPARE(panel.routeEntry().entryFrame(), 1);
        Click(Control(panel, QStringLiteral("Check2")));
        Click(Control(panel, QStringLiteral("Check4")));
        QCOMPARE(panel.width(), frmCtl::kPreviewOpenWidth);
        panel.move(200, 300);
        app.board().move(45, 30);

        // The cells' shared format, from a double-click on one of them.
        answers.formats = {{1, 2, 3}};
        QTest::mouseDClick(app.board().Degit[7], Qt::LeftButton);
        QVERIFY(answers.formats.isEmpty());
        QCOMPARE(app.board().Degit[30]->FillZero(), qint16(3));

        // The close box, answered Yes.
        answers.messages.clear();
        QVERIFY(panel.close());
        QCOMPARE(answers.messages, QStringList{QStringLiteral("カルテオを終了しますか？")});
        QCOMPARE(h.ended, 1);
    }

    const SettingsReadResult saved = SettingsFile::Read(h.SettingsPath());
    QCOMPARE(int(saved.status), int(SettingsReadResult::Status::Ok));
    QCOMPARE(saved.settings.folders, expected.folders);
    QCOMPARE(saved.settings.boardPanel, expected.boardPanel);
    QCOMPARE(saved.settings.digits, expected.digits);
    QCOMPARE(saved.settings.stopName, expected.stopName);
    QCOMPARE(saved.settings.sound, expected.sound);
    QCOMPARE(saved.settings.preview, expected.preview);
    QCOMPARE(saved.settings.controlPanel, expected.controlPanel);
    QCOMPARE(saved.settings.boardPosition, expected.boardPosition);
    QCOMPARE(saved.settings.customColors, expected.customColors);
    QCOMPARE(saved.settings.cells, expected.cells);
    QVERIFY(saved.settings == expected);

    // The next start, from a copy, shut down the same way into that copy.
    Harness again;
    QVERIFY(QFile::copy(h.SettingsPath(), again.SettingsPath()));
    {
        KaruteoApp app(again.config);
        app.Start();
        QVERIFY(again.messages.isEmpty());
        frmOption& o = app.options();
        frmCtl& panel = app.panel();
        Form1& board = app.board();

        // The dialog's controls hold every option again, with the frames
        // they enable.
        Settings held;
        o.GetOptionInfo(held);
        QVERIFY(SameOptionBlocks(held, expected));
        QVERIFY(SameOptionBlocks(app.optionsStore(), expected));
        QVERIFY(!o.Frame3->isEnabled());
        QVERIFY(!o.Frame6[0]->isHidden() && o.Frame6[0]->isEnabled());
        QVERIFY(o.Combo4[3]->isEnabled());
        QVERIFY(!o.Frame10->isHidden() && o.Frame10->isEnabled());
        QCOMPARE(o.List1->count(), 6);
        QCOMPARE(o.Label10->text(), QStringLiteral("2023/12/24"));

        QCOMPARE(panel.pos(), QPoint(200, 300));
        QCOMPARE(panel.width(), frmCtl::kPreviewOpenWidth);
        QCOMPARE(panel.HScroll1[0]->value(), 750);
        QCOMPARE(Control<QLabel>(panel, QStringLiteral("Label1_1"))->text(), QStringLiteral("1200"));
        QVERIFY(panel.Check2->isChecked());
        QCOMPARE(panel.routeEntry().frontFrame(), 0);
        QCOMPARE(board.pos(), QPoint(45, 30));
        QCOMPARE(board.ChimeiCtl->Speed(), qint16(750));
        QCOMPARE(board.ChimeiCtl->TsugiwaMode(), expected.stopName.tsugiwaMode);
        QCOMPARE(board.ChimeiCtl->FontMode(), expected.stopName.stopFontMode);
        QVERIFY(board.ChimeiCtl->TsugiwaBold());
        QCOMPARE(board.Degit[12]->ZeroMode(), qint16(2));
        QCOMPARE(board.Degit[12]->DegitForeColor(), expected.digits.digitLitColor);
        QVERIFY(board.lblSeiriNum[1]->isHidden());
        QCOMPARE(board.lblSeiriNum[2]->text(), QStringLiteral("０１"));  // "0,1,2...", padded

        DialogRunner::Scoped yes(AnswerYes);
        QVERIFY(panel.close());
    }
    // Everything came back: the second shutdown writes the same bytes.
    QCOMPARE(ReadAll(again.SettingsPath()), ReadAll(h.SettingsPath()));
}

// Makes an unsaved change and answers the closing question with No. The panel has to stay open,
// the program must not end, and the file has to keep its bytes.
void TestSettingsRoundTrip::noAtTheCloseBoxKeepsTheOldFile()
{
    Harness h;
    Settings before;
    before.folders.fareFolder = QStringLiteral("/前回");
    // Write gives a value that tests false on success, hence the negation.
    QVERIFY(!SettingsFile::Write(h.SettingsPath(), before));
    const QByteArray bytes = ReadAll(h.SettingsPath());

    KaruteoApp app(h.config);
    app.Start();
    QCOMPARE(app.options().Text2[0]->text(), QStringLiteral("/前回"));
    app.options().Text2[0]->setText(QStringLiteral("/今回"));
    DialogRunner::Scoped no([](QDialog& dialog) {
        // The cast holds because the closing question is the one dialog opened while this answer
        // is in force.
        auto& box = static_cast<QMessageBox&>(dialog);
        box.button(QMessageBox::No)->click();
        return box.result();
    });
    QVERIFY(!app.panel().close());
    QVERIFY(app.panel().isVisible());
    QCOMPARE(h.ended, 0);
    QCOMPARE(ReadAll(h.SettingsPath()), bytes);
}

QTEST_MAIN(TestSettingsRoundTrip)
#include "tst_settingsroundtrip.moc"
