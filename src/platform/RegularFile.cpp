/*
 * Reads regular files and turns whatever goes wrong into a one-line message. Read drives a Reader:
 * Open asks Refusal about the path, opens it and checks the descriptor itself, then pieces are
 * read until one comes back with 0 bytes. A Reader owns its descriptor until Release hands it on
 * or the destructor closes it.
 */
#include "RegularFile.h"

#include <QFile>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace RegularFile {

QString Reason(int error)
{
    const char* text = std::strerror(error);
    return text && *text ? QString::fromLocal8Bit(text) : QStringLiteral("error %1").arg(error);
}

namespace {

QString kindRefusal(const QString& path, mode_t mode)
{
    if (S_ISREG(mode))
        return QString();
    if (S_ISDIR(mode))
        return QStringLiteral("%1 is a folder, not a file").arg(path);
    if (S_ISFIFO(mode))
        return QStringLiteral("%1 is a named pipe, not a file").arg(path);
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("%1 is a device, not a file").arg(path);
    if (S_ISSOCK(mode))
        return QStringLiteral("%1 is a socket, not a file").arg(path);
    return QStringLiteral("%1 is not a regular file").arg(path);
}

QString cannotRead(const QString& path, int error)
{
    return QStringLiteral("%1: cannot read: %2").arg(path, Reason(error));
}

}  // namespace

QString Refusal(const QString& path, bool* missing)
{
    if (missing)
        *missing = false;
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) == 0)
        return kindRefusal(path, st.st_mode);
    // Saved at once, because the lstat below may overwrite errno.
    const int error = errno;
    // stat follows a link and lstat does not, so when stat fails and lstat finds a link, the
    // trouble lies in where the link leads.
    struct stat link {};
    const bool isLink = ::lstat(native.constData(), &link) == 0 && S_ISLNK(link.st_mode);
    if (isLink && error == ENOENT)
        return QStringLiteral("%1 is a link to nothing").arg(path);
    if (isLink && error == ELOOP)
        return QStringLiteral("%1 is a link that loops (it leads back to itself)").arg(path);
    // A dangling link has returned above, so ENOENT here means that nothing stands under this
    // name.
    if (missing)
        *missing = error == ENOENT;
    return cannotRead(path, error);
}

Reader::~Reader()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool Reader::Open(const QString& path, bool* missing)
{
    if (fd_ >= 0)
        ::close(fd_);
    // Reset before the first return, so a failed reopen leaves no closed descriptor for the
    // destructor to close again.
    fd_ = -1;
    size_ = 0;
    error_ = Refusal(path, missing);
    if (!error_.isEmpty())
        return false;
    // Non-blocking, so that a pipe put in the file's place since the check
    // cannot make the open wait; what was opened is checked again.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        error_ = cannotRead(path, errno);
        return false;
    }
    struct stat st {};
    const bool statted = ::fstat(fd, &st) == 0;
    if (!statted || !S_ISREG(st.st_mode)) {
        // errno is used up here, before close can change it.
        error_ = statted ? kindRefusal(path, st.st_mode) : cannotRead(path, errno);
        ::close(fd);
        return false;
    }
    // Non-blocking mode was for the open alone; it is taken off before anyone can get the
    // descriptor through Release.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    fd_ = fd;
    path_ = path;
    size_ = st.st_size;
    return true;
}

qint64 Reader::Read(char* data, qint64 size)
{
    if (fd_ < 0) {
        error_ = QStringLiteral("%1: cannot read: it is not open").arg(path_);
        return -1;
    }
    for (;;) {
        // May give fewer bytes than asked for before the end, so only 0 means the end; a read
        // interrupted by a signal is tried again.
        const ssize_t got = ::read(fd_, data, static_cast<size_t>(size));
        if (got >= 0)
            return got;
        if (errno != EINTR) {
            error_ = cannotRead(path_, errno);
            return -1;
        }
    }
}

int Reader::Release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

Contents Read(const QString& path, qint64 limit)
{
    Contents out;
    Reader reader;
    if (!reader.Open(path, &out.missing)) {
        out.error = reader.error();
        return out;
    }
    if (reader.Size() > limit) {
        out.tooLarge = true;
        return out;
    }
    // The size a file system gives may be wrong (some report 0); read up to
    // one byte past the limit to tell.
    out.bytes.resize(static_cast<qsizetype>(std::min(reader.Size(), limit) + 1));
    qint64 got = 0;
    for (;;) {
        // With a limit of 4096 and a reported size of 0 the buffer starts at 1 byte, then grows to
        // 4097; filling that proves the file too large. A correct size leaves one spare byte, so
        // the end is found without growing.
        if (got == out.bytes.size()) {
            if (got > limit) {
                out.tooLarge = true;
                out.bytes.clear();
                return out;
            }
            out.bytes.resize(static_cast<qsizetype>(std::min(limit + 1, got * 2 + 4096)));
        }
        const qint64 n = reader.Read(out.bytes.data() + got, out.bytes.size() - got);
        if (n < 0) {
            out.error = reader.error();
            out.bytes.clear();
            return out;
        }
        if (n == 0)
            break;
        got += n;
    }
    out.bytes.truncate(static_cast<qsizetype>(got));
    return out;
}

}  // namespace RegularFile
