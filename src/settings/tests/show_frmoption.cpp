// Shows the options dialog on one page, to look at it:
//   show_frmoption [--page N] [--sound-frame N] [--per-state] [--preview] [--png FILE]
// With --png it draws the dialog into FILE and ends; otherwise it stays open.
#include "CaptionButton.h"
#include "JapaneseFonts.h"
#include "frmOption.h"

#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    RegisterJapaneseFontSubstitutions();

    QCommandLineParser parser;
    const QCommandLineOption page(QStringLiteral("page"), QStringLiteral("page to show, 0 to 6"), QStringLiteral("N"),
                                  QStringLiteral("0"));
    const QCommandLineOption soundFrame(QStringLiteral("sound-frame"), QStringLiteral("sound frame in front, 0 or 1"),
                                        QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption perState(QStringLiteral("per-state"), QStringLiteral("panel pictures set per state"));
    const QCommandLineOption preview(QStringLiteral("preview"), QStringLiteral("ticket preview in use"));
    const QCommandLineOption png(QStringLiteral("png"), QStringLiteral("draw into a PNG file and end"),
                                 QStringLiteral("FILE"));
    const QCommandLineOption scale(QStringLiteral("scale"), QStringLiteral("device pixel ratio of the PNG"),
                                   QStringLiteral("R"), QStringLiteral("1"));
    parser.addOptions({page, soundFrame, perState, preview, png, scale});
    parser.addHelpOption();
    // Ends the program itself for --help and for an unknown option, so the dialog is not built in
    // those cases.
    parser.process(app);

    frmOption form;
    // Text that is no number counts as 0, and the bounds keep the index inside the array: --page 9
    // shows page 6.
    form.Option1[qBound(0, parser.value(page).toInt(), 6)]->setChecked(true);
    form.Option5[qBound(0, parser.value(soundFrame).toInt(), 1)]->setChecked(true);
    if (parser.isSet(perState))
        form.Option3[1]->setChecked(true);
    if (parser.isSet(preview))
        form.chkUseSeiriPrev->setChecked(true);

    if (parser.isSet(png)) {
        // The pixmap has the dialog's size times the ratio: at 2, a dialog of 638 by 374 gives
        // 1276 by 748 pixels, while drawing still uses the dialog's own coordinates.
        const qreal ratio = parser.value(scale).toDouble();
        QPixmap pixmap(form.size() * ratio);
        pixmap.setDevicePixelRatio(ratio);
        // The dialog is not shown on this path, so its style has to be applied by hand before it
        // is drawn.
        form.ensurePolished();
        form.render(&pixmap);
        // The exit code tells a calling script whether the picture was written.
        return pixmap.save(parser.value(png)) ? 0 : 1;
    }
    form.show();
    return app.exec();
}
