#pragma once

#include "TicketPages.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

struct BuiltRoute;
struct ConvertOptions;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;

// "GTFSデータから取り込み": opens a GTFS or GTFS-JP feed (a .zip or a
// folder), lists its routes as `karuteo-gtfs routes` does, and converts the
// chosen one into N.hy3 in the fare folder and Ntp.csv in the announcement
// folder, N proposed from the route's short name and editable. Accepted once
// both files are written.
//
// Reading the feed, checking each route's fares and converting the chosen
// one run on a thread of their own, with a progress bar and 中止, so the
// console stays responsive; a task stopped or left by closing the dialog
// writes nothing.
class GtfsImportDialog : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GtfsImportDialog)

public:
    // Columns of the route list, in the order of `karuteo-gtfs routes`, then
    // what the board will not show of the route.
    enum Column { RouteId, Number, ShortName, LongName, Direction, Trips, Stops, FirstStop, LastStop, Note, kColumns };

    // A column sized to its contents stays within this; the user may widen it.
    static constexpr int kMaxColumnWidth = 220;

    // Empty folders are the current folder, as for the reset.
    GtfsImportDialog(const QString& fareFolder, const QString& announceFolder, QWidget* parent = nullptr);
    ~GtfsImportDialog() override;

    // Starts reading the feed and checking its routes; feedRead tells how it
    // went, unless it is stopped first. On failure the list is empty and the
    // message line says why. Also what the two open buttons and Enter in the
    // feed field do.
    void OpenFeed(const QString& path);
    // A feed is being read or a route converted.
    bool busy() const { return task_ != nullptr; }

    // Where the choosers open: the folder that held the last feed read, for
    // as long as the program runs.
    static QString LastFeedFolder();

    // The fare warnings of a route as the console's user reads them, a line
    // each: the tools' FareWarnings in Japanese. With the board's page
    // settings, ticket numbers past 30 that the pages show are no warning.
    static QStringList WarningsInJapanese(const BuiltRoute& route,
                                          const PageSettings& pages = TicketPages::kPageOneOnly);
    // The board's ticket-number pages, which decide what it shows of a route
    // (page 1 alone until this is called).
    void SetPageSettings(const PageSettings& pages) { pages_ = pages; }

    // After acceptance: the route number written and what the conversion
    // reported (the summary lines, then the fare warnings and the feed's).
    int importedNumber() const { return importedNumber_; }
    const QStringList& report() const { return report_; }
    // The route written has fare warnings (the user took it knowing them).
    bool warned() const { return warned_; }

    QLineEdit* feedPath = nullptr;
    QPushButton* zipButton = nullptr;
    QPushButton* folderButton = nullptr;
    QTreeWidget* routeList = nullptr;
    QLineEdit* numberEdit = nullptr;
    QLabel* message = nullptr;
    QProgressBar* progress = nullptr;
    QPushButton* stopButton = nullptr;
    QPushButton* importButton = nullptr;
    QPushButton* cancelButton = nullptr;

    // Texts the user reads where the dialog waits for a number.
    static constexpr const char* kNumberPlaceholder = "数字 1～99999";
    static constexpr const char* kNeedsNumber = "系統番号を入れると取り込めます";

    // Called on a task's thread before its work, when set: a test holds a
    // task there to see the dialog while it works.
    static inline std::function<void()> beforeTaskForTest;
    // The same for the check of the routes' fares.
    static inline std::function<void()> beforeCheckForTest;

signals:
    // A feed was read (ok) or refused; not sent when the reading is stopped.
    void feedRead(bool ok);
    // A task ended or was stopped: the dialog takes input again.
    void idle();
    // Every route of the feed read has its mark in the 注意 column.
    void routesChecked();

private:
    struct Task;
    struct SharedFeed;

    void ChooseZip();
    void ChooseFolder();
    void PathEntered();
    void RouteChosen();
    void Import();
    void UpdateImportButton();
    // What the number field waits for, when the route's name gives none.
    QString numberHint() const;
    void StartTask(const std::shared_ptr<Task>& task, const QString& what);
    // `work` on a thread of its own (after a test's `hold`), then `done` here
    // once it has finished; the thread deletes itself.
    void RunBeside(const std::function<void()>& hold, std::function<void()> work, std::function<void()> done);
    void EndTask();
    void Stop();
    void ShowProgress();
    void FeedTaskDone(const std::shared_ptr<Task>& task);
    void CheckDone(const std::shared_ptr<Task>& check);
    void StopCheck();
    // The marks the check has found so far into the list; how many there are.
    int ApplyMarks();
    // The message line of the feed read, with what `check` found when given.
    void ShowFeedMessage(const Task* check);
    void StartConvert(const ConvertOptions& options, int number);
    void ConvertTaskDone(const std::shared_ptr<Task>& task, int number);
    void reject() override;

    QString fareFolder_;
    QString announceFolder_;
    PageSettings pages_ = TicketPages::kPageOneOnly;
    std::shared_ptr<SharedFeed> feed_;
    std::shared_ptr<Task> task_;   // reading or converting: the dialog waits
    std::shared_ptr<Task> check_;  // checking the routes' fares, beside the list
    int marksShown_ = 0;
    int routeCount_ = 0;
    QStringList feedWarnings_;
    bool userChose_ = false;
    bool choosing_ = false;
    QTimer* progressTimer_ = nullptr;
    QString lastHint_;
    int importedNumber_ = 0;
    QStringList report_;
    bool warned_ = false;
};
