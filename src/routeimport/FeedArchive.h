#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QtGlobal>

#include <memory>

// Where a feed's .txt files are: a folder, or a .zip as operators publish
// them. The files may stand at the root or inside one folder (a zip made of
// the folder rather than of its files).
class FeedArchive {
public:
    // Opens a folder or a zip file; on failure returns nullptr with `error`
    // set to one line naming the path. The files a route is made from may
    // unpack to at most `maxFeedBytes` together, so that a small zip cannot
    // fill the memory.
    static std::unique_ptr<FeedArchive> Open(const QString& path, QString* error,
                                             qint64 maxFeedBytes = kMaxFeedBytes);
    // A zip file already in memory; `name` is what messages call it.
    static std::unique_ptr<FeedArchive> OpenZip(const QString& name, const QByteArray& bytes, QString* error,
                                                qint64 maxFeedBytes = kMaxFeedBytes);
    // Files already in memory, by name ("stops.txt").
    static std::unique_ptr<FeedArchive> InMemory(const QString& name, const QHash<QString, QByteArray>& files);
    ~FeedArchive();
    Q_DISABLE_COPY_MOVE(FeedArchive)

    // The bytes of one file ("stops.txt"). `found` is false when the feed has
    // no such file; `error` is set when it has one that cannot be read.
    QByteArray Read(const QString& fileName, bool* found, QString* error) const;

    // Largest zip file read.
    static constexpr qint64 kMaxFileBytes = qint64(1) << 30;
    // Largest sum of the sizes of the files read (unpacked); reading takes
    // some twenty times as much memory for short rows.
    static constexpr qint64 kMaxFeedBytes = qint64(512) << 20;

private:
    struct Zip;
    FeedArchive() = default;
    qint64 FileSize(const QString& fileName) const;
    bool WithinSize(QString* error) const;

    QString path_;
    QString folder_;  // inside the folder or the zip, "" or "name/"
    QHash<QString, QByteArray> files_;
    bool inMemory_ = false;
    qint64 maxFeedBytes_ = kMaxFeedBytes;
    QByteArray zipBytes_;
    std::unique_ptr<Zip> zip_;
};
