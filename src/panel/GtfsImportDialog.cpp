#include "GtfsImportDialog.h"

#include "CloseBoxOnly.h"
#include "DialogRunner.h"
#include "GtfsFeed.h"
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
#include <atomic>
#include <mutex>

namespace {

const QString kTitle = QStringLiteral("GTFSデータから取り込み");
constexpr const char* kCannotImport = "取り込めません";

// The folder that held the last feed read; the choosers open there.
QString& lastFeedFolder()
{
    static QString folder;
    return folder;
}

// As `karuteo-gtfs routes` shows an empty field.
QString Cell(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// The tools print their summary in English for scripts and logs; the
// console's user reads the same figures in Japanese.
QStringList SummaryInJapanese(const BuiltRoute& route, bool withoutFares)
{
    const RouteSummary& summary = route.summary;
    QStringList lines;
    lines << QStringLiteral("停留所: %1").arg(summary.stops);
    lines << QStringLiteral("整理券番号: %1 種類").arg(summary.ticketNumbers);
    if (withoutFares)
        lines << QStringLiteral("運賃: 読んでいません（すべて 0）");
    else if (route.HasNoFare())
        lines << QStringLiteral("運賃: なし");
    else if (summary.lowestFare == summary.highestFare)
        lines << QStringLiteral("運賃: %1 円").arg(summary.lowestFare);
    else
        lines << QStringLiteral("運賃: %1～%2 円").arg(summary.lowestFare).arg(summary.highestFare);
    lines << QStringLiteral("運賃のない組み合わせ: %1").arg(summary.pairsWithoutFare);
    lines << QStringLiteral("書き換えた名前: %1").arg(summary.namesChanged);
    if (!route.timetable.trips.isEmpty())
        lines << QStringLiteral("時刻表: %1 便").arg(route.timetable.trips.size());
    return lines;
}

// What the route table marks in its last column: a route that cannot be
// converted, or one the board will show wrong.
struct RouteMark {
    QString text;
    QString toolTip;
};

RouteMark MarkOf(const BuiltRoute& route)
{
    if (!route.ok())
        return {QString::fromUtf8(kCannotImport), route.error};
    if (route.HasNoFare())
        return {QStringLiteral("運賃なし"), GtfsImportDialog::WarningsInJapanese(route).join(u'\n')};
    if (route.HasUnshownTickets())
        return {QStringLiteral("整理券 %1").arg(route.summary.ticketNumbers),
                GtfsImportDialog::WarningsInJapanese(route).join(u'\n')};
    return {};
}

// A path pasted from a file manager may come as a file:// address or in
// quotes.
QString PastedPath(QString text)
{
    text = text.trimmed();
    if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front())
        text = text.mid(1, text.size() - 2);
    if (text.startsWith(QStringLiteral("file://")))
        text = QUrl(text).toLocalFile();
    return text;
}

}  // namespace

// The feed the dialog lists, shared with the thread converting one of its
// routes; one conversion at a time, since a zip is read through one handle.
struct GtfsImportDialog::SharedFeed {
    std::unique_ptr<GtfsFeed> feed;
    std::mutex lock;
};

// One task of a thread of its own. The thread writes the results, then
// ends; the dialog reads them once it hears the thread finished (the marks
// of a check also while it runs, under `marksLock`). Stopping only sets
// `stopped`: the thread notices between routes and its results are dropped.
struct GtfsImportDialog::Task {
    std::atomic<bool> stopped{false};

    // Reading a feed.
    QString path;
    std::shared_ptr<SharedFeed> feed;
    QString error;
    QList<FeedRoute> routes;
    QStringList feedWarnings;

    // Checking the fares of every route, one after another.
    std::mutex marksLock;
    QList<RouteMark> marks;
    QList<bool> hasFares;

    // Converting a route.
    ConvertOptions options;
    FeedConversion conversion;

    void ReadFeed()
    {
        auto opened = std::make_shared<SharedFeed>();
        opened->feed = GtfsFeed::Open(path, &error);
        if (!opened->feed || stopped)
            return;
        routes = opened->feed->Routes();
        feedWarnings = opened->feed->warnings();
        feed = opened;
    }

    // A conversion reads the route's stop times again, so a big feed takes
    // a while: the list is usable meanwhile, and a route the user imports
    // stops the check.
    void CheckRoutes()
    {
        for (const FeedRoute& r : routes) {
            if (stopped)
                return;
            ConvertOptions o;
            o.routeId = r.routeId;
            o.direction = r.directionId.isEmpty() ? -1 : r.directionId.toInt();
            FeedConversion c;
            {
                const std::lock_guard<std::mutex> hold(feed->lock);
                c = feed->feed->Convert(o);
            }
            const std::lock_guard<std::mutex> hold(marksLock);
            marks << MarkOf(c.route);
            hasFares << (c.route.ok() && !c.route.HasNoFare());
        }
    }

    void ConvertRoute()
    {
        const std::lock_guard<std::mutex> hold(feed->lock);
        if (!stopped)
            conversion = feed->feed->Convert(options);
    }
};

QStringList GtfsImportDialog::WarningsInJapanese(const BuiltRoute& route)
{
    QStringList lines;
    if (!route.ok())
        return lines;
    const int shown = RouteBuilder::kShownTickets;
    if (route.HasUnshownTickets())
        lines << QStringLiteral("整理券番号が %1 種類あります。運賃表示器に出るのは %2 番までで、%3～%1 番の運賃は出ません。")
                     .arg(route.summary.ticketNumbers)
                     .arg(shown)
                     .arg(shown + 1);
    if (route.HasNoFare()) {
        lines << QStringLiteral("運賃がひとつもない路線です。どの停留所でも運賃は出ません。");
        return lines;
    }
    const FareGaps& gaps = route.gaps;
    if (!gaps.stranded.isEmpty()) {
        QStringList names;
        for (int k : gaps.stranded.mid(0, BuiltRoute::kListedStops))
            names << route.StopName(k);
        const qsizetype more = gaps.stranded.size() - names.size();
        lines << QStringLiteral("次の停留所から先への運賃がありません: %1%2（%3 か所）")
                     .arg(names.join(u'、'))
                     .arg(more > 0 ? QStringLiteral(" ほか %1 か所").arg(more) : QString())
                     .arg(gaps.stranded.size());
    }
    if (route.summary.pairsWithoutFare > 0) {
        QStringList pairs;
        for (const auto& [i, j] : gaps.pairs)
            pairs << QStringLiteral("%1 → %2").arg(route.StopName(i), route.StopName(j));
        lines << QStringLiteral("運賃のない停留所の組み合わせが %1 組あります: %2%3")
                     .arg(route.summary.pairsWithoutFare)
                     .arg(pairs.join(u'、'))
                     .arg(route.summary.pairsWithoutFare > pairs.size() ? QStringLiteral("、…") : QString());
    }
    return lines;
}

QString GtfsImportDialog::LastFeedFolder()
{
    return lastFeedFolder();
}

GtfsImportDialog::GtfsImportDialog(const QString& fareFolder, const QString& announceFolder, QWidget* parent)
    : QDialog(parent), fareFolder_(fareFolder), announceFolder_(announceFolder)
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

void GtfsImportDialog::reject()
{
    Stop();
    QDialog::reject();
}

void GtfsImportDialog::ChooseZip()
{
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

void GtfsImportDialog::Stop()
{
    if (!task_) {
        StopCheck();
        return;
    }
    task_->stopped = true;
    EndTask();
    message->setText(QStringLiteral("やめました。何も書いていません。"));
    emit idle();
}

void GtfsImportDialog::StopCheck()
{
    if (!check_)
        return;
    check_->stopped = true;
    ApplyMarks();
    check_.reset();
    if (!task_) {
        progressTimer_->stop();
        progress->setVisible(false);
        stopButton->setVisible(false);
    }
}

void GtfsImportDialog::ShowProgress()
{
    if (check_ && !task_) {
        progress->setRange(0, static_cast<int>(check_->routes.size()));
        progress->setValue(ApplyMarks());
    }
}

int GtfsImportDialog::ApplyMarks()
{
    if (!check_)
        return 0;
    QList<RouteMark> marks;
    {
        const std::lock_guard<std::mutex> hold(check_->marksLock);
        marks = check_->marks;
    }
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (qsizetype k = marksShown_; k < marks.size() && k < routeList->topLevelItemCount(); ++k) {
        QTreeWidgetItem* item = routeList->topLevelItem(static_cast<int>(k));
        item->setText(Note, marks[k].text);
        item->setToolTip(Note, marks[k].toolTip);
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
    StopCheck();
    feed_.reset();
    routeList->clear();
    numberEdit->clear();
    feedPath->setText(QDir::toNativeSeparators(path));

    auto task = std::make_shared<Task>();
    task->path = path;
    StartTask(task, QStringLiteral("読み込んでいます…"));
    QThread* thread = QThread::create([task, hold = beforeTaskForTest] {
        if (hold)
            hold();
        task->ReadFeed();
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::finished, this, [this, task] { FeedTaskDone(task); });
    thread->start();
}

void GtfsImportDialog::FeedTaskDone(const std::shared_ptr<Task>& task)
{
    if (task != task_)
        return;  // stopped
    EndTask();
    if (!task->feed) {
        message->setText(task->error);
        UpdateImportButton();
        emit feedRead(false);
        emit idle();
        return;
    }
    feed_ = task->feed;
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
        item->setData(Direction, Qt::UserRole, r.directionId.isEmpty() ? -1 : r.directionId.toInt());
        item->setData(ShortName, Qt::UserRole, r.shortName);
    }
    for (int c = 0; c < kColumns; ++c) {
        routeList->resizeColumnToContents(c);
        if (routeList->columnWidth(c) > kMaxColumnWidth)
            routeList->setColumnWidth(c, kMaxColumnWidth);
    }
    routeCount_ = static_cast<int>(task->routes.size());
    userChose_ = false;
    if (routeList->topLevelItemCount() > 0) {
        choosing_ = true;
        routeList->setCurrentItem(routeList->topLevelItem(0));
        choosing_ = false;
    }
    ShowFeedMessage(nullptr);
    UpdateImportButton();

    // The fares of every route, beside the list.
    auto check = std::make_shared<Task>();
    check->feed = feed_;
    check->routes = task->routes;
    check_ = check;
    marksShown_ = 0;
    progress->setRange(0, static_cast<int>(check->routes.size()));
    progress->setValue(0);
    progress->setFormat(QStringLiteral("運賃を調べています %v / %m"));
    progress->setTextVisible(true);
    progress->setVisible(true);
    stopButton->setVisible(true);
    progressTimer_->start();
    QThread* thread = QThread::create([check, hold = beforeCheckForTest] {
        if (hold)
            hold();
        check->CheckRoutes();
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::finished, this, [this, check] { CheckDone(check); });
    thread->start();
    emit feedRead(true);
    emit idle();
}

void GtfsImportDialog::ShowFeedMessage(const Task* check)
{
    const QList<RouteMark> marks = check ? check->marks : QList<RouteMark>();
    QStringList lines;
    lines << (routeCount_ == 0 ? QStringLiteral("このデータには路線がありません。")
                               : QStringLiteral("%1 件の路線があります。取り込む路線を選んでください。").arg(routeCount_));
    const qsizetype marked = std::count_if(marks.begin(), marks.end(), [](const RouteMark& m) { return !m.text.isEmpty(); });
    if (marked > 0)
        lines << QStringLiteral("「注意」に印のある %1 件は、運賃表示器に運賃が出ないところがあるか、取り込めない路線です。"
                                "印にマウスを当てるとわけが出ます。")
                     .arg(marked);
    // A fault of the feed (a broken fare file) stops every route alike: say
    // it once here.
    QStringList reasons;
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

QString GtfsImportDialog::numberHint() const
{
    const QTreeWidgetItem* item = routeList->currentItem();
    if (!item || !numberEdit->text().isEmpty())
        return QString();
    return QStringLiteral("略称「%1」には系統番号になる数字がありません。系統番号を 1 から 99999 までの数で入れてください。")
        .arg(Cell(item->data(ShortName, Qt::UserRole).toString()));
}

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
    importButton->setEnabled(why.isEmpty());
    importButton->setToolTip(why);
}

void GtfsImportDialog::Import()
{
    const QTreeWidgetItem* item = routeList->currentItem();
    if (!feed_ || !item || task_)
        return;
    bool ok = false;
    const int number = numberEdit->text().toInt(&ok);
    if (!ok || number < RouteFiles::kMinNumber || number > RouteFiles::kMaxNumber) {
        message->setText(QStringLiteral("系統番号を 1 から 99999 までの数で入れてください。"));
        numberEdit->setFocus();
        return;
    }

    // The check waits; the route the user wants comes first.
    StopCheck();
    ConvertOptions options;
    options.routeId = item->data(RouteId, Qt::UserRole).toString();
    options.direction = item->data(Direction, Qt::UserRole).toInt();
    StartConvert(options, number);
}

void GtfsImportDialog::StartConvert(const ConvertOptions& options, int number)
{
    auto task = std::make_shared<Task>();
    task->feed = feed_;
    task->options = options;
    StartTask(task, QStringLiteral("変換しています…"));
    QThread* thread = QThread::create([task, hold = beforeTaskForTest] {
        if (hold)
            hold();
        task->ConvertRoute();
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::finished, this, [this, task, number] { ConvertTaskDone(task, number); });
    thread->start();
}

void GtfsImportDialog::ConvertTaskDone(const std::shared_ptr<Task>& task, int number)
{
    if (task != task_)
        return;  // stopped
    EndTask();
    const FeedConversion& conversion = task->conversion;
    if (!conversion.route.ok() && conversion.fareFilesBroken && !task->options.withoutFares) {
        // The names and announcements are still worth having; the fares can
        // be put in by hand (karuteo-hy3 to-csv, from-csv).
        QMessageBox ask(QMessageBox::Warning, kTitle,
                        conversion.route.error + u'\n' + u'\n' +
                            QStringLiteral("運賃のファイルが読めません。運賃を読まずに、停留所名と放送だけで取り込みますか？"
                                           "（運賃はすべて 0 になります）"),
                        QMessageBox::NoButton, this);
        QPushButton* go = ask.addButton(QStringLiteral("運賃なしで取り込む"), QMessageBox::AcceptRole);
        QPushButton* no = ask.addButton(QStringLiteral("やめる"), QMessageBox::RejectRole);
        ask.setDefaultButton(no);
        ask.setEscapeButton(no);
        DialogRunner::Run(ask);
        if (ask.clickedButton() == go) {
            ConvertOptions options = task->options;
            options.withoutFares = true;
            StartConvert(options, number);
            return;
        }
    }
    if (!conversion.route.ok()) {
        message->setText(conversion.route.error);
        emit idle();
        return;
    }
    message->clear();

    // What the board will not show, before anything is written.
    const QStringList warnings = WarningsInJapanese(conversion.route);
    if (!warnings.isEmpty()) {
        QMessageBox warn(QMessageBox::Warning, kTitle,
                         QStringLiteral("この路線は運賃表示器で正しく出ないところがあります。") + u'\n' + u'\n' +
                             warnings.join(u'\n'),
                         QMessageBox::NoButton, this);
        QPushButton* go = warn.addButton(QStringLiteral("取り込む"), QMessageBox::AcceptRole);
        QPushButton* no = warn.addButton(QStringLiteral("やめる"), QMessageBox::RejectRole);
        warn.setDefaultButton(no);
        warn.setEscapeButton(no);
        DialogRunner::Run(warn);
        if (warn.clickedButton() != go) {
            message->setText(QStringLiteral("取り込みをやめました。何も書いていません。"));
            emit idle();
            return;
        }
    }

    QStringList names;
    for (const RouteFiles::File& f : RouteFiles::FilesOf(conversion.route, number, fareFolder_, announceFolder_))
        if (QFileInfo::exists(f.path))
            names << QFileInfo(f.path).fileName();
    if (!names.isEmpty()) {
        // 57.hy3 と 57tp.csv; 57.hy3、57tp.csv と 57yomi.csv.
        const QString last = names.takeLast();
        const QString listed = names.isEmpty() ? last : names.join(QStringLiteral("、")) + QStringLiteral(" と ") + last;
        QMessageBox ask(QMessageBox::Question, kTitle, QStringLiteral("%1 はもうあります。置き換えますか？").arg(listed),
                        QMessageBox::Yes | QMessageBox::No, this);
        ask.setDefaultButton(QMessageBox::No);
        new CloseBoxOnly(ask);
        DialogRunner::Run(ask);
        if (ask.clickedButton() != ask.button(QMessageBox::Yes)) {
            emit idle();
            return;
        }
    }

    const QString error = RouteFiles::Write(conversion.route, number, fareFolder_, announceFolder_);
    if (!error.isEmpty()) {
        message->setText(error);
        emit idle();
        return;
    }
    importedNumber_ = number;
    warned_ = !warnings.isEmpty();
    report_ = SummaryInJapanese(conversion.route, task->options.withoutFares) + warnings + conversion.route.warnings;
    emit idle();
    accept();
}
