#pragma once

#include "KanaReader.h"
#include "Voice.h"

#include <memory>

// espeak-ng's Japanese voice, synthesising in synchronous mode into memory.
// espeak-ng reads kana only (it calls every kanji a "Chinese letter"), so the
// text goes through the KanaReader first. espeak-ng is process-wide: one
// EspeakVoice at a time. Note that espeak-ng sets LC_CTYPE to a UTF-8 locale
// when it starts.
class EspeakVoice final : public Voice {
public:
    // `dataPath` is espeak-ng's data folder (or a folder holding one named
    // espeak-ng-data); empty, or a path that does not exist, for its own.
    EspeakVoice(std::unique_ptr<KanaReader> reader, const QString& dataPath = QString());
    ~EspeakVoice() override;
    Q_DISABLE_COPY_MOVE(EspeakVoice)

    // False when espeak-ng or its Japanese voice could not be had.
    bool IsValid() const;

    bool Synthesize(const QString& text, const VoiceSettings& settings, Pcm& out) override;
    QString Name() const override;
    void SetUserReadings(const ReadingDictionary& readings) override;
    void SetRouteReadings(const ReadingDictionary& readings) override;
    // The kana reading: espeak-ng is handed nothing else.
    QString HandedText(const QString& text) const override;
    QString Unread(const QString& text) const override;

    // The text last handed to espeak-ng.
    QString LastInput() const;

private:
    std::unique_ptr<KanaReader> reader;
    bool valid = false;
    int sampleRate = 0;
    QString lastInput;
};
