/*
 * Exercises a real options dialog against a fake board, fake panel, fake pickers and a clock that
 * stands still. init() resets these shared doubles and builds a new dialog before each test; the
 * test then drives the controls by mouse, by key or directly. Results are read from the controls,
 * from the store through Options(), from GetOptionInfo(), or from the ordered log of calls to the
 * board. Edits made in the controls reach the store on OK, so tests of the engine's view press OK
 * before they read it. The file tests put the dialog behind DialogHost and go through SettingsIo.
 */
#include "CaptionButton.h"
#include "ColorButton.h"
#include "ColorRef.h"
#include "DialogRunner.h"
#include "EveryFieldChanged.h"
#include "FakeClock.h"
#include "JapaneseFonts.h"
#include "OptionTestDoubles.h"
#include "SettingsFields.h"
#include "SettingsIo.h"
#include "Tav_Degit.h"
#include "WrapLabel.h"
#include "WrapRadioButton.h"
#include "frmOption.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Turns a place in twips into pixels at 15 twips each, rounding the four numbers separately. 7995,
// 5145, 1380, 375 becomes 533, 343, 92, 25, and a width of 1250 becomes 83.
QRect Twips(int x, int y, int w, int h)
{
    return QRect(qRound(x / 15.0), qRound(y / 15.0), qRound(w / 15.0), qRound(h / 15.0));
}

// Compares the six blocks the dialog edits. Custom colours, cells, panel state and board position
// are left out, because GetOptionInfo does not fill them and they would differ for no reason.
bool SameOptionBlocks(const Settings& a, const Settings& b)
{
    return a.folders == b.folders && a.boardPanel == b.boardPanel && a.digits == b.digits && a.stopName == b.stopName
           && a.sound == b.sound && a.preview == b.preview;
}

// A ticket plug-in in the format of the support library, written here.
QString WritePlugin(const QTemporaryDir& dir, const QString& name, int companies)
{
    // The sizes 96 and 116 come back in the log as "preview 96x116", and the note text comes back
    // in the comment box, so tests that look for either depend on this string.
    QString text = QStringLiteral(
        "[Plugin]\nFormat = 1\nPreviewWidth = 96\nPreviewHeight = 116\nCanPrintDate = 1\nCanPrintTime = 0\n"
        "CanPrintRoute = 0\nCanPrintStop = 1\nCanPrintBarcode = 0\n[Notes]\n試験用の整理券です。\n");
    // Without companies the whole section is left out, so that a plug-in with no company switching
    // can be tried as well.
    if (companies > 0) {
        text += QStringLiteral("[Companies]\n");
        for (int i = 1; i <= companies; ++i)
            text += QStringLiteral("会社%1\n").arg(i);
    }
    text += QStringLiteral("[Text]\nText = {ticket}\nX = 10\nY = 10\n");
    const QString path = dir.filePath(name);
    QFile f(path);
    // An empty path tells the caller that the file could not be written.
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(text.toUtf8());
    return path;
}

// The windows' side of the settings file over a real options dialog; the
// board and the panel are plain values here.
class DialogHost : public SettingsHost {
public:
    // Holds the dialog by reference, so the dialog must outlive the host.
    explicit DialogHost(frmOption& form) : f(form) {}
    frmOption& f;
    std::array<CellFormat, kCellCount> cells{};
    ControlPanelState panel;
    BoardPosition board;
    QStringList errors;
    int setPropCalls = 0;

    // Cells count from 1 at this interface and from 0 in the array: cell 4 is cells[3].
    CellFormat GetCellFormat(int cell) const override { return cells[cell - 1]; }
    void SetCellFormat(int cell, const CellFormat& format) override { cells[cell - 1] = format; }
    // The three colour calls leave no trace here, so a test that wants to see them has to record
    // them first.
    void SetCellColors(int, quint32, quint32, quint32) override {}
    void SetClockColors(int, quint32, quint32, quint32) override {}
    void SetStopNameColors(const StopNameSettings&) override {}
    void GetOptionInfo(Settings& s) const override { f.GetOptionInfo(s); }
    std::optional<SettingsFailure> SetOptionInfo(const Settings& s, int blocks) override
    {
        return f.SetOptionInfo(s, blocks);
    }
    void SetProp() override
    {
        // Counted as well as passed on, so that a test can tell a load that applied the settings
        // from one that was refused before that point.
        ++setPropCalls;
        f.SetProp();
    }
    CustomColorTable GetCustomColors() const override { return f.CustomColors(); }
    void SetCustomColors(const CustomColorTable& t) override { f.SetCustomColors(t); }
    ControlPanelState GetCtrlDataInfo() const override { return panel; }
    std::optional<SettingsFailure> SetCtrlDataInfo(const ControlPanelState& s) override
    {
        panel = s;
        return std::nullopt;
    }
    BoardPosition GetFormInfo() const override { return board; }
    void SetFormInfo(const BoardPosition& p) override { board = p; }
    void ShowSettingsError(const QString& text) override { errors << text; }
};

// Every field of the description with the control it names.
struct Binding {
    SettingsBlock block;
    QString field;
    SettingsFields::Control control;
};

// Walks the fields' description with a visitor that notes each field instead of moving its value.
// The visitor has the same six methods as the dialog's setter and getter, so a new field type in
// the description needs a method here too.
QList<Binding> Bindings()
{
    struct Lister {
        SettingsBlock block = SettingsBlock::Folders;
        QList<Binding> all;
        void add(const SettingsFields::Field& f) { all.append({block, QString::fromUtf16(f.name), f.control}); }
        void int16(qint16, const SettingsFields::Field& f) { add(f); }
        void int32(qint32, const SettingsFields::Field& f) { add(f); }
        void color(quint32, const SettingsFields::Field& f) { add(f); }
        void option(bool, const SettingsFields::Field& f) { add(f); }
        void text(const QString&, const SettingsFields::Field& f) { add(f); }
        void raw(const CustomColorTable&, const SettingsFields::Field& f) { add(f); }
    } lister;
    // The values do not matter here, only the fields that are visited, so default settings will
    // do.
    const Settings s;
    SettingsFields::ForEachBlock(s, [&](SettingsBlock block, const auto& fields) {
        // Set before the block's fields are walked, because a Field does not tell add() which
        // block it belongs to.
        lister.block = block;
        SettingsFields::Fields(lister, fields);
    });
    return lister.all;
}

// What a control of `kind` is, or null when `control` is none.
const char* KindMismatch(const QObject* control, SettingsFields::Control::Kind kind)
{
    using Kind = SettingsFields::Control::Kind;
    // A match gives null; otherwise the word returned is the kind that was wanted, which the
    // caller puts at the end of its message. A null control matches no kind either, since
    // qobject_cast passes null on.
    switch (kind) {
        case Kind::CheckBox:
            return qobject_cast<const QCheckBox*>(control) ? nullptr : "check box";
        case Kind::List:
            return qobject_cast<const QComboBox*>(control) ? nullptr : "list";
        case Kind::ColorButton:
            return qobject_cast<const ColorButton*>(control) ? nullptr : "colour button";
        case Kind::OptionButton:
            return qobject_cast<const QRadioButton*>(control) ? nullptr : "option button";
        case Kind::TextBox:
            return qobject_cast<const QLineEdit*>(control) ? nullptr : "text box";
        case Kind::Label:
            return qobject_cast<const QLabel*>(control) ? nullptr : "label";
        // A field without a kind can match no control, so it leaves the switch and gets the
        // general word.
        case Kind::None:
            break;
    }
    return "control";
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration, with init() and cleanup()
// around each data row as well, so no row sees a dialog that an earlier row changed.
class TestFrmOption : public QObject {
    Q_OBJECT

private:
    FakeClock clock;
    RecordingTarget target;
    FakePickers pickers;
    // Declared last so that it is destroyed first: the dialog holds pointers to the clock, the
    // target and the pickers above.
    std::unique_ptr<frmOption> form;

    template <typename W>
    W* find(const QString& name) const
    {
        // Null when no child of that type has the name. check3EnablesItsLists uses the result
        // without a look, relying on everyControlExists for those names.
        return form->findChild<W*>(name);
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void window();
    void everyFieldIsBoundToOneControl();
    void everyControlExists_data();
    void everyControlExists();
    void controlsAtTheirPlaces_data();
    void controlsAtTheirPlaces();
    void captionsFit();
    void stateAtCreation();
    void listsAtCreation();
    void addComboItemTexts();

    void pageButtonsSwitchPages_data();
    void pageButtonsSwitchPages();
    void returnPressesTheFocusedButton();
    void soundFrameButtons();
    void check1EnablesTheLabelGroup();
    void check3EnablesItsLists_data();
    void check3EnablesItsLists();
    void clearedCheck3KeepsPositions();
    void perStatePanelFrames();
    void previewCheckShowsItsFrames();

    void roundTripThroughControls();
    void everyFieldChangedComesBack();
    void defaultsOfAFreshDialog();
    void setOptionInfoRunsReactions();
    void setOptionInfoReappliesBacklightAndPreview();
    void bothOptionsCleared();
    void refusedValue_data();
    void refusedValue();
    void fewerBlocks();
    void setOptionInfoLoadsThePlugin();

    void setPropCalls();
    void setPropLabelColourByBacklight_data();
    void setPropLabelColourByBacklight();
    void setPropHiddenLabelsAndNoSelection();
    void okClosesAndApplies();
    void escapeAndCloseDoNothing();

    void optionsReadTheStoreAfterOk();
    void keyboardOrder();

    void folderPicker();
    void colourPickers_data();
    void colourPickers();
    void digitColourRefreshesPreview();
    void soundPickers_data();
    void soundPickers();
    void panelPickers();
    void datePicker();
    void openFolder();
    void pluginChooserAndClear();
    void pluginAndBacklightThroughTheConsoleChoices();

    void worksWithoutTarget();
    void saveAndRestoreThroughTheFile();
    void colorButtonShowsItsColour();
    void ticketPagesPageEditsThePageSettings();
    void pageButtonCaptionWraps_data();
    void pageButtonCaptionWraps();
};

void TestFrmOption::initTestCase()
{
    RegisterJapaneseFontSubstitutions();
    // The dialog takes its first fixed date from this clock, which is why the tests expect
    // 2025/03/07 on any day they run.
    clock.now = QDateTime(QDate(2025, 3, 7), QTime(9, 30));
}

// Also called by hand in the middle of setOptionInfoLoadsThePlugin to get a second new dialog, so
// it has to reset everything itself and cannot count on cleanup() having run.
void TestFrmOption::init()
{
    target.log.clear();
    target.console.backlight = {true, false, false};
    target.console.names.clear();
    target.console.chosen = -1;
    target.hasConsole = true;
    // Assigning a new object empties the queues and the call list and clears the colour mark in
    // one step, and the address that the dialog is given stays the same.
    pickers = FakePickers();
    // Built after the doubles are reset, so that the constructor meets a known panel.
    form = std::make_unique<frmOption>(&target, &pickers, &clock);
}

void TestFrmOption::cleanup()
{
    form.reset();
}

void TestFrmOption::window()
{
    QCOMPARE(form->windowTitle(), QStringLiteral("オプション"));
    QCOMPARE(form->size(), QSize(638, 374));
    const Qt::WindowFlags flags = form->windowFlags();
    // CustomizeWindowHint turns the default title bar off, so the flags below hold just what the
    // dialog asked for: a title without close, minimise or maximise buttons.
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(form->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    // Building the dialog must not show it; the caller decides when that happens.
    QVERIFY(form->isHidden());
    QCOMPARE(form->Command4->text(), QStringLiteral("OK"));
}

void TestFrmOption::everyFieldIsBoundToOneControl()
{
    // Each option names one control of the dialog, of the kind its field
    // needs (a list as long as the description says), and no other option
    // names it; every control that holds a value holds an option; the fields
    // of the panel and the board name none.
    QStringList wrong;
    // Maps a control's name to the field that claims it. It serves two checks: a name claimed
    // twice, and, after the loop, a control that no field claims.
    QHash<QString, QString> fieldOf;
    for (const Binding& b : Bindings()) {
        const QString name = QString::fromLatin1(b.control.name);
        // Relies on the order of the enum: blocks up to Preview are options, and those after it
        // belong to the panel and the board.
        if (b.block > SettingsBlock::Preview) {
            if (b.control.name)
                wrong << QStringLiteral("%1 is no option but is bound to %2").arg(b.field, name);
            continue;
        }
        if (!b.control.name) {
            wrong << QStringLiteral("%1 is bound to no control").arg(b.field);
            continue;
        }
        const QList<QObject*> found = form->findChildren<QObject*>(name);
        // 0 means the name is missing and 2 or more that it is ambiguous. findChild would return
        // the first match and hide the second case.
        if (found.size() != 1) {
            wrong
                << QStringLiteral("%1 is bound to %2, which the dialog has %3 of").arg(b.field, name).arg(found.size());
            continue;
        }
        if (const char* kind = KindMismatch(found[0], b.control.kind))
            wrong << QStringLiteral("%1 is bound to %2, which is no %3").arg(b.field, name, QLatin1String(kind));
        // The list must have exactly the described number of entries. With fewer, a position that
        // the description allows would have nothing to select.
        if (auto* list = qobject_cast<QComboBox*>(found[0]); list && list->count() != b.control.items)
            wrong << QStringLiteral("%1 is bound to %2 of %3 entries, which has %4")
                         .arg(b.field, name)
                         .arg(b.control.items)
                         .arg(list->count());
        if (fieldOf.contains(name))
            wrong << QStringLiteral("%1 and %2 are both bound to %3").arg(fieldOf[name], b.field, name);
        // Set even after a double claim, so that a third field with the same control is reported
        // against the second.
        fieldOf[name] = b.field;
    }
    // Page 6 edits the page settings, which live in a file of their own.
    fieldOf[QStringLiteral("chkTicketPages")] = QStringLiteral("PageSettings::turnPages");
    fieldOf[QStringLiteral("cboPageSeconds")] = QStringLiteral("PageSettings::seconds");
    // The search in the other direction: a box or list added to the dialog without a field to hold
    // its value is found here.
    for (const QWidget* w : form->findChildren<QWidget*>()) {
        // Labels are not counted, since many are plain captions. A label bound to a field is
        // checked from the field's side above.
        const bool holdsValue = qobject_cast<const QCheckBox*>(w) || qobject_cast<const QComboBox*>(w)
                                || qobject_cast<const ColorButton*>(w) || qobject_cast<const QRadioButton*>(w)
                                || qobject_cast<const QLineEdit*>(w);
        if (holdsValue && !fieldOf.contains(w->objectName()))
            wrong << QStringLiteral("%1 holds no option").arg(w->objectName());
    }
    // The problems are gathered first and reported in one message, so a single run names each of
    // them.
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void TestFrmOption::everyControlExists_data()
{
    QTest::addColumn<QString>("name");
    // Numbers within a family may have gaps: there is no txtSelectSound_2, and stateAtCreation
    // expects null pointers in that slot.
    const QStringList names = {
        "Command4",
        "Label3_0",
        "Text2_0",
        "Command3_0",
        "Command10_0",
        "Label3_1",
        "Text2_1",
        "Command3_1",
        "Command10_1",
        "Check1",
        "Frame3",
        "Label15",
        "Label4_1",
        "Label4_2",
        "Label4_3",
        "Label4_4",
        "Command5_0",
        "Command5_1",
        "Command5_2",
        "Label4_5",
        "Combo2",
        "Check2",
        "Frame4",
        "Option3_0",
        "Option3_1",
        "Frame6_0",
        "Option3_7",
        "Option3_6",
        "txtSelectPanel_0",
        "Command6_0",
        "Frame6_1",
        "Option3_3",
        "Option3_2",
        "txtSelectPanel_1",
        "Command6_1",
        "Frame6_2",
        "Option3_4",
        "Option3_5",
        "txtSelectPanel_2",
        "Command6_2",
        "Label12",
        "Label5_1",
        "Frame5_0",
        "Label6_0",
        "Command8_0",
        "Label6_1",
        "Command8_1",
        "Label6_2",
        "Command8_2",
        "Label6_3",
        "Tav_Degit1",
        "Frame5_1",
        "Check3_0",
        "Combo4_0",
        "Check3_4",
        "Check3_1",
        "Combo4_1",
        "Check3_2",
        "Combo4_2",
        "Check3_3",
        "Combo4_4",
        "Combo4_3",
        "Label7",
        "Frame11",
        "Label8_0",
        "Command9_0",
        "Label8_1",
        "Command9_1",
        "Label9",
        "Combo3",
        "Check4",
        "Frame12",
        "Label17",
        "Combo6",
        "Label8_2",
        "Command9_2",
        "Label16",
        "Combo5",
        "Check5",
        "Label1_0",
        "txtSelectSound_0",
        "cmdSelectSound_0",
        "Label1_1",
        "txtSelectSound_1",
        "cmdSelectSound_1",
        "Option5_1",
        "Option5_0",
        "Frame2_1",
        "Frame8",
        "Option6_0",
        "Option6_1",
        "Option2_0",
        "txtSelectSound_7",
        "cmdSelectSound_7",
        "Option2_1",
        "Label1_2",
        "Combo1",
        "Label1_3",
        "txtSelectSound_8",
        "cmdSelectSound_8",
        "Label1_4",
        "txtSelectSound_9",
        "cmdSelectSound_9",
        "Label1_5",
        "txtSelectSound_10",
        "cmdSelectSound_10",
        "Frame2_0",
        "Frame9",
        "Option7_0",
        "Option7_1",
        "Option2_2",
        "txtSelectSound_3",
        "cmdSelectSound_3",
        "Option2_3",
        "Label1_9",
        "txtSelectSound_4",
        "cmdSelectSound_4",
        "Label1_10",
        "txtSelectSound_5",
        "cmdSelectSound_5",
        "Label1_11",
        "txtSelectSound_6",
        "cmdSelectSound_6",
        "Label1_7",
        "chkUseSeiriPrev",
        "Frame10",
        "Label2",
        "txtSeiriPlgDir",
        "Command1",
        "Command11",
        "Label11",
        "List1",
        "Label13",
        "txtPlginComment",
        "Frame7",
        "Option4_0",
        "Option4_1",
        "Label14",
        "Option4_2",
        "Label10",
        "Command7",
        "chkTicketPages",
        "lblPageSeconds",
        "cboPageSeconds",
        "lblPageSecondsUnit",
        "lblTicketPagesNote",
    };
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << name;
    // Pages and their buttons come in seven pairs, so these names are made up from the number.
    for (int i = 0; i < 7; ++i) {
        QTest::newRow(qPrintable(QStringLiteral("Option1_%1").arg(i))) << QStringLiteral("Option1_%1").arg(i);
        QTest::newRow(qPrintable(QStringLiteral("Frame1_%1").arg(i))) << QStringLiteral("Frame1_%1").arg(i);
    }
}

void TestFrmOption::everyControlExists()
{
    QFETCH(QString, name);
    // Exactly one, because with two widgets of the same name a lookup by name would depend on the
    // order of the children.
    QCOMPARE(form->findChildren<QWidget*>(name).size(), 1);
}

void TestFrmOption::controlsAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    // Positions are given in twips and relative to the named parent, just as geometry() is.
    // Twips() rounds them here, so the rows can keep the unrounded numbers.
    auto row = [](const char* name, const char* parent, int x, int y, int w, int h) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << Twips(x, y, w, h);
    };
    row("Command4", "frmOption", 7995, 5145, 1380, 375);
    // Seven page buttons in the height of the original six.
    for (int i = 0; i < 7; ++i) {
        // Both byte arrays live until the end of the loop body, so the plain pointers taken from
        // them stay valid during the calls to row, which copies the text.
        const QByteArray button = "Option1_" + QByteArray::number(i);
        const QByteArray page = "Frame1_" + QByteArray::number(i);
        // The buttons stand 720 twips apart and are 700 high, which is 48 and 47 pixels, so one
        // pixel stays free between them. Button 6 starts at 45 + 4320 = 4365, or pixel 291.
        row(button.constData(), "frmOption", 90, 45 + 720 * i, 1250, 700);
        // The seven pages share one rectangle, so visibility alone decides which of them is seen.
        row(page.constData(), "frmOption", 1455, 75, 8000, 5000);
    }
    row("chkTicketPages", "Frame1_6", 330, 360, 7400, 300);
    row("cboPageSeconds", "Frame1_6", 2610, 780, 825, 300);
    row("lblTicketPagesNote", "Frame1_6", 330, 1380, 7400, 1200);
    row("Label3_0", "Frame1_0", 270, 495, 2850, 300);
    row("Text2_0", "Frame1_0", 465, 795, 6645, 315);
    row("Command3_0", "Frame1_0", 7140, 780, 735, 360);
    row("Command10_0", "Frame1_0", 495, 1200, 4425, 390);
    row("Label3_1", "Frame1_0", 285, 1875, 3765, 300);
    row("Text2_1", "Frame1_0", 480, 2130, 6645, 315);
    row("Command3_1", "Frame1_0", 7155, 2115, 735, 360);
    row("Command10_1", "Frame1_0", 525, 2535, 4425, 390);
    row("Check1", "Frame1_1", 285, 315, 2835, 210);
    row("Frame3", "Frame1_1", 135, 300, 3495, 3885);
    row("Label15", "Frame3", 105, 300, 3255, 570);
    row("Label4_1", "Frame3", 150, 990, 3150, 255);
    row("Command5_0", "Frame3", 165, 1455, 960, 270);
    row("Command5_1", "Frame3", 1215, 1455, 960, 270);
    row("Command5_2", "Frame3", 2250, 1455, 960, 270);
    row("Label4_5", "Frame3", 105, 1845, 1965, 225);
    row("Combo2", "Frame3", 135, 2130, 3270, 300);
    row("Check2", "Frame3", 165, 2670, 3210, 210);
    row("Frame4", "Frame1_1", 3720, 285, 4185, 3900);
    row("Option3_0", "Frame4", 210, 225, 3420, 195);
    row("Option3_1", "Frame4", 210, 510, 1560, 195);
    row("Frame6_0", "Frame4", 150, 840, 3915, 885);
    row("txtSelectPanel_0", "Frame6_0", 105, 480, 3225, 285);
    row("Command6_0", "Frame6_0", 3405, 465, 420, 300);
    row("Frame6_1", "Frame4", 150, 1815, 3915, 945);
    row("txtSelectPanel_1", "Frame6_1", 105, 510, 3225, 285);
    row("Command6_1", "Frame6_1", 3420, 495, 420, 300);
    row("Frame6_2", "Frame4", 150, 2880, 3930, 900);
    row("txtSelectPanel_2", "Frame6_2", 105, 480, 3225, 285);
    row("Command6_2", "Frame6_2", 3405, 480, 420, 300);
    row("Label12", "Frame1_1", 420, 4305, 5040, 195);
    row("Label5_1", "Frame1_1", 270, 4320, 7470, 570);
    row("Frame5_0", "Frame1_2", 150, 285, 7710, 825);
    row("Command8_0", "Frame5_0", 705, 390, 975, 285);
    row("Command8_1", "Frame5_0", 3270, 375, 975, 285);
    row("Command8_2", "Frame5_0", 5700, 405, 975, 285);
    row("Tav_Degit1", "Frame5_0", 6795, 390, 780, 300);
    row("Frame5_1", "Frame1_2", 150, 1245, 7755, 3060);
    row("Check3_0", "Frame5_1", 285, 435, 5100, 285);
    row("Combo4_0", "Frame5_1", 2865, 405, 825, 300);
    row("Check3_4", "Frame5_1", 5595, 450, 1245, 285);
    row("Combo4_1", "Frame5_1", 1695, 900, 825, 300);
    row("Combo4_2", "Frame5_1", 1530, 1380, 825, 300);
    row("Check3_3", "Frame5_1", 285, 1890, 5415, 285);
    row("Combo4_4", "Frame5_1", 1410, 1875, 825, 300);
    row("Combo4_3", "Frame5_1", 3270, 1860, 825, 300);
    row("Label7", "Frame5_1", 270, 2505, 6825, 390);
    row("Frame11", "Frame1_3", 330, 360, 7470, 1800);
    row("Command9_0", "Frame11", 1155, 270, 1275, 300);
    row("Command9_1", "Frame11", 3285, 255, 1275, 300);
    row("Combo3", "Frame11", 2055, 885, 3765, 300);
    row("Check4", "Frame11", 2175, 1320, 3600, 210);
    row("Frame12", "Frame1_3", 330, 2370, 7485, 2040);
    row("Combo6", "Frame12", 2160, 300, 4095, 300);
    row("Command9_2", "Frame12", 3570, 750, 1275, 300);
    row("Combo5", "Frame12", 2145, 1170, 3765, 300);
    row("Check5", "Frame12", 2175, 1605, 3600, 210);
    row("txtSelectSound_0", "Frame1_4", 2070, 285, 5385, 285);
    row("Option5_1", "Frame1_4", 210, 1080, 2655, 375);
    row("Option5_0", "Frame1_4", 2865, 1080, 2655, 375);
    row("Frame2_1", "Frame1_4", 180, 1530, 7725, 2925);
    row("Frame8", "Frame2_1", 165, 225, 7380, 660);
    row("Option2_1", "Frame2_1", 165, 1275, 7335, 450);
    row("Label1_2", "Frame2_1", 165, 1800, 1320, 975);
    row("Combo1", "Frame2_1", 240, 2115, 840, 300);
    // The same rectangle as Frame2_1 above: the two sound frames lie on top of each other, and the
    // Option5 buttons choose the one to show.
    row("Frame2_0", "Frame1_4", 180, 1530, 7725, 2925);
    row("Frame9", "Frame2_0", 255, 240, 7290, 720);
    row("Option2_3", "Frame2_0", 120, 1395, 7410, 375);
    row("Label1_7", "Frame1_4", 255, 4500, 6240, 450);
    row("chkUseSeiriPrev", "Frame1_5", 330, 225, 3210, 285);
    row("Frame10", "Frame1_5", 150, 540, 7740, 2640);
    row("Label2", "Frame10", 210, 270, 6345, 210);
    row("txtSeiriPlgDir", "Frame10", 225, 465, 6225, 300);
    row("Command1", "Frame10", 6465, 465, 525, 300);
    row("Command11", "Frame10", 7035, 465, 525, 300);
    row("List1", "Frame10", 90, 1020, 4515, 1500);
    row("txtPlginComment", "Frame10", 4665, 1005, 2955, 1515);
    row("Frame7", "Frame1_5", 150, 3285, 7740, 1635);
    row("Label14", "Frame7", 540, 810, 6945, 375);
    row("Label10", "Frame7", 2235, 1260, 1335, 285);
    row("Command7", "Frame7", 3630, 1245, 1170, 315);
}

void TestFrmOption::controlsAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QWidget* w = find<QWidget>(name);
    QVERIFY(w);
    // The parent is checked as well as the numbers, because the same numbers under another parent
    // give another place, and the control would be enabled and hidden with the wrong frame.
    QCOMPARE(w->parentWidget()->objectName(), parent);
    QCOMPARE(w->geometry(), place);
}

namespace {

// Whether the widget, drawn larger by the given amounts, puts any ink
// outside its real size: then that part of its caption is cut off on the
// screen. A widget that centres its caption vertically moves it down by half
// the extra height, which `centred` takes back.
bool InkOutside(QWidget* w, int moreWidth, int moreHeight, bool centred = false)
{
    const QSize real = w->size();
    w->resize(real.width() + moreWidth, real.height() + moreHeight);
    // Image positions are compared with widget sizes below, so the check counts on one image pixel
    // for each widget pixel.
    const QImage image = w->grab().toImage();
    // The size is put back before the pixels are looked at, so neither way out of the function
    // leaves the widget enlarged.
    w->resize(real);
    // The bottom right corner of the enlarged picture stands for the background, so it has to be a
    // spot the caption does not reach.
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    // With a real height of 20 and 30 more, a centred caption moves down by 15, so rows 15 to 34
    // count as inside and ink in any other row counts as cut off.
    const int top = centred ? moreHeight / 2 : 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inside = x < real.width() && y >= top && y < top + real.height();
            if (!inside && image.pixel(x, y) != background)
                return true;
        }
    }
    return false;
}

}  // namespace

void TestFrmOption::captionsFit()
{
    QStringList cut;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        // The wrapping classes are asked for before the general ones, so that a widget matching
        // both gets the check with more height and not the one for a single line.
        if (qobject_cast<WrapRadioButton*>(w)) {
            // This class is checked as vertically centred; the wrapping label below is taken to
            // start at the top.
            if (InkOutside(w, 0, 30, true))
                cut << name;
        } else if (qobject_cast<WrapLabel*>(w)) {
            // Wrapped: more height must show nothing more.
            if (InkOutside(w, 0, 30))
                cut << name;
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            // One line: more width must show nothing more.
            if (InkOutside(w, 60, 0))
                cut << name;
        } else if (auto* b = qobject_cast<QPushButton*>(w); b && !b->text().isEmpty()) {
            // Buttons are measured and not drawn. Wrapped text has to fit the width less 6 and the
            // height less 4: for the OK button of 92 by 25 that is 86 by 21. The rectangle is 1000
            // high so that wrapping may add as many lines as it needs.
            const QFontMetrics fm(b->font());
            const QRect need =
                fm.boundingRect(QRect(0, 0, b->width() - 6, 1000), Qt::AlignCenter | Qt::TextWordWrap, b->text());
            if (need.width() > b->width() - 6 || need.height() > b->height() - 4)
                cut << name;
        } else if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty()) {
            // The size hint is the room the text asks for, so a hint larger than the label means
            // that part of the text is lost.
            if (l->sizeHint().width() > l->width() || l->sizeHint().height() > l->height())
                cut << name;
        }
    }
    for (QGroupBox* g : form->findChildren<QGroupBox*>()) {
        // The title sits in the frame's top line, so 16 pixels of the width are kept for what
        // surrounds it.
        if (g->fontMetrics().horizontalAdvance(g->title()) + 16 > g->width())
            cut << g->objectName();
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String(", "))));
}

void TestFrmOption::stateAtCreation()
{
    QVERIFY(form->Option1[0]->isChecked());
    QCOMPARE(form->FrontPage(), 0);
    // isHidden() asks for the page's own flag. isVisible() would be false for every page here,
    // because the dialog itself is not shown.
    QVERIFY(!form->Frame1[0]->isHidden());
    for (int i = 1; i < 6; ++i)
        QVERIFY(form->Frame1[i]->isHidden());

    QVERIFY(form->Check1->isChecked());
    QVERIFY(form->Frame3->isEnabled());
    // These three come from the dialog's start-up and not from the defaults of Settings;
    // defaultsOfAFreshDialog has to put the same numbers into its expected values.
    QCOMPARE(form->Command5[0]->Color(), 0x00008000u);
    QCOMPARE(form->Command5[1]->Color(), 0x0000C000u);
    QCOMPARE(form->Command5[2]->Color(), 0x00C0FFC0u);
    QVERIFY(form->Option3[0]->isChecked());
    // One array covers several independent groups of buttons, so 0, 7, 3 and 4 can be checked at
    // the same time.
    for (int i : {7, 3, 4})
        QVERIFY(form->Option3[i]->isChecked());
    for (QGroupBox* f : form->Frame6) {
        QVERIFY(f->isHidden());
        QVERIFY(!f->isEnabled());
    }

    for (int i = 0; i < 5; ++i)
        QVERIFY(!form->Check3[i]->isChecked());
    for (QComboBox* c : form->Combo4)
        QVERIFY(!c->isEnabled());
    // This box depends on Check3[0], which is clear in a new dialog, and so it starts disabled
    // like the lists.
    QVERIFY(!form->Check3[4]->isEnabled());

    QVERIFY(form->Option5[1]->isChecked());
    QCOMPARE(form->FrontSoundFrame(), 1);
    QVERIFY(!form->Frame2[1]->isHidden());
    QVERIFY(form->Frame2[0]->isHidden());
    QVERIFY(form->Option6[1]->isChecked());
    // Option2 is two pairs, 0 with 1 in one sound frame and 2 with 3 in the other, so a button of
    // each pair is checked.
    QVERIFY(form->Option2[0]->isChecked());
    QVERIFY(form->Option7[0]->isChecked());
    QVERIFY(form->Option2[2]->isChecked());

    QVERIFY(!form->chkUseSeiriPrev->isChecked());
    for (QGroupBox* f : {form->Frame10, form->Frame7}) {
        QVERIFY(f->isHidden());
        QVERIFY(!f->isEnabled());
    }
    QVERIFY(form->Option4[0]->isChecked());
    QCOMPARE(form->Label10->text(), QStringLiteral("2025/03/07"));
    QVERIFY(form->txtPlginComment->isReadOnly());

    Tav_Degit* preview = form->Tav_Degit1;
    QCOMPARE(preview->DegitSize(), qint16(0));
    QCOMPARE(preview->Value(), QVariant(QStringLiteral("123")));
    // The preview shows a value and colours of its own here; the colours of the Command8 buttons
    // reach it later, through a click or a restore.
    QVERIFY(!preview->UserSet());
    QCOMPARE(preview->BackColor(), 0x00808080u);
    QCOMPARE(preview->BaseForeColor(), 0x00969696u);
    QCOMPARE(preview->DegitForeColor(), 0x0072D2F8u);
    // The slot numbers skip 2, so code that loops over either array has to leave that slot out or
    // check for null.
    QVERIFY(form->txtSelectSound[2] == nullptr);
    QVERIFY(form->cmdSelectSound[2] == nullptr);
}

void TestFrmOption::listsAtCreation()
{
    for (int i = 0; i < 4; ++i) {
        QComboBox* c = form->Combo4[i];
        // Text and position differ by one: position 0 reads 1 and position 29 reads 30. The
        // settings hold the position, which is why a cell value of 30 is refused.
        QCOMPARE(c->count(), 30);
        QCOMPARE(c->itemText(0), QStringLiteral("1"));
        QCOMPARE(c->itemText(29), QStringLiteral("30"));
        QCOMPARE(c->currentIndex(), 0);
    }
    // These two lists choose a column and not a cell, so they run to 150 entries, with positions 0
    // to 149.
    for (QComboBox* c : {form->Combo4[4], form->Combo1}) {
        QCOMPARE(c->count(), 150);
        QCOMPARE(c->itemText(8), QStringLiteral("9"));
        QCOMPARE(c->itemText(149), QStringLiteral("150"));
        QCOMPARE(c->currentIndex(), 0);
    }
    QCOMPARE(form->Combo3->count(), 5);
    QCOMPARE(form->Combo3->itemText(2), QStringLiteral("漢字はゴシック、それ以外は明朝"));
    QCOMPARE(form->Combo6->count(), 3);
    QCOMPARE(form->Combo6->itemText(1), QStringLiteral("「次は」を表示（「は」が小さい）"));
    QCOMPARE(form->Combo5->count(), 4);
    QCOMPARE(form->Combo5->itemText(3), QStringLiteral("「は」だけゴシック体"));
    // -1 means that nothing is selected. GetOptionInfo stores it as it is, so the board can be
    // handed -1 for these three lists.
    for (QComboBox* c : {form->Combo3, form->Combo5, form->Combo6})
        QCOMPARE(c->currentIndex(), -1);
}

void TestFrmOption::addComboItemTexts()
{
    // labelStyle stores the position in this list, so the order matters as much as the texts.
    // Moving an entry would change the meaning of saved settings. The twelve entries have
    // positions 0 to 11.
    const QStringList expected = {
        QStringLiteral("1,2,3... 30 （既定の表示）"), QStringLiteral("0,1,2... 29"),
        QStringLiteral("「なし」、1,2... 29"),        QStringLiteral("「なし」、2,3... 30"),
        QStringLiteral("「無券」、1,2... 29"),        QStringLiteral("「無券」、2,3... 30"),
        QStringLiteral("「券なし」、1,2... 29"),      QStringLiteral("「券なし」、2,3... 30"),
        QStringLiteral("「券無し」、1,2... 29"),      QStringLiteral("「券無し」、2,3... 30"),
        QStringLiteral("(無地)、1,2... 29"),          QStringLiteral("(無地)、2,3... 30"),
    };
    QStringList items;
    for (int i = 0; i < form->Combo2->count(); ++i)
        items << form->Combo2->itemText(i);
    QCOMPARE(items, expected);
    QCOMPARE(form->Combo2->currentIndex(), 0);
}

void TestFrmOption::pageButtonsSwitchPages_data()
{
    QTest::addColumn<int>("page");
    for (int i : {3, 1, 5, 2, 6, 4, 0})
        QTest::newRow(qPrintable(QString::number(i))) << i;
}

void TestFrmOption::pageButtonsSwitchPages()
{
    QFETCH(int, page);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Page 0 is in front already in a new dialog, so another page is opened first; otherwise the
    // click on button 0 would prove nothing.
    if (page == 0)
        QTest::mouseClick(form->Option1[2], Qt::LeftButton);
    QTest::mouseClick(form->Option1[page], Qt::LeftButton);
    QCOMPARE(form->FrontPage(), page);
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(form->Option1[i]->isChecked(), i == page);
        QCOMPARE(form->Frame1[i]->isVisible(), i == page);
    }
    // The page in front is the one drawn at its place.
    const QPoint centre = form->Frame1[page]->geometry().center();
    // childAt() returns the innermost widget at the point, so either the page itself or something
    // inside it shows that no other page covers this one.
    QCOMPARE(form->childAt(centre) == form->Frame1[page] || form->Frame1[page]->isAncestorOf(form->childAt(centre)),
             true);
}

void TestFrmOption::returnPressesTheFocusedButton()
{
    form->show();
    form->activateWindow();
    // Key focus needs an active window, so the test waits for that before it sets the focus and
    // sends keys.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // A page button, as Space would, and the dialog stays open.
    form->Option1[4]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->Option1[4], Qt::Key_Return);
    QCOMPARE(form->FrontPage(), 4);
    QVERIFY(form->isVisible());
    // OK closes it.
    form->Command4->setFocus(Qt::TabFocusReason);
    // The same key on OK does what a click on OK does, so the dialog hides and its result reads
    // Accepted.
    QTest::keyClick(form->Command4, Qt::Key_Return);
    QVERIFY(form->isHidden());
    QCOMPARE(form->result(), int(QDialog::Accepted));
}

void TestFrmOption::soundFrameButtons()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Page 4 has to come to the front first: the sound frames are inside it, and isVisible() is
    // false for anything inside a hidden page.
    QTest::mouseClick(form->Option1[4], Qt::LeftButton);
    QTest::mouseClick(form->Option5[0], Qt::LeftButton);
    QCOMPARE(form->FrontSoundFrame(), 0);
    QVERIFY(form->Frame2[0]->isVisible());
    QVERIFY(!form->Frame2[1]->isVisible());
    QVERIFY(!form->Option5[1]->isChecked());
    QTest::mouseClick(form->Option5[1], Qt::LeftButton);
    QCOMPARE(form->FrontSoundFrame(), 1);
    QVERIFY(form->Frame2[1]->isVisible());
    QVERIFY(!form->Frame2[0]->isVisible());
}

void TestFrmOption::check1EnablesTheLabelGroup()
{
    form->show();
    QTest::mouseClick(form->Option1[1], Qt::LeftButton);
    // The click goes 6 pixels in from the left edge, onto the box itself. The widget may be wider
    // than its caption, and a click beyond the caption would not toggle it.
    QTest::mouseClick(form->Check1, Qt::LeftButton, {}, QPoint(6, form->Check1->height() / 2));
    QVERIFY(!form->Check1->isChecked());
    QVERIFY(!form->Frame3->isEnabled());
    // Disabled through its parent: Frame3 takes its children with it and gives them back when it
    // is enabled, without a change to their own flags.
    QVERIFY(!form->Combo2->isEnabled());
    // The box is a child of the page and not of Frame3, so it stays usable and can switch the
    // frame on again.
    QVERIFY(form->Check1->isEnabled());
    QTest::mouseClick(form->Check1, Qt::LeftButton, {}, QPoint(6, form->Check1->height() / 2));
    QVERIFY(form->Frame3->isEnabled());
}

void TestFrmOption::check3EnablesItsLists_data()
{
    QTest::addColumn<int>("index");
    // Names everything the box at index governs. Box 0 governs a list and a further box, and box 3
    // governs two lists.
    QTest::addColumn<QStringList>("enabled");
    QTest::newRow("stop order") << 0 << QStringList{"Combo4_0", "Check3_4"};
    QTest::newRow("ticket number") << 1 << QStringList{"Combo4_1"};
    QTest::newRow("route number") << 2 << QStringList{"Combo4_2"};
    QTest::newRow("data column") << 3 << QStringList{"Combo4_3", "Combo4_4"};
}

void TestFrmOption::check3EnablesItsLists()
{
    QFETCH(int, index);
    QFETCH(QStringList, enabled);
    // The full set is compared after each click, so a box that also switches something belonging
    // to another box is found.
    const QStringList all = {"Combo4_0", "Combo4_1", "Combo4_2", "Combo4_3", "Combo4_4", "Check3_4"};
    form->show();
    QTest::mouseClick(form->Option1[2], Qt::LeftButton);
    QCheckBox* box = form->Check3[index];
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QVERIFY(box->isChecked());
    for (const QString& name : all)
        QCOMPARE(find<QWidget>(name)->isEnabled(), enabled.contains(name));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    for (const QString& name : all)
        QVERIFY(!find<QWidget>(name)->isEnabled());
}

void TestFrmOption::clearedCheck3KeepsPositions()
{
    form->Check3[3]->setChecked(true);
    form->Combo4[3]->setCurrentIndex(5);
    form->Combo4[4]->setCurrentIndex(120);
    form->Check3[3]->setChecked(false);
    QVERIFY(!form->Combo4[3]->isEnabled());
    QVERIFY(!form->Combo4[4]->isEnabled());
    Settings s;
    // Reads each list's position without asking whether the list is enabled, so 5 and 120 come
    // back although showDataColumn is 0.
    form->GetOptionInfo(s);
    QCOMPARE(s.digits.showDataColumn, qint16(0));
    QCOMPARE(s.digits.dataColumnCell, qint16(5));
    QCOMPARE(s.digits.dataColumn, qint16(120));
    // OK takes the position of a disabled list into the store as well.
    form->Command4_Click();
    QCOMPARE(form->Options().Combo4(4), 120);
}

void TestFrmOption::perStatePanelFrames()
{
    form->show();
    QTest::mouseClick(form->Option1[1], Qt::LeftButton);
    QTest::mouseClick(form->Option3[1], Qt::LeftButton, {}, QPoint(6, form->Option3[1]->height() / 2));
    QVERIFY(form->Option3[1]->isChecked());
    for (QGroupBox* f : form->Frame6) {
        QVERIFY(f->isVisible());
        QVERIFY(f->isEnabled());
    }
    // As they were left: "内蔵" in each at first.
    QVERIFY(form->Option3[7]->isChecked() && form->Option3[3]->isChecked() && form->Option3[4]->isChecked());

    // One choice and one path are changed before the frames are hidden, to show that hiding and
    // disabling them does not reset what they hold.
    QTest::mouseClick(form->Option3[5], Qt::LeftButton, {}, QPoint(6, form->Option3[5]->height() / 2));
    form->txtSelectPanel[2]->setText(QStringLiteral("/p/on2.jpg"));
    QTest::mouseClick(form->Option3[0], Qt::LeftButton, {}, QPoint(6, form->Option3[0]->height() / 2));
    for (QGroupBox* f : form->Frame6) {
        QVERIFY(!f->isVisible());
        QVERIFY(!f->isEnabled());
    }
    QVERIFY(form->Option3[5]->isChecked());
    QCOMPARE(form->txtSelectPanel[2]->text(), QStringLiteral("/p/on2.jpg"));
}

void TestFrmOption::previewCheckShowsItsFrames()
{
    form->show();
    QTest::mouseClick(form->Option1[5], Qt::LeftButton);
    QCheckBox* box = form->chkUseSeiriPrev;
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    // Both flags are checked, because a frame that is shown but still disabled would look right
    // and take no input.
    for (QGroupBox* f : {form->Frame10, form->Frame7}) {
        QVERIFY(f->isVisible());
        QVERIFY(f->isEnabled());
    }
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    for (QGroupBox* f : {form->Frame10, form->Frame7}) {
        QVERIFY(!f->isVisible());
        QVERIFY(!f->isEnabled());
    }
}

void TestFrmOption::roundTripThroughControls()
{
    // The comparison has force where these values differ from the defaults, since a field skipped
    // on the way would still hold its default.
    const Settings s = EveryFieldChanged();
    QCOMPARE(form->SetOptionInfo(s), std::nullopt);

    // Through the real controls, not a copy kept aside.
    QCOMPARE(form->Text2[0]->text(), s.folders.fareFolder);
    // The cast gives both sides the same type: the field is a qint16 and currentIndex() an int.
    QCOMPARE(form->Combo2->currentIndex(), int(s.boardPanel.labelStyle));
    QCOMPARE(form->Command8[2]->Color(), s.digits.digitLitColor);
    QCOMPARE(form->Combo4[4]->currentIndex(), int(s.digits.dataColumn));
    QCOMPARE(form->Combo3->currentIndex(), int(s.stopName.stopFontMode));
    QCOMPARE(form->Combo1->currentIndex(), int(s.sound.stepColumn));
    QVERIFY(form->Option4[1]->isChecked());
    QCOMPARE(form->Label10->text(), s.preview.fixedDate);

    Settings back;
    form->GetOptionInfo(back);
    QVERIFY(SameOptionBlocks(back, s));

    // And again from the defaults, so every field goes both ways.
    Settings defaults;
    // Only the fixed date departs from the defaults here; it takes the text that a new dialog
    // shows.
    defaults.preview.fixedDate = QStringLiteral("2025/03/07");
    QCOMPARE(form->SetOptionInfo(defaults), std::nullopt);
    Settings again;
    form->GetOptionInfo(again);
    QVERIFY(SameOptionBlocks(again, defaults));
}

void TestFrmOption::everyFieldChangedComesBack()
{
    // Every field the description holds, into the controls and back, then
    // through the file into a fresh dialog and the windows' side.
    const Settings s = EveryFieldChanged();
    QCOMPARE(form->SetOptionInfo(s), std::nullopt);
    Settings back;
    form->GetOptionInfo(back);
    QVERIFY(SameOptionBlocks(back, s));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("karuteo.in4"));
    // Custom colours go around SetOptionInfo and GetOptionInfo, whose visitors do nothing for raw
    // fields, so they are set here and read back below by calls of their own.
    form->SetCustomColors(s.customColors);
    DialogHost host(*form);
    // Cells, panel state and board position are not the dialog's, so the host has to supply them
    // for the save.
    host.cells = s.cells;
    host.panel = s.controlPanel;
    host.board = s.boardPosition;
    QCOMPARE(SettingsIo::SaveSettings(host, path), std::nullopt);

    // A second dialog on the same doubles. It starts from its own defaults, so what it holds after
    // the load can only have come through the file.
    frmOption fresh(&target, &pickers, &clock);
    DialogHost restored(fresh);
    QCOMPARE(SettingsIo::LoadSettings(restored, path), std::nullopt);
    QVERIFY(restored.errors.isEmpty());
    Settings again;
    fresh.GetOptionInfo(again);
    // Puts the parts that GetOptionInfo leaves out back in, from the dialog and the host, so that
    // one complete Settings can be compared field by field.
    again.customColors = fresh.CustomColors();
    again.cells = restored.cells;
    again.controlPanel = restored.panel;
    again.boardPosition = restored.board;
    QCOMPARE(FieldTexts(again), FieldTexts(s));
}

void TestFrmOption::defaultsOfAFreshDialog()
{
    // The dialog holds the file's defaults, except the label colours, which
    // the start-up sets, and the fixed date, which is today.
    Settings s;
    form->GetOptionInfo(s);
    Settings expected;
    expected.boardPanel.labelColorOff = 0x00008000;
    expected.boardPanel.labelColorOn1 = 0x0000C000;
    expected.boardPanel.labelColorOn2 = 0x00C0FFC0;
    expected.preview.fixedDate = QStringLiteral("2025/03/07");
    QVERIFY(SameOptionBlocks(s, expected));
}

void TestFrmOption::setOptionInfoRunsReactions()
{
    Settings s = EveryFieldChanged();
    // One of the four boxes is switched off to show that each list follows its own box: Combo4[1]
    // stays disabled while 0, 2, 3 and 4 are enabled.
    s.digits.showTicketNumber = 0;
    QCOMPARE(form->SetOptionInfo(s), std::nullopt);
    // These settings clear Check1, and the frame follows just as it does after a click.
    QVERIFY(!form->Frame3->isEnabled());
    QVERIFY(form->Combo4[0]->isEnabled());
    QVERIFY(form->Check3[4]->isEnabled());
    QVERIFY(!form->Combo4[1]->isEnabled());
    QVERIFY(form->Combo4[2]->isEnabled());
    QVERIFY(form->Combo4[3]->isEnabled());
    QVERIFY(form->Combo4[4]->isEnabled());
    for (QGroupBox* f : form->Frame6) {
        QVERIFY(!f->isHidden());
        QVERIFY(f->isEnabled());
    }
    QVERIFY(!form->Frame10->isHidden());
    QVERIFY(!form->Frame7->isHidden());

    // A value equal to the current one runs nothing: Frame3 stays as it is
    // even when it was put out of step with its box by hand.
    form->Frame3->setEnabled(true);
    // setChecked() sends no signal when the state stays the same, so the reaction that would
    // disable the frame again is not run.
    QCOMPARE(form->SetOptionInfo(s), std::nullopt);
    QVERIFY(form->Frame3->isEnabled());
}

void TestFrmOption::setOptionInfoReappliesBacklightAndPreview()
{
    // The second panel button is selected, so the log below must read 1. A fixed 0 in the dialog
    // would be noticed.
    target.console.backlight = {false, true, false};
    const Settings s = EveryFieldChanged();
    QCOMPARE(form->SetOptionInfo(s), std::nullopt);
    // A single entry: restoring reapplies the backlight once its block is in place, while label,
    // digit and stop-name colours wait for SetProp().
    QCOMPARE(target.log, QStringList{QStringLiteral("backlight 1")});
    QCOMPARE(form->Tav_Degit1->BackColor(), s.digits.digitBackColor);
    QCOMPARE(form->Tav_Degit1->BaseForeColor(), s.digits.digitUnlitColor);
    QCOMPARE(form->Tav_Degit1->DegitForeColor(), s.digits.digitLitColor);

    // No panel button selected counts as ON2.
    target.log.clear();
    target.console.backlight = {false, false, false};
    // Two blocks are enough, because the backlight is applied at the end of the second one.
    QCOMPARE(form->SetOptionInfo(s, 2), std::nullopt);
    QCOMPARE(target.log, QStringList{QStringLiteral("backlight 2")});
}

void TestFrmOption::bothOptionsCleared()
{
    Settings s;
    // Clicking cannot bring about a pair with both buttons clear, since they exclude each other,
    // but settings can hold it. The dialog has to show it and give it back unchanged.
    s.sound.stepAlways = false;
    s.sound.stepByColumn = false;
    s.preview.dateEachPrint = false;
    QCOMPARE(form->SetOptionInfo(s), std::nullopt);
    QVERIFY(!form->Option2[0]->isChecked());
    QVERIFY(!form->Option2[1]->isChecked());
    QVERIFY(!form->Option4[0]->isChecked() && !form->Option4[1]->isChecked() && !form->Option4[2]->isChecked());
    // -1 stands for no button. 0 would mean the first button and so could not be told apart from a
    // real choice.
    QCOMPARE(form->Options().TicketDateMode(), -1);
    Settings back;
    form->GetOptionInfo(back);
    QVERIFY(!back.sound.stepAlways && !back.sound.stepByColumn);
    QVERIFY(!back.preview.dateEachPrint);

    // Both selected: the later one wins, as setting it clears the other.
    s.boardPanel.panelAuto = true;
    s.boardPanel.panelPerState = true;
    QCOMPARE(form->SetOptionInfo(s), std::nullopt);
    QVERIFY(!form->Option3[0]->isChecked());
    QVERIFY(form->Option3[1]->isChecked());
}

void TestFrmOption::refusedValue_data()
{
    // Blocks are counted from 1 in the order they are restored; the field number picks one of the
    // cases in refusedValue().
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("field");
    // The upper values lie just past the end of their lists: positions end at 11 for label styles,
    // 29 for cells, 149 for columns, 4 for font modes and 2 for tsugiwa modes. A check box takes 0
    // or 1.
    QTest::addColumn<int>("value");
    // field: which value of the block is spoilt
    QTest::newRow("label style 12") << 2 << 0 << 12;
    QTest::newRow("label style -2") << 2 << 0 << -2;
    QTest::newRow("check value 2") << 2 << 1 << 2;
    QTest::newRow("stop order cell 30") << 3 << 0 << 30;
    QTest::newRow("data column 150") << 3 << 1 << 150;
    QTest::newRow("font mode 5") << 4 << 0 << 5;
    QTest::newRow("tsugiwa mode 3") << 4 << 1 << 3;
    QTest::newRow("step column 150") << 5 << 0 << 150;
    QTest::newRow("preview check -1") << 6 << 0 << -1;
}

void TestFrmOption::refusedValue()
{
    QFETCH(int, block);
    QFETCH(int, field);
    QFETCH(int, value);
    Settings s = EveryFieldChanged();
    // The plug-in is loaded once the preview block is whole, which happens in none of the rows, so
    // this path is not tried.
    s.preview.pluginPath = QStringLiteral("/no/such.4SP");
    const qint16 v = qint16(value);
    // Block and field are folded into one number: block 3, field 1 is case 31, the data column.
    switch (block * 10 + field) {
        case 20:
            s.boardPanel.labelStyle = v;
            break;
        case 21:
            s.boardPanel.labelZeroPad = v;
            break;
        case 30:
            s.digits.stopOrderCell = v;
            break;
        case 31:
            s.digits.dataColumn = v;
            break;
        case 40:
            s.stopName.stopFontMode = v;
            break;
        case 41:
            s.stopName.tsugiwaMode = v;
            break;
        case 50:
            s.sound.stepColumn = v;
            break;
        case 60:
            s.preview.usePreview = v;
            break;
    }
    const std::optional<SettingsFailure> failure = form->SetOptionInfo(s);
    QVERIFY(failure.has_value());
    // The same code and text reach the user when a settings file holds such a value;
    // saveAndRestoreThroughTheFile expects the identical message.
    QCOMPARE(failure->code, 380);
    QCOMPARE(failure->MessageText(), QStringLiteral("エラー Code:380\r\n内容:プロパティの値が不正です。"));

    // What came before the refused value stays set; nothing after it is.
    QCOMPARE(form->Text2[1]->text(), s.folders.announceFolder);
    QCOMPARE(form->Command5[0]->Color(), s.boardPanel.labelColorOff);  // before every spoilt field of block 2
    // This path comes after both spoilt fields of block 2, so it is still empty when that block
    // fails and filled when a later one does.
    QCOMPARE(form->txtSelectPanel[0]->text().isEmpty(), block <= 2);
    // The backlight is applied after block 2 is whole, so a failure inside that block leaves no
    // entry.
    QCOMPARE(target.log.contains(QStringLiteral("backlight 0")), block > 2);
    // Block 3 sets its colours before its positions, so the button has the new colour even when
    // block 3 itself fails. The preview digit is refreshed after the whole block, which is why the
    // next line asks for more than 3 and this one for 3 or more.
    QCOMPARE(form->Command8[0]->Color() == s.digits.digitBackColor, block >= 3);
    QCOMPARE(form->Tav_Degit1->BackColor() == s.digits.digitBackColor, block > 3);
    // The same split in block 4: the back colour stands before both spoilt fields and Check5 after
    // them.
    QCOMPARE(form->Command9[0]->Color() == s.stopName.stopBackColor, block >= 4);
    QCOMPARE(form->Check5->isChecked(), block > 4);
    // In block 5 the first sound comes before the spoilt step column and slot 6 after it.
    QCOMPARE(form->txtSelectSound[0]->text() == s.sound.routeSetSound, block >= 5);
    QCOMPARE(form->txtSelectSound[6]->text() == s.sound.preSound3, block > 5);
    // Block 6 is not completed in any row. Even its own row stops at the preview box, ahead of the
    // date choice and the date.
    QCOMPARE(form->Option4[1]->isChecked(), false);
    QVERIFY(form->Label10->text() != s.preview.fixedDate);
}

void TestFrmOption::fewerBlocks()
{
    const Settings s = EveryFieldChanged();
    // The second argument is how many blocks to take, counted from the front; 1 takes the folders
    // alone.
    QCOMPARE(form->SetOptionInfo(s, 1), std::nullopt);
    QCOMPARE(form->Text2[0]->text(), s.folders.fareFolder);
    // Block 2 of these settings would clear this box, so its tick shows that the block was left
    // out.
    QVERIFY(form->Check1->isChecked());
    QVERIFY(target.log.isEmpty());

    // Four blocks end with the stop name, so the sounds and the preview keep the values of a new
    // dialog.
    QCOMPARE(form->SetOptionInfo(s, 4), std::nullopt);
    QCOMPARE(form->Combo6->currentIndex(), int(s.stopName.tsugiwaMode));
    QCOMPARE(form->txtSelectSound[0]->text(), QString());
    QVERIFY(!form->chkUseSeiriPrev->isChecked());
}

void TestFrmOption::setOptionInfoLoadsThePlugin()
{
    QTemporaryDir dir;
    Settings s;
    s.preview.pluginPath = WritePlugin(dir, QStringLiteral("test.4SP"), 2);
    QVERIFY(!s.preview.pluginPath.isEmpty());
    QCOMPARE(form->SetOptionInfo(s), std::nullopt);
    QCOMPARE(form->txtSeiriPlgDir->text(), s.preview.pluginPath);
    QCOMPARE(form->List1->count(), 6);
    QCOMPARE(form->List1->item(0)->text(), QStringLiteral("日付の印字 ---> 可能"));
    QCOMPARE(form->List1->item(5)->text(), QStringLiteral("社名切り替え:---> 可能"));
    QVERIFY(form->txtPlginComment->toPlainText().contains(QStringLiteral("試験用の整理券です。")));
    QCOMPARE(target.console.names, (QStringList{QStringLiteral("会社1"), QStringLiteral("会社2")}));
    // The names are filled in without choosing one, so the panel keeps -1 until the user picks.
    QCOMPARE(target.console.chosen, -1);
    QVERIFY(target.log.contains(QStringLiteral("preview 96x116")));

    // A saved plug-in that no longer loads says nothing and keeps its path.
    init();
    // A path in the same folder to which no file was written. Keeping it in the box means that
    // saving the settings again writes the same path.
    s.preview.pluginPath = dir.filePath(QStringLiteral("gone.4SP"));
    QCOMPARE(form->SetOptionInfo(s), std::nullopt);
    QCOMPARE(form->txtSeiriPlgDir->text(), s.preview.pluginPath);
    QCOMPARE(form->List1->count(), 0);
}

void TestFrmOption::setPropCalls()
{
    const Settings s = EveryFieldChanged();
    QCOMPARE(form->SetOptionInfo(s), std::nullopt);
    // The settings above cleared this box; ticked again, it makes the labels appear with visible 1
    // in the expected lines.
    form->Check1->setChecked(true);
    // SetOptionInfo has already logged a backlight entry, which does not belong to the sequence
    // compared below.
    target.log.clear();
    // OK reads the controls into the store and then applies the store, so the box ticked by hand
    // counts as well.
    form->Command4_Click();

    const auto hex = [](quint32 c) { return QString::number(c, 16); };
    const DigitSettings& d = s.digits;
    const QString digits = hex(d.digitBackColor) + u' ' + hex(d.digitUnlitColor) + u' ' + hex(d.digitLitColor);
    const StopNameSettings& n = s.stopName;
    // The complete log is compared, so the order is fixed along with the content: visibility,
    // style, label colours, cells, the two time displays, the stop name and at last the backlight.
    QStringList expected;
    for (int i = 1; i <= 30; ++i)
        expected << QStringLiteral("label %1 visible 1").arg(i);
    expected << QStringLiteral("style %1 %2").arg(s.boardPanel.labelStyle).arg(s.boardPanel.labelZeroPad);
    for (int i = 1; i <= 30; ++i)
        expected << QStringLiteral("label %1 color %2").arg(i).arg(hex(s.boardPanel.labelColorOff));
    for (int i = 1; i <= 30; ++i)
        expected << QStringLiteral("degit %1 %2").arg(i).arg(digits);
    // Both time displays take the same three colours as the cells.
    expected << QStringLiteral("time 0 ") + digits << QStringLiteral("time 1 ") + digits;
    expected << QStringLiteral("chimei back ") + hex(n.stopBackColor)
             << QStringLiteral("chimei fore ") + hex(n.stopForeColor)
             << QStringLiteral("chimei font %1").arg(n.stopFontMode) << QStringLiteral("chimei bold 1")
             << QStringLiteral("tsugiwa mode %1").arg(n.tsugiwaMode)
             << QStringLiteral("tsugiwa color ") + hex(n.tsugiwaColor)
             << QStringLiteral("tsugiwa font %1").arg(n.tsugiwaFontMode) << QStringLiteral("tsugiwa bold 1");
    // 0 because init() selects the first panel button; for the same reason the labels above are
    // expected in labelColorOff.
    expected << QStringLiteral("backlight 0");
    QCOMPARE(target.log, expected);
}

void TestFrmOption::setPropLabelColourByBacklight_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("color");
    QTest::addColumn<int>("state");
    QTest::newRow("OFF") << 0 << "ffffff" << 0;
    QTest::newRow("ON1") << 1 << "c0ffc0" << 1;
    QTest::newRow("ON2") << 2 << "40ffc0" << 2;
    // Without a selected button the two rules part: the labels get colour 0, while the backlight
    // counts as state 2. Anyone joining the two lookups has to keep this row true.
    QTest::newRow("none") << -1 << "0" << 2;
}

void TestFrmOption::setPropLabelColourByBacklight()
{
    QFETCH(int, selected);
    QFETCH(QString, color);
    QFETCH(int, state);
    form->Command5[0]->SetColor(0x00FFFFFF);
    form->Command5[1]->SetColor(0x00C0FFC0);
    form->Command5[2]->SetColor(0x0040FFC0);
    // -1 equals none of the three indices, so all three buttons come out unselected.
    target.console.backlight = {selected == 0, selected == 1, selected == 2};
    form->Command4_Click();
    // Counts one colour line for each of the 30 labels; label 17 then stands as a sample for the
    // value itself.
    QCOMPARE(target.log.filter(QRegularExpression(QStringLiteral("^label \\d+ color "))).size(), 30);
    QCOMPARE(target.log.filter(QStringLiteral("label 17 color ")),
             QStringList{QStringLiteral("label 17 color ") + color});
    QCOMPARE(target.log.last(), QStringLiteral("backlight %1").arg(state));
}

void TestFrmOption::setPropHiddenLabelsAndNoSelection()
{
    form->Check1->setChecked(false);
    form->Command4_Click();
    // Hiding takes an explicit call for each of the 30 labels, since any of them may have been
    // visible before.
    QCOMPARE(target.log.filter(QStringLiteral(" visible 0")).size(), 30);
    QVERIFY(target.log.filter(QStringLiteral(" visible 1")).isEmpty());
    // Captions are still set by the style.
    QVERIFY(target.log.contains(QStringLiteral("style 0 0")));
    // The three stop-name lists without selection pass -1.
    QVERIFY(target.log.contains(QStringLiteral("chimei font -1")));
    QVERIFY(target.log.contains(QStringLiteral("tsugiwa mode -1")));
    QVERIFY(target.log.contains(QStringLiteral("tsugiwa font -1")));
    QVERIFY(target.log.contains(QStringLiteral("chimei bold 0")));
}

void TestFrmOption::okClosesAndApplies()
{
    // exec() blocks in an event loop of its own, so the click is queued beforehand and runs once
    // that loop has started.
    QTimer::singleShot(0, this, [this] {
        QVERIFY(form->isVisible());
        QTest::mouseClick(form->Command4, Qt::LeftButton);
    });
    const int result = form->exec();
    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(!form->isVisible());
    // 30 visibilities, 1 style, 30 label colours, 30 cells, 2 time displays, 8 stop-name calls and
    // 1 backlight: 102 lines, so applying twice would be noticed.
    QCOMPARE(target.log.size(), 30 + 1 + 30 + 30 + 2 + 8 + 1);
    QCOMPARE(target.log.last(), QStringLiteral("backlight 0"));

    // Shown again, the controls still hold their values.
    form->Text2[0]->setText(QStringLiteral("/kept"));
    QTimer::singleShot(0, this, [this] { QTest::mouseClick(form->Command4, Qt::LeftButton); });
    form->exec();
    QCOMPARE(form->Text2[0]->text(), QStringLiteral("/kept"));
}

void TestFrmOption::escapeAndCloseDoNothing()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTest::keyClick(form.get(), Qt::Key_Escape);
    QVERIFY(form->isVisible());
    // Sent to a text box as well, because a key that the focused child does not use travels up to
    // the dialog.
    QTest::keyClick(form->Text2[0], Qt::Key_Escape);
    QVERIFY(form->isVisible());
    // QDialog answers Escape by calling reject(), so the direct call has to leave the dialog open
    // too.
    form->reject();
    QVERIFY(form->isVisible());
    // close() returns false when the close event is refused.
    QVERIFY(!form->close());
    QVERIFY(form->isVisible());
    // Enter in a text box presses no button.
    QTest::keyClick(form->Text2[0], Qt::Key_Return);
    QVERIFY(form->isVisible());
    // An empty call list and an empty log show that Enter set off neither a picker button nor OK.
    QVERIFY(pickers.calls.isEmpty());
    QVERIFY(target.log.isEmpty());
}

void TestFrmOption::optionsReadTheStoreAfterOk()
{
    // The engine reads the store, which the controls reach on OK only.
    const OptionsView& o = form->Options();
    form->Text2[0]->setText(QStringLiteral("/f"));
    form->Text2[1]->setText(QStringLiteral("/a"));
    for (int slot = 0; slot <= 10; ++slot) {
        // Slot 2 has no text box, so its pointer is null.
        if (slot != 2)
            form->txtSelectSound[slot]->setText(QStringLiteral("snd%1").arg(slot));
    }
    form->Option2[1]->setChecked(true);
    form->Combo1->setCurrentIndex(9);
    // The two wait pairs start in opposite positions: Option6 on button 1 and Option7 on button 0.
    // Choosing the other button in each turns StepWait() to true and PreWait() to false.
    form->Option6[0]->setChecked(true);
    form->Option2[3]->setChecked(true);
    form->Option7[1]->setChecked(true);
    form->Check3[2]->setChecked(true);
    form->Combo4[2]->setCurrentIndex(11);
    form->chkUseSeiriPrev->setChecked(true);
    form->txtSeiriPlgDir->setText(QStringLiteral("/p.4SP"));
    form->Combo6->setCurrentIndex(1);
    form->Option4[2]->setChecked(true);

    // The same reference is read before and after OK. Here it still gives the values of a new
    // dialog, although the controls have changed.
    QCOMPARE(o.FareFolder(), QString());
    QCOMPARE(o.SoundFile(0), QString());
    QVERIFY(o.StepAlways());
    QCOMPARE(o.StepColumnPosition(), 0);
    QVERIFY(!o.StepWait());
    QVERIFY(o.PreAlways());
    QVERIFY(o.PreWait());
    QVERIFY(!o.Check3(2));
    QCOMPARE(o.Combo4(2), 0);
    QVERIFY(!o.UseTicketPreview());
    QCOMPARE(o.PluginPath(), QString());
    QCOMPARE(o.TsugiwaModeOption(), -1);
    QCOMPARE(o.TicketDateMode(), 0);

    form->Command4_Click();
    QCOMPARE(o.FareFolder(), QStringLiteral("/f"));
    QCOMPARE(o.AnnounceFolder(), QStringLiteral("/a"));
    // Slot 2, which has no control, reads as empty text, and so does slot 11 just past the last
    // one.
    for (int slot = 0; slot <= 10; ++slot)
        QCOMPARE(o.SoundFile(slot), slot == 2 ? QString() : QStringLiteral("snd%1").arg(slot));
    QCOMPARE(o.SoundFile(11), QString());
    QVERIFY(!o.StepAlways());
    QCOMPARE(o.StepColumnPosition(), 9);
    QVERIFY(o.StepWait());
    QVERIFY(!o.PreAlways());
    QVERIFY(!o.PreWait());
    QVERIFY(o.Check3(2));
    // A box that was not touched, to show that box 2 is not mistaken for its neighbour.
    QVERIFY(!o.Check3(1));
    QCOMPARE(o.Combo4(2), 11);
    QVERIFY(o.UseTicketPreview());
    QCOMPARE(o.PluginPath(), QStringLiteral("/p.4SP"));
    QCOMPARE(o.TsugiwaModeOption(), 1);
    QCOMPARE(o.TicketDateMode(), 2);
    QCOMPARE(o.FixedDate(), QStringLiteral("2025/03/07"));
}

void TestFrmOption::keyboardOrder()
{
    // Tab passes over disabled widgets, so without these ticks the lists and Check3_4 would be
    // missing from the walk.
    for (QCheckBox* box : {form->Check3[0], form->Check3[1], form->Check3[2], form->Check3[3]})
        box->setChecked(true);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTest::mouseClick(form->Option1[2], Qt::LeftButton);

    // From the page buttons, one stop as a group, into the page, down its
    // controls, then to OK, never into a page behind.
    form->Option1[2]->setFocus();
    QStringList visited;
    // The limit of 20 ends the walk if the focus runs in a circle that never reaches OK.
    for (int i = 0; i < 20 && visited.size() < 20; ++i) {
        // The focused widget is asked for anew each time, since the key before has moved the
        // focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
        if (visited.last() == QLatin1String("Command4"))
            break;
    }
    // Combo4_4 comes before Combo4_3, as on the page, where it stands further to the left: 1410
    // against 3270 twips.
    const QStringList expected = {"Command8_0", "Command8_1", "Command8_2", "Check3_0", "Combo4_0",
                                  "Check3_4",   "Check3_1",   "Combo4_1",   "Check3_2", "Combo4_2",
                                  "Check3_3",   "Combo4_4",   "Combo4_3",   "Command4"};
    QCOMPARE(visited.join(QLatin1Char(' ')), expected.join(QLatin1Char(' ')));
}

void TestFrmOption::folderPicker()
{
    form->Text2[1]->setText(QStringLiteral("/before"));
    // One answer for each of the two clicks below; the null string plays a cancelled pick, after
    // which the box must keep its text.
    pickers.folders = {QStringLiteral("/home/運転士/fare"), QString()};
    QTest::mouseClick(form->Command3[1], Qt::LeftButton);
    QCOMPARE(form->Text2[1]->text(), QStringLiteral("/home/運転士/fare"));  // no "/" added
    // The other folder box stays empty, so button 1 is wired to box 1 alone.
    QCOMPARE(form->Text2[0]->text(), QString());
    // The 1 after "folder" says that the dialog passed an owner window to the picker.
    QCOMPARE(pickers.calls, QStringList{QStringLiteral("folder 1 フォルダーを選択してください")});
    QTest::mouseClick(form->Command3[1], Qt::LeftButton);
    QCOMPARE(form->Text2[1]->text(), QStringLiteral("/home/運転士/fare"));
}

void TestFrmOption::colourPickers_data()
{
    QTest::addColumn<QString>("button");
    for (const char* name : {"Command5_0", "Command5_1", "Command5_2", "Command8_0", "Command8_1", "Command8_2",
                             "Command9_0", "Command9_1", "Command9_2"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestFrmOption::colourPickers()
{
    QFETCH(QString, button);
    ColorButton* b = find<ColorButton>(button);
    QVERIFY(b);
    b->SetColor(0x00123456);
    pickers.tableMark = 9;
    // First an accepted colour, then a cancelled pick that still leaves a value behind. The dialog
    // has to go by the result and not by the colour it gets back.
    pickers.colors = {{1, 0x00ABCDEF}, {0, 0x00000001}};
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(b->Color(), 0x00ABCDEFu);
    // The entry shows the table as it was passed in, still 0. The mark 9 is written after that and
    // turns up in the second call's entry, which shows that the dialog handed the same table on.
    QCOMPARE(pickers.calls.last(), QStringLiteral("color 1 123456 table 0"));
    QCOMPARE(form->CustomColors()[0], quint8(9));  // the picker's table is kept

    pickers.tableMark = 10;
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(b->Color(), 0x00ABCDEFu);  // cancelled: unchanged
    QCOMPARE(pickers.calls.last(), QStringLiteral("color 1 abcdef table 9"));
    // The table is kept even when the pick is cancelled; only the colour depends on the result.
    QCOMPARE(form->CustomColors()[0], quint8(10));
    // Only the button clicked changes.
    for (ColorButton* other : form->findChildren<ColorButton*>()) {
        if (other != b)
            QVERIFY(other->Color() != 0x00ABCDEFu);
    }
}

void TestFrmOption::digitColourRefreshesPreview()
{
    // Colours put on the buttons by hand reach the preview at the next
    // click, even a cancelled one.
    form->Command8[0]->SetColor(0x00010101);
    form->Command8[1]->SetColor(0x00020202);
    form->Command8[2]->SetColor(0x00030303);
    // SetColor() alone does not reach the preview, which still has its first colour.
    QCOMPARE(form->Tav_Degit1->BackColor(), 0x00808080u);
    pickers.colors = {{0, 0}};
    // One click brings over the colours of all three buttons, not just that of the button clicked.
    QTest::mouseClick(form->Command8[1], Qt::LeftButton);
    QCOMPARE(form->Tav_Degit1->BackColor(), 0x00010101u);
    QCOMPARE(form->Tav_Degit1->BaseForeColor(), 0x00020202u);
    QCOMPARE(form->Tav_Degit1->DegitForeColor(), 0x00030303u);
}

void TestFrmOption::soundPickers_data()
{
    QTest::addColumn<int>("slot");
    for (int k : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10})
        QTest::newRow(qPrintable(QString::number(k))) << k;
}

void TestFrmOption::soundPickers()
{
    QFETCH(int, slot);
    pickers.files = {QStringLiteral("/snd/チャイム.wav"), QString()};
    QTest::mouseClick(form->cmdSelectSound[slot], Qt::LeftButton);
    // The two bars at the end are the two null characters that close the filter.
    QCOMPARE(
        pickers.calls,
        QStringList{QStringLiteral("file 1 サウンドの選択 Waveサウンド(*.wav)|*.wav|MIDIサウンド(*.mid)|*.mid||")});
    // Looks at each box and not just the expected one, so a button that fills the wrong box is
    // found.
    for (int k = 0; k <= 10; ++k) {
        if (k != 2)
            QCOMPARE(form->txtSelectSound[k]->text(), k == slot ? QStringLiteral("/snd/チャイム.wav") : QString());
    }
    // The second queued answer is the null string of a cancelled pick, so the path from the first
    // click has to stay.
    QTest::mouseClick(form->cmdSelectSound[slot], Qt::LeftButton);
    QCOMPARE(form->txtSelectSound[slot]->text(), QStringLiteral("/snd/チャイム.wav"));
}

void TestFrmOption::panelPickers()
{
    form->Option3[1]->setChecked(true);  // the pickers sit in the per-state frames
    for (int i = 0; i < 3; ++i) {
        pickers.calls.clear();
        pickers.files = {QStringLiteral("/panel/%1.bmp").arg(i), QString()};
        // click() does nothing on a disabled button, which is why the per-state choice above has
        // to enable the frames first.
        form->Command6[i]->click();
        QCOMPARE(pickers.calls,
                 QStringList{QStringLiteral("file 1 パネル画像の選択 ビットマップ(*.bmp)|*.bmp|GIF画像(*.gif)|*.gif|"
                                            "JPEG画像(*.jpg)|*.jpg||")});
        QCOMPARE(form->txtSelectPanel[i]->text(), QStringLiteral("/panel/%1.bmp").arg(i));
        form->Command6[i]->click();
        QCOMPARE(form->txtSelectPanel[i]->text(), QStringLiteral("/panel/%1.bmp").arg(i));
    }
    // A path typed by hand is kept, whatever its extension.
    form->txtSelectPanel[1]->setText(QStringLiteral("/panel/on1.png"));
    Settings s;
    form->GetOptionInfo(s);
    QCOMPARE(s.boardPanel.on1PanelFile, QStringLiteral("/panel/on1.png"));
}

void TestFrmOption::datePicker()
{
    DateRecord chosen;
    chosen.year = 2026;
    chosen.month = 1;
    chosen.day = 5;
    // An accepted date, then a cancelled pick whose empty record must not reach the label.
    pickers.dates = {{1, chosen}, {0, DateRecord{}}};
    form->chkUseSeiriPrev->setChecked(true);
    form->show();
    QTest::mouseClick(form->Option1[5], Qt::LeftButton);
    form->Command7->click();
    QCOMPARE(form->Label10->text(), QStringLiteral("2026/01/05"));
    // The picker opened on the date the label held.
    QCOMPARE(pickers.lastDateGiven.year, qint16(2025));
    QCOMPARE(pickers.lastDateGiven.month, qint16(3));
    QCOMPARE(pickers.lastDateGiven.day, qint16(7));
    form->Command7->click();
    QCOMPARE(form->Label10->text(), QStringLiteral("2026/01/05"));
    // Day 5 shows that the second opening started from the date just chosen and not from the
    // clock.
    QCOMPARE(pickers.lastDateGiven.day, qint16(5));
    // Month and day are padded to two digits, as in 2026/01/05 above, but the year is written as
    // it is.
    QCOMPARE(frmOption::FixedDateText(987, 12, 31), QStringLiteral("987/12/31"));
}

void TestFrmOption::openFolder()
{
    UrlRecorder desktop;
    // Sends requests for local files to the recorder, so that no file manager starts while the
    // test runs.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("run.sh")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    form->Text2[0]->setText(dir.path());
    QTest::mouseClick(form->Command10[0], Qt::LeftButton);
    QCOMPARE(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(dir.path())});

    desktop.opened.clear();
    // None of these names an existing folder: a plain file, a missing path, empty text and a web
    // address.
    for (const QString& text : {dir.filePath(QStringLiteral("run.sh")), dir.filePath(QStringLiteral("missing")),
                                QString(), QStringLiteral("https://example.com/")}) {
        form->Text2[1]->setText(text);
        QTest::mouseClick(form->Command10[1], Qt::LeftButton);
    }
    // Taken away before the check on the next line, because a failing check leaves the function at
    // once and the handler would then outlive the recorder.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QVERIFY(desktop.opened.isEmpty());
    QCOMPARE(form->Text2[1]->text(), QStringLiteral("https://example.com/"));
}

void TestFrmOption::pluginChooserAndClear()
{
    QTemporaryDir dir;
    const QString path = WritePlugin(dir, QStringLiteral("choose.4SP"), 0);
    pickers.files = {path};
    // The frame with the chooser starts disabled, and click() does nothing on a disabled button.
    form->chkUseSeiriPrev->setChecked(true);
    form->Command1->click();
    QCOMPARE(pickers.calls, QStringList{QStringLiteral("file 1 プラグインの選択 整理券プラグイン(*.4SP)|*.4SP||")});
    QCOMPARE(form->txtSeiriPlgDir->text(), path);
    QCOMPARE(form->List1->count(), 6);
    QCOMPARE(form->List1->item(5)->text(), QStringLiteral("社名切り替え:---> 不可"));

    // Not a plug-in: the error box, and everything stays.
    QFile bad(dir.filePath(QStringLiteral("bad.4SP")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // Two control bytes, which have nothing of the sections that a plug-in file is made of.
    bad.write("\x01\x02");
    bad.close();
    pickers.files = {bad.fileName()};
    QString boxText;
    {
        // The error box is modal and would hold the test up, so an answer is put in place for as
        // long as this scope lasts. It notes title and text on the way.
        DialogRunner::Scoped answer([&](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d))
                boxText = box->windowTitle() + QLatin1Char('|') + box->text();
            return int(QDialog::Accepted);
        });
        form->Command1->click();
    }
    QCOMPARE(boxText, QStringLiteral("プラグインロードエラー|指定したファイルはプラグインでないか、内容が不正です"));
    QCOMPARE(form->txtSeiriPlgDir->text(), path);
    QCOMPARE(form->List1->count(), 6);

    // Clearing empties the path, the list and the comment together, so nothing of the old plug-in
    // stays on the page.
    form->Command11->click();
    QCOMPARE(form->txtSeiriPlgDir->text(), QString());
    QCOMPARE(form->List1->count(), 0);
    QCOMPARE(form->txtPlginComment->toPlainText(), QString());
}

void TestFrmOption::pluginAndBacklightThroughTheConsoleChoices()
{
    // The dialog reaches the panel only through ConsoleChoices; here that is
    // a fake, and no console exists.
    QTemporaryDir dir;
    const QString three = WritePlugin(dir, QStringLiteral("three.4SP"), 3);
    const QStringList threeNames{QStringLiteral("会社1"), QStringLiteral("会社2"), QStringLiteral("会社3")};
    // Two old names with the second one chosen, so that replacing can be told from adding and the
    // choice can be seen to fall back to -1.
    target.console.names = {QStringLiteral("旧社A"), QStringLiteral("旧社B")};
    target.console.chosen = 1;
    form->chkUseSeiriPrev->setChecked(true);

    // A chosen plug-in replaces the companies; none is chosen until the user
    // picks one.
    pickers.files = {three};
    form->Command1->click();
    QCOMPARE(target.console.names, threeNames);
    QCOMPARE(target.console.chosen, -1);
    QCOMPARE(target.log, QStringList{QStringLiteral("preview 96x116")});

    // A failed load gives back the list and the choice of the plug-in in use.
    target.console.chosen = 2;
    target.log.clear();
    pickers.files = {dir.filePath(QStringLiteral("gone.4SP"))};
    {
        // A failed choice by the user brings up a box, unlike a failed restore, so it has to be
        // answered here for the click to return.
        DialogRunner::Scoped answer([](QDialog&) { return int(QDialog::Accepted); });
        form->Command1->click();
    }
    QCOMPARE(form->txtSeiriPlgDir->text(), three);
    QCOMPARE(target.console.names, threeNames);
    QCOMPARE(target.console.chosen, 2);
    // A plug-in that did not load sends no preview size either.
    QVERIFY(target.log.isEmpty());

    // Loading the options' plug-in adds its companies after those listed and
    // keeps the choice.
    Settings s;
    // Reading the settings and handing them straight back changes no option, but it runs the
    // preview block, which loads the plug-in on the restoring path instead of the chooser's.
    form->GetOptionInfo(s);
    QCOMPARE(form->SetOptionInfo(s), std::nullopt);
    QCOMPARE(target.console.names, threeNames + threeNames);
    QCOMPARE(target.console.chosen, 2);

    // The label colour and the backlight follow the console's button.
    form->Command5[0]->SetColor(0x00FFFFFF);
    form->Command5[1]->SetColor(0x00C0FFC0);
    target.console.backlight = {false, true, false};
    target.log.clear();
    form->Command4_Click();
    // The second button is selected, so the labels take the colour of Command5[1]; label 9 stands
    // as a sample.
    QCOMPARE(target.log.filter(QStringLiteral("label 9 color ")), QStringList{QStringLiteral("label 9 color c0ffc0")});
    QCOMPARE(target.log.last(), QStringLiteral("backlight 1"));

    // Without a console the backlight counts as OFF, and a plug-in still
    // loads, with no list to fill and no preview to size.
    target.hasConsole = false;
    target.log.clear();
    form->Command4_Click();
    QCOMPARE(target.log.filter(QStringLiteral("label 9 color ")), QStringList{QStringLiteral("label 9 color ffffff")});
    QCOMPARE(target.log.last(), QStringLiteral("backlight 0"));
    target.log.clear();
    pickers.files = {three};
    form->Command1->click();
    QCOMPARE(form->txtSeiriPlgDir->text(), three);
    QCOMPARE(form->List1->count(), 6);
    QVERIFY(target.log.isEmpty());
    // The six names from before are untouched, since the dialog was given no console to hand new
    // ones to.
    QCOMPARE(target.console.names, threeNames + threeNames);
}

void TestFrmOption::worksWithoutTarget()
{
    // Before the board and the panel exist nothing is pushed anywhere.
    QTemporaryDir dir;
    // A null target is allowed: SetOptionInfo and SetProp ask for it before they push anything.
    frmOption alone(nullptr, &pickers, &clock);
    Settings s = EveryFieldChanged();
    s.preview.pluginPath = WritePlugin(dir, QStringLiteral("p.4SP"), 3);
    QCOMPARE(alone.SetOptionInfo(s), std::nullopt);
    // The list belongs to the dialog and not to the panel, so it is filled even here.
    QCOMPARE(alone.List1->count(), 6);
    alone.SetProp();
    pickers.files = {s.preview.pluginPath};
    alone.Command1->click();
    QCOMPARE(alone.txtSeiriPlgDir->text(), s.preview.pluginPath);
}

void TestFrmOption::saveAndRestoreThroughTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("karuteo.in4"));
    const Settings s = EveryFieldChanged();
    QCOMPARE(form->SetOptionInfo(s), std::nullopt);
    CustomColorTable table{};
    // One byte away from the start is marked, so a table that is shifted or cut short on its way
    // through the file does not compare equal.
    table[5] = 0x42;
    form->SetCustomColors(table);
    DialogHost host(*form);
    host.cells[3] = {2, 3, 4};
    host.panel.entryFrame = 1;
    host.panel.scrollSpeed = 500;
    // One negative coordinate, to show that the sign survives the file.
    host.board = {-45, 900};
    QCOMPARE(SettingsIo::SaveSettings(host, path), std::nullopt);

    frmOption fresh(&target, &pickers, &clock);
    DialogHost restored(fresh);
    QCOMPARE(SettingsIo::LoadSettings(restored, path), std::nullopt);
    Settings a;
    Settings b;
    form->GetOptionInfo(a);
    fresh.GetOptionInfo(b);
    QVERIFY(SameOptionBlocks(a, b));
    QVERIFY(fresh.CustomColors() == table);
    QVERIFY(restored.cells[3] == (CellFormat{2, 3, 4}));
    QVERIFY(restored.panel == host.panel);
    QVERIFY(restored.board == host.board);
    // Loading applies the settings to the board once, not once for each block.
    QCOMPARE(restored.setPropCalls, 1);
    QVERIFY(restored.errors.isEmpty());

    // A list position the dialog cannot take: the box, and no SetProp.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The place is worked out from the field itself, so the test needs no number that breaks when
    // the file's layout changes. The next line makes sure that the byte found there is the saved
    // style.
    const qsizetype labelStyleAt = SettingsFile::OffsetOf(s, &s.boardPanel.labelStyle);
    QCOMPARE(bytes.at(labelStyleAt), char(s.boardPanel.labelStyle));
    // The low byte comes first and the high byte of so small a value is 0, so changing this one
    // byte makes the field read 40, far past the last style position 11.
    bytes[labelStyleAt] = char(40);
    // Reading left the position at the end of the file. Going back to the start overwrites the old
    // bytes instead of adding a second copy.
    file.seek(0);
    file.write(bytes);
    file.close();
    frmOption third(&target, &pickers, &clock);
    DialogHost refused(third);
    const std::optional<SettingsFailure> failure = SettingsIo::LoadSettings(refused, path);
    QVERIFY(failure.has_value());
    QCOMPARE(refused.errors, QStringList{QStringLiteral("エラー Code:380\r\n内容:プロパティの値が不正です。")});
    QCOMPARE(refused.setPropCalls, 0);
    // The folders come before the refused style and stay set; a refused load does not roll back
    // what was already taken.
    QCOMPARE(third.Text2[1]->text(), s.folders.announceFolder);
}

void TestFrmOption::colorButtonShowsItsColour()
{
    ColorButton button;
    button.resize(65, 19);
    button.SetColor(0x0072D2F8);
    const QImage image = button.grab().toImage();
    // Red is in the lowest byte: in 0x0072D2F8, F8 is red 248, D2 is green 210 and 72 is blue 114.
    const QRgb expected = qRgb(248, 210, 114);
    // The middle and two opposite corners of the face, 8 pixels in, so a face that is filled only
    // in part is noticed.
    QCOMPARE(image.pixel(image.width() / 2, image.height() / 2), expected);
    QCOMPARE(image.pixel(8, 8), expected);
    QCOMPARE(image.pixel(image.width() - 8, image.height() - 8), expected);
    // The bevel around the face is not the colour.
    QVERIFY(image.pixel(0, 0) != expected);

    // Only the low three bytes are shown; the value is kept whole.
    button.SetColor(0x8000000F);
    // The top byte 80 stays in the value but is not drawn; the low byte 0F gives red 15 with no
    // green or blue.
    QCOMPARE(button.Color(), 0x8000000Fu);
    QCOMPARE(button.grab().toImage().pixel(30, 9), qRgb(0x0F, 0, 0));
}

// Page 6 shows the page settings it is given and writes them back on OK
// only; the interval follows the box.
void TestFrmOption::ticketPagesPageEditsThePageSettings()
{
    // Without page settings handed in, the page shows the defaults: pages turn, every 3 seconds.
    QVERIFY(form->chkTicketPages->isChecked());
    QCOMPARE(form->cboPageSeconds->currentText(), QStringLiteral("3"));
    QCOMPARE(form->cboPageSeconds->count(), 10);
    QCOMPARE(form->PageSettingsShown(), PageSettings{});

    Settings store;
    // Built over a store that the test owns, so that the last check can see whether OK on this
    // page changed it.
    frmOption dialog(store, &target, &pickers, &clock);
    const Settings before = store;
    PageSettings pages{false, 7};
    // Handed over by address and written through that address on OK, so the struct must still
    // exist when the button is pressed.
    dialog.SetPageSettings(&pages);
    QVERIFY(!dialog.chkTicketPages->isChecked());
    QCOMPARE(dialog.cboPageSeconds->currentText(), QStringLiteral("7"));
    QVERIFY(!dialog.cboPageSeconds->isEnabled());
    QVERIFY(!dialog.lblPageSeconds->isEnabled());

    dialog.chkTicketPages->click();
    QVERIFY(dialog.cboPageSeconds->isEnabled());
    // Position 9 is the last of the ten entries and stands for 10 seconds, the value expected
    // after OK.
    dialog.cboPageSeconds->setCurrentIndex(9);
    QCOMPARE(pages, (PageSettings{false, 7}));
    QTest::mouseClick(dialog.Command4, Qt::LeftButton);
    QCOMPARE(pages, (PageSettings{true, 10}));
    // Nothing of the settings file changes with them.
    QCOMPARE(store, before);
}

void TestFrmOption::pageButtonCaptionWraps_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("0") << 0 << QStringList{"運賃データと", "放送用データ"};
    // The one row whose caption has no place to break, so it has to stay on a single line.
    QTest::newRow("3") << 3 << QStringList{"停名の設定"};
    QTest::newRow("5") << 5 << QStringList{"整理券", "プレビュー"};
    QTest::newRow("6") << 6 << QStringList{"整理券番号の", "ページ"};
}

void TestFrmOption::pageButtonCaptionWraps()
{
    // The full-width spaces of a page button's caption are where it breaks;
    // each line is centred and lies inside the button.
    QFETCH(int, page);
    QFETCH(QStringList, lines);
    CaptionButton* b = form->Option1[page];
    const QList<CaptionLayout::Piece> drawn = b->Lines();
    QStringList texts;
    for (const CaptionLayout::Piece& line : drawn) {
        texts << line.text;
        // Measured with the button's own font, because a line tells where it starts but not how
        // wide it is drawn.
        const int width = b->fontMetrics().horizontalAdvance(line.text);
        QVERIFY(line.topLeft.x() >= 2);
        // Both halves are whole-number divisions, so the middle of a line may lie one pixel beside
        // the middle of the button.
        QVERIFY(qAbs(line.topLeft.x() + width / 2 - b->width() / 2) <= 1);
        QVERIFY(line.topLeft.y() >= 2);
        // A line is taken to be kLineStep high, and two pixels have to stay free below the last
        // one.
        QVERIFY(line.topLeft.y() + CaptionLayout::kLineStep <= b->height() - 2);
    }
    QCOMPARE(texts, lines);

    // Drawn: the caption's ink is centred, and taller than a line exactly
    // when the caption has two.
    form->show();
    const QImage image = b->grab().toImage();
    QRect ink;
    // The outer four pixels are left out on each side, so that the button's border does not count
    // as caption.
    for (int y = 4; y < b->height() - 4; ++y) {
        const QRgb face = image.pixel(4, y);  // the face shades from top to bottom
        for (int x = 4; x < b->width() - 4; ++x) {
            // Each pixel that differs from its row's face colour widens the rectangle, which ends
            // up as the box around the whole caption. Column 4 gives the face colour, so the
            // caption must not reach that far left.
            if (image.pixel(x, y) != face)
                ink |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(!ink.isEmpty());
    QVERIFY(qAbs(ink.center().x() - b->width() / 2) <= 2);
    QVERIFY(qAbs(ink.center().y() - b->height() / 2) <= 2);
    // Comparing the two answers checks both directions: two lines have to be taller than one step,
    // and a single line must not be.
    QCOMPARE(ink.height() > CaptionLayout::kLineStep, lines.size() == 2);
}

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the class with its slots is declared in this source file and not in a header.
QTEST_MAIN(TestFrmOption)
#include "tst_frmoption.moc"
