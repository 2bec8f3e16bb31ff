#include "CommandLineAnswers.h"
#include "KaruteoApp.h"
#include "KaruteoIcon.h"
#include "StartupFonts.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <optional>

namespace {

const char kUsage[] =
    "usage: karuteo [--help] [--version] [-platform NAME] [-style NAME] [Qt's other options]\n"
    "\n"
    "Starts the simulator: the fare board (運賃表示器) and the control panel\n"
    "(集中操作盤) that drives it. Fare data and announcement files are read from\n"
    "the fare folder the options name; while it is empty, from the current folder.\n"
    "\n"
    "The settings file karuteo.in4 is kept beside the program when it runs from a\n"
    "folder of the user's own, else in ~/.config/karuteo.\n"
    "\n"
    "--help     prints this text\n"
    "--version  prints the program's name and version\n"
    "\n"
    "Exit status: 0 ended through the panel's close box, 2 wrong command line.\n";

// Qt's own options, which QApplication takes off the command line: named so
// that they are not refused as unknown before QApplication sees them.
const char* const kQtValueOptions[] = {
    "platform",     "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon", "qwindowtitle",
    "display",      "geometry",           "title",         "name",   "session",         "style",       "stylesheet",
    "qmljsdebugger"};
const char* const kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// Parsed before any application object exists, so --help, --version and a
// wrong command line need no display and start nothing. Returns the exit
// status when the program is not to start.
std::optional<int> ParseCommandLine(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser parser;
    // Qt's options are written -platform, with one dash.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOption(help);
    parser.addOption(version);
    for (const char* name : kQtValueOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char* name : kQtFlagOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    // --help and --version answer whatever else is on the line, as the tools do.
    const bool parsed = parser.parse(arguments);
    if (parser.isSet(help)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        CommandLineAnswers::PrintVersion("karuteo");
        return 0;
    }
    QString error = parser.errorText();
    if (parsed && !parser.positionalArguments().isEmpty())
        error = QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().constFirst());
    if (!error.isEmpty()) {
        std::fprintf(stderr, "karuteo: %s\n%s", error.toLocal8Bit().constData(), "Try 'karuteo --help'.\n");
        return 2;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (const std::optional<int> status = ParseCommandLine(argc, argv))
        return *status;

    QApplication application(argc, argv);
    // Begun once the application object is made: beside the display's
    // connection and plug-ins being loaded, fontconfig's reading slowed both
    // down.
    StartupFonts fonts;
    fonts.ApplicationMade();
    QApplication::setApplicationName(QStringLiteral("karuteo"));
    QApplication::setApplicationVersion(QStringLiteral(KARUTEO_VERSION));
    // The board, hidden options dialog and panel close only through the
    // panel's own close box.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(KaruteoIcon::WindowIcon());

    KaruteoApp::Config config;
    config.fontsWanted = [&fonts] { fonts.FontsWanted(); };
    KaruteoApp app(config);
    app.Start();
    return application.exec();
}
