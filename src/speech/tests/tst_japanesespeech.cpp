/*
 * Tests the speech engine between a voice and the mixer. Most behaviour is checked with ToneVoice,
 * which answers at once with a tone of known length and notes what it was given, so no synthesiser
 * is needed and the timing is known. The tests of Create instead go through the choice of a real
 * voice, with the resource lists changed to force one branch or the other. Playback runs in real
 * time, so the end of a line is waited for with a timeout.
 */
#include "AudioMixer.h"
#include "EspeakVoice.h"
#include "JapaneseSpeech.h"
#include "ReadingDictionary.h"
#include "WavFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A voice that answers with a tone of a set length, or fails.
class ToneVoice final : public Voice {
public:
    // The text and settings are noted before the failure check, so a test can see what was asked
    // even of a failing voice. As with the real voices, `out` is emptied first and an empty text
    // succeeds without samples.
    bool Synthesize(const QString& text, const VoiceSettings& settings, Pcm& out) override
    {
        spoken.append(text);
        used = settings;
        out = {};
        if (fail)
            return false;
        if (text.isEmpty())
            return true;
        out.rate = 16000;
        // 16000 samples a second are 16 per millisecond, so the default 300 ms makes 4800 samples.
        out.samples.assign(static_cast<size_t>(16 * ms), 2000);
        return true;
    }
    QString Name() const override { return QStringLiteral("tone"); }
    void SetUserReadings(const ReadingDictionary& readings) override { userReadings = readings; }
    void SetRouteReadings(const ReadingDictionary& readings) override { routeReadings = readings; }

    QStringList spoken;
    ReadingDictionary userReadings;
    ReadingDictionary routeReadings;
    VoiceSettings used;
    bool fail = false;
    // Read at each call, so a test can change the length from one line to the next.
    int ms = 300;
};

}  // namespace

class TestJapaneseSpeech : public QObject {
    Q_OBJECT

private slots:
    void speaksOnItsOwnChannelAndEnds();
    void stopEndsTheLine();
    void aNewLineCutsOffTheOld();
    void failureShowsInTheStatus();
    void nothingToSayStaysIdle();
    void settingsAreBoundedAndUsed();
    void adjustDialogIsTheWindowsBusiness();
    void userReadingsOfBothFolders();
    void routeReadingsAtEachLoad();
    void createsEspeakWithMecabHere();
    void cannotBeCreatedWithoutVoiceData_data();
    void cannotBeCreatedWithoutVoiceData();
    void prefersOpenJTalkWhenInstalled();
};

void TestJapaneseSpeech::speaksOnItsOwnChannelAndEnds()
{
    AudioMixer mixer;
    // Takes a channel before the engine exists, so that the engine has to come by another one.
    const int other = mixer.AcquireChannel();
    auto voice = std::make_unique<ToneVoice>();
    // Taken before the move: the engine owns the voice afterwards, and this pointer is good only
    // while `speech` lives.
    ToneVoice* tone = voice.get();
    JapaneseSpeech speech(mixer, std::move(voice));
    QVERIFY(speech.Channel() != other);
    QCOMPARE(speech.Status(), SpeechEngine::kIdle);
    speech.Speak(QStringLiteral("次は"));
    QCOMPARE(tone->spoken, QStringList{"次は"});
    QCOMPARE(speech.Status(), SpeechEngine::kSpeaking);
    QVERIFY(mixer.IsPlaying(speech.Channel()));
    // 4800 samples at 16000 a second are 0.3 s.
    QVERIFY(qAbs(speech.LastSeconds() - 0.3) < 0.01);
    // The event loop runs while this waits. Nobody calls Stop, so the status has to fall back to
    // idle by itself once the tone is over.
    QTRY_COMPARE_WITH_TIMEOUT(speech.Status(), SpeechEngine::kIdle, 3000);
}

void TestJapaneseSpeech::stopEndsTheLine()
{
    AudioMixer mixer;
    auto voice = std::make_unique<ToneVoice>();
    // Long enough that the line cannot run out by itself before Stop is called.
    voice->ms = 3000;
    JapaneseSpeech speech(mixer, std::move(voice));
    speech.Speak(QStringLiteral("長い放送"));
    QCOMPARE(speech.Status(), SpeechEngine::kSpeaking);
    speech.Stop();
    QCOMPARE(speech.Status(), SpeechEngine::kIdle);
    speech.Stop();  // stopping twice is harmless
    QCOMPARE(speech.Status(), SpeechEngine::kIdle);
}

void TestJapaneseSpeech::aNewLineCutsOffTheOld()
{
    AudioMixer mixer;
    auto voice = std::make_unique<ToneVoice>();
    ToneVoice* tone = voice.get();
    tone->ms = 3000;
    JapaneseSpeech speech(mixer, std::move(voice));
    speech.Speak(QStringLiteral("一"));
    tone->ms = 200;
    speech.Speak(QStringLiteral("二"));
    // The channel must hold the second tone alone; with the first still there the length would be
    // near 3000. Two milliseconds are allowed for rounding.
    QVERIFY(qAbs(mixer.LengthMs(speech.Channel()) - 200) <= 2);
    // The timeout is shorter than the first tone, so a first line that played on would fail here.
    QTRY_COMPARE_WITH_TIMEOUT(speech.Status(), SpeechEngine::kIdle, 2000);
}

void TestJapaneseSpeech::failureShowsInTheStatus()
{
    AudioMixer mixer;
    auto voice = std::make_unique<ToneVoice>();
    ToneVoice* tone = voice.get();
    JapaneseSpeech speech(mixer, std::move(voice));
    tone->fail = true;
    speech.Speak(QStringLiteral("次は"));
    QCOMPARE(speech.Status(), SpeechEngine::kFailed);
    // The failure belongs to the last line only: the next one that succeeds must clear it.
    tone->fail = false;
    speech.Speak(QStringLiteral("次は"));
    QCOMPARE(speech.Status(), SpeechEngine::kSpeaking);
}

void TestJapaneseSpeech::nothingToSayStaysIdle()
{
    AudioMixer mixer;
    JapaneseSpeech speech(mixer, std::make_unique<ToneVoice>());
    // ToneVoice reports success without samples here, which must count neither as speaking nor as
    // failed.
    speech.Speak(QString());
    QCOMPARE(speech.Status(), SpeechEngine::kIdle);
}

void TestJapaneseSpeech::settingsAreBoundedAndUsed()
{
    AudioMixer mixer;
    auto voice = std::make_unique<ToneVoice>();
    ToneVoice* tone = voice.get();
    JapaneseSpeech speech(mixer, std::move(voice));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(speech.Settings(), (VoiceSettings{100, 50, 100}));
    // Rate 10 is raised to 50 and pitch 150 lowered to 100, while volume 70 is in range and stays.
    speech.SetSettings(VoiceSettings{10, 150, 70});
    QCOMPARE(speech.Settings(), (VoiceSettings{50, 100, 70}));
    speech.Speak(QStringLiteral("はい"));
    // The voice must be given the bounded values too, not just the caller of Settings().
    QCOMPARE(tone->used, (VoiceSettings{50, 100, 70}));
}

void TestJapaneseSpeech::adjustDialogIsTheWindowsBusiness()
{
    AudioMixer mixer;
    JapaneseSpeech speech(mixer, std::make_unique<ToneVoice>());
    speech.ShowAdjustDialog(nullptr, QStringLiteral("音声の調節"));  // no dialog set: nothing happens
    QObject owner;
    QObject* seenOwner = nullptr;
    QString seenTitle;
    // Stands in for the window's dialog. It is handed the engine itself and changes the settings
    // through it, with values that are in range and so come back unchanged.
    speech.SetAdjustDialog([&](QObject* o, const QString& title, JapaneseSpeech& engine) {
        seenOwner = o;
        seenTitle = title;
        engine.SetSettings(VoiceSettings{150, 40, 80});
    });
    speech.ShowAdjustDialog(&owner, QStringLiteral("音声の調節"));
    QCOMPARE(seenOwner, &owner);
    QCOMPARE(seenTitle, QStringLiteral("音声の調節"));
    QCOMPARE(speech.Settings(), (VoiceSettings{150, 40, 80}));
}

// The announcement folder's yomi.csv, then the one beside the settings file,
// read again at each new folder.
void TestJapaneseSpeech::userReadingsOfBothFolders()
{
    QTemporaryDir announce;
    QTemporaryDir settings;
    // Has no return value because QVERIFY leaves a function by a bare return. The file is closed
    // when the lambda ends, before the engine reads it.
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // Both files give 本町, with different readings, and only the second gives 新町. That shows which
    // file wins and whether the other still counts.
    write(announce.filePath(QStringLiteral("yomi.csv")), "本町,もとまち\n");
    write(settings.filePath(QStringLiteral("yomi.csv")), "本町,ほんちょう\n新町,しんまち\n");
    AudioMixer mixer;
    auto voice = std::make_unique<ToneVoice>();
    ToneVoice* tone = voice.get();
    JapaneseSpeech engine(mixer, std::move(voice));
    // Only the folder of this path matters here; the file itself is never created.
    engine.SetSettingsFile(settings.filePath(QStringLiteral("karuteo.in4")));
    // The file holds hiragana, and the dictionary gives the reading back in katakana.
    QCOMPARE(tone->userReadings.LongestAt(u"本町", 0).reading, QStringLiteral("ホンチョウ"));
    engine.SetAnnounceFolder(announce.path());
    // The announcement folder's entry now goes before the one from the settings folder.
    QCOMPARE(tone->userReadings.LongestAt(u"本町", 0).reading, QStringLiteral("モトマチ"));
    // A word that only the settings folder's file knows keeps its reading.
    QCOMPARE(tone->userReadings.LongestAt(u"新町", 0).reading, QStringLiteral("シンマチ"));
    // Edited between two resets.
    write(announce.filePath(QStringLiteral("yomi.csv")), "東町,ひがしまち\n");
    // The same path as before, so an engine that skipped an unchanged folder would fail. 本町 is no
    // longer in this file, and the settings folder's reading has to come back.
    engine.SetAnnounceFolder(announce.path());
    QCOMPARE(tone->userReadings.LongestAt(u"本町", 0).reading, QStringLiteral("ホンチョウ"));
    QCOMPARE(tone->userReadings.LongestAt(u"東町", 0).reading, QStringLiteral("ヒガシマチ"));
}

// The route's own file, read again at each load; a route without one has
// none, whatever the route before had.
void TestJapaneseSpeech::routeReadingsAtEachLoad()
{
    QTemporaryDir announce;
    {
        // The block closes the file, so its line is on disk before the engine reads it.
        QFile f(announce.filePath(QStringLiteral("12yomi.csv")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("末吉橋,すえよしばし\n");
    }
    AudioMixer mixer;
    auto voice = std::make_unique<ToneVoice>();
    ToneVoice* tone = voice.get();
    JapaneseSpeech engine(mixer, std::move(voice));
    engine.SetRouteReadings(announce.filePath(QStringLiteral("12yomi.csv")));
    QCOMPARE(tone->routeReadings.LongestAt(u"末吉橋", 0).reading, QStringLiteral("スエヨシバシ"));
    // This file does not exist. The readings of route 12 must be cleared, not kept.
    engine.SetRouteReadings(announce.filePath(QStringLiteral("13yomi.csv")));
    QVERIFY(tone->routeReadings.IsEmpty());
}

void TestJapaneseSpeech::createsEspeakWithMecabHere()
{
    AudioMixer mixer;
    SpeechResources resources = SpeechResources::Installed();
    // With no program to find, the choice passes over Open JTalk even on a machine that has it.
    resources.openJTalkPrograms.clear();
    auto speech = JapaneseSpeech::Create(mixer, resources);
    QVERIFY(speech);
    QCOMPARE(speech->CurrentVoice().Name(), QStringLiteral("espeak-ng ja"));
    speech->Speak(QStringLiteral("次は、東京駅前です。"));
    QCOMPARE(speech->Status(), SpeechEngine::kSpeaking);
    // A wide range, as the exact length depends on the installed synthesiser.
    QVERIFY(speech->LastSeconds() > 1.0 && speech->LastSeconds() < 6.0);
    // The speaking status alone does not show that the mixer got to the samples, so its first
    // mixing time is awaited as well.
    QTRY_VERIFY_WITH_TIMEOUT(mixer.FirstMixedAtNs(speech->Channel()) > 0, 2000);
}

// Each row takes away one of the two parts espeak-ng needs and leaves the other, so neither
// failure can hide behind the other.
void TestJapaneseSpeech::cannotBeCreatedWithoutVoiceData_data()
{
    QTest::addColumn<bool>("dictionary");
    QTest::addColumn<bool>("voiceData");
    QTest::newRow("no dictionary") << false << true;
    QTest::newRow("no espeak-ng data") << true << false;
}

void TestJapaneseSpeech::cannotBeCreatedWithoutVoiceData()
{
    QFETCH(bool, dictionary);
    QFETCH(bool, voiceData);
    AudioMixer mixer;
    SpeechResources resources = SpeechResources::Installed();
    resources.openJTalkPrograms.clear();
    if (!dictionary)
        resources.mecabDictionaries = {QStringLiteral("/nonexistent/ipadic")};
    // Declared outside the condition, so that the folder still exists when Create looks into it.
    QTemporaryDir empty;
    if (!voiceData)
        resources.espeakData = empty.path();
    // Without a voice there must be no engine at all, rather than one that fails at each line.
    QVERIFY(!JapaneseSpeech::Create(mixer, resources));
}

// Builds a small installation in a temporary folder. The choice of voice looks only at the files,
// and this test never speaks, so placeholders are enough.
void TestJapaneseSpeech::prefersOpenJTalkWhenInstalled()
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("open_jtalk"));
    QFile f(program);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nexit 0\n");
    f.close();
    // Without the execute permission OpenJTalkProgram would pass the file over.
    QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("dic")));
    // One byte will do, as only the presence of sys.dic is checked.
    QVERIFY(WavFixture::Write(dir.filePath(QStringLiteral("dic/sys.dic")), "x"));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("voices/mei")));
    QVERIFY(WavFixture::Write(dir.filePath(QStringLiteral("voices/mei/mei_normal.htsvoice")), "x"));

    SpeechResources resources;
    // The first entry does not exist, so the search has to go on to the second.
    resources.openJTalkPrograms = {dir.filePath(QStringLiteral("missing")), program};
    resources.openJTalkDictionaries = {dir.filePath(QStringLiteral("dic"))};
    resources.htsVoiceFolders = {dir.filePath(QStringLiteral("voices"))};
    // The voice file lies one level below the folder given, the deepest that is searched.
    QCOMPARE(resources.HtsVoice(), dir.filePath(QStringLiteral("voices/mei/mei_normal.htsvoice")));

    AudioMixer mixer;
    auto speech = JapaneseSpeech::Create(mixer, resources);
    QVERIFY(speech);
    // The name ends in the voice file's name without its suffix.
    QCOMPARE(speech->CurrentVoice().Name(), QStringLiteral("Open JTalk mei_normal"));

    // Without a voice file it falls back to espeak-ng.
    resources.htsVoiceFolders = {dir.filePath(QStringLiteral("dic"))};
    // This `resources` began empty instead of from Installed(), so the fallback needs a real
    // dictionary list. The folder now searched for voices holds sys.dic alone.
    resources.mecabDictionaries = SpeechResources::Installed().mecabDictionaries;
    // Lets the old engine and its voice go before the new one is made; a plain assignment would
    // create the new one first.
    speech.reset();
    speech = JapaneseSpeech::Create(mixer, resources);
    QVERIFY(speech);
    QCOMPARE(speech->CurrentVoice().Name(), QStringLiteral("espeak-ng ja"));
}

// A core application without windows, for the event loop that the waits run.
QTEST_GUILESS_MAIN(TestJapaneseSpeech)
#include "tst_japanesespeech.moc"
