#pragma once

#include <QString>

// Data made on Windows often differs in case from the name the program
// forms (12Tp.csv for 12tp.csv). The exact name wins; otherwise a
// case-insensitive match in the same folder is taken.
namespace FileLookup {

// The path of an existing ordinary file for `path`, or `path` itself when
// neither the exact name nor a case-insensitive match exists.
QString Resolve(const QString& path);

// Appends "/" to a folder text that is not empty and does not end in one.
QString WithTrailingSlash(const QString& folder);

}  // namespace FileLookup
