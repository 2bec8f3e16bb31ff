#pragma once

#include <QString>

#include <zip.h>

// The libzip functions the feed reader calls. libzip (and the libraries it
// brings, OpenSSL's among them) is loaded with the karuteo-zip module when
// the first zip feed is opened, not with the program: the module hands over
// this table of the library's own functions.
// Laid out by hand: clang-format does not settle on one layout for a list
// like this one.
// clang-format off
#define KARUTEO_ZIP_FUNCTIONS(X)                                                                                     \
    X(zip_discard) X(zip_error_code_zip) X(zip_error_fini) X(zip_error_init) X(zip_error_init_with_code)            \
    X(zip_error_strerror) X(zip_fclose) X(zip_fdopen) X(zip_file_strerror) X(zip_fopen_index) X(zip_fread)          \
    X(zip_get_name) X(zip_get_num_entries) X(zip_name_locate) X(zip_open_from_source) X(zip_source_buffer_create) \
    X(zip_source_free) X(zip_stat_index) X(zip_stat_init) X(zip_strerror)
// clang-format on

struct ZipFunctions {
#define KARUTEO_ZIP_POINTER(name) decltype(&::name) name;
    KARUTEO_ZIP_FUNCTIONS(KARUTEO_ZIP_POINTER)
#undef KARUTEO_ZIP_POINTER

    // The table, the module loaded at the first call; null when it cannot
    // be, with the reason in `error`.
    static const ZipFunctions* Get(QString* error = nullptr);
};

// The module and its one function, which returns the table.
inline constexpr char kZipModule[] = "karuteo-zip";
inline constexpr char kZipModuleTable[] = "karuteo_zip_functions";
