#pragma once

#include <QString>

// Byte-wise length and cut of a text in code page 932, where a full-width
// character takes two bytes and a half-width one a single byte. The stop-name
// strip measures and cuts names this way. Both take Unicode text and do the
// conversion themselves.

// Number of code page 932 bytes of the text. A character that code page 932
// cannot hold counts as the one byte "?" it would be written as.
int LenB_ASCII(const QString& text);

// The `count` bytes starting at the 1-based byte position `start`, decoded
// back from code page 932: fewer at the end of the text and none past it. The
// window is clipped to the text, so a `start` before the first byte loses the
// bytes that would lie in front of it. A cut through a double-byte character
// leaves a half that code page 932 reads on its own terms: a lead byte without
// its trail byte is U+FFFD, while a trail byte alone is whatever that byte is
// by itself, ASCII for 0x40 to 0x7E (the second byte of ソ is "\"),
// half-width katakana for 0xA1 to 0xDF, and U+FFFD only for the rest.
QString MidB_ASCII(const QString& text, int start, int count);
