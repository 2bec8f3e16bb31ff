/*
 * Builds a full route file in a temporary folder, starts the program on it and times presses of
 * the reset button. The constructor does the set-up once: it writes the file, starts the program,
 * sets the fare folder and types the route number. ResetOnce() then clicks, reads the timer and
 * checks the outcome through the session, so a press that loaded the wrong route gives no figure.
 * A write error is kept and makes each press fail before the click.
 */
#include "ResetMeasurement.h"

#include "BoardSession.h"
#include "DialogRunner.h"
#include "FareFile.h"
#include "Form1.h"
#include "GraphicalButton.h"
#include "KaruteoApp.h"
#include "frmCtl.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>

namespace {

constexpr int kRouteKey = 10;
constexpr int kKeypadFrame = 1;
constexpr int kForward = 1;

// Lets the windows finish what they were doing (showing, repainting) so one
// press does not pay for the one before.
void Settle()
{
    // The 50 ms is a ceiling: the call returns sooner once no events are pending.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

}  // namespace

QList<FareRecord> ResetMeasurement::Route()
{
    QList<FareRecord> records;
    // For r = 10, column 1 gets 180 + 10 * (9 / 3) = 210 and columns 8 and 9 get 180, since the
    // division drops the remainder.
    for (int r = 1; r <= FareData::kRows; ++r) {
        FareRecord record;
        record.stopName = QStringLiteral("市民総合体育館前%1").arg(r);
        record.ticketNumber = static_cast<qint16>(r);
        // Fares from each earlier stop, rising every third stop, as real
        // routes do; zero toward the stops still ahead.
        for (int c = 1; c < r && c <= FareRecord::kColumns; ++c)
            record.columns[size_t(c)] = static_cast<qint16>(180 + 10 * ((r - c) / 3));
        records.append(record);
    }
    return records;
}

ResetMeasurement::ResetMeasurement()
{
    if (!folder_.isValid()) {
        writeError_ = QStringLiteral("no folder for the route file: ") + folder_.errorString();
    } else {
        QFile file(routePath());
        const QByteArray bytes = EncodeFareFile(Route());
        // The file is buffered, so a full disk may show only at the flush, after write() has
        // accepted all the bytes.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
            writeError_ = QStringLiteral("cannot write %1: %2").arg(routePath(), file.errorString());
    }

    KaruteoApp::Config config;
    // clock_ is declared before app_, so it still exists while the program is being destroyed.
    config.clock = &clock_;
    config.useSettingsFile = false;
    app_ = std::make_unique<KaruteoApp>(config);
    app_->Start();
    app_->ChangeOptions([this](Settings& options) { options.folders.fareFolder = folder_.path(); });

    frmCtl& panel = app_->panel();
    // The route key comes first, then the digits 3, 0 and 1; each digit's value is the index of
    // its button.
    panel.CommandButton1[kRouteKey]->click();
    for (const QChar digit : RouteNumber())
        panel.CommandButton1[size_t(digit.digitValue())]->click();
    Settle();
}

// Defined here because the header only forward-declares KaruteoApp, and unique_ptr needs the full
// type to delete it.
ResetMeasurement::~ResetMeasurement() = default;

QString ResetMeasurement::routePath() const
{
    return folder_.filePath(RouteNumber() + QStringLiteral(".hy3"));
}

bool ResetMeasurement::ready(QString* error) const
{
    if (error)
        *error = writeError_;
    return writeError_.isEmpty();
}

std::optional<double> ResetMeasurement::ResetOnce(QString* error)
{
    const auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return std::nullopt;
    };
    // ready() also empties `error` when the file was written, so an old message does not outlive a
    // good press.
    if (!ready(error))
        return std::nullopt;

    frmCtl& panel = app_->panel();
    const int lampTestsBefore = clock_.skippedLampTests();
    QStringList messages;
    QElapsedTimer timer;
    {
        // Dialogs that reach this handler are answered with Rejected and their text is kept, or
        // the window title if they are no message box. Any text kept fails the press below.
        DialogRunner::Scoped answer([&](QDialog& dialog) {
            const auto* box = qobject_cast<QMessageBox*>(&dialog);
            messages << (box ? box->text() : dialog.windowTitle());
            return int(QDialog::Rejected);
        });
        timer.start();
        panel.Command1[kKeypadFrame]->click();
    }
    const double ms = timer.nsecsElapsed() / 1e6;

    if (!messages.isEmpty())
        return fail(QStringLiteral("the reset showed: ") + messages.join(QLatin1Char('\n')));
    // The count runs over the object's whole life, so the press must raise it by exactly one, say
    // from 2 to 3.
    if (clock_.skippedLampTests() != lampTestsBefore + 1)
        return fail(QStringLiteral("the reset held no lamp test"));
    const BoardSession& session = panel.session();
    if (session.routeText() != RouteNumber() || session.fareData().recordCount != FareData::kRows)
        return fail(QStringLiteral("the reset loaded %1 records of route \"%2\"")
                        .arg(session.fareData().recordCount)
                        .arg(session.routeText()));
    // Static, so the 301 records are not built again at each press.
    static const QString firstStop = Route().constFirst().stopName;
    if (session.currentRecord().stopName != firstStop)
        return fail(QStringLiteral("the reset stands on \"%1\"").arg(session.currentRecord().stopName));
    if (!panel.Command2[kForward]->isEnabled())
        return fail(QStringLiteral("the step buttons stayed locked"));
    Settle();
    return ms;
}
