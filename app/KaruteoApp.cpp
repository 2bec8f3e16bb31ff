#include "KaruteoApp.h"

#include "ApplyOptions.h"
#include "AudioMixer.h"
#include "BoardOptionsTarget.h"
#include "BoardSession.h"
#include "ChimeiCtl_DX.h"
#include "Clock.h"
#include "ConsoleFocus.h"
#include "ConsoleKeyboard.h"
#include "DesktopSpeech.h"
#include "DialogRunner.h"
#include "Form1.h"
#include "JapaneseFonts.h"
#include "JapaneseQtTexts.h"
#include "MixerMediaCommands.h"
#include "OptionsPanelPage.h"
#include "OptionsStore.h"
#include "OptionsView.h"
#include "ProgramPaths.h"
#include "RouteEntry.h"
#include "SettingsFile.h"
#include "SpeechEngine.h"
#include "StoredOptions.h"
#include "Tav_Degit.h"
#include "TicketPluginControls.h"
#include "TicketPluginPage.h"
#include "VoiceFile.h"
#include "WindowActivation.h"
#include "WindowReach.h"
#include "frmCtl.h"
#include "frmOption.h"
#include "mdlSndAPI.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <optional>
#include <utility>

namespace {

// The window's outer frame at the bottom-right corner of its screen.
void PlaceAtBottomRight(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Less the desktop's own panels, so that no task bar covers the console.
    const QRect area = screen->availableGeometry();
    const QSize outer = window.frameGeometry().size();
    window.move(area.x() + area.width() - outer.width(), area.y() + area.height() - outer.height());
}

QList<QRect> AvailableAreas()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

// A 40-pixel piece of the board on some screen, to drag it by.
void KeepBoardReachable(QWidget& board)
{
    const QRect frame = board.frameGeometry();
    const QPoint place = WindowReach::Keep(frame, {QRect(QPoint(0, 0), frame.size()), QSize(40, 40)}, AvailableAreas());
    if (place != frame.topLeft())
        board.move(place);
}

// The panel's title bar on some screen, with its close box, the only way
// to end the program. Before the window manager frames the panel, the
// style's title bar height stands for the frame's.
void KeepPanelReachable(QWidget& panel)
{
    const QRect frame = panel.frameGeometry();
    int title = panel.geometry().top() - frame.top();
    if (title <= 0)
        title = panel.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &panel);
    const QPoint place =
        WindowReach::Keep(frame, {QRect(0, 0, frame.width(), title), QSize(40, title)}, AvailableAreas());
    if (place != frame.topLeft())
        panel.move(place);
}

// Whether any action of the options has a sound file that exists.
bool AnySoundSet(const OptionsView& options)
{
    for (int slot = 0; slot <= 10; ++slot) {
        const QString path = options.SoundFile(slot);
        if (slot != 2 && !path.isEmpty() && QFileInfo::exists(path))
            return true;
    }
    return false;
}

}  // namespace

// A window manager frames a window only once it is shown, and a position
// set before that places the window's inside, not its frame. So the panel is
// placed once more at its first exposure, when its frame is known: at the
// corner, or where the settings file put it, which is the frame's place as
// the file keeps it.
class KaruteoApp::PanelPlacement final : public QObject {
public:
    explicit PanelPlacement(QWidget& panel) : panel_(panel)
    {
        if (QWindow* window = panel.windowHandle())
            window->installEventFilter(this);
    }

    void Keep(const QPoint& framePos) { framePos_ = framePos; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && panel_.windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            if (framePos_) {
                panel_.move(*framePos_);
                KeepPanelReachable(panel_);
            } else {
                PlaceAtBottomRight(panel_);
            }
        }
        return false;
    }

private:
    QWidget& panel_;
    std::optional<QPoint> framePos_;
};

// Loads the options' ticket plug-in onto the console while there is no
// options dialog, whose page would do it.
class KaruteoApp::StorePlugin final : public TicketPluginControls {
public:
    StorePlugin(Settings& options, OptionsTarget& target) : options_(options), target_(target), page_(*this) {}

    qint32 SetPlgin(const QString& path) { return page_.SetPlgin(path); }

    QString PluginPath() const override { return options_.preview.pluginPath; }
    void SetPluginPath(const QString& path) override { options_.preview.pluginPath = path; }
    QListWidget* CapabilityList() override { return nullptr; }
    QWidget* NotesBox() override { return nullptr; }
    ConsoleChoices* Console() override { return target_.Console(); }
    QString ChoosePluginFile(const QString&, const QString&) override { return QString(); }
    void ShowLoadError(const QString&) override {}

private:
    Settings& options_;
    OptionsTarget& target_;
    TicketPluginPage page_;
};

KaruteoApp::KaruteoApp() : KaruteoApp(Config{})
{
}

KaruteoApp::KaruteoApp(Config config)
    : config_(std::move(config)),
      clock_(config_.clock ? *config_.clock : SystemClock::Instance())
{
}

KaruteoApp::~KaruteoApp()
{
    // The panel shows the session, the tape and the entry, which hold the
    // others; they go first. The board takes its options dialog with it,
    // while the dialog's target is still there.
    pageTimer_.reset();
    consoleFocus_.reset();
    panelPlacement_.reset();
    storePlugin_.reset();
    panel_.reset();
    session_.reset();
    tape_.reset();
    entry_.reset();
    board_.reset();
}

QString KaruteoApp::AppTitle()
{
    return QStringLiteral("カルテオ");
}

void KaruteoApp::Trace(const QString& step)
{
    if (config_.trace)
        config_.trace(step);
}

void KaruteoApp::ShowMessage(const BoardMessage& message)
{
    if (config_.messages)
        config_.messages(message);
    else
        ShowBoardMessage(board_.get(), message);
}

void KaruteoApp::Start()
{
    if (started_)
        return;
    started_ = true;

    // The voice the tape's engine will start with.
    if (config_.useSettingsFile) {
        voice_ = VoiceFile::Read(VoiceFile::PathBeside(SettingsPathForReading()));
        pages_ = PageSettingsFile::Read(PageSettingsFile::PathBeside(SettingsPathForReading()));
    }

    // Before the first widget asks for a face by its Windows name.
    RegisterJapaneseFontSubstitutions();
    InstallJapaneseQtTexts();

    MediaCommandInterface* media = config_.media;
    if (!media) {
        mixer_ = std::make_unique<AudioMixer>();
        ownMedia_ = std::make_unique<MixerMediaCommands>(*mixer_, clock_);
        media = ownMedia_.get();
    }
    sound_ = std::make_unique<mdlSndAPI>(*media, clock_);
    board_ = std::make_unique<Form1>(clock_);
    if (!config_.paintWhileRunning)
        board_->setUpdatesEnabled(false);
    board_->SetMessageHook([this](const BoardMessage& m) { ShowMessage(m); });

    // The board window's load.
    Trace(QStringLiteral("CloseAllSounds"));
    sound_->CloseAllSounds();

    Trace(QStringLiteral("ClearFareCells"));
    board_->ClearFareCells();

    // The start-up defaults come from the store of the options; the options
    // dialog is made when it is first wanted (it is the largest window, and
    // nothing on the screen needs it before then). The engine and the panel
    // are made here, whose backlight buttons the options read. The panel's
    // own load waits until it is shown.
    Trace(QStringLiteral("ApplyStartupDefaults"));
    target_ = std::make_unique<BoardOptionsTarget>(*board_);
    {
        // The fixed date's default is the day the program starts.
        const QDate today = clock_.Now().date();
        optionsStore_.preview.fixedDate = OptionsStore::FixedDateText(today.year(), today.month(), today.day());
    }
    optionsView_ = std::make_unique<StoredOptions>(optionsStore_);
    // Until there is a dialog, the store loads the options' plug-in.
    storePlugin_ = std::make_unique<StorePlugin>(optionsStore_, *target_);
    panelPage_ = std::make_unique<OptionsPanelPage>(optionsStore_, *target_);
    board_->SetPanelOptions(panelPage_.get());
    const OptionsView& options = *optionsView_;
    entry_ = std::make_unique<RouteEntry>(*sound_, options);
    mdlTav_Tape::SpeechFactory speech = config_.speech;
    if (!speech) {
        // The program's voice plays on its own mixer; with a media layer
        // from outside there is no mixer to speak on.
        if (mixer_)
            speech = DesktopSpeechFactory(*mixer_, SettingsPathForReading(), voice_);
        else
            speech = [] { return std::unique_ptr<SpeechEngine>(); };
    }
    tape_ = std::make_unique<mdlTav_Tape>(options, *sound_, std::move(speech));
    session_ = std::make_unique<BoardSession>(*board_, options, *sound_, *tape_, *entry_, clock_);
    session_->SetPageSettings(&pages_);
    if (config_.turnPages) {
        // A tenth of a second is as close as anyone sees a page turn; the
        // session reads the time from the clock, so a late tick turns late
        // and no page is skipped.
        pageTimer_ = std::make_unique<QTimer>();
        pageTimer_->setInterval(100);
        QObject::connect(pageTimer_.get(), &QTimer::timeout, [this] { session_->TurnPageIfDue(); });
        pageTimer_->start();
    }
    if (config_.console) {
        WantFonts();
        panel_ = std::make_unique<frmCtl>(*entry_, *session_, tape_.get(), *board_, options, clock_,
                                          static_cast<PanelHost&>(*this));
        target_->SetPanel(panel_.get());
        board_->SetControlPanel(panel_.get());
    }
    board_->ApplyStartupDefaults(*panelPage_);

    if (panel_) {
        Trace(QStringLiteral("ShowPanel"));
        panel_->show();
        // Mapped now, not once the board is made and painted as well.
        WindowActivation::SendNow();

        Trace(QStringLiteral("RaisePanel"));
        panel_->raise();
    } else {
        // What the panel's load does for the engine.
        tape_->InitTape();
    }

    Trace(QStringLiteral("MoveBoard"));
    board_->move(0, 0);

    if (panel_) {
        Trace(QStringLiteral("MovePanel"));
        PlaceAtBottomRight(*panel_);
        panelPlacement_ = std::make_unique<PanelPlacement>(*panel_);
    }

    Trace(QStringLiteral("Outline"));
    board_->ApplyOutline();

    Trace(QStringLiteral("Repaint"));
    board_->show();
    board_->repaint();
    if (panel_) {
        // Shown last, the board would keep the activation the panel needs.
        consoleFocus_ = std::make_unique<ConsoleFocus>(*board_, *panel_);
        // A key pressed while the board is active is the console's too.
        panel_->keyboard().InstallOn(*board_);
        panel_->activateWindow();
    }

    Trace(QStringLiteral("LoadSettings"));
    WantFonts();
    if (config_.useSettingsFile)
        SettingsIo::LoadSettings(static_cast<SettingsHost&>(*this), SettingsPathForReading());

    // The device opens with the first sound; opening it takes a tenth of a
    // second on some machines, which the first key sound should not wait
    // for. Where a sound is set, it is opened now beside the shown windows.
    OpenSoundIfSet();
}

void KaruteoApp::WantFonts()
{
    if (const std::function<void()> wanted = std::exchange(config_.fontsWanted, {}))
        wanted();
}

void KaruteoApp::OpenSoundIfSet()
{
    if (mixer_ && optionsView_ && AnySoundSet(*optionsView_))
        mixer_->OpenInBackground();
}

bool KaruteoApp::SoundDeviceOpened() const
{
    return mixer_ && mixer_->DeviceOpened();
}

QString KaruteoApp::SettingsPathForReading() const
{
    return config_.settingsPath.isEmpty() ? ProgramPaths::SettingsFilePath() : config_.settingsPath;
}

// PanelHost

void KaruteoApp::SetBoardCaption(const QString& caption)
{
    board_->setWindowTitle(caption);
}

void KaruteoApp::SetBoardEnabled(bool enabled)
{
    board_->setEnabled(enabled);
}

void KaruteoApp::SetChimeiSpeed(qint16 speed)
{
    board_->ChimeiCtl->SetSpeed(speed);
}

void KaruteoApp::SetChimeiScrollStartWait(qint32 ms)
{
    board_->ChimeiCtl->SetScrollStartWait(ms);
}

void KaruteoApp::ApplyBacklight(int state)
{
    board_->ApplyBacklight(state);
}

frmOption* KaruteoApp::OptionsDialog()
{
    if (options_ || !config_.optionsDialog || !started_)
        return options_;
    // The board's own dialog: no task bar entry of its own, kept above its
    // owner and centred on it. Made from the store, it shows what the store
    // holds; the plug-in the store loaded is the dialog's from now on.
    options_ = new frmOption(optionsStore_, target_.get(), nullptr, &clock_, board_.get());
    options_->SetPageSettings(&pages_);
    options_->ShowPluginInUse();
    storePlugin_.reset();
    panelPage_->SetDialog(options_);
    return options_;
}

void KaruteoApp::ShowOptionsDialog()
{
    if (!OptionsDialog())
        return;
    // The board was disabled for the dialog, and with it the board's own
    // windows; the dialog itself must stay usable.
    options_->setEnabled(true);
    // Where it was left: shown again, a window the window manager had framed
    // comes back lower by its title bar each time.
    if (optionsPlace_)
        options_->move(*optionsPlace_);
    DialogRunner::Run(*options_);
    optionsPlace_ = options_->frameGeometry().topLeft();
    // A sound set just now: its first play need not wait for the device.
    OpenSoundIfSet();
}

void KaruteoApp::DeleteRgn()
{
    board_->DeleteRgn();
}

void KaruteoApp::CloseAllSounds()
{
    sound_->CloseAllSounds();
}

void KaruteoApp::SaveSettings()
{
    if (!config_.useSettingsFile)
        return;
    const QString path =
        config_.settingsPath.isEmpty() ? ProgramPaths::SettingsFilePathForWriting() : config_.settingsPath;
    SettingsIo::SaveSettings(static_cast<SettingsHost&>(*this), path);
    // In a file of its own, so the settings file keeps its layout; its
    // failure is shown as the settings file's is.
    PageSettingsFile::WriteFailure failure;
    if (!PageSettingsFile::Write(PageSettingsFile::PathBeside(path), pages_, &failure))
        ShowSettingsError(SettingsFailure{failure.code, failure.description}.MessageText());
}

void KaruteoApp::SaveVoiceSettings()
{
    if (!config_.useSettingsFile)
        return;
    const QString path =
        config_.settingsPath.isEmpty() ? ProgramPaths::SettingsFilePathForWriting() : config_.settingsPath;
    VoiceFile::WriteFailure failure;
    // The voice file's failure is shown as the settings file's is.
    if (!VoiceFile::Write(VoiceFile::PathBeside(path), voice_, &failure))
        ShowSettingsError(SettingsFailure{failure.code, failure.description}.MessageText());
}

void KaruteoApp::EndProgram()
{
    if (config_.endProgram)
        config_.endProgram();
    else
        QCoreApplication::exit(0);
}

// SettingsHost

CellFormat KaruteoApp::GetCellFormat(int cell) const
{
    const Tav_Degit& digit = *board_->Degit[cell];
    return {digit.Shift(), digit.ZeroMode(), digit.FillZero()};
}

void KaruteoApp::SetCellFormat(int cell, const CellFormat& format)
{
    Tav_Degit& digit = *board_->Degit[cell];
    digit.SetZeroMode(format.ZeroMode);
    digit.SetShift(format.Shift);
    digit.SetFillZero(format.FillZero);
}

void KaruteoApp::SetCellColors(int cell, quint32 back, quint32 unlit, quint32 lit)
{
    Tav_Degit& digit = *board_->Degit[cell];
    digit.SetBackColor(back);
    digit.SetBaseForeColor(unlit);
    digit.SetDegitForeColor(lit);
    digit.SetValue(QStringLiteral(" "));
}

void KaruteoApp::SetClockColors(int index, quint32 back, quint32 unlit, quint32 lit)
{
    Tav_Degit& digit = *board_->TimeDegit[index];
    digit.SetBackColor(back);
    digit.SetBaseForeColor(unlit);
    digit.SetDegitForeColor(lit);
}

void KaruteoApp::SetStopNameColors(const StopNameSettings& stopName)
{
    ChimeiCtl_DX& strip = *board_->ChimeiCtl;
    strip.SetBackColor(stopName.stopBackColor);
    strip.SetForeColor(stopName.stopForeColor);
    strip.SetTsugiwaMode(stopName.tsugiwaMode);
    strip.SetTsugiwaColor(stopName.tsugiwaColor);
    strip.SetTsugiwaBold(stopName.tsugiwaBold != 0);
    strip.SetTsugiwaFontMode(stopName.tsugiwaFontMode);
}

void KaruteoApp::GetOptionInfo(Settings& settings) const
{
    OptionsStore::CopyOptionBlocks(optionsStore_, settings);
}

std::optional<SettingsFailure> KaruteoApp::SetOptionInfo(const Settings& settings, int blocks)
{
    if (options_)
        return options_->SetOptionInfo(settings, blocks);
    return OptionsStore::Restore(optionsStore_, settings, blocks, [this](SettingsBlock block, bool whole) {
        if (!whole)
            return;
        if (block == SettingsBlock::BoardPanel)
            target_->ApplyBacklight(BacklightState(*target_));
        else if (block == SettingsBlock::Preview)
            storePlugin_->SetPlgin(optionsStore_.preview.pluginPath);
    });
}

void KaruteoApp::SetProp()
{
    ::SetProp(optionsStore_, *target_);
}

void KaruteoApp::ChangeOptions(const std::function<void(Settings&)>& change)
{
    change(optionsStore_);
    if (options_)
        options_->ShowOptions();
    OpenSoundIfSet();
}

qint32 KaruteoApp::SetPlgin(const QString& path)
{
    return options_ ? options_->SetPlgin(path) : storePlugin_->SetPlgin(path);
}

CustomColorTable KaruteoApp::GetCustomColors() const
{
    return optionsStore_.customColors;
}

void KaruteoApp::SetCustomColors(const CustomColorTable& table)
{
    optionsStore_.customColors = table;
    if (options_)
        options_->SetCustomColors(table);
}

ControlPanelState KaruteoApp::GetCtrlDataInfo() const
{
    if (!panel_)
        return {};
    return panel_->GetCtrlDataInfo();
}

std::optional<SettingsFailure> KaruteoApp::SetCtrlDataInfo(const ControlPanelState& state)
{
    if (!panel_) {
        // Read as the console reads it, so a program without one refuses
        // the same files and knows the late-night box the file sets.
        const auto zeroOrOne = [](qint16 value) { return value == 0 || value == 1; };
        if (!zeroOrOne(state.entryFrame) || !zeroOrOne(state.previewOpen) || !zeroOrOne(state.lateNightFare))
            return SettingsFailure::Refused();
        panelStateRead_ = state;
        return std::nullopt;
    }
    const std::optional<SettingsFailure> refused = panel_->SetCtrlDataInfo(state);
    KeepPanelReachable(*panel_);
    if (panelPlacement_)
        panelPlacement_->Keep(panel_->pos());
    return refused;
}

BoardPosition KaruteoApp::GetFormInfo() const
{
    return board_->GetFormInfo();
}

void KaruteoApp::SetFormInfo(const BoardPosition& position)
{
    board_->SetFormInfo(position);
    KeepBoardReachable(*board_);
}

void KaruteoApp::ShowSettingsError(const QString& text)
{
    ShowMessage({QMessageBox::NoIcon, AppTitle(), text});
}
