#include "FileReplace.h"

#include <QSaveFile>

namespace FileReplace {

Failure Write(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Failure::CannotCreate;
    // QSaveFile buffers, and a failure of the last flush inside commit() can
    // go unreported, so an empty new file would replace the old one;
    // flushing here makes a full disk show, and the old file stays.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        file.commit();
        return Failure::CannotWrite;
    }
    if (!file.commit())
        return file.error() == QFileDevice::RenameError ? Failure::CannotReplace : Failure::CannotWrite;
    return Failure::None;
}

}  // namespace FileReplace
