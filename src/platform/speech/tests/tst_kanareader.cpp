/*
 * Checks KanaReader against the ipadic dictionary installed on the machine, and its number and
 * letter readings on their own. initTestCase opens one reader that the sentence tests share; when
 * it fails, QtTest runs none of the other tests. Expected sentences are compared exactly, while
 * the odd inputs are only checked for characters the voice may receive. The last test builds its
 * own readers on unusable folders.
 */
#include "KanaReader.h"
#include "SpeechLog.h"
#include "SpeechResources.h"

#include <QRegularExpression>
#include <QTest>

class TestKanaReader : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void readsAnnouncements_data();
    void readsAnnouncements();
    void handsOnOnlyKana_data();
    void handsOnOnlyKana();
    void numbers_data();
    void numbers();
    void letterNames_data();
    void letterNames();
    void withoutDictionaryReadsNothing_data();
    void withoutDictionaryReadsNothing();

private:
    std::unique_ptr<KanaReader> reader;
};

void TestKanaReader::initTestCase()
{
    const QString dictionary = SpeechResources::Installed().MecabDictionary();
    // A missing dictionary is a failure and not a skip, so the sentence tests cannot go unrun
    // unnoticed.
    QVERIFY2(!dictionary.isEmpty(), "mecab-ipadic-utf8 is not installed");
    reader = std::make_unique<KanaReader>(dictionary);
    QVERIFY(reader->IsValid());
}

void TestKanaReader::readsAnnouncements_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kana");
    // The expected spaces are MeCab's word boundaries, so these rows depend on how the dictionary
    // splits a sentence as well as on its readings. The pause 、 stays attached to the word before
    // it.
    QTest::newRow("next stop") << "次は、東京駅前です。" << "ツギ ワ、 トーキョー エキマエ デス。";
    QTest::newRow("お降り is not rain") << "お降りの方は、お知らせください。"
                                        << "オ オリ ノ ホー ワ、 オシラセ クダサイ。";
    QTest::newRow("を sounds as オ") << "整理券をお取りください。" << "セイリ ケン オ オ トリ クダサイ。";
    QTest::newRow("fares with sound changes") << "運賃は300円です。" << "ウンチン ワ サンビャク エン デス。";
    QTest::newRow("route numbers") << "12系統" << "ジューニ ケイトー";
    QTest::newRow("half-width kana") << "ﾊﾞｽ停" << "バステイ";
    // Prepare widens the letters to ＪＲ, which ipadic lists with a pronunciation of its own; the
    // letter names would have given ジェーアール.
    QTest::newRow("letters the dictionary knows") << "JR線" << "ジェイアール セン";
    // Without a dictionary entry the word is spelled from the letter names ビー, ユー and エス, with no
    // spaces since it stays one word.
    QTest::newRow("letters it does not") << "ＢＵＳ" << "ビーユーエス";
    QTest::newRow("unknown kana are kept") << "キャンプ場" << "キャンプ ジョー";
    QTest::newRow("hiragana") << "さくらばし" << "サクラ バ シ";
    // Brackets and the middle dot leave nothing behind, not even a doubled space.
    QTest::newRow("symbols are dropped") << "「市役所前」・（北口）" << "シヤクショマエ キタグチ";
    QTest::newRow("question") << "よろしいですか？" << "ヨロシイ デス カ？";
    QTest::newRow("empty") << "" << "";
}

void TestKanaReader::readsAnnouncements()
{
    QFETCH(QString, text);
    QFETCH(QString, kana);
    QCOMPARE(reader->ToKana(text), kana);
}

void TestKanaReader::handsOnOnlyKana_data()
{
    QTest::addColumn<QString>("text");
    // These rows have no expected reading, since only the set of characters handed on matters
    // here.
    QTest::newRow("stop names") << "次は、国立大学医学部附属病院前です。市民総合体育館・陸上競技場前。";
    QTest::newRow("rare kanji") << "次は、龘靐齉です。";
    // The first kanji is a surrogate pair, two QChars to the code, and neither half may get
    // through.
    QTest::newRow("a kanji outside the BMP") << "𠮷野家前";
    // Takes Prepare through its branches in one string: ASCII and full-width letters, full-width
    // digits, half-width kana with a voicing mark, and a decimal number.
    QTest::newRow("mixed scripts") << "Aバス停１２番ﾊﾟﾝ屋、ＡＢＣ？！ abc 123.45";
    QTest::newRow("emoji and control") << "🚌\t\r\n前\u0001";
    QTest::newRow("Korean and Chinese") << "버스 公共汽车站";
}

void TestKanaReader::handsOnOnlyKana()
{
    QFETCH(QString, text);
    const QString kana = reader->ToKana(text);
    for (QChar c : kana)
        QVERIFY2(KanaReader::IsSpeakable(c), qPrintable(kana));
}

void TestKanaReader::numbers_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("reading");
    QTest::newRow("0") << "0" << "ゼロ";
    QTest::newRow("3") << "3" << "サン";
    QTest::newRow("10") << "10" << "ジュー";
    QTest::newRow("12") << "12" << "ジューニ";
    // A leading 100 or 1000 is read without イチ, while 10000 below does take it.
    QTest::newRow("101") << "101" << "ヒャクイチ";
    QTest::newRow("300") << "300" << "サンビャク";
    QTest::newRow("600") << "600" << "ロッピャク";
    QTest::newRow("800") << "800" << "ハッピャク";
    QTest::newRow("1000") << "1000" << "セン";
    QTest::newRow("3000") << "3000" << "サンゼン";
    QTest::newRow("8000") << "8000" << "ハッセン";
    QTest::newRow("10000") << "10000" << "イチマン";
    QTest::newRow("12345") << "12345" << "イチマンニセンサンビャクヨンジューゴ";
    // The zero groups below オク must add neither digits nor マン.
    QTest::newRow("200000000") << "200000000" << "ニオク";
    QTest::newRow("full-width") << "２４" << "ニジューヨン";
    QTest::newRow("leading zero") << "012" << "ゼロ イチ ニ";
    // One character that is no digit voids the whole reading; the 1 is not read on its own.
    QTest::newRow("not digits") << "1a" << "";
}

void TestKanaReader::numbers()
{
    QFETCH(QString, digits);
    QFETCH(QString, reading);
    QCOMPARE(KanaReader::NumberReading(digits), reading);
}

void TestKanaReader::letterNames_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("name");
    QTest::newRow("A") << "A" << "エー";
    QTest::newRow("w") << "w" << "ダブリュー";
    QTest::newRow("full-width Ｚ") << "Ｚ" << "ゼット";
    QTest::newRow("full-width ｘ") << "ｘ" << "エックス";
    QTest::newRow("digit") << "1" << "";
    QTest::newRow("kana") << "ア" << "";
}

void TestKanaReader::letterNames()
{
    QFETCH(QString, letter);
    QFETCH(QString, name);
    // Takes the first character, so each row needs a text that is not empty.
    QCOMPARE(KanaReader::LetterName(letter.at(0)), name);
}

void TestKanaReader::withoutDictionaryReadsNothing_data()
{
    QTest::addColumn<QString>("dir");
    QTest::newRow("empty") << QString();
    QTest::newRow("missing") << "/nonexistent/ipadic";
    // An existing folder, but without sys.dic, so it must stop with the same message as the
    // missing one.
    QTest::newRow("not a dictionary") << QStringLiteral(KARUTEO_SOURCE_DIR);
}

void TestKanaReader::withoutDictionaryReadsNothing()
{
    QFETCH(QString, dir);
    // Silent unless asked; asked, it says why.
    QVERIFY(!lcSpeech().isDebugEnabled());
    QLoggingCategory::setFilterRules(QStringLiteral("karuteo.speech.debug=true"));
    // Also an expectation: QtTest fails the test when the announced message does not appear.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^no MeCab dictionary in ")));
    KanaReader broken(dir);
    // Cleared again at once, so the next row finds the category silent when it checks at the top.
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(!broken.IsValid());
    QCOMPARE(broken.ToKana(QStringLiteral("次は")), QString());
}

QTEST_APPLESS_MAIN(TestKanaReader)
#include "tst_kanareader.moc"
