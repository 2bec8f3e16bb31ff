#pragma once

#include <QByteArray>
#include <QString>

// Conversion between the program's Unicode text and code page 932, the
// Windows flavour of Shift_JIS that every data file, the settings file and
// the media commands use.
namespace Cp932 {

// Bytes that do not decode become U+FFFD, one per offending byte, and
// decoding goes on with the next byte.
QString Decode(const QByteArray& bytes);

// Characters that code page 932 cannot hold become '?'. When `ok` is given it
// is set to false if that happened.
QByteArray Encode(const QString& text, bool* ok = nullptr);

// True when every character of the text has a code page 932 form.
bool CanEncode(const QString& text);

// Length of the text in code page 932 bytes.
int ByteLength(const QString& text);

// UTF-16 code units Encode has taken in on this thread so far, so a test can
// tell that a caller converts a long text once rather than piece by piece.
qint64 EncodedUnits();

}  // namespace Cp932
