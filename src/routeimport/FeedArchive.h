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
    // set to one line naming the path.
    static std::unique_ptr<FeedArchive> Open(const QString& path, QString* error);
    // A zip file already in memory; `name` is what messages call it.
    static std::unique_ptr<FeedArchive> OpenZip(const QString& name, const QByteArray& bytes, QString* error);
    // Files already in memory, by name ("stops.txt").
    static std::unique_ptr<FeedArchive> InMemory(const QString& name, const QHash<QString, QByteArray>& files);
    ~FeedArchive();
    Q_DISABLE_COPY_MOVE(FeedArchive)

    // The bytes of one file ("stops.txt"). `found` is false when the feed has
    // no such file; `error` is set when it has one that cannot be read.
    QByteArray Read(const QString& fileName, bool* found, QString* error) const;

    // Largest file read, so that a zip that inflates without end stops.
    static constexpr qint64 kMaxFileBytes = qint64(1) << 30;

private:
    struct Zip;
    FeedArchive() = default;

    QString path_;
    QString folder_;  // inside the folder or the zip, "" or "name/"
    QHash<QString, QByteArray> files_;
    bool inMemory_ = false;
    QByteArray zipBytes_;
    std::unique_ptr<Zip> zip_;
};
