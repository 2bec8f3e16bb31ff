#pragma once

#include "ConsoleChoices.h"
#include "PanelView.h"
#include "RouteEntry.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "TapeView.h"
#include "TicketPreview.h"

#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class BoardSession;
class BoardView;
class Clock;
class ConsoleKeyboard;
class DigitList;
class GraphicalButton;
class OptionsView;
class PanelFrame;
class PanelHost;
class PreviewPicture;
class RouteMenu;
class TripRunner;
class QAbstractButton;
class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QMenu;
class QScrollBar;
class QCheckBox;
class QKeyEvent;
class mdlTav_Tape;

// The control panel "集中操作盤", the operator's console: route and section
// entry, リセット, データ戻し/データ送り, 表示消去, the backlight, the late-night
// fare, the stop-name strip's speed and pause, the announcement tape, the
// ticket preview, the options and the version box. It shows the route entry,
// the board session and the tape it is given, and passes its clicks on to
// them; closing it ends the program.
class frmCtl : public QWidget,
               public PanelView,
               public TicketPreview,
               public TapeView,
               public ConsoleChoices,
               private RouteEntryView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmCtl)

public:
    static constexpr int kKeys = 12;
    // Window widths in pixels: the collapsed design width, the width with the
    // preview open and the width after the preview was closed again.
    static constexpr int kDesignWidth = 5295 / 15;
    static constexpr int kDesignHeight = 2595 / 15;
    static constexpr int kPreviewOpenWidth = 9000 / 15;
    static constexpr int kPreviewClosedWidth = 5385 / 15;

    // The panel becomes the view of `entry`, `session` and `tape` until it
    // is destroyed; they must outlive it. A null tape leaves the tape frame
    // disabled as "音合使用不可".
    frmCtl(RouteEntry& entry, BoardSession& session, mdlTav_Tape* tape, BoardView& board, const OptionsView& options,
           Clock& clock, PanelHost& host, QWidget* parent = nullptr);
    ~frmCtl() override;

    mdlTav_Tape* tape() const { return tape_; }

    // The name in the board's title and the version box; by default the
    // program's file name without extension.
    void SetProgramName(const QString& name) { programName_ = name; }
    const QString& programName() const { return programName_; }
    static QString ProgramName();

    BoardSession& session() { return session_; }
    const RouteEntry& routeEntry() const { return entry_; }
    // The right-click menu of the entry frames: the fare folder's routes.
    RouteMenu* routeMenu() const { return routeMenu_; }
    // A trip run by its timetable, which the driving controls end.
    TripRunner* tripRunner() const { return tripRunner_; }
    // The twelve rounded key outlines made at load; empty once released.
    const std::array<QRegion, kKeys>& keyRegions() const { return keyRegions_; }
    // The rounded outline of one keypad key, in key pixels.
    static QRegion KeyOutline();
    // The console's keys; on the panel's own window from its first show on.
    ConsoleKeyboard& keyboard() const { return *keyboard_; }
    // The console's keys (ConsoleKeys) acting on its buttons; true when the
    // key was the console's, pressed or ignored by a disabled button.
    bool ConsoleKey(const QKeyEvent& event);

    // Runs once: at the first show, or earlier when called.
    void Form_Load();
    // The close box: asks, and on Yes shuts everything down and ends the
    // program. False when the panel stays open.
    bool Form_QueryUnload();

    void Command1_Click(int index);
    void Command2_Click(int index);
    void Check1_Click();
    void CommandButton1_Click(int k);
    void List2_Click(int index);
    void List3_Click(int index);
    void Frame1_DblClick(int index);
    void Option4_Click(int index);
    void HScroll1_Change(int index);
    void Check4_Click();
    void Command4_Click();
    void Command8_Click();
    void picSeirikenPrev_MouseDown(Qt::MouseButton button, const QPoint& globalPos);
    void MnuHideCopy_Click();
    void cmdTapeNext_Click();
    void cmdTapeBack_Click();
    void cmdTapeStop_Click();
    void cmdTapeSet_Click();

    // The version box's text, lines ended by CR LF.
    QString VersionText() const;

    // The settings file's block of the panel. A check box's value other
    // than 0 or 1, or an entry frame other than 0 or 1, is refused as the
    // options' values are: what came before it stays, nothing after it is set.
    ControlPanelState GetCtrlDataInfo() const;
    std::optional<SettingsFailure> SetCtrlDataInfo(const ControlPanelState& state);

    // ConsoleChoices, what the options dialog needs of the panel: the
    // backlight button that is chosen, the company list Combo1 it fills and
    // the preview it sizes.
    QStringList CompanyNames() const override;
    int ChosenCompany() const override;
    void SetCompanies(const QStringList& names, int chosen) override;
    bool BacklightSelected(int index) const override;
    void ResizePreview(int width, int height) override;

    // PanelView
    void SetStepButtonsEnabled(bool enabled) override;
    void SetDisplayClearEnabled(bool enabled) override;
    void SetEntryFramesEnabled(bool enabled) override;
    void SetTapeFrameEnabled(bool enabled) override;  // also TapeView's
    void SetFrame6Enabled(bool enabled) override;
    bool LateNightChecked() const override;
    int CompanyIndex() const override;
    void ShowMessage(const QString& text) override;

    // TicketPreview
    void ClearPreview() override;
    void DrawTicket(const TicketRequest& request) override;
    void RefreshPreview() override;

    // TapeView
    void SetTapeButtonsEnabled(bool enabled) override;
    void SetTapeCaption(const QString& caption) override;
    QObject* TapeDialogOwner() override;

    // The controls, by their names; arrays are indexed as the names are.
    std::array<PanelFrame*, 2> Frame1{};
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    std::array<DigitList*, RouteEntry::kRouteLists> List2{};
    QWidget* Picture1 = nullptr;
    std::array<DigitList*, RouteEntry::kSectionLists> List3{};
    std::array<GraphicalButton*, 2> Command1{};
    QLabel* Label9 = nullptr;
    std::array<QLabel*, 3> Label2{};
    std::array<GraphicalButton*, kKeys> CommandButton1{};

    GraphicalButton* Check1 = nullptr;
    std::array<GraphicalButton*, 2> Command2{};

    PanelFrame* grpTav_Tape = nullptr;
    GraphicalButton* cmdTapeBack = nullptr;
    GraphicalButton* cmdTapeNext = nullptr;
    GraphicalButton* cmdTapeStop = nullptr;
    GraphicalButton* cmdTapeSet = nullptr;

    PanelFrame* Frame2 = nullptr;
    std::array<GraphicalButton*, 3> Option4{};
    QButtonGroup* Option4Group = nullptr;

    PanelFrame* Frame6 = nullptr;
    std::array<QLabel*, 2> Label3{};
    std::array<QScrollBar*, 2> HScroll1{};
    std::array<QLabel*, 2> Label1{};
    QCheckBox* Check2 = nullptr;

    GraphicalButton* Command4 = nullptr;
    GraphicalButton* Command8 = nullptr;
    GraphicalButton* Check4 = nullptr;
    QLabel* Label4 = nullptr;
    PreviewPicture* picSeirikenPrev = nullptr;
    QComboBox* Combo1 = nullptr;
    QMenu* MnuHide = nullptr;
    QAction* MnuHideCopy = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // RouteEntryView
    void ShowRouteDisplay(const QString& digits) override;
    void ShowSectionDisplay(const QString& digits) override;
    void BringFrameToFront(int frame) override;

    static inline const QString kPreviewClosedTip = QStringLiteral("整理券プレビューを開きます");
    static inline const QString kPreviewOpenTip = QStringLiteral("整理券プレビューを隠します");

    // The window's colours, faces and size, and every control in it.
    void BuildControls();
    void BuildListFrame();
    void BuildKeypadFrame();
    void BuildDrivingControls();
    void BuildTapeFrame();
    void BuildBacklightFrame();
    void BuildFrame6();
    void BuildPreview();
    void Connect();
    void SetWidth(int width);
    void SetKeyTips();
    // A click on `button` by its key: only where a click could land.
    void PressByKey(QAbstractButton* button);
    // The panel active again once a dialog it opened has closed.
    void ActivateAgain();
    // The focus back on the control that lost it by being disabled, once
    // that control can take it again and no control has it.
    void RestoreFocus();
    // The operator drives by hand again: a trip run ends.
    void EndTripRun();

    RouteEntry& entry_;
    BoardSession& session_;
    mdlTav_Tape* tape_;
    BoardView& board_;
    const OptionsView& options_;
    Clock& clock_;
    PanelHost& host_;
    RouteMenu* routeMenu_ = nullptr;
    TripRunner* tripRunner_ = nullptr;
    ConsoleKeyboard* keyboard_ = nullptr;
    std::array<QRegion, kKeys> keyRegions_;
    QString programName_;
    bool loaded_ = false;
    // Set while the closing question is open and from Yes on, so that a
    // second close request (one arriving in a yield) asks nothing.
    bool closing_ = false;
    QPointer<QWidget> focusLost_;
};
