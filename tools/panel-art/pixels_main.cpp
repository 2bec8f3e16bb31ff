// karuteo-panel-pixels OUT: writes the board's built-in panel, as it is drawn
// here, as the bytes of a C++ array initializer (the picture's rows of
// Format_RGB32 pixels in this machine's byte order), for the build to keep.

#include "BuiltinPanel.h"

#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>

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
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        std::fprintf(stderr, "karuteo-panel-pixels: cannot write %s: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
