#pragma once

#include "AnnounceLine.h"
#include "RouteBuilder.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Writing a built route where the reset finds it: N.hy3 in the fare folder,
// and Ntp.csv with the route's readings Nyomi.csv beside it in the
// announcement folder.
namespace RouteFiles {

// A file of a route and what it is to hold.
struct File {
    QString path;
    QByteArray bytes;
};

// Route numbers the console can enter: up to five digits, without leading
// zeros in the file names.
constexpr int kMinNumber = 1;
constexpr int kMaxNumber = 99999;

// The announcement file: code page 932, CRLF, every text quoted.
QByteArray EncodeTapeFile(const QList<AnnounceLine>& lines);

// The route's readings as the tape reads a yomi.csv: UTF-8, one "表記,読み"
// a line.
QByteArray EncodeReadingFile(const QList<RouteStop>& readings);

QString FarePath(const QString& fareFolder, int number);
QString TapePath(const QString& announceFolder, int number);
QString ReadingsPath(const QString& announceFolder, int number);
QString TimetablePath(const QString& announceFolder, int number);

// The files Write writes for a route: N.hy3; with `writeTape` Ntp.csv, and
// Nyomi.csv when the route has readings or one is there already (which
// would otherwise read the new route with the old one's readings), and
// Ntt.csv when the route has trips or one is there already. A file that
// goes with a route is added here.
QList<File> FilesOf(const BuiltRoute& route, int number, const QString& fareFolder, const QString& announceFolder,
                    bool writeTape = true);

// Writes all of `files`, or none: each is written aside in its folder first
// and renamed into place only when all are complete, and the files that
// were there are put back when a later rename fails. Returns an error line
// naming the file, empty on success.
QString WriteTogether(const QList<File>& files);

// The files of FilesOf written together, once the route and its number are
// found good.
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
