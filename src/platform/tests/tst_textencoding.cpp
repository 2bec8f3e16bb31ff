/*
 * Checks that text is passed on unchanged when it is valid UTF-8, converted when it is code page
 * 932, and otherwise refused with the position of the first bad byte. A position of -1 means
 * success.
 */
#include "Cp932.h"
#include "TextEncoding.h"

#include <QTest>

class TestTextEncoding : public QObject {
    Q_OBJECT
private slots:
    void asUtf8_data();
    void asUtf8();
};

void TestTextEncoding::asUtf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<bool>("fromCp932");
    QTest::addColumn<int>("invalidAt");
    const QByteArray name = QStringLiteral("末吉橋,１７０円").toUtf8();
    QTest::newRow("UTF-8") << name << name << false << -1;
    QTest::newRow("ASCII") << QByteArray("a,b\r\n") << QByteArray("a,b\r\n") << false << -1;
    QTest::newRow("code page 932") << Cp932::Encode(QStringLiteral("末吉橋,１７０円\r\nｶﾅ"))
                                   << QStringLiteral("末吉橋,１７０円\r\nｶﾅ").toUtf8() << true << -1;
    // A lead byte with no trail byte is neither.
    QTest::newRow("cut code page 932") << QByteArray("ab\x96") << QByteArray() << false << 2;
    // The three letters are fine, so the fault is at index 3: E9 opens a longer character in both
    // encodings, but the space after it cannot continue one.
    QTest::newRow("Latin-1") << QByteArray("caf\xE9 \x80") << QByteArray() << false << 3;
}

void TestTextEncoding::asUtf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, utf8);
    QFETCH(bool, fromCp932);
    QFETCH(int, invalidAt);
    const TextEncoding::Utf8Text text = TextEncoding::AsUtf8(bytes);
    QCOMPARE(text.bytes, utf8);
    QCOMPARE(text.fromCp932, fromCp932);
    QCOMPARE(text.invalidAt, invalidAt);
    QCOMPARE(text.ok(), invalidAt < 0);
}

QTEST_GUILESS_MAIN(TestTextEncoding)
#include "tst_textencoding.moc"
