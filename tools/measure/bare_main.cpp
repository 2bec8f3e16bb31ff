// karuteo-measure-bare: the yardstick for the programs' start-up, a bare Qt
// Widgets program with one window holding a label, built with the same flags
// against the same Qt. karuteo-measure-launch runs it beside karuteo and
// karuteo-snapshot.
//
//   karuteo-measure-bare               shows the window until it is closed
//   karuteo-measure-bare --paint-exit  ends once the window has been painted

#include "CommandLineAnswers.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

const char kUsage[] =
    "usage: karuteo-measure-bare [--paint-exit]\n"
    "\n"
    "A bare Qt Widgets window with a label, the yardstick of the start-up\n"
    "figures. --paint-exit ends it once the window has been painted.\n"
    "--help prints this text, --version the program's version.\n";

// Ends the program after the label's first paint, as karuteo-snapshot ends
// after drawing the board.
class Label : public QLabel {
public:
    Label(const QString& text, bool paintExit) : QLabel(text), paintExit_(paintExit) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        if (paintExit_)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    bool paintExit_;
};

}  // namespace

int main(int argc, char* argv[])
{
    if (const std::optional<int> status = CommandLineAnswers::HelpOrVersion(argc, argv, "karuteo-measure-bare", kUsage))
        return *status;
    const bool paintExit = argc == 2 && std::strcmp(argv[1], "--paint-exit") == 0;
    if (argc > 2 || (argc == 2 && !paintExit)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    QApplication application(argc, argv);
    Label label(QStringLiteral("運賃表示器"), paintExit);
    label.setWindowTitle(QStringLiteral("bare"));
    label.resize(320, 120);
    label.show();
    return QApplication::exec();
}
