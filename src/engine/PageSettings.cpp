#include "PageSettings.h"

#include "FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

constexpr qint64 kMaxBytes = 4096;

}  // namespace

namespace PageSettingsFile {

QString PathBeside(const QString& settingsFile)
{
    return QFileInfo(settingsFile).dir().filePath(kFileName);
}

PageSettings Parse(const QByteArray& bytes)
{
    std::optional<int> turn, seconds;
    bool inPages = false;
    for (QByteArray line : bytes.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line == "[pages]") {
            inPages = true;
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (!inPages || eq < 0)
            return {};
        const QByteArray key = line.first(eq).trimmed();
        bool ok = false;
        const int value = line.sliced(eq + 1).trimmed().toInt(&ok);
        if (!ok)
            return {};
        if (key == "turn")
            turn = value;
        else if (key == "seconds")
            seconds = value;
        else
            return {};
    }
    if (!turn || !seconds || (*turn != 0 && *turn != 1) || *seconds < PageSettings::kMinSeconds
        || *seconds > PageSettings::kMaxSeconds)
        return {};
    return {*turn == 1, *seconds};
}

PageSettings Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxBytes)
        return {};
    return Parse(file.read(kMaxBytes));
}

QByteArray Format(const PageSettings& settings)
{
    const int seconds = std::clamp(settings.seconds, PageSettings::kMinSeconds, PageSettings::kMaxSeconds);
    return QStringLiteral("[pages]\nturn=%1\nseconds=%2\n").arg(settings.turnPages ? 1 : 0).arg(seconds).toLatin1();
}

bool Write(const QString& path, const PageSettings& settings, WriteFailure* failure)
{
    const auto fail = [failure](int code, const QString& description) {
        if (failure)
            *failure = {code, description};
        return false;
    };
    switch (FileReplace::Write(path, Format(settings))) {
        case FileReplace::Failure::None:
            return true;
        case FileReplace::Failure::CannotCreate:
            return fail(75, QStringLiteral("ページ設定ファイルを作成できません。"));
        case FileReplace::Failure::CannotReplace:
            return fail(75, QStringLiteral("ページ設定ファイルを置き換えられません。"));
        case FileReplace::Failure::CannotWrite:
            break;
    }
    return fail(61, QStringLiteral("ページ設定ファイルに書き込めません。"));
}

}  // namespace PageSettingsFile
