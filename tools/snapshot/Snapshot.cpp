#include "Snapshot.h"

#include "BoardLayout.h"
#include "BoardSession.h"
#include "ChimeiCtl_DX.h"
#include "Clock.h"
#include "DialogRunner.h"
#include "Form1.h"
#include "GraphicalButton.h"
#include "KaruteoApp.h"
#include "MediaCommandInterface.h"
#include "PanelView.h"
#include "RouteEntry.h"
#include "Rz4.h"
#include "SpeechEngine.h"
#include "TicketPages.h"
#include "TripRun.h"
#include "TripStep.h"
#include "TripTimetable.h"
#include "frmCtl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>

static_assert(SnapshotArgs::kMaxPage == TicketPages::kMaxPages);

namespace {

// The lamp test and every other pause are skipped; events still run, so
// everything the windows do on the way happens as it would.
class InstantClock final : public Clock {
public:
    InstantClock() { started_.start(); }
    void ProcessEvents() override { QCoreApplication::processEvents(); }
    void Sleep(int) override {}
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
    qint64 MonotonicMs() const override { return started_.elapsed(); }

private:
    QElapsedTimer started_;
};

// The sound channels' commands, carried out by nobody.
class SilentMedia final : public MediaCommandInterface {
public:
    int SendCommand(const QString&) override { return 0; }
};

// What a board picture needs of the console, without its window: the
// late-night box as asked, and the reset's refusals kept instead of shown.
class HeadlessConsole final : public PanelView {
public:
    HeadlessConsole(bool lateNight, QStringList& messages) : lateNight_(lateNight), messages_(messages) {}
    void SetStepButtonsEnabled(bool) override {}
    void SetDisplayClearEnabled(bool) override {}
    void SetEntryFramesEnabled(bool) override {}
    void SetTapeFrameEnabled(bool) override {}
    void SetFrame6Enabled(bool) override {}
    bool LateNightChecked() const override { return lateNight_; }
    int CompanyIndex() const override { return -1; }
    void ShowMessage(const QString& text) override { messages_ << text; }

private:
    bool lateNight_;
    QStringList& messages_;
};

// The console's keypad: its window's buttons, or the route entry its
// handlers call.
void Type(frmCtl* panel, RouteEntry& entry, int key, const QString& digits)
{
    const auto press = [&](int k) {
        if (panel)
            panel->CommandButton1[size_t(k)]->click();
        else
            entry.CommandButton1_Click(k);
    };
    press(key);
    for (const QChar digit : digits)
        press(digit.digitValue());
}

QImage Enlarged(const QImage& picture, int scale)
{
    if (scale <= 1)
        return picture;
    return picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The ticket preview on, with the plug-in loaded as the chooser loads it,
// and opened on the panel.
bool UsePlugin(KaruteoApp& app, frmCtl* panel, const SnapshotArgs& args, QString* failure)
{
    app.ChangeOptions([](Settings& options) { options.preview.usePreview = 1; });
    const QString path = QFileInfo(args.plugin).absoluteFilePath();
    if (panel)
        panel->Combo1->clear();
    if (app.SetPlgin(path) == 0) {
        *failure =
            QStringLiteral("karuteo-snapshot: %1 is no ticket plug-in: %2").arg(args.plugin, Rz4PluginError(path));
        return false;
    }
    app.ChangeOptions([&](Settings& options) { options.preview.pluginPath = path; });
    if (args.company > 0) {
        const int companies =
            panel ? panel->Combo1->count() : static_cast<int>(RZ4_GetCorpList(path).value_or(QStringList()).size());
        if (args.company > companies) {
            *failure = QStringLiteral("karuteo-snapshot: the plug-in lists %1 companies, not %2")
                           .arg(companies)
                           .arg(args.company);
            return false;
        }
        if (panel)
            panel->Combo1->setCurrentIndex(args.company - 1);
    }
    if (panel && !panel->Check4->isChecked())
        panel->Check4->click();
    return true;
}

// The steps a run of the trip has made by args.at, made as the run makes them.
bool StepTrip(KaruteoApp& app, const SnapshotArgs& args, QString* failure)
{
    const QString folder = app.optionsStore().folders.announceFolder;
    const QString stem = BoardSession::RouteStem(args.route);
    const QString path = TripTimetable::PathFor(folder, stem);
    const TripTimetable timetable = TripTimetable::Read(path);
    if (!timetable.ok()) {
        *failure = QStringLiteral("karuteo-snapshot: no timetable of route %1: %2").arg(stem, timetable.error);
        return false;
    }
    const int index = timetable.Find(args.trip);
    if (index < 0) {
        *failure = QStringLiteral("karuteo-snapshot: %1 has no trip %2").arg(QFileInfo(path).fileName(), args.trip);
        return false;
    }
    const TripSchedule schedule(timetable.trips[index]);
    const int steps = schedule.StepsAt(args.at);
    for (int i = 0; i < steps; ++i)
        TripStep(&app.tape(), app.session());
    return true;
}

}  // namespace

namespace Snapshot {

std::optional<Pictures> Take(const SnapshotArgs& args, QString* failure, const std::function<void()>& fontsWanted)
{
    QString ignored;
    if (!failure)
        failure = &ignored;

    InstantClock clock;
    QStringList messages;
    KaruteoApp::Config config;
    config.clock = &clock;
    // A picture plays nothing: no sound device is opened, even for a route
    // whose set sound the settings name.
    SilentMedia media;
    config.media = &media;
    config.speech = [] { return std::unique_ptr<SpeechEngine>(); };
    config.useSettingsFile = !args.settingsFile.isEmpty();
    // The page asked for, however long the run takes.
    config.turnPages = false;
    if (config.useSettingsFile) {
        // The start-up says nothing about a missing file; here it was asked for.
        if (!QFileInfo(args.settingsFile).isFile()) {
            *failure = QStringLiteral("karuteo-snapshot: no settings file at %1").arg(args.settingsFile);
            return std::nullopt;
        }
        config.settingsPath = QFileInfo(args.settingsFile).absoluteFilePath();
    }
    // The settings file's error box; the file itself is written only by the
    // panel's shutdown, which never runs here.
    config.messages = [&](const BoardMessage& message) { messages << message.text; };
    // The board is drawn from the options alone; no dialog is shown.
    config.optionsDialog = false;
    // The console's window only for a picture of it.
    config.console = !args.consoleOut.isEmpty() || !args.screenOut.isEmpty();
    // The board is drawn once, when it is taken.
    config.paintWhileRunning = false;
    config.fontsWanted = fontsWanted;
    KaruteoApp app(config);
    app.Start();
    if (!messages.isEmpty()) {
        *failure = messages.join(QLatin1Char('\n'));
        return std::nullopt;
    }

    frmCtl* panel = config.console ? &app.panel() : nullptr;
    // The late-night box as the settings file left it, and as asked.
    HeadlessConsole headless(args.lateNight || app.PanelStateRead().lateNightFare == 1, messages);
    if (!panel)
        app.session().SetPanel(&headless, nullptr);
    if (!args.fareFolder.isEmpty())
        app.ChangeOptions([&](Settings& options) { options.folders.fareFolder = args.fareFolder; });
    if (!args.plugin.isEmpty() && !UsePlugin(app, panel, args, failure))
        return std::nullopt;
    if (panel) {
        if (args.lateNight && !panel->Check2->isChecked())
            panel->Check2->click();
        panel->Option4[size_t(args.backlight)]->click();
    } else
        app.board().ApplyBacklight(int(args.backlight));

    // A run with no announcement folder set takes the timetable and the
    // announcements from beside the fare data, where a converted route's are.
    if (!args.trip.isEmpty() && app.optionsStore().folders.announceFolder.isEmpty())
        app.ChangeOptions([](Settings& options) { options.folders.announceFolder = options.folders.fareFolder; });

    // The keypad to the front, as an operator brings it before typing on it.
    RouteEntry& entry = app.routeEntry();
    if (entry.frontFrame() != RouteEntry::kKeypadFrame)
        entry.Frame1_DblClick(entry.frontFrame());
    Type(panel, entry, 10, args.route);
    if (!args.section.isEmpty())
        Type(panel, entry, 11, args.section);

    // The reset's refusals come as a message box, read here instead of shown.
    {
        DialogRunner::Scoped answer([&](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog))
                messages << box->text();
            return int(QDialog::Rejected);
        });
        BoardSession& session = app.session();
        if (panel)
            panel->Command1[1]->click();
        else
            session.ResetRoute(1);
        if (messages.isEmpty() && !args.trip.isEmpty()) {
            if (!StepTrip(app, args, failure))
                return std::nullopt;
        } else if (messages.isEmpty()) {
            for (int i = 0; i < args.forward; ++i)
                panel ? panel->Command2[1]->click() : session.StepData(1);
            for (int i = 0; i < args.back; ++i)
                panel ? panel->Command2[0]->click() : session.StepData(0);
        }
        // A late-night fare too large to double comes as the box too.
        if (messages.isEmpty() && args.page != 1 && !session.ShowPage(args.page) && messages.isEmpty()) {
            const int pages = session.PageCount();
            messages << QStringLiteral("karuteo-snapshot: route %1 shows its ticket numbers in %2 page%3, not %4")
                            .arg(args.route)
                            .arg(pages)
                            .arg(pages == 1 ? "" : "s")
                            .arg(args.page);
        }
    }
    if (!messages.isEmpty()) {
        *failure = messages.join(QLatin1Char('\n'));
        return std::nullopt;
    }

    Form1& board = app.board();
    board.setUpdatesEnabled(true);
    QImage boardPicture = board.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A scrolling name is shown from its start, as it stands before it moves.
    if (board.ChimeiCtl->IsScrolling()) {
        QPainter painter(&boardPicture);
        painter.drawImage(BoardLayout::stopNameStrip.topLeft(), board.ChimeiCtl->StillPicture());
    }
    if (!panel)
        return Pictures{Enlarged(boardPicture, args.scale), QImage(), QImage()};
    const QImage consolePicture = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);

    QImage screen(SnapshotArgs::kScreenWidth, SnapshotArgs::kScreenHeight, QImage::Format_RGB32);
    screen.fill(Qt::black);
    {
        QPainter painter(&screen);
        painter.drawImage(QPoint(0, 0), boardPicture);
        painter.drawImage(QPoint(screen.width() - consolePicture.width(), screen.height() - consolePicture.height()),
                          consolePicture);
    }

    return Pictures{Enlarged(boardPicture, args.scale), Enlarged(consolePicture, args.scale),
                    Enlarged(screen, args.scale)};
}

}  // namespace Snapshot
