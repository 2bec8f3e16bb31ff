/*
 * Drives the announcement tape through its public calls and checks what reaches the frame, the
 * speech engine, the pre-announcement player and the board. Route files are written into a
 * temporary folder per test, then a tape is made, initialised, loaded and stepped. Frame, engine
 * and sound plays write into one log, so the order of steps can be compared as a list; tests clear
 * it just before the action they look at. Play arguments are kept apart in the sound recorder, and
 * board steps in a list captured by the step callback.
 */
#include "Cp932.h"
#include "SoundFakes.h"
#include "mdlTav_Tape.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

// Each play as "path|channel|sync|waitMs".
QStringList Plays(const QList<PlayedSound>& played)
{
    // sync is -1 for a waiting play and 0 otherwise, so "pre5.wav|S3|-1|0" is slot 5 played on S3,
    // waiting, with no extra pause.
    QStringList out;
    for (const PlayedSound& p : played)
        out << QStringLiteral("%1|%2|%3|%4").arg(p.path, p.channel).arg(p.sync).arg(p.waitMs);
    return out;
}

// Three lines: the first two step the board, the last does not.
const QString kRoute3 = QStringLiteral(
    "\"お待たせいたしました。次は、市役所前です。\",1,2\r\n"
    "\"次は、中央病院です。\",1,1\r\n"
    "\"終点です。\",0,3\r\n");

}  // namespace

// The fixture's members outlive the tape, which is a local of each test and refers to the view,
// options and sound. The engine belongs to the tape, so the speech pointer is valid only while the
// tape lives and has not been released.
class TestTape : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void initWithSpeechEnablesTheFrame();
    void initWithoutSpeechDisablesTheFrame_data();
    void initWithoutSpeechDisablesTheFrame();
    void loadEnablesFrameAndButtons();
    void loadWithoutSpeechEnablesNothing();
    void loadFindsTheFileOfTheRoute_data();
    void loadFindsTheFileOfTheRoute();
    void loadTellsTheEngineWhereTheReadingsAre_data();
    void loadTellsTheEngineWhereTheReadingsAre();
    void sameRouteTwiceGivesTheSameCount();
    void loadRewindsTheTape();
    void failedLoadDisablesFrameAndLeavesNoLines_data();
    void failedLoadDisablesFrameAndLeavesNoLines();
    void loadOnVistaChangesNothing();
    void flagsOutsideTheTableAreZero();

    void firstNextSpeaksLineOne();
    void nextPlaysThePreAnnouncementBeforeSpeaking();
    void nextOnTheLastLineStaysSilentButStillSteps();
    void backAtTheStartStaysOnLineOneSilently_data();
    void backAtTheStartStaysOnLineOneSilently();
    void backSpeaksThePreviousLine();
    void soundByFlag_data();
    void soundByFlag();
    void alwaysSoundAppliesToForwardOnly();
    void waitingFollowsTheOption();
    void failedSpeechIsStoppedAgain();
    void stepCouplingFollowsTheNewLine_data();
    void stepCouplingFollowsTheNewLine();
    void tapeDrivesAWholeRoute();
    void stopAndAdjust();
    void releaseEndsTheEngine();
    void withoutAnEngineStepsStayQuiet();

private:
    void Write(const QString& name, const QString& text);
    std::unique_ptr<mdlTav_Tape> MakeTape(bool withSpeech = true,
                                          const QString& os = QStringLiteral("Debian GNU/Linux 12"));

    std::unique_ptr<QTemporaryDir> dir;
    QStringList log;
    std::unique_ptr<FakeTapeView> view;
    std::unique_ptr<FakeOptions> options;
    std::unique_ptr<RecordingSound> sound;
    FakeSpeech* speech = nullptr;  // owned by the tape
    int factoryCalls = 0;
};

void TestTape::init()
{
    dir = std::make_unique<QTemporaryDir>();
    log.clear();
    view = std::make_unique<FakeTapeView>(log);
    options = std::make_unique<FakeOptions>();
    options->announceFolder = dir->path();
    // Waiting is on by default, which is why most expected plays show -1. preAlways is left as
    // FakeOptions starts it; tests whose result depends on it set it themselves.
    options->preWait = true;
    options->sounds.clear();
    // Slot 3 is the sound for every forward step; slots 4 to 6 belong to the sound flags 1 to 3,
    // so flag 2 plays pre5.wav.
    for (int slot = 3; slot <= 6; ++slot)
        options->sounds[slot] = QStringLiteral("pre%1.wav").arg(slot);
    sound = std::make_unique<RecordingSound>();
    // Puts the plays into the common log, where their place before stop and speak can be checked.
    sound->onPlay = [this] { log.append(QStringLiteral("play")); };
    speech = nullptr;
    factoryCalls = 0;
}

void TestTape::cleanup()
{
    // The tape of the test is already gone here, so nothing refers to these objects any more.
    sound.reset();
    options.reset();
    view.reset();
    dir.reset();
}

void TestTape::Write(const QString& name, const QString& text)
{
    // The text is stored as CP932, the encoding the tape reads, and without text mode, so the \r\n
    // in the strings reaches the file unchanged.
    QFile f(dir->filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(Cp932::Encode(text));
}

std::unique_ptr<mdlTav_Tape> TestTape::MakeTape(bool withSpeech, const QString& os)
{
    // Counts its calls, so a test can tell an engine that was refused from one that was never
    // asked for. withSpeech is captured by value because the tape keeps the factory after MakeTape
    // has returned.
    auto factory = [this, withSpeech]() -> std::unique_ptr<SpeechEngine> {
        ++factoryCalls;
        if (!withSpeech)
            return nullptr;
        auto engine = std::make_unique<FakeSpeech>(log);
        // Keeps a plain pointer for looking into the engine before ownership passes to the tape.
        speech = engine.get();
        return engine;
    };
    // os is copied into the lambda, since the reference parameter may be gone when the tape asks
    // for it.
    return std::make_unique<mdlTav_Tape>(*view, *options, *sound, factory, [os] { return os; });
}

void TestTape::initWithSpeechEnablesTheFrame()
{
    auto tape = MakeTape();
    tape->InitTape();
    QCOMPARE(factoryCalls, 1);
    QVERIFY(tape->SpeechAvailable());
    // With speech the frame is enabled before the caption is set; without it the order is the
    // other way round.
    QCOMPARE(log, (QStringList{"frame on", "caption 音合使用可"}));
    // The buttons wait for the first route.
    QVERIFY(!view->buttonsEnabled);
}

void TestTape::initWithoutSpeechDisablesTheFrame_data()
{
    QTest::addColumn<bool>("withSpeech");
    QTest::addColumn<QString>("os");
    QTest::addColumn<int>("expectedFactoryCalls");
    QTest::newRow("no engine") << false << "Debian GNU/Linux 12" << 1;
    // The system is checked before the engine: on Vista the factory is not called at all, although
    // it could deliver one.
    QTest::newRow("Windows Vista") << true << "Windows Vista" << 0;
}

void TestTape::initWithoutSpeechDisablesTheFrame()
{
    QFETCH(bool, withSpeech);
    QFETCH(QString, os);
    QFETCH(int, expectedFactoryCalls);
    auto tape = MakeTape(withSpeech, os);
    tape->InitTape();
    QCOMPARE(factoryCalls, expectedFactoryCalls);
    QVERIFY(!tape->SpeechAvailable());
    QCOMPARE(log, (QStringList{"caption 音合使用不可", "frame off"}));
}

void TestTape::loadEnablesFrameAndButtons()
{
    // The file name is the route stem followed by tp.csv, so stem "3" reads 3tp.csv.
    Write(QStringLiteral("3tp.csv"), kRoute3);
    auto tape = MakeTape();
    tape->InitTape();
    log.clear();
    tape->LoadTapeData(dir->path(), QStringLiteral("3"));
    // A line still spoken stops first, as ■ stops it.
    QCOMPARE(log, (QStringList{"stop", "frame on", "buttons on"}));
    QCOMPARE(tape->GetLineCount(), 3);
    QCOMPARE(tape->GetTapePos(), 0);
    QCOMPARE(tape->GetStepFlag(1), qint16(1));
    QCOMPARE(tape->GetSoundFlag(3), qint16(3));
}

void TestTape::loadWithoutSpeechEnablesNothing()
{
    Write(QStringLiteral("3tp.csv"), kRoute3);
    auto tape = MakeTape(false);
    tape->InitTape();
    log.clear();
    tape->LoadTapeData(dir->path(), QStringLiteral("3"));
    // The lines are read even without an engine, so stepping still works, but the frame and its
    // buttons are left alone.
    QVERIFY(log.isEmpty());
    QCOMPARE(tape->GetLineCount(), 3);
}

void TestTape::loadFindsTheFileOfTheRoute_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("folder");  // relative to the test folder; "." is the current folder
    QTest::addColumn<QString>("stem");
    QTest::newRow("folder without slash") << "12tp.csv"
                                          << "tape"
                                          << "12";
    QTest::newRow("folder with slash") << "12tp.csv"
                                       << "tape/"
                                       << "12";
    // The tape looks for 12tp.csv and must find 12Tp.CSV on a file system that tells case apart.
    QTest::newRow("written on Windows") << "12Tp.CSV"
                                        << "tape"
                                        << "12";
    QTest::newRow("empty folder") << "101tp.csv"
                                  << ""
                                  << "101";
}

void TestTape::loadFindsTheFileOfTheRoute()
{
    QFETCH(QString, fileName);
    QFETCH(QString, folder);
    QFETCH(QString, stem);
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("tape")));
    // An empty folder has to reach the tape as an empty string; filePath would turn it into the
    // test folder, and the row would no longer test the current folder.
    const QString home = folder.isEmpty() ? QString() : dir->filePath(folder);
    Write((folder.isEmpty() ? QString() : QStringLiteral("tape/")) + fileName, kRoute3);
    // The current folder belongs to the whole process, so it is remembered and put back for later
    // tests.
    const QString cwd = QDir::currentPath();
    if (folder.isEmpty())
        QVERIFY(QDir::setCurrent(dir->path()));
    auto tape = MakeTape();
    tape->InitTape();
    tape->LoadTapeData(home, stem);
    // Restored before the comparisons, because a failing QCOMPARE returns at once and would leave
    // the process in the temporary folder.
    QDir::setCurrent(cwd);
    QCOMPARE(tape->GetLineCount(), 3);
    QVERIFY(view->buttonsEnabled);
}

// The engine takes the user's readings (yomi.csv) from the announcement
// folder at every reset, whether or not the route has a file.
void TestTape::loadTellsTheEngineWhereTheReadingsAre_data()
{
    QTest::addColumn<QString>("stem");
    QTest::newRow("route with a file") << "3";
    QTest::newRow("route without one") << "4";
}

void TestTape::loadTellsTheEngineWhereTheReadingsAre()
{
    QFETCH(QString, stem);
    Write(QStringLiteral("3tp.csv"), kRoute3);
    auto tape = MakeTape();
    tape->InitTape();
    // The engine exists only after InitTape; stop here rather than use a null pointer below.
    QVERIFY(speech);
    // Loading from another folder first shows that the second load replaces both values instead of
    // keeping the first ones.
    tape->LoadTapeData(QStringLiteral("/elsewhere"), QStringLiteral("3"));
    QCOMPARE(speech->announceFolder, QStringLiteral("/elsewhere"));
    QCOMPARE(speech->routeReadings, QStringLiteral("/elsewhere/3yomi.csv"));
    tape->LoadTapeData(dir->path(), stem);
    QCOMPARE(speech->announceFolder, dir->path());
    // The route's own readings, whether its announcement file is there or not.
    QCOMPARE(speech->routeReadings, dir->path() + u'/' + stem + QStringLiteral("yomi.csv"));
}

void TestTape::sameRouteTwiceGivesTheSameCount()
{
    Write(QStringLiteral("3tp.csv"), kRoute3);
    auto tape = MakeTape();
    tape->InitTape();
    tape->LoadTapeData(dir->path(), QStringLiteral("3"));
    QCOMPARE(tape->GetLineCount(), 3);
    tape->LoadTapeData(dir->path(), QStringLiteral("3"));
    // The second load replaces the lines. Appending them would give 6.
    QCOMPARE(tape->GetLineCount(), 3);
    QCOMPARE(tape->GetStepFlag(3), qint16(0));
}

void TestTape::loadRewindsTheTape()
{
    Write(QStringLiteral("3tp.csv"), kRoute3);
    // Five lines, more than route 3 has. Position 2 would still be valid in this route, so only a
    // real rewind brings it to 0.
    Write(QStringLiteral("4tp.csv"), QStringLiteral("a,0,0\r\nb,0,0\r\nc,0,0\r\nd,0,0\r\ne,1,1\r\n"));
    auto tape = MakeTape();
    tape->InitTape();
    tape->LoadTapeData(dir->path(), QStringLiteral("3"));
    tape->TapeNext();
    tape->TapeNext();
    QCOMPARE(tape->GetTapePos(), 2);
    tape->LoadTapeData(dir->path(), QStringLiteral("4"));
    QCOMPARE(tape->GetTapePos(), 0);
    QCOMPARE(tape->GetLineCount(), 5);
    QCOMPARE(tape->GetStepFlag(5), qint16(1));
}

void TestTape::failedLoadDisablesFrameAndLeavesNoLines_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("content");
    QTest::newRow("missing file") << false << QString();
    QTest::newRow("empty file") << true << "";
    QTest::newRow("unreadable flag") << true << "a,1,0\r\nb,x,0\r\n";
    // The comma inside the unquoted text gives the first line four fields instead of three.
    QTest::newRow("more records than lines") << true << "次は,東京駅前です。,1,0\r\nb,1,0\r\n";
}

void TestTape::failedLoadDisablesFrameAndLeavesNoLines()
{
    QFETCH(bool, exists);
    QFETCH(QString, content);
    Write(QStringLiteral("3tp.csv"), kRoute3);
    if (exists)
        Write(QStringLiteral("99tp.csv"), content);
    auto tape = MakeTape();
    tape->InitTape();
    // Route 3 is loaded and stepped first, so there are lines, a position and enabled buttons that
    // the failed load could leave behind.
    tape->LoadTapeData(dir->path(), QStringLiteral("3"));
    tape->TapeNext();
    log.clear();

    tape->LoadTapeData(dir->path(), QStringLiteral("99"));
    // Only the frame goes off (after the line spoken is stopped); the
    // buttons keep their state.
    QCOMPARE(log, (QStringList{"stop", "frame off"}));
    QVERIFY(view->buttonsEnabled);
    QVERIFY(tape->SpeechAvailable());
    // Route 3's lines are gone: nothing is left to speak or to step.
    QCOMPARE(tape->GetLineCount(), 0);
    QCOMPARE(tape->GetTapePos(), 0);
    QCOMPARE(tape->GetSoundFlag(1), qint16(0));
    log.clear();
    // With no lines, both directions leave the position at 0 and reach neither the sound nor the
    // engine.
    tape->TapeBack();
    tape->TapeNext();
    QCOMPARE(tape->GetTapePos(), 0);
    QVERIFY(log.isEmpty());
}

void TestTape::loadOnVistaChangesNothing()
{
    Write(QStringLiteral("3tp.csv"), kRoute3);
    auto tape = MakeTape(true, QStringLiteral("Windows Vista"));
    tape->InitTape();
    log.clear();
    tape->LoadTapeData(dir->path(), QStringLiteral("3"));
    // Neither a good file nor a missing one may touch the frame: the missing one would otherwise
    // switch it off.
    tape->LoadTapeData(dir->path(), QStringLiteral("404"));
    QVERIFY(log.isEmpty());
    // Here the file is not read at all, whereas a tape that merely lacks an engine still gets its
    // 3 lines.
    QCOMPARE(tape->GetLineCount(), 0);
}

void TestTape::flagsOutsideTheTableAreZero()
{
    // Flags are kept as written, even values such as 5 and 6 that neither step the board nor
    // select a sound.
    Write(QStringLiteral("3tp.csv"), QStringLiteral("a,5,6\r\n"));
    auto tape = MakeTape();
    QCOMPARE(tape->GetStepFlag(1), qint16(0));
    tape->LoadTapeData(dir->path(), QStringLiteral("3"));
    QCOMPARE(tape->GetStepFlag(1), qint16(5));
    QCOMPARE(tape->GetSoundFlag(1), qint16(6));
    // 0 and -1 lie below the first line, 2 is just past the only one and 1000 far past it.
    for (qint32 i : {0, -1, 2, 1000}) {
        QCOMPARE(tape->GetStepFlag(i), qint16(0));
        QCOMPARE(tape->GetSoundFlag(i), qint16(0));
    }
}

void TestTape::firstNextSpeaksLineOne()
{
    Write(QStringLiteral("3tp.csv"), kRoute3);
    options->preAlways = false;
    auto tape = MakeTape();
    tape->InitTape();
    tape->LoadTapeData(dir->path(), QStringLiteral("3"));
    log.clear();
    tape->TapeNext();
    QCOMPARE(tape->GetTapePos(), 1);
    // The sound plays first, then a line still being spoken is stopped, and only then the new one
    // starts. The status is asked afterwards; it says speaking, so no further stop follows.
    QCOMPARE(log, (QStringList{"play", "stop", "speak お待たせいたしました。次は、市役所前です。", "status"}));
    QCOMPARE(Plays(sound->played), QStringList{"pre5.wav|S3|-1|0"});
}

void TestTape::nextPlaysThePreAnnouncementBeforeSpeaking()
{
    Write(QStringLiteral("3tp.csv"), kRoute3);
    options->preAlways = true;
    auto tape = MakeTape();
    tape->InitTape();
    tape->LoadTapeData(dir->path(), QStringLiteral("3"));
    log.clear();
    tape->TapeNext();
    tape->TapeNext();
    // The four entries repeat per step, so the second line also waits for its own sound before it
    // cuts off the first.
    QCOMPARE(log, (QStringList{"play", "stop", "speak お待たせいたしました。次は、市役所前です。", "status", "play",
                               "stop", "speak 次は、中央病院です。", "status"}));
}

void TestTape::nextOnTheLastLineStaysSilentButStillSteps()
{
    // Both lines carry step flag 1, which makes the board step visible on each press.
    Write(QStringLiteral("3tp.csv"), QStringLiteral("a,1,1\r\nb,1,1\r\n"));
    auto tape = MakeTape();
    tape->InitTape();
    tape->LoadTapeData(dir->path(), QStringLiteral("3"));
    QStringList steps;
    const auto stepData = [&steps](int direction) { steps.append(QString::number(direction)); };
    tape->cmdTapeNext_Click(stepData);
    tape->cmdTapeNext_Click(stepData);
    log.clear();
    sound->played.clear();
    tape->cmdTapeNext_Click(stepData);
    tape->cmdTapeNext_Click(stepData);
    QCOMPARE(tape->GetTapePos(), 2);
    QVERIFY(log.isEmpty());
    QVERIFY(sound->played.isEmpty());
    QCOMPARE(steps, (QStringList{"1", "1", "1", "1"}));
}

void TestTape::backAtTheStartStaysOnLineOneSilently_data()
{
    QTest::addColumn<int>("forwardFirst");
    QTest::newRow("at 0") << 0;
    QTest::newRow("at 1") << 1;
}

void TestTape::backAtTheStartStaysOnLineOneSilently()
{
    QFETCH(int, forwardFirst);
    Write(QStringLiteral("3tp.csv"), kRoute3);
    auto tape = MakeTape();
    tape->InitTape();
    tape->LoadTapeData(dir->path(), QStringLiteral("3"));
    for (int i = 0; i < forwardFirst; ++i)
        tape->TapeNext();
    log.clear();
    sound->played.clear();
    QStringList steps;
    tape->cmdTapeBack_Click([&steps](int direction) { steps.append(QString::number(direction)); });
    QCOMPARE(tape->GetTapePos(), 1);
    QVERIFY(log.isEmpty());
    QVERIFY(sound->played.isEmpty());
    // Line 1 steps the board, so the board still goes back.
    QCOMPARE(steps, QStringList{"0"});
}

void TestTape::backSpeaksThePreviousLine()
{
    Write(QStringLiteral("3tp.csv"), kRoute3);
    auto tape = MakeTape();
    tape->InitTape();
    tape->LoadTapeData(dir->path(), QStringLiteral("3"));
    tape->TapeNext();
    tape->TapeNext();
    tape->TapeNext();
    log.clear();
    sound->played.clear();
    tape->TapeBack();
    QCOMPARE(tape->GetTapePos(), 2);
    QCOMPARE(log, (QStringList{"play", "stop", "speak 次は、中央病院です。", "status"}));
    QCOMPARE(Plays(sound->played), QStringList{"pre4.wav|S2|-1|0"});
}

void TestTape::soundByFlag_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("file");  // empty: nothing plays
    QTest::newRow("1") << 1 << "pre4.wav";
    QTest::newRow("2") << 2 << "pre5.wav";
    QTest::newRow("3") << 3 << "pre6.wav";
    QTest::newRow("0") << 0 << "";
    // Values outside 1 to 3 select no sound and are no error.
    QTest::newRow("4") << 4 << "";
    QTest::newRow("-1") << -1 << "";
}

void TestTape::soundByFlag()
{
    QFETCH(int, flag);
    QFETCH(QString, file);
    // Both lines get the same flag, as arg replaces each %1 in the text.
    Write(QStringLiteral("3tp.csv"), QStringLiteral("a,0,%1\r\nb,0,%1\r\n").arg(flag));
    options->preAlways = false;
    auto tape = MakeTape();
    tape->InitTape();
    tape->LoadTapeData(dir->path(), QStringLiteral("3"));
    // Goes to a, to b and back to a: two plays on S3 and one on S2 when the flag has a sound, and
    // line a spoken twice.
    tape->TapeNext();
    tape->TapeNext();
    tape->TapeBack();
    if (file.isEmpty())
        QVERIFY(sound->played.isEmpty());
    else
        QCOMPARE(Plays(sound->played), (QStringList{file + "|S3|-1|0", file + "|S3|-1|0", file + "|S2|-1|0"}));
    // The line is spoken whether or not a sound played.
    QCOMPARE(log.count(QStringLiteral("speak a")), 2);
}

void TestTape::alwaysSoundAppliesToForwardOnly()
{
    Write(QStringLiteral("3tp.csv"), QStringLiteral("a,0,0\r\nb,0,2\r\nc,0,0\r\n"));
    // Slot 3 takes the place of the flagged sound when going forward: line b has flag 2 and still
    // plays only pre3.wav.
    options->preAlways = true;
    auto tape = MakeTape();
    tape->InitTape();
    tape->LoadTapeData(dir->path(), QStringLiteral("3"));
    tape->TapeNext();
    tape->TapeNext();
    tape->TapeNext();
    tape->TapeBack();  // onto b, flag 2
    tape->TapeBack();  // onto a, flag 0
    // Five steps give four plays. Going back, b plays its own pre5.wav, while a with flag 0 stays
    // without a sound.
    QCOMPARE(Plays(sound->played),
             (QStringList{"pre3.wav|S3|-1|0", "pre3.wav|S3|-1|0", "pre3.wav|S3|-1|0", "pre5.wav|S2|-1|0"}));
}

void TestTape::waitingFollowsTheOption()
{
    Write(QStringLiteral("3tp.csv"), QStringLiteral("a,0,1\r\nb,0,1\r\n"));
    options->preAlways = false;
    // The option is changed between steps to show that it is read at each step and not kept from
    // the load: the sync values come out as 0, -1, 0.
    options->preWait = false;
    auto tape = MakeTape();
    tape->InitTape();
    tape->LoadTapeData(dir->path(), QStringLiteral("3"));
    tape->TapeNext();
    options->preWait = true;
    tape->TapeNext();
    options->preWait = false;
    tape->TapeBack();
    QCOMPARE(Plays(sound->played), (QStringList{"pre4.wav|S3|0|0", "pre4.wav|S3|-1|0", "pre4.wav|S2|0|0"}));
}

void TestTape::failedSpeechIsStoppedAgain()
{
    Write(QStringLiteral("3tp.csv"), kRoute3);
    options->preAlways = false;
    options->sounds.clear();
    auto tape = MakeTape();
    tape->InitTape();
    tape->LoadTapeData(dir->path(), QStringLiteral("3"));
    // speech points to the engine only after InitTape has run, so the status cannot be set
    // earlier.
    speech->status = SpeechEngine::kFailed;
    log.clear();
    tape->TapeNext();
    QCOMPARE(log, (QStringList{"stop", "speak お待たせいたしました。次は、市役所前です。", "status", "stop"}));
    QCOMPARE(tape->GetTapePos(), 1);
}

void TestTape::stepCouplingFollowsTheNewLine_data()
{
    QTest::addColumn<QString>("flags");    // StepFlag of lines 1..4
    QTest::addColumn<QString>("presses");  // n forward, b back
    QTest::addColumn<QString>("steps");
    QTest::newRow("every line steps") << "1111"
                                      << "nnnbb"
                                      << "11100";
    QTest::newRow("no line steps") << "0000"
                                   << "nnnbb"
                                   << "";
    // Reads as the flags 2, -1, 3 and 1. Nonzero is not enough: only the fourth press steps the
    // board.
    QTest::newRow("only flag 1 couples") << "2-131"
                                         << "nnnn"
                                         << "1";
    QTest::newRow("back uses the line it lands on") << "0100"
                                                    << "nnnb"
                                                    << "10";
}

void TestTape::stepCouplingFollowsTheNewLine()
{
    QFETCH(QString, flags);
    QFETCH(QString, presses);
    QFETCH(QString, steps);
    QString text;
    QStringList values;
    // A minus belongs to the digit after it, so "2-131" is split into 2, -1, 3 and 1. The minus
    // itself is skipped and looked up again from the digit.
    for (qsizetype i = 0; i < flags.size(); ++i) {
        if (flags[i] == u'-')
            continue;
        const bool negative = i > 0 && flags[i - 1] == u'-';
        values.append((negative ? QStringLiteral("-") : QString()) + flags[i]);
    }
    for (int line = 0; line < values.size(); ++line)
        text += QStringLiteral("line %1,%2,0\r\n").arg(line + 1).arg(values[line]);
    Write(QStringLiteral("3tp.csv"), text);
    auto tape = MakeTape();
    tape->InitTape();
    tape->LoadTapeData(dir->path(), QStringLiteral("3"));
    QString done;
    const auto stepData = [&done](int direction) { done += QString::number(direction); };
    for (QChar press : presses) {
        if (press == u'n')
            tape->cmdTapeNext_Click(stepData);
        else
            tape->cmdTapeBack_Click(stepData);
    }
    QCOMPARE(done, steps);
}

// With every line stepping the board, line k announces record k + 1: the
// tape alone drives the route to its end and back.
void TestTape::tapeDrivesAWholeRoute()
{
    // Four stops make three lines, since the first stop is where the route begins and is not
    // announced.
    const QStringList stops{QStringLiteral("中央駅前"), QStringLiteral("市役所前"), QStringLiteral("中央病院"),
                            QStringLiteral("本町二丁目")};
    QString text;
    for (int k = 1; k < stops.size(); ++k)
        text += QStringLiteral("\"次は、%1です。\",1,1\r\n").arg(stops[k]);
    Write(QStringLiteral("3tp.csv"), text);
    auto tape = MakeTape();
    tape->InitTape();
    tape->LoadTapeData(dir->path(), QStringLiteral("3"));

    int record = 1;  // the board starts at section 1
    const auto stepData = [&record, &stops](int direction) {
        // The board moves by one record per call and is held within 1 to 4, so a step past either
        // end changes nothing.
        record = qBound(1, record + (direction == 1 ? 1 : -1), static_cast<int>(stops.size()));
    };
    for (int k = 1; k < stops.size(); ++k) {
        log.clear();
        tape->cmdTapeNext_Click(stepData);
        QCOMPARE(record, k + 1);
        // After press k the board shows record k + 1, whose name is at index k. Press 1 gives
        // record 2 and speaks 市役所前.
        QVERIFY(log.contains(QStringLiteral("speak 次は、%1です。").arg(stops[record - 1])));
    }
    tape->cmdTapeNext_Click(stepData);
    QCOMPARE(record, static_cast<int>(stops.size()));
    for (int k = static_cast<int>(stops.size()) - 2; k >= 1; --k) {
        tape->cmdTapeBack_Click(stepData);
        QCOMPARE(record, k + 1);
        QCOMPARE(tape->GetTapePos(), k);
    }
}

void TestTape::stopAndAdjust()
{
    auto tape = MakeTape();
    tape->InitTape();
    log.clear();
    // No route is loaded: stopping and adjusting need only the engine, not lines.
    tape->cmdTapeStop_Click();
    tape->cmdTapeSet_Click();
    QCOMPARE(log, (QStringList{"stop", "dialog 音声の調節"}));
    // The dialog's owner is the object that the frame hands out, passed on unchanged.
    QCOMPARE(speech->dialogOwner, &view->owner);
}

void TestTape::releaseEndsTheEngine()
{
    Write(QStringLiteral("3tp.csv"), kRoute3);
    auto tape = MakeTape();
    tape->InitTape();
    tape->LoadTapeData(dir->path(), QStringLiteral("3"));
    log.clear();
    tape->ReleaseTape();
    // Releasing destroys the engine at once, without a separate stop before it. From here on the
    // speech pointer must not be used.
    QCOMPARE(log, QStringList{"released"});
    log.clear();
    tape->TapeNext();
    tape->TapeStop();
    tape->TapeAdjust();
    // The tape keeps its lines after the release, so a step still plays the sound; the calls to
    // the engine are left out.
    QCOMPARE(log, QStringList{"play"});
}

void TestTape::withoutAnEngineStepsStayQuiet()
{
    Write(QStringLiteral("3tp.csv"), kRoute3);
    auto tape = MakeTape(false);
    tape->InitTape();
    tape->LoadTapeData(dir->path(), QStringLiteral("3"));
    tape->TapeNext();
    tape->TapeStop();
    tape->TapeAdjust();
    // The position follows the presses even when nothing can be spoken.
    QCOMPARE(tape->GetTapePos(), 1);
    QVERIFY(!log.contains(QStringLiteral("stop")));
    // Without lines, back keeps the tape before the first line.
    auto empty = MakeTape(false);
    // This tape has been neither initialised nor loaded, so its line count is 0.
    empty->TapeBack();
    QCOMPARE(empty->GetTapePos(), 0);
    empty->TapeNext();
    QCOMPARE(empty->GetTapePos(), 0);
}

// A core application is enough, as the frame and the dialog owner are plain objects here.
QTEST_GUILESS_MAIN(TestTape)
#include "tst_mdltav_tape.moc"
