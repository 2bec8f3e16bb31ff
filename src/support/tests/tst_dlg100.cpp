/*
 * Tests Dlg100, the settings dialog for a digital number, and Call_dlg100, which runs it and
 * writes the choice back through its arguments. The opening state, ranges and wording are read
 * from a dialog built directly. Where a call would wait for a user, a DialogRunner callback is
 * installed first; it receives the dialog, works the controls and returns the result. One test
 * does without the runner and answers from a timer while the real modal loop runs.
 */
#include "DialogRunner.h"
#include "Dlg100.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

class TestDlg100 : public QObject {
    Q_OBJECT
private slots:
    void initialState_data();
    void initialState();
    void rangesFollowDigitCount_data();
    void rangesFollowDigitCount();
    void wordingOfZeroModes();
    void okReturnsChosenValues();
    void cancelKeepsValues();
    void zeroModeOutsideRuleComesBackUnchanged();
    void typedShiftIsTaken();
    void runsModallyOverOwner();
};

void TestDlg100::initialState_data()
{
    QTest::addColumn<int>("zeroMode");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("fillZero");
    QTest::newRow("defaults") << 0 << 0 << 0;
    QTest::newRow("mode 1") << 1 << 2 << 3;
    QTest::newRow("mode 2") << 2 << 1 << 4;
    QTest::newRow("mode 3") << 3 << 3 << 1;
}

void TestDlg100::initialState()
{
    QFETCH(int, zeroMode);
    QFETCH(int, shift);
    QFETCH(int, fillZero);
    Dlg100 dialog(nullptr, 4, qint16(zeroMode), qint16(shift), qint16(fillZero));
    // Goes through all four buttons, so a second checked button fails as surely as a missing one.
    for (int mode = 0; mode < 4; ++mode)
        QCOMPARE(dialog.zeroModeButton(mode)->isChecked(), mode == zeroMode);
    QCOMPARE(dialog.shiftBox()->value(), shift);
    QCOMPARE(dialog.fillZeroBox()->value(), fillZero);
    QCOMPARE(dialog.zeroMode(), qint16(zeroMode));
    QCOMPARE(dialog.shift(), qint16(shift));
    QCOMPARE(dialog.fillZero(), qint16(fillZero));
}

// The shift goes up to one less than the digit count and the fill up to the digit count itself.
// With no digits the shift limit stays at 0 instead of becoming -1.
void TestDlg100::rangesFollowDigitCount_data()
{
    QTest::addColumn<int>("keta");
    QTest::addColumn<int>("shiftMax");
    QTest::addColumn<int>("fillMax");
    QTest::newRow("4 digits") << 4 << 3 << 4;
    QTest::newRow("2 digits") << 2 << 1 << 2;
    QTest::newRow("1 digit") << 1 << 0 << 1;
    QTest::newRow("15 digits") << 15 << 14 << 15;
    QTest::newRow("no digits") << 0 << 0 << 0;
}

void TestDlg100::rangesFollowDigitCount()
{
    QFETCH(int, keta);
    QFETCH(int, shiftMax);
    QFETCH(int, fillMax);
    // 99 lies above both limits in every row, so the getters have to return the limits themselves,
    // 3 and 4 in the case of 4 digits.
    Dlg100 dialog(nullptr, keta, 0, 99, 99);
    QCOMPARE(dialog.shiftBox()->minimum(), 0);
    QCOMPARE(dialog.shiftBox()->maximum(), shiftMax);
    QCOMPARE(dialog.fillZeroBox()->minimum(), 0);
    QCOMPARE(dialog.fillZeroBox()->maximum(), fillMax);
    // Values beyond the digit count are brought into range.
    QCOMPARE(dialog.shift(), qint16(shiftMax));
    QCOMPARE(dialog.fillZero(), qint16(fillMax));
}

void TestDlg100::wordingOfZeroModes()
{
    Dlg100 dialog(nullptr, 4, 0, 0, 0);
    // Each text is tied to its mode number, which is the value handed back to the caller, so
    // swapped captions would be noticed.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("デジタル数字の設定"));
    QCOMPARE(dialog.zeroModeButton(0)->text(), QStringLiteral("0 と空欄は表示しない"));
    QCOMPARE(dialog.zeroModeButton(1)->text(), QStringLiteral("0 を表示する（空欄も 0 と表示）"));
    QCOMPARE(dialog.zeroModeButton(2)->text(), QStringLiteral("0 は表示しない（-1 を 0 と表示）"));
    QCOMPARE(dialog.zeroModeButton(3)->text(), QStringLiteral("0 を表示する（空欄と -1 も 0 と表示）"));
    QCOMPARE(dialog.okButton()->text(), QStringLiteral("OK"));
    QCOMPARE(dialog.cancelButton()->text(), QStringLiteral("キャンセル"));
    // A spin box shows this text in place of its minimum, so a fill of 0 reads しない.
    QCOMPARE(dialog.fillZeroBox()->specialValueText(), QStringLiteral("しない"));
}

void TestDlg100::okReturnsChosenValues()
{
    // The runner has to exist before Call_dlg100 is called, as the dialog is created inside that
    // call.
    DialogRunner::Scoped runner([](QDialog& d) {
        // The callback is given a plain QDialog; the cast holds because Call_dlg100 is the only
        // call made while this runner exists.
        auto& dialog = static_cast<Dlg100&>(d);
        dialog.show();
        QTest::mouseClick(dialog.zeroModeButton(3), Qt::LeftButton);
        dialog.shiftBox()->setValue(2);
        dialog.fillZeroBox()->setValue(3);
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        return dialog.result();
    });
    // All three start at 0 and none of the chosen values is 0, so an argument that was not written
    // back shows up.
    qint16 zeroMode = 0, shift = 0, fillZero = 0;
    QCOMPARE(Call_dlg100(nullptr, 4, zeroMode, shift, fillZero), 1);
    QCOMPARE(zeroMode, qint16(3));
    QCOMPARE(shift, qint16(2));
    QCOMPARE(fillZero, qint16(3));
}

void TestDlg100::cancelKeepsValues()
{
    DialogRunner::Scoped runner([](QDialog& d) {
        auto& dialog = static_cast<Dlg100&>(d);
        dialog.show();
        QTest::mouseClick(dialog.zeroModeButton(1), Qt::LeftButton);
        dialog.shiftBox()->setValue(3);
        QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
        return dialog.result();
    });
    // The mode and shift differ from what the callback sets, 1 and 3, so a write in spite of the
    // cancel would show.
    qint16 zeroMode = 2, shift = 1, fillZero = 4;
    QCOMPARE(Call_dlg100(nullptr, 4, zeroMode, shift, fillZero), 0);
    QCOMPARE(zeroMode, qint16(2));
    QCOMPARE(shift, qint16(1));
    QCOMPARE(fillZero, qint16(4));
}

void TestDlg100::zeroModeOutsideRuleComesBackUnchanged()
{
    DialogRunner::Scoped runner([](QDialog& d) {
        auto& dialog = static_cast<Dlg100&>(d);
        // No button stands for -2, so none may be checked. Returning Rejected makes the call yield
        // 0, which fails the comparison with 1 below.
        for (int mode = 0; mode < 4; ++mode)
            if (dialog.zeroModeButton(mode)->isChecked())
                return int(QDialog::Rejected);
        // Accepted without a button being touched, so there is no chosen mode to write and the -2
        // has to survive.
        dialog.accept();
        return dialog.result();
    });
    qint16 zeroMode = -2, shift = 0, fillZero = 0;
    QCOMPARE(Call_dlg100(nullptr, 4, zeroMode, shift, fillZero), 1);
    QCOMPARE(zeroMode, qint16(-2));
}

void TestDlg100::typedShiftIsTaken()
{
    DialogRunner::Scoped runner([](QDialog& d) {
        auto& dialog = static_cast<Dlg100&>(d);
        dialog.show();
        // A spin box edits its text in a child line edit, and the keystrokes have to go there.
        QLineEdit* edit = dialog.shiftBox()->findChild<QLineEdit*>();
        // Selected first, so that the typed 2 replaces the 0 on show instead of being added to it.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("2"));
        QTest::keyClick(edit, Qt::Key_Return);  // the default button
        return dialog.result();
    });
    qint16 zeroMode = 0, shift = 0, fillZero = 0;
    QCOMPARE(Call_dlg100(nullptr, 4, zeroMode, shift, fillZero), 1);
    QCOMPARE(shift, qint16(2));
}

void TestDlg100::runsModallyOverOwner()
{
    QWidget owner;
    owner.show();
    bool sawDialog = false;
    // Only queued at this point: it fires once the call below runs its event loop, when the dialog
    // is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Dlg100*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        sawDialog = true;
        // Window modality blocks the owner but not every window of the application, and it depends
        // on the dialog having that owner as its parent.
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        QCOMPARE(dialog->parentWidget(), &owner);
        QTest::mouseClick(dialog->zeroModeButton(1), Qt::LeftButton);
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    qint16 zeroMode = 0, shift = 0, fillZero = 0;
    const int result = Call_dlg100(&owner, 4, zeroMode, shift, fillZero);
    // Tells a dialog that was really shown and answered from a call that came back without one.
    QVERIFY(sawDialog);
    QCOMPARE(result, 1);
    QCOMPARE(zeroMode, qint16(1));
}

// Widgets need a QApplication, which this main creates.
QTEST_MAIN(TestDlg100)
#include "tst_dlg100.moc"
