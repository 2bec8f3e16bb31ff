#pragma once

#include <QImage>
#include <QString>

// User panel pictures: BMP, GIF or JPEG files shown unscaled behind the
// board's cells. Failures carry the error numbers the operator's manual
// lists, so the box reads the same as on the original unit's software.
namespace PanelPicture {

enum ErrorCode {
    None = 0,
    OutOfMemory = 7,
    OutOfStack = 28,
    InternalError = 51,
    FileNotFound = 53,
    DeviceIoError = 57,
    DeviceUnavailable = 68,
    PathFileAccessError = 75,
    PathNotFound = 76,
    InvalidPicture = 481,
};

struct LoadResult {
    QImage image;  // null on failure
    int errorCode = None;
};

// True when the path names an existing ordinary file (a folder is not one).
// A name differing only in case from the file on disk is found as well.
bool FileExists(const QString& path);

// Reads a BMP, GIF or JPEG picture, recognised by its content whatever the
// file's name says.
LoadResult Load(const QString& path);

// The backlight's error box text: "エラーです。", an empty line, then
// "エラーコード：" with the code and the code's own sentence.
QString ErrorText(int code);

}  // namespace PanelPicture
