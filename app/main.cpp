#include "KaruteoApp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("karuteo"));
    QApplication::setApplicationVersion(QStringLiteral(KARUTEO_VERSION));
    // The board, hidden options dialog and panel close only through the
    // panel's own close box.
    QApplication::setQuitOnLastWindowClosed(false);

    KaruteoApp app;
    app.Start();
    return application.exec();
}
