/*
 * Tests the Open JTalk voice against a shell script in place of the program, so Open JTalk need
 * not be installed. The script leaves its arguments and a copy of the text file in its own folder,
 * where Arguments() and Seen() pick them up, and copies a prepared WAV file to the output path.
 * Each test thus checks both ends: what the voice handed over and what it made of the answer. If a
 * file named fail lies beside the script, it exits with 3 before answering.
 */
#include "OpenJTalkVoice.h"
#include "WavFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A stand-in for open_jtalk: it notes its arguments and the text file it was
// given beside itself and answers with a prepared WAV file.
static const char kFakeProgram[] = R"sh(#!/bin/sh
here=$(dirname "$0")
: > "$here/args"
for a in "$@"; do printf '%s\n' "$a" >> "$here/args"; done
out=""
prev=""
for a in "$@"; do
  if [ "$prev" = "-ow" ]; then out="$a"; fi
  prev="$a"
  last="$a"
done
cp "$last" "$here/text-seen"
[ -f "$here/fail" ] && exit 3
cp "$here/answer.wav" "$out"
)sh";

class TestOpenJTalkVoice : public QObject {
    Q_OBJECT

private slots:
    void init();
    void passesArgumentsAndReadsTheVoiceBack();
    void textNeverReachesAShell();
    void userReadingsReplaceTheirWords();
    void settingsBecomeSpeedAndHalfTones_data();
    void settingsBecomeSpeedAndHalfTones();
    void failingProgramIsAFailure();
    void missingProgramIsAFailure();
    void nothingToSayRunsNothing();

private:
    QStringList Arguments() const;
    QString Seen() const;

    std::unique_ptr<QTemporaryDir> dir;
    QString program;
};

// Qt Test calls this before each test function and each data row, so a run never sees the notes of
// the one before.
void TestOpenJTalkVoice::init()
{
    dir = std::make_unique<QTemporaryDir>();
    program = dir->filePath(QStringLiteral("open_jtalk"));
    QFile f(program);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(kFakeProgram);
    // Closed so that the whole script is on disk before it is run.
    f.close();
    QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(WavFixture::Write(dir->filePath(QStringLiteral("answer.wav")), WavFixture::SineWav(300, 1200, 48000)));
}

// Empty when the script never ran, which nothingToSayRunsNothing relies on. The script ends each
// argument with a line break, so the split leaves an empty last piece, removed here.
QStringList TestOpenJTalkVoice::Arguments() const
{
    QFile f(dir->filePath(QStringLiteral("args")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString TestOpenJTalkVoice::Seen() const
{
    QFile f(dir->filePath(QStringLiteral("text-seen")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void TestOpenJTalkVoice::passesArgumentsAndReadsTheVoiceBack()
{
    // Both paths hold a blank: each must still arrive as one argument.
    OpenJTalkVoice voice(program, QStringLiteral("/dic/naist jdic"), QStringLiteral("/voices/mei normal.htsvoice"));
    Pcm pcm;
    QVERIFY(voice.Synthesize(QStringLiteral("次は、東京駅前です。"), VoiceSettings{}, pcm));
    QCOMPARE(pcm.rate, 48000);
    // The prepared tone lasts 1200 ms: 48000 * 1.2 = 57600 samples.
    QCOMPARE(pcm.samples.size(), size_t(48000 * 12 / 10));

    const QStringList args = Arguments();
    // Five options with a value each, and the text file at the end: 5 * 2 + 1.
    QCOMPARE(args.size(), 11);
    QCOMPARE(args.mid(0, 8),
             (QStringList{"-x", "/dic/naist jdic", "-m", "/voices/mei normal.htsvoice", "-r", "1.00", "-fm", "0.0"}));
    QCOMPARE(args[8], QStringLiteral("-ow"));
    // The path lies in a temporary folder with a new name each time, so only its ending can be
    // compared.
    QVERIFY(args[9].endsWith(QStringLiteral(".wav")));
    QCOMPARE(Seen(), QStringLiteral("次は、東京駅前です。\n"));
    // The work files are gone afterwards.
    QVERIFY(!QFile::exists(args[10]));
}

void TestOpenJTalkVoice::textNeverReachesAShell()
{
    // Each command in here would create a file if a shell ever interpreted the text.
    const QString text = QStringLiteral("$(touch pwned1); `touch pwned2` | touch pwned3 && echo \"'\n次");
    const QString cwd = QDir::currentPath();
    // The commands name files without a folder, so the working folder is moved to where the loop
    // below looks for them.
    QVERIFY(QDir::setCurrent(dir->path()));
    OpenJTalkVoice voice(program, QStringLiteral("dic"), QStringLiteral("v.htsvoice"));
    Pcm pcm;
    // The result is kept and checked only after the working folder is restored: a failing QVERIFY
    // returns at once and would leave the later tests in the wrong folder.
    const bool ok = voice.Synthesize(text, VoiceSettings{}, pcm);
    QDir::setCurrent(cwd);
    QVERIFY(ok);
    for (const char* name : {"pwned1", "pwned2", "pwned3"})
        QVERIFY(!QFile::exists(dir->filePath(QString::fromLatin1(name))));
    // The text arrives as it was written, a line break made a blank.
    QString expected = text;
    expected.replace(u'\n', u' ');
    // The last line break is the one Synthesize adds.
    QCOMPARE(Seen(), expected + u'\n');
}

// Open JTalk reads the rest itself; the user's words reach it as kana.
void TestOpenJTalkVoice::userReadingsReplaceTheirWords()
{
    OpenJTalkVoice voice(program, QStringLiteral("dic"), QStringLiteral("v.htsvoice"));
    // Given in hiragana, the reading arrives as katakana.
    voice.SetUserReadings(ReadingDictionary::Parse("神戸町,ごーどちょー\n"));
    const QString text = QStringLiteral("次は、神戸町です。");
    QCOMPARE(voice.HandedText(text), QStringLiteral("次は、ゴードチョーです。"));
    Pcm pcm;
    QVERIFY(voice.Synthesize(text, VoiceSettings{}, pcm));
    // The file must hold the same text HandedText returned, plus the closing line break.
    QCOMPARE(Seen(), QStringLiteral("次は、ゴードチョーです。\n"));
}

// Speed is the rate divided by 100, half-tones are (pitch - 50) / 5. The last row gives 125 / 100
// = 1.25 and (60 - 50) / 5 = 2.0; the row before is first bounded to 200 and 0.
void TestOpenJTalkVoice::settingsBecomeSpeedAndHalfTones_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("pitch");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("halfTones");
    QTest::newRow("normal") << 100 << 50 << "1.00"
                            << "0.0";
    QTest::newRow("slow and low") << 50 << 0 << "0.50"
                                  << "-10.0";
    QTest::newRow("fast and high") << 200 << 100 << "2.00"
                                   << "10.0";
    QTest::newRow("out of range is bounded") << 1000 << -40 << "2.00"
                                             << "-10.0";
    QTest::newRow("in between") << 125 << 60 << "1.25"
                                << "2.0";
}

void TestOpenJTalkVoice::settingsBecomeSpeedAndHalfTones()
{
    QFETCH(int, rate);
    QFETCH(int, pitch);
    QFETCH(QString, speed);
    QFETCH(QString, halfTones);
    OpenJTalkVoice voice(program, QStringLiteral("dic"), QStringLiteral("v.htsvoice"));
    Pcm pcm;
    QVERIFY(voice.Synthesize(QStringLiteral("はい"), VoiceSettings{rate, pitch, 100}, pcm));
    const QStringList args = Arguments();
    // The values behind -r and -fm. value() gives an empty string if the script left no notes, so
    // the comparison fails instead of reading past the list.
    QCOMPARE(args.value(5), speed);
    QCOMPARE(args.value(7), halfTones);
}

void TestOpenJTalkVoice::failingProgramIsAFailure()
{
    // Makes the script exit with 3 after noting its input.
    QVERIFY(WavFixture::Write(dir->filePath(QStringLiteral("fail")), "1"));
    OpenJTalkVoice voice(program, QStringLiteral("dic"), QStringLiteral("v.htsvoice"));
    Pcm pcm;
    QVERIFY(!voice.Synthesize(QStringLiteral("はい"), VoiceSettings{}, pcm));
    QVERIFY(pcm.samples.empty());
}

void TestOpenJTalkVoice::missingProgramIsAFailure()
{
    // Nothing can be started here, so the wait for the program's end reports failure.
    OpenJTalkVoice voice(dir->filePath(QStringLiteral("no_such_program")), QStringLiteral("dic"),
                         QStringLiteral("v.htsvoice"));
    Pcm pcm;
    QVERIFY(!voice.Synthesize(QStringLiteral("はい"), VoiceSettings{}, pcm));
}

void TestOpenJTalkVoice::nothingToSayRunsNothing()
{
    OpenJTalkVoice voice(program, QStringLiteral("dic"), QStringLiteral("v.htsvoice"));
    Pcm pcm;
    // Blanks only: the trimmed text is empty, which counts as success without sound.
    QVERIFY(voice.Synthesize(QStringLiteral("  "), VoiceSettings{}, pcm));
    QVERIFY(pcm.samples.empty());
    // No arguments were noted, so the program was not started at all.
    QVERIFY(Arguments().isEmpty());
}

QTEST_GUILESS_MAIN(TestOpenJTalkVoice)
#include "tst_openjtalkvoice.moc"
