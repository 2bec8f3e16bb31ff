#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Tables come as UTF-8, but a Japanese spreadsheet saves CSV as code page
// 932 (Shift_JIS). Every reader of a table decides with these which one it
// holds, so that all of them take and refuse the same files.
namespace TextEncoding {

// The offset of the first byte that is not valid UTF-8, or -1.
qsizetype FirstInvalidUtf8(const QByteArray& bytes);

// True when every byte is part of a code page 932 character (ASCII
// included) and none decodes to a C1 control character.
bool IsCp932(const QByteArray& bytes);

struct Utf8Text {
    QByteArray bytes;          // the text as UTF-8
    bool fromCp932 = false;    // converted from code page 932
    qsizetype invalidAt = -1;  // neither: the first byte that is not UTF-8
    bool ok() const { return invalidAt < 0; }
};

// The bytes as UTF-8: as they are when they are UTF-8, converted when they
// are not but are code page 932; else invalidAt is set and bytes is empty.
Utf8Text AsUtf8(const QByteArray& bytes);

// The warning a reader gives for a file it read as code page 932; `name` is
// what it calls the file.
QString Cp932Warning(const QString& name);

}  // namespace TextEncoding
