#pragma once

#include "BoardMessage.h"
#include "PageSettings.h"
#include "PanelHost.h"
#include "Settings.h"
#include "SettingsIo.h"
#include "Voice.h"
#include "mdlTav_Tape.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AudioMixer;
class QTimer;
class BoardOptionsTarget;
class BoardSession;
class Clock;
class ConsoleFocus;
class Form1;
class MediaCommandInterface;
class OptionsPanelPage;
class StoredOptions;
class RouteEntry;
class frmCtl;
class frmOption;
class mdlSndAPI;

// The running program: the board window, the options dialog, the sound
// channels, the route entry, the board session and the announcement tape,
// and the control panel that shows them, made and wired here. It owns the
// one store of the options, which the engine reads and the options dialog
// edits.
// Start() is the board window's load, which starts everything in its fixed
// order; the control panel's close box ends it.
class KaruteoApp final : private PanelHost, private SettingsHost {
public:
    struct Config {
        // The waits and the time; the system clock when null. Not owned.
        Clock* clock = nullptr;
        // The media commands of the sound channels; the sound device when
        // null. Not owned.
        MediaCommandInterface* media = nullptr;
        // Makes the tape's speech engine (null for no speech); when empty,
        // the program's own voice on the sound device.
        mdlTav_Tape::SpeechFactory speech;
        // Whether the settings file is read at start and written at exit,
        // and where it lies (the program's usual place when empty).
        bool useSettingsFile = true;
        QString settingsPath;
        // The settings file's error box; a modal box when empty.
        BoardMessageHook messages;
        // Told the name of each start-up step as it begins.
        std::function<void(const QString& step)> trace;
        // Whether a timer turns the board's pages of ticket numbers past 30;
        // a picture of one moment turns none.
        bool turnPages = true;
        // Ends the program; QCoreApplication::exit(0) when empty.
        std::function<void()> endProgram;
        // Whether the options dialog is made; a program that never shows it
        // (karuteo-snapshot) goes without, and "設定..." then does nothing.
        bool optionsDialog = true;
        // Called once, before the start-up asks for its first font (the
        // console's captions, or the settings file's box): the program waits
        // there for fonts prepared beside it (StartupFonts).
        std::function<void()> fontsWanted;
        // Whether the board paints itself as it changes. A picture taken at
        // the end (karuteo-snapshot) needs none of the paints before: the
        // board's updates stay off until the caller turns them on again.
        bool paintWhileRunning = true;
        // Whether the control panel is made. Without it (a board picture of
        // karuteo-snapshot) the engine runs with no view, which the caller
        // may give the session, and panel() must not be called.
        bool console = true;
    };

    KaruteoApp();
    explicit KaruteoApp(Config config);
    ~KaruteoApp() override;
    Q_DISABLE_COPY_MOVE(KaruteoApp)

    // The start-up, once.
    void Start();

    // Valid once Start() has run.
    Form1& board() { return *board_; }
    // The options dialog, made now if it was not made before; there is none
    // without Config::optionsDialog.
    frmOption& options() { return *OptionsDialog(); }
    // Whether the options dialog has been made.
    bool OptionsDialogMade() const { return options_ != nullptr; }
    // The options while the program runs.
    const Settings& optionsStore() const { return optionsStore_; }
    // Changes the options from outside the dialog (a tool, a test); the
    // dialog's copy follows. Nothing is applied to the board.
    void ChangeOptions(const std::function<void(Settings&)>& change);
    // Loads the ticket plug-in at `path` as the options' SetPlgin does: 0
    // when it is no plug-in, 2 when loaded.
    qint32 SetPlgin(const QString& path);
    // There is none without Config::console.
    frmCtl& panel() { return *panel_; }
    mdlSndAPI& sound() { return *sound_; }
    mdlTav_Tape& tape() { return *tape_; }
    RouteEntry& routeEntry() { return *entry_; }
    BoardSession& session() { return *session_; }
    // The voice adjustment read at start from beside the settings file and
    // left by the adjustment dialog; written beside it at exit.
    const VoiceSettings& KeptVoice() const { return voice_; }
    // How the board turns its pages of ticket numbers past 30: read at start
    // from beside the settings file, written beside it at exit.
    // Without a console: its block of the settings file as it was read.
    const ControlPanelState& PanelStateRead() const { return panelStateRead_; }
    const PageSettings& KeptPages() const { return pages_; }
    // Whether the program's own sound device has been opened (or is being
    // opened); a program that plays nothing never opens it.
    bool SoundDeviceOpened() const;

    // The title the settings file's error box carries.
    static QString AppTitle();

private:
    // The options dialog, made at its first use; null without
    // Config::optionsDialog or before Start().
    frmOption* OptionsDialog();
    // Opens the program's own sound device in the background where a sound
    // is set, so the first sound does not wait for it.
    void OpenSoundIfSet();
    void Trace(const QString& step);
    QString SettingsPathForReading() const;
    void WantFonts();
    void ShowMessage(const BoardMessage& message);

    // PanelHost
    void SetBoardCaption(const QString& caption) override;
    void SetBoardEnabled(bool enabled) override;
    void SetChimeiSpeed(qint16 speed) override;
    void SetChimeiScrollStartWait(qint32 ms) override;
    void ApplyBacklight(int state) override;
    void ShowOptionsDialog() override;
    void DeleteRgn() override;
    void CloseAllSounds() override;
    void SaveSettings() override;
    void SaveVoiceSettings() override;
    void EndProgram() override;

    // SettingsHost
    CellFormat GetCellFormat(int cell) const override;
    void SetCellFormat(int cell, const CellFormat& format) override;
    void SetCellColors(int cell, quint32 back, quint32 unlit, quint32 lit) override;
    void SetClockColors(int index, quint32 back, quint32 unlit, quint32 lit) override;
    void SetStopNameColors(const StopNameSettings& stopName) override;
    void GetOptionInfo(Settings& settings) const override;
    std::optional<SettingsFailure> SetOptionInfo(const Settings& settings, int blocks) override;
    void SetProp() override;
    CustomColorTable GetCustomColors() const override;
    void SetCustomColors(const CustomColorTable& table) override;
    ControlPanelState GetCtrlDataInfo() const override;
    std::optional<SettingsFailure> SetCtrlDataInfo(const ControlPanelState& state) override;
    BoardPosition GetFormInfo() const override;
    void SetFormInfo(const BoardPosition& position) override;
    void ShowSettingsError(const QString& text) override;

    class PanelPlacement;
    class StorePlugin;

    Config config_;
    Clock& clock_;
    bool started_ = false;
    VoiceSettings voice_;
    PageSettings pages_;
    ControlPanelState panelStateRead_;

    // In the order they are made; destroyed the other way round.
    std::unique_ptr<AudioMixer> mixer_;
    std::unique_ptr<MediaCommandInterface> ownMedia_;
    std::unique_ptr<mdlSndAPI> sound_;
    std::unique_ptr<Form1> board_;
    std::unique_ptr<BoardOptionsTarget> target_;
    Settings optionsStore_;
    std::unique_ptr<StoredOptions> optionsView_;
    frmOption* options_ = nullptr;  // the board's dialog: the board owns it
    // The plug-in of the options while there is no dialog to load it.
    std::unique_ptr<StorePlugin> storePlugin_;
    std::unique_ptr<OptionsPanelPage> panelPage_;
    std::unique_ptr<RouteEntry> entry_;
    std::unique_ptr<mdlTav_Tape> tape_;
    std::unique_ptr<BoardSession> session_;
    // Calls the session often, which turns a page when one is due.
    std::unique_ptr<QTimer> pageTimer_;
    std::unique_ptr<frmCtl> panel_;
    // Places the panel again once it is framed.
    std::unique_ptr<PanelPlacement> panelPlacement_;
    // Where the options dialog's frame was when it last closed.
    std::optional<QPoint> optionsPlace_;
    // Passes the board's activation on to the panel or the open box.
    std::unique_ptr<ConsoleFocus> consoleFocus_;
};
