/*
 * Turns a line into 16-bit samples: the KanaReader gives the kana, espeak-ng synthesises it before
 * the call returns, and a callback gathers the pieces in a vector. The callback finds that vector
 * through one process-wide record, which also notes the data path in use and whether a voice holds
 * the library. The constructor claims the library and the destructor frees it; a voice that could
 * not claim it stays invalid and synthesises nothing. The record has no lock, so calls must not
 * overlap between threads.
 */
#include "EspeakVoice.h"

#include <QFile>

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

namespace {

// espeak-ng is initialised once per process and kept: espeak_ng_Terminate
// of espeak-ng 1.51 can hang after synchronous use, and the library gives
// its memory back when the process ends anyway.
struct Library {
    bool initialized = false;
    QString dataPath;
    bool inUse = false;  // by one EspeakVoice at a time
    // Set only while Synthesize runs, as it points to a local vector there; null at other times,
    // when the callback drops what it gets.
    std::vector<qint16>* target = nullptr;
};

Library& TheLibrary()
{
    static Library library;
    return library;
}

// espeak-ng's own speed is 175 words a minute.
constexpr int kNormalRate = 175;

// May be called several times for one line, so samples are appended. A null `wave` marks the end
// of synthesis and adds nothing.
int SynthCallback(short* wave, int count, espeak_EVENT*)
{
    std::vector<qint16>* target = TheLibrary().target;
    if (target && wave && count > 0)
        target->insert(target->end(), wave, wave + count);
    return 0;  // go on
}

bool Initialize(const QString& dataPath)
{
    Library& lib = TheLibrary();
    if (lib.initialized && lib.dataPath == dataPath)
        return true;
    // Cleared before the new start, so that a failure halfway is not taken for a ready library and
    // the next voice tries again.
    lib.initialized = false;
    const QByteArray path = QFile::encodeName(dataPath);
    espeak_ng_InitializePath(dataPath.isEmpty() ? nullptr : path.constData());
    espeak_ng_ERROR_CONTEXT context = nullptr;
    if (espeak_ng_Initialize(&context) != ENS_OK) {
        espeak_ng_ClearErrorContext(&context);
        return false;
    }
    if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK)
        return false;
    espeak_SetSynthCallback(&SynthCallback);
    lib.initialized = true;
    lib.dataPath = dataPath;
    return true;
}

}  // namespace

EspeakVoice::EspeakVoice(std::unique_ptr<KanaReader> kanaReader, const QString& dataPath)
    : reader(std::move(kanaReader))
{
    Library& lib = TheLibrary();
    // A second voice stops here while the first lives, before it can touch the shared library;
    // `valid` stays false.
    if (lib.inUse || !this->reader || !this->reader->IsValid())
        return;
    if (!Initialize(dataPath) || espeak_ng_SetVoiceByName("ja") != ENS_OK)
        return;
    sampleRate = espeak_ng_GetSampleRate();
    valid = sampleRate > 0;
    lib.inUse = valid;
}

EspeakVoice::~EspeakVoice()
{
    // Only the voice that claimed the library may free it: a refused second one must not release
    // the first one's claim.
    if (valid)
        TheLibrary().inUse = false;
}

bool EspeakVoice::IsValid() const
{
    return valid;
}

QString EspeakVoice::Name() const
{
    return QStringLiteral("espeak-ng ja");
}

void EspeakVoice::SetUserReadings(const ReadingDictionary& readings)
{
    if (reader)
        reader->SetUserDictionary(readings);
}

void EspeakVoice::SetRouteReadings(const ReadingDictionary& readings)
{
    if (reader)
        reader->SetRouteDictionary(readings);
}

QString EspeakVoice::HandedText(const QString& text) const
{
    return reader ? reader->ToKana(text) : QString();
}

QString EspeakVoice::Unread(const QString& text) const
{
    return reader ? reader->Unread(text) : QString();
}

QString EspeakVoice::LastInput() const
{
    return lastInput;
}

bool EspeakVoice::Synthesize(const QString& text, const VoiceSettings& settings, Pcm& out)
{
    out = {};
    if (!valid)
        return false;
    lastInput = HandedText(text);
    // Nothing to read is a success with no samples, which JapaneseSpeech::Speak takes as silence,
    // not as a failure.
    if (lastInput.trimmed().isEmpty())
        return true;

    const VoiceSettings s = settings.Bounded();
    // The rate is a percentage of the normal speed, in whole numbers: 150 gives 262 words a
    // minute, 50 gives 87. The volume is not used here, since JapaneseSpeech sets it on the mixer
    // channel.
    espeak_ng_SetParameter(espeakRATE, qBound(espeakRATE_MINIMUM, kNormalRate * s.rate / 100, espeakRATE_MAXIMUM), 0);
    espeak_ng_SetParameter(espeakPITCH, s.pitch, 0);

    const QByteArray utf8 = lastInput.toUtf8();
    std::vector<qint16> samples;
    TheLibrary().target = &samples;
    // The size counts the closing zero byte, hence the 1 added. Synchronous mode fills `samples`
    // before this returns, so the target can be cleared right after, on failure too.
    const espeak_ng_STATUS status = espeak_ng_Synthesize(utf8.constData(), static_cast<size_t>(utf8.size()) + 1, 0,
                                                         POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    TheLibrary().target = nullptr;
    if (status != ENS_OK)
        return false;
    // Reached on success only: after an error `out` stays empty, and a half-spoken line is not
    // handed on.
    out.samples = std::move(samples);
    out.rate = sampleRate;
    return true;
}
