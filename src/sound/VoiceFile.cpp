#include "VoiceFile.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(75, QStringLiteral("音声設定ファイルを作成できません。"));
    const QByteArray bytes = Format(settings);
    // Mended: a full disk emptied the voice file and said nothing.
    // QSaveFile buffers, and a failure of the last flush inside commit() can
    // go unreported, so the empty new file replaced the old one; flushing
    // here makes a full disk show, and the old file stays.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        file.commit();
        return fail(61, QStringLiteral("音声設定ファイルに書き込めません。"));
    }
    if (!file.commit()) {
        if (file.error() == QFileDevice::RenameError)
            return fail(75, QStringLiteral("音声設定ファイルを置き換えられません。"));
        return fail(61, QStringLiteral("音声設定ファイルに書き込めません。"));
    }
    return true;
}

}  // namespace VoiceFile
