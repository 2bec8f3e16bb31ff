#pragma once

#include <QString>

// Where the program keeps its settings file. A program in a folder of the
// user's own (a build tree, an unpacked copy) keeps it beside itself, named
// after the program, as the documentation says. An installed program cannot
// write beside itself (/usr/bin), so it keeps the same file name in the
// user's configuration folder instead.
namespace ProgramPaths {

// The program's file name without its extension ("karuteo" for
// /usr/bin/karuteo, "B123" for B123.exe).
QString ProgramBaseName();

// True when the settings file can live in `programFolder`: the folder is
// writable and so is the settings file, if there is one already.
bool ProgramFolderUsable(const QString& programFolder, const QString& baseName);

// The decision itself, with the folder's usability passed in so it can be
// tried for folders the current user could write anyway. An empty
// `configRoot` (no home folder known) leaves the program folder.
QString SettingsFilePathFor(const QString& programFolder, const QString& baseName, bool programFolderUsable,
                            const QString& configRoot);

// The settings file to read at start and write at exit.
QString SettingsFilePath();

// SettingsFilePath(), with its folder created when it is the configuration
// folder and does not exist yet. Call it just before writing.
QString SettingsFilePathForWriting();

}  // namespace ProgramPaths
