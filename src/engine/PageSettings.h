#pragma once

#include "SectionFile.h"

#include <QByteArray>
#include <QString>

// How the board shows a route whose ticket numbers go past the 30 cells: in
// pages turned over every `seconds` seconds, or page 1 only. Kept in a small
// text file of its own beside the settings file, so the settings file keeps
// its layout byte for byte:
//
//   [pages]
//   turn=1
//   seconds=3
//
// A missing or broken file (a value missing, not a whole number or out of
// its range, a line that is none of these) gives the defaults: on, 3 seconds.
struct PageSettings {
    static constexpr int kMinSeconds = 1;
    static constexpr int kMaxSeconds = 10;

    bool turnPages = true;
    int seconds = 3;

    bool operator==(const PageSettings&) const = default;
};

namespace PageSettingsFile {

inline const QString kFileName = QStringLiteral("karuteo-pages.ini");

// The page settings file in the folder of `settingsFile`.
QString PathBeside(const QString& settingsFile);

PageSettings Parse(const QByteArray& bytes);
PageSettings Read(const QString& path);

QByteArray Format(const PageSettings& settings);
using WriteFailure = SectionFile::WriteFailure;

// False when the file could not be written, and then why in `failure`; an
// older file is left whole.
bool Write(const QString& path, const PageSettings& settings, WriteFailure* failure = nullptr);

}  // namespace PageSettingsFile
