/*
 * Turns a built route into the bytes of its files and puts them on disk as one group. Write checks
 * the route and its number, FilesOf decides which files belong to it and encodes them, and
 * WriteTogether stores them. Storing goes in three passes, which are temporary files, backups and
 * renames, and a target's name is first touched in the last. Functions that write return an error
 * line, and an empty string means success.
 */
#include "RouteFiles.h"

#include "Cp932.h"
#include "FareFile.h"
#include "RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <unistd.h>

namespace RouteFiles {

namespace {

// One file on its way to disk. It owns its temporary file, which is deleted with it unless the
// rename has taken place.
struct Pending {
    QString target;
    QByteArray bytes;
    std::unique_ptr<QTemporaryFile> temp;
    QString backup;  // a hard link to the file that was there, or empty
};

// Writes the bytes to a temporary file and leaves the target as it is. Returns an empty string on
// success.
QString prepare(Pending& p)
{
    const QFileInfo info(p.target);
    if (!info.absoluteDir().exists())
        return QStringLiteral("%1: cannot write: the folder %2 does not exist")
            .arg(p.target, QDir::toNativeSeparators(info.absolutePath()));
    if (info.isDir())
        return QStringLiteral("%1: cannot write: it is a folder").arg(p.target);
    // The temporary file is made in the target's own folder because a rename cannot cross file
    // systems.
    p.temp = std::make_unique<QTemporaryFile>(info.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!p.temp->open())
        return QStringLiteral("%1: cannot write: %2").arg(p.target, p.temp->errorString());
    // A temporary file is private to its owner; the route files are not.
    p.temp->setPermissions(info.exists() ? info.permissions()
                                         : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // The order matters: flush hands Qt's buffer to the system, and fsync then has the system put
    // it on disk. Without both, the rename could put a name on contents that are not there yet.
    if (p.temp->write(p.bytes) != p.bytes.size() || !p.temp->flush() || ::fsync(p.temp->handle()) != 0)
        return QStringLiteral("%1: cannot write: %2").arg(p.target, p.temp->errorString());
    return QString();
}

// std::rename replaces an existing target on POSIX, while QFile::rename refuses to.
bool renameOver(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

}  // namespace

QByteArray EncodeTapeFile(const QList<AnnounceLine>& lines)
{
    QByteArray out;
    for (const AnnounceLine& line : lines) {
        QString text = line.Text;
        // An ASCII quote would end the quoted field early, so it is replaced by its full-width
        // form.
        text.replace(QLatin1Char('"'), QChar(u'＂'));
        out += '"' + Cp932::Encode(text) + "\"," + QByteArray::number(line.StepFlag) + ','
               + QByteArray::number(line.SoundFlag) + "\r\n";
    }
    return out;
}

QByteArray EncodeReadingFile(const QList<RouteStop>& readings)
{
    QByteArray out;
    for (const RouteStop& r : readings)
        out += r.name.toUtf8() + ',' + r.reading.toUtf8() + '\n';
    return out;
}

QString FarePath(const QString& fareFolder, int number)
{
    return QDir(fareFolder).filePath(QString::number(number) + QStringLiteral(".hy3"));
}

QString TapePath(const QString& announceFolder, int number)
{
    return QDir(announceFolder).filePath(QString::number(number) + QStringLiteral("tp.csv"));
}

QString ReadingsPath(const QString& announceFolder, int number)
{
    return QDir(announceFolder).filePath(QString::number(number) + QStringLiteral("yomi.csv"));
}

QString TimetablePath(const QString& announceFolder, int number)
{
    return QDir(announceFolder).filePath(QString::number(number) + QStringLiteral("tt.csv"));
}

QList<File> FilesOf(const BuiltRoute& route, int number, const QString& fareFolder, const QString& announceFolder,
                    bool writeTape)
{
    QList<File> files{{FarePath(fareFolder, number), EncodeFareFile(route.records)}};
    if (!writeTape)
        return files;
    files.append({TapePath(announceFolder, number), EncodeTapeFile(route.announcements)});
    const QString readings = ReadingsPath(announceFolder, number);
    if (!route.readings.isEmpty() || QFileInfo::exists(readings))
        files.append({readings, EncodeReadingFile(route.readings)});
    // A timetable left from another route would run its trips on this one.
    const QString timetable = TimetablePath(announceFolder, number);
    if (!route.timetable.trips.isEmpty() || QFileInfo::exists(timetable)) {
        TripTimetable trips = route.timetable;
        // A timetable without stop names takes them from the fare records, in record order. This
        // works on a copy, as the route is const.
        if (trips.stopNames.isEmpty())
            for (const FareRecord& record : route.records)
                trips.stopNames << record.stopName;
        files.append({timetable, TripTimetable::Encode(trips)});
    }
    return files;
}

QString Write(const BuiltRoute& route, int number, const QString& fareFolder, const QString& announceFolder,
              bool writeTape)
{
    if (!route.ok())
        return route.error;
    if (number < kMinNumber || number > kMaxNumber)
        return QStringLiteral("route number %1: the console takes %2 to %3")
            .arg(number)
            .arg(kMinNumber)
            .arg(kMaxNumber);
    return WriteTogether(FilesOf(route, number, fareFolder, announceFolder, writeTape));
}

QString WriteTogether(const QList<File>& toWrite)
{
    std::vector<Pending> files;
    for (const File& f : toWrite)
        files.push_back({f.path, f.bytes, nullptr, QString()});
    // A failure here needs no undoing: no target has been touched, and the temporary files go when
    // `files` is destroyed.
    for (Pending& p : files) {
        const QString error = prepare(p);
        if (!error.isEmpty())
            return error;
    }

    // Keep what was there until all are in place.
    auto dropBackups = [&files] {
        for (const Pending& p : files)
            if (!p.backup.isEmpty())
                QFile::remove(p.backup);
    };
    for (Pending& p : files) {
        if (!QFileInfo::exists(p.target))
            continue;
        // The temporary file's name is unique in the folder, so the backup's name built on it is
        // unlikely to meet another file. A hard link saves copying the data; the copy is for file
        // systems without links.
        p.backup = p.temp->fileName() + QStringLiteral(".old");
        if (::link(QFile::encodeName(p.target).constData(), QFile::encodeName(p.backup).constData()) != 0
            && !QFile::copy(p.target, p.backup)) {
            // Read before the clean-up, whose own calls can change errno.
            const int e = errno;
            p.backup.clear();
            dropBackups();
            return QStringLiteral("%1: cannot keep a copy of the file there while writing: %2")
                .arg(p.target, QString::fromLocal8Bit(std::strerror(e)));
        }
    }
    for (size_t i = 0; i < files.size(); ++i) {
        if (renameOver(files[i].temp->fileName(), files[i].target)) {
            // The file now lives under the target's name, so the temporary object must no longer
            // remove it.
            files[i].temp->setAutoRemove(false);
            continue;
        }
        const QString error =
            QStringLiteral("%1: cannot write: %2").arg(files[i].target, QString::fromLocal8Bit(std::strerror(errno)));
        // Undoes the renames before the failed one: if the third fails, i is 2 and files 0 and 1
        // are undone. A target with a backup gets it renamed back, and one without was new and is
        // removed. The backups of the files from i onwards are left to dropBackups.
        for (size_t k = 0; k < i; ++k) {
            if (!files[k].backup.isEmpty())
                renameOver(files[k].backup, files[k].target);
            else
                QFile::remove(files[k].target);
        }
        dropBackups();
        return error;
    }
    dropBackups();
    return QString();
}

QStringList Existing(const QStringList& paths)
{
    QStringList there;
    // exists() follows a link, so a link to nothing is found by the isSymLink test alone.
    for (const QString& p : paths)
        if (QFileInfo(p).exists() || QFileInfo(p).isSymLink())
            there << QDir::toNativeSeparators(p);
    return there;
}

int TapeLineCount(const QString& path)
{
    // Announcement files are a few kilobytes; anything far larger, or not a
    // file, is not one.
    constexpr qint64 kMaxBytes = 4 * 1024 * 1024;
    const RegularFile::Contents file = RegularFile::Read(path, kMaxBytes);
    if (!file.ok())
        return -1;
    int lines = 0;
    // Turning CR into LF makes CRLF two breaks, but the blank piece between them is not counted:
    // "a\r\nb" splits into three pieces and gives 2.
    for (const QByteArray& line : QByteArray(file.bytes).replace('\r', '\n').split('\n'))
        if (!line.trimmed().isEmpty())
            ++lines;
    return lines;
}

QString WriteFareFile(const BuiltRoute& route, const QString& path)
{
    if (!route.ok())
        return route.error;
    if (QFileInfo(path).isDir())
        return QStringLiteral("%1: cannot write: it is a folder").arg(path);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return QStringLiteral("%1: cannot write: %2").arg(path, out.errorString());
    // The result is not tested here because QSaveFile remembers a failed write and commit then
    // fails, leaving the old file in place.
    out.write(EncodeFareFile(route.records));
    if (!out.commit())
        return QStringLiteral("%1: cannot write: %2").arg(path, out.errorString());
    return QString();
}

}  // namespace RouteFiles
