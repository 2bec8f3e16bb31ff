// Shows the control panel on its own, with services that do nothing, so its
// look can be checked: karuteo-panel-demo [--keypad] [--preview] [--cleared]
#include "BoardSession.h"
#include "BoardView.h"
#include "Clock.h"
#include "OptionsView.h"
#include "PanelHost.h"
#include "RouteEntry.h"
#include "SoundPlayer.h"
#include "TapeControl.h"
#include "frmCtl.h"

#include <QApplication>
#include <QPushButton>
#include <QStringList>

#include "GraphicalButton.h"

namespace {

// Drops whatever the session and the panel write to the board. Nothing is stored, so TsugiwaMode()
// stays 0 whatever SetTsugiwaMode() was given.
class QuietBoard final : public BoardView {
public:
    void SetCellValue(int, const QVariant&) override {}
    void ResetCell(int, bool) override {}
    void SetTicketLabelPage(int) override {}
    int TsugiwaMode() const override { return 0; }
    void SetTsugiwaMode(int) override {}
    void SetChimei(const QString&) override {}
    void StopClockTimer() override {}
    void StartClockTimer() override {}
    bool ClockDigitsVisible() const override { return false; }
    void SetClockDigitsEmpty() override {}
};

// Answers with constants, so the panel looks the same on each start whatever settings the machine
// holds.
class NoOptions final : public OptionsView {
public:
    QString FareFolder() const override { return {}; }
    QString AnnounceFolder() const override { return {}; }
    QString SoundFile(int) const override { return {}; }
    bool StepAlways() const override { return true; }
    int StepColumnPosition() const override { return 0; }
    bool StepWait() const override { return false; }
    bool PreAlways() const override { return true; }
    bool PreWait() const override { return true; }
    bool Check3(int) const override { return false; }
    int Combo4(int) const override { return 0; }
    bool UseTicketPreview() const override { return false; }
    QString PluginPath() const override { return {}; }
    int TsugiwaModeOption() const override { return 0; }
    int TicketDateMode() const override { return 0; }
    QString FixedDate() const override { return {}; }
};

class Silence final : public SoundPlayer {
public:
    void PlaySoundFile(const QString&, const QString&, qint16, qint16) override {}
};

// Serves the session only. The panel gets a null tape instead, which leaves its tape frame
// disabled and makes its tape handlers skip their calls.
class NoTape final : public TapeControl {
public:
    void LoadTapeData(const QString&, const QString&) override {}
    bool SpeechAvailable() const override { return false; }
    qint32 GetLineCount() const override { return 0; }
};

// Closing the panel still asks its question; on Yes the panel runs its whole shutdown through
// these calls, and EndProgram comes last.
class DemoHost final : public PanelHost {
public:
    void SetBoardCaption(const QString&) override {}
    void SetBoardEnabled(bool) override {}
    void SetChimeiSpeed(qint16) override {}
    void SetChimeiScrollStartWait(qint32) override {}
    void ApplyBacklight(int) override {}
    void ShowOptionsDialog() override {}
    void DeleteRgn() override {}
    void CloseAllSounds() override {}
    void SaveSettings() override {}
    void SaveVoiceSettings() override {}
    // The panel is a Qt::Tool window, which Qt leaves out when it decides whether the last window
    // has closed, so without this call exec() would go on running.
    void EndProgram() override { QApplication::quit(); }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Locals are destroyed in reverse order, so the panel goes first. Its destructor still
    // detaches itself from the session and the entry, so both must be declared before it.
    QuietBoard board;
    NoOptions options;
    Silence sound;
    DemoHost host;
    RouteEntry entry(sound, options);
    NoTape tape;
    BoardSession session(board, options, sound, tape, entry, SystemClock::Instance());
    frmCtl panel(entry, session, nullptr, board, options, SystemClock::Instance(), host);
    panel.move(40, 40);
    // The first show runs Form_Load, so the switches below act on a loaded panel. They are
    // independent and can be combined.
    panel.show();
    // A double-click on one entry frame brings the other to the front, so index 0 shows frame 1.
    if (args.contains(QStringLiteral("--keypad")))
        panel.Frame1_DblClick(0);
    if (args.contains(QStringLiteral("--preview")))
        panel.Check4->setChecked(true);
    // Enabling these controls is part of the PanelView interface the session holds; the demo loads
    // no route, so it makes the calls itself.
    if (args.contains(QStringLiteral("--cleared"))) {
        panel.SetStepButtonsEnabled(true);
        panel.SetDisplayClearEnabled(true);
        panel.Check1->setChecked(true);
    }
    return app.exec();
}
