#include "mdlSndAPI.h"

#include "Clock.h"
#include "FileLookup.h"
#include "MediaCommandInterface.h"
#include "SoundChannel.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The device type text for the last three characters of a path, upper-cased
// and trimmed; empty for a kind the channels do not play.
QString DeviceTypeText(const QString& path)
{
    const QString ending = path.right(3).toUpper().trimmed();
    if (ending == QLatin1String("WAV"))
        return QStringLiteral(" type waveaudio alias ");
    if (ending == QLatin1String("MID"))
        return QStringLiteral(" type sequencer alias ");
    return {};
}

}  // namespace

mdlSndAPI::mdlSndAPI(MediaCommandInterface& commands, Clock& programClock, const QString& name)
    : media(commands),
      clock(programClock),
      programName(name)
{
}

QString mdlSndAPI::ProgramName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString mdlSndAPI::Alias(const QString& channel) const
{
    return programName + channel;
}

void mdlSndAPI::PlaySoundFile(const QString& path, const QString& channel, qint16 sync, qint16 waitMs)
{
    if (path.isEmpty())
        return;
    const QString file = FileLookup::Resolve(path);
    if (!QFileInfo(file).isFile())
        return;

    const QString alias = Alias(channel);
    media.SendCommand(QStringLiteral("close ") + alias);

    const QString type = DeviceTypeText(file);
    if (type.isEmpty())
        return;
    // Mended: a quote in a path could be read as part of a command.
    // A quote would end the path inside the command; such a file is treated
    // as one the media layer cannot open: the channel stays closed.
    if (file.contains(u'"'))
        return;

    media.SendCommand(QStringLiteral("open \"") + file + QStringLiteral("\"") + type + alias + QStringLiteral(" wait"));
    if (sync != 0) {
        media.SendCommand(QStringLiteral("play ") + alias + QStringLiteral(" from 0 wait"));
        clock.Sleep(waitMs);
    } else {
        media.SendCommand(QStringLiteral("stop ") + alias);
        media.SendCommand(QStringLiteral("play ") + alias + QStringLiteral(" from 0"));
        clock.Sleep(0);
    }
}

void mdlSndAPI::CloseAllSounds()
{
    for (const QString& channel : {SoundChannel::S1, SoundChannel::S2, SoundChannel::S3, SoundChannel::S4})
        media.SendCommand(QStringLiteral("close ") + programName + channel);
}
