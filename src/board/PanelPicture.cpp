/*
 * Loads a picture file the user chose and turns failures into error codes and box text. Load
 * resolves the path, opens the file, identifies the format from its content, checks the decoded
 * size and only then decodes; the first step that fails sets the code and returns a null image.
 * ErrorText turns such a code into the message, so a code added to one needs a sentence in the
 * other.
 */
#include "PanelPicture.h"

#include "FileLookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace PanelPicture {

namespace {

bool AcceptedFormat(const QByteArray& format)
{
    return format == "bmp" || format == "gif" || format == "jpeg" || format == "jpg";
}

// Called after a failed open to tell the causes apart: missing folder 76, missing file in an
// existing folder 53, and 75 when the path exists but cannot be opened.
int OpenErrorCode(const QFile& file)
{
    const QFileInfo info(file.fileName());
    if (!info.exists())
        return info.dir().exists() ? FileNotFound : PathNotFound;
    return PathFileAccessError;
}

}  // namespace

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    return QFileInfo(FileLookup::Resolve(path)).isFile();
}

LoadResult Load(const QString& path)
{
    LoadResult result;
    QFile file(FileLookup::Resolve(path));
    if (!file.open(QIODevice::ReadOnly)) {
        result.errorCode = OpenErrorCode(file);
        return result;
    }

    // The content decides, so a text file named .jpg is refused as a picture
    // and a GIF named .bmp still loads.
    const QByteArray format = QImageReader::imageFormat(&file);
    if (!AcceptedFormat(format)) {
        result.errorCode = InvalidPicture;
        return result;
    }
    QImageReader reader(&file, format);
    // The format is already settled above, so the reader must use that handler and not probe
    // again.
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);

    const QSize size = reader.size();
    const int limitMb = QImageReader::allocationLimit();
    // Four bytes per pixel, widened to 64 bits before multiplying so large sizes cannot overflow.
    // With a limit of 256 MB, 8192 x 8192 just passes and 8193 x 8192 gives code 7, which the
    // switch below never sets. A limit of 0 means none.
    if (size.isValid() && limitMb > 0 && qint64(size.width()) * size.height() * 4 > qint64(limitMb) * 1024 * 1024) {
        result.errorCode = OutOfMemory;
        return result;
    }

    QImage image = reader.read();
    if (image.isNull()) {
        switch (reader.error()) {
            case QImageReader::DeviceError:
                result.errorCode = DeviceIoError;
                break;
            case QImageReader::FileNotFoundError:
                result.errorCode = FileNotFound;
                break;
            default:
                result.errorCode = InvalidPicture;
                break;
        }
        return result;
    }
    result.image = std::move(image);
    return result;
}

QString ErrorText(int code)
{
    QString detail;
    switch (code) {
        case OutOfMemory:
        case OutOfStack:
        case InternalError:
            detail =
                QStringLiteral("　内部的なエラーです。トルミナへ報告してください。エラー場所：frmCtl.Option4_Click()");
            break;
        case FileNotFound:
        case PathFileAccessError:
        case PathNotFound:
            detail = QStringLiteral("　画像ファイルが見つからないか、指定している場所が不正です。");
            break;
        case DeviceIoError:
        case DeviceUnavailable:
            detail = QStringLiteral("　デバイスエラーもしくは準備が出来ていません。");
            break;
        case InvalidPicture:
            detail = QStringLiteral("　指定した画像の内容が不正です。この部分では扱えません。");
            break;
        default:
            break;
    }
    return QStringLiteral("エラーです。\n\nエラーコード：%1%2").arg(code).arg(detail);
}

}  // namespace PanelPicture
