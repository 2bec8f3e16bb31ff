#pragma once

#include "Settings.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A failure of reading or writing the settings, or of restoring a value, as
// the "エラー Code:" box shows it.
struct SettingsFailure {
    int code = 0;
    QString description;

    // "エラー Code:" number CR LF "内容:" description.
    QString MessageText() const;

    // A restored value its control cannot take.
    static SettingsFailure Refused();

    bool operator==(const SettingsFailure&) const = default;

    // The numbers are those the original platform gave these failures, but
    // for UnencodableText, which is this program's own: the original's texts
    // were code page 932 throughout and could not meet it.
    enum Code {
        TextTooLong = 6,         // a text over 32767 bytes cannot be stored
        BadLength = 59,          // a negative text length
        FileFull = 61,           // writing the new file failed
        PastEnd = 62,            // the file ends inside a field
        FileAccess = 75,         // the file cannot be opened, created or put in place
        InvalidProperty = 380,   // a restored value the control refuses
        UnencodableText = 1001,  // the file was written, with "?" for characters code page 932 lacks
    };
};

struct SettingsReadResult {
    enum class Status {
        Missing,  // no file there: nothing is applied, no message
        Ok,
        Failed,
    };

    Status status = Status::Missing;
    SettingsFailure failure;  // when Failed
    // The blocks read whole, in file order; the block a failure lies in and
    // every block after it keep their defaults in `settings`, and a restore
    // must not apply them.
    Settings settings;
    int blocksRead = 0;

    bool Complete(SettingsBlock block) const { return static_cast<int>(block) <= blocksRead; }
};

// The settings file: the eleven blocks back to back, little-endian, texts in
// code page 932 behind a 16-bit byte count, no header and no padding.
namespace SettingsFile {

// The file's bytes. Fails only for a text too long for its 16-bit count.
QByteArray Encode(const Settings& settings, SettingsFailure* failure = nullptr);
// Bytes past the last field are ignored, as the original reader did. A file
// that ends inside a field, or a negative text length, is a failure; the
// blocks before it are reported as read.
SettingsReadResult Decode(const QByteArray& bytes);

// Missing when there is no ordinary file at the path.
SettingsReadResult Read(const QString& path);
// The new file is written beside the old one and put in its place only once
// it is complete, so a failed save leaves the earlier file whole. A text that
// code page 932 cannot hold is written with "?" for each such character, as
// the format allows nothing else; the file is then in place and the result is
// UnencodableText, naming those settings, so the loss is not reported as
// success.
std::optional<SettingsFailure> Write(const QString& path, const Settings& settings);

// The captions of the settings whose text code page 932 cannot hold, in file
// order.
QStringList UnencodableFields(const Settings& settings);

// Where a field lies in the file written from some settings.
struct FieldPlace {
    SettingsBlock block;
    QString name;  // the field's name in its block's description
    qsizetype offset = 0;
    qsizetype size = 0;
    const void* field = nullptr;  // the member of the settings given
};

// Every field of the file written from `settings`, in file order, as the
// fields' description places them.
QList<FieldPlace> Layout(const Settings& settings);
// The offset of `field`, a member of `settings`, in the file written from
// them; -1 when it is no field of theirs.
qsizetype OffsetOf(const Settings& settings, const void* field);
// The file with every text empty.
qsizetype MinimumSize();

}  // namespace SettingsFile
