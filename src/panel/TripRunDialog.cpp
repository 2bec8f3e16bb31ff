/*
 * Shows the trips of a timetable in a modeless window and runs the selected one on the console. A
 * timer drives the run, which is given this dialog as its receiver; the dialog passes the resets,
 * steps and times on to the console and adds its own display. Whether a trip is running is asked
 * of the run itself, and the buttons, list and speed box are set from that answer after each
 * change.
 */
#include "TripRunDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Fine enough that a 60× run meets each departure within a trip second.
constexpr int kTickMs = 50;

// A trip without any departure time shows "-", as kNoTime is a marker and not a time to format.
QString FirstDepartureText(const TimetableTrip& trip)
{
    const int t = trip.FirstDeparture();
    return t == TimetableTrip::kNoTime ? QStringLiteral("-") : TripTime::Format(t);
}

}  // namespace

TripRunDialog::TripRunDialog(const TripTimetable& timetable, const QString& title, TripDriver& console, Clock& clock,
                             QWidget* parent)
    : QDialog(parent),
      timetable_(timetable),
      console_(console),
      run_(clock, *this)
{
    setObjectName(QStringLiteral("TripRunDialog"));
    setWindowTitle(QString::fromUtf8(kTitle));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(false);

    auto* routeLabel = new QLabel(title, this);
    routeLabel->setObjectName(QStringLiteral("routeLabel"));

    tripList = new QTreeWidget(this);
    tripList->setObjectName(QStringLiteral("tripList"));
    tripList->setRootIsDecorated(false);
    tripList->setUniformRowHeights(true);
    tripList->setAllColumnsShowFocus(true);
    tripList->setHeaderLabels(
        {QStringLiteral("始発時刻"), QStringLiteral("行き先"), QStringLiteral("便"), QStringLiteral("運行日")});
    tripList->header()->setStretchLastSection(true);
    tripList->setMinimumSize(420, 220);
    for (int index : timetable_.ByFirstDeparture()) {
        const TimetableTrip& trip = timetable_.trips[index];
        auto* item =
            new QTreeWidgetItem(tripList, {FirstDepartureText(trip), trip.headsign, trip.tripId, trip.serviceId});
        // The rows are in order of departure, so a row's position differs from the trip's place in
        // `trips`. The index is kept with the item, and StartRun finds the trip by it.
        item->setData(0, Qt::UserRole, index);
        for (int c = 0; c < kColumns; ++c)
            item->setToolTip(c, item->text(c));
    }
    // The last column is left out because it stretches to fill the rest of the width.
    for (int c = 0; c < kColumns - 1; ++c)
        tripList->resizeColumnToContents(c);
    // The first trip is selected at once, so 開始 works without a click. An empty timetable leaves
    // no current item, and 開始 stays disabled.
    if (tripList->topLevelItemCount() > 0)
        tripList->setCurrentItem(tripList->topLevelItem(0));

    speedBox = new QComboBox(this);
    speedBox->setObjectName(QStringLiteral("speedBox"));
    for (int speed : TripRun::kSpeeds)
        speedBox->addItem(QStringLiteral("%1倍").arg(speed), speed);

    timeLabel = new QLabel(QStringLiteral("--:--:--"), this);
    timeLabel->setObjectName(QStringLiteral("timeLabel"));
    startButton = new QPushButton(QStringLiteral("開始"), this);
    startButton->setObjectName(QStringLiteral("startButton"));
    startButton->setDefault(true);
    // Return starts a trip; a button that happens to hold the focus (停止
    // once the list is locked) must not take Return over.
    stopButton = new QPushButton(QStringLiteral("停止"), this);
    stopButton->setObjectName(QStringLiteral("stopButton"));
    auto* closeButton = new QPushButton(QStringLiteral("閉じる"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));

    for (QPushButton* button : {stopButton, closeButton})
        button->setAutoDefault(false);

    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel(QStringLiteral("速さ:"), this));
    controls->addWidget(speedBox);
    controls->addSpacing(12);
    controls->addWidget(new QLabel(QStringLiteral("時刻:"), this));
    controls->addWidget(timeLabel);
    controls->addStretch(1);
    controls->addWidget(startButton);
    controls->addWidget(stopButton);
    controls->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(routeLabel);
    layout->addWidget(tripList, 1);
    layout->addLayout(controls);

    // The timer is only prepared here; it runs from a successful StartRun until TripEnded.
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, [this] { run_.Tick(); });
    connect(startButton, &QPushButton::clicked, this, [this] { StartRun(); });
    connect(stopButton, &QPushButton::clicked, this, &TripRunDialog::StopRun);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    connect(tripList, &QTreeWidget::currentItemChanged, this, &TripRunDialog::UpdateButtons);
    // A double-click or Return on a trip starts it, as 開始 does.
    connect(tripList, &QTreeWidget::itemActivated, this, [this] { StartRun(); });
    // The first row was selected before the signal was connected, so the buttons need this call to
    // get their first state.
    UpdateButtons();
}

TripRunDialog::~TripRunDialog()
{
    // Quietly: the console may be going away with the program.
    timer_.stop();
}

// Starts the selected trip at the chosen speed and tells whether it began. Without a selection, or
// while a trip runs, it returns false and changes nothing; the activation of a row comes here
// without passing the button's enabled state.
bool TripRunDialog::StartRun()
{
    QTreeWidgetItem* item = tripList->currentItem();
    if (!item || run_.Running())
        return false;
    const TimetableTrip& trip = timetable_.trips[item->data(0, Qt::UserRole).toInt()];
    const bool started = run_.Start(trip, speedBox->currentData().toInt());
    // Running is asked again because a trip that is over by the time Start returns must not set
    // the timer going: its TripEnded would already be past, and nothing would stop the ticks.
    if (started && run_.Running())
        timer_.start();
    UpdateButtons();
    return started;
}

// The timer and the buttons are not touched here; TripEnded sees to them.
void TripRunDialog::StopRun()
{
    run_.Stop();
}

void TripRunDialog::hideEvent(QHideEvent* event)
{
    // Closing the dialog hides it, so 閉じる, the close box and Escape all end the trip here, and no
    // run goes on behind a hidden window.
    StopRun();
    QDialog::hideEvent(event);
}

bool TripRunDialog::ResetForTrip()
{
    // The console's answer goes back to the run unchanged, so a refused reset is known there.
    return console_.ResetForTrip();
}

void TripRunDialog::StepForTrip()
{
    console_.StepForTrip();
}

void TripRunDialog::ShowTripTime(const QString& time)
{
    timeLabel->setText(time);
    console_.ShowTripTime(time);
}

void TripRunDialog::TripEnded()
{
    // The timer stops before the console is told, so no further tick can arrive even if the
    // console handles events meanwhile. The buttons come last, when the run's state is settled.
    timer_.stop();
    console_.TripEnded();
    UpdateButtons();
}

void TripRunDialog::UpdateButtons()
{
    // The list and the speed are locked during a trip because StartRun reads both just once; a
    // change made meanwhile would show a trip or speed other than the one running.
    const bool running = run_.Running();
    startButton->setEnabled(!running && tripList->currentItem() != nullptr);
    stopButton->setEnabled(running);
    tripList->setEnabled(!running);
    speedBox->setEnabled(!running);
}
