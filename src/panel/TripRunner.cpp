/*
 * Ties the timetable dialog to the panel. Open finds and reads the timetable, then creates the
 * dialog with this object as its driver; the run calls back into the TripDriver methods, which act
 * on the panel's own session, tape and window title. The panel's driving controls call EndRun, so
 * a manual step and a timed one do not mix.
 */
#include "TripRunner.h"

#include "BoardSession.h"
#include "DialogRunner.h"
#include "OptionsView.h"
#include "TripRunDialog.h"
#include "TripStep.h"
#include "frmCtl.h"

#include <QFileInfo>
#include <QMessageBox>

TripRunner::TripRunner(frmCtl& panel, const OptionsView& options, Clock& clock)
    : QObject(&panel),
      panel_(panel),
      options_(options),
      clock_(clock),
      title_(panel.windowTitle())
{
}

TripRunner::~TripRunner()
{
    // The dialog goes with the panel; its run must not call back into it.
    delete dialog_;
}

QString TripRunner::TimetablePath() const
{
    const RouteEntry& entry = panel_.routeEntry();
    const QString stem = BoardSession::RouteStem(entry.ReadRouteEntry(entry.frontFrame()).routeText);
    const QString path = TripTimetable::PathFor(options_.AnnounceFolder(), stem);
    return QFileInfo(path).isFile() ? path : QString();
}

void TripRunner::Open()
{
    // WA_DeleteOnClose deletes the dialog when it is closed and the QPointer then turns null, so
    // the next call reads the timetable file afresh.
    if (dialog_) {
        dialog_->show();
        dialog_->raise();
        dialog_->activateWindow();
        return;
    }
    const QString path = TimetablePath();
    if (path.isEmpty())
        return;
    const TripTimetable timetable = TripTimetable::Read(path);
    if (!timetable.ok()) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("カルテオ"),
                        QStringLiteral("時刻表を読めません。\n%1").arg(timetable.error), QMessageBox::Ok, &panel_);
        DialogRunner::Run(box);
        return;
    }
    // Takes the fixed ending off the file name: 12tt.csv gives 12.
    const QString stem = QFileInfo(path).fileName().chopped(int(qstrlen("tt.csv")));
    const QString caption =
        QStringLiteral("%1 系統　%2 → %3").arg(stem, timetable.stopNames.first(), timetable.stopNames.last());
    dialog_ = new TripRunDialog(timetable, caption, *this, clock_, &panel_);
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    dialog_->setWindowFlag(Qt::Window);
    dialog_->show();
}

void TripRunner::EndRun()
{
    if (dialog_)
        dialog_->StopRun();
}

bool TripRunner::Running() const
{
    return dialog_ && dialog_->Running();
}

bool TripRunner::ResetForTrip()
{
    BoardSession& session = panel_.session();
    // A refused reset shows only as an unchanged load count, so the count is taken before the
    // call.
    const int before = session.routesLoaded();
    session.ResetRoute(panel_.routeEntry().frontFrame());
    return session.routesLoaded() != before;
}

void TripRunner::StepForTrip()
{
    TripStep(panel_.tape(), panel_.session());
}

void TripRunner::ShowTripTime(const QString& time)
{
    // Starts from the title saved at construction, so successive times replace each other instead
    // of piling up.
    panel_.setWindowTitle(QStringLiteral("%1　運行 %2").arg(title_, time));
}

void TripRunner::TripEnded()
{
    panel_.setWindowTitle(title_);
}
