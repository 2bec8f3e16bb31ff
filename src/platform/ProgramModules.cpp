#include "ProgramModules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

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
    // Never unloaded: what a module made may outlive any one caller.
    QLibrary* library = new QLibrary(QDir(Folder()).filePath(name));
    const Function function = library->load() ? library->resolve(symbol) : nullptr;
    if (!function) {
        if (error)
            *error = library->errorString();
        delete library;
    }
    return function;
}

}  // namespace ProgramModules
