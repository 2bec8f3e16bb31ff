// Importing the chosen route: converting it on a thread of its own, then
// writing its files beside the fare data and the announcements.

#include "GtfsImportWork.h"

#include "CloseBoxOnly.h"
#include "DialogRunner.h"
#include "RouteFiles.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>

using GtfsImport::kTitle;
using GtfsImport::SummaryInJapanese;

// Starts the conversion of the current route. Activating a row in the list leads here as well as
// the import button, so the conditions that disable the button are tested again.
void GtfsImportDialog::Import()
{
    const QTreeWidgetItem* item = routeList->currentItem();
    if (!feed_ || !item || task_)
        return;
    bool ok = false;
    const int number = numberEdit->text().toInt(&ok);
    // The field can still be empty here, when a row is activated without a number; toInt then
    // leaves ok false and the user is asked for one.
    if (!ok || number < RouteFiles::kMinNumber || number > RouteFiles::kMaxNumber) {
        message->setText(QStringLiteral("系統番号を 1 から 99999 までの数で入れてください。"));
        numberEdit->setFocus();
        return;
    }

    // The check waits; the route the user wants comes first.
    StopCheck();
    ConvertOptions options;
    options.routeId = item->data(RouteId, Qt::UserRole).toString();
    // FeedTaskDone stored -1 here for a route without a direction, which keeps it apart from
    // direction 0.
    options.direction = item->data(Direction, Qt::UserRole).toInt();
    StartConvert(options, number);
}

// Called by Import, and again by ConvertTaskDone for a second try without fares. Both lambdas hold
// the task, so it outlives a Stop that clears task_, and ConvertTaskDone can still compare the
// two.
void GtfsImportDialog::StartConvert(const ConvertOptions& options, int number)
{
    auto task = std::make_shared<Task>();
    task->feed = feed_;
    task->options = options;
    StartTask(task, QStringLiteral("変換しています…"));
    RunBeside(
        beforeTaskForTest, [task] { task->ConvertRoute(); }, [this, task, number] { ConvertTaskDone(task, number); });
}

void GtfsImportDialog::ConvertTaskDone(const std::shared_ptr<Task>& task, int number)
{
    // This test has to come before EndTask: a stopped task that finishes late would otherwise end
    // the one running now.
    if (task != task_)
        return;  // stopped
    EndTask();
    const FeedConversion& conversion = task->conversion;
    // Offered once at most: the second try has withoutFares set, so if it fails too, control falls
    // through to the plain error message below.
    if (!conversion.route.ok() && conversion.fareFilesBroken && !task->options.withoutFares) {
        // The names and announcements are still worth having; the fares can
        // be put in by hand (karuteo-hy3 to-csv, from-csv).
        QMessageBox ask(
            QMessageBox::Warning, kTitle,
            conversion.route.error + u'\n' + u'\n'
                + QStringLiteral("運賃のファイルが読めません。運賃を読まずに、停留所名と放送だけで取り込みますか？"
                                 "（運賃はすべて 0 になります）"),
            QMessageBox::NoButton, this);
        QPushButton* go = ask.addButton(QStringLiteral("運賃なしで取り込む"), QMessageBox::AcceptRole);
        QPushButton* no = ask.addButton(QStringLiteral("やめる"), QMessageBox::RejectRole);
        // Enter and Escape both decline, so going on takes a deliberate choice.
        ask.setDefaultButton(no);
        ask.setEscapeButton(no);
        DialogRunner::Run(ask);
        if (ask.clickedButton() == go) {
            ConvertOptions options = task->options;
            options.withoutFares = true;
            StartConvert(options, number);
            // No idle() here, since a new task is already running; its own end or a Stop sends it.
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
    const QStringList warnings = WarningsInJapanese(conversion.route, pages_);
    if (!warnings.isEmpty()) {
        QMessageBox warn(QMessageBox::Warning, kTitle,
                         QStringLiteral("この路線は運賃表示器で正しく出ないところがあります。") + u'\n' + u'\n'
                             + warnings.join(u'\n'),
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
    // Only files that are there already are collected, so a first import under a number goes
    // straight to writing.
    for (const RouteFiles::File& f : RouteFiles::FilesOf(conversion.route, number, fareFolder_, announceFolder_))
        if (QFileInfo::exists(f.path))
            names << QFileInfo(f.path).fileName();
    if (!names.isEmpty()) {
        // 57.hy3 と 57tp.csv; 57.hy3、57tp.csv と 57yomi.csv.
        const QString last = names.takeLast();
        const QString listed =
            names.isEmpty() ? last : names.join(QStringLiteral("、")) + QStringLiteral(" と ") + last;
        QMessageBox ask(QMessageBox::Question, kTitle,
                        QStringLiteral("%1 はもうあります。置き換えますか？").arg(listed),
                        QMessageBox::Yes | QMessageBox::No, this);
        ask.setDefaultButton(QMessageBox::No);
        new CloseBoxOnly(ask);
        DialogRunner::Run(ask);
        if (ask.clickedButton() != ask.button(QMessageBox::Yes)) {
            emit idle();
            return;
        }
    }

    // Nothing has been written up to this point, so each return above leaves the folders as they
    // were. An empty result means success; otherwise the text is shown and the dialog stays open.
    const QString error = RouteFiles::Write(conversion.route, number, fareFolder_, announceFolder_);
    if (!error.isEmpty()) {
        message->setText(error);
        emit idle();
        return;
    }
    // The results are stored before idle() and accept(), so whoever reacts to either finds them
    // complete.
    importedNumber_ = number;
    warned_ = !warnings.isEmpty();
    report_ =
        SummaryInJapanese(conversion.route, task->options.withoutFares, pages_) + warnings + conversion.route.warnings;
    emit idle();
    accept();
}
