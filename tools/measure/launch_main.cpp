// karuteo-measure-launch: the start-up of karuteo and karuteo-snapshot set
// against a bare Qt window (karuteo-measure-bare), measured from outside the
// processes, in pairs run in turn so that both see the same machine.
//
// --exit: the whole run of karuteo-snapshot drawing a board of the sample
// route 12 against the bare program ending after its first paint: wall time
// from just before the process is created until it has ended, its processor
// time and its peak memory (wait4). On the platform QT_QPA_PLATFORM names;
// offscreen when it names none, as karuteo-snapshot's own default.
// --map: on the display DISPLAY names (Xvfb with openbox for the figures),
// the time from just before the process is created to the first window of
// karuteo, and of the bare program, mapped on the screen (a MapNotify on
// the root window of a window that carries the process's _NET_WM_PID, or
// holds one that does); the program is then ended with SIGTERM.
//
// Both programs are taken from this program's folder, and run in the sample
// folder of the build (../data/sample from it), as the menu entry does.
//
//   karuteo-measure-launch (--exit | --map) [--runs N] [--warmup N] [--label TEXT]

#include "CommandLineAnswers.h"
#include "MeasureStats.h"
#include "RunOptions.h"
#include "SeparateRuns.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

extern char** environ;

namespace {

const char kUsage[] =
    "usage: karuteo-measure-launch (--exit | --map) [--runs N] [--warmup N] [--label TEXT]\n"
    "\n"
    "--exit  wall time, processor time and peak memory of karuteo-snapshot\n"
    "        against a bare Qt window that ends after its first paint\n"
    "--map   time to karuteo's first window mapped on the display, against the\n"
    "        bare Qt window's (needs DISPLAY)\n"
    "The two programs run in pairs, in turn.\n"
    "--help prints this text, --version the program's version.\n";

// A program that maps no window in this time does not start.
constexpr int kGiveUpMs = 30'000;

struct Outcome {
    double wallMs = 0;
    double cpuMs = 0;
    double peakMb = 0;
};

std::optional<pid_t> Spawn(const QString& program, const QStringList& arguments, const QString& folder, QString* error)
{
    QList<QByteArray> bytes{QFile::encodeName(program)};
    for (const QString& a : arguments)
        bytes.append(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Their reports and pictures are not wanted; their complaints are.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const QByteArray dir = QFile::encodeName(folder);
    posix_spawn_file_actions_addchdir_np(&actions, dir.constData());
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        *error = QStringLiteral("cannot start %1: %2").arg(program, QString::fromLocal8Bit(std::strerror(failed)));
        return std::nullopt;
    }
    return pid;
}

Outcome Usage(qint64 startNs, const rusage& usage)
{
    Outcome outcome;
    outcome.wallMs = (MonotonicNs() - startNs) / 1e6;
    outcome.cpuMs =
        (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    outcome.peakMb = usage.ru_maxrss / 1024.0;
    return outcome;
}

std::optional<Outcome> RunToExit(const QString& program, const QStringList& arguments, const QString& folder,
                                 QString* error)
{
    const qint64 start = MonotonicNs();
    const std::optional<pid_t> pid = Spawn(program, arguments, folder, error);
    if (!pid)
        return std::nullopt;
    int status = 0;
    rusage usage{};
    if (wait4(*pid, &status, 0, &usage) != *pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        *error = QStringLiteral("%1 failed (status %2)").arg(program).arg(status);
        return std::nullopt;
    }
    return Usage(start, usage);
}

class Display {
public:
    Display() : connection_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection_))
            return;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
        ok_ = true;
    }
    ~Display() { xcb_disconnect(connection_); }
    bool ok() const { return ok_; }

    void Drain()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
            std::free(event);
    }

    // Until a window of process `pid` is mapped on the root window (a window
    // manager's frame holding it, or the window itself without one); false
    // after `timeoutMs`. Windows of other processes do not count: a program
    // ended just before may still have windows mapped or unmapped late.
    bool WaitForMap(pid_t pid, int timeoutMs)
    {
        const qint64 end = MonotonicNs() + qint64(timeoutMs) * 1'000'000;
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                xcb_window_t window = XCB_WINDOW_NONE;
                if ((event->response_type & ~0x80) == XCB_MAP_NOTIFY)
                    window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
                std::free(event);
                if (window != XCB_WINDOW_NONE && HoldsWindowOf(window, pid, 4))
                    return true;
            }
            const qint64 left = (end - MonotonicNs()) / 1'000'000;
            if (left <= 0 || xcb_connection_has_error(connection_))
                return false;
            pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&fd, 1, int(left));
        }
    }

private:
    // Whether `window` or a window inside it, down to `depth` levels, is
    // marked with _NET_WM_PID `pid` (Qt marks every window it makes).
    bool HoldsWindowOf(xcb_window_t window, pid_t pid, int depth)
    {
        if (pidAtom_ == XCB_ATOM_NONE) {
            const char name[] = "_NET_WM_PID";
            xcb_intern_atom_reply_t* atom =
                xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, sizeof name - 1, name), nullptr);
            if (atom)
                pidAtom_ = atom->atom;
            std::free(atom);
        }
        bool found = false;
        xcb_get_property_reply_t* property = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        if (property && xcb_get_property_value_length(property) == 4)
            found = *static_cast<const uint32_t*>(xcb_get_property_value(property)) == uint32_t(pid);
        std::free(property);
        if (found || depth == 0)
            return found;
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr);
        if (!tree)
            return false;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0, n = xcb_query_tree_children_length(tree); i < n && !found; ++i)
            found = HoldsWindowOf(children[i], pid, depth - 1);
        std::free(tree);
        return found;
    }

    xcb_connection_t* connection_;
    xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
    bool ok_ = false;
};

std::optional<double> RunToMap(Display& display, const QString& program, const QStringList& arguments,
                               const QString& folder, QString* error)
{
    display.Drain();
    const qint64 start = MonotonicNs();
    const std::optional<pid_t> pid = Spawn(program, arguments, folder, error);
    if (!pid)
        return std::nullopt;
    const bool mapped = display.WaitForMap(*pid, kGiveUpMs);
    const double ms = (MonotonicNs() - start) / 1e6;
    kill(*pid, SIGTERM);
    int status = 0;
    waitpid(*pid, &status, 0);
    if (!mapped) {
        *error = QStringLiteral("%1 mapped no window within %2 s").arg(program).arg(kGiveUpMs / 1000);
        return std::nullopt;
    }
    return ms;
}

void Print(const QString& name, const QString& unit, const QList<double>& values)
{
    QTextStream(stdout) << FormatSummary(name, unit, Summarize(values)) << '\n';
}

void PrintRatio(const QString& name, const QList<double>& program, const QList<double>& bare)
{
    QTextStream(stdout) << name << ": " << FormatFigure(Summarize(program).median / Summarize(bare).median)
                        << "x the bare window's (medians)\n";
}

}  // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> status =
            CommandLineAnswers::HelpOrVersion(argc, argv, "karuteo-measure-launch", kUsage))
        return *status;
    QString error;
    const std::optional<RunOptions> options =
        ParseRunOptions(argc, argv, {}, {QStringLiteral("exit"), QStringLiteral("map")}, &error);
    if (!options || options->switches.size() != 1) {
        std::fprintf(stderr, "%s\n%s", qPrintable(options ? QStringLiteral("give --exit or --map") : error), kUsage);
        return 2;
    }
    QCoreApplication application(argc, argv);
    const QDir bin(QCoreApplication::applicationDirPath());
    const QString bare = bin.filePath(QStringLiteral("karuteo-measure-bare"));
    const QString sample = QDir::cleanPath(bin.filePath(QStringLiteral("../data/sample")));
    if (!QFileInfo::exists(sample + QStringLiteral("/12.hy3"))) {
        std::fprintf(stderr, "no sample route 12 in %s: build the sample data\n", qPrintable(sample));
        return 1;
    }
    const int total = options->warmup + options->runs;

    if (options->switches.contains(QStringLiteral("exit"))) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        const QString where = QStringLiteral(" (%1)").arg(options->label);
        QTemporaryDir out;
        const QString snapshot = bin.filePath(QStringLiteral("karuteo-snapshot"));
        const QStringList snapshotArgs{QStringLiteral("--fare-folder"), sample,
                                       QStringLiteral("--route"),       QStringLiteral("12"),
                                       QStringLiteral("--forward"),     QStringLiteral("2"),
                                       QStringLiteral("--out"),         out.filePath(QStringLiteral("board.png"))};
        QList<double> wall[2], cpu[2], peak[2];
        for (int i = 0; i < total; ++i) {
            const std::optional<Outcome> b = RunToExit(bare, {QStringLiteral("--paint-exit")}, sample, &error);
            const std::optional<Outcome> s = b ? RunToExit(snapshot, snapshotArgs, sample, &error) : std::nullopt;
            if (!s) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 1;
            }
            if (i < options->warmup)
                continue;
            const Outcome* outcomes[2] = {&*b, &*s};
            for (int k = 0; k < 2; ++k) {
                wall[k] << outcomes[k]->wallMs;
                cpu[k] << outcomes[k]->cpuMs;
                peak[k] << outcomes[k]->peakMb;
            }
        }
        const QString names[2] = {QStringLiteral("bare Qt window, start to end"),
                                  QStringLiteral("karuteo-snapshot of route 12, start to end")};
        for (int k = 0; k < 2; ++k) {
            Print(names[k] + QStringLiteral(", wall time") + where, QStringLiteral("ms"), wall[k]);
            Print(names[k] + QStringLiteral(", processor time") + where, QStringLiteral("ms"), cpu[k]);
            Print(names[k] + QStringLiteral(", peak memory") + where, QStringLiteral("MB"), peak[k]);
        }
        PrintRatio(QStringLiteral("karuteo-snapshot wall time") + where, wall[1], wall[0]);
        PrintRatio(QStringLiteral("karuteo-snapshot processor time") + where, cpu[1], cpu[0]);
        PrintRatio(QStringLiteral("karuteo-snapshot peak memory") + where, peak[1], peak[0]);
        return 0;
    }

    Display display;
    if (!display.ok()) {
        std::fprintf(stderr, "--map needs a display: none at DISPLAY=%s\n", qgetenv("DISPLAY").constData());
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    const QString where = QStringLiteral(" (%1)").arg(options->label);
    const QString karuteo = bin.filePath(QStringLiteral("karuteo"));
    QList<double> mapped[2];
    for (int i = 0; i < total; ++i) {
        const std::optional<double> b = RunToMap(display, bare, {}, sample, &error);
        const std::optional<double> k = b ? RunToMap(display, karuteo, {}, sample, &error) : std::nullopt;
        if (!k) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        if (i < options->warmup)
            continue;
        mapped[0] << *b;
        mapped[1] << *k;
    }
    Print(QStringLiteral("bare Qt window, start to its window mapped") + where, QStringLiteral("ms"), mapped[0]);
    Print(QStringLiteral("karuteo, start to its first window mapped") + where, QStringLiteral("ms"), mapped[1]);
    PrintRatio(QStringLiteral("karuteo's first window mapped") + where, mapped[1], mapped[0]);
    return 0;
}
