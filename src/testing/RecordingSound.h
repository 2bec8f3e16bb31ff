#pragma once

#include "CallLog.h"
#include "SoundPlayer.h"

#include <QList>
#include <QTest>

#include <functional>

struct PlayedSound {
    QString path;
    QString channel;
    qint16 sync = 0;
    qint16 waitMs = 0;
    bool operator==(const PlayedSound&) const = default;
};

// What a failed comparison prints.
inline char* toString(const PlayedSound& s)
{
    return QTest::toString(QStringLiteral("%1|%2|%3|%4").arg(s.path, s.channel).arg(s.sync).arg(s.waitMs));
}

// Every play, in order, and in the test's log when it gives one. `onPlay`
// runs at the moment of the play.
class RecordingSound final : public SoundPlayer {
public:
    RecordingSound() = default;
    explicit RecordingSound(CallLog& log) : log_(&log) {}

    void PlaySoundFile(const QString& path, const QString& channel, qint16 sync, qint16 waitMs) override
    {
        if (log_)
            *log_ << QStringLiteral("sound.PlaySoundFile(%1, %2, %3, %4)").arg(path, channel).arg(sync).arg(waitMs);
        played << PlayedSound{path, channel, sync, waitMs};
        if (onPlay)
            onPlay();
    }

    QList<PlayedSound> played;
    std::function<void()> onPlay;

private:
    CallLog* log_ = nullptr;
};
