#pragma once

#include "FareData.h"
#include "PageSettings.h"

#include <QString>

#include <memory>

class BoardView;
class Clock;
class OptionsView;
class PanelView;
class RouteEntry;
class SoundPlayer;
class TapeControl;
class TicketPreview;

// The running state of the fare board and the operations of the control
// panel that change it: リセット (ResetRoute), データ戻し/データ送り
// (StepData), 表示消去 (SetDisplayCleared), and the composition of the board
// for one record (DispData).
//
// Everything runs on the UI thread, but SetChimei and Clock::ProcessEvents
// let other handlers run, so any of these operations can run nested inside
// another. The session fields are written only where noted below, never
// across a yield, so a nested operation always finds them consistent.
class BoardSession {
public:
    static constexpr int kMaxSection = 300;
    static constexpr int kBack = 0;
    static constexpr int kForward = 1;

    // Without a console: its enabled states and preview go nowhere, no late
    // fare and no company is chosen, until SetPanel attaches one.
    BoardSession(BoardView& board, const OptionsView& options, SoundPlayer& sound, TapeControl& tape,
                 const RouteEntry& entry, Clock& clock);
    BoardSession(BoardView& board, PanelView& panel, const OptionsView& options, SoundPlayer& sound, TapeControl& tape,
                 TicketPreview& preview, const RouteEntry& entry, Clock& clock);
    ~BoardSession();
    BoardSession(const BoardSession&) = delete;
    BoardSession& operator=(const BoardSession&) = delete;

    // The console that shows this session and is asked for its choices; null
    // detaches it. Not owned.
    void SetPanel(PanelView* panel, TicketPreview* preview);

    // The リセット button of Frame1(source): 0 the list frame, 1 the keypad.
    // Refusals and failures are shown in a plain message box; a refused reset
    // leaves the table, the position and the board on the previous route.
    void ResetRoute(int source);
    // 0 back, 1 forward. At either end it does nothing at all.
    void StepData(int direction);
    // Check1 changed: true when the toggle is down.
    void SetDisplayCleared(bool cleared);
    // Composes the board for record n (1-based). Throws EngineError::overflow()
    // when a late-night fare does not fit 16 bits; cells written before stay.
    void DispData(int n);
    // After the options dialog: the stop name is set again so that its
    // display restarts with the new options. A cleared display stays blank;
    // its release draws the board.
    void RedrawStopName();

    // Ticket numbers past the 30 cells (TicketPages). Every composition
    // shows page 1; TurnPageIfDue, called often by a timer of the program,
    // turns to the next page once a page has been shown for the settings'
    // seconds, and back to page 1 after the last. A page shows the fares of
    // the record last composed.
    //
    // The settings read at each turn; not owned. Null, the default, turns
    // every 3 seconds.
    void SetPageSettings(const PageSettings* settings) { pageSettings_ = settings; }
    // The pages in force: the settings given, else the defaults.
    PageSettings pageSettings() const { return pageSettings_ ? *pageSettings_ : PageSettings{}; }
    void TurnPageIfDue();
    // Shows `page` now, as a turn would; false (and nothing changed) when no
    // board is composed, the display is cleared or the route has no such
    // page. A late-night overflow is shown in the plain box, and the pages
    // stop turning until the next composition.
    bool ShowPage(int page);
    // The pages the loaded route needs: 1 unless it issues a ticket number
    // above 30. Written with the table by a successful reset.
    int PageCount() const { return pageCount_; }
    // The page the cells and labels show now.
    int ShownPage() const { return shownPage_; }

    // Written at the start of every reset, also one that then fails.
    const QString& routeText() const { return routeText_; }
    qint16 section() const { return section_; }
    // 0-based; written with the table by a successful reset and by a step.
    qint16 currentIndex() const { return currentIndex_; }
    // The ticket date kept by the last successful reset.
    const QString& routeSetDate() const { return routeSetDate_; }
    // Counts the resets that loaded a route, so a caller can tell a refused one.
    int routesLoaded() const { return routesLoaded_; }
    const FareData& fareData() const { return *fareData_; }
    const FareRecord& currentRecord() const { return fareData_->row(currentIndex_ + 1); }
    bool displayCleared() const { return displayCleared_; }

    // The section a text gives: decimal digits, empty 0; 0 becomes 1 and
    // anything above 300 becomes 300.
    static qint16 SectionFromText(const QString& text);
    // The route number without leading zeros: "" gives "0", "00012" "12".
    static QString RouteStem(const QString& routeText);

private:
    void LoadRoute(const QString& fareFolder, const QString& announceFolder, const QString& stem);
    void ShowFailure(const QString& description);
    void ComposeReporting(int n);
    void DrawStopName(const QString& name, bool firstRecord, int mode);
    void ComposeCells(const FareRecord& record, int n, int page);
    int Fare(const FareRecord& record, int column, bool lateNight) const;
    void ShowLabelPage(int page);
    void TurnTo(int page);

    class NoPanel;

    BoardView& board_;
    std::unique_ptr<NoPanel> noPanel_;
    PanelView* panel_;
    const OptionsView& options_;
    SoundPlayer& sound_;
    TapeControl& tape_;
    TicketPreview* preview_;
    const RouteEntry& entry_;
    Clock& clock_;

    QString routeText_;
    int routesLoaded_ = 0;
    qint16 section_ = 1;
    qint16 currentIndex_ = 0;
    QString routeSetDate_;
    std::unique_ptr<FareData> fareData_;
    bool displayCleared_ = false;
    const PageSettings* pageSettings_ = nullptr;
    int pageCount_ = 1;
    int shownPage_ = 1;
    // Set once a composition has written its cells, until the next reset
    // replaces the table or a page fails: only then may a page turn.
    bool pagesLive_ = false;
    int composedRecord_ = 1;
    qint64 pageShownAt_ = 0;
    // Count the compositions and display-clear changes begun, so that one
    // resumed after a yield can tell that a later one has taken the board.
    quint64 compositions_ = 0;
    quint64 displayChanges_ = 0;
};
