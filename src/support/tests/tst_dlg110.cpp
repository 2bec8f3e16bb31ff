/*
 * Checks what the message box shows for a given text and kind, and how it is closed. Two of the
 * tests build the dialog directly and read its label or title. The other two go through
 * Call_dlg110: one lets a DialogRunner callback act as the user, the other leaves the dialog to
 * run modally and answers it from a timer.
 */
#include "DialogRunner.h"
#include "Dlg110.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class TestDlg110 : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this first to fill the rows for the test of the same name; it is not a test
    // itself.
    void linesEndedByCrLf_data();
    void linesEndedByCrLf();
    void titleByKind();
    void okCloses();
    void runsModallyOverOwner();
};

void TestDlg110::linesEndedByCrLf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("version box") << QStringLiteral(
        "機種：karuteo\r\nバージョン：4.0.0  ServiceRelease 1\r\n\r\nA\r\nB 2026\r\n")
                                 << QStringLiteral("機種：karuteo\nバージョン：4.0.0  ServiceRelease 1\n\nA\nB 2026");
    QTest::newRow("no final break") << QStringLiteral("一行目\r\n二行目") << QStringLiteral("一行目\n二行目");
    // A lone CR is a line break too. The break at the very end is dropped, while the blank line
    // inside the version box text stays.
    QTest::newRow("bare breaks") << QStringLiteral("a\nb\rc\n") << QStringLiteral("a\nb\nc");
    QTest::newRow("markup stays text") << QStringLiteral("<b>x</b>") << QStringLiteral("<b>x</b>");
    QTest::newRow("empty") << QString() << QString();
}

void TestDlg110::linesEndedByCrLf()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    Dlg110 dialog(nullptr, 1, text);
    QCOMPARE(dialog.textLabel()->text(), shown);
    QCOMPARE(dialog.textLabel()->textFormat(), Qt::PlainText);
}

void TestDlg110::titleByKind()
{
    QCOMPARE(Dlg110(nullptr, 1, QString()).windowTitle(), QStringLiteral("バージョン情報"));
    QCOMPARE(Dlg110(nullptr, 2, QString()).windowTitle(), QStringLiteral("情報"));
}

void TestDlg110::okCloses()
{
    QString seen;
    DialogRunner::Scoped runner([&](QDialog& d) {
        auto& dialog = static_cast<Dlg110&>(d);
        seen = dialog.textLabel()->text();
        dialog.show();
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        // The click has accepted the dialog by now, so this is QDialog::Accepted, the 1 expected
        // from the call below.
        return dialog.result();
    });
    QCOMPARE(Call_dlg110(nullptr, 1, QStringLiteral("a\r\nb\r\n")), 1);
    QCOMPARE(seen, QStringLiteral("a\nb"));
}

void TestDlg110::runsModallyOverOwner()
{
    QWidget owner;
    owner.show();
    bool sawDialog = false;
    // Queued before Call_dlg110 blocks, so it fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Dlg110*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        sawDialog = true;
        QCOMPARE(dialog->parentWidget(), &owner);
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    QCOMPARE(Call_dlg110(&owner, 1, QStringLiteral("x\r\n")), 1);
    // The timer callback returns quietly when no Dlg110 is modal; the flag shows that it found
    // one.
    QVERIFY(sawDialog);
}

QTEST_MAIN(TestDlg110)
#include "tst_dlg110.moc"
