#include "KanaReader.h"
#include "ReadingLog.h"
#include "SpeechResources.h"

#include <QRegularExpression>
#include <QTest>

class TestKanaReader : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void readsAnnouncements_data();
    void readsAnnouncements();
    void countersChangeTheirSound_data();
    void countersChangeTheirSound();
    void userReadingsComeFirst_data();
    void userReadingsComeFirst();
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
    QVERIFY2(!dictionary.isEmpty(), "mecab-ipadic-utf8 is not installed");
    reader = std::make_unique<KanaReader>(dictionary);
    QVERIFY(reader->IsValid());
}

// Each row gives the reading twice. "groups" is the reading per word group:
// a word with the particles, auxiliaries, suffixes and counters after it
// (nouns running together, a formal noun such as 以上 or 方 beginning a group
// of its own), groups parted by one space and a pause mark kept on the group
// before it. "voice" is what the voice is handed: the same kana, parted only
// where the text itself breaks, at 、。？！ (the mark, then a space) and at
// its own spaces.
void TestKanaReader::readsAnnouncements_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QString>("voice");
    // The readings an announcer gives that MeCab alone did not.
    QTest::newRow("100円以上") << "100円以上" << "ヒャクエン イジョー" << "ヒャクエンイジョー";
    QTest::newRow("5分") << "5分" << "ゴフン" << "ゴフン";
    QTest::newRow("10分間") << "10分間" << "ジュップンカン" << "ジュップンカン";
    QTest::newRow("1人") << "1人" << "ヒトリ" << "ヒトリ";
    QTest::newRow("3本目") << "3本目" << "サンボンメ" << "サンボンメ";
    QTest::newRow("一丁目") << "一丁目" << "イッチョーメ" << "イッチョーメ";
    QTest::newRow("八丁目") << "八丁目" << "ハッチョーメ" << "ハッチョーメ";
    QTest::newRow("十丁目") << "十丁目" << "ジュッチョーメ" << "ジュッチョーメ";
    QTest::newRow("案内所") << "案内所" << "アンナイジョ" << "アンナイジョ";
    QTest::newRow("止まって") << "止まって" << "トマッテ" << "トマッテ";

    QTest::newRow("next stop") << "次は、東京駅前です。" << "ツギワ、 トーキョーエキマエデス。"
                               << "ツギワ、 トーキョーエキマエデス。";
    QTest::newRow("お降り is not rain") << "お降りの方は、お知らせください。"
                                        << "オオリノ ホーワ、 オシラセクダサイ。" << "オオリノホーワ、 オシラセクダサイ。";
    QTest::newRow("を sounds as オ") << "整理券をお取りください。" << "セイリケンオ オトリクダサイ。"
                                      << "セイリケンオオトリクダサイ。";
    QTest::newRow("fare") << "運賃は300円です。" << "ウンチンワ サンビャクエンデス。" << "ウンチンワサンビャクエンデス。";
    QTest::newRow("a bus word keeps its neighbours") << "営業所前で止まります" << "エイギョーショマエデ トマリマス"
                                                      << "エイギョーショマエデトマリマス";
    QTest::newRow("the text's own spaces") << "次は　市役所前二丁目 です" << "ツギワ シヤクショマエニチョーメ デス"
                                           << "ツギワ シヤクショマエニチョーメ デス";
    QTest::newRow("a number after a space") << "abc 123" << "エービーシー ヒャクニジューサン"
                                           << "エービーシー ヒャクニジューサン";
    QTest::newRow("half-width kana") << "ﾊﾞｽ停" << "バステイ" << "バステイ";
    QTest::newRow("letters the dictionary knows") << "JR線" << "ジェイアールセン" << "ジェイアールセン";
    QTest::newRow("letters it does not") << "ＢＵＳ" << "ビーユーエス" << "ビーユーエス";
    QTest::newRow("hiragana") << "さくらばし" << "サクラバ シ" << "サクラバシ";
    QTest::newRow("unknown kana are kept") << "キャンプ場" << "キャンプジョー" << "キャンプジョー";
    QTest::newRow("symbols are dropped") << "「市役所前」・（北口）" << "シヤクショマエキタグチ" << "シヤクショマエキタグチ";
    QTest::newRow("question") << "よろしいですか？" << "ヨロシイデスカ？" << "ヨロシイデスカ？";
    QTest::newRow("decimal") << "1.5キロ" << "イチテンゴキロ" << "イチテンゴキロ";
    QTest::newRow("empty") << "" << "" << "";
}

void TestKanaReader::readsAnnouncements()
{
    QFETCH(QString, text);
    QFETCH(QString, groups);
    QFETCH(QString, voice);
    QCOMPARE(reader->WordGroups(text), groups);
    QCOMPARE(reader->ToKana(text), voice);
}

// A number with the counter after it, read alone.
void TestKanaReader::countersChangeTheirSound_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kana");
    QTest::newRow("1本") << "1本" << "イッポン";
    QTest::newRow("3本") << "3本" << "サンボン";
    QTest::newRow("4本") << "4本" << "ヨンホン";
    QTest::newRow("6本") << "6本" << "ロッポン";
    QTest::newRow("10本") << "10本" << "ジュッポン";
    QTest::newRow("100本") << "100本" << "ヒャッポン";
    QTest::newRow("1000本") << "1000本" << "センボン";
    QTest::newRow("1分") << "1分" << "イップン";
    QTest::newRow("3分") << "3分" << "サンプン";
    QTest::newRow("4分") << "4分" << "ヨンプン";
    QTest::newRow("8分") << "8分" << "ハップン";
    QTest::newRow("9分") << "9分" << "キューフン";
    QTest::newRow("21分") << "21分" << "ニジューイップン";
    QTest::newRow("2時間") << "2時間" << "ニジカン";
    QTest::newRow("5分間隔") << "5分間隔" << "ゴフンカンカク";
    QTest::newRow("2人") << "2人" << "フタリ";
    QTest::newRow("4人") << "4人" << "ヨニン";
    QTest::newRow("11人 is not ジューヒトリ") << "11人" << "ジューイチニン";
    QTest::newRow("1人目") << "1人目" << "ヒトリメ";
    QTest::newRow("三人") << "三人" << "サンニン";
    QTest::newRow("4円") << "4円" << "ヨエン";
    QTest::newRow("9円") << "9円" << "キューエン";
    QTest::newRow("1,000円") << "1,000円" << "センエン";
    QTest::newRow("full-width ２３０円") << "２３０円" << "ニヒャクサンジューエン";
    QTest::newRow("1番") << "1番" << "イチバン";
    QTest::newRow("2番線") << "2番線" << "ニバンセン";
    QTest::newRow("3番のりば") << "3番のりば" << "サンバンノリバ";
    QTest::newRow("1号") << "1号" << "イチゴー";
    QTest::newRow("1号車") << "1号車" << "イチゴーシャ";
    QTest::newRow("6丁目") << "6丁目" << "ロクチョーメ";
    QTest::newRow("二十三丁目") << "二十三丁目" << "ニジューサンチョーメ";
    QTest::newRow("4時") << "4時" << "ヨジ";
    QTest::newRow("7時") << "7時" << "シチジ";
    QTest::newRow("9時") << "9時" << "クジ";
    QTest::newRow("14時") << "14時" << "ジューヨジ";
    QTest::newRow("1階") << "1階" << "イッカイ";
    QTest::newRow("3階") << "3階" << "サンガイ";
    QTest::newRow("4階") << "4階" << "ヨンカイ";
    QTest::newRow("1回") << "1回" << "イッカイ";
    QTest::newRow("3回") << "3回" << "サンカイ";
    QTest::newRow("6回") << "6回" << "ロッカイ";
    QTest::newRow("2回目") << "2回目" << "ニカイメ";
    QTest::newRow("1台") << "1台" << "イチダイ";
    QTest::newRow("2両") << "2両" << "ニリョー";
    QTest::newRow("1つ") << "1つ" << "ヒトツ";
    QTest::newRow("3つ目") << "3つ目" << "ミッツメ";
    QTest::newRow("1個") << "1個" << "イッコ";
    QTest::newRow("1歳") << "1歳" << "イッサイ";
    QTest::newRow("6歳") << "6歳" << "ロクサイ";
    QTest::newRow("20歳") << "20歳" << "ハタチ";
    QTest::newRow("12系統") << "12系統" << "ジューニケイトー";
    QTest::newRow("1系統") << "1系統" << "イッケイトー";
    QTest::newRow("1区間") << "1区間" << "イックカン";
    QTest::newRow("3区間") << "3区間" << "サンクカン";
    QTest::newRow("99999999人") << "99999999人" << "キューセンキューヒャクキュージューキューマンキューセンキューヒャクキュージューキューニン";
    QTest::newRow("一万二千円") << "一万二千円" << "イチマンニセンエン";
    QTest::newRow("十分 is enough") << "十分ご注意ください" << "ジューブンゴチューイクダサイ";
    QTest::newRow("二十分") << "二十分" << "ニジュップン";
    QTest::newRow("kanji in a name") << "三条" << "サンジョー";
    QTest::newRow("a number without a counter") << "2024" << "ニセンニジューヨン";
    // Dates and spans of time in notices.
    QTest::newRow("4月 is a month") << "4月" << "シガツ";
    QTest::newRow("7月") << "7月" << "シチガツ";
    QTest::newRow("9月") << "9月" << "クガツ";
    QTest::newRow("12月") << "12月" << "ジューニガツ";
    QTest::newRow("1日") << "1日" << "イチニチ";
    QTest::newRow("1日 of a month") << "4月1日より" << "シガツツイタチヨリ";
    QTest::newRow("2日") << "2日" << "フツカ";
    QTest::newRow("3日") << "3日" << "ミッカ";
    QTest::newRow("8日") << "8日" << "ヨーカ";
    QTest::newRow("10日") << "10日" << "トーカ";
    QTest::newRow("14日") << "14日" << "ジューヨッカ";
    QTest::newRow("17日") << "17日" << "ジューシチニチ";
    QTest::newRow("19日") << "19日" << "ジュークニチ";
    QTest::newRow("20日") << "20日" << "ハツカ";
    QTest::newRow("24日") << "24日" << "ニジューヨッカ";
    QTest::newRow("31日") << "31日" << "サンジューイチニチ";
    QTest::newRow("3日間") << "3日間" << "ミッカカン";
    QTest::newRow("1日乗車券") << "1日乗車券" << "イチニチジョーシャケン";
    QTest::newRow("a kanji 日 in a name") << "四日市" << "ヨッカイチ";
    QTest::newRow("三日月") << "三日月" << "ミカズキ";
    QTest::newRow("1ヶ月") << "1ヶ月" << "イッカゲツ";
    QTest::newRow("3か月") << "3か月" << "サンカゲツ";
    QTest::newRow("6カ月定期券") << "6カ月定期券" << "ロッカゲツテイキケン";
    QTest::newRow("10ヵ月") << "10ヵ月" << "ジュッカゲツ";
    QTest::newRow("1週間") << "1週間" << "イッシューカン";
    QTest::newRow("8週目") << "8週目" << "ハッシューメ";
    QTest::newRow("10円玉") << "10円玉" << "ジューエンダマ";
    QTest::newRow("500円玉") << "500円玉" << "ゴヒャクエンダマ";
}

void TestKanaReader::countersChangeTheirSound()
{
    QFETCH(QString, text);
    QFETCH(QString, kana);
    QCOMPARE(reader->ToKana(text), kana);
}

void TestKanaReader::userReadingsComeFirst_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("groups");
    QTest::newRow("a place name") << "次は、神戸町です。" << "ツギワ、 ゴードチョーデス。";
    QTest::newRow("longest written form") << "神戸町東" << "ゴードチョーヒガシ";
    QTest::newRow("hiragana kept as written") << "神戸" << "カンベ";
    QTest::newRow("before a bus word") << "案内所" << "インフォメーション";
    QTest::newRow("before a number") << "3番のりば" << "ミバンノリバ";
    QTest::newRow("others unchanged") << "停留所" << "テイリュージョ";
}

void TestKanaReader::userReadingsComeFirst()
{
    QFETCH(QString, text);
    QFETCH(QString, groups);
    KanaReader own(SpeechResources::Installed().MecabDictionary());
    own.SetUserDictionary(ReadingDictionary::Parse(
        "神戸,かんべ\n神戸町,ごーどちょー\n案内所,インフォメーション\n3番,みばん\n"));
    QCOMPARE(own.WordGroups(text), groups);
    // The reader of the other tests has none.
    QCOMPARE(reader->WordGroups(QStringLiteral("神戸町")), QStringLiteral("コーベマチ"));
}

void TestKanaReader::handsOnOnlyKana_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("stop names") << "次は、国立大学医学部附属病院前です。市民総合体育館・陸上競技場前。";
    QTest::newRow("rare kanji") << "次は、龘靐齉です。";
    QTest::newRow("a kanji outside the BMP") << "𠮷野家前";
    QTest::newRow("mixed scripts") << "Aバス停１２番ﾊﾟﾝ屋、ＡＢＣ？！ abc 123.45";
    QTest::newRow("emoji and control") << "🚌\t\r\n前\u0001";
    QTest::newRow("numbers in every place") << "１,０００,０００円 3.円 ,5 12345678901234567890本 〇〇本 万一人 百十本";
    QTest::newRow("Korean and Chinese") << "버스 公共汽车站";
}

void TestKanaReader::handsOnOnlyKana()
{
    QFETCH(QString, text);
    const QString kana = reader->ToKana(text);
    for (QChar c : kana)
        QVERIFY2(KanaReader::IsSpeakable(c), qPrintable(kana));
    // The word groups are the same kana, only parted more often.
    QString groups = reader->WordGroups(text);
    QVERIFY(groups.size() >= kana.size());
    QCOMPARE(groups.remove(u' '), QString(kana).remove(u' '));
}

void TestKanaReader::numbers_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("reading");
    QTest::newRow("0") << "0" << "ゼロ";
    QTest::newRow("3") << "3" << "サン";
    QTest::newRow("10") << "10" << "ジュー";
    QTest::newRow("12") << "12" << "ジューニ";
    QTest::newRow("101") << "101" << "ヒャクイチ";
    QTest::newRow("300") << "300" << "サンビャク";
    QTest::newRow("600") << "600" << "ロッピャク";
    QTest::newRow("800") << "800" << "ハッピャク";
    QTest::newRow("1000") << "1000" << "セン";
    QTest::newRow("3000") << "3000" << "サンゼン";
    QTest::newRow("8000") << "8000" << "ハッセン";
    QTest::newRow("10000") << "10000" << "イチマン";
    QTest::newRow("12345") << "12345" << "イチマンニセンサンビャクヨンジューゴ";
    QTest::newRow("200000000") << "200000000" << "ニオク";
    QTest::newRow("full-width") << "２４" << "ニジューヨン";
    QTest::newRow("leading zero") << "012" << "ゼロ イチ ニ";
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
    QCOMPARE(KanaReader::LetterName(letter.at(0)), name);
}

void TestKanaReader::withoutDictionaryReadsNothing_data()
{
    QTest::addColumn<QString>("dir");
    QTest::newRow("empty") << QString();
    QTest::newRow("missing") << "/nonexistent/ipadic";
    QTest::newRow("not a dictionary") << QStringLiteral(KARUTEO_SOURCE_DIR);
}

void TestKanaReader::withoutDictionaryReadsNothing()
{
    QFETCH(QString, dir);
    // Silent unless asked; asked, it says why.
    QVERIFY(!lcReading().isDebugEnabled());
    QLoggingCategory::setFilterRules(QStringLiteral("karuteo.reading.debug=true"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^no MeCab dictionary in ")));
    KanaReader broken(dir);
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(!broken.IsValid());
    QCOMPARE(broken.ToKana(QStringLiteral("次は")), QString());
}

QTEST_APPLESS_MAIN(TestKanaReader)
#include "tst_kanareader.moc"
