#include "BuiltinPanel.h"
#include "ChimeiCtl_DX.h"
#include "ColorButton.h"
#include "DialogRunner.h"
#include "FakeClock.h"
#include "Form1.h"
#include "GraphicalButton.h"
#include "KaruteoApp.h"
#include "RecordingMedia.h"
#include "SettingsFile.h"
#include "SpeechEngine.h"
#include "Tav_Degit.h"
#include "VoiceFile.h"
#include "frmCtl.h"
#include "frmOption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {

// One program on recording fakes, with its settings file in a folder of its own.
struct Harness {
    // `config` points at this object's own clock and player, and its callbacks capture `this`, so
    // a Harness has to outlive the program built from it. Declaring it first in a test ensures
    // that.
    Harness()
    {
        config.clock = &clock;
        config.media = &media;
        // The factory returns null, so the program has to run without a speech engine.
        config.speech = [] { return std::unique_ptr<SpeechEngine>(); };
        config.settingsPath = dir.filePath(QStringLiteral("karuteo.in4"));
        // Messages are collected in place of showing a box, so a start that reports a problem does
        // not stop the test to wait for a click.
        config.messages = [this](const BoardMessage& m) { messages << m; };
        config.endProgram = [this] { ++ended; };
    }

    QString SettingsPath() const { return config.settingsPath; }

    // Deletes its folder when the Harness goes, so a settings file is there only while its Harness
    // lives.
    QTemporaryDir dir;
    FakeClock clock;
    RecordingMedia media;
    KaruteoApp::Config config;
    QList<BoardMessage> messages;
    // Counts the requests to end the program. A test can tell one shutdown from none or from two.
    int ended = 0;
};

// Reads the colour from the palette, so it also works for a label that is hidden or not yet drawn.
QRgb LabelColor(Form1& board, int label)
{
    return board.lblSeiriNum[label]->palette().color(QPalette::WindowText).rgb();
}

// Gives the top left corner at which the window with its frame touches the bottom right of the
// usable screen. On an 800 x 800 screen a frame of 357 x 177 belongs at (443, 623).
QPoint BottomRightFor(const QWidget& window)
{
    const QRect area = window.screen()->availableGeometry();
    return QPoint(area.x() + area.width() - window.frameGeometry().width(),
                  area.y() + area.height() - window.frameGeometry().height());
}

// How far a window manager's frame, drawn around the inside of a window
// placed before it was framed, lies from the place meant for the frame: its
// left border and title bar.
const QPoint kFramedLater(-1, -20);

// Answers the closing question with Yes.
int AnswerYes(QDialog& dialog)
{
    // The cast is valid only for message boxes, so use this where the closing question is the one
    // dialog that can open.
    auto& box = static_cast<QMessageBox&>(dialog);
    // The click makes the box keep the button as its result, which is then returned as the answer.
    box.button(QMessageBox::Yes)->click();
    return box.result();
}

}  // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void stepsRunInOrder();
    void defaultsWithoutSettingsFile();
    void settingsFileRestoresBoard();
    void panelFrameInTheCornerOnceShown();
    void restoredPanelPositionStaysOnceShown();
    void shutdownWritesWhatTheNextStartReads();
    void voiceAdjustmentIsKeptBesideTheSettingsFile_data();
    void voiceAdjustmentIsKeptBesideTheSettingsFile();
    void voiceFileFailureIsShownAsTheSettingsFiles();
    void opensTheSoundDeviceOnlyWhereASoundIsSet_data();
    void opensTheSoundDeviceOnlyWhereASoundIsSet();
    void damagedSettingsFileShowsTheBox();
    void cutSettingsFileLeavesBoardAsTheDialogShows_data();
    void cutSettingsFileLeavesBoardAsTheDialogShows();
    void optionsReachTheBoard();
    void optionsDialogBelongsToTheBoard();
    void backlightButtonsReachTheBoard();
    void cellFormatDialogDisablesThePanel();
    void boardClosesOnlyWithThePanel();
    void panelActiveAfterStartUpAndTheOptions();
    void boardPassesTheActivationOn_data();
    void boardPassesTheActivationOn();
    void restoredPlacesStayReachable_data();
    void restoredPlacesStayReachable();
};

void TestStartup::stepsRunInOrder()
{
    Harness h;
    QStringList steps;
    KaruteoApp* appPtr = nullptr;
    QStringList problems;
    auto expect = [&](bool ok, const QString& what) {
        if (!ok)
            problems << steps.constLast() + QStringLiteral(": ") + what;
    };
    h.config.trace = [&](const QString& step) {
        steps << step;
        KaruteoApp& app = *appPtr;
        if (step == QLatin1String("ClearFareCells")) {
            expect(h.media.commands.size() == 4, QStringLiteral("four channels closed"));
            for (const QString& c : h.media.commands)
                expect(c.startsWith(QLatin1String("close ")), c);
            app.board().Degit[7]->SetValue(99);
        } else if (step == QLatin1String("ApplyStartupDefaults")) {
            expect(app.board().Degit[7]->Value() == QVariant(0), QStringLiteral("cells cleared"));
            expect(app.board().BoardPicture().isNull(), QStringLiteral("no picture yet"));
        } else if (step == QLatin1String("ShowPanel")) {
            expect(app.board().BoardPicture() == BuiltinPanelImage(), QStringLiteral("built-in picture"));
            expect(!app.board().lblSeiriNum[1]->isHidden(), QStringLiteral("labels shown by SetProp"));
            expect(!app.panel().isVisible(), QStringLiteral("panel not shown yet"));
            expect(app.board().windowTitle().isEmpty(), QStringLiteral("no title before the panel's load"));
        } else if (step == QLatin1String("RaisePanel")) {
            expect(app.panel().isVisible(), QStringLiteral("panel shown"));
            expect(app.board().windowTitle() == QStringLiteral("カルテオ - 型番:") + app.panel().programName(),
                   app.board().windowTitle());
        } else if (step == QLatin1String("MovePanel")) {
            expect(app.board().pos() == QPoint(0, 0), QStringLiteral("board at the top left"));
        } else if (step == QLatin1String("Outline")) {
            expect(app.panel().pos() == BottomRightFor(app.panel()), QStringLiteral("panel at the bottom right"));
            expect(app.board().mask().isEmpty(), QStringLiteral("no outline yet"));
        } else if (step == QLatin1String("Repaint")) {
            expect(app.board().mask() == Form1::RoundedRegion(621, 267, 3, 3), QStringLiteral("outline"));
            expect(!app.board().isVisible(), QStringLiteral("board not shown yet"));
        } else if (step == QLatin1String("LoadSettings")) {
            expect(app.board().isVisible(), QStringLiteral("board shown"));
        }
    };
    KaruteoApp app(h.config);
    appPtr = &app;
    app.Start();

    QCOMPARE(steps, QStringList({"CloseAllSounds", "ClearFareCells", "ApplyStartupDefaults", "ShowPanel", "RaisePanel",
                                 "MoveBoard", "MovePanel", "Outline", "Repaint", "LoadSettings"}));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    // The options dialog is made when it is first wanted, showing the
    // defaults the start-up applied; it is not shown by being made.
    QVERIFY(!app.OptionsDialogMade());
    QVERIFY(app.board().findChildren<frmOption*>().isEmpty());
    QVERIFY(app.options().Check1->isChecked());
    QCOMPARE(app.options().Command5[1]->Color(), 0xC0FFC0u);
    QVERIFY(app.OptionsDialogMade());
    QVERIFY(!app.options().isVisible());

    // A second Start does nothing.
    app.Start();
    QCOMPARE(steps.size(), 10);
}

// With no file to read, the values come from the options dialog, and the program reports no error
// for it.
void TestStartup::defaultsWithoutSettingsFile()
{
    Harness h;
    KaruteoApp app(h.config);
    app.Start();

    Form1& board = app.board();
    QCOMPARE(board.pos(), QPoint(0, 0));
    QCOMPARE(app.panel().pos(), BottomRightFor(app.panel()));
    QVERIFY(board.isVisible());
    QVERIFY(app.panel().isVisible());
    QVERIFY(!app.options().isVisible());
    QVERIFY(h.messages.isEmpty());
    for (int n = 1; n <= 30; ++n) {
        QCOMPARE(board.Degit[n]->Value(), QVariant(0));
        QVERIFY(board.lblSeiriNum[n]->isVisible());
        QCOMPARE(LabelColor(board, n), qRgb(255, 255, 255));
        // The options' digit colours, applied by SetProp.
        QCOMPARE(board.Degit[n]->BackColor(), quint32(0x808080));
        // Red is in the low byte: 0x72D2F8 is red 248, green 210, blue 114.
        QCOMPARE(board.Degit[n]->DegitForeColor(), quint32(0x72D2F8));
    }
    QCOMPARE(board.lblSeiriNum[1]->text(), QStringLiteral("１"));
    QCOMPARE(board.lblSeiriNum[30]->text(), QStringLiteral("３０"));
    QCOMPARE(board.BoardPicture(), BuiltinPanelImage());
    QCOMPARE(board.ChimeiCtl->BackColor(), quint32(0x808080));
    // Starting does not create the file. It is written at shutdown.
    QVERIFY(!QFile::exists(h.SettingsPath()));
}

void TestStartup::settingsFileRestoresBoard()
{
    Harness h;
    Settings s;
    // Places are in fifteenths of a pixel: 1500 / 15 = 100 and 750 / 15 = 50, the position
    // expected below.
    s.boardPosition = {1500, 750};
    s.boardPanel.labelStyle = 3;
    s.boardPanel.labelColorOff = 0x0000FF;
    // The array counts from 0 and the board's cells from 1, so `cells[4]` is `Degit[5]`. Cell 6 is
    // checked too, to show that its neighbour keeps the default.
    s.cells[4] = {1, 2, 3};
    s.digits.digitLitColor = 0x00FF00;
    QVERIFY(!SettingsFile::Write(h.SettingsPath(), s));

    KaruteoApp app(h.config);
    app.Start();

    Form1& board = app.board();
    QVERIFY(h.messages.isEmpty());
    QCOMPARE(board.pos(), QPoint(100, 50));
    QCOMPARE(board.lblSeiriNum[1]->text(), QStringLiteral("な し"));
    // The style changes the first label alone: label 2 still shows its own number.
    QCOMPARE(board.lblSeiriNum[2]->text(), QStringLiteral("２"));
    QCOMPARE(LabelColor(board, 12), qRgb(255, 0, 0));
    QCOMPARE(board.Degit[5]->Shift(), qint16(1));
    QCOMPARE(board.Degit[5]->ZeroMode(), qint16(2));
    QCOMPARE(board.Degit[5]->FillZero(), qint16(3));
    QCOMPARE(board.Degit[6]->ZeroMode(), qint16(0));
    QCOMPARE(board.Degit[9]->DegitForeColor(), quint32(0x00FF00));
    // The clock's digits take the same lit colour as the fare cells.
    QCOMPARE(board.TimeDegit[1]->DegitForeColor(), quint32(0x00FF00));
    // Restored cells show dark until the first route.
    QCOMPARE(board.Degit[9]->Value(), QVariant(QStringLiteral(" ")));
}

void TestStartup::panelFrameInTheCornerOnceShown()
{
    Harness h;
    KaruteoApp app(h.config);
    app.Start();
    frmCtl& panel = app.panel();
    // A window manager frames the panel after it is shown, around the place
    // its inside was given, which leaves the frame off the planned place.
    panel.move(panel.pos() + kFramedLater);
    // The move above stands in for the window manager. The wait and the processed events give the
    // program its chance to put the panel back.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCoreApplication::processEvents();
    const QRect area = panel.screen()->availableGeometry();
    QCOMPARE(panel.frameGeometry().bottomRight(), area.bottomRight());
    // Shows that the window has a frame at all. Without one, the frame and the inside would be the
    // same rectangle and the check above could not tell which of them was placed.
    QVERIFY(panel.frameGeometry().size() != panel.size());
}

void TestStartup::restoredPanelPositionStaysOnceShown()
{
    Harness h;
    Settings s;
    // 1500 and 750 are (100, 50) in pixels, well away from the corner, so a panel sent to its
    // default place would be noticed.
    s.controlPanel.panelLeft = 1500;
    s.controlPanel.panelTop = 750;
    QVERIFY(!SettingsFile::Write(h.SettingsPath(), s));

    KaruteoApp app(h.config);
    app.Start();
    frmCtl& panel = app.panel();
    QCOMPARE(panel.pos(), QPoint(100, 50));
    panel.move(panel.pos() + kFramedLater);
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCoreApplication::processEvents();
    // Not the corner: the frame goes where the file put it, which is where
    // the next save finds it, so the panel does not creep at each start.
    QCOMPARE(panel.pos(), QPoint(100, 50));
    // The place goes back into the settings as the very numbers read, so saving and starting
    // repeatedly does not shift it.
    QCOMPARE(app.panel().GetCtrlDataInfo().panelLeft, 1500);
    QCOMPARE(app.panel().GetCtrlDataInfo().panelTop, 750);
}

void TestStartup::shutdownWritesWhatTheNextStartReads()
{
    Harness h;
    {
        KaruteoApp app(h.config);
        app.Start();
        app.board().move(30, 40);
        app.options().Combo2->setCurrentIndex(6);
        app.options().Command4_Click();  // OK keeps it
        app.board().Degit[17]->SetFillZero(2);
        const int closesBefore = int(h.media.commands.size());

        DialogRunner::Scoped yes(AnswerYes);
        QVERIFY(app.panel().Form_QueryUnload());
        QCOMPARE(h.ended, 1);
        QCOMPARE(h.media.commands.size(), closesBefore + 4);
    }
    QVERIFY(QFile::exists(h.SettingsPath()));
    QCOMPARE(QFileInfo(h.SettingsPath()).size(), qint64(SettingsFile::MinimumSize()) + 10);  // the fixed date

    Harness again;
    again.config.settingsPath = h.SettingsPath();
    KaruteoApp app(again.config);
    app.Start();
    QCOMPARE(app.board().pos(), QPoint(30, 40));
    QCOMPARE(app.board().lblSeiriNum[1]->text(), QStringLiteral("券なし"));
    for (int n = 1; n <= 30; ++n)
        QCOMPARE(app.board().Degit[n]->FillZero(), qint16(n == 17 ? 2 : 0));
}

void TestStartup::voiceAdjustmentIsKeptBesideTheSettingsFile_data()
{
    QTest::addColumn<QByteArray>("file");  // null: no voice file
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("pitch");
    QTest::addColumn<int>("volume");
    QTest::newRow("kept") << QByteArray("[voice]\nrate=150\npitch=30\nvolume=80\n") << 150 << 30 << 80;
    // A rate that is not a number gives the defaults 100, 50 and 100.
    QTest::newRow("broken") << QByteArray("[voice]\nrate=fast\n") << 100 << 50 << 100;
    QTest::newRow("none") << QByteArray() << 100 << 50 << 100;
}

// The voice file is read at start and written again at exit; the settings
// file beside it is the same, byte for byte, as without it.
void TestStartup::voiceAdjustmentIsKeptBesideTheSettingsFile()
{
    QFETCH(QByteArray, file);
    QFETCH(int, rate);
    QFETCH(int, pitch);
    QFETCH(int, volume);
    const VoiceSettings expected{rate, pitch, volume};
    // Starts the program, notes the voice it read and shuts it down, which writes both files.
    // Returning the value read lets the caller check reading and writing apart.
    const auto run = [](Harness& h) {
        KaruteoApp app(h.config);
        app.Start();
        const VoiceSettings read = app.KeptVoice();
        DialogRunner::Scoped yes(AnswerYes);
        app.panel().Form_QueryUnload();
        return read;
    };
    Harness plain;
    run(plain);
    // The first run supplies the reference: its settings file comes from a start that found no
    // voice file beside it.
    QFile::remove(VoiceFile::PathBeside(plain.SettingsPath()));

    Harness h;
    const QString voicePath = h.dir.filePath(QStringLiteral("karuteo-voice.ini"));
    QCOMPARE(VoiceFile::PathBeside(h.SettingsPath()), voicePath);
    // A null array means that no file is made, which differs from a file that is empty.
    if (!file.isNull()) {
        QFile f(voicePath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file is closed at the end of this block, so its content is on the disk before the
        // program reads it.
        f.write(file);
    }
    QCOMPARE(run(h), expected);
    QCOMPARE(h.ended, 1);
    QFile written(voicePath);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The rewritten file holds the values in force, so a broken one is replaced by the defaults in
    // proper form.
    QCOMPARE(written.readAll(), VoiceFile::Format(expected));

    QFile settings(h.SettingsPath()), reference(plain.SettingsPath());
    QVERIFY(settings.open(QIODevice::ReadOnly) && reference.open(QIODevice::ReadOnly));
    QCOMPARE(settings.readAll(), reference.readAll());
}

// The voice file cannot be written at exit (a folder stands in its place):
// the program says so in the settings file's box, with the settings file
// itself written as always.
void TestStartup::voiceFileFailureIsShownAsTheSettingsFiles()
{
    Harness h;
    QVERIFY(QDir(h.dir.path()).mkdir(VoiceFile::kFileName));
    {
        KaruteoApp app(h.config);
        app.Start();
        DialogRunner::Scoped yes(AnswerYes);
        QVERIFY(app.panel().Form_QueryUnload());
    }
    QCOMPARE(h.ended, 1);
    QCOMPARE(h.messages.size(), 1);
    QCOMPARE(h.messages[0].title, KaruteoApp::AppTitle());
    QCOMPARE(h.messages[0].text, QStringLiteral("エラー Code:75\r\n内容:音声設定ファイルを作成できません。"));
    QVERIFY(QFileInfo(h.SettingsPath()).isFile());
    QVERIFY(QFileInfo(h.dir.filePath(VoiceFile::kFileName)).isDir());
}

void TestStartup::opensTheSoundDeviceOnlyWhereASoundIsSet_data()
{
    QTest::addColumn<bool>("keySound");
    QTest::newRow("no sound set") << false;
    QTest::newRow("a key sound") << true;
}

// On the program's own sound device: a program with no sound set opens no
// device, neither at start nor for a key that plays nothing; with a key
// sound set, the device is opened in the background once the windows are
// up, before any key is pressed.
void TestStartup::opensTheSoundDeviceOnlyWhereASoundIsSet()
{
    QFETCH(bool, keySound);
    Harness h;
    h.config.media = nullptr;
    Settings s;
    if (keySound) {
        s.sound.resetSound = h.dir.filePath(QStringLiteral("key.wav"));
        QFile sound(s.sound.resetSound);
        QVERIFY(sound.open(QIODevice::WriteOnly));
        sound.write("RIFF");
    }
    QVERIFY(!SettingsFile::Write(h.SettingsPath(), s));
    KaruteoApp app(h.config);
    app.Start();
    if (keySound) {
        QTRY_VERIFY_WITH_TIMEOUT(app.SoundDeviceOpened(), 20000);
        return;
    }
    QVERIFY(!app.SoundDeviceOpened());
    app.panel().CommandButton1[1]->click();
    QCoreApplication::processEvents();
    QVERIFY(!app.SoundDeviceOpened());
    // A sound set later opens it then, before its first play.
    const QString key = h.dir.filePath(QStringLiteral("key.wav"));
    QFile sound(key);
    QVERIFY(sound.open(QIODevice::WriteOnly));
    sound.write("RIFF");
    sound.close();
    app.ChangeOptions([&](Settings& options) { options.sound.resetSound = key; });
    QTRY_VERIFY_WITH_TIMEOUT(app.SoundDeviceOpened(), 20000);
}

void TestStartup::damagedSettingsFileShowsTheBox()
{
    Harness h;
    QFile file(h.SettingsPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        QByteArray::fromHex("0000"
                            "0000"
                            "0100"));  // two empty folders, then a cut field
    file.close();

    KaruteoApp app(h.config);
    app.Start();
    QCOMPARE(h.messages.size(), 1);
    QCOMPARE(h.messages[0].title, QStringLiteral("カルテオ"));
    QVERIFY2(h.messages[0].text.startsWith(QStringLiteral("エラー Code:")), qPrintable(h.messages[0].text));
    // The defaults stay in force.
    QCOMPARE(app.board().pos(), QPoint(0, 0));
    QCOMPARE(app.board().lblSeiriNum[1]->text(), QStringLiteral("１"));
}

void TestStartup::cutSettingsFileLeavesBoardAsTheDialogShows_data()
{
    // Every text is empty: the folders end at 4, the panel block at 44, the
    // digits at 76, the stop name at 98 and the sounds at 136.
    QTest::addColumn<int>("cutFromEnd");
    QTest::addColumn<int>("size");
    // A `size` other than 0 is the length kept from the start: 54 lies between 44 and 76, so the
    // file ends in the digits. With 0 the cut is counted from the end instead.
    QTest::newRow("in the digits") << 0 << 54;
    QTest::newRow("in the sounds") << 0 << 103;
    QTest::newRow("in the colour table") << 2 + 180 + 10 << 0;
    QTest::newRow("in the last cell") << 3 << 0;
}

// A file that breaks off leaves some values restored and others not. The board must then match
// what the dialog and the panel hold, which is checked against a second program started from a
// whole file with those same values.
void TestStartup::cutSettingsFileLeavesBoardAsTheDialogShows()
{
    QFETCH(int, cutFromEnd);
    QFETCH(int, size);
    Settings s;
    s.boardPanel.labelStyle = 3;
    s.boardPanel.labelZeroPad = 1;
    s.boardPanel.labelColorOff = 0x0000FF;
    s.digits.digitBackColor = 0x203040;
    s.digits.digitLitColor = 0x00FF00;
    s.stopName = {0x102030, 0x00FF00, 3, 1, 2, 0xFF8000, 1, 1};
    s.controlPanel = {1, 400, 0, 0, 0, 1500, 750};
    s.boardPosition = {1500, 750};
    for (CellFormat& cell : s.cells)
        cell = {1, 2, 3};
    QByteArray bytes = SettingsFile::Encode(s);
    // With size 54 the first 54 bytes stay. With size 0 and a cut of 3 the file loses its last 3
    // bytes.
    bytes.truncate(size ? size : bytes.size() - cutFromEnd);

    Harness cut;
    QFile file(cut.SettingsPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    KaruteoApp restored(cut.config);
    restored.Start();
    QCOMPARE(cut.messages.size(), 1);
    QVERIFY(cut.messages[0].text.startsWith(QStringLiteral("エラー Code:62\r\n")));

    // The same windows from a whole file holding what the cut restore left
    // in the dialog, the panel and the board.
    Settings held;
    restored.options().GetOptionInfo(held);
    held.controlPanel = restored.panel().GetCtrlDataInfo();
    held.boardPosition = restored.board().GetFormInfo();
    // The cell formats are read from the board itself, since the options, the panel and the
    // position fetched above do not include them. Cell 1 goes to index 0.
    for (int cell = 1; cell <= kCellCount; ++cell) {
        const Tav_Degit& digit = *restored.board().Degit[cell];
        held.cells[size_t(cell - 1)] = {digit.Shift(), digit.ZeroMode(), digit.FillZero()};
    }
    Harness whole;
    QVERIFY(!SettingsFile::Write(whole.SettingsPath(), held));
    KaruteoApp reference(whole.config);
    reference.Start();
    QVERIFY(whole.messages.isEmpty());

    // Comparing the drawn boards catches a value that reached the dialog but not the window, in
    // any control on the board.
    QCOMPARE(restored.board().grab().toImage(), reference.board().grab().toImage());
    const ChimeiCtl_DX& strip = *restored.board().ChimeiCtl;
    // Modes and fonts may leave no trace on a strip that shows no name, so they are compared as
    // values as well.
    QCOMPARE(strip.FontMode(), qint16(restored.options().Combo3->currentIndex()));
    QCOMPARE(strip.FontBold(), restored.options().Check4->isChecked());
    QCOMPARE(strip.TsugiwaFontMode(), reference.board().ChimeiCtl->TsugiwaFontMode());
    QCOMPARE(strip.ForeColor(), restored.options().Command9[1]->Color());
}

void TestStartup::optionsReachTheBoard()
{
    Harness h;
    KaruteoApp app(h.config);
    app.Start();
    frmOption& options = app.options();
    options.Check1->setChecked(false);
    options.Combo2->setCurrentIndex(1);
    options.Check2->setChecked(true);
    options.Command8[0]->SetColor(0x112233);
    options.Command9[1]->SetColor(0x00FF00);
    options.Combo6->setCurrentIndex(2);
    options.Command4_Click();

    Form1& board = app.board();
    for (int n = 1; n <= 30; ++n) {
        QVERIFY(board.lblSeiriNum[n]->isHidden());
        QCOMPARE(board.Degit[n]->BackColor(), quint32(0x112233));
    }
    QCOMPARE(board.lblSeiriNum[1]->text(), QStringLiteral("００"));
    QCOMPARE(board.TimeDegit[0]->BackColor(), quint32(0x112233));
    QCOMPARE(board.ChimeiCtl->ForeColor(), quint32(0x00FF00));
    QCOMPARE(board.ChimeiCtl->TsugiwaMode(), qint16(2));
}

void TestStartup::optionsDialogBelongsToTheBoard()
{
    Harness h;
    KaruteoApp app(h.config);
    app.Start();
    Form1& board = app.board();
    // Away from the middle of the screen, so centring on the screen shows,
    // and low enough that the taller dialog needs no pushing onto it.
    board.move(10, 200);
    // The board needs its native window and its final place before the dialog can be tied to it
    // and centred on it.
    QVERIFY(QTest::qWaitForWindowExposed(&board));

    // The starting values are the opposite of what is expected, so the checks fail if the dialog
    // never opens or is not exposed.
    struct Seen {
        QWidget* parent = nullptr;
        QWindow* transientParent = nullptr;
        bool enabled = false;
        bool modal = false;
        bool boardEnabled = true;
        bool panelEnabled = true;
        QPoint centre;
    } seen;
    // Runs in place of the dialog's own loop, so it has to show the dialog itself. The states are
    // noted here because both windows are enabled again by the time the click returns.
    DialogRunner::Scoped answer([&](QDialog& dialog) {
        dialog.show();
        if (QTest::qWaitForWindowExposed(&dialog)) {
            seen.parent = dialog.parentWidget();
            seen.transientParent = dialog.windowHandle()->transientParent();
            seen.enabled = dialog.isEnabled();
            seen.modal = dialog.isModal();
            seen.boardEnabled = board.isEnabled();
            seen.panelEnabled = app.panel().isEnabled();
            seen.centre = dialog.geometry().center();
        }
        dialog.reject();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(app.panel().Command4, Qt::LeftButton);

    // The board's own dialog: no task bar entry of its own, kept above its
    // owner, and usable while both windows wait for it.
    QCOMPARE(seen.parent, &board);
    QCOMPARE(seen.transientParent, board.windowHandle());
    QVERIFY(seen.enabled);
    QVERIFY(seen.modal);
    QVERIFY(!seen.boardEnabled);
    QVERIFY(!seen.panelEnabled);
    // Within the rounding of the halves.
    const QPoint offCentre = seen.centre - board.geometry().center();
    // A width or height may be odd, and halving it can put the two centres one pixel apart.
    QVERIFY2(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1,
             qPrintable(QStringLiteral("%1, %2 off the board's centre").arg(offCentre.x()).arg(offCentre.y())));
    QVERIFY(board.isEnabled());
    QVERIFY(app.panel().isEnabled());
}

void TestStartup::backlightButtonsReachTheBoard()
{
    Harness h;
    KaruteoApp app(h.config);
    app.Start();
    app.options().Command5[1]->SetColor(0x0000FF);
    app.options().Command5[2]->SetColor(0xFF0000);
    app.options().Command4_Click();  // kept by OK

    app.panel().Option4[1]->click();
    QCOMPARE(LabelColor(app.board(), 5), qRgb(255, 0, 0));
    app.panel().Option4[2]->click();
    QCOMPARE(LabelColor(app.board(), 5), qRgb(0, 0, 255));
    // SetProp re-applies the state that is chosen.
    app.options().SetProp();
    QCOMPARE(LabelColor(app.board(), 5), qRgb(0, 0, 255));
    app.panel().Option4[0]->click();
    QCOMPARE(LabelColor(app.board(), 5), qRgb(255, 255, 255));
}

void TestStartup::cellFormatDialogDisablesThePanel()
{
    Harness h;
    KaruteoApp app(h.config);
    app.Start();
    // Starts as true so that the test fails if the dialog never opens.
    bool panelEnabledMeanwhile = true;
    DialogRunner::Scoped cancel([&](QDialog&) {
        panelEnabledMeanwhile = app.panel().isEnabled();
        return int(QDialog::Rejected);
    });
    app.board().Degit_DblClick(3);
    QVERIFY(!panelEnabledMeanwhile);
    QVERIFY(app.panel().isEnabled());
}

void TestStartup::boardClosesOnlyWithThePanel()
{
    Harness h;
    KaruteoApp app(h.config);
    app.Start();
    // A close request to the board alone is refused. The program ends by way of the panel.
    QVERIFY(!app.board().close());
    QVERIFY(app.board().isVisible());
}

void TestStartup::panelActiveAfterStartUpAndTheOptions()
{
    Harness h;
    KaruteoApp app(h.config);
    app.Start();
    frmCtl& panel = app.panel();
    // The board is shown last, yet the operator works on the panel.
    QTRY_COMPARE(QApplication::activeWindow(), &panel);

    // The options dialog belongs to the board, which gets the activation
    // back when the dialog closes.
    bool dialogWasActive = false;
    DialogRunner::Scoped answer([&](QDialog& dialog) {
        dialog.show();
        dialog.activateWindow();
        dialogWasActive = QTest::qWaitForWindowActive(&dialog);
        dialog.accept();
        // Hands the activation to the board, as a window system does for the owner of a closed
        // dialog, so the program has to pass it on to the panel.
        app.board().activateWindow();
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(panel.Command4, Qt::LeftButton);
    QVERIFY(dialogWasActive);
    QTRY_COMPARE(QApplication::activeWindow(), &panel);
}

// Crosses the ways the board can become active with the states the panel can be in: open,
// minimised, or waiting under a box.
void TestStartup::boardPassesTheActivationOn_data()
{
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<bool>("boxOpen");
    QTest::addColumn<bool>("byClick");

    QTest::newRow("board activated") << false << false << false;
    QTest::newRow("board activated, panel minimised") << true << false << false;
    QTest::newRow("board clicked, panel minimised") << true << false << true;
    QTest::newRow("board activated, box open") << false << true << false;
    QTest::newRow("board activated, panel minimised under a box") << true << true << false;
}

void TestStartup::boardPassesTheActivationOn()
{
    QFETCH(bool, minimised);
    QFETCH(bool, boxOpen);
    QFETCH(bool, byClick);

    Harness h;
    KaruteoApp app(h.config);
    app.Start();
    frmCtl& panel = app.panel();
    Form1& board = app.board();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    QTRY_COMPARE(QApplication::activeWindow(), &panel);
    // The version box as it stands: modal to the panel, the board disabled.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("バージョン情報"), QStringLiteral("…"), QMessageBox::Ok,
                    &panel);
    if (boxOpen) {
        box.setWindowModality(Qt::WindowModal);
        board.setEnabled(false);
        box.show();
        QTRY_COMPARE(QApplication::activeWindow(), &box);
    }
    if (minimised) {
        panel.showMinimized();
        QVERIFY(panel.isMinimized());
    }

    QSignalSpy activations(qApp, &QGuiApplication::focusWindowChanged);
    if (byClick) {
        QTest::mouseClick(board.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
    } else {
        board.activateWindow();
        // As the window manager gives it.
        QTRY_VERIFY(!activations.isEmpty() && activations.first().first().value<QWindow*>() == board.windowHandle());
    }

    QWidget* expected = boxOpen ? static_cast<QWidget*>(&box) : &panel;
    QTRY_VERIFY(!panel.isMinimized());
    QTRY_COMPARE(QApplication::activeWindow(), expected);
}

void TestStartup::restoredPlacesStayReachable_data()
{
    QTest::addColumn<QPoint>("panelSaved");
    QTest::addColumn<QPoint>("boardSaved");
    QTest::addColumn<QPoint>("panelShown");
    QTest::addColumn<QPoint>("boardShown");

    // On the 800 x 800 screen of the tests; the panel's frame is 357 x 177
    // there, the board 621 x 267.
    QTest::newRow("both on the screen") << QPoint(100, 50) << QPoint(45, 30) << QPoint(100, 50) << QPoint(45, 30);
    QTest::newRow("panel wholly below the screen, as at another scale")
        << QPoint(671, 1614) << QPoint(0, 0) << QPoint(443, 623) << QPoint(0, 0);
    QTest::newRow("panel's title bar above the screen")
        << QPoint(100, -10) << QPoint(0, 0) << QPoint(100, 0) << QPoint(0, 0);
    QTest::newRow("panel past the right edge, 53 pixels of its title bar left")
        << QPoint(747, 100) << QPoint(0, 0) << QPoint(747, 100) << QPoint(0, 0);
    QTest::newRow("panel past the right edge, 39 pixels of its title bar left")
        << QPoint(761, 100) << QPoint(0, 0) << QPoint(443, 100) << QPoint(0, 0);
    QTest::newRow("board far to the left") << QPoint(100, 50) << QPoint(-2000, 10) << QPoint(100, 50) << QPoint(0, 10);
    QTest::newRow("board with a 40-pixel strip on the screen")
        << QPoint(100, 50) << QPoint(-581, -227) << QPoint(100, 50) << QPoint(-581, -227);
    QTest::newRow("board with 39 pixels on the screen")
        << QPoint(100, 50) << QPoint(-582, 100) << QPoint(100, 50) << QPoint(0, 100);
}

void TestStartup::restoredPlacesStayReachable()
{
    QFETCH(QPoint, panelSaved);
    QFETCH(QPoint, boardSaved);
    QFETCH(QPoint, panelShown);
    QFETCH(QPoint, boardShown);
    // The expected places are worked out for this screen size, so another screen fails here and
    // not in a puzzling position further down.
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 800));

    Harness h;
    Settings s;
    // The rows are in pixels and the file in fifteenths, so 671 is written as 10065.
    s.controlPanel.panelLeft = panelSaved.x() * 15;
    s.controlPanel.panelTop = panelSaved.y() * 15;
    s.boardPosition = {boardSaved.x() * 15, boardSaved.y() * 15};
    QVERIFY(!SettingsFile::Write(h.SettingsPath(), s));

    KaruteoApp app(h.config);
    app.Start();
    QVERIFY(QTest::qWaitForWindowExposed(&app.panel()));
    // The final correction may follow the panel's exposure, so pending events are handled before
    // the places are read.
    QCoreApplication::processEvents();
    QCOMPARE(app.panel().pos(), panelShown);
    QCOMPARE(app.board().pos(), boardShown);
    QVERIFY(h.messages.isEmpty());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
