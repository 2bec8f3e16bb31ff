// The typical run of the fare board, clicked through on the real windows:
// route 12 and section 1 on the keypad, リセット, two steps, the display
// clear on and off, the late-night fare and the backlight, with the board's
// picture checked after every step.

#include "AppHarness.h"

#include "BoardSession.h"
#include "Form1.h"
#include "PanelFrame.h"
#include "SpeechEngine.h"
#include "frmCtl.h"
#include "frmOption.h"
#include "mdlSndAPI.h"

#include <QApplication>

#include <QLabel>
#include <QLineEdit>

using namespace AppTest;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kLightGreen = qRgb(192, 255, 192);

// The first four stops of the sample route 12 and the fares its cells show
// while each is the next stop: at the k-th, tickets 1 to k - 1 pay 180 yen,
// and tickets not issued yet show nothing.
struct Stop {
    QString name;
    int fareCells;  // cells 1 .. fareCells show a fare
    int fare;
};
const Stop kStops[] = {
    {QStringLiteral("中央駅前"), 0, 0},
    {QStringLiteral("本町一丁目"), 1, 180},
    {QStringLiteral("本町三丁目"), 2, 180},
    {QStringLiteral("市役所前"), 3, 180},
};

// What every cell of a board picture shows against what it should show;
// empty when all agree.
QStringList CellDifferences(const QImage& board, const std::function<QImage(int cell)>& expected)
{
    QStringList wrong;
    for (int c = 1; c <= 30; ++c) {
        if (board.copy(BoardLayout::fareCell(c)) != expected(c))
            wrong << QString::number(c);
    }
    return wrong;
}

QStringList FareDifferences(const QImage& board, const Stop& stop, int multiplier = 1)
{
    return CellDifferences(board, [&](int c) { return CellPicture(c <= stop.fareCells ? stop.fare * multiplier : 0); });
}

QStringList LabelDifferences(const QImage& board, const Form1& form, quint32 color)
{
    QStringList wrong;
    for (int n = 1; n <= 30; ++n) {
        // The default numbering: full-width 1 to 30.
        QString fullWidth;
        for (const QChar digit : QString::number(n))
            fullWidth += QChar(u'０' + digit.digitValue());
        if (form.lblSeiriNum[n]->text() != fullWidth || !form.lblSeiriNum[n]->isVisible()
            || board.copy(BoardLayout::ticketLabel(n)) != LabelPicture(n, fullWidth, color))
            wrong << QString::number(n);
    }
    return wrong;
}

// The cells or labels that differ, named in the failure.
#define EXPECT_NONE(differences)                                                                          \
    do {                                                                                                  \
        const QStringList wrong = (differences);                                                          \
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("differ: ") + wrong.join(QLatin1Char(' ')))); \
    } while (false)

QImage StripOf(const QImage& board)
{
    return board.copy(BoardLayout::stopNameStrip);
}

}  // namespace

class TestTypicalRun : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void routeTwelveFromTheKeypad();
    void refusedSectionLeavesTheBoard();
    void routeTwelveWithoutTheMouse();
};

void TestTypicalRun::initTestCase()
{
    QVERIFY2(QFileInfo::exists(SampleFolder() + QStringLiteral("/12.hy3")), qPrintable(SampleFolder()));
    RegisterJapaneseFontSubstitutions();
}

void TestTypicalRun::routeTwelveFromTheKeypad()
{
    Harness h;
    KaruteoApp app(h.config);
    app.Start();
    Form1& board = app.board();
    frmCtl& panel = app.panel();
    const QString routeSetSound = SampleFolder() + QStringLiteral("/sounds/routeset.wav");
    const QString stepSound = SampleFolder() + QStringLiteral("/sounds/step.wav");
    app.ChangeOptions([&](Settings& o) {
        o.folders = {SampleFolder(), SampleFolder()};
        o.sound.routeSetSound = routeSetSound;
        o.sound.stepSound = stepSound;
    });

    // At start: cells at 0 (dark), the strip empty, white labels, no step.
    QImage picture = Picture(board);
    EXPECT_NONE(CellDifferences(picture, [](int) { return CellPicture(0); }));
    QCOMPARE(StripOf(picture), StripPicture(QString(), 0));
    EXPECT_NONE(LabelDifferences(picture, board, 0xFFFFFF));
    QVERIFY(!Control(panel, QStringLiteral("Command2_1"))->isEnabled());

    // The keypad to the front, as the operator brings it.
    QTest::mouseDClick(Control<PanelFrame>(panel, QStringLiteral("Frame1_0")), Qt::LeftButton, Qt::NoModifier,
                       QPoint(10, 150));
    QVERIFY(Control<PanelFrame>(panel, QStringLiteral("Frame1_1"))->isVisible());
    QVERIFY(!Control<PanelFrame>(panel, QStringLiteral("Frame1_0"))->isVisible());

    // 系統 1 2, 区間 1.
    for (const char* key :
         {"CommandButton1_10", "CommandButton1_1", "CommandButton1_2", "CommandButton1_11", "CommandButton1_1"})
        Click(Control(panel, QString::fromLatin1(key)));
    QCOMPARE(Control<QLabel>(panel, QStringLiteral("Label2_0"))->text(), QStringLiteral("12"));
    QCOMPARE(Control<QLabel>(panel, QStringLiteral("Label2_2"))->text(), QStringLiteral("1"));
    // Typing changes nothing on the board.
    QCOMPARE(Picture(board), picture);

    // リセット: "系統選別中" and every cell lit as 8 during the 3000 ms pause,
    // then the first stop.
    QImage duringLampTest;
    h.clock.onSleep = [&](int ms) {
        if (ms == 3000)
            duringLampTest = Picture(board);
    };
    const int commandsBefore = int(h.media.commands.size());
    Click(Control(panel, QStringLiteral("Command1_1")));
    h.clock.onSleep = nullptr;
    QVERIFY(h.messages.isEmpty());
    QVERIFY(h.clock.sleeps.contains(3000));
    QVERIFY(!duringLampTest.isNull());
    EXPECT_NONE(CellDifferences(duringLampTest, [](int) { return LampPicture(true); }));
    QCOMPARE(StripOf(duringLampTest), StripPicture(QStringLiteral("系統選別中"), 0));
    QVERIFY(LampPicture(true) != CellPicture(0));

    picture = Picture(board);
    EXPECT_NONE(FareDifferences(picture, kStops[0]));
    // The first stop of the data never shows "次は".
    QCOMPARE(StripOf(picture), StripPicture(kStops[0].name, 0));
    QVERIFY(StripOf(picture) != StripPicture(QString(), 0));
    EXPECT_NONE(LabelDifferences(picture, board, 0xFFFFFF));
    QCOMPARE(panel.session().routeSetDate(), QStringLiteral("04-01-2024"));
    // The route-set sound on channel S1.
    const QStringList resetCommands = h.media.commands.mid(commandsBefore);
    QVERIFY2(
        resetCommands.contains(QStringLiteral("open \"") + routeSetSound + QStringLiteral("\" type waveaudio alias ")
                               + mdlSndAPI::ProgramName() + QStringLiteral("S1 wait")),
        qPrintable(resetCommands.join(QLatin1Char('\n'))));
    QVERIFY(resetCommands.contains(QStringLiteral("play ") + mdlSndAPI::ProgramName() + QStringLiteral("S1 from 0")));
    QVERIFY(Control(panel, QStringLiteral("Command2_1"))->isEnabled());
    QVERIFY(Control(panel, QStringLiteral("Check1"))->isEnabled());

    // データ送り twice: one stop further each time, with the step sound on S2.
    for (int stop = 1; stop <= 2; ++stop) {
        const int before = int(h.media.commands.size());
        Click(Control(panel, QStringLiteral("Command2_1")));
        picture = Picture(board);
        EXPECT_NONE(FareDifferences(picture, kStops[stop]));
        QCOMPARE(StripOf(picture), StripPicture(kStops[stop].name, -1));
        QVERIFY(h.media.commands.mid(before).contains(QStringLiteral("play ") + mdlSndAPI::ProgramName()
                                                      + QStringLiteral("S2 from 0")));
    }
    QCOMPARE(panel.session().currentIndex(), qint16(2));
    // Cells 1 and 2 are lit in the lit colour, cell 3 is not.
    const QRgb lit = ColorRef::ToQRgb(CellColors().lit);
    QVERIFY(CountColour(picture, BoardLayout::fareCell(1), lit) > 30);
    QVERIFY(CountColour(picture, BoardLayout::fareCell(2), lit) > 30);
    QCOMPARE(CountColour(picture, BoardLayout::fareCell(3), lit), 0);
    const QImage thirdStop = picture;

    // 表示消去 on: every cell and the strip dark, the driving controls locked.
    QAbstractButton* displayClear = Control(panel, QStringLiteral("Check1"));
    Click(displayClear);
    QVERIFY(displayClear->isChecked());
    picture = Picture(board);
    EXPECT_NONE(CellDifferences(picture, [](int) { return LampPicture(false); }));
    QCOMPARE(StripOf(picture), StripPicture(QString(), 0));
    EXPECT_NONE(LabelDifferences(picture, board, 0xFFFFFF));
    QVERIFY(!Control(panel, QStringLiteral("Command2_1"))->isEnabled());
    QVERIFY(!Control(panel, QStringLiteral("Command1_1"))->isEnabled());
    QVERIFY(!Control<QWidget>(panel, QStringLiteral("Frame6"))->isEnabled());
    QVERIFY(displayClear->isEnabled());

    // 表示消去 off: the same stop again, without a sound.
    const int beforeRestore = int(h.media.commands.size());
    Click(displayClear);
    QVERIFY(!displayClear->isChecked());
    QCOMPARE(Picture(board), thirdStop);
    QCOMPARE(h.media.commands.size(), beforeRestore);
    QVERIFY(Control(panel, QStringLiteral("Command2_1"))->isEnabled());

    // 深夜料金: read at the next composition, not before.
    QAbstractButton* lateNight = Control(panel, QStringLiteral("Check2"));
    Click(lateNight);
    QVERIFY(lateNight->isChecked());
    QCOMPARE(Picture(board), thirdStop);
    Click(Control(panel, QStringLiteral("Command2_1")));
    picture = Picture(board);
    EXPECT_NONE(FareDifferences(picture, kStops[3], 2));
    QCOMPARE(StripOf(picture), StripPicture(kStops[3].name, -1));

    // Backlight ON1: only the labels change, to light green.
    const QImage beforeBacklight = picture;
    Click(Control(panel, QStringLiteral("Option4_1")));
    picture = Picture(board);
    EXPECT_NONE(LabelDifferences(picture, board, 0xC0FFC0));
    QVERIFY(CountColour(picture, BoardLayout::ticketLabel(1), kLightGreen) > 10);
    QCOMPARE(CountColour(picture, BoardLayout::ticketLabel(1), kWhite), 0);
    EXPECT_NONE(FareDifferences(picture, kStops[3], 2));
    QCOMPARE(StripOf(picture), StripOf(beforeBacklight));
    QImage withoutLabels = picture;
    QImage beforeWithoutLabels = beforeBacklight;
    for (QImage* image : {&withoutLabels, &beforeWithoutLabels}) {
        QPainter painter(image);
        for (int n = 1; n <= 30; ++n)
            painter.fillRect(BoardLayout::ticketLabel(n), Qt::black);
    }
    QCOMPARE(withoutLabels, beforeWithoutLabels);
    QCOMPARE(board.BoardPicture(), BuiltinPanelImage());
    QVERIFY(h.messages.isEmpty());
}

void TestTypicalRun::refusedSectionLeavesTheBoard()
{
    // Route 12 has 25 stops: section 25 is one too many.
    Harness h;
    KaruteoApp app(h.config);
    app.Start();
    frmCtl& panel = app.panel();
    app.ChangeOptions([](Settings& o) { o.folders.fareFolder = SampleFolder(); });
    panel.Frame1_DblClick(0);
    for (const char* key : {"CommandButton1_10", "CommandButton1_1", "CommandButton1_2", "CommandButton1_11",
                            "CommandButton1_2", "CommandButton1_5"})
        Click(Control(panel, QString::fromLatin1(key)));
    const QImage before = Picture(app.board());

    QString shown;
    DialogRunner::Scoped answer([&](QDialog& dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog))
            shown = box->text();
        return int(QDialog::Accepted);
    });
    Click(Control(panel, QStringLiteral("Command1_1")));
    QCOMPARE(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
             QStringLiteral("指定した区間はデータの数よりも多いです...\n  解決法：正しい区間を入力して下さい."));
    QCOMPARE(Picture(app.board()), before);
    QVERIFY(!Control(panel, QStringLiteral("Command2_1"))->isEnabled());
    QVERIFY(!h.clock.sleeps.contains(3000));
}

namespace {

// A voice that only notes what it is given.
class NotingSpeech final : public SpeechEngine {
public:
    explicit NotingSpeech(QStringList& spoken) : spoken_(spoken) {}
    void Stop() override {}
    void Speak(const QString& text) override { spoken_ << text; }
    qint32 Status() const override { return 0; }
    void ShowAdjustDialog(QObject*, const QString&) override {}

private:
    QStringList& spoken_;
};

// One step of the run: the keys an operator presses, and the buttons a
// mouse user clicks for the same.
struct RunStep {
    QString what;
    QList<QPair<int, int>> keys;  // key, modifiers
    QStringList clicks;
};

QList<RunStep> TypicalRun()
{
    const int kp = Qt::KeypadModifier;
    QList<RunStep> run{
        {QStringLiteral("keypad in front"), {{Qt::Key_F2, 0}}, {QStringLiteral("Frame1_0")}},
        {QStringLiteral("系統 1 2 区間 1"),
         {{Qt::Key_Slash, kp}, {Qt::Key_1, kp}, {Qt::Key_2, 0}, {Qt::Key_Asterisk, kp}, {Qt::Key_1, kp}},
         {QStringLiteral("CommandButton1_10"), QStringLiteral("CommandButton1_1"), QStringLiteral("CommandButton1_2"),
          QStringLiteral("CommandButton1_11"), QStringLiteral("CommandButton1_1")}},
        {QStringLiteral("リセット"), {{Qt::Key_Enter, kp}}, {QStringLiteral("Command1_1")}},
    };
    const QList<QPair<int, int>> forward{
        {Qt::Key_Plus, kp}, {Qt::Key_Right, 0}, {Qt::Key_PageDown, 0}, {Qt::Key_Plus, kp}, {Qt::Key_Plus, kp}};
    for (int step = 0; step < forward.size(); ++step)
        run.append({QStringLiteral("データ送り %1").arg(step + 1), {forward[step]}, {QStringLiteral("Command2_1")}});
    run.append({QStringLiteral("データ戻し"), {{Qt::Key_Minus, kp}}, {QStringLiteral("Command2_0")}});
    run.append({QStringLiteral("the tape's 送り"), {{Qt::Key_Down, 0}}, {QStringLiteral("cmdTapeNext")}});
    run.append({QStringLiteral("the tape's 送り again"), {{Qt::Key_Down, 0}}, {QStringLiteral("cmdTapeNext")}});
    run.append({QStringLiteral("the tape's 戻し"), {{Qt::Key_Up, 0}}, {QStringLiteral("cmdTapeBack")}});
    run.append({QStringLiteral("表示消去 on"), {{Qt::Key_Period, kp}}, {QStringLiteral("Check1")}});
    run.append({QStringLiteral("表示消去 off"), {{Qt::Key_Period, kp}}, {QStringLiteral("Check1")}});
    // 深夜料金 has no key of its own: Tab to it, then Return (Tab 0 stands
    // for "as many Tabs as it takes").
    run.append({QStringLiteral("深夜料金"), {{Qt::Key_Tab, -1}, {Qt::Key_Return, 0}}, {QStringLiteral("Check2")}});
    run.append(
        {QStringLiteral("データ送り at the late-night fare"), {{Qt::Key_Plus, kp}}, {QStringLiteral("Command2_1")}});
    return run;
}

struct RunResult {
    QList<QImage> boards;
    QStringList spoken;
    QStringList commands;
};

RunResult RunRouteTwelve(bool byKeys)
{
    RunResult result;
    Harness h;
    h.config.speech = [&result] { return std::make_unique<NotingSpeech>(result.spoken); };
    KaruteoApp app(h.config);
    app.Start();
    frmCtl& panel = app.panel();
    app.ChangeOptions([](Settings& o) {
        o.folders = {SampleFolder(), SampleFolder()};
        o.sound.routeSetSound = SampleFolder() + QStringLiteral("/sounds/routeset.wav");
        o.sound.stepSound = SampleFolder() + QStringLiteral("/sounds/step.wav");
    });
    if (!QTest::qWaitForWindowActive(&panel))
        qWarning("the panel is not active");

    for (const RunStep& step : TypicalRun()) {
        if (byKeys) {
            for (const auto& [key, modifiers] : step.keys) {
                if (modifiers == -1) {
                    for (int tab = 0; tab < 60 && QApplication::focusWidget() != panel.Check2; ++tab)
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    continue;
                }
                // Through the panel's window, as the window system delivers them.
                QTest::keyClick(panel.windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            }
        } else {
            for (const QString& name : step.clicks) {
                if (name.startsWith(QLatin1String("Frame1_"))) {
                    QTest::mouseDClick(Control<PanelFrame>(panel, name), Qt::LeftButton, Qt::NoModifier,
                                       QPoint(10, 150));
                    continue;
                }
                QAbstractButton* button = Control(panel, name);
                const bool key = name.startsWith(QLatin1String("CommandButton1_"));
                if (key)
                    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(15, 13));
                else
                    Click(button);
            }
        }
        result.boards << Picture(app.board());
    }
    result.commands = h.media.commands;
    if (!h.messages.isEmpty())
        qWarning() << "messages:" << h.messages.size();
    return result;
}

}  // namespace

void TestTypicalRun::routeTwelveWithoutTheMouse()
{
    const RunResult keys = RunRouteTwelve(true);
    const RunResult mouse = RunRouteTwelve(false);

    const QList<RunStep> run = TypicalRun();
    QCOMPARE(keys.boards.size(), run.size());
    for (int i = 0; i < run.size(); ++i)
        QVERIFY2(keys.boards[i] == mouse.boards[i],
                 qPrintable(QStringLiteral("the board differs after ") + run[i].what));
    QCOMPARE(keys.spoken, mouse.spoken);
    QCOMPARE(keys.commands, mouse.commands);

    // What the run shows, by itself: the first stop after the reset, the
    // next ones at each step, the display cleared and back, and the
    // late-night fare read at the next composition.
    EXPECT_NONE(FareDifferences(keys.boards[2], kStops[0]));
    QCOMPARE(StripOf(keys.boards[2]), StripPicture(kStops[0].name, 0));
    for (int stop = 1; stop <= 3; ++stop)
        EXPECT_NONE(FareDifferences(keys.boards[2 + stop], kStops[stop]));
    QCOMPARE(keys.boards[8], keys.boards[6]);
    EXPECT_NONE(CellDifferences(keys.boards[12], [](int) { return LampPicture(false); }));
    QCOMPARE(keys.boards[13], keys.boards[11]);
    QCOMPARE(keys.boards[14], keys.boards[13]);
    QVERIFY(keys.boards[15] != keys.boards[14]);
    // Two lines forward and one back.
    QCOMPARE(keys.spoken.size(), 3);
    QCOMPARE(keys.spoken[2], keys.spoken[0]);
    int stepSounds = 0;
    for (const QString& command : keys.commands)
        stepSounds += command == QStringLiteral("play ") + mdlSndAPI::ProgramName() + QStringLiteral("S2 from 0");
    QVERIFY(stepSounds >= 7);
}

QTEST_MAIN(TestTypicalRun)
#include "tst_typicalrun.moc"
