/*
 * Checks ticket text templates from parsing to printed text. The table-driven slots take their
 * rows from the slot of the same name ending in _data, which Qt Test runs first. For a row, the
 * slot parses the template and compares its expansion or length, or expects Parse to fail with a
 * certain message. Values() builds a new struct per call, so a slot can change fields before
 * expanding without disturbing another. The other slots check the field list, wide characters and
 * negative numbers without a table.
 */
#include "Rz4Template.h"

#include <QTest>

class TestRz4Template : public QObject {
    Q_OBJECT
private slots:
    void expand_data();
    void expand();
    void emptyFields_data();
    void emptyFields();
    void badTemplate_data();
    void badTemplate();
    void fieldsAndCapabilities();
    void fullWidth();
    void negativeNumbers();
    void longestExpansion_data();
    void longestExpansion();
};

namespace {

Rz4TicketValues Values()
{
    Rz4TicketValues v;
    v.stopName = QStringLiteral("市役所前");
    // Month first: the rows below read this as 1 May 2024, a Wednesday, so {month} gives 5 and
    // {day} gives 1.
    v.dateText = QStringLiteral("05-01-2024");
    v.timeText = QStringLiteral("08:15:30");
    v.routeNumber = 12;
    v.ticketNumber = 7;
    v.dataIndex = 3;
    v.companyName = QStringLiteral("潮見台交通");
    return v;
}

}  // namespace

void TestRz4Template::expand_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("dateText");
    QTest::addColumn<QString>("expected");
    const QString usual = QStringLiteral("05-01-2024");
    QTest::newRow("fixed text") << QStringLiteral("整理券") << usual << QStringLiteral("整理券");
    QTest::newRow("ticket") << QStringLiteral("整理券 {ticket}") << usual << QStringLiteral("整理券 7");
    QTest::newRow("every plain field") << QStringLiteral("{stop}|{date}|{time}|{route}|{ticket}|{index}|{company}")
                                       << usual << QStringLiteral("市役所前|05-01-2024|08:15:30|12|7|3|潮見台交通");
    // A leading 0 in the flags pads with zeros to the width after it: route 12 at width 3 gives
    // 012.
    QTest::newRow("zero padding") << QStringLiteral("{route:03}-{ticket:03}") << usual << QStringLiteral("012-007");
    QTest::newRow("space padding") << QStringLiteral("[{month:2}]") << usual << QStringLiteral("[ 5]");
    // The width is a minimum and cuts nothing off: 2024 at width 2 keeps its four digits.
    QTest::newRow("wider than the padding") << QStringLiteral("{year:02}") << usual << QStringLiteral("2024");
    QTest::newRow("full-width digits") << QStringLiteral("{ticket:Z}") << usual << QStringLiteral("７");
    QTest::newRow("full-width zero padded") << QStringLiteral("{ticket:Z02}") << usual << QStringLiteral("０７");
    // Z widens the padding too: at width 3 the 7 gets two full-width spaces before it, not ASCII
    // ones.
    QTest::newRow("full-width space padded") << QStringLiteral("{ticket:Z3}") << usual << QStringLiteral("　　７");
    QTest::newRow("date parts, month first") << QStringLiteral("{year}年{month}月{day}日({weekday}) {year2:02}")
                                             << usual << QStringLiteral("2024年5月1日(水) 24");
    // The order of the parts follows the text: here the year leads and slashes divide it, unlike
    // the usual value.
    QTest::newRow("date parts, year first (fixed date)")
        << QStringLiteral("{year}.{month:02}.{day:02}({weekday})") << QStringLiteral("2023/12/31")
        << QStringLiteral("2023.12.31(日)");
    QTest::newRow("two-digit year keeps its zero when asked")
        << QStringLiteral("{year2:02}") << QStringLiteral("2005/03/04") << QStringLiteral("05");
    QTest::newRow("time parts") << QStringLiteral("{hour}時{minute:02}分{second:02}秒") << usual
                                << QStringLiteral("8時15分30秒");
    // A doubled brace yields one brace as text, so the first {{ticket}} is not read as a field
    // while the second, single-braced one becomes 7.
    QTest::newRow("braces doubled are text")
        << QStringLiteral("{{ticket}} {ticket}") << usual << QStringLiteral("{ticket} 7");
    QTest::newRow("field names ignore case")
        << QStringLiteral("{Ticket}{STOP}") << usual << QStringLiteral("7市役所前");
    // 30 February has no weekday, so that field is empty, but month and day still come from the
    // text. The space before {weekday} stays in the result.
    QTest::newRow("impossible date still splits")
        << QStringLiteral("{month}/{day} {weekday}") << QStringLiteral("02-30-2024") << QStringLiteral("2/30 ");
}

void TestRz4Template::expand()
{
    QFETCH(QString, text);
    QFETCH(QString, dateText);
    QFETCH(QString, expected);
    QString error;
    const auto parsed = Rz4Template::Parse(text, &error);
    QVERIFY2(parsed, qPrintable(error));
    Rz4TicketValues values = Values();
    values.dateText = dateText;
    QCOMPARE(parsed->Expand(values), expected);
}

void TestRz4Template::emptyFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("dateText");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("allEmpty");
    const QString usual = QStringLiteral("05-01-2024");
    // The flag looks at fields only: the text is not empty, yet it is true because the one field
    // gave nothing.
    QTest::newRow("no company chosen") << QStringLiteral("発行 {company}") << usual << QStringLiteral("発行 ") << true;
    QTest::newRow("a number is never empty")
        << QStringLiteral("{company}{ticket}") << usual << QStringLiteral("7") << false;
    // Without fields the flag is false, so a template of fixed text is not mistaken for one whose
    // values are missing.
    QTest::newRow("no fields") << QStringLiteral("整理券") << usual << QStringLiteral("整理券") << false;
    QTest::newRow("unreadable date") << QStringLiteral("{year}/{month}") << QStringLiteral("きょう")
                                     << QStringLiteral("/") << true;
    // An empty value gets no padding despite the width of 12, so the brackets meet.
    QTest::newRow("empty date text stays unpadded")
        << QStringLiteral("[{date:12}]") << QString() << QStringLiteral("[]") << true;
}

void TestRz4Template::emptyFields()
{
    QFETCH(QString, text);
    QFETCH(QString, dateText);
    QFETCH(QString, expected);
    QFETCH(bool, allEmpty);
    const auto parsed = Rz4Template::Parse(text, nullptr);
    QVERIFY(parsed);
    Rz4TicketValues values = Values();
    values.companyName.clear();
    values.dateText = dateText;
    // Starts as the opposite of the expected answer, so a flag that Expand leaves unset fails the
    // last check.
    bool empty = !allEmpty;
    QCOMPARE(parsed->Expand(values, &empty), expected);
    QCOMPARE(empty, allEmpty);
}

void TestRz4Template::badTemplate_data()
{
    QTest::addColumn<QString>("text");
    // Only a fragment of the message is compared, which leaves the wording around it free to
    // change.
    QTest::addColumn<QString>("errorPart");
    QTest::newRow("unknown field") << QStringLiteral("{fare}") << QStringLiteral("{fare}");
    QTest::newRow("unclosed") << QStringLiteral("整理券 {ticket") << QStringLiteral("閉じていません");
    QTest::newRow("stray closing brace") << QStringLiteral("a}b") << QStringLiteral("}}");
    QTest::newRow("bad flags") << QStringLiteral("{ticket:x}") << QStringLiteral("「x」");
    QTest::newRow("empty flags") << QStringLiteral("{ticket:}") << QStringLiteral("書式");
    // The 0 asks for zero padding and 21 is the width, one above the limit of 20 that the message
    // has to name.
    QTest::newRow("width too large") << QStringLiteral("{ticket:021}") << QStringLiteral("20");
    QTest::newRow("width of three digits") << QStringLiteral("{ticket:100}") << QStringLiteral("書式");
}

void TestRz4Template::badTemplate()
{
    QFETCH(QString, text);
    QFETCH(QString, errorPart);
    QString error;
    QVERIFY(!Rz4Template::Parse(text, &error));
    QVERIFY2(error.contains(errorPart), qPrintable(error));
}

void TestRz4Template::fieldsAndCapabilities()
{
    const auto parsed = Rz4Template::Parse(QStringLiteral("{weekday}{second}{route}{stop}{index}A-"), nullptr);
    QVERIFY(parsed);
    const QList<Rz4FieldKind> fields = parsed->Fields();
    // The outer parentheses keep the commas of the list from splitting the macro's arguments. A
    // mismatch returns here, so the indexing below runs only with five fields in template order.
    QCOMPARE(fields, (QList<Rz4FieldKind>{Rz4FieldKind::Weekday, Rz4FieldKind::Second, Rz4FieldKind::Route,
                                          Rz4FieldKind::Stop, Rz4FieldKind::Index}));
    QCOMPARE(CapabilityOf(fields[0]), Rz4Capability::Date);
    QCOMPARE(CapabilityOf(fields[1]), Rz4Capability::Time);
    QCOMPARE(CapabilityOf(fields[2]), Rz4Capability::Route);
    QCOMPARE(CapabilityOf(fields[3]), Rz4Capability::Stop);
    QCOMPARE(CapabilityOf(fields[4]), Rz4Capability::None);
    QCOMPARE(parsed->Literals(), QStringLiteral("A-"));
    QVERIFY(!parsed->UsesFullWidth());
    QVERIFY(Rz4Template::Parse(QStringLiteral("{ticket:Z}"), nullptr)->UsesFullWidth());
}

void TestRz4Template::fullWidth()
{
    QCOMPARE(ToFullWidth(QStringLiteral("No.12 -A")), QStringLiteral("Ｎｏ．１２　－Ａ"));
    QCOMPARE(ToFullWidth(QStringLiteral("市役所")), QStringLiteral("市役所"));
}

void TestRz4Template::negativeNumbers()
{
    Rz4TicketValues values = Values();
    values.ticketNumber = -1;
    values.routeNumber = -12;
    QCOMPARE(Rz4Template::Parse(QStringLiteral("{ticket}"), nullptr)->Expand(values), QStringLiteral("-1"));
    // The sign counts towards the width and stays before the zeros: -1 at width 3 is -01. With
    // space padding, as in the next line, the spaces go before the sign.
    QCOMPARE(Rz4Template::Parse(QStringLiteral("{ticket:03}"), nullptr)->Expand(values), QStringLiteral("-01"));
    QCOMPARE(Rz4Template::Parse(QStringLiteral("{ticket:3}"), nullptr)->Expand(values), QStringLiteral(" -1"));
    QCOMPARE(Rz4Template::Parse(QStringLiteral("{route:Z04}"), nullptr)->Expand(values), QStringLiteral("－０１２"));
}

void TestRz4Template::longestExpansion_data()
{
    // The most characters a template can print, from values at their
    // longest: a stop name of 100 characters, the lowest numbers.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::newRow("literal") << QStringLiteral("整理券") << 3;
    QTest::newRow("stop") << QStringLiteral("{stop}") << 64;
    // The padding width does not add to the limit of 64 for a name; the larger of the two counts.
    QTest::newRow("stop, wider padding") << QStringLiteral("{company:20}") << 64;
    // Three characters of text plus six for -32768, the lowest 16-bit number.
    QTest::newRow("ticket") << QStringLiteral("No.{ticket}") << 9;
    QTest::newRow("ticket padded") << QStringLiteral("{ticket:Z20}") << 20;
    QTest::newRow("route") << QStringLiteral("{route}") << 11;
    // 4+1+2+1+2 for the date, 3 for the weekday in its brackets, 1 for the space and 2+1+2 for the
    // time make 19.
    QTest::newRow("date parts") << QStringLiteral("{year}.{month:02}.{day:02}({weekday}) {hour:02}:{minute:02}") << 19;
}

void TestRz4Template::longestExpansion()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    const Rz4Template parsed = *Rz4Template::Parse(text, nullptr);
    QCOMPARE(parsed.MaxLength(), length);
    Rz4TicketValues values = Values();
    // The last character takes two UTF-16 units, so the name has 101 units, well over the 64 that
    // may be printed.
    values.stopName = QString(99, u'駅') + QStringLiteral("𠮷");
    values.companyName = values.stopName;
    values.ticketNumber = std::numeric_limits<qint16>::min();
    values.routeNumber = std::numeric_limits<qint32>::min();
    values.dateText = QStringLiteral("2024/12/31");
    QVERIFY(parsed.Expand(values).size() <= length);
    // The cut keeps the start of the name, so the result is 64 times the same character.
    if (text == u"{stop}")
        QCOMPARE(parsed.Expand(values), QString(64, u'駅'));
}

// No application object is created, as the tests handle only strings and numbers. The moc include
// below is needed because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestRz4Template)
#include "tst_rz4template.moc"
