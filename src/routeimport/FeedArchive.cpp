/*
 * Gives one way of reading a feed's files, whether they lie in a folder, in a zip on disk or in
 * memory, or in a table of byte arrays. Opening settles where the files stand (folder_) and, for a
 * zip, refuses duplicate names and entries packed too tightly. OpenFile then picks the source and
 * returns a FeedFile to be read until it gives 0 bytes; Read gathers those pieces up to a limit.
 * ZipReadable must succeed before any other use of libzip, and a feed must outlive the zip entries
 * opened from it.
 */
#include "FeedArchive.h"

#include "CsvTable.h"
#include "RegularFile.h"
#include "ZipFunctions.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

#include <unistd.h>
#include <zip.h>

namespace {

// libzip, loaded before the first zip is opened (see ZipFunctions).
const ZipFunctions& libzip()
{
    // Get() may give null, which is not checked here: Open and OpenZip go through ZipReadable
    // first, and an archive exists only after that.
    return *ZipFunctions::Get();
}

// The file whose presence marks where a feed's files are.
const QString kMarker = QStringLiteral("stops.txt");

// The files a route is made from; others (shapes.txt, often the largest)
// are never read, and no zip bomb there can do harm.
const QStringList kFilesRead = {QStringLiteral("stops.txt"),           QStringLiteral("routes.txt"),
                                QStringLiteral("trips.txt"),           QStringLiteral("stop_times.txt"),
                                QStringLiteral("fare_attributes.txt"), QStringLiteral("fare_rules.txt"),
                                QStringLiteral("translations.txt")};

// Entries smaller than this are read whatever their packing: they cannot
// cost much.
constexpr zip_uint64_t kBombFloor = 1 << 20;

// Looks only at whether the file is missing. One that is refused for another reason still counts
// as standing there, so the feed is found and OpenFile can report the real problem.
bool standsAt(const QString& path)
{
    bool missing = false;
    RegularFile::Refusal(path, &missing);
    return !missing;
}

// Passes the reader's message on as its own error(), since callers see only the FeedFile.
class FolderFile : public FeedFile {
public:
    explicit FolderFile(const QString& path) : path_(path) {}
    bool Open(bool* missing)
    {
        if (reader_.Open(path_, missing))
            return true;
        error_ = reader_.error();
        return false;
    }
    qint64 Read(char* data, qint64 size) override
    {
        const qint64 n = reader_.Read(data, size);
        if (n < 0)
            error_ = reader_.error();
        return n;
    }

private:
    QString path_;
    RegularFile::Reader reader_;
};

// Owns the open entry and closes it. The size the zip declares is a promise that Read enforces in
// both directions, because the check for zip bombs in OpenZipArchive relies on declared sizes.
class ZipEntry : public FeedFile {
public:
    ZipEntry(const QString& shown, zip_file_t* file, zip_uint64_t size) : shown_(shown), file_(file), size_(size) {}
    ~ZipEntry() override { libzip().zip_fclose(file_); }
    qint64 Read(char* data, qint64 size) override
    {
        // One byte more than declared is asked for, so that an entry whose
        // header understates its size is caught instead of cut.
        const zip_uint64_t left = size_ >= got_ ? size_ - got_ + 1 : 1;
        // For an entry declared as 10 bytes, the first call may fetch up to 11. Once 10 have come,
        // one more is still asked for: 0 bytes back means a proper end, 1 byte makes got_ 11 and
        // is an error.
        const zip_int64_t n =
            libzip().zip_fread(file_, data, std::min<zip_uint64_t>(static_cast<zip_uint64_t>(size), left));
        if (n < 0) {
            error_ = QStringLiteral("%1: cannot read: %2")
                         .arg(shown_, QString::fromLocal8Bit(libzip().zip_file_strerror(file_)));
            return -1;
        }
        got_ += static_cast<zip_uint64_t>(n);
        if (got_ > size_) {
            error_ = QStringLiteral("%1: unpacks to more bytes than the zip declares").arg(shown_);
            return -1;
        }
        // Callers must ask for at least one byte: a request for none would also give 0 here and
        // pass for an entry that ends early.
        if (n == 0 && got_ != size_) {
            error_ = QStringLiteral("%1: unpacks to fewer bytes than the zip declares").arg(shown_);
            return -1;
        }
        return n;
    }

private:
    QString shown_;
    zip_file_t* file_;
    zip_uint64_t size_;
    zip_uint64_t got_ = 0;
};

QString zipReason(zip_error_t* error)
{
    return QString::fromLocal8Bit(libzip().zip_error_strerror(error));
}

QString duplicateMessage(const QString& zip, const QString& entry)
{
    return QStringLiteral("%1: holds two entries named %2; remove one of them").arg(zip, ShownInMessage(entry));
}

// Reads a little-endian number of up to 4 bytes, highest byte first: 50 4B 01 02 gives 0x02014b50.
// The caller makes sure that the bytes are there.
quint32 le(const QByteArray& b, qsizetype at, int bytes)
{
    quint32 v = 0;
    for (int k = bytes - 1; k >= 0; --k)
        v = (v << 8) | static_cast<quint8>(b[at + k]);
    return v;
}

// libzip refuses a zip with two entries of one name without saying which;
// its central directory does. `read` gives the bytes at an offset of the
// zip of `size` bytes.
template <typename ReadAt>
QString duplicateEntry(qint64 size, ReadAt read)
{
    // The end record is 22 bytes followed by a comment of at most 0xFFFF bytes, so it must start
    // within this tail. The search runs backwards because the record is the last structure of the
    // zip.
    const qint64 tail = std::min<qint64>(size, 22 + 0xFFFF);
    const QByteArray end = read(size - tail, tail);
    const qsizetype record = end.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (record < 0 || record + 22 > end.size())
        return QString();
    // The record holds the directory's size at offset 12 and its position at 16. A position of
    // 0xFFFFFFFF means that the real one is in a zip64 record, which is not followed. The sum is
    // taken in 64 bits so that it cannot wrap. An empty result makes the callers fall back to
    // libzip's own message.
    const quint32 dirSize = le(end, record + 12, 4);
    const quint32 dirAt = le(end, record + 16, 4);
    if (dirAt == 0xFFFFFFFFu || qint64(dirAt) + dirSize > size)
        return QString();
    const QByteArray dir = read(dirAt, dirSize);
    QSet<QByteArray> names;
    // Each header is 46 fixed bytes, then name, extra field and comment, whose lengths stand at
    // 28, 30 and 32. A 9-byte name without the other two puts the next header 55 bytes on. The
    // bounds are tested against what was really read, which may be less than asked for.
    for (qsizetype at = 0; at + 46 <= dir.size() && le(dir, at, 4) == 0x02014b50;) {
        const quint32 nameLength = le(dir, at + 28, 2);
        const qsizetype next = at + 46 + nameLength + le(dir, at + 30, 2) + le(dir, at + 32, 2);
        if (at + 46 + nameLength > dir.size())
            break;
        const QByteArray name = dir.mid(at + 46, nameLength);
        if (names.contains(name))
            return QString::fromUtf8(name);
        names.insert(name);
        at = next;
    }
    return QString();
}

// False when the zip module cannot be loaded, with a message naming the feed.
bool ZipReadable(const QString& path, QString* error)
{
    QString why;
    if (ZipFunctions::Get(&why))
        return true;
    *error = QStringLiteral("%1: zip files cannot be read here: %2").arg(path, why);
    return false;
}

}  // namespace

// Ends the archive with zip_discard, which frees it without writing anything back.
struct FeedArchive::Zip {
    zip_t* archive = nullptr;
    ~Zip()
    {
        if (archive)
            libzip().zip_discard(archive);
    }
};

// Defined here because Zip is an incomplete type in the header. zip_ is declared after zipBytes_
// and so is destroyed first, while the bytes that its archive may read from still exist.
FeedArchive::~FeedArchive() = default;

// At the end the remainder is 0, so the call copies nothing and returns 0, as FeedFile demands.
qint64 MemoryFeedFile::Read(char* data, qint64 size)
{
    const qint64 n = std::min(size, static_cast<qint64>(bytes_.size()) - pos_);
    std::copy_n(bytes_.constData() + pos_, n, data);
    pos_ += n;
    return n;
}

std::unique_ptr<FeedArchive> FeedArchive::Open(const QString& path, QString* error)
{
    std::unique_ptr<FeedArchive> feed(new FeedArchive);
    feed->path_ = path;
    if (QFileInfo(path).isDir()) {
        // A stops.txt at the root wins, and folders inside are then not looked at.
        if (standsAt(QDir(path).filePath(kMarker)))
            return feed;
        const QStringList subs = QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QStringList holding;
        for (const QString& s : subs)
            if (standsAt(QDir(path).filePath(s + QLatin1Char('/') + kMarker)))
                holding << s;
        if (holding.size() != 1) {
            *error = holding.isEmpty()
                         ? QStringLiteral("%1: no stops.txt in the folder nor in a folder inside; is it a GTFS feed?")
                               .arg(path)
                         : QStringLiteral("%1: holds more than one feed (%2); name one of them")
                               .arg(path, holding.join(QStringLiteral(", ")));
            return nullptr;
        }
        // Kept with its slash, so that folder_ + fileName works as a path both with and without a
        // folder.
        feed->folder_ = holding[0] + QLatin1Char('/');
        return feed;
    }

    bool missing = false;
    RegularFile::Reader reader;
    if (!reader.Open(path, &missing)) {
        *error = missing ? QStringLiteral("%1: no such file or folder").arg(path) : reader.error();
        return nullptr;
    }
    if (!ZipReadable(path, error))
        return nullptr;
    // libzip reads the file itself, piece by piece, from the descriptor
    // opened here (so it is the regular file checked above).
    const int fd = reader.Release();
    // libzip takes the descriptor over only when the opening succeeds. On failure it is still
    // ours: it can be read once more below, and each way out has to close it.
    int code = 0;
    zip_t* archive = libzip().zip_fdopen(fd, ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        if (code == ZIP_ER_EXISTS) {
            // pread names its own offset, so it does not matter where libzip left the file
            // position. A failed read gives no bytes, and thus no duplicate name.
            const QString name = duplicateEntry(reader.Size(), [fd](qint64 at, qint64 size) {
                QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
                const ssize_t got = ::pread(fd, bytes.data(), static_cast<size_t>(size), at);
                bytes.truncate(got < 0 ? 0 : static_cast<qsizetype>(got));
                return bytes;
            });
            if (!name.isEmpty()) {
                ::close(fd);
                *error = duplicateMessage(path, name);
                return nullptr;
            }
        }
        ::close(fd);
        zip_error_t ze;
        // The message text belongs to `ze`, so zipReason has to copy it before zip_error_fini
        // frees it.
        libzip().zip_error_init_with_code(&ze, code);
        *error = QStringLiteral("%1: cannot open it as a zip file: %2").arg(path, zipReason(&ze));
        libzip().zip_error_fini(&ze);
        return nullptr;
    }
    return feed->OpenZipArchive(archive, error) ? std::move(feed) : nullptr;
}

std::unique_ptr<FeedArchive> FeedArchive::OpenZip(const QString& name, const QByteArray& bytes, QString* error)
{
    std::unique_ptr<FeedArchive> feed(new FeedArchive);
    feed->path_ = name;
    // The feed keeps its own QByteArray because the source made below only points at the bytes
    // (the 0 tells libzip not to free them). zipBytes_ must not change while the archive is open.
    feed->zipBytes_ = bytes;
    if (!ZipReadable(name, error))
        return nullptr;
    zip_error_t ze;
    libzip().zip_error_init(&ze);
    zip_source_t* source = libzip().zip_source_buffer_create(feed->zipBytes_.constData(),
                                                             static_cast<zip_uint64_t>(feed->zipBytes_.size()), 0, &ze);
    zip_t* archive = source ? libzip().zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &ze) : nullptr;
    if (!archive) {
        // An opened archive owns its source; after a failed opening the source is still the
        // caller's to free.
        if (source)
            libzip().zip_source_free(source);
        const QString duplicate = libzip().zip_error_code_zip(&ze) == ZIP_ER_EXISTS ? duplicateEntry(
                                      bytes.size(), [&bytes](qint64 at, qint64 size) { return bytes.mid(at, size); })
                                                                                    : QString();
        *error = duplicate.isEmpty() ? QStringLiteral("%1: cannot open it as a zip file: %2").arg(name, zipReason(&ze))
                                     : duplicateMessage(name, duplicate);
        libzip().zip_error_fini(&ze);
        return nullptr;
    }
    libzip().zip_error_fini(&ze);
    return feed->OpenZipArchive(archive, error) ? std::move(feed) : nullptr;
}

// The last step of both ways to open a zip. It finds the folder of the feed and checks the packing
// of the files that may be read, without unpacking anything.
bool FeedArchive::OpenZipArchive(zip_t* archive, QString* error)
{
    // Ownership is taken before anything can fail, so when this returns false the caller just
    // drops the feed and the archive is closed with it.
    zip_ = std::make_unique<Zip>();
    zip_->archive = archive;
    const QString& path = path_;
    const zip_int64_t count = libzip().zip_get_num_entries(archive, 0);
    QSet<QString> folders;
    QSet<QString> names;
    bool atRoot = false;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = libzip().zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!raw)
            continue;
        const QString name = QString::fromUtf8(raw);
        // macOS adds this folder to zips it makes. It is passed over before the marker is looked
        // for, so it cannot count as a second feed.
        if (name.startsWith(QLatin1String("__MACOSX/")))
            continue;
        // Which of the two would be read depends on the program that reads
        // it; neither is taken.
        if (names.contains(name)) {
            *error = duplicateMessage(path, name);
            return false;
        }
        names.insert(name);
        // Only one level of folders counts: "gtfs/stops.txt" gives "gtfs/", while "a/b/stops.txt"
        // is ignored.
        if (name == kMarker)
            atRoot = true;
        else if (name.endsWith(QLatin1Char('/') + kMarker) && name.count(QLatin1Char('/')) == 1)
            folders.insert(name.left(name.size() - kMarker.size()));
    }
    if (!atRoot) {
        if (folders.size() != 1) {
            *error = folders.isEmpty() ? QStringLiteral(
                                             "%1: no stops.txt at the root of the zip nor in a folder inside; is it a "
                                             "GTFS feed?")
                                             .arg(path)
                                       : QStringLiteral("%1: holds more than one feed").arg(path);
            return false;
        }
        folder_ = *folders.begin();
    }
    // A file that is not in the zip is no error here; OpenFile tells the caller so when it is
    // asked for.
    for (const QString& file : kFilesRead) {
        const QString inner = folder_ + file;
        const zip_int64_t index = libzip().zip_name_locate(archive, inner.toUtf8().constData(), ZIP_FL_ENC_GUESS);
        zip_stat_t st;
        libzip().zip_stat_init(&st);
        if (index < 0 || libzip().zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &st) != 0
            || !(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE))
            continue;
        // Dividing the size avoids the overflow that multiplying the packed size could cause, and
        // a packed size of 0 does no harm. An entry of 2097152 bytes gives 20971, so it is refused
        // when packed to 20970 bytes or fewer.
        if (st.size > kBombFloor && st.size / kMaxPackRatio > st.comp_size) {
            *error = QStringLiteral(
                         "%1: %2 would unpack to %3 bytes from %4, more than %5 times its size; it is not "
                         "unpacked (a zip bomb?)")
                         .arg(path, inner)
                         .arg(st.size)
                         .arg(st.comp_size)
                         .arg(kMaxPackRatio);
            return false;
        }
    }
    return true;
}

std::unique_ptr<FeedArchive> FeedArchive::InMemory(const QString& name, const QHash<QString, QByteArray>& files)
{
    std::unique_ptr<FeedArchive> feed(new FeedArchive);
    feed->path_ = name;
    feed->files_ = files;
    // Without the flag OpenFile would take this feed for a folder, since zip_ is null in both
    // cases.
    feed->inMemory_ = true;
    return feed;
}

// A null result has two meanings: with `found` false the feed lacks the file and `error` is left
// alone, with `found` true `error` says why it cannot be read.
std::unique_ptr<FeedFile> FeedArchive::OpenFile(const QString& fileName, bool* found, QString* error) const
{
    *found = false;
    if (inMemory_) {
        const auto it = files_.constFind(fileName);
        if (it == files_.constEnd())
            return nullptr;
        *found = true;
        return std::make_unique<MemoryFeedFile>(*it);
    }
    const QString inner = folder_ + fileName;
    // With feeds in memory dealt with above, no archive means a folder.
    if (!zip_) {
        auto file = std::make_unique<FolderFile>(QDir(path_).filePath(inner));
        bool missing = false;
        if (!file->Open(&missing)) {
            // Something stands there but was refused or could not be opened, so it is reported
            // instead of passing for an absent file.
            if (!missing) {
                *found = true;
                *error = file->error();
            }
            return nullptr;
        }
        *found = true;
        return file;
    }

    zip_t* archive = zip_->archive;
    const zip_int64_t index = libzip().zip_name_locate(archive, inner.toUtf8().constData(), ZIP_FL_ENC_GUESS);
    if (index < 0)
        return nullptr;
    *found = true;
    const QString shown = QStringLiteral("%1: %2").arg(path_, inner);
    zip_stat_t st;
    libzip().zip_stat_init(&st);
    // The unpacked size is required because ZipEntry checks what it reads against it.
    if (libzip().zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &st) != 0
        || !(st.valid & ZIP_STAT_SIZE)) {
        *error =
            QStringLiteral("%1: cannot read: %2").arg(shown, QString::fromLocal8Bit(libzip().zip_strerror(archive)));
        return nullptr;
    }
    zip_file_t* file = libzip().zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        *error =
            QStringLiteral("%1: cannot read: %2").arg(shown, QString::fromLocal8Bit(libzip().zip_strerror(archive)));
        return nullptr;
    }
    return std::make_unique<ZipEntry>(shown, file, st.size);
}

// Returns empty bytes for an absent file, a failure and an empty file alike; callers tell them
// apart by `found` and `error`.
QByteArray FeedArchive::Read(const QString& fileName, bool* found, QString* error, qint64 limit) const
{
    const std::unique_ptr<FeedFile> file = OpenFile(fileName, found, error);
    if (!file)
        return QByteArray();
    QByteArray bytes;
    constexpr qint64 kPiece = 1 << 16;
    for (;;) {
        const qsizetype at = bytes.size();
        if (at > limit) {
            *error = QStringLiteral("%1: %2 is more than %3 bytes").arg(path_, folder_ + fileName).arg(limit);
            return QByteArray();
        }
        // Room grows by doubling, so that a large file is not copied again for each piece, but not
        // beyond the limit and its one extra byte.
        if (bytes.capacity() < at + kPiece)
            bytes.reserve(std::min<qint64>(2 * (at + kPiece), limit + 1));
        // No more than one byte past the limit is read.
        const qint64 want = std::min<qint64>(kPiece, limit + 1 - at);
        // The buffer is stretched for the whole request and then cut back to what came. `want` is
        // at least 1, because `at` is no more than `limit` here. With a limit of 10, a file of 10
        // bytes ends with a read of 0 bytes and is returned; a longer one reaches 11 and is
        // refused at the top of the loop.
        bytes.resize(at + want);
        const qint64 n = file->Read(bytes.data() + at, want);
        if (n < 0) {
            *error = file->error();
            return QByteArray();
        }
        bytes.resize(at + static_cast<qsizetype>(n));
        if (n == 0)
            return bytes;
    }
}
