// karuteo-panel-art OUT.png [SCALE]
// Writes the board's built-in panel picture, optionally enlarged by a whole
// factor with nearest-neighbour sampling so single pixels stay visible.

#include "BuiltinPanel.h"

#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

int main(int argc, char* argv[])
{
    // Writing a file needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);

    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3) {
        err << "usage: karuteo-panel-art OUT.png [SCALE]\n";
        return 2;
    }
    int scale = 1;
    if (args.size() == 3) {
        bool ok = false;
        scale = args.at(2).toInt(&ok);
        if (!ok || scale < 1 || scale > 16) {
            err << "SCALE must be a whole number from 1 to 16\n";
            return 2;
        }
    }

    QImage image = BuiltinPanelImage();
    if (scale > 1)
        image = image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!image.save(args.at(1))) {
        err << "cannot write " << args.at(1) << "\n";
        return 1;
    }
    return 0;
}
