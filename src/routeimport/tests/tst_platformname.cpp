// Stop names without the platform that feeds without parent stations give
// each stop.

#include "PlatformName.h"

#include <QTest>

// Checks that PlatformName::Trim cuts a trailing platform number from a stop's name and that
// TrimReading does the same for a kana reading. Qt Test runs each test slot once per row of the
// slot with the same name plus _data, and compares the result with the row's second column. Rows
// with two equal columns pin text that must come back unchanged.
class TestPlatformName : public QObject {
    Q_OBJECT
private slots:
    void name_data();
    void name();
    void reading_data();
    void reading();
};

void TestPlatformName::name_data()
{
    // QFETCH looks columns up by these names and this type, so a rename has to be made in both
    // places.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("full-width digit") << "末吉橋１番のりば"
                                      << "末吉橋";
    QTest::newRow("half-width digits") << "川崎駅西口57番のりば"
                                       << "川崎駅西口";
    QTest::newRow("乗り場") << "市役所前2番乗り場"
                            << "市役所前";
    QTest::newRow("乗場") << "市役所前２番乗場"
                          << "市役所前";
    QTest::newRow("のりばN") << "高岡駅前のりば3"
                             << "高岡駅前";
    QTest::newRow("full-width のりばN") << "高岡駅前のりば１２"
                                        << "高岡駅前";
    QTest::newRow("brackets") << "末吉橋(1番のりば)"
                              << "末吉橋";
    QTest::newRow("full-width brackets") << "末吉橋（１番のりば）"
                                         << "末吉橋";
    // The full-width space before the bracket has to go too, or the name would end in a blank.
    QTest::newRow("corner brackets after a space") << "末吉橋　［のりば2］"
                                                   << "末吉橋";
    QTest::newRow("a space before it") << "末吉橋 1番のりば"
                                       << "末吉橋";
    QTest::newRow("no platform") << "末吉橋"
                                 << "末吉橋";
    // Cutting here would leave the stop with an empty name, so the whole text stays.
    QTest::newRow("nothing but a platform") << "1番のりば"
                                            << "1番のりば";
    QTest::newRow("no number") << "バスのりば"
                               << "バスのりば";
    QTest::newRow("not at the end") << "1番のりば前"
                                    << "1番のりば前";
    QTest::newRow("another kind of number") << "末吉橋A番のりば"
                                            << "末吉橋A番のりば";
    // Without the closing bracket nothing is cut, as a partial cut would leave "末吉橋(".
    QTest::newRow("unclosed bracket") << "末吉橋(1番のりば"
                                      << "末吉橋(1番のりば";
    QTest::newRow("other platform words") << "末吉橋1番線"
                                          << "末吉橋1番線";
}

void TestPlatformName::name()
{
    QFETCH(QString, name);
    QFETCH(QString, trimmed);
    QCOMPARE(PlatformName::Trim(name), trimmed);
}

void TestPlatformName::reading_data()
{
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("digit") << "すえよしばし１ばんのりば"
                           << "すえよしばし";
    // じゅうに is twelve in kana. Taking only the に would leave "すえよしばしじゅう".
    QTest::newRow("kana number") << "すえよしばしじゅうにばんのりば"
                                 << "すえよしばし";
    QTest::newRow("のりばN") << "たかおかえきまえのりば3"
                             << "たかおかえきまえ";
    QTest::newRow("none") << "すえよしばし"
                          << "すえよしばし";
    QTest::newRow("empty") << ""
                           << "";
}

void TestPlatformName::reading()
{
    QFETCH(QString, reading);
    QFETCH(QString, trimmed);
    QCOMPARE(PlatformName::TrimReading(reading), trimmed);
}

// Runs the slots without creating an application object, so code under test can't rely on one.
QTEST_APPLESS_MAIN(TestPlatformName)
#include "tst_platformname.moc"
