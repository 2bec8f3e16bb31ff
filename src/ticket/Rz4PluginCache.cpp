/*
 * Answers plug-in lookups from one table shared by the whole process and keyed by absolute file
 * path, parsing a file only when its entry is missing or out of date.
 */
#include "Rz4PluginCache.h"

#include "FileLookup.h"
#include "Rz4PluginFile.h"
#include "SupportLog.h"

#include <QFileInfo>

Rz4PluginCache& Rz4PluginCache::Instance()
{
    static Rz4PluginCache cache;
    return cache;
}

QString Rz4PluginCache::KeyOf(const QString& path)
{
    if (path.isEmpty())
        return QString();
    // Resolves the path as Get() does, so a receiver of Reloaded can compare its own path's key
    // with the one sent.
    const QFileInfo info(FileLookup::Resolve(path));
    return info.isFile() ? info.absoluteFilePath() : QString();
}

Rz4PluginCache::Lookup Rz4PluginCache::Get(const QString& path)
{
    if (path.isEmpty())
        return {nullptr, QStringLiteral("プラグインが指定されていません")};
    const QFileInfo info(FileLookup::Resolve(path));
    if (!info.isFile())
        return {nullptr, QStringLiteral("ファイルがありません: %1").arg(path)};
    const QString key = info.absoluteFilePath();
    const qint64 modified = info.lastModified().toMSecsSinceEpoch();
    const auto found = m_entries.constFind(key);
    if (found != m_entries.cend() && found->modified == modified && found->size == info.size())
        return found->lookup;
    const bool changed = found != m_entries.cend();
    if (changed)
        qCDebug(lcSupport) << "plug-in file changed, read again:" << key;

    Rz4PluginFile::Result read = Rz4PluginFile::Read(key);
    Lookup lookup;
    if (read.plugin)
        lookup.plugin = std::make_shared<const Rz4Plugin>(std::move(*read.plugin));
    lookup.error = read.error;
    // A full table is emptied as a whole. A changed file already in it just replaces its own
    // entry.
    if (m_entries.size() >= kMaxEntries && !m_entries.contains(key))
        m_entries.clear();
    // Stored before reloaded is set, so later hits do not report the change again, and before the
    // signal, so a slot calling Get() finds the new entry.
    m_entries.insert(key, Entry{modified, info.size(), lookup});
    if (changed) {
        emit Reloaded(key);
        lookup.reloaded = true;
    }
    return lookup;
}

void Rz4PluginCache::Clear()
{
    m_entries.clear();
}
