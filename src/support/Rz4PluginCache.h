#pragma once

#include "Rz4Plugin.h"

#include <QHash>
#include <QString>

#include <memory>

// The plug-ins read so far, by path, kept while the file keeps its time
// stamp and size, so that the drawing at every composition costs one stat.
// Failed reads are kept too: a broken plug-in is not parsed again and again.
class Rz4PluginCache {
public:
    struct Lookup {
        std::shared_ptr<const Rz4Plugin> plugin;  // null when the file is no plug-in
        QString error;
    };

    static Rz4PluginCache& Instance();

    Lookup Get(const QString& path);
    void Clear();

private:
    static constexpr int kMaxEntries = 16;

    struct Entry {
        qint64 modified = 0;  // ms since the epoch
        qint64 size = -1;
        Lookup lookup;
    };
    QHash<QString, Entry> m_entries;
};
