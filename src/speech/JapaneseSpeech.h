#pragma once

#include "SpeechEngine.h"
#include "SpeechResources.h"
#include "Voice.h"

#include <functional>
#include <memory>

class AudioMixer;

// The program's speech engine: a Voice synthesises each line into memory
// and the samples play on a mixer channel of their own, so Speak returns as
// soon as the voice has started. Settings last for the run.
class JapaneseSpeech final : public SpeechEngine {
public:
    // Shows the adjustment dialog; set by the windows, which own dialogs.
    using AdjustDialog = std::function<void(QObject* owner, const QString& title, JapaneseSpeech& engine)>;

    JapaneseSpeech(AudioMixer& mixer, std::unique_ptr<Voice> voice);
    ~JapaneseSpeech() override;
    Q_DISABLE_COPY_MOVE(JapaneseSpeech)

    // Open JTalk when it and a voice are installed, else espeak-ng with
    // MeCab; null when neither can be had or there is no sound device.
    static std::unique_ptr<JapaneseSpeech> Create(AudioMixer& mixer,
                                                  const SpeechResources& resources = SpeechResources::Installed());
    // The voice alone, chosen the same way; null when there is none.
    static std::unique_ptr<Voice> CreateVoice(const SpeechResources& resources = SpeechResources::Installed());

    void Stop() override;
    void Speak(const QString& text) override;
    qint32 Status() const override;
    void ShowAdjustDialog(QObject* owner, const QString& title) override;
    // The user's readings of the announcement folder and of the folder of
    // the settings file (see SetSettingsFile).
    void SetAnnounceFolder(const QString& folder) override;
    // The settings file beside which the user's readings may lie.
    void SetSettingsFile(const QString& path);
    void SetRouteReadings(const QString& path) override;

    VoiceSettings Settings() const;
    void SetSettings(const VoiceSettings& settings);
    void SetAdjustDialog(AdjustDialog dialog);

    const Voice& CurrentVoice() const;
    // The mixer channel the voice plays on.
    int Channel() const;
    // Length of the line last spoken, in seconds.
    double LastSeconds() const;

private:
    AudioMixer& mixer;
    std::unique_ptr<Voice> voice;
    int channel = -1;
    VoiceSettings settings;
    AdjustDialog adjustDialog;
    bool failed = false;
    double lastSeconds = 0.0;
    QString announceFolder;
    QString settingsFile;
};
