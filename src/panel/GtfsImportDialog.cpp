#include "GtfsImportDialog.h"

#include "CloseBoxOnly.h"
#include "DialogRunner.h"
#include "GtfsFeed.h"
#include "RouteFiles.h"
#include "Rz3FileDlg.h"
#include "Rz3FolderDlg.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>

namespace {

const QString kTitle = QStringLiteral("GTFSデータから取り込み");

// As `karuteo-gtfs routes` shows an empty field.
QString Cell(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// The tools print their summary in English for scripts and logs; the
// console's user reads the same figures in Japanese.
QStringList SummaryInJapanese(const RouteSummary& summary)
{
    QStringList lines;
    lines << QStringLiteral("停留所: %1").arg(summary.stops);
    lines << QStringLiteral("整理券番号: %1 種類").arg(summary.ticketNumbers);
    if (summary.stops * (summary.stops - 1) / 2 == summary.pairsWithoutFare)
        lines << QStringLiteral("運賃: なし");
    else if (summary.lowestFare == summary.highestFare)
        lines << QStringLiteral("運賃: %1 円").arg(summary.lowestFare);
    else
        lines << QStringLiteral("運賃: %1～%2 円").arg(summary.lowestFare).arg(summary.highestFare);
    lines << QStringLiteral("運賃のない組み合わせ: %1").arg(summary.pairsWithoutFare);
    lines << QStringLiteral("書き換えた名前: %1").arg(summary.namesChanged);
    return lines;
}

}  // namespace

GtfsImportDialog::GtfsImportDialog(const QString& fareFolder, const QString& announceFolder, QWidget* parent)
    : QDialog(parent), fareFolder_(fareFolder), announceFolder_(announceFolder)
{
    setObjectName(QStringLiteral("GtfsImportDialog"));
    setWindowTitle(kTitle);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    feedPath = new QLineEdit(this);
    feedPath->setObjectName(QStringLiteral("feedPath"));
    feedPath->setReadOnly(true);
    feedPath->setPlaceholderText(QStringLiteral("ZIPファイルかフォルダーを選んでください"));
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
                                QStringLiteral("停留所数"), QStringLiteral("始発"), QStringLiteral("終点")});
    routeList->header()->setStretchLastSection(true);
    routeList->setMinimumSize(640, 200);

    numberEdit = new QLineEdit(this);
    numberEdit->setObjectName(QStringLiteral("numberEdit"));
    // The numbers the console can enter, without leading zeros as in the
    // file names the reset looks for.
    numberEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9][0-9]{0,4}")), numberEdit));
    numberEdit->setMaximumWidth(90);
    auto* numberLabel = new QLabel(QStringLiteral("系統番号(&N)："), this);
    numberLabel->setBuddy(numberEdit);

    message = new QLabel(this);
    message->setObjectName(QStringLiteral("message"));
    message->setWordWrap(true);
    message->setTextFormat(Qt::PlainText);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);

    importButton = new QPushButton(QStringLiteral("取り込む"), this);
    importButton->setObjectName(QStringLiteral("importButton"));
    importButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    for (QPushButton* button : {zipButton, folderButton, cancelButton})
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
    buttons->addStretch(1);
    buttons->addWidget(importButton);
    buttons->addWidget(cancelButton);
    grid->addLayout(buttons, 4, 0, 1, 2);

    connect(zipButton, &QPushButton::clicked, this, &GtfsImportDialog::ChooseZip);
    connect(folderButton, &QPushButton::clicked, this, &GtfsImportDialog::ChooseFolder);
    connect(routeList, &QTreeWidget::currentItemChanged, this, &GtfsImportDialog::RouteChosen);
    connect(routeList, &QTreeWidget::itemActivated, this, &GtfsImportDialog::Import);
    connect(numberEdit, &QLineEdit::textChanged, this, &GtfsImportDialog::UpdateImportButton);
    connect(importButton, &QPushButton::clicked, this, &GtfsImportDialog::Import);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    UpdateImportButton();
}

GtfsImportDialog::~GtfsImportDialog() = default;

void GtfsImportDialog::ChooseZip()
{
    const QChar nul(0);
    const QString filter = QStringLiteral("GTFSデータ(*.zip)") + nul + QStringLiteral("*.zip") + nul + nul;
    const QString path = Rz3FileDlg(this, 0, filter, QString(), QStringLiteral("GTFSデータを開く"));
    if (!path.isEmpty())
        OpenFeed(path);
}

void GtfsImportDialog::ChooseFolder()
{
    const QString path = Rz3FolderDlg(this, QStringLiteral("GTFSデータのフォルダー"));
    if (!path.isEmpty())
        OpenFeed(path);
}

bool GtfsImportDialog::OpenFeed(const QString& path)
{
    feed_.reset();
    routeList->clear();
    numberEdit->clear();
    feedPath->setText(QDir::toNativeSeparators(path));
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    feed_ = GtfsFeed::Open(path, &error);
    QApplication::restoreOverrideCursor();
    if (!feed_) {
        message->setText(error);
        UpdateImportButton();
        return false;
    }
    const QList<FeedRoute> routes = feed_->Routes();
    for (const FeedRoute& r : routes) {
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
        for (Column c : {Number, Trips, Stops})
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        // What Convert needs, kept apart from what is shown.
        item->setData(RouteId, Qt::UserRole, r.routeId);
        item->setData(Direction, Qt::UserRole, r.directionId.isEmpty() ? -1 : r.directionId.toInt());
        item->setData(ShortName, Qt::UserRole, r.shortName);
    }
    for (int c = 0; c < kColumns; ++c)
        routeList->resizeColumnToContents(c);
    QStringList lines;
    lines << (routes.isEmpty() ? QStringLiteral("このデータには路線がありません。")
                               : QStringLiteral("%1 件の路線があります。取り込む路線を選んでください。").arg(routes.size()));
    lines << feed_->warnings();
    message->setText(lines.join(u'\n'));
    if (!routes.isEmpty())
        routeList->setCurrentItem(routeList->topLevelItem(0));
    UpdateImportButton();
    return true;
}

void GtfsImportDialog::RouteChosen()
{
    const QTreeWidgetItem* item = routeList->currentItem();
    if (!item)
        return;
    // Proposed from the route's short name ("川57" gives 57); without digits
    // the user gives one.
    const int number = GtfsFeed::NumberFromName(item->data(ShortName, Qt::UserRole).toString());
    numberEdit->setText(number >= RouteFiles::kMinNumber ? QString::number(number) : QString());
    UpdateImportButton();
}

void GtfsImportDialog::UpdateImportButton()
{
    importButton->setEnabled(feed_ && routeList->currentItem() && !numberEdit->text().isEmpty());
}

void GtfsImportDialog::Import()
{
    const QTreeWidgetItem* item = routeList->currentItem();
    if (!feed_ || !item)
        return;
    bool ok = false;
    const int number = numberEdit->text().toInt(&ok);
    if (!ok || number < RouteFiles::kMinNumber || number > RouteFiles::kMaxNumber) {
        message->setText(QStringLiteral("系統番号を 1 から 99999 までの数で入れてください。"));
        numberEdit->setFocus();
        return;
    }

    ConvertOptions options;
    options.routeId = item->data(RouteId, Qt::UserRole).toString();
    options.direction = item->data(Direction, Qt::UserRole).toInt();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const FeedConversion conversion = feed_->Convert(options);
    QApplication::restoreOverrideCursor();
    if (!conversion.route.ok()) {
        message->setText(conversion.route.error);
        return;
    }

    const QString farePath = RouteFiles::FarePath(fareFolder_, number);
    const QString tapePath = RouteFiles::TapePath(announceFolder_, number);
    const bool fareThere = QFileInfo::exists(farePath);
    const bool tapeThere = QFileInfo::exists(tapePath);
    if (fareThere || tapeThere) {
        QStringList names;
        if (fareThere)
            names << QFileInfo(farePath).fileName();
        if (tapeThere)
            names << QFileInfo(tapePath).fileName();
        QMessageBox ask(QMessageBox::Question, kTitle,
                        QStringLiteral("%1 はもうあります。置き換えますか？").arg(names.join(QStringLiteral(" と "))),
                        QMessageBox::Yes | QMessageBox::No, this);
        ask.setDefaultButton(QMessageBox::No);
        new CloseBoxOnly(ask);
        DialogRunner::Run(ask);
        if (ask.clickedButton() != ask.button(QMessageBox::Yes))
            return;
    }

    const QString error = RouteFiles::Write(conversion.route, number, fareFolder_, announceFolder_);
    if (!error.isEmpty()) {
        message->setText(error);
        return;
    }
    importedNumber_ = number;
    report_ = SummaryInJapanese(conversion.route.summary) + conversion.route.warnings;
    accept();
}
