/*
 * Turns the page settings into section-file text and back, with SectionFile doing the parsing and
 * writing; one bad value discards both, so a result is never half file, half default.
 */
#include "PageSettings.h"

#include "SectionFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace PageSettingsFile {

QString PathBeside(const QString& settingsFile)
{
    return QFileInfo(settingsFile).dir().filePath(kFileName);
}

namespace {

const QByteArray kSection = "pages";
const QList<QByteArray> kKeys{"turn", "seconds"};

PageSettings FromValues(const std::optional<QList<int>>& values)
{
    if (!values)
        return {};
    // Values are taken in the order of kKeys, so reordering that list would swap turn and seconds.
    const int turn = (*values)[0];
    const int seconds = (*values)[1];
    if ((turn != 0 && turn != 1) || seconds < PageSettings::kMinSeconds || seconds > PageSettings::kMaxSeconds)
        return {};
    return {turn == 1, seconds};
}

}  // namespace

PageSettings Parse(const QByteArray& bytes)
{
    return FromValues(SectionFile::Parse(bytes, kSection, kKeys));
}

PageSettings Read(const QString& path)
{
    return FromValues(SectionFile::Read(path, kSection, kKeys));
}

QByteArray Format(const PageSettings& settings)
{
    // Clamped on the way out because FromValues rejects an out-of-range number: 12 is written as
    // 10, and the turn setting survives.
    const int seconds = std::clamp(settings.seconds, PageSettings::kMinSeconds, PageSettings::kMaxSeconds);
    return SectionFile::Format(kSection, {{"turn", settings.turnPages ? 1 : 0}, {"seconds", seconds}});
}

bool Write(const QString& path, const PageSettings& settings, WriteFailure* failure)
{
    return SectionFile::Write(path, Format(settings), QStringLiteral("ページ設定ファイル"), failure);
}

}  // namespace PageSettingsFile
