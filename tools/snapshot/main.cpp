// karuteo-snapshot: the fare board of one route and stop as a PNG.

#include "CommandLineAnswers.h"
#include "FlatPng.h"
#include "Snapshot.h"
#include "SnapshotArgs.h"
#include "StartupFonts.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <optional>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define KARUTEO_CHECKS_LEAKS_AT_EXIT 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KARUTEO_CHECKS_LEAKS_AT_EXIT 1
#endif
#ifndef KARUTEO_CHECKS_LEAKS_AT_EXIT
#define KARUTEO_CHECKS_LEAKS_AT_EXIT 0
#endif

namespace {
// Standard error carries the tool's own messages; Qt's notes about what the
// offscreen platform cannot do (raise, window masks) would only bury them.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        QTextStream(stderr) << message << "\n";
}

}  // namespace

int main(int argc, char* argv[])
{
    const QByteArray usage = SnapshotArgs::UsageText().toUtf8();
    if (const std::optional<int> status = CommandLineAnswers::HelpOrVersion(argc, argv, "karuteo-snapshot", usage))
        return *status;
    qInstallMessageHandler(QuietMessages);
    // Made without a screen and without a sound.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    // The fonts' work is begun before the application object and ends before
    // it goes.
    std::optional<QApplication> made;
    StartupFonts fonts;
    QApplication& application = made.emplace(argc, argv);
    fonts.ApplicationMade();
    QTextStream err(stderr);

    const QStringList arguments = application.arguments().mid(1);
    QString error;
    const std::optional<SnapshotArgs> args = SnapshotArgs::Parse(arguments, &error);
    if (!args) {
        err << "karuteo-snapshot: " << error << "\n\n" << SnapshotArgs::UsageText();
        return 2;
    }

    QString failure;
    const std::optional<Snapshot::Pictures> pictures =
        Snapshot::Take(*args, &failure, [&fonts] { fonts.FontsWanted(); });
    if (!pictures) {
        err << failure << "\n";
        return 1;
    }
    const std::pair<const QImage*, QString> files[] = {
        {&pictures->board, args->out}, {&pictures->console, args->consoleOut}, {&pictures->screen, args->screenOut}};
    for (const auto& [picture, file] : files) {
        if (file.isEmpty())
            continue;
        // Not QImage::save: the pictures are flat colours, and libpng's
        // choice of row filters took a quarter of the whole run for a file
        // a tenth smaller.
        QString reason;
        if (!FlatPng::Write(*picture, file, &reason)) {
            err << "karuteo-snapshot: cannot write " << file << ": " << reason << "\n";
            return 1;
        }
    }
#if !KARUTEO_CHECKS_LEAKS_AT_EXIT
    // Every picture is written and closed; what is left is taking down the
    // windows' engine, the fonts and Qt itself, which the system does at once
    // with the process (a tenth of the run). A build that checks for leaks at
    // exit goes the whole way.
    err.flush();
    std::fflush(nullptr);
    std::_Exit(0);
#endif
    return 0;
}
