#pragma once

#include "ReadingDictionary.h"
#include "Voice.h"

#include <QString>

// Open JTalk with an HTS voice: far more natural than espeak-ng where it is
// installed. The program is run with its arguments passed directly (no
// shell), the text in a file and the voice read back from a WAV file.
class OpenJTalkVoice final : public Voice {
public:
    OpenJTalkVoice(const QString& program, const QString& dictionaryDir, const QString& voiceFile);

    bool Synthesize(const QString& text, const VoiceSettings& settings, Pcm& out) override;
    QString Name() const override;
    void SetUserReadings(const ReadingDictionary& readings) override;
    void SetRouteReadings(const ReadingDictionary& readings) override;
    // The text with the route's and the user's words replaced by their
    // readings; Open JTalk reads the rest itself.
    QString HandedText(const QString& text) const override;

    // Longest a line may take to synthesise.
    static constexpr int kTimeoutMs = 20000;

private:
    QString program;
    QString dictionaryDir;
    QString voiceFile;
    ReadingDictionary userReadings;
    ReadingDictionary routeReadings;
};
