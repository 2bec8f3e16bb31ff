/*
 * Checks the numbering, caption and message helpers of TicketLabelStyle through direct calls, with
 * no application object. The numbering cases come from a data table that feeds one comparison
 * routine, while the caption and message cases compare fixed strings.
 */
#include "TicketLabelStyle.h"

#include <QTest>

class TestTicketLabelStyle : public QObject {
    Q_OBJECT

private slots:
    void numbers_data();
    void numbers();
    void fullWidth();
    void failureText();
};

void TestTicketLabelStyle::numbers_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("label");
    QTest::addColumn<int>("number");  // -1: none

    QTest::newRow("style 0 first") << 0 << 1 << 1;
    QTest::newRow("style 0 last") << 0 << 30 << 30;
    QTest::newRow("style 1 first") << 1 << 1 << 0;
    QTest::newRow("style 1 last") << 1 << 30 << 29;
    // In style 2 label 1 carries no number and counting starts one label later, so label 2 is
    // expected to give 1.
    QTest::newRow("style 2 word") << 2 << 1 << -1;
    QTest::newRow("style 2 second") << 2 << 2 << 1;
    QTest::newRow("style 11 second") << 11 << 2 << 2;
    QTest::newRow("style 10 last") << 10 << 30 << 29;
    // Just past each end: labels 0 and 31 and styles 12 and -1 must give no number.
    QTest::newRow("label 0") << 0 << 0 << -1;
    QTest::newRow("label 31") << 0 << 31 << -1;
    QTest::newRow("style 12") << 12 << 5 << -1;
    QTest::newRow("style -1") << -1 << 5 << -1;
}

void TestTicketLabelStyle::numbers()
{
    QFETCH(int, style);
    QFETCH(int, label);
    QFETCH(int, number);
    const std::optional<int> got = TicketLabelStyle::LabelNumber(style, label);
    QCOMPARE(got.value_or(-1), number);
    // Needed beside the first comparison, which a returned number of -1 would also pass.
    QCOMPARE(got.has_value(), number >= 0);
}

void TestTicketLabelStyle::fullWidth()
{
    QCOMPARE(TicketLabelStyle::NumberCaption(7, false), QStringLiteral("７"));
    // With true the number is padded to two digits: 7 gives ０７, while 12 already fills both.
    QCOMPARE(TicketLabelStyle::NumberCaption(7, true), QStringLiteral("０７"));
    QCOMPARE(TicketLabelStyle::NumberCaption(0, true), QStringLiteral("００"));
    QCOMPARE(TicketLabelStyle::NumberCaption(12, true), QStringLiteral("１２"));
    QCOMPARE(TicketLabelStyle::ToFullWidth(QStringLiteral("A z~!")), QStringLiteral("Ａ\u3000ｚ～！"));
    QCOMPARE(TicketLabelStyle::ToFullWidth(QStringLiteral("券な し")), QStringLiteral("券な\u3000し"));
}

void TestTicketLabelStyle::failureText()
{
    QCOMPARE(TicketLabelStyle::FailureText(7, QStringLiteral("メモリが不足しています。")),
             QStringLiteral("エラーです！\n\nコード：7\n\n内容：メモリが不足しています。\n\nモジュール：IniIO-SeirikenNumSet( )"));
}

QTEST_APPLESS_MAIN(TestTicketLabelStyle)
#include "tst_ticketlabelstyle.moc"
