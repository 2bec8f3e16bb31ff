/*
 * Fetches the audio module's function table once per process and keeps either the table or the
 * reason it is absent. Later calls get the same answer, so a failed load is not tried again.
 */
#include "AudioFunctions.h"

#include "ProgramModules.h"

namespace {

struct Loaded {
    const AudioFunctions* table = nullptr;
    QString error;
};

}  // namespace

const AudioFunctions* AudioFunctions::Get(QString* error)
{
    // Once per process, whichever thread asks first.
    static const Loaded loaded = [] {
        Loaded l;
        using TableFunction = const AudioFunctions* (*)();
        const auto function = reinterpret_cast<TableFunction>(
            ProgramModules::Resolve(QString::fromLatin1(kAudioModule), kAudioModuleTable, &l.error));
        if (function)
            l.table = function();
        return l;
    }();
    if (!loaded.table && error)
        *error = loaded.error;
    return loaded.table;
}
