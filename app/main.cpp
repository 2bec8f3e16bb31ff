#include "KaruteoApp.h"
#include "KaruteoIcon.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("karuteo"));
    QApplication::setApplicationVersion(QStringLiteral(KARUTEO_VERSION));
    // The board, hidden options dialog and panel close only through the
    // panel's own close box.
    QApplication::setQuitOnLastWindowClosed(false);
    QIcon icon;
    for (const int size : KaruteoIcon::Sizes())
        icon.addPixmap(QPixmap::fromImage(KaruteoIcon::Render(size)));
    QApplication::setWindowIcon(icon);

    KaruteoApp app;
    app.Start();
    return application.exec();
}
