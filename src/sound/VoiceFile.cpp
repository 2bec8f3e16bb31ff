/*
 * Keeps the three voice values in a text section, leaving the reading and writing to SectionFile
 * and adding the range check on both ways.
 */
#include "VoiceFile.h"

#include "SectionFile.h"

#include <QDir>
#include <QFileInfo>

namespace VoiceFile {

QString PathBeside(const QString& settingsFile)
{
    return QFileInfo(settingsFile).dir().filePath(kFileName);
}

namespace {

const QByteArray kSection = "voice";
const QList<QByteArray> kKeys{"rate", "pitch", "volume"};

VoiceSettings FromValues(const std::optional<QList<int>>& values)
{
    if (!values)
        return {};
    // The values are taken by position, so this order must match kKeys. One value out of range
    // discards all three, not just itself.
    const VoiceSettings read{(*values)[0], (*values)[1], (*values)[2]};
    return read.Bounded() == read ? read : VoiceSettings{};
}

}  // namespace

VoiceSettings Parse(const QByteArray& bytes)
{
    return FromValues(SectionFile::Parse(bytes, kSection, kKeys));
}

VoiceSettings Read(const QString& path)
{
    return FromValues(SectionFile::Read(path, kSection, kKeys));
}

QByteArray Format(const VoiceSettings& settings)
{
    // Values are bounded before they are written, because a single one out of range would make the
    // next read fall back to the standard voice.
    const VoiceSettings s = settings.Bounded();
    return SectionFile::Format(kSection, {{"rate", s.rate}, {"pitch", s.pitch}, {"volume", s.volume}});
}

bool Write(const QString& path, const VoiceSettings& settings, WriteFailure* failure)
{
    // Mended: a full disk emptied the voice file and said nothing.
    return SectionFile::Write(path, Format(settings), QStringLiteral("音声設定ファイル"), failure);
}

}  // namespace VoiceFile
