#pragma once

#include <QByteArray>
#include <QString>

// Small files of the program's own (the voice and the page settings beside
// the settings file) are written whole or not at all: into a new file beside
// the old one, flushed, and renamed into place only when every byte is in.
namespace FileReplace {

enum class Failure {
    None,
    CannotCreate,   // the new file could not be made
    CannotWrite,    // writing or flushing it failed (a full disk)
    CannotReplace,  // it could not be put in place of the old one
};

// On any failure the file that was at `path` stays whole, and nothing is
// left beside it.
Failure Write(const QString& path, const QByteArray& bytes);

}  // namespace FileReplace
