#pragma once

#include "SectionFile.h"
#include "Voice.h"

#include <QByteArray>
#include <QString>

// The voice adjustment of "音声の調節" (speed, pitch, volume) kept across
// runs in a small text file of its own beside the settings file, so the
// settings file keeps its layout byte for byte:
//
//   [voice]
//   rate=100
//   pitch=50
//   volume=100
//
// A missing or broken file (a value missing, not a whole number or out of
// its range, a line that is none of these) gives the standard voice.
namespace VoiceFile {

inline const QString kFileName = QStringLiteral("karuteo-voice.ini");

// The voice file in the folder of `settingsFile`.
QString PathBeside(const QString& settingsFile);

VoiceSettings Parse(const QByteArray& bytes);
VoiceSettings Read(const QString& path);

QByteArray Format(const VoiceSettings& settings);

using WriteFailure = SectionFile::WriteFailure;

// False when the file could not be written, and then why in `failure`; an
// older file is left whole.
bool Write(const QString& path, const VoiceSettings& settings, WriteFailure* failure = nullptr);

}  // namespace VoiceFile
