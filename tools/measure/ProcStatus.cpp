#include "ProcStatus.h"

#include <QFile>

namespace ProcStatus {

std::optional<qint64> FieldKb(const QByteArray& status, const QByteArray& name)
{
    const QByteArray prefix = name + ':';
    for (const QByteArray& line : status.split('\n')) {
        if (!line.startsWith(prefix))
            continue;
        const QList<QByteArray> parts = line.mid(prefix.size()).simplified().split(' ');
        if (parts.size() != 2 || parts[1] != "kB")
            return std::nullopt;
        bool ok = false;
        const qint64 kb = parts[0].toLongLong(&ok);
        return ok ? std::optional<qint64>(kb) : std::nullopt;
    }
    return std::nullopt;
}

QByteArray ReadOwn()
{
    // The file's size reads as 0, so it is read to its end rather than by size.
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

}  // namespace ProcStatus
