// From 送り to the first sample of speech reaching the mix, for a line of
// 30 characters, on the real speech engine and the real mixer (the silent
// driver where there is no sound device). Target: at most 150 ms.

#include "AudioMixer.h"
#include "Cp932.h"
#include "EspeakVoice.h"
#include "JapaneseSpeech.h"
#include "KanaReader.h"
#include "SoundFakes.h"
#include "mdlTav_Tape.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

const QString kLine = QStringLiteral("次は、市民総合体育館前です。お降りの方は、お知らせください。");

qint64 NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A speech engine that lets the benchmark reach its mixer channel.
class SharedSpeech final : public SpeechEngine {
public:
    explicit SharedSpeech(JapaneseSpeech& speech) : engine(speech) {}
    void Stop() override { engine.Stop(); }
    void Speak(const QString& text) override { engine.Speak(text); }
    qint32 Status() const override { return engine.Status(); }
    void ShowAdjustDialog(QObject* owner, const QString& title) override { engine.ShowAdjustDialog(owner, title); }

private:
    JapaneseSpeech& engine;
};

void BM_TapeNextToFirstSpeechSample(benchmark::State& state)
{
    if (kLine.size() != 30) {
        state.SkipWithError("the line must be 30 characters");
        return;
    }
    AudioMixer mixer;
    auto engine = JapaneseSpeech::Create(mixer);
    if (!engine) {
        state.SkipWithError("no Japanese speech on this machine");
        return;
    }
    QTemporaryDir dir;
    {
        QFile f(dir.filePath(QStringLiteral("30tp.csv")));
        if (!f.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the announcement file");
            return;
        }
        for (int i = 0; i < 100; ++i)
            f.write(Cp932::Encode(QStringLiteral("\"%1\",0,0\r\n").arg(kLine)));
    }
    QStringList log;
    FakeTapeView view(log);
    FakeOptions options;
    options.sounds.clear();  // no pre-announcement sound: the voice alone
    RecordingSound sound;
    mdlTav_Tape tape(view, options, sound, [&engine] { return std::make_unique<SharedSpeech>(*engine); });
    tape.InitTape();
    tape.LoadTapeData(dir.path(), QStringLiteral("30"));

    std::vector<double> ms;
    for (auto _ : state) {
        if (tape.GetTapePos() >= tape.GetLineCount())
            tape.LoadTapeData(dir.path(), QStringLiteral("30"));
        const qint64 start = NowNs();
        tape.TapeNext();
        qint64 first = -1;
        while ((first = mixer.FirstMixedAtNs(engine->Channel())) < start) {
            if (NowNs() - start > 2'000'000'000) {
                state.SkipWithError("the voice never reached the mix");
                return;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        const double seconds = double(first - start) / 1e9;
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000.0);
    }
    tape.TapeStop();
    if (!ms.empty()) {
        std::sort(ms.begin(), ms.end());
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["max_ms"] = ms.back();
    }
    state.SetLabel(engine->CurrentVoice().Name().toStdString() + " on " + mixer.DriverName().toStdString());
}
BENCHMARK(BM_TapeNextToFirstSpeechSample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

// The two steps before the mixer: reading the line into kana, and voicing it.
// Target for the reading: under 1 ms a line of 30 characters.
void BM_KanaReading(benchmark::State& state)
{
    KanaReader reader(SpeechResources::Installed().MecabDictionary());
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.ToKana(kLine));
}
BENCHMARK(BM_KanaReading)->Unit(benchmark::kMicrosecond);

// The same with numbers and counters in every other word, bus words, and a
// user dictionary of 2000 place names.
void BM_KanaReadingNumbersAndUserWords(benchmark::State& state)
{
    const QString line = QStringLiteral("12系統、100円以上、3番のりばから案内所前まで5分間隔。");
    if (line.size() != 30) {
        state.SkipWithError("the line must be 30 characters");
        return;
    }
    QByteArray yomi;
    for (int i = 0; i < 2000; ++i)
        yomi += QStringLiteral("停%1前,てい%2まえ\n").arg(i).arg(i).toUtf8();
    yomi += "案内所前,あんないじょまえ\n";
    KanaReader reader(SpeechResources::Installed().MecabDictionary());
    reader.SetUserDictionary(ReadingDictionary::Parse(yomi));
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.ToKana(line));
    state.SetLabel(reader.ToKana(line).toStdString());
}
BENCHMARK(BM_KanaReadingNumbersAndUserWords)->Unit(benchmark::kMicrosecond);

void BM_EspeakSynthesis(benchmark::State& state)
{
    EspeakVoice voice(std::make_unique<KanaReader>(SpeechResources::Installed().MecabDictionary()));
    if (!voice.IsValid()) {
        state.SkipWithError("no espeak-ng voice");
        return;
    }
    Pcm pcm;
    for (auto _ : state)
        benchmark::DoNotOptimize(voice.Synthesize(kLine, VoiceSettings{}, pcm));
    state.counters["voice_s"] = pcm.Seconds();
}
BENCHMARK(BM_EspeakSynthesis)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
