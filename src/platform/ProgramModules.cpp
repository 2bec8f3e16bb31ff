#include "ProgramModules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>

#include <memory>

namespace ProgramModules {

QString Folder()
{
    // Tests and tools may have no application object yet.
    const QString programFolder = QCoreApplication::instance()
                                      ? QCoreApplication::applicationDirPath()
                                      : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return QDir::cleanPath(programFolder + QStringLiteral("/" KARUTEO_MODULES_FROM_BIN));
}

Function Resolve(const QString& name, const char* symbol, QString* error)
{
    // Loaded once a module and never unloaded: what a module made may
    // outlive any one caller. Kept here, so the loaded libraries stay known
    // to the end (the voices and the sound are resolved on worker threads).
    // The table itself is never destroyed either: it would go before the
    // last users of the modules at exit.
    static QMutex mutex;
    static auto* const loaded = new QHash<QString, QLibrary*>;
    const QMutexLocker lock(&mutex);
    QLibrary* library = loaded->value(name);
    if (!library) {
        auto candidate = std::make_unique<QLibrary>(QDir(Folder()).filePath(name));
        if (!candidate->load()) {
            if (error)
                *error = candidate->errorString();
            return nullptr;
        }
        library = candidate.release();
        loaded->insert(name, library);
    }
    const Function function = library->resolve(symbol);
    if (!function && error)
        *error = library->errorString();
    return function;
}

}  // namespace ProgramModules
