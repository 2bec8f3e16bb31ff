#include "ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ProgramPaths {

namespace {

QString settingsFileName(const QString& baseName)
{
    return baseName + QStringLiteral(".in4");
}

}  // namespace

QString ProgramBaseName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

bool ProgramFolderUsable(const QString& programFolder, const QString& baseName)
{
    const QFileInfo folder(programFolder);
    if (!folder.isDir() || !folder.isWritable())
        return false;
    const QFileInfo file(QDir(programFolder).filePath(settingsFileName(baseName)));
    return !file.exists() || file.isWritable();
}

QString SettingsFilePathFor(const QString& programFolder, const QString& baseName, bool programFolderUsable,
                            const QString& configRoot)
{
    if (programFolderUsable || configRoot.isEmpty())
        return QDir(programFolder).filePath(settingsFileName(baseName));
    return QDir(configRoot).filePath(QStringLiteral("karuteo/") + settingsFileName(baseName));
}

QString SettingsFilePath()
{
    const QString folder = QCoreApplication::applicationDirPath();
    const QString base = ProgramBaseName();
    return SettingsFilePathFor(folder, base, ProgramFolderUsable(folder, base),
                               QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString SettingsFilePathForWriting()
{
    const QString path = SettingsFilePath();
    // A failure here shows up as the settings file's own write error.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

}  // namespace ProgramPaths
