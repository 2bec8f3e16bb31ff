#include "VoiceFile.h"

#include "FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

constexpr qint64 kMaxBytes = 4096;

}  // namespace

namespace VoiceFile {

QString PathBeside(const QString& settingsFile)
{
    return QFileInfo(settingsFile).dir().filePath(kFileName);
}

VoiceSettings Parse(const QByteArray& bytes)
{
    std::optional<int> rate, pitch, volume;
    bool inVoice = false;
    for (QByteArray line : bytes.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line == "[voice]") {
            inVoice = true;
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (!inVoice || eq < 0)
            return {};
        const QByteArray key = line.first(eq).trimmed();
        bool ok = false;
        const int value = line.sliced(eq + 1).trimmed().toInt(&ok);
        if (!ok)
            return {};
        if (key == "rate")
            rate = value;
        else if (key == "pitch")
            pitch = value;
        else if (key == "volume")
            volume = value;
        else
            return {};
    }
    if (!rate || !pitch || !volume)
        return {};
    const VoiceSettings read{*rate, *pitch, *volume};
    return read.Bounded() == read ? read : VoiceSettings{};
}

VoiceSettings Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxBytes)
        return {};
    return Parse(file.read(kMaxBytes));
}

QByteArray Format(const VoiceSettings& settings)
{
    const VoiceSettings s = settings.Bounded();
    return QStringLiteral("[voice]\nrate=%1\npitch=%2\nvolume=%3\n").arg(s.rate).arg(s.pitch).arg(s.volume).toLatin1();
}

bool Write(const QString& path, const VoiceSettings& settings, WriteFailure* failure)
{
    const auto fail = [failure](int code, const QString& description) {
        if (failure)
            *failure = {code, description};
        return false;
    };
    // Mended: a full disk emptied the voice file and said nothing.
    switch (FileReplace::Write(path, Format(settings))) {
        case FileReplace::Failure::None:
            return true;
        case FileReplace::Failure::CannotCreate:
            return fail(75, QStringLiteral("音声設定ファイルを作成できません。"));
        case FileReplace::Failure::CannotReplace:
            return fail(75, QStringLiteral("音声設定ファイルを置き換えられません。"));
        case FileReplace::Failure::CannotWrite:
            break;
    }
    return fail(61, QStringLiteral("音声設定ファイルに書き込めません。"));
}

}  // namespace VoiceFile
