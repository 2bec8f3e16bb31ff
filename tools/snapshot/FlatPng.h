#pragma once

#include <QImage>
#include <QString>

// A PNG writer made for speed rather than the smallest file: every row
// deflated unfiltered at zlib's fastest level. On flat-coloured pictures such
// as the board's the file is about the size libpng's adaptive filters make,
// at a small part of their work. Writes only the chunks a reader needs:
// IHDR, IDAT, IEND.
namespace FlatPng {

// Writes `image` to the file `path` (through QFile, as QImage::save does, so
// a device such as /dev/stdout works): 8-bit RGB when the image has no alpha
// channel, 8-bit RGBA (not premultiplied) when it has. Any format is
// converted first. Returns false and sets `reason` (when given) to why the
// file could not be written: a null image, a file that cannot be opened, a
// write or the final flush that fails.
bool Write(const QImage& image, const QString& path, QString* reason = nullptr);

}  // namespace FlatPng
