/*
 * Resolves the module's table function once per process and keeps the outcome for later callers.
 */
#include "ZipFunctions.h"

#include "ProgramModules.h"

namespace {

struct Loaded {
    const ZipFunctions* table = nullptr;
    QString error;
};

}  // namespace

const ZipFunctions* ZipFunctions::Get(QString* error)
{
    // Once per process, whichever thread asks first.
    static const Loaded loaded = [] {
        // A failure is kept as well, so later calls return the same error without a new attempt to
        // load.
        Loaded l;
        using TableFunction = const ZipFunctions* (*)();
        const auto function = reinterpret_cast<TableFunction>(
            ProgramModules::Resolve(QString::fromLatin1(kZipModule), kZipModuleTable, &l.error));
        if (function)
            l.table = function();
        return l;
    }();
    if (!loaded.table && error)
        *error = loaded.error;
    return loaded.table;
}
