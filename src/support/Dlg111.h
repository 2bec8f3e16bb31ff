#pragma once

#include <QDate>
#include <QDialog>
#include <QtGlobal>

class QCalendarWidget;
class QLabel;
class QPushButton;

// A date and time as the date picker's callers keep it: eight 16-bit fields.
// The day of the week counts from Sunday (0) to Saturday (6).
struct DateRecord {
    qint16 year = 0;
    qint16 month = 0;
    qint16 dayOfWeek = 0;
    qint16 day = 0;
    qint16 hour = 0;
    qint16 minute = 0;
    qint16 second = 0;
    qint16 millisecond = 0;

    bool operator==(const DateRecord&) const = default;
};

static_assert(sizeof(DateRecord) == 16, "DateRecord is eight 16-bit fields");

// The date picker: a month calendar, a line naming the chosen day, and the
// buttons 今日, OK and キャンセル. A double-click or Enter on a day chooses it.
class Dlg111 : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Dlg111)

public:
    Dlg111(QWidget* owner, const QDate& initial);

    QDate selectedDate() const;
    QCalendarWidget* calendar() const { return calendar_; }
    QLabel* dateLabel() const { return dateLabel_; }
    QPushButton* todayButton() const { return today_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // "2026年1月5日（月）"
    static QString DateText(const QDate& date);

private:
    QCalendarWidget* calendar_;
    QLabel* dateLabel_;
    QPushButton* today_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

// Opens on the record's date, or on today when the record holds no valid
// date. Returns 1 when a date was chosen, and then sets year, month, day and
// day of the week; the time fields are left alone. Returns 0 and changes
// nothing when cancelled.
int Call_dlg111(QWidget* owner, DateRecord& date);
