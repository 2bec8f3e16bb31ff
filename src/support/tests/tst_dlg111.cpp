/*
 * Tests the date picker Dlg111 and Call_dlg111, which opens it on the date of a DateRecord and,
 * once accepted, writes the chosen date and its weekday back. Two data tables cover the opening
 * date and the record written; the other tests take cancel, the keyboard, the today button, the
 * label and a real modal run. DialogRunner callbacks play the user, and record supplies both start
 * and expected values.
 */
#include "DialogRunner.h"
#include "Dlg111.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// The fixed time, 13:45:30.250, is zero in no field, so a picker that cleared the time would fail
// a comparison of whole records. dayOfWeek is left at its default.
DateRecord record(int year, int month, int day)
{
    DateRecord r;
    r.year = qint16(year);
    r.month = qint16(month);
    r.day = qint16(day);
    r.hour = 13;
    r.minute = 45;
    r.second = 30;
    r.millisecond = 250;
    return r;
}

}  // namespace

class TestDlg111 : public QObject {
    Q_OBJECT
private slots:
    void opensOnRecordDate_data();
    void opensOnRecordDate();
    void chosenDateFillsRecord_data();
    void chosenDateFillsRecord();
    void cancelChangesNothing();
    void enterOnDayChooses();
    void todayButton();
    void dateLabelNamesDay();
    void runsModallyOverOwner();
};

void TestDlg111::opensOnRecordDate_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QDate>("shown");
    QTest::newRow("valid") << 2024 << 2 << 29 << QDate(2024, 2, 29);
    // Neither 0/0/0 nor 29 February 2023 is a date, so in both rows the picker opens on today
    // instead.
    QTest::newRow("zeroed record") << 0 << 0 << 0 << QDate::currentDate();
    QTest::newRow("no such day") << 2023 << 2 << 29 << QDate::currentDate();
}

void TestDlg111::opensOnRecordDate()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QDate, shown);
    QDate opened;
    DialogRunner::Scoped runner([&](QDialog& d) {
        // Read before anything is chosen, then rejected, as only the opening date matters here.
        opened = static_cast<Dlg111&>(d).selectedDate();
        return int(QDialog::Rejected);
    });
    DateRecord r = record(year, month, day);
    Call_dlg111(nullptr, r);
    QCOMPARE(opened, shown);
}

// The weekday runs from 0 for Sunday to 6 for Saturday, unlike QDate::dayOfWeek, which gives 7 for
// Sunday.
void TestDlg111::chosenDateFillsRecord_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("dayOfWeek");
    QTest::newRow("Monday 5 January 2026") << QDate(2026, 1, 5) << 1;
    QTest::newRow("a Sunday") << QDate(2026, 1, 4) << 0;
    QTest::newRow("a Saturday") << QDate(2025, 12, 27) << 6;
    QTest::newRow("leap day") << QDate(2028, 2, 29) << 2;
}

void TestDlg111::chosenDateFillsRecord()
{
    QFETCH(QDate, date);
    QFETCH(int, dayOfWeek);
    DialogRunner::Scoped runner([&](QDialog& d) {
        auto& dialog = static_cast<Dlg111&>(d);
        dialog.show();
        dialog.calendar()->setSelectedDate(date);
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        return dialog.result();
    });
    DateRecord r = record(2020, 6, 15);
    QCOMPARE(Call_dlg111(nullptr, r), 1);
    // The start record came from the same helper and so has the same time; only the weekday has to
    // be added to the chosen date.
    DateRecord expected = record(date.year(), date.month(), date.day());
    expected.dayOfWeek = qint16(dayOfWeek);
    QCOMPARE(r, expected);  // the time fields stay as they were
}

void TestDlg111::cancelChangesNothing()
{
    DialogRunner::Scoped runner([](QDialog& d) {
        auto& dialog = static_cast<Dlg111&>(d);
        dialog.show();
        dialog.calendar()->setSelectedDate(QDate(2030, 3, 3));
        QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
        return dialog.result();
    });
    DateRecord r = record(2020, 6, 15);
    // A full copy, so that the weekday and the time are compared along with the date.
    const DateRecord before = r;
    QCOMPARE(Call_dlg111(nullptr, r), 0);
    QCOMPARE(r, before);
}

void TestDlg111::enterOnDayChooses()
{
    DialogRunner::Scoped runner([](QDialog& d) {
        auto& dialog = static_cast<Dlg111&>(d);
        dialog.show();
        // The calendar widget shows its days in an inner table view. The keys have to go to that
        // view, not to the calendar or the dialog.
        auto* days = dialog.calendar()->findChild<QTableView*>();
        days->setFocus();
        QTest::keyClick(days, Qt::Key_Right);  // one day on
        // Return on a day accepts the dialog without a click on OK. One step right of 5 January
        // 2026 is the 6th, a Tuesday, hence the weekday 2 below.
        QTest::keyClick(days, Qt::Key_Return);
        return dialog.result();
    });
    DateRecord r = record(2026, 1, 5);
    QCOMPARE(Call_dlg111(nullptr, r), 1);
    QCOMPARE(r.day, qint16(6));
    QCOMPARE(r.dayOfWeek, qint16(2));
}

void TestDlg111::todayButton()
{
    // Opens on a day long past, so a button that did nothing would be noticed.
    Dlg111 dialog(nullptr, QDate(2001, 1, 1));
    dialog.show();
    QTest::mouseClick(dialog.todayButton(), Qt::LeftButton);
    QCOMPARE(dialog.selectedDate(), QDate::currentDate());
    QVERIFY(dialog.isVisible());  // choosing today does not close the picker
}

void TestDlg111::dateLabelNamesDay()
{
    Dlg111 dialog(nullptr, QDate(2026, 1, 5));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("日付の選択"));
    // Month and day carry no leading zero, and the weekday is one character in brackets.
    QCOMPARE(dialog.dateLabel()->text(), QStringLiteral("2026年1月5日（月）"));
    // The label has to follow the calendar's selection at once, before OK.
    dialog.calendar()->setSelectedDate(QDate(2026, 1, 4));
    QCOMPARE(dialog.dateLabel()->text(), QStringLiteral("2026年1月4日（日）"));
    QCOMPARE(dialog.calendar()->firstDayOfWeek(), Qt::Sunday);
}

void TestDlg111::runsModallyOverOwner()
{
    QWidget owner;
    owner.show();
    bool sawDialog = false;
    // Fires inside the event loop of the call below, so the date is chosen and written back along
    // the real modal path, without a runner.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Dlg111*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        sawDialog = true;
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        dialog->calendar()->setSelectedDate(QDate(2026, 1, 5));
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    DateRecord r = record(2020, 6, 15);
    QCOMPARE(Call_dlg111(&owner, r), 1);
    QVERIFY(sawDialog);
    QCOMPARE(r.year, qint16(2026));
    QCOMPARE(r.month, qint16(1));
    QCOMPARE(r.day, qint16(5));
}

QTEST_MAIN(TestDlg111)
#include "tst_dlg111.moc"
