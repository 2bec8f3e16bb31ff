// karuteo-measure-wav: what a large WAV key sound costs the program.
//
// Each run is a new process with the real mixer, media commands and sound
// channels. It writes a WAV file of about 50 MB in the device's own format
// (44.1 kHz, stereo, 16 bits, so the decoded sound is as large as the file),
// then presses the key ten times: each press plays it on channel S1 without
// waiting, as the keypad's key sound, and the event loop runs until the
// sound reaches the mix. It measures how long each press's play holds the
// user-interface thread, how soon the sound reaches the mix, and the memory
// the process holds after the ten presses above what it held before the
// first, against the size of the decoded sound.
//
// Two more kinds of run measure the first key sound of a process, a short
// WAV file: how long after the press it reaches the mix when the press
// itself opens the sound device, and when the device was opened in the
// background half a second before, as the program does once its windows
// are up.
//
//   karuteo-measure-wav [--runs N] [--warmup N] [--label TEXT]

#include "CommandLineAnswers.h"
#include "MeasureStats.h"
#include "ProcStatus.h"
#include "RunOptions.h"
#include "SeparateRuns.h"

#include "AudioMixer.h"
#include "Clock.h"
#include "MixerMediaCommands.h"
#include "mdlSndAPI.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtEndian>

#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

const char kUsage[] =
    "usage: karuteo-measure-wav [--runs N] [--warmup N] [--label TEXT]\n"
    "\n"
    "Presses a key with a WAV key sound of about 50 MB ten times in a new process\n"
    "for each run and prints how long each play holds the user-interface thread,\n"
    "how soon the sound starts and the memory taken; then the first key sound of a\n"
    "process, with the sound device opened by the press and opened before.\n"
    "--help prints this text, --version the program's version.\n";

constexpr int kRate = 44100;
constexpr int kSeconds = 297;  // 297 s of 44.1 kHz stereo 16-bit: 50.0 MiB
constexpr int kPresses = 10;

qint64 NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void PutLe(QByteArray& out, quint32 v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A quiet tone, so every page of the file holds samples.
bool WriteWav(const QString& path)
{
    const quint32 frames = quint32(kRate) * kSeconds;
    const quint32 dataBytes = frames * 4;
    QByteArray header("RIFF");
    PutLe(header, 36 + dataBytes, 4);
    header.append("WAVEfmt ");
    PutLe(header, 16, 4);
    PutLe(header, 1, 2);
    PutLe(header, 2, 2);
    PutLe(header, kRate, 4);
    PutLe(header, kRate * 4, 4);
    PutLe(header, 4, 2);
    PutLe(header, 16, 2);
    header.append("data");
    PutLe(header, dataBytes, 4);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(header) != header.size())
        return false;
    QByteArray block(kRate * 4, '\0');
    for (int f = 0; f < kRate; ++f) {
        const auto v = static_cast<qint16>(3000 * std::sin(2 * M_PI * 440 * f / kRate));
        qToLittleEndian(v, block.data() + f * 4);
        qToLittleEndian(v, block.data() + f * 4 + 2);
    }
    for (int s = 0; s < kSeconds; ++s)
        if (file.write(block) != block.size())
            return false;
    return file.flush();
}

double Mib(qint64 kb)
{
    return double(kb) / 1024.0;
}

// --kind 2 (the press opens the device) or 3 (opened in the background before).
int MeasureFirstKey(int& argc, char** argv, bool openedBefore)
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("key.wav"));
    QByteArray wav("RIFF");
    const quint32 dataBytes = kRate / 5 * 4;  // 200 ms
    PutLe(wav, 36 + dataBytes, 4);
    wav.append("WAVEfmt ");
    for (quint32 v : {16u, 1u | (2u << 16), quint32(kRate), quint32(kRate * 4), 4u | (16u << 16)})
        PutLe(wav, v, 4);
    wav.append("data");
    PutLe(wav, dataBytes, 4);
    wav.append(QByteArray(int(dataBytes), '\x10'));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size() || !file.flush()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    file.close();
    AudioMixer mixer;
    MixerMediaCommands media(mixer, SystemClock::Instance());
    mdlSndAPI snd(media, SystemClock::Instance(), QStringLiteral("karuteo"));
    if (openedBefore)
        mixer.OpenInBackground();
    const qint64 wait = NowNs() + qint64(500) * 1000000;
    while (NowNs() < wait) {
        QCoreApplication::processEvents();
        SystemClock::Instance().Sleep(5);
    }
    const qint64 before = NowNs();
    snd.PlaySoundFile(path, QStringLiteral("S1"), 0, 0);
    out << "first_key_play_ms " << double(NowNs() - before) / 1e6 << '\n';
    const int channel = media.ChannelOf(QStringLiteral("karuteoS1"));
    const qint64 limit = NowNs() + qint64(30) * 1000000000;
    qint64 mixed = -1;
    while ((mixed = mixer.FirstMixedAtNs(channel)) < before && NowNs() < limit) {
        QCoreApplication::processEvents();
        SystemClock::Instance().Sleep(1);
    }
    out << "first_key_to_mix_ms " << double(mixed - before) / 1e6 << '\n';
    return 0;
}

int MeasureOnce(int& argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("key.wav"));
    if (!WriteWav(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    AudioMixer mixer;
    MixerMediaCommands media(mixer, SystemClock::Instance());
    mdlSndAPI snd(media, SystemClock::Instance(), QStringLiteral("karuteo"));
    // The device open before the count starts: its own memory is not the
    // sound's.
    mixer.IsOpen();
    const qint64 startKb = ProcStatus::FieldKb(ProcStatus::ReadOwn(), "VmRSS").value_or(0);

    qint64 decoded = 0;
    for (int press = 0; press < kPresses; ++press) {
        const qint64 before = NowNs();
        snd.PlaySoundFile(path, QStringLiteral("S1"), 0, 0);
        const qint64 after = NowNs();
        out << (press == 0 ? "key_first_ms " : "key_later_ms ") << double(after - before) / 1e6 << '\n';
        const int channel = media.ChannelOf(QStringLiteral("karuteoS1"));
        const qint64 limit = NowNs() + qint64(30) * 1000000000;
        qint64 mixed = -1;
        while ((mixed = mixer.FirstMixedAtNs(channel)) < before && NowNs() < limit) {
            QCoreApplication::processEvents();
            SystemClock::Instance().Sleep(1);
        }
        out << (press == 0 ? "mix_first_ms " : "mix_later_ms ") << double(mixed - before) / 1e6 << '\n';
        decoded = mixer.SoundBytes(channel);
        const qint64 gap = NowNs() + qint64(100) * 1000000;
        while (NowNs() < gap) {
            QCoreApplication::processEvents();
            SystemClock::Instance().Sleep(5);
        }
    }
    const qint64 endKb = ProcStatus::FieldKb(ProcStatus::ReadOwn(), "VmRSS").value_or(0);
    out << "decoded_mib " << double(decoded) / (1024.0 * 1024.0) << '\n';
    out << "held_above_start_mib " << Mib(endKb - startKb) << '\n';
    out << "held_per_decoded " << (decoded > 0 ? double(endKb - startKb) * 1024.0 / double(decoded) : 0.0) << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> status = CommandLineAnswers::HelpOrVersion(argc, argv, "karuteo-measure-wav", kUsage))
        return *status;
    QString error;
    const std::optional<RunOptions> options = ParseRunOptions(argc, argv, {{QStringLiteral("kind"), 1}}, {}, &error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", qPrintable(error), kUsage);
        return 2;
    }
    const int kind = options->extra.value(QStringLiteral("kind"));
    if (options->once)
        return kind == 1 ? MeasureOnce(argc, argv) : MeasureFirstKey(argc, argv, kind == 3);

    QHash<QString, QList<double>> values;
    for (int k = 1; k <= 3; ++k) {
        const auto runs =
            RunMany(CurrentProgram(), {QStringLiteral("--once"), QStringLiteral("--kind"), QString::number(k)},
                    options->runs, options->warmup, &error);
        if (!runs) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        for (const SeparateRun& run : *runs)
            for (auto it = run.values.begin(); it != run.values.end(); ++it)
                values[(k == 3 ? QStringLiteral("warm_") : QString()) + it.key()] << it.value();
    }
    const QString where = QStringLiteral(" (%1)").arg(options->label);
    const auto print = [&](const QString& name, const QString& unit, const QString& key) {
        const QList<double> v = values.value(key);
        if (!v.isEmpty())
            QTextStream(stdout) << FormatSummary(name + where, unit, Summarize(v)) << '\n';
    };
    print(QStringLiteral("a 50 MB WAV key sound, the first press's play"), QStringLiteral("ms"),
          QStringLiteral("key_first_ms"));
    print(QStringLiteral("a 50 MB WAV key sound, later presses' play"), QStringLiteral("ms"),
          QStringLiteral("key_later_ms"));
    print(QStringLiteral("a 50 MB WAV key sound, the first press to the mix"), QStringLiteral("ms"),
          QStringLiteral("mix_first_ms"));
    print(QStringLiteral("a 50 MB WAV key sound, later presses to the mix"), QStringLiteral("ms"),
          QStringLiteral("mix_later_ms"));
    print(QStringLiteral("a 50 MB WAV key sound, the decoded sound"), QStringLiteral("MiB"),
          QStringLiteral("decoded_mib"));
    print(QStringLiteral("a 50 MB WAV key sound, memory held after ten presses above the start"), QStringLiteral("MiB"),
          QStringLiteral("held_above_start_mib"));
    print(QStringLiteral("a 50 MB WAV key sound, memory held per decoded byte"), QStringLiteral("x"),
          QStringLiteral("held_per_decoded"));
    print(QStringLiteral("the first key sound, the press opening the device: its play"), QStringLiteral("ms"),
          QStringLiteral("first_key_play_ms"));
    print(QStringLiteral("the first key sound, the press opening the device: press to the mix"), QStringLiteral("ms"),
          QStringLiteral("first_key_to_mix_ms"));
    print(QStringLiteral("the first key sound, the device opened before: its play"), QStringLiteral("ms"),
          QStringLiteral("warm_first_key_play_ms"));
    print(QStringLiteral("the first key sound, the device opened before: press to the mix"), QStringLiteral("ms"),
          QStringLiteral("warm_first_key_to_mix_ms"));
    return 0;
}
