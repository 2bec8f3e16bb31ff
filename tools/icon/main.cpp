// karuteo-icon OUTDIR: writes the program's icon into OUTDIR as
// hicolor/<n>x<n>/apps/karuteo.png for every size and
// hicolor/scalable/apps/karuteo.svg, the layout the icon theme expects.
#include "KaruteoIcon.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

// Exits with 2 for a wrong argument count, 1 at the first file that cannot be written and 0
// otherwise; files already written stay.
int main(int argc, char* argv[])
{
    // Qt takes its own options out of argc here, so "-platform offscreen OUTDIR" still passes the
    // count check below.
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: karuteo-icon OUTDIR\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int size : KaruteoIcon::Sizes()) {
        // Both %1 marks take the one argument: 48 gives hicolor/48x48/apps.
        const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(size);
        const QString path = out.filePath(folder + QStringLiteral("/karuteo.png"));
        // The folder is made first, because save() does not create it.
        if (!out.mkpath(folder) || !KaruteoIcon::Render(size).save(path, "PNG")) {
            err << "cannot write " << path << '\n';
            return 1;
        }
    }
    const QString svgPath = out.filePath(QStringLiteral("hicolor/scalable/apps/karuteo.svg"));
    QFile svg(svgPath);
    if (!out.mkpath(QStringLiteral("hicolor/scalable/apps")) || !svg.open(QIODevice::WriteOnly)
        || svg.write(KaruteoIcon::Svg()) < 0) {
        err << "cannot write " << svgPath << '\n';
        return 1;
    }
    return 0;
}
