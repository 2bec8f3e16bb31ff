/*
 * Checks LenB_ASCII and MidB_ASCII, which measure and cut a string by its bytes in code page 932
 * instead of by its characters. Both tests run over a data table, one row at a time. The rows for
 * MidB_ASCII put the cut between, inside and beyond the characters, since a window counted in
 * bytes can split a double-byte one.
 */
#include "ByteString.h"

#include <QTest>

// Qt Test runs each private slot as a test, except that one ending in _data fills the table for
// the slot of the same name, so the two have to be renamed together.
class TestByteString : public QObject {
    Q_OBJECT
private slots:
    void lenB_data();
    void lenB();
    void midB_data();
    void midB();
};

void TestByteString::lenB_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bytes");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("ascii") << QStringLiteral("ABC") << 3;
    QTest::newRow("full-width") << QStringLiteral("東京駅前") << 8;
    QTest::newRow("half-width kana") << QStringLiteral("ｽｸﾛｰﾙ") << 5;
    QTest::newRow("mixed") << QStringLiteral("第2東") << 5;
    // Two UTF-16 units, yet the pair counts as a single byte.
    QTest::newRow("not in code page 932") << QStringLiteral("😀") << 1;
}

void TestByteString::lenB()
{
    QFETCH(QString, text);
    QFETCH(int, bytes);
    QCOMPARE(LenB_ASCII(text), bytes);
}

void TestByteString::midB_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("result");
    const QString replacement(QChar::ReplacementCharacter);
    // Positions count from 1: 東京駅 takes up bytes 1 to 6, so 京 is bytes 3 and 4.
    QTest::newRow("first pair") << QStringLiteral("東京駅") << 1 << 2 << QStringLiteral("東");
    QTest::newRow("second pair") << QStringLiteral("東京駅") << 3 << 2 << QStringLiteral("京");
    QTest::newRow("last pair") << QStringLiteral("東京駅") << 5 << 2 << QStringLiteral("駅");
    QTest::newRow("past the end") << QStringLiteral("東京駅") << 7 << 2 << QString();
    QTest::newRow("far past the end") << QStringLiteral("東京駅") << 1000 << 2 << QString();
    QTest::newRow("two half-width") << QStringLiteral("ｽｸﾛｰﾙ") << 3 << 2 << QStringLiteral("ﾛｰ");
    QTest::newRow("fewer at the end") << QStringLiteral("ｽｸﾛｰﾙ") << 5 << 2 << QStringLiteral("ﾙ");
    // Half of a double-byte character: the lead byte alone does not decode.
    QTest::newRow("lead byte cut off") << QStringLiteral("A東") << 1 << 2 << QStringLiteral("A") + replacement;
    // The trail byte of 駅 (89 77) alone is the ASCII letter w.
    QTest::newRow("trail byte alone") << QStringLiteral("駅") << 2 << 1 << QStringLiteral("w");
    // ソ is 83 5C, 言 8C BE, 東 93 8C: the second halves are a backslash, the
    // half-width katakana ｾ, and a lead byte with nothing to lead.
    QTest::newRow("trail byte of ソ") << QStringLiteral("ソA") << 2 << 2 << QStringLiteral("\\A");
    QTest::newRow("trail byte of 言") << QStringLiteral("言") << 2 << 1 << QStringLiteral("ｾ");
    QTest::newRow("trail byte of 東") << QStringLiteral("東") << 2 << 1 << replacement;
    QTest::newRow("longer count") << QStringLiteral("ABC") << 2 << 5 << QStringLiteral("BC");
    QTest::newRow("zero count") << QStringLiteral("ABC") << 1 << 0 << QString();
    QTest::newRow("negative count") << QStringLiteral("ABC") << 1 << -1 << QString();
    // The window covers positions 0 and 1, and only position 1 holds a byte.
    QTest::newRow("start before the text") << QStringLiteral("ABC") << 0 << 2 << QStringLiteral("A");
    QTest::newRow("window wholly before the text") << QStringLiteral("ABC") << -5 << 3 << QString();
    // Start plus count goes beyond the range of int here, so the end of the window cannot be
    // worked out as a plain int sum.
    QTest::newRow("huge count") << QStringLiteral("ABC") << 2 << std::numeric_limits<int>::max()
                                << QStringLiteral("BC");
    QTest::newRow("empty text") << QString() << 1 << 2 << QString();
}

void TestByteString::midB()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(QString, result);
    QCOMPARE(MidB_ASCII(text, start, count), result);
}

// Only plain functions are called, so the tests run without an application object.
QTEST_APPLESS_MAIN(TestByteString)
#include "tst_bytestring.moc"
