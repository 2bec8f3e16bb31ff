#pragma once

#include <QString>
#include <QtGlobal>

class QObject;

// A Japanese text-to-speech engine as the announcement tape uses it. Speak
// returns once the line is on its way; the voice goes on in the engine.
class SpeechEngine {
public:
    // Values of Status().
    static constexpr qint32 kIdle = 0;
    static constexpr qint32 kSpeaking = 1;
    static constexpr qint32 kFailed = -1;  // the last Speak could not be voiced

    virtual ~SpeechEngine() = default;

    virtual void Stop() = 0;
    virtual void Speak(const QString& text) = 0;
    virtual qint32 Status() const = 0;
    // The engine's voice adjustment dialog, modal to `owner` (a window, or
    // null) and titled `title`.
    virtual void ShowAdjustDialog(QObject* owner, const QString& title) = 0;
    // The folder of the route's announcement file, at every load; an engine
    // that reads the user's readings (yomi.csv) takes them from there.
    virtual void SetAnnounceFolder(const QString& folder) { Q_UNUSED(folder) }
    // The route's own reading file (Nyomi.csv beside Ntp.csv), at every
    // load; it may not exist. Its readings win over the user's.
    virtual void SetRouteReadings(const QString& path) { Q_UNUSED(path) }
};
