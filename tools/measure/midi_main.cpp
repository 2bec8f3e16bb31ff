// karuteo-measure-midi: what playing a MIDI file costs the program.
//
// Each run is a new process with the real mixer, media commands and sound
// channels. It plays, without waiting, a MIDI file that declares two hours
// (a tempo and one note released two hours later) and one that is a
// ten-minute melody, each in a process of its own, and measures the longest
// the user-interface thread goes without handling its events from just
// before the play until the song has sounded for two seconds, the memory the
// process took above what it held before the play, and how soon the sound
// reaches the mix, the first time and for the file played again. A third
// kind of run plays the sample terminal.mid as the keypad's key sound
// (without waiting) and then as a waiting pre-announcement sound, and
// measures how long the key's handler is held and how long after the last
// note the waiting play returns.
//
//   karuteo-measure-midi [--runs N] [--warmup N] [--label TEXT]

#include "CommandLineAnswers.h"
#include "MeasureStats.h"
#include "ProcStatus.h"
#include "RunOptions.h"
#include "SeparateRuns.h"

#include "AudioMixer.h"
#include "Clock.h"
#include "MidiPlayback.h"
#include "MidiSong.h"
#include "MixerMediaCommands.h"
#include "mdlSndAPI.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QtEndian>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>

namespace {

const char kUsage[] =
    "usage: karuteo-measure-midi [--runs N] [--warmup N] [--label TEXT]\n"
    "\n"
    "Plays MIDI files in a new process for each run and prints how long the\n"
    "user-interface thread is held, the memory taken and how soon the sound starts.\n"
    "--help prints this text, --version the program's version.\n";

// --kind 1, 2 or 3.
const QString kKinds[] = {QStringLiteral("two-hours"), QStringLiteral("ten-minutes"), QStringLiteral("terminal")};

// CPU time of the calling thread: what the play itself costs the
// user-interface thread, whatever else the machine runs.
qint64 ThreadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

qint64 NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void PutBe(QByteArray& out, quint32 v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

QByteArray Vlq(quint32 n)
{
    QByteArray rev;
    rev.append(static_cast<char>(n & 0x7F));
    while ((n >>= 7) != 0)
        rev.append(static_cast<char>((n & 0x7F) | 0x80));
    std::reverse(rev.begin(), rev.end());
    return rev;
}

QByteArray MidiFile(const QByteArray& track)
{
    QByteArray midi("MThd");
    PutBe(midi, 6, 4);
    PutBe(midi, 0, 2);
    PutBe(midi, 1, 2);
    PutBe(midi, 480, 2);
    midi.append("MTrk");
    PutBe(midi, static_cast<quint32>(track.size()), 4);
    return midi + track;
}

// A tempo of one second a quarter, a note and its release two hours later.
QByteArray TwoHours()
{
    QByteArray track = Vlq(0) + QByteArray("\xFF\x51\x03\x0F\x42\x40", 6);
    track += Vlq(0) + QByteArray("\x90\x3C\x64", 3);
    track += Vlq(7200 * 480) + QByteArray("\x80\x3C\x00", 3);
    return MidiFile(track + Vlq(0) + QByteArray("\xFF\x2F\x00", 3));
}

// Ten minutes of a piano melody, a note every quarter (120 bpm).
QByteArray TenMinutes()
{
    QByteArray track = Vlq(0) + QByteArray("\xC0\x00", 2);
    const char notes[] = {60, 64, 67, 72, 67, 64};
    for (int i = 0; i < 10 * 60 * 2; ++i) {
        const char note = notes[i % 6];
        track += Vlq(0) + QByteArray("\x90", 1) + note + char(90);
        track += Vlq(480) + QByteArray("\x80", 1) + note + char(0);
    }
    return MidiFile(track + Vlq(0) + QByteArray("\xFF\x2F\x00", 3));
}

// The longest gap between the turns of the event loop while `work` runs in
// it, from `work`'s start until `forMs` later.
double LongestStallMs(const std::function<void()>& work, int forMs)
{
    qint64 last = NowNs();
    qint64 longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = NowNs();
        longest = qMax(longest, now - last);
        last = now;
    });
    tick.start();
    QTimer::singleShot(20, [&] {
        const qint64 before = NowNs();
        longest = qMax(longest, before - last);
        work();
        last = before;
    });
    QTimer::singleShot(20 + forMs, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    return double(longest) / 1e6;
}

double Mib(qint64 kb)
{
    return double(kb) / 1024.0;
}

int MeasureOnce(int& argc, char** argv, const QString& kind)
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    AudioMixer mixer;
    MixerMediaCommands media(mixer, SystemClock::Instance());
    mdlSndAPI snd(media, SystemClock::Instance(), QStringLiteral("karuteo"));
    const auto firstMixNs = [&](const QString& channel) {
        const qint64 limit = NowNs() + qint64(30) * 1000000000;
        qint64 at = -1;
        while ((at = mixer.FirstMixedAtNs(media.ChannelOf(QStringLiteral("karuteo") + channel))) < 0
               && NowNs() < limit) {
            // The mixer hands its work to its worker from the event loop.
            QCoreApplication::processEvents();
            SystemClock::Instance().Sleep(1);
        }
        return at;
    };

    if (kind == QLatin1String("terminal")) {
        const QString path =
            QCoreApplication::applicationDirPath() + QStringLiteral("/../data/sample/sounds/terminal.mid");
        QFile file(path);
        const auto song = file.open(QIODevice::ReadOnly) ? MidiSong::Parse(file.readAll()) : nullptr;
        if (!song) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 1;
        }
        // The keypad's key sound: ten presses, of which the handler waits
        // only for the play.
        for (int press = 0; press < 10; ++press) {
            const qint64 before = NowNs();
            snd.PlaySoundFile(path, QStringLiteral("S1"), 0, 0);
            out << (press == 0 ? "key_first_ms " : "key_later_ms ") << double(NowNs() - before) / 1e6 << '\n';
            if (press == 0)
                firstMixNs(QStringLiteral("S1"));
            SystemClock::Instance().Sleep(150);
        }
        // Played waiting, as a pre-announcement sound with 同期再生.
        const qint64 before = NowNs();
        snd.PlaySoundFile(path, QStringLiteral("S1"), -1, 0);
        const qint64 after = NowNs();
        const int channel = media.ChannelOf(QStringLiteral("karuteoS1"));
        // The silent driver's clock runs a little slower than a sound card's,
        // so the end of the last note is taken from the mix itself: the
        // sound ends its fade after it.
        const qint64 noteEnd = mixer.EndMixedAtNs(channel) - qint64(MidiPlayback::kFadeMs) * 1000000;
        out << "sync_total_ms " << double(after - before) / 1e6 << '\n';
        out << "sync_after_last_note_ms " << double(after - noteEnd) / 1e6 << '\n';
        out << "song_end_ms " << double(song->EndUs()) / 1e3 << '\n';
        out << "mixed_ms " << double(mixer.EndMixedAtNs(channel) - mixer.FirstMixedAtNs(channel)) / 1e6 << '\n';
        return 0;
    }

    const QString path = dir.filePath(QStringLiteral("song.mid"));
    QFile file(path);
    const QByteArray bytes = kind == QLatin1String("two-hours") ? TwoHours() : TenMinutes();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    file.close();

    // The peak from here on: the kernel's high-water mark is set back to
    // what the process holds now.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    clear.close();
    const qint64 startKb = ProcStatus::FieldKb(ProcStatus::ReadOwn(), "VmRSS").value_or(0);

    // What the machine's own scheduling gives, with nothing played.
    out << "idle_stall_max_ms " << LongestStallMs([] {}, 2500) << '\n';
    for (int pass = 0; pass < 2; ++pass) {
        qint64 playedAt = 0;
        const double stall = LongestStallMs(
            [&] {
                const qint64 cpu = ThreadCpuNs();
                playedAt = NowNs();
                snd.PlaySoundFile(path, QStringLiteral("S3"), 0, 0);
                out << (pass == 0 ? "play_call_ms " : "replay_call_ms ") << double(NowNs() - playedAt) / 1e6 << '\n';
                out << (pass == 0 ? "play_cpu_ms " : "replay_cpu_ms ") << double(ThreadCpuNs() - cpu) / 1e6 << '\n';
            },
            2500);
        const double startMs = double(firstMixNs(QStringLiteral("S3")) - playedAt) / 1e6;
        out << (pass == 0 ? "stall_max_ms " : "replay_stall_max_ms ") << stall << '\n';
        out << (pass == 0 ? "first_start_ms " : "replay_start_ms ") << startMs << '\n';
    }
    const qint64 peakKb = ProcStatus::FieldKb(ProcStatus::ReadOwn(), "VmHWM").value_or(0);
    out << "peak_above_start_mib " << Mib(peakKb - startKb) << '\n';
    return 0;
}

void Print(const QString& name, const QString& unit, const QList<double>& values)
{
    if (!values.isEmpty())
        QTextStream(stdout) << FormatSummary(name, unit, Summarize(values)) << '\n';
}

}  // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> status = CommandLineAnswers::HelpOrVersion(argc, argv, "karuteo-measure-midi", kUsage))
        return *status;
    QString error;
    const std::optional<RunOptions> options = ParseRunOptions(argc, argv, {{QStringLiteral("kind"), 1}}, {}, &error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", qPrintable(error), kUsage);
        return 2;
    }
    const int kind = options->extra.value(QStringLiteral("kind"));
    if (options->once && kind >= 1 && kind <= 3)
        return MeasureOnce(argc, argv, kKinds[kind - 1]);

    for (int k = 0; k < 3; ++k) {
        const QStringList arguments{QStringLiteral("--once"), QStringLiteral("--kind"), QString::number(k + 1)};
        const auto runs = RunMany(CurrentProgram(), arguments, options->runs, options->warmup, &error);
        if (!runs) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        QHash<QString, QList<double>> values;
        for (const SeparateRun& run : *runs)
            for (auto it = run.values.begin(); it != run.values.end(); ++it)
                values[it.key()] << it.value();
        const QString where = QStringLiteral(" (%1)").arg(options->label);
        if (k == 2) {
            Print(QStringLiteral("terminal.mid as the key sound, the first press's play") + where, QStringLiteral("ms"),
                  values.value(QStringLiteral("key_first_ms")));
            Print(QStringLiteral("terminal.mid as the key sound, later presses' play") + where, QStringLiteral("ms"),
                  values.value(QStringLiteral("key_later_ms")));
            Print(QStringLiteral("terminal.mid played waiting: returned after its last note's end") + where,
                  QStringLiteral("ms"), values.value(QStringLiteral("sync_after_last_note_ms")));
            Print(QStringLiteral("terminal.mid played waiting: the whole wait") + where, QStringLiteral("ms"),
                  values.value(QStringLiteral("sync_total_ms")));
            Print(QStringLiteral("terminal.mid played waiting: its last note's end in the file") + where,
                  QStringLiteral("ms"), values.value(QStringLiteral("song_end_ms")));
            Print(QStringLiteral("terminal.mid played waiting: from its first to its last mixed samples") + where,
                  QStringLiteral("ms"), values.value(QStringLiteral("mixed_ms")));
            continue;
        }
        const QString file =
            k == 0 ? QStringLiteral("a MIDI file declaring 2 hours") : QStringLiteral("a 10-minute MIDI file");
        Print(file + QStringLiteral(", played without waiting: the play") + where, QStringLiteral("ms"),
              values.value(QStringLiteral("play_call_ms")));
        Print(file + QStringLiteral(", played without waiting: the play's CPU time") + where, QStringLiteral("ms"),
              values.value(QStringLiteral("play_cpu_ms")));
        Print(file + QStringLiteral(", played again: the play") + where, QStringLiteral("ms"),
              values.value(QStringLiteral("replay_call_ms")));
        Print(file + QStringLiteral(", played again: the play's CPU time") + where, QStringLiteral("ms"),
              values.value(QStringLiteral("replay_cpu_ms")));
        Print(file + QStringLiteral(": longest user-interface stall, nothing played (the machine)") + where,
              QStringLiteral("ms"), values.value(QStringLiteral("idle_stall_max_ms")));
        Print(file + QStringLiteral(": longest user-interface stall, first play") + where, QStringLiteral("ms"),
              values.value(QStringLiteral("stall_max_ms")));
        Print(file + QStringLiteral(": longest user-interface stall, played again") + where, QStringLiteral("ms"),
              values.value(QStringLiteral("replay_stall_max_ms")));
        Print(file + QStringLiteral(": peak memory above the start, two plays") + where, QStringLiteral("MiB"),
              values.value(QStringLiteral("peak_above_start_mib")));
        Print(file + QStringLiteral(": first sound after the play, first play") + where, QStringLiteral("ms"),
              values.value(QStringLiteral("first_start_ms")));
        Print(file + QStringLiteral(": first sound after the play, played again") + where, QStringLiteral("ms"),
              values.value(QStringLiteral("replay_start_ms")));
    }
    return 0;
}
