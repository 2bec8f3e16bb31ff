#pragma once

#include <QString>

// Where the program keeps its settings file. A program in a folder of the
// user's own (a build tree, an unpacked copy) keeps it beside itself, named
// after the program, as the documentation says. An installed program keeps
// the same file name in the user's configuration folder instead, whoever
// runs it: the superuser could write to /usr/bin, but a file left there
// belongs to no user and outlives the package.
namespace ProgramPaths {

// The program's file name without its extension ("karuteo" for
// /usr/bin/karuteo, "B123" for B123.exe).
QString ProgramBaseName();

// True when `programFolder` is one installed programs run from: the folder
// this build installs its programs to (`installBinDir`) or one of the
// system's program folders (/usr/bin, /usr/local/bin, ...). Both are compared
// as given, after cleaning; SettingsFilePath() passes them resolved.
bool IsInstalledFolder(const QString& programFolder, const QString& installBinDir);

// True when the settings file can live in `programFolder`: the folder is
// writable and so is the settings file, if there is one already.
bool ProgramFolderUsable(const QString& programFolder, const QString& baseName);

// The decision: beside the program only when it is not installed and its
// folder is usable.
bool SettingsBesideProgram(const QString& programFolder, const QString& baseName, const QString& installBinDir);

// The path for either answer of the decision, so it can be tried for folders
// the current user could write anyway. An empty `configRoot` (no home folder
// known) leaves the program folder.
QString SettingsFilePathFor(const QString& programFolder, const QString& baseName, bool besideProgram,
                            const QString& configRoot);

// The settings file to read at start and write at exit.
QString SettingsFilePath();
// The settings file of the program `baseName` in this program's folder:
// the simulator's, for a tool installed beside it.
QString SettingsFilePathOf(const QString& baseName);

// SettingsFilePath(), with its folder created when it is the configuration
// folder and does not exist yet. Call it just before writing.
QString SettingsFilePathForWriting();

}  // namespace ProgramPaths
