/*
 * Checks Cp932 in both directions: text that must convert to given bytes and back, bytes that must
 * decode to replacement characters, and characters that the code page lacks. The expected bytes
 * are spelled out in hex, so encoder and decoder are each held to fixed data and cannot merely
 * agree with each other.
 */
#include "Cp932.h"

#include <QTest>

class TestCp932 : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void undecodableBytes_data();
    void undecodableBytes();
    void unencodableText();
};

void TestCp932::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("ascii") << QStringLiteral("C:\\data") << QByteArray("C:\\data");
    // fromHex skips the blank inside the hex text.
    QTest::newRow("kanji") << QStringLiteral("東京駅前") << QByteArray::fromHex("938c8b9e897791 4f");
    // Half-width kana take one byte each, so ByteLength must give 5 here, while the four kanji
    // above take 8.
    QTest::newRow("half-width kana") << QStringLiteral("ｽｸﾛｰﾙ") << QByteArray::fromHex("bdb8dbb0d9");
    // The Windows table, not plain Shift_JIS: wave dash, minus and circled one.
    QTest::newRow("wave dash") << QStringLiteral("～") << QByteArray::fromHex("8160");
    QTest::newRow("full-width minus") << QStringLiteral("－") << QByteArray::fromHex("817c");
    QTest::newRow("NEC extension") << QStringLiteral("①") << QByteArray::fromHex("8740");
    QTest::newRow("mixed") << QStringLiteral("C:\\運賃") << QByteArray::fromHex("433a5c895e92c0");
}

void TestCp932::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Cp932::Encode(text), bytes);
    QCOMPARE(Cp932::Decode(bytes), text);
    QCOMPARE(Cp932::ByteLength(text), bytes.size());
}

void TestCp932::undecodableBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    const QChar r(QChar::ReplacementCharacter);
    // A lead byte with nothing after it becomes one replacement character.
    QTest::newRow("lead byte at the end") << QByteArray::fromHex("4181") << QStringLiteral("A") + r;
    QTest::newRow("unassigned single byte")
        << QByteArray::fromHex("41a042") << QStringLiteral("A") + r + QStringLiteral("B");
    // Only the lead byte 81 is replaced. The 00 after it is no valid trail byte and must come out
    // as a character of its own, not be swallowed.
    QTest::newRow("bad trail byte") << QByteArray::fromHex("810042") << QString(r) + QChar(u'\0') + QStringLiteral("B");
}

void TestCp932::undecodableBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(Cp932::Decode(bytes), text);
}

void TestCp932::unencodableText()
{
    bool ok = true;
    // The emoji is two QChars but gives a single question mark. Encoding carries on past it, and
    // the flag alone reports the loss.
    QCOMPARE(Cp932::Encode(QStringLiteral("a😀b한"), &ok), QByteArray("a?b?"));
    QVERIFY(!ok);
    QVERIFY(!Cp932::CanEncode(QStringLiteral("한")));
    QVERIFY(Cp932::CanEncode(QStringLiteral("次は")));
}

QTEST_APPLESS_MAIN(TestCp932)
#include "tst_cp932.moc"
