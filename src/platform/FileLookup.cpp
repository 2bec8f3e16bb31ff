/*
 * Finds an existing file whose name differs from the requested one at most in case, by listing its
 * folder when the exact name is missing, and completes folder texts with a slash.
 */
#include "FileLookup.h"

#include <QDir>
#include <QFileInfo>

namespace FileLookup {

QString Resolve(const QString& path)
{
    if (path.isEmpty())
        return path;
    const QFileInfo info(path);
    if (info.exists())
        return path;
    const QDir dir = info.dir();
    if (!dir.exists())
        return path;
    const QString name = info.fileName();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            // Keep the caller's folder text; only the name is replaced.
            const qsizetype slash = path.lastIndexOf(u'/');
            // For data/12tp.csv and an entry 12Tp.csv this gives data/12Tp.csv; a path without a
            // slash gives the bare entry.
            return slash < 0 ? entry : path.left(slash + 1) + entry;
        }
    }
    return path;
}

QString WithTrailingSlash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder;
    return folder + u'/';
}

}  // namespace FileLookup
