#pragma once

#include "Rz4Plugin.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

// The plug-ins read so far, by path, kept while the file keeps its time
// stamp and size, so that the drawing at every composition costs one stat.
// Failed reads are kept too: a broken plug-in is not parsed again and again.
// A file read again because it changed is told with Reloaded, before Get
// returns, so whatever shows the plug-in's description can follow it.
class Rz4PluginCache : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Rz4PluginCache)

public:
    struct Lookup {
        std::shared_ptr<const Rz4Plugin> plugin;  // null when the file is no plug-in
        QString error;
        bool reloaded = false;  // this Get read the file again after a change
    };

    static Rz4PluginCache& Instance();

    Lookup Get(const QString& path);
    void Clear();

    // The name the cache knows `path` by, empty when it names no file.
    static QString KeyOf(const QString& path);

signals:
    void Reloaded(const QString& key);

private:
    Rz4PluginCache() = default;

    static constexpr int kMaxEntries = 16;

    struct Entry {
        qint64 modified = 0;  // ms since the epoch
        qint64 size = -1;
        Lookup lookup;
    };
    QHash<QString, Entry> m_entries;
};
