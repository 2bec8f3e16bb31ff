/*
 * Lets the user open a transit feed, lists its routes and marks those whose fares will not show
 * properly. A path from a chooser or the text field goes to OpenFeed, which reads it on a worker
 * thread; FeedTaskDone then fills the list and starts a second job that checks the fares while the
 * list stays usable. The reading or converting job sits in task_ and locks the inputs, the fare
 * check sits in check_ and does not. Stopping sets the job's flag and empties its slot, and a
 * finished job counts only if it is still the one in its slot. Widgets are touched on the dialog's
 * thread alone.
 */
#include "GtfsImportDialog.h"

#include "GtfsImportWork.h"

#include "CloseBoxOnly.h"
#include "DialogRunner.h"
#include "RouteFiles.h"
#include "Rz3FileDlg.h"
#include "Rz3FolderDlg.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>

namespace {

// The folder that held the last feed read; the choosers open there.
QString& lastFeedFolder()
{
    // One value for the whole program, shared by all dialogs; it is returned by reference so that
    // FeedTaskDone can assign to it.
    static QString folder;
    return folder;
}

// As `karuteo-gtfs routes` shows an empty field.
QString Cell(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// A path pasted from a file manager may come as a file:// address or in
// quotes.
QString PastedPath(QString text)
{
    text = text.trimmed();
    // The size test keeps a lone quote from counting as both ends. A quoted "/data/a.zip" of 13
    // characters keeps the 11 between the quotes.
    if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front())
        text = text.mid(1, text.size() - 2);
    if (text.startsWith(QStringLiteral("file://")))
        text = QUrl(text).toLocalFile();
    return text;
}

}  // namespace

using GtfsImport::kCannotImport;
using GtfsImport::kTitle;
using GtfsImport::RouteMark;

QString GtfsImportDialog::LastFeedFolder()
{
    return lastFeedFolder();
}

GtfsImportDialog::GtfsImportDialog(const QString& fareFolder, const QString& announceFolder, QWidget* parent)
    : QDialog(parent),
      fareFolder_(fareFolder),
      announceFolder_(announceFolder)
{
    setObjectName(QStringLiteral("GtfsImportDialog"));
    setWindowTitle(kTitle);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    feedPath = new QLineEdit(this);
    feedPath->setObjectName(QStringLiteral("feedPath"));
    feedPath->setPlaceholderText(QStringLiteral("ZIPファイルかフォルダーを選ぶか、その場所を貼り付けて Enter"));
    zipButton = new QPushButton(QStringLiteral("ZIPファイル..."), this);
    zipButton->setObjectName(QStringLiteral("zipButton"));
    folderButton = new QPushButton(QStringLiteral("フォルダー..."), this);
    folderButton->setObjectName(QStringLiteral("folderButton"));

    routeList = new QTreeWidget(this);
    routeList->setObjectName(QStringLiteral("routeList"));
    routeList->setRootIsDecorated(false);
    routeList->setUniformRowHeights(true);
    routeList->setAllColumnsShowFocus(true);
    routeList->setHeaderLabels({QStringLiteral("route_id"), QStringLiteral("番号"), QStringLiteral("略称"),
                                QStringLiteral("路線名"), QStringLiteral("方向"), QStringLiteral("便数"),
                                QStringLiteral("停留所数"), QStringLiteral("始発"), QStringLiteral("終点"),
                                QStringLiteral("注意")});
    routeList->header()->setSectionResizeMode(QHeaderView::Interactive);
    routeList->header()->setStretchLastSection(true);
    routeList->setTextElideMode(Qt::ElideRight);
    routeList->setMinimumSize(640, 200);

    numberEdit = new QLineEdit(this);
    numberEdit->setObjectName(QStringLiteral("numberEdit"));
    // The numbers the console can enter, without leading zeros as in the
    // file names the reset looks for.
    numberEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9][0-9]{0,4}")), numberEdit));
    numberEdit->setPlaceholderText(QString::fromUtf8(kNumberPlaceholder));
    numberEdit->setMaximumWidth(120);
    auto* numberLabel = new QLabel(QStringLiteral("系統番号(&N)："), this);
    numberLabel->setBuddy(numberEdit);

    message = new QLabel(this);
    message->setObjectName(QStringLiteral("message"));
    message->setWordWrap(true);
    message->setTextFormat(Qt::PlainText);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for a count, a note on marked routes and a hint without the
    // dialog changing its height.
    message->setMinimumHeight(message->fontMetrics().lineSpacing() * 3);
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("progress"));
    progress->setVisible(false);
    stopButton = new QPushButton(QStringLiteral("中止"), this);
    stopButton->setObjectName(QStringLiteral("stopButton"));
    stopButton->setVisible(false);
    importButton = new QPushButton(QStringLiteral("取り込む"), this);
    importButton->setObjectName(QStringLiteral("importButton"));
    importButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // Push buttons in a QDialog are auto-default, and one that has the focus would take Enter for
    // itself. With that off, importButton stays the default button.
    for (QPushButton* button : {zipButton, folderButton, stopButton, cancelButton})
        button->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    auto* feedRow = new QHBoxLayout;
    feedRow->addWidget(new QLabel(QStringLiteral("データ："), this));
    feedRow->addWidget(feedPath, 1);
    feedRow->addWidget(zipButton);
    feedRow->addWidget(folderButton);
    grid->addLayout(feedRow, 0, 0, 1, 2);
    grid->addWidget(routeList, 1, 0, 1, 2);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(numberLabel);
    numberRow->addWidget(numberEdit);
    numberRow->addWidget(new QLabel(QStringLiteral("（運賃データ N.hy3 と放送用データ Ntp.csv の N）"), this), 1);
    grid->addLayout(numberRow, 2, 0, 1, 2);
    grid->addWidget(message, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(progress, 1);
    buttons->addWidget(stopButton);
    buttons->addStretch(0);
    buttons->addWidget(importButton);
    buttons->addWidget(cancelButton);
    grid->addLayout(buttons, 4, 0, 1, 2);

    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(100);
    connect(progressTimer_, &QTimer::timeout, this, &GtfsImportDialog::ShowProgress);

    connect(zipButton, &QPushButton::clicked, this, &GtfsImportDialog::ChooseZip);
    connect(folderButton, &QPushButton::clicked, this, &GtfsImportDialog::ChooseFolder);
    connect(feedPath, &QLineEdit::returnPressed, this, &GtfsImportDialog::PathEntered);
    connect(routeList, &QTreeWidget::currentItemChanged, this, &GtfsImportDialog::RouteChosen);
    // This signal does not depend on importButton being enabled, which is why Import tests its
    // conditions itself.
    connect(routeList, &QTreeWidget::itemActivated, this, &GtfsImportDialog::Import);
    connect(numberEdit, &QLineEdit::textChanged, this, &GtfsImportDialog::UpdateImportButton);
    connect(importButton, &QPushButton::clicked, this, &GtfsImportDialog::Import);
    connect(stopButton, &QPushButton::clicked, this, &GtfsImportDialog::Stop);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    UpdateImportButton();
}

GtfsImportDialog::~GtfsImportDialog()
{
    // A thread still at work finds it stopped and ends on its own; what it
    // holds is its own.
    if (task_)
        task_->stopped = true;
    if (check_)
        check_->stopped = true;
}

// The cancel button, Escape and the close box all end here. The running job is stopped before the
// dialog closes, so its result is ignored when it finishes.
void GtfsImportDialog::reject()
{
    Stop();
    QDialog::reject();
}

void GtfsImportDialog::ChooseZip()
{
    // The filter is a label and a pattern, each ended by a NUL, with one more NUL closing the
    // list.
    const QChar nul(0);
    const QString filter = QStringLiteral("GTFSデータ(*.zip)") + nul + QStringLiteral("*.zip") + nul + nul;
    const QString path = Rz3FileDlg(this, 0, filter, lastFeedFolder(), QStringLiteral("GTFSデータを開く"));
    if (!path.isEmpty())
        OpenFeed(path);
}

void GtfsImportDialog::ChooseFolder()
{
    const QString path = Rz3FolderDlg(this, QStringLiteral("GTFSデータのフォルダー"), lastFeedFolder());
    if (!path.isEmpty())
        OpenFeed(path);
}

void GtfsImportDialog::PathEntered()
{
    const QString path = PastedPath(feedPath->text());
    if (!path.isEmpty())
        OpenFeed(path);
}

// Makes `task` the current one and locks the inputs until EndTask or Stop. task_ has to be set
// before UpdateImportButton, which reads it to disable the import button.
void GtfsImportDialog::StartTask(const std::shared_ptr<Task>& task, const QString& what)
{
    task_ = task;
    message->setText(what);
    // How long a read or a conversion takes is not known: a busy bar.
    progress->setTextVisible(false);
    progress->setRange(0, 0);
    progress->setVisible(true);
    stopButton->setVisible(true);
    for (QWidget* w : std::initializer_list<QWidget*>{feedPath, zipButton, folderButton, routeList, numberEdit})
        w->setEnabled(false);
    progressTimer_->start();
    UpdateImportButton();
}

// Undoes StartTask. task_ is cleared first, because UpdateImportButton would otherwise still find
// a task and keep the import button disabled.
void GtfsImportDialog::EndTask()
{
    task_.reset();
    progressTimer_->stop();
    progress->setVisible(false);
    stopButton->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{feedPath, zipButton, folderButton, routeList, numberEdit})
        w->setEnabled(true);
    UpdateImportButton();
}

// Stops the task if there is one, otherwise the fare check, which ends without a message or idle()
// because the inputs were never locked for it. The worker thread is not waited for: its late
// result no longer matches task_ and is dropped.
void GtfsImportDialog::Stop()
{
    if (!task_) {
        StopCheck();
        return;
    }
    task_->stopped = true;
    // After a stopped read the list stays empty, since OpenFeed cleared it; after a stopped
    // conversion the feed and its routes are still there for another try.
    EndTask();
    message->setText(QStringLiteral("やめました。何も書いていません。"));
    emit idle();
}

// Ends the check but keeps what it has found: ApplyMarks reads check_, so it must run before the
// reset.
void GtfsImportDialog::StopCheck()
{
    if (!check_)
        return;
    check_->stopped = true;
    ApplyMarks();
    check_.reset();
    // The progress bar, its timer and the stop button are shared with the task, so they are hidden
    // only when no task is using them.
    if (!task_) {
        progressTimer_->stop();
        progress->setVisible(false);
        stopButton->setVisible(false);
    }
}

void GtfsImportDialog::ShowProgress()
{
    // Runs on each timer tick, but a task keeps its busy bar. For the check the value is the
    // number of routes marked so far, such as 12 of 40.
    if (check_ && !task_) {
        progress->setRange(0, static_cast<int>(check_->routes.size()));
        progress->setValue(ApplyMarks());
    }
}

// Moves new marks from the checking thread into the list. It is called by the timer, by StopCheck
// and by CheckDone, and does nothing once check_ is empty.
int GtfsImportDialog::ApplyMarks()
{
    if (!check_)
        return 0;
    QList<RouteMark> marks;
    {
        // The lock covers only the copy of the list; the slower work on the widgets happens after
        // it, without holding up the checking thread.
        const std::lock_guard<std::mutex> hold(check_->marksLock);
        marks = check_->marks;
    }
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    // Mark k belongs to row k, so the rows must stay in the order of the feed's routes; sorting
    // the list would put marks on the wrong ones. With 3 marks shown and 5 found, only rows 3 and
    // 4 are filled in.
    for (qsizetype k = marksShown_; k < marks.size() && k < routeList->topLevelItemCount(); ++k) {
        QTreeWidgetItem* item = routeList->topLevelItem(static_cast<int>(k));
        item->setText(Note, marks[k].text);
        item->setToolTip(Note, marks[k].toolTip);
        // An empty text means there is nothing to note about the route; it gets no icon but still
        // counts as progress.
        if (!marks[k].text.isEmpty())
            item->setIcon(Note, warning);
    }
    marksShown_ = static_cast<int>(marks.size());
    return marksShown_;
}

void GtfsImportDialog::OpenFeed(const QString& path)
{
    if (task_)
        return;
    // The old check has to go before the list is refilled, or its marks would land on the rows of
    // the new feed.
    StopCheck();
    // Dropped before the read, so a read that fails or is stopped leaves no earlier feed to import
    // from.
    feed_.reset();
    routeList->clear();
    numberEdit->clear();
    feedPath->setText(QDir::toNativeSeparators(path));

    auto task = std::make_shared<Task>();
    task->path = path;
    StartTask(task, QStringLiteral("読み込んでいます…"));
    // The work uses only the task, not the dialog, so the thread can finish even after the dialog
    // is gone.
    RunBeside(
        beforeTaskForTest, [task] { task->ReadFeed(); }, [this, task] { FeedTaskDone(task); });
}

void GtfsImportDialog::RunBeside(const std::function<void()>& hold, std::function<void()> work,
                                 std::function<void()> done)
{
    // `hold` and `work` are captured by value, as the thread outlasts this call.
    QThread* thread = QThread::create([hold, work = std::move(work)] {
        if (hold)
            hold();
        work();
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // With `this` as the receiver, `done` runs on the dialog's thread and Qt drops it if the
    // dialog has been destroyed. Both connections are made before start(), so even a very short
    // job cannot finish unnoticed.
    connect(thread, &QThread::finished, this, std::move(done));
    thread->start();
}

void GtfsImportDialog::FeedTaskDone(const std::shared_ptr<Task>& task)
{
    if (task != task_)
        return;  // stopped
    EndTask();
    // A missing feed is the sign of failure, with the reason in task->error. feed_ is still empty
    // from OpenFeed, so importing stays disabled.
    if (!task->feed) {
        message->setText(task->error);
        UpdateImportButton();
        emit feedRead(false);
        emit idle();
        return;
    }
    feed_ = task->feed;
    // Remembered only after a successful read. For /data/bus/feed.zip this is /data/bus, and for a
    // feed folder /data/bus/feed it is the same parent.
    lastFeedFolder() = QFileInfo(task->path).absolutePath();
    feedWarnings_ = task->feedWarnings;

    for (const FeedRoute& r : task->routes) {
        auto* item = new QTreeWidgetItem(routeList);
        item->setText(RouteId, Cell(r.routeId));
        item->setText(Number, r.boardNumber);
        item->setText(ShortName, Cell(r.shortName));
        item->setText(LongName, Cell(r.longName));
        item->setText(Direction, Cell(r.directionId));
        item->setText(Trips, QString::number(r.tripCount));
        item->setText(Stops, QString::number(r.stopCount));
        item->setText(FirstStop, Cell(r.firstStop));
        item->setText(LastStop, Cell(r.lastStop));
        // A cut name shows in full where the mouse rests.
        for (int c = 0; c < Note; ++c)
            item->setToolTip(c, item->text(c));
        for (Column c : {Number, Trips, Stops})
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        // What Convert needs, kept apart from what is shown.
        item->setData(RouteId, Qt::UserRole, r.routeId);
        // Without the -1, an empty direction would turn into 0 through toInt and pass for
        // direction 0.
        item->setData(Direction, Qt::UserRole, r.directionId.isEmpty() ? -1 : r.directionId.toInt());
        item->setData(ShortName, Qt::UserRole, r.shortName);
    }
    // Widths are measured once all rows are in; a column that would need 300 pixels is cut to 220.
    for (int c = 0; c < kColumns; ++c) {
        routeList->resizeColumnToContents(c);
        if (routeList->columnWidth(c) > kMaxColumnWidth)
            routeList->setColumnWidth(c, kMaxColumnWidth);
    }
    routeCount_ = static_cast<int>(task->routes.size());
    userChose_ = false;
    if (routeList->topLevelItemCount() > 0) {
        // setCurrentItem calls RouteChosen before it returns. The flag tells it that the program
        // made this choice, so CheckDone may still move to a better route.
        choosing_ = true;
        routeList->setCurrentItem(routeList->topLevelItem(0));
        choosing_ = false;
    }
    // Comes after the selection, because RouteChosen may have replaced the message with its hint;
    // this builds the whole text anew, hint included.
    ShowFeedMessage(nullptr);
    UpdateImportButton();

    // The fares of every route, beside the list.
    auto check = std::make_shared<Task>();
    check->feed = feed_;
    check->routes = task->routes;
    check->pages = pages_;
    check_ = check;
    // Has to start at zero for each check, or ApplyMarks would skip the first rows of the new
    // list.
    marksShown_ = 0;
    progress->setRange(0, static_cast<int>(check->routes.size()));
    progress->setValue(0);
    progress->setFormat(QStringLiteral("運賃を調べています %v / %m"));
    progress->setTextVisible(true);
    progress->setVisible(true);
    stopButton->setVisible(true);
    progressTimer_->start();
    RunBeside(
        beforeCheckForTest, [check] { check->CheckRoutes(); }, [this, check] { CheckDone(check); });
    // Sent with the check already running: the dialog takes input from here on, and
    // routesChecked() follows if the check is not stopped.
    emit feedRead(true);
    emit idle();
}

// Called without a check right after the read, and with the finished one from CheckDone. Its marks
// are read without the lock because its thread has ended by then.
void GtfsImportDialog::ShowFeedMessage(const Task* check)
{
    const QList<RouteMark> marks = check ? check->marks : QList<RouteMark>();
    QStringList lines;
    lines << (routeCount_ == 0
                  ? QStringLiteral("このデータには路線がありません。")
                  : QStringLiteral("%1 件の路線があります。取り込む路線を選んでください。").arg(routeCount_));
    const qsizetype marked =
        std::count_if(marks.begin(), marks.end(), [](const RouteMark& m) { return !m.text.isEmpty(); });
    if (marked > 0)
        lines << QStringLiteral(
                     "「注意」に印のある %1 件は、運賃表示器に運賃が出ないところがあるか、取り込めない路線です。"
                     "印にマウスを当てるとわけが出ます。")
                     .arg(marked);
    // A fault of the feed (a broken fare file) stops every route alike: say
    // it once here.
    QStringList reasons;
    // If a broken file stops all 40 routes for the same reason, the count above says 40 but the
    // reason appears once. Only marks with the cannot-import text give a reason here; the others
    // keep theirs in the tooltip.
    for (const RouteMark& mark : marks)
        if (mark.text == QString::fromUtf8(kCannotImport) && !reasons.contains(mark.toolTip))
            reasons << mark.toolTip;
    constexpr int kShownReasons = 3;
    lines << reasons.mid(0, kShownReasons);
    lines << feedWarnings_;
    if (!numberHint().isEmpty())
        lines << numberHint();
    message->setText(lines.join(u'\n'));
}

void GtfsImportDialog::CheckDone(const std::shared_ptr<Task>& check)
{
    if (check != check_)
        return;  // stopped, or another feed opened
    // ApplyMarks still needs check_, so the reset follows it; the `check` argument keeps the
    // results alive for the rest of the method.
    ApplyMarks();
    check_.reset();
    if (!task_) {
        progressTimer_->stop();
        progress->setVisible(false);
        stopButton->setVisible(false);
    }
    // A route with fares first, unless the user chose one: a route without
    // shows nothing on the board.
    if (!userChose_ && !task_) {
        // hasFares is read as one entry per row: false, false, true selects row 2. Without a true
        // entry indexOf gives -1 and the first route stays selected.
        const int first = static_cast<int>(check->hasFares.indexOf(true));
        if (first >= 0 && first < routeList->topLevelItemCount()) {
            choosing_ = true;
            routeList->setCurrentItem(routeList->topLevelItem(first));
            choosing_ = false;
        }
    }
    if (!task_)
        ShowFeedMessage(check.get());
    emit routesChecked();
}

// Runs for choices by the user and by the program. It proposes a number for the route, which
// replaces whatever was in the field.
void GtfsImportDialog::RouteChosen()
{
    const QTreeWidgetItem* item = routeList->currentItem();
    if (!item)
        return;
    // Proposed from the route's short name ("川57" gives 57); without digits
    // the user gives one.
    if (!choosing_)
        userChose_ = true;
    const int number = GtfsFeed::NumberFromName(item->data(ShortName, Qt::UserRole).toString());
    // A name that gives no usable number empties the field, so the number of the route chosen
    // before cannot stay behind. numberHint() looks at this field and must be called afterwards.
    numberEdit->setText(number >= RouteFiles::kMinNumber ? QString::number(number) : QString());
    const QString hint = numberHint();
    if (!hint.isEmpty()) {
        message->setText(hint);
        numberEdit->setFocus();
    } else if (message->text() == lastHint_) {
        message->clear();
    }
    lastHint_ = hint;
    UpdateImportButton();
}

// Gives a text only when a route is current and the number field is empty, so a number typed
// during the check also keeps the hint out of the final message.
QString GtfsImportDialog::numberHint() const
{
    const QTreeWidgetItem* item = routeList->currentItem();
    if (!item || !numberEdit->text().isEmpty())
        return QString();
    return QStringLiteral(
               "略称「%1」には系統番号になる数字がありません。系統番号を 1 から 99999 までの数で入れてください。")
        .arg(Cell(item->data(ShortName, Qt::UserRole).toString()));
}

// Must be called after each change to what it reads: the task, the feed, the current route or the
// number. The tests follow the order of the user's steps, so the tooltip names the first one still
// open.
void GtfsImportDialog::UpdateImportButton()
{
    QString why;
    if (task_)
        why = QStringLiteral("読み込みか変換が終わるのを待っています");
    else if (!feed_)
        why = QStringLiteral("GTFSデータを開くと取り込めます");
    else if (!routeList->currentItem())
        why = QStringLiteral("路線を選ぶと取り込めます");
    else if (numberEdit->text().isEmpty())
        why = QString::fromUtf8(kNeedsNumber);
    // The same text decides both the state and the tooltip, so a disabled button always says why.
    importButton->setEnabled(why.isEmpty());
    importButton->setToolTip(why);
}
