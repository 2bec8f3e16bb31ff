// The karuteo-zip module: libzip's functions for the feed reader
// (ZipFunctions::Get), linked here so the programs load libzip only with it.

#include "ZipFunctions.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT const ZipFunctions* karuteo_zip_functions()
{
#define KARUTEO_ZIP_ADDRESS(name) &::name,
    static const ZipFunctions table{KARUTEO_ZIP_FUNCTIONS(KARUTEO_ZIP_ADDRESS)};
#undef KARUTEO_ZIP_ADDRESS
    return &table;
}
