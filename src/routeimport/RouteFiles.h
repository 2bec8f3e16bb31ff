#pragma once

#include "AnnounceLine.h"
#include "RouteBuilder.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Writing a built route where the reset finds it: N.hy3 in the fare folder
// and Ntp.csv in the announcement folder.
namespace RouteFiles {

// Route numbers the console can enter: up to five digits, without leading
// zeros in the file names.
constexpr int kMinNumber = 1;
constexpr int kMaxNumber = 99999;

// The announcement file: code page 932, CRLF, every text quoted.
QByteArray EncodeTapeFile(const QList<AnnounceLine>& lines);

QString FarePath(const QString& fareFolder, int number);
QString TapePath(const QString& announceFolder, int number);

// Writes both files, or neither: each is written aside in its folder first
// and renamed into place only when both are complete, and a file that was
// there is put back when the second rename fails. Returns an error line
// naming the file, empty on success. With `writeTape` false only the fare
// file is written.
QString Write(const BuiltRoute& route, int number, const QString& fareFolder, const QString& announceFolder,
              bool writeTape = true);

// Those of `paths` that are there (as files or anything else), as given.
QStringList Existing(const QStringList& paths);

// The announcement lines (lines not blank) of an announcement file, or -1
// when there is no such file or it cannot be read as one.
int TapeLineCount(const QString& path);

// Writes the fare data file alone, to any path, through a file aside that is
// renamed into place.
QString WriteFareFile(const BuiltRoute& route, const QString& path);

}  // namespace RouteFiles
