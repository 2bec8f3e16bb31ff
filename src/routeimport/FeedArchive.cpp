/*
 * Gives access by name to the text files of a feed that lies in a folder, a zip or memory. Opening
 * a folder or a zip first finds where stops.txt is, records that place in folder_, and then checks
 * the sum of the unpacked sizes; Open loads a zip file whole and hands its bytes to OpenZip. Read
 * then picks the source: the in-memory map if inMemory_ is set, the folder if there is no zip_,
 * else the zip. Failures are reported as one line in the caller's error string, which success
 * leaves untouched.
 */
#include "FeedArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <zip.h>

namespace {

// The file whose presence marks where a feed's files are.
const QString kMarker = QStringLiteral("stops.txt");

// The files a route is made from; others (shapes.txt, often the largest)
// are never read and do not count towards the size bound.
const QStringList kFilesRead = {QStringLiteral("stops.txt"),           QStringLiteral("routes.txt"),
                                QStringLiteral("trips.txt"),           QStringLiteral("stop_times.txt"),
                                QStringLiteral("fare_attributes.txt"), QStringLiteral("fare_rules.txt"),
                                QStringLiteral("translations.txt")};

}  // namespace

// Owns the libzip handle. zip_discard closes the archive without writing anything back, which
// suits one that is only read.
struct FeedArchive::Zip {
    zip_t* archive = nullptr;
    ~Zip()
    {
        if (archive)
            zip_discard(archive);
    }
};

// Defined here because destroying zip_ needs the complete Zip type. Members go in reverse order of
// declaration, so zip_ closes the archive before zipBytes_, which it reads from, is freed; keep
// that order in the class.
FeedArchive::~FeedArchive() = default;

std::unique_ptr<FeedArchive> FeedArchive::Open(const QString& path, QString* error, qint64 maxFeedBytes)
{
    std::unique_ptr<FeedArchive> feed(new FeedArchive);
    feed->path_ = path;
    feed->maxFeedBytes_ = maxFeedBytes;
    const QFileInfo info(path);
    if (!info.exists()) {
        *error = QStringLiteral("%1: no such file or folder").arg(path);
        return nullptr;
    }
    if (info.isDir()) {
        // A stops.txt at the root wins, and inner folders are then not looked at. Otherwise the
        // search goes one level down and needs exactly one match.
        if (QFileInfo::exists(QDir(path).filePath(kMarker)))
            return feed->WithinSize(error) ? std::move(feed) : nullptr;
        const QStringList subs = QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QStringList holding;
        for (const QString& s : subs)
            if (QFileInfo::exists(QDir(path).filePath(s + QLatin1Char('/') + kMarker)))
                holding << s;
        if (holding.size() != 1) {
            *error = holding.isEmpty()
                         ? QStringLiteral("%1: no stops.txt in the folder nor in a folder inside; is it a GTFS feed?")
                               .arg(path)
                         : QStringLiteral("%1: holds more than one feed (%2); name one of them")
                               .arg(path, holding.join(QStringLiteral(", ")));
            return nullptr;
        }
        // The trailing slash lets folder_ + fileName serve as a relative path, both on disk and in
        // a zip.
        feed->folder_ = holding[0] + QLatin1Char('/');
        return feed->WithinSize(error) ? std::move(feed) : nullptr;
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: cannot read: %2").arg(path, file.errorString());
        return nullptr;
    }
    // Checked before readAll, which would otherwise load a file of any size into memory.
    if (file.size() > kMaxFileBytes) {
        *error = QStringLiteral("%1: is %2 bytes, more than a feed can be").arg(path).arg(file.size());
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("%1: cannot read: %2").arg(path, file.errorString());
        return nullptr;
    }
    return OpenZip(path, bytes, error, maxFeedBytes);
}

std::unique_ptr<FeedArchive> FeedArchive::OpenZip(const QString& name, const QByteArray& bytes, QString* error,
                                                  qint64 maxFeedBytes)
{
    std::unique_ptr<FeedArchive> feed(new FeedArchive);
    feed->path_ = name;
    feed->maxFeedBytes_ = maxFeedBytes;
    // libzip reads straight from this buffer and does not copy it, so the feed keeps its own
    // reference for as long as the archive is open. The 0 passed below tells libzip not to free
    // it.
    feed->zipBytes_ = bytes;
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* source = zip_source_buffer_create(feed->zipBytes_.constData(),
                                                    static_cast<zip_uint64_t>(feed->zipBytes_.size()), 0, &ze);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &ze) : nullptr;
    if (!archive) {
        // zip_open_from_source takes over the source only when it succeeds; after a failure it is
        // still ours to free.
        if (source)
            zip_source_free(source);
        *error = QStringLiteral("%1: cannot open it as a zip file: %2")
                     .arg(name, QString::fromLocal8Bit(zip_error_strerror(&ze)));
        zip_error_fini(&ze);
        return nullptr;
    }
    zip_error_fini(&ze);
    const QString path = name;
    // From here the feed owns the archive, so each return below that drops the feed also closes
    // it.
    feed->zip_ = std::make_unique<Zip>();
    feed->zip_->archive = archive;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    QSet<QString> folders;
    bool atRoot = false;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!raw)
            continue;
        const QString name = QString::fromUtf8(raw);
        // Without this, an entry "__MACOSX/stops.txt" would count as a second feed.
        if (name.startsWith(QLatin1String("__MACOSX/")))
            continue;
        // One slash means one level down: "feed/stops.txt" gives the folder "feed/", while
        // "a/b/stops.txt" is ignored.
        if (name == kMarker)
            atRoot = true;
        else if (name.endsWith(QLatin1Char('/') + kMarker) && name.count(QLatin1Char('/')) == 1)
            folders.insert(name.left(name.size() - kMarker.size()));
    }
    if (atRoot)
        return feed->WithinSize(error) ? std::move(feed) : nullptr;
    if (folders.size() != 1) {
        *error = folders.isEmpty()
                     ? QStringLiteral("%1: no stops.txt at the root of the zip nor in a folder inside; is it a GTFS "
                                      "feed?")
                           .arg(path)
                     : QStringLiteral("%1: holds more than one feed").arg(path);
        return nullptr;
    }
    feed->folder_ = *folders.begin();
    return feed->WithinSize(error) ? std::move(feed) : nullptr;
}

// The unpacked size of a file, or 0 when it is missing, since some of the files are optional. For
// a zip this is the size its directory declares; Read later holds the real data to it.
qint64 FeedArchive::FileSize(const QString& fileName) const
{
    const QString inner = folder_ + fileName;
    if (!zip_)
        return QFileInfo(QDir(path_).filePath(inner)).size();
    const zip_int64_t index = zip_name_locate(zip_->archive, inner.toUtf8().constData(), ZIP_FL_ENC_GUESS);
    zip_stat_t st;
    zip_stat_init(&st);
    if (index < 0 || zip_stat_index(zip_->archive, static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_SIZE))
        return 0;
    // Beyond any bound, and kept from overflowing the sum.
    return st.size > static_cast<zip_uint64_t>(kMaxFileBytes) ? kMaxFileBytes + 1 : static_cast<qint64>(st.size);
}

// Needs folder_ to be set already; with a wrong folder the files would count as 0 bytes and the
// bound would not work.
bool FeedArchive::WithinSize(QString* error) const
{
    qint64 total = 0;
    for (const QString& name : kFilesRead)
        total += FileSize(name);
    if (total <= maxFeedBytes_)
        return true;
    *error = QStringLiteral("%1: its files unpack to %2 bytes, more than the %3 bytes a feed may have")
                 .arg(path_)
                 .arg(total)
                 .arg(maxFeedBytes_);
    return false;
}

// Does no search for stops.txt and no size check, so it cannot fail. The keys are matched exactly,
// without folder_.
std::unique_ptr<FeedArchive> FeedArchive::InMemory(const QString& name, const QHash<QString, QByteArray>& files)
{
    std::unique_ptr<FeedArchive> feed(new FeedArchive);
    feed->path_ = name;
    feed->files_ = files;
    feed->inMemory_ = true;
    return feed;
}

// Sets `error` on failure but does not clear it, so callers that test it must pass an empty
// string. `found` is true for a file that exists but cannot be read, hence `error` is to be tested
// first.
QByteArray FeedArchive::Read(const QString& fileName, bool* found, QString* error) const
{
    *found = false;
    if (inMemory_) {
        const auto it = files_.constFind(fileName);
        *found = it != files_.constEnd();
        return *found ? *it : QByteArray();
    }
    const QString inner = folder_ + fileName;
    if (!zip_) {
        const QString full = QDir(path_).filePath(inner);
        const QFileInfo info(full);
        if (!info.exists())
            return QByteArray();
        *found = true;
        QFile f(full);
        if (info.isDir() || !f.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("%1: cannot read: %2").arg(full, info.isDir() ? QStringLiteral("it is a folder")
                                                                                  : f.errorString());
            return QByteArray();
        }
        // The sizes were summed at opening, but a file on disk can have grown since then.
        if (f.size() > maxFeedBytes_) {
            *error = QStringLiteral("%1: is %2 bytes, more than a feed's file can be").arg(full).arg(f.size());
            return QByteArray();
        }
        QByteArray bytes = f.readAll();
        if (f.error() != QFileDevice::NoError) {
            *error = QStringLiteral("%1: cannot read: %2").arg(full, f.errorString());
            return QByteArray();
        }
        return bytes;
    }

    zip_t* archive = zip_->archive;
    const zip_int64_t index = zip_name_locate(archive, inner.toUtf8().constData(), ZIP_FL_ENC_GUESS);
    if (index < 0)
        return QByteArray();
    *found = true;
    const QString shown = QStringLiteral("%1: %2").arg(path_, inner);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        *error = QStringLiteral("%1: cannot read: %2").arg(shown, QString::fromLocal8Bit(zip_strerror(archive)));
        return QByteArray();
    }
    // Refused before the buffer is allocated, because the declared size decides how much memory is
    // taken.
    if (st.size > static_cast<zip_uint64_t>(maxFeedBytes_)) {
        *error = QStringLiteral("%1: unpacks to %2 bytes, more than a feed's file can be").arg(shown).arg(st.size);
        return QByteArray();
    }
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        *error = QStringLiteral("%1: cannot read: %2").arg(shown, QString::fromLocal8Bit(zip_strerror(archive)));
        return QByteArray();
    }
    // Left uninitialized because the bytes are returned only if reading has filled every one of
    // them.
    QByteArray bytes(static_cast<qsizetype>(st.size), Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
        // One byte more than declared, so a header that understates the size
        // is caught instead of cut.
        char extra = 0;
        // Once the buffer is full, one more byte is asked for. With 100 declared bytes read as 60
        // and 40, the third call must return 0; if it returns 1, the entry is longer than
        // declared. An empty entry goes straight to this probe.
        char* to = got < bytes.size() ? bytes.data() + got : &extra;
        const zip_uint64_t want = got < bytes.size() ? static_cast<zip_uint64_t>(bytes.size() - got) : 1;
        const zip_int64_t n = zip_fread(file, to, want);
        if (n < 0) {
            *error = QStringLiteral("%1: cannot read: %2").arg(shown, QString::fromLocal8Bit(zip_file_strerror(file)));
            zip_fclose(file);
            return QByteArray();
        }
        if (n == 0)
            break;
        if (to == &extra) {
            *error = QStringLiteral("%1: unpacks to more bytes than the zip declares").arg(shown);
            zip_fclose(file);
            return QByteArray();
        }
        got += n;
    }
    zip_fclose(file);
    // Without this check a short entry would be returned with an uninitialized tail.
    if (got != bytes.size()) {
        *error = QStringLiteral("%1: unpacks to fewer bytes than the zip declares").arg(shown);
        return QByteArray();
    }
    return bytes;
}
