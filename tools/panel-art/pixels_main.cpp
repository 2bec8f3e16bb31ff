// karuteo-panel-pixels OUT: writes the board's built-in panel, as it is drawn
// here, as the bytes of a C++ array initializer (the picture's rows of
// Format_RGB32 pixels in this machine's byte order), for the build to keep.

#include "BuiltinPanel.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: karuteo-panel-pixels OUT\n", stderr);
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QImage panel = RenderBuiltinPanel();
    QByteArray text;
    text.reserve(panel.sizeInBytes() * 5);
    for (int y = 0; y < panel.height(); ++y) {
        const uchar* row = panel.constScanLine(y);
        for (int x = 0; x < panel.width() * 4; ++x) {
            text += QByteArray::number(row[x]);
            text += x % 32 == 31 ? ",\n" : ",";
        }
        text += '\n';
    }
    // Written whole or not at all, so a failed run leaves no half picture
    // for the next build to take.
    const QString out = QString::fromLocal8Bit(argv[1]);
    QFile file(out + QStringLiteral(".part"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() || !file.flush()) {
        std::fprintf(stderr, "karuteo-panel-pixels: cannot write %s\n", argv[1]);
        return 1;
    }
    file.close();
    QFile::remove(out);
    if (!QFile::rename(out + QStringLiteral(".part"), out)) {
        std::fprintf(stderr, "karuteo-panel-pixels: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
