/*
 * Doubles for the tape frame and the speech engine write their calls as short texts into a list
 * that the test owns. Giving both the same list shows the order of calls across them, such as a
 * stop before a frame change. They hold the list by reference, so it must outlive them. The
 * reading setters and the dialog owner leave no entry; tests look at the stored fields instead.
 */
#pragma once

// Recording stand-ins for what the sound module talks to.

#include "FakeClock.h"
#include "FakeOptions.h"
#include "RecordingMedia.h"
#include "RecordingSound.h"
#include "SpeechEngine.h"
#include "TapeView.h"

#include <QStringList>

// Records the frame's state and every call into a shared log.
class FakeTapeView final : public TapeView {
public:
    explicit FakeTapeView(QStringList& calls) : log(calls) {}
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
    explicit FakeSpeech(QStringList& calls) : log(calls) {}
    // Destruction is logged as well, so a test can see when the owner lets the engine go.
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
    void SetAnnounceFolder(const QString& folder) override { announceFolder = folder; }
    void SetRouteReadings(const QString& path) override { routeReadings = path; }

    QStringList& log;
    // Starts as speaking, so a step logs no second stop unless a test sets kFailed.
    qint32 status = SpeechEngine::kSpeaking;
    QString announceFolder;
    QString routeReadings;
    QObject* dialogOwner = nullptr;
};
