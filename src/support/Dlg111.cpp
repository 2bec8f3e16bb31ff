/*
 * Lets the user pick a day from a month calendar and writes it into the caller's record. The
 * calendar's selection is the only state: the label follows it through selectionChanged, the today
 * button sets it, and selectedDate() reads it. The wrapper at the end converts between the
 * record's 16-bit fields and QDate on the way in and out.
 */
#include "Dlg111.h"

#include "DialogRunner.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One locale for the dialog, the calendar and the label's day name, so none of them depends on the
// system's language.
QLocale japanese()
{
    return QLocale(QLocale::Japanese, QLocale::Japan);
}

}  // namespace

Dlg111::Dlg111(QWidget* owner, const QDate& initial) : QDialog(owner)
{
    setObjectName(QStringLiteral("dlg111"));
    setWindowTitle(QStringLiteral("日付の選択"));
    setLocale(japanese());

    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName(QStringLiteral("calendar"));
    calendar_->setLocale(japanese());
    calendar_->setFirstDayOfWeek(Qt::Sunday);
    calendar_->setGridVisible(true);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Years that the 16-bit year field and QDate both hold.
    calendar_->setDateRange(QDate(1601, 1, 1), QDate(9999, 12, 31));
    // The range is set before this, so the selection is made within the final limits.
    calendar_->setSelectedDate(initial.isValid() ? initial : QDate::currentDate());

    dateLabel_ = new QLabel(this);
    dateLabel_->setObjectName(QStringLiteral("dateLabel"));
    dateLabel_->setAlignment(Qt::AlignCenter);
    // Filled by hand once, because the signal that keeps the label current is connected only after
    // the first selection.
    dateLabel_->setText(DateText(calendar_->selectedDate()));
    connect(calendar_, &QCalendarWidget::selectionChanged, this,
            [this] { dateLabel_->setText(DateText(calendar_->selectedDate())); });
    connect(calendar_, &QCalendarWidget::activated, this, &QDialog::accept);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(QStringLiteral("OK"));
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    cancel_->setText(QStringLiteral("キャンセル"));
    // The reset role neither accepts nor rejects, so this button leaves the dialog open and needs
    // the click handler below.
    today_ = buttons->addButton(QStringLiteral("今日(&T)"), QDialogButtonBox::ResetRole);
    today_->setObjectName(QStringLiteral("today"));
    connect(today_, &QPushButton::clicked, this, [this] {
        // Changing the selection also updates the label through selectionChanged;
        // showSelectedDate() then turns the calendar to that month.
        calendar_->setSelectedDate(QDate::currentDate());
        calendar_->showSelectedDate();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(calendar_);
    layout->addWidget(dateLabel_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QDate Dlg111::selectedDate() const
{
    return calendar_->selectedDate();
}

QString Dlg111::DateText(const QDate& date)
{
    return QStringLiteral("%1年%2月%3日（%4）")
        .arg(date.year())
        .arg(date.month())
        .arg(date.day())
        .arg(japanese().dayName(date.dayOfWeek(), QLocale::ShortFormat));
}

int Call_dlg111(QWidget* owner, DateRecord& date)
{
    // A record of zeros makes an invalid QDate, which the constructor replaces with today.
    Dlg111 dialog(owner, QDate(date.year, date.month, date.day));
    if (DialogRunner::Run(dialog) != QDialog::Accepted)
        return 0;
    const QDate chosen = dialog.selectedDate();
    date.year = qint16(chosen.year());
    date.month = qint16(chosen.month());
    date.day = qint16(chosen.day());
    // QDate counts Monday as 1 to Sunday as 7. The remainder turns Sunday into 0 and leaves Monday
    // to Saturday at 1 to 6.
    date.dayOfWeek = qint16(chosen.dayOfWeek() % 7);
    return 1;
}
