// Runs karuteo-speak as its users do, on small files written here.

#include "Cp932.h"
#include "SpeechResources.h"
#include "WavData.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the built tool as a separate process and checks its exit status, stdout, stderr and WAV
// files. Speak starts the process and returns a Run; Write puts the input files into a temporary
// folder of the test's own, and ReadWavFile turns a result back into samples. The expected
// readings are exact text, so they depend on the installed dictionary and voice. Where Open JTalk
// would take over, the tests that need the other voice are skipped. The sound is checked by
// length, by silence and by comparing runs with one another, not against stored samples.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// An empty workingDir leaves the tool in the test's own folder. The program can be replaced by a
// copy, and the environment changed for the child process alone.
Run Speak(const QStringList& args, const QString& workingDir = QString(),
          const QString& program = QStringLiteral(SPEAK_TOOL),
          const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    if (!workingDir.isEmpty())
        p.setWorkingDirectory(workingDir);
    p.setProcessEnvironment(environment);
    p.start(program, args);
    // A tool that does not start, hangs for a minute or crashes gives the default Run, whose -1
    // matches none of the statuses the tests expect.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// QVERIFY returns from this helper only: the test is marked as failed but its next lines still
// run. The file is closed on return, so its bytes are written before the tool starts.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives an empty Pcm with rate 0 when the file is missing or is no WAV; callers have to check the
// rate or the length.
Pcm ReadWavFile(const QString& path)
{
    Pcm pcm;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !ReadWav(f.readAll(), pcm))
        return {};
    return pcm;
}

}  // namespace

// Qt Test calls each slot once for every row of the _data slot named after it, or just once where
// there is none.
class TestSpeakTool : public QObject {
    Q_OBJECT

private slots:
    void printsTheReadings_data();
    void printsTheReadings();
    void readsAnnouncementFiles();
    void routeReadingsComeFirst();
    void reportsWhatCannotBeRead_data();
    void reportsWhatCannotBeRead();
    void reportsTheLineTheTapeRefuses();
    void writesTheSpeechToAWav();
    void speaksWithTheKeptVoice_data();
    void speaksWithTheKeptVoice();
    void withoutAVoice_data();
    void withoutAVoice();
    void wrongCommandLines_data();
    void wrongCommandLines();
};

void TestSpeakTool::printsTheReadings_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("out");
    QTest::newRow("one text") << QStringList{"次は、案内所前です。"} << "ツギワ、 アンナイジョマエデス。\n";
    // Three texts in one run must give three lines in the same order. They also try numbers with
    // their counters, whose sound changes: 3本 is read サンボン.
    QTest::newRow("one line per text") << QStringList{"100円以上", "3本目", "止まって"}
                                       << "ヒャクエンイジョー\nサンボンメ\nトマッテ\n";
    // All that follows --reading is text, so this is spelled out and no file name is asked for.
    QTest::newRow("text that looks like an option") << QStringList{"--wav"} << "ダブリューエーブイ\n";
    // yomi.csv of the current folder, as for an empty announcement folder.
    QTest::newRow("the user's reading") << QStringList{"千代町"} << "センダイチョー\n";
}

void TestSpeakTool::printsTheReadings()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, out);
    QTemporaryDir dir;
    // Written for every row, though only the last has 千代町 in its text. The entry is in hiragana
    // and UTF-8; the output shows it in katakana.
    Write(dir.filePath(QStringLiteral("yomi.csv")), "千代町,せんだいちょー\n");
    const Run run = Speak(QStringList{QStringLiteral("--reading")} + texts, dir.path());
    // Compared first, so that a failing run shows the tool's own message.
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, out);
    QCOMPARE(run.exitCode, 0);
}

void TestSpeakTool::readsAnnouncementFiles()
{
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    // The empty line in the middle gives no text: two lines of output are expected, not three. The
    // file is encoded in code page 932, while yomi.csv below is UTF-8.
    Write(dir.filePath(QStringLiteral("12tp.csv")),
          Cp932::Encode(QStringLiteral("\"次は、千代町一丁目です。\",1,0\r\n\r\n5分,0,0\r\n")));
    Write(dir.filePath(QStringLiteral("yomi.csv")), "千代町,せんだいちょー\n");
    // Run from another folder: the readings come from beside the file.
    const Run run = Speak({QStringLiteral("--tape"), dir.filePath(QStringLiteral("12tp.csv"))}, elsewhere.path());
    QCOMPARE(run.err, QString());
    // The user's entry covers only 千代町; the 一丁目 after it is still read by the dictionary, as
    // イッチョーメ.
    QCOMPARE(run.out, QStringLiteral("ツギワ、 センダイチョーイッチョーメデス。\nゴフン\n"));
    QCOMPARE(run.exitCode, 0);
}

// The route's Nyomi.csv beside its Ntp.csv, before the user's yomi.csv; a
// route without one reads with the user's.
void TestSpeakTool::routeReadingsComeFirst()
{
    QTemporaryDir dir;
    // Both routes announce the same text, so a difference in the output can only come from the
    // reading files.
    const QByteArray line = Cp932::Encode(QStringLiteral("\"次は、末吉橋です。\",1,0\r\n"));
    Write(dir.filePath(QStringLiteral("12tp.csv")), line);
    Write(dir.filePath(QStringLiteral("13tp.csv")), line);
    Write(dir.filePath(QStringLiteral("12yomi.csv")), "末吉橋,すえよしばし\n");
    Write(dir.filePath(QStringLiteral("yomi.csv")), "末吉,まつよし\n");
    // Run without a working folder, so both reading files have to be found from the path of the
    // announcement file.
    Run run = Speak({QStringLiteral("--tape"), dir.filePath(QStringLiteral("12tp.csv"))});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QStringLiteral("ツギワ、 スエヨシバシデス。\n"));
    run = Speak({QStringLiteral("--tape"), dir.filePath(QStringLiteral("13tp.csv"))});
    QCOMPARE(run.out, QStringLiteral("ツギワ、 マツヨシキョーデス。\n"));
}

// Each line: its number, the reading, and what could not be read.
void TestSpeakTool::reportsWhatCannotBeRead_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("out");
    QTest::addColumn<int>("exitCode");
    // The ヶ of 梅ヶ丘 has a reading, ガ, and is not reported. Lines read in full end after the
    // reading, without a second tab.
    QTest::newRow("all read") << "\"次は、梅ヶ丘です。\",1,0\r\n5分,0,0\r\n"
                              << "1\tツギワ、 ウメガオカデス。\n2\tゴフン\n"
                              << 0;
    // Kanji of code page 932 that no dictionary knows.
    QTest::newRow("unknown kanji and a lone ヶ")
        << "\"次は、彁です。\",1,0\r\n\"次は、本町です。\",1,0\r\n\"3ヶ、妛彁\",0,0\r\n"
        << "1\tツギワ、 デス。\t彁\n2\tツギワ、 ホンチョーデス。\n3\tサンカ、\tヶ 妛 彁\n"
        << 3;
}

void TestSpeakTool::reportsWhatCannotBeRead()
{
    QFETCH(QString, lines);
    QFETCH(QString, out);
    QFETCH(int, exitCode);
    // All three parts of Open JTalk must be there to skip; with one missing, the tool is expected
    // to speak with the other voice, which does tell.
    const SpeechResources installed = SpeechResources::Installed();
    if (!installed.OpenJTalkProgram().isEmpty() && !installed.OpenJTalkDictionary().isEmpty()
        && !installed.HtsVoice().isEmpty())
        QSKIP("Open JTalk reads kanji itself and tells nothing of what it cannot read");
    QTemporaryDir dir;
    Write(dir.filePath(QStringLiteral("7tp.csv")), Cp932::Encode(lines));
    const Run run = Speak({QStringLiteral("--report"), dir.filePath(QStringLiteral("7tp.csv"))});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, out);
    QCOMPARE(run.exitCode, exitCode);
}

void TestSpeakTool::reportsTheLineTheTapeRefuses()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("3tp.csv"));
    Write(file, Cp932::Encode(QStringLiteral("次は、本町です。,1,0\r\n次は,市役所前です。,1,0\r\n")));
    Run run = Speak({QStringLiteral("--tape"), file});
    QCOMPARE(run.exitCode, 1);
    // The first line is good, yet nothing of it is printed: a file is refused as a whole.
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.startsWith(QStringLiteral("karuteo-speak: %1:2: ").arg(file)), qPrintable(run.err));

    run = Speak({QStringLiteral("--tape"), dir.filePath(QStringLiteral("none.csv"))});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.err.contains(QStringLiteral("none.csv")));
}

// The lines one after another, half a second of silence between them.
void TestSpeakTool::writesTheSpeechToAWav()
{
    QTemporaryDir dir;
    // Gives an empty Pcm when the run fails, prints to stdout or leaves no readable WAV; the
    // checks on rate and length below then fail.
    auto wav = [&](const QStringList& texts, const QString& name) {
        const QString path = dir.filePath(name);
        const Run run = Speak(QStringList{QStringLiteral("--wav"), path, QStringLiteral("--reading")} + texts);
        Pcm pcm;
        QFile f(path);
        if (run.exitCode != 0 || !run.out.isEmpty() || !f.open(QIODevice::ReadOnly) || !ReadWav(f.readAll(), pcm))
            return Pcm{};
        return pcm;
    };
    const QString first = QStringLiteral("次は、終点です。");
    const QString second = QStringLiteral("ご乗車ありがとうございました。");
    const Pcm a = wav({first}, QStringLiteral("a.wav"));
    const Pcm b = wav({second}, QStringLiteral("b.wav"));
    const Pcm both = wav({first, second}, QStringLiteral("both.wav"));
    QVERIFY(a.rate > 0);
    QCOMPARE(both.rate, a.rate);
    QVERIFY(a.Seconds() > 0.5 && b.Seconds() > 0.5);
    const double expected = a.Seconds() + 0.5 + b.Seconds();
    // The tolerance leaves room for the second line to sound a little different after the first,
    // but is a tenth of the gap, so a missing or doubled gap would show.
    QVERIFY2(qAbs(both.Seconds() - expected) < 0.05,
             qPrintable(QStringLiteral("%1 s, not %2 s").arg(both.Seconds()).arg(expected)));
    // The gap is silence.
    const auto gapStart = a.samples.size() + static_cast<size_t>(a.rate) / 10;
    // Looks at 0.1 to 0.35 s of the half second, away from both ends, so a small difference in the
    // length of the first line does not reach the checked part.
    for (size_t i = gapStart; i < gapStart + static_cast<size_t>(a.rate) / 4; ++i)
        QCOMPARE(both.samples[i], qint16(0));
}

// The adjustment kept in karuteo-voice.ini beside the simulator's settings
// file: for a copy of the tool in a folder of the user's own, the folder of
// the copy, where a karuteo would keep its settings. espeak-ng's first line
// in a process is the same at every run (later lines depend a little on the
// ones before), so each speech is a run of its own.
void TestSpeakTool::speaksWithTheKeptVoice_data()
{
    QTest::addColumn<QByteArray>("file");  // null: no file
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("pitch");
    QTest::addColumn<int>("volume");
    QTest::newRow("no file") << QByteArray() << 100 << 50 << 100;
    // The three values all differ from the defaults, so each has to be taken from the file.
    QTest::newRow("kept") << QByteArray("[voice]\nrate=150\npitch=70\nvolume=40\n") << 150 << 70 << 40;
    QTest::newRow("slow and low") << QByteArray("[voice]\nrate=50\npitch=0\nvolume=100\n") << 50 << 0 << 100;
    QTest::newRow("higher only") << QByteArray("[voice]\nrate=100\npitch=90\nvolume=100\n") << 100 << 90 << 100;
    // 73 percent is 93.44 steps of 128 and must be cut to 93; scaling by 0.73 directly would give
    // other samples.
    QTest::newRow("quieter only") << QByteArray("[voice]\nrate=100\npitch=50\nvolume=73\n") << 100 << 50 << 73;
    // One value that is no number makes the whole file count for nothing: the good pitch and
    // volume are expected to be ignored too.
    QTest::newRow("broken file") << QByteArray("[voice]\nrate=fast\npitch=70\nvolume=40\n") << 100 << 50 << 100;
}

void TestSpeakTool::speaksWithTheKeptVoice()
{
    QFETCH(QByteArray, file);
    QFETCH(int, rate);
    QFETCH(int, pitch);
    QFETCH(int, volume);
    QTemporaryDir root;
    // The copy finds its voices' module where a program does, in the
    // modules' folder beside its own: the build's, linked.
    QVERIFY(QDir(root.path()).mkdir(QStringLiteral("bin")));
    QVERIFY(QFile::link(QStringLiteral(KARUTEO_BINARY_DIR "/lib"), root.filePath(QStringLiteral("lib"))));
    const QDir dir(root.filePath(QStringLiteral("bin")));
    const QString tool = dir.filePath(QStringLiteral("karuteo-speak"));
    // A copy, not a link, so that the program's own folder is this one, where the test puts
    // karuteo-voice.ini. QFile::copy takes the permissions along, so the copy can be run.
    QVERIFY(QFile::copy(QStringLiteral(SPEAK_TOOL), tool));
    const QString voiceFile = dir.filePath(QStringLiteral("karuteo-voice.ini"));
    const QString text = QStringLiteral("次は、終点です。");
    // Null means no settings file at all. The old settings and the old WAV are removed first, so a
    // run cannot pass on what the one before it left.
    auto speak = [&](const QByteArray& kept) {
        QFile::remove(voiceFile);
        if (!kept.isNull())
            Write(voiceFile, kept);
        const QString wav = dir.filePath(QStringLiteral("out.wav"));
        QFile::remove(wav);
        const Run run = Speak({QStringLiteral("--wav"), wav, QStringLiteral("--reading"), text}, dir.path(), tool);
        return run.exitCode == 0 && run.err.isEmpty() ? ReadWavFile(wav) : Pcm{};
    };
    // Three runs: with the row's file, with no file, and with the row's speed and pitch at full
    // volume. The second shows what speed and pitch change, the third what the volume changes.
    const Pcm spoken = speak(file);
    const Pcm standard = speak(QByteArray());
    const Pcm fullVolume =
        speak(QStringLiteral("[voice]\nrate=%1\npitch=%2\nvolume=100\n").arg(rate).arg(pitch).toLatin1());
    QVERIFY(standard.rate > 0 && standard.Seconds() > 0.5);

    // The speed and the pitch go to the voice.
    if (rate == 100 && pitch == 50)
        QVERIFY(fullVolume.samples == standard.samples);
    else
        QVERIFY(fullVolume.samples != standard.samples);
    // The rate is a percentage of the normal speed, so 150 should take two thirds of the time and
    // 50 twice as long. A fifth either way is allowed: for an expected 1.0 s, from 0.8 to 1.2 s.
    const double expectedSeconds = standard.Seconds() * 100 / rate;
    QVERIFY2(qAbs(fullVolume.Seconds() - expectedSeconds) < expectedSeconds / 5,
             qPrintable(QStringLiteral("%1 s, not about %2 s").arg(fullVolume.Seconds()).arg(expectedSeconds)));

    // The volume as the mixer's channel plays it, in steps of 1/128.
    const int level = volume * 128 / 100;
    // Repeats the tool's integer arithmetic step by step, with the same cutting of fractions,
    // since the samples must match exactly: 40 percent is level 51, and 1000 becomes 398.
    std::vector<qint16> expected = fullVolume.samples;
    for (qint16& sample : expected)
        sample = static_cast<qint16>(sample * level / 128);
    QCOMPARE(spoken.rate, standard.rate);
    // Compared on its own so that a failure tells the two lengths; the next check would only say
    // false.
    QCOMPARE(spoken.samples.size(), expected.size());
    QVERIFY(spoken.samples == expected);
}

// espeak-ng's own ESPEAK_DATA_PATH pointing at a folder without its data is
// a machine without the voice.
void TestSpeakTool::withoutAVoice_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("reading") << QStringList{"--reading", "次は、終点です。"};
    QTest::newRow("wav") << QStringList{"--wav", "out.wav", "--reading", "次は、終点です。"};
}

void TestSpeakTool::withoutAVoice()
{
    QFETCH(QStringList, args);
    // With a complete Open JTalk the tool would still speak and end with 0.
    const SpeechResources installed = SpeechResources::Installed();
    if (!installed.OpenJTalkProgram().isEmpty() && !installed.OpenJTalkDictionary().isEmpty()
        && !installed.HtsVoice().isEmpty())
        QSKIP("Open JTalk is installed and speaks without espeak-ng");
    QTemporaryDir dir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The folder exists but is empty. Only the child process sees the changed variable.
    environment.insert(QStringLiteral("ESPEAK_DATA_PATH"), dir.path());
    const Run run = Speak(args, dir.path(), QStringLiteral(SPEAK_TOOL), environment);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QString());
    // The whole message is compared, so a change to its words in main has to be made here as well.
    QCOMPARE(run.err,
             QStringLiteral("karuteo-speak: no Japanese voice: it needs MeCab's dictionary (mecab-ipadic-utf8) "
                            "and espeak-ng's Japanese voice (espeak-ng-data), or Open JTalk with a voice\n"));
    // The relative name out.wav belongs to the tool's working folder, which is dir. In the reading
    // row it holds in any case.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out.wav"))));
}

void TestSpeakTool::wrongCommandLines_data()
{
    // The files named in these rows need not exist: the command line is refused before a file is
    // opened, hence status 2 and not 1.
    QTest::addColumn<QStringList>("args");
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("reading without text") << QStringList{"--reading"};
    QTest::newRow("tape without file") << QStringList{"--tape"};
    QTest::newRow("tape with two files") << QStringList{"--tape", "a.csv", "b.csv"};
    // The tape has already set the mode, so --reading is refused here and does not take the rest
    // as text.
    QTest::newRow("both") << QStringList{"--tape", "a.csv", "--reading", "x"};
    QTest::newRow("wav without file") << QStringList{"--tape", "a.csv", "--wav"};
    QTest::newRow("wav alone") << QStringList{"--wav", "out.wav"};
    QTest::newRow("wav twice") << QStringList{"--wav", "a.wav", "--wav", "b.wav", "--reading", "x"};
    QTest::newRow("unknown option") << QStringList{"--speak", "x"};
    QTest::newRow("report without file") << QStringList{"--report"};
    QTest::newRow("report to a wav") << QStringList{"--wav", "out.wav", "--report", "a.csv"};
    QTest::newRow("report and tape") << QStringList{"--report", "a.csv", "--tape", "a.csv"};
}

void TestSpeakTool::wrongCommandLines()
{
    QFETCH(QStringList, args);
    const Run run = Speak(args);
    QCOMPARE(run.exitCode, 2);
    // The usage text comes without the "karuteo-speak: " that starts other errors, and on stderr,
    // so stdout stays empty.
    QVERIFY(run.err.startsWith(QStringLiteral("usage: karuteo-speak")));
    QCOMPARE(run.out, QString());
}

QTEST_GUILESS_MAIN(TestSpeakTool)
#include "tst_speaktool.moc"
