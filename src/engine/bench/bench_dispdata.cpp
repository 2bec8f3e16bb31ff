// Composing the board for one stop of a full route (301 records), as every
// step, reset and display restore does, with views that do nothing, so the
// figure is the engine's own share.

#include "BoardSession.h"
#include "BoardView.h"
#include "Clock.h"
#include "FareFile.h"
#include "OptionsView.h"
#include "PanelView.h"
#include "RouteEntry.h"
#include "SoundPlayer.h"
#include "TapeControl.h"
#include "TicketPreview.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Remembers just the 次は mode. The values and names handed in go through DoNotOptimize, so the
// compiler can't drop the engine's work of building them as unused.
class NullBoard final : public BoardView {
public:
    void SetCellValue(int, const QVariant& value) override { benchmark::DoNotOptimize(value); }
    void ResetCell(int, bool) override {}
    void SetTicketLabelPage(int) override {}
    // Gives back the mode last set, as a real board would, so that an operation that saves the
    // mode and puts it back afterwards reads a true value.
    int TsugiwaMode() const override { return mode; }
    void SetTsugiwaMode(int m) override { mode = m; }
    void SetChimei(const QString& text) override { benchmark::DoNotOptimize(text); }
    void StopClockTimer() override {}
    void StartClockTimer() override {}
    bool ClockDigitsVisible() const override { return false; }
    void SetClockDigitsEmpty() override {}
    int mode = 0;
};

class NullPanel final : public PanelView {
public:
    void SetStepButtonsEnabled(bool) override {}
    void SetDisplayClearEnabled(bool) override {}
    void SetEntryFramesEnabled(bool) override {}
    void SetTapeFrameEnabled(bool) override {}
    void SetFrame6Enabled(bool) override {}
    bool LateNightChecked() const override { return lateNight; }
    int CompanyIndex() const override { return -1; }
    // A message means that a reset was refused or a composition stopped on an error. Ending the
    // run here keeps a shortened composition from being timed as a full one.
    void ShowMessage(const QString& text) override { qFatal("unexpected message: %s", qPrintable(text)); }
    bool lateNight = false;
};

class BenchOptions final : public OptionsView {
public:
    QString FareFolder() const override { return folder; }
    QString AnnounceFolder() const override { return {}; }
    QString SoundFile(int) const override { return {}; }
    bool StepAlways() const override { return true; }
    int StepColumnPosition() const override { return 0; }
    bool StepWait() const override { return false; }
    bool PreAlways() const override { return false; }
    bool PreWait() const override { return false; }
    // With allValues on, indexes 0 to 3 answer true and others false; with it off, the answer is
    // false throughout.
    bool Check3(int index) const override { return allValues && index < 4; }
    int Combo4(int index) const override { return index == 4 ? 30 : index; }
    bool UseTicketPreview() const override { return allValues; }
    QString PluginPath() const override { return {}; }
    int TsugiwaModeOption() const override { return 1; }
    int TicketDateMode() const override { return 0; }
    QString FixedDate() const override { return {}; }
    QString folder;
    bool allValues = false;
};

class NullSound final : public SoundPlayer {
public:
    void PlaySoundFile(const QString&, const QString&, qint16, qint16) override {}
};

class NullTape final : public TapeControl {
public:
    void LoadTapeData(const QString&, const QString&) override {}
    bool SpeechAvailable() const override { return false; }
    qint32 GetLineCount() const override { return 0; }
};

class NullPreview final : public TicketPreview {
public:
    void ClearPreview() override {}
    void DrawTicket(const TicketRequest& request) override { benchmark::DoNotOptimize(request); }
    void RefreshPreview() override {}
};

class InstantClock final : public Clock {
public:
    void ProcessEvents() override {}
    // Returns at once, since a successful reset asks for a pause of 3000 ms and each rig runs one.
    void Sleep(int) override {}
    QDateTime Now() const override { return QDateTime(QDate(2024, 5, 7), QTime(9, 30)); }
    qint64 MonotonicMs() const override { return 0; }
};

QList<FareRecord> FullRoute()
{
    QList<FareRecord> records;
    for (int r = 1; r <= FareData::kRows; ++r) {
        FareRecord rec;
        rec.stopName = QStringLiteral("市民総合体育館前%1").arg(r);
        rec.ticketNumber = static_cast<qint16>(r);
        // Record r has fares in columns 1 to r - 1 and -1 from column r on. Record 150 gives 1670
        // in column 1, 1380 in column 30 and 190 in column 149. The dearest, 3180 for record 301,
        // still fits a qint16 when doubled.
        for (int c = 1; c <= FareRecord::kColumns; ++c)
            rec.columns[static_cast<size_t>(c)] = static_cast<qint16>(c < r ? 180 + 10 * (r - c) : -1);
        records.append(rec);
    }
    return records;
}

// A session on the full route of 301 records, set at section 1 through a real
// reset.
struct Rig {
    Rig()
    {
        QFile f(dir.filePath(QStringLiteral("301.hy3")));
        if (!f.open(QIODevice::WriteOnly) || f.write(EncodeFareFile(FullRoute())) < 0)
            qFatal("cannot write the benchmark's fare file");
        // Closing writes out what QFile still buffers; the reset below opens the file by its name
        // and has to find it complete.
        f.close();
        options.folder = dir.path();
        entry.CommandButton1_Click(RouteEntry::kRouteKey);
        // The digits have to spell the stem of the file written above, 301.hy3.
        for (int k : {3, 0, 1})
            entry.CommandButton1_Click(k);
        entry.CommandButton1_Click(RouteEntry::kSectionKey);
        entry.CommandButton1_Click(1);
        session.ResetRoute(RouteEntry::kKeypadFrame);
        // Without this check a short or empty table could go unnoticed, and the figures would be
        // for the wrong amount of work.
        if (session.fareData().recordCount != FareData::kRows)
            qFatal("the benchmark's route did not load");
    }

    // Members are built in the order they are declared and destroyed in reverse. The entry and the
    // session take references to the others, so they have to stay last, the entry before the
    // session.
    QTemporaryDir dir;
    NullBoard board;
    NullPanel panel;
    BenchOptions options;
    NullSound sound;
    NullTape tape;
    NullPreview preview;
    InstantClock clock;
    RouteEntry entry{sound, options};
    BoardSession session{board, panel, options, sound, tape, preview, entry, clock};
};

// The 30 fares of record 150, nothing else.
void BM_DispData(benchmark::State& state)
{
    // Built outside the timed loop, so neither writing the file nor the reset counts.
    Rig rig;
    for (auto _ : state)
        rig.session.DispData(150);
}
BENCHMARK(BM_DispData);

// The heaviest composition: late-night doubling, all four information values
// and the ticket preview request.
void BM_DispDataEverything(benchmark::State& state)
{
    Rig rig;
    // Switched on after the rig's own reset, so the timed compositions are the ones that run with
    // them.
    rig.options.allValues = true;
    rig.panel.lateNight = true;
    for (auto _ : state)
        rig.session.DispData(150);
}
BENCHMARK(BM_DispDataEverything);

}  // namespace

BENCHMARK_MAIN();
