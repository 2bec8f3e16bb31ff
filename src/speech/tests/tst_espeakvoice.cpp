/*
 * Runs the espeak-ng voice with the real library and the MeCab dictionary installed on the
 * machine, so both must be there. Working voices come from Make(); tests of a failed start build
 * their own with a bad path. A voice must be destroyed before the next can be valid, which is why
 * each test keeps its voices local. The sound is checked by length and loudness, not sample by
 * sample.
 */
#include "EspeakVoice.h"
#include "KanaReader.h"
#include "SpeechResources.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>

class TestEspeakVoice : public QObject {
    Q_OBJECT

private slots:
    void speaksOnlyKanaAtAPlausibleLength();
    void speaksEveryLineAnew();
    void rateChangesTheLength();
    void nothingToSayIsNoFailure();
    void missingVoiceDataMakesNoVoice();
    void missingDictionaryMakesNoVoice();
    void onlyOneAtATime();

private:
    // The voice takes over the reader. The data folder is left to the constructor's default.
    static std::unique_ptr<EspeakVoice> Make()
    {
        return std::make_unique<EspeakVoice>(
            std::make_unique<KanaReader>(SpeechResources::Installed().MecabDictionary()));
    }
};

void TestEspeakVoice::speaksOnlyKanaAtAPlausibleLength()
{
    auto voice = Make();
    QVERIFY(voice->IsValid());
    Pcm pcm;
    QVERIFY(voice->Synthesize(QStringLiteral("次は、東京駅前です。"), VoiceSettings{}, pcm));
    // What the voice passed on after reading the text. A kanji left unread would fail the check of
    // each character below.
    const QString handed = voice->LastInput();
    QVERIFY(!handed.isEmpty());
    for (QChar c : handed)
        QVERIFY2(KanaReader::IsSpeakable(c), qPrintable(handed));
    QVERIFY(pcm.rate > 0);
    QVERIFY2(pcm.Seconds() > 1.0 && pcm.Seconds() < 6.0, qPrintable(QString::number(pcm.Seconds())));
    // A voice, not silence.
    double energy = 0;
    for (qint16 s : pcm.samples)
        energy += double(s) * s;
    // The root mean square of the samples, where full scale is 32767. The length check above has
    // already ruled out an empty buffer, so the division has a count to work with.
    QVERIFY(std::sqrt(energy / double(pcm.samples.size())) > 300);
}

void TestEspeakVoice::speaksEveryLineAnew()
{
    auto voice = Make();
    Pcm first;
    Pcm second;
    QVERIFY(voice->Synthesize(QStringLiteral("次は、東京駅前です。"), VoiceSettings{}, first));
    QVERIFY(voice->Synthesize(QStringLiteral("次は、東京駅前です。"), VoiceSettings{}, second));
    // The buffer of one line never carries over into the next (espeak-ng
    // varies its output by a few samples).
    QVERIFY2(qAbs(double(second.samples.size()) - double(first.samples.size())) < first.samples.size() * 0.02,
             qPrintable(QStringLiteral("%1 %2").arg(first.samples.size()).arg(second.samples.size())));
}

void TestEspeakVoice::rateChangesTheLength()
{
    auto voice = Make();
    Pcm slow;
    Pcm fast;
    const QString text = QStringLiteral("お降りの方は、お近くのボタンでお知らせください。");
    // The fields are rate, pitch and volume; only the rate differs between the two calls.
    QVERIFY(voice->Synthesize(text, VoiceSettings{50, 50, 100}, slow));
    QVERIFY(voice->Synthesize(text, VoiceSettings{200, 50, 100}, fast));
    // The rates differ by a factor of 4, but only 1.5 is asked of the lengths, as the output need
    // not scale exactly.
    QVERIFY2(slow.Seconds() > fast.Seconds() * 1.5,
             qPrintable(QStringLiteral("%1 %2").arg(slow.Seconds()).arg(fast.Seconds())));
}

void TestEspeakVoice::nothingToSayIsNoFailure()
{
    auto voice = Make();
    for (const QString& text : {QString(), QStringLiteral("「」・"), QStringLiteral("龘")}) {
        Pcm pcm;
        // Stale samples, so that a voice which merely left `pcm` untouched would fail the test.
        pcm.samples.assign(10, 1);
        QVERIFY(voice->Synthesize(text, VoiceSettings{}, pcm));
        QVERIFY(pcm.samples.empty());
    }
}

void TestEspeakVoice::missingVoiceDataMakesNoVoice()
{
    {
        // An existing folder without espeak-ng's data.
        QTemporaryDir empty;
        EspeakVoice voice(std::make_unique<KanaReader>(SpeechResources::Installed().MecabDictionary()), empty.path());
        QVERIFY(!voice.IsValid());
        Pcm pcm;
        // A voice that did not start must refuse the line rather than report success without
        // sound.
        QVERIFY(!voice.Synthesize(QStringLiteral("次は"), VoiceSettings{}, pcm));
    }
    // A failed start leaves espeak-ng usable.
    QVERIFY(Make()->IsValid());
}

void TestEspeakVoice::missingDictionaryMakesNoVoice()
{
    // The path leads nowhere, so the reader is invalid and the voice must be too.
    EspeakVoice voice(std::make_unique<KanaReader>(QStringLiteral("/nonexistent/ipadic")));
    QVERIFY(!voice.IsValid());
}

void TestEspeakVoice::onlyOneAtATime()
{
    auto first = Make();
    QVERIFY(first->IsValid());
    auto second = Make();
    QVERIFY(!second->IsValid());
    // Destroying the refused voice must not shut the library down for the first one, which still
    // has to speak below.
    second.reset();
    Pcm pcm;
    QVERIFY(first->Synthesize(QStringLiteral("はい"), VoiceSettings{}, pcm));
    QVERIFY(!pcm.samples.empty());
    // With its holder gone, the library must be free for a new voice.
    first.reset();
    QVERIFY(Make()->IsValid());
}

// No application object is made; these tests wait for no events.
QTEST_APPLESS_MAIN(TestEspeakVoice)
#include "tst_espeakvoice.moc"
