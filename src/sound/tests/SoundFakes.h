#pragma once

// Recording stand-ins for what the sound module talks to.

#include "FakeClock.h"
#include "OptionsView.h"
#include "RecordingMedia.h"
#include "SoundPlayer.h"
#include "SpeechEngine.h"
#include "TapeView.h"

#include <QMap>
#include <QStringList>

#include <functional>

// One entry per PlaySoundFile: "path|channel|sync|waitMs". `onPlay` lets a
// test put something in the shared log at the moment of the play.
class RecordingSoundPlayer final : public SoundPlayer {
public:
    void PlaySoundFile(const QString& path, const QString& channel, qint16 sync, qint16 waitMs) override
    {
        plays.append(QStringLiteral("%1|%2|%3|%4").arg(path, channel).arg(sync).arg(waitMs));
        if (onPlay)
            onPlay();
    }
    QStringList plays;
    std::function<void()> onPlay;
};

class FakeOptions final : public OptionsView {
public:
    QString FareFolder() const override { return fareFolder; }
    QString AnnounceFolder() const override { return announceFolder; }
    QString SoundFile(int slot) const override { return sounds.value(slot); }
    bool StepAlways() const override { return true; }
    int StepColumnPosition() const override { return 0; }
    bool StepWait() const override { return false; }
    bool PreAlways() const override { return preAlways; }
    bool PreWait() const override { return preWait; }
    bool Check3(int) const override { return false; }
    int Combo4(int) const override { return 0; }
    bool UseTicketPreview() const override { return false; }
    QString PluginPath() const override { return {}; }
    int TsugiwaModeOption() const override { return 0; }
    int TicketDateMode() const override { return 0; }
    QString FixedDate() const override { return {}; }

    QString fareFolder;
    QString announceFolder;
    QMap<int, QString> sounds;
    bool preAlways = false;
    bool preWait = true;
};

// Records the frame's state and every call into a shared log.
class FakeTapeView final : public TapeView {
public:
    explicit FakeTapeView(QStringList& log) : log(log) {}
    void SetTapeFrameEnabled(bool enabled) override
    {
        frameEnabled = enabled;
        log.append(QStringLiteral("frame %1").arg(enabled ? "on" : "off"));
    }
    void SetTapeButtonsEnabled(bool enabled) override
    {
        buttonsEnabled = enabled;
        log.append(QStringLiteral("buttons %1").arg(enabled ? "on" : "off"));
    }
    void SetTapeCaption(const QString& text) override
    {
        caption = text;
        log.append(QStringLiteral("caption ") + text);
    }
    QObject* TapeDialogOwner() override { return &owner; }

    QStringList& log;
    bool frameEnabled = false;  // as the panel's layout starts them
    bool buttonsEnabled = false;
    QString caption = QStringLiteral("音合使用不可");
    QObject owner;
};

class FakeSpeech final : public SpeechEngine {
public:
    explicit FakeSpeech(QStringList& log) : log(log) {}
    ~FakeSpeech() override { log.append(QStringLiteral("released")); }
    void Stop() override { log.append(QStringLiteral("stop")); }
    void Speak(const QString& text) override { log.append(QStringLiteral("speak ") + text); }
    qint32 Status() const override
    {
        log.append(QStringLiteral("status"));
        return status;
    }
    void ShowAdjustDialog(QObject* owner, const QString& title) override
    {
        dialogOwner = owner;
        log.append(QStringLiteral("dialog ") + title);
    }

    QStringList& log;
    qint32 status = SpeechEngine::kSpeaking;
    QObject* dialogOwner = nullptr;
};
