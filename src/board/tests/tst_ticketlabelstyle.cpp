/*
 * Pins the numbers that ticket labels carry for a style, a page and a label position, and the
 * full-width text made from them. Labels run from 1 to 30 on a page, and a label without a number
 * comes back as an empty optional, which the tables write as -1. The checks are pure calls without
 * shared state, so they run without an application object.
 */
#include "TicketLabelStyle.h"

#include <QTest>

class TestTicketLabelStyle : public QObject {
    Q_OBJECT

private slots:
    void numbers_data();
    void numbers();
    void pageNumbers_data();
    void pageNumbers();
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
    // Style 1 counts from 0, so 0 is a real number here and must not be taken for "none".
    QTest::newRow("style 1 first") << 1 << 1 << 0;
    QTest::newRow("style 1 last") << 1 << 30 << 29;
    QTest::newRow("style 2 word") << 2 << 1 << -1;
    QTest::newRow("style 2 second") << 2 << 2 << 1;
    QTest::newRow("style 11 second") << 11 << 2 << 2;
    QTest::newRow("style 10 last") << 10 << 30 << 29;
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
    // value_or alone could not tell an empty result from one that holds -1.
    QCOMPARE(got.has_value(), number >= 0);
}

void TestTicketLabelStyle::pageNumbers_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("label");
    QTest::addColumn<int>("number");  // -1: none

    QTest::newRow("page 1 is LabelNumber's") << 3 << 1 << 1 << -1;
    QTest::newRow("style 0 page 2 first") << 0 << 2 << 1 << 31;
    QTest::newRow("style 0 page 2 last") << 0 << 2 << 30 << 60;
    QTest::newRow("style 1 page 2 first") << 1 << 2 << 1 << 30;
    // Only page 1 gives label 1 to the word. Here it is numbered again: 30 labels before it, plus
    // 1, less 1 because style 2 counts one behind the label, gives 30.
    QTest::newRow("word style, page 2 label 1 numbered") << 2 << 2 << 1 << 30;
    QTest::newRow("odd word style, page 2 label 1") << 3 << 2 << 1 << 31;
    QTest::newRow("blank style 10 page 3") << 10 << 3 << 5 << 64;
    QTest::newRow("style 11 page 3") << 11 << 3 << 5 << 65;
    QTest::newRow("page 5 label 29 is 149") << 0 << 5 << 29 << 149;
    QTest::newRow("page 5 label 30 has none") << 0 << 5 << 30 << -1;
    // Counting on would give 120 + 30 - 1 = 149, a number style 0 does show at label 29. None is
    // expected all the same, so the limit goes by label position and not by the number reached.
    QTest::newRow("style 1 page 5 label 30 has none") << 1 << 5 << 30 << -1;
    QTest::newRow("no page 6") << 0 << 6 << 1 << -1;
    QTest::newRow("unknown style") << 12 << 2 << 1 << -1;
}

void TestTicketLabelStyle::pageNumbers()
{
    QFETCH(int, style);
    QFETCH(int, page);
    QFETCH(int, label);
    QFETCH(int, number);
    QCOMPARE(TicketLabelStyle::PageLabelNumber(style, page, label).value_or(-1), number);
    // Page 1 is exactly today's numbering, for every label.
    for (int l = 0; l <= 31; ++l)
        QCOMPARE(TicketLabelStyle::PageLabelNumber(style, 1, l), TicketLabelStyle::LabelNumber(style, l));
}

void TestTicketLabelStyle::fullWidth()
{
    QCOMPARE(TicketLabelStyle::NumberCaption(7, false), QStringLiteral("７"));
    // The flag pads to two digits; 149 below is already longer and stays whole.
    QCOMPARE(TicketLabelStyle::NumberCaption(7, true), QStringLiteral("０７"));
    QCOMPARE(TicketLabelStyle::NumberCaption(0, true), QStringLiteral("００"));
    QCOMPARE(TicketLabelStyle::NumberCaption(12, true), QStringLiteral("１２"));
    QCOMPARE(TicketLabelStyle::NumberCaption(149, true), QStringLiteral("１４９"));
    // The space is a case of its own: the other ASCII characters here move up by 0xFEE0, as "A"
    // from 0x41 to 0xFF21, but a space becomes U+3000.
    QCOMPARE(TicketLabelStyle::ToFullWidth(QStringLiteral("A z~!")), QStringLiteral("Ａ\u3000ｚ～！"));
    QCOMPARE(TicketLabelStyle::ToFullWidth(QStringLiteral("券な し")), QStringLiteral("券な\u3000し"));
}

void TestTicketLabelStyle::failureText()
{
    // The code stays an ordinary "7" in this message, unlike the full-width captions.
    QCOMPARE(TicketLabelStyle::FailureText(7, QStringLiteral("メモリが不足しています。")),
             QStringLiteral(
                 "エラーです！\n\nコード：7\n\n内容：メモリが不足しています。\n\nモジュール：IniIO-SeirikenNumSet( )"));
}

QTEST_APPLESS_MAIN(TestTicketLabelStyle)
#include "tst_ticketlabelstyle.moc"
