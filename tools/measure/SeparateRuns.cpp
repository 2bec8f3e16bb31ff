/*
 * Starts a measuring program as a child process, collects its standard output through a pipe and
 * turns it into named lists of numbers. RunMany() calls RunOnce() for one run after another.
 * RunOnce() spawns the child, reads the pipe, reaps the child and hands the text to
 * ParseRunValues() only after exit code 0. A run that cannot start or ends badly gives no result
 * and leaves its reason in `error`.
 */
#include "SeparateRuns.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

}  // namespace

qint64 MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::optional<RunValues> ParseRunValues(const QByteArray& output, QString* error)
{
    RunValues values;
    for (const QByteArray& rawLine : output.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty())
            continue;
        const QList<QByteArray> parts = line.simplified().split(' ');
        bool ok = false;
        const double value = parts.size() == 2 ? parts[1].toDouble(&ok) : 0;
        if (!ok) {
            SetError(error, QStringLiteral("not a measured value: ") + QString::fromUtf8(line));
            return std::nullopt;
        }
        // A key that comes again adds to its list: "paint 3" and "paint 5" give paint the values 3
        // and 5.
        values[QString::fromUtf8(parts[0])].append(value);
    }
    return values;
}

std::optional<SeparateRun> RunOnce(const QString& program, const QStringList& arguments, QString* error)
{
    std::vector<QByteArray> argBytes;
    argBytes.push_back(program.toLocal8Bit());
    for (const QString& a : arguments)
        argBytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    // These pointers lead into argBytes, so it must be complete before the first is taken and stay
    // unchanged until the spawn.
    for (QByteArray& a : argBytes)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    // Close-on-exec keeps both original ends out of the started program; the copy made by dup2 on
    // its standard output stays open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        SetError(error, QStringLiteral("no pipe: ") + QString::fromLocal8Bit(std::strerror(errno)));
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);

    SeparateRun run;
    pid_t pid = 0;
    run.spawnNs = MonotonicNs();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed before reading, or read() would never report the end
    // of the output.
    close(pipeEnds[1]);
    // posix_spawn() returns its error number instead of setting errno, so strerror() is given the
    // result itself.
    if (spawned != 0) {
        close(pipeEnds[0]);
        SetError(error,
                 QStringLiteral("cannot start %1: %2").arg(program, QString::fromLocal8Bit(std::strerror(spawned))));
        return std::nullopt;
    }

    QByteArray output;
    char buffer[4096];
    // Read before waiting: a child that prints more than the pipe holds would block in its write
    // and never exit.
    for (;;) {
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got > 0)
            output.append(buffer, got);
        else if (got == 0 || errno != EINTR)
            break;
    }
    close(pipeEnds[0]);

    int status = 0;
    pid_t waited = 0;
    do
        waited = waitpid(pid, &status, 0);
    while (waited < 0 && errno == EINTR);
    if (waited < 0) {
        SetError(error, QStringLiteral("lost the run of ") + program);
        return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        SetError(error, WIFEXITED(status)
                            ? QStringLiteral("%1 ended with exit code %2").arg(program).arg(WEXITSTATUS(status))
                            : QStringLiteral("%1 ended by signal %2").arg(program).arg(WTERMSIG(status)));
        return std::nullopt;
    }
    std::optional<RunValues> values = ParseRunValues(output, error);
    if (!values)
        return std::nullopt;
    if (values->isEmpty()) {
        SetError(error, program + QStringLiteral(" reported nothing"));
        return std::nullopt;
    }
    run.values = std::move(*values);
    return run;
}

QString CurrentProgram()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

std::optional<QList<SeparateRun>> RunMany(const QString& program, const QStringList& arguments, int runs, int warmup,
                                          QString* error)
{
    QList<SeparateRun> kept;
    // With warmup 1 and runs 10, i goes from 0 to 10 and runs 1 to 10 are kept. A failed warm-up
    // run also ends the whole series.
    for (int i = 0; i < warmup + runs; ++i) {
        std::optional<SeparateRun> run = RunOnce(program, arguments, error);
        if (!run)
            return std::nullopt;
        if (i >= warmup)
            kept.append(std::move(*run));
    }
    return kept;
}
