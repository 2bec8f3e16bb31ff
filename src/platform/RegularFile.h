#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Files that come from outside (feeds, tables, data a user names) are read
// only when they are regular files: a link is followed, but a folder, a
// device (/dev/zero never ends) or a named pipe (opening it waits for a
// writer) is refused before it is opened. Messages give the system's reason.
namespace RegularFile {

// Why `path` is no file to read, as one line naming it ("PATH is a named
// pipe, not a file", "PATH is a link to nothing", "PATH: cannot read: No
// such file or directory"); empty when it is a regular file. `missing` is
// set when nothing at all stands at `path`.
QString Refusal(const QString& path, bool* missing = nullptr);

// An open regular file, read in pieces.
class Reader {
public:
    Reader() = default;
    ~Reader();
    Q_DISABLE_COPY_MOVE(Reader)

    // False with error() set as Refusal gives it, or "PATH: cannot read:
    // Permission denied"; `missing` as for Refusal.
    bool Open(const QString& path, bool* missing = nullptr);
    // Up to `size` bytes; 0 at the end, -1 on a read error (error() set).
    qint64 Read(char* data, qint64 size);
    qint64 Size() const { return size_; }
    // Gives up the file descriptor (to a library that reads it itself);
    // -1 when none is open.
    int Release();
    const QString& error() const { return error_; }

private:
    int fd_ = -1;
    QString path_;
    qint64 size_ = 0;
    QString error_;
};

struct Contents {
    QByteArray bytes;
    QString error;          // one line, as Reader gives it; empty when read
    bool missing = false;   // nothing stands at the path
    bool tooLarge = false;  // more than the limit: bytes holds nothing
    bool ok() const { return error.isEmpty() && !tooLarge; }
};

// The whole file, when it holds at most `limit` bytes; reads no more than
// limit + 1 bytes whatever the file system says its size is.
Contents Read(const QString& path, qint64 limit);

// The system's text for an errno value ("No space left on device").
QString Reason(int error);

}  // namespace RegularFile
