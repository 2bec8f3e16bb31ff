#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// The program's small settings files beside the settings file (the voice,
// the ticket-number pages): one [section] of whole numbers, a key=value a
// line, ; and # starting a comment. Written whole or not at all.
namespace SectionFile {

// The values of `keys`, in their order; nothing when a key is missing or the
// file holds anything else (another section, a line without "=", a key not
// asked for, a value that is no whole number).
std::optional<QList<int>> Parse(const QByteArray& bytes, const QByteArray& section, const QList<QByteArray>& keys);
// The same of a regular file of at most 4 KiB; nothing when there is none.
std::optional<QList<int>> Read(const QString& path, const QByteArray& section, const QList<QByteArray>& keys);

QByteArray Format(const QByteArray& section, const QList<std::pair<QByteArray, int>>& values);

// Why a write failed, numbered as the settings file's failures are: 75 the
// file could not be made or put in place, 61 it could not be written.
struct WriteFailure {
    int code = 0;
    QString description;
};

// False when the file could not be written, and then why in `failure`, the
// file named as `what` ("音声設定ファイル"); an older file is left whole.
bool Write(const QString& path, const QByteArray& bytes, const QString& what, WriteFailure* failure);

}  // namespace SectionFile
