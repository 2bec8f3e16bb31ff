#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QtGlobal>

#include <memory>

// One file of a feed, read in pieces, so that a file of any size needs no
// more memory than the piece.
class FeedFile {
public:
    virtual ~FeedFile() = default;
    // Up to `size` bytes; 0 at the end; -1 on a problem, then error() is
    // one line naming the file.
    virtual qint64 Read(char* data, qint64 size) = 0;
    const QString& error() const { return error_; }

protected:
    QString error_;
};

// A file already in memory.
class MemoryFeedFile : public FeedFile {
public:
    explicit MemoryFeedFile(const QByteArray& bytes) : bytes_(bytes) {}
    qint64 Read(char* data, qint64 size) override;

private:
    QByteArray bytes_;
    qint64 pos_ = 0;
};

// Where a feed's .txt files are: a folder, or a .zip as operators publish
// them. The files may stand at the root or inside one folder (a zip made of
// the folder rather than of its files). Only regular files are read (links
// are followed): a device or a named pipe in a feed is refused by name.
class FeedArchive {
public:
    // Opens a folder or a zip file; on failure returns nullptr with `error`
    // set to one line naming the path. The files are read in pieces, so a
    // feed may be of any size; a zip whose entries would unpack to more than
    // kMaxPackRatio times their packed size is refused before unpacking.
    static std::unique_ptr<FeedArchive> Open(const QString& path, QString* error);
    // A zip file already in memory; `name` is what messages call it.
    static std::unique_ptr<FeedArchive> OpenZip(const QString& name, const QByteArray& bytes, QString* error);
    // Files already in memory, by name ("stops.txt").
    static std::unique_ptr<FeedArchive> InMemory(const QString& name, const QHash<QString, QByteArray>& files);
    ~FeedArchive();
    Q_DISABLE_COPY_MOVE(FeedArchive)

    // One file ("stops.txt") to read in pieces. nullptr with `found` false
    // when the feed has no such file, or with `error` set when it has one
    // that cannot be read.
    std::unique_ptr<FeedFile> OpenFile(const QString& fileName, bool* found, QString* error) const;

    // The bytes of one file, as OpenFile finds it, when it holds at most
    // `limit` bytes.
    QByteArray Read(const QString& fileName, bool* found, QString* error, qint64 limit = 64 << 20) const;
    // A zip entry that unpacks to more than this many times its packed size
    // is taken for a zip bomb.
    static constexpr int kMaxPackRatio = 100;

private:
    struct Zip;
    FeedArchive() = default;
    bool OpenZipArchive(struct zip* archive, QString* error);

    QString path_;
    QString folder_;  // inside the folder or the zip, "" or "name/"
    QHash<QString, QByteArray> files_;
    bool inMemory_ = false;
    QByteArray zipBytes_;
    std::unique_ptr<Zip> zip_;
};
