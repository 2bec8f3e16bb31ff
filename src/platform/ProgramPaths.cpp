/*
 * Works out where the settings file lives from the folder the program runs in, a base name and the
 * user's configuration folder. SettingsFilePath and SettingsFilePathOf gather these from Qt and
 * the build, and hand them to functions that take everything as arguments. The answer is kept
 * nowhere: each call looks at the disk again, so a change in permissions can move the path between
 * two calls.
 */
#include "ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace ProgramPaths {

namespace {

QString settingsFileName(const QString& baseName)
{
    return baseName + QStringLiteral(".in4");
}

// The folder with symbolic links resolved where it exists (/bin is /usr/bin
// on a merged-/usr system), cleaned as written where it does not.
QString resolvedFolder(const QString& folder)
{
    // The canonical path is empty for a folder that does not exist, which is what picks the
    // cleaned form.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
}

}  // namespace

QString ProgramBaseName()
{
    // Only the last suffix goes, so a program named a.b.exe gives a.b.
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

bool IsInstalledFolder(const QString& programFolder, const QString& installBinDir)
{
    // Package managers and `make install` put programs in these; nobody's
    // build or unpacked copy lives there.
    static const QStringList systemFolders{QStringLiteral("/usr/bin"),
                                           QStringLiteral("/usr/sbin"),
                                           QStringLiteral("/usr/games"),
                                           QStringLiteral("/usr/local/bin"),
                                           QStringLiteral("/usr/local/sbin"),
                                           QStringLiteral("/usr/local/games"),
                                           QStringLiteral("/bin"),
                                           QStringLiteral("/sbin")};
    const QString folder = QDir::cleanPath(programFolder);
    // An empty installBinDir is passed over, since it would otherwise equal an empty program
    // folder.
    return (!installBinDir.isEmpty() && folder == QDir::cleanPath(installBinDir)) || systemFolders.contains(folder);
}

bool ProgramFolderUsable(const QString& programFolder, const QString& baseName)
{
    const QFileInfo folder(programFolder);
    if (!folder.isDir() || !folder.isWritable())
        return false;
    const QFileInfo file(QDir(programFolder).filePath(settingsFileName(baseName)));
    return !file.exists() || file.isWritable();
}

bool SettingsBesideProgram(const QString& programFolder, const QString& baseName, const QString& installBinDir)
{
    return !IsInstalledFolder(programFolder, installBinDir) && ProgramFolderUsable(programFolder, baseName);
}

QString SettingsFilePathFor(const QString& programFolder, const QString& baseName, bool besideProgram,
                            const QString& configRoot)
{
    if (besideProgram || configRoot.isEmpty())
        return QDir(programFolder).filePath(settingsFileName(baseName));
    // With /home/u/.config and the base name karuteo this gives
    // /home/u/.config/karuteo/karuteo.in4.
    return QDir(configRoot).filePath(QStringLiteral("karuteo/") + settingsFileName(baseName));
}

QString SettingsFilePath()
{
    return SettingsFilePathOf(ProgramBaseName());
}

QString SettingsFilePathOf(const QString& base)
{
    const QString folder = resolvedFolder(QCoreApplication::applicationDirPath());
    // Usability is judged by the file of `base`, so two programs in one folder can get different
    // answers when only one of their files is read-only.
    return SettingsFilePathFor(
        folder, base, SettingsBesideProgram(folder, base, resolvedFolder(QStringLiteral(KARUTEO_INSTALL_BINDIR))),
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
