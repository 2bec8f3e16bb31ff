/*
 * Checks how announcement text is turned into katakana, using the MeCab dictionary installed on
 * the machine. initTestCase opens one reader that most tests share; tests that supply their own
 * word lists build a reader for each row, so the shared one stays without any. Each _data slot
 * fills a table, and Qt Test calls the slot of the same name once per row. Digits and letter names
 * are tested through static functions without a reader. Comparisons are exact, spaces and pause
 * marks included, so the expected strings also depend on how the dictionary splits words.
 */
#include "KanaReader.h"
#include "ReadingLog.h"
#include "SpeechResources.h"

#include <QRegularExpression>
#include <QTest>

// Qt Test finds the tests by slot name: X_data feeds X, and a pair whose names differ in anything
// but the suffix loses its rows. Since the class has Q_OBJECT and is defined in a .cpp file, the
// .moc include at the end is needed for it to link.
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
    void peopleOrDirection_data();
    void peopleOrDirection();
    void placeNamesAndCountersWithKe_data();
    void placeNamesAndCountersWithKe();
    void destinationsReadYuki_data();
    void destinationsReadYuki();
    void kanaWordsAsWritten_data();
    void kanaWordsAsWritten();
    void givenReadingsInOrder_data();
    void givenReadingsInOrder();
    void unreadCharacters_data();
    void unreadCharacters();
    void handsOnOnlyKana_data();
    void handsOnOnlyKana();
    void numbers_data();
    void numbers();
    void letterNames_data();
    void letterNames();
    void withoutDictionaryReadsNothing_data();
    void withoutDictionaryReadsNothing();

private:
    // Set once in initTestCase. No test gives it word lists, so its results do not depend on which
    // tests or rows ran before.
    std::unique_ptr<KanaReader> reader;
};

// When a check here fails, Qt Test skips the test functions, so none of them meets a null or
// invalid `reader`.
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
    QTest::newRow("100円以上") << "100円以上"
                               << "ヒャクエン イジョー"
                               << "ヒャクエンイジョー";
    QTest::newRow("5分") << "5分"
                         << "ゴフン"
                         << "ゴフン";
    // Three things at once: 10 shortens to ジュッ, 分 turns into プン, and the suffix 間 stays with its
    // counter in one group.
    QTest::newRow("10分間") << "10分間"
                            << "ジュップンカン"
                            << "ジュップンカン";
    QTest::newRow("1人") << "1人"
                         << "ヒトリ"
                         << "ヒトリ";
    QTest::newRow("3本目") << "3本目"
                           << "サンボンメ"
                           << "サンボンメ";
    // A kanji number counts as a number here because a known counter follows; 一 then shortens to
    // イッ before チョー.
    QTest::newRow("一丁目") << "一丁目"
                            << "イッチョーメ"
                            << "イッチョーメ";
    QTest::newRow("八丁目") << "八丁目"
                            << "ハッチョーメ"
                            << "ハッチョーメ";
    QTest::newRow("十丁目") << "十丁目"
                            << "ジュッチョーメ"
                            << "ジュッチョーメ";
    // One of the built-in bus words, expected with the ジョ that BusWords gives.
    QTest::newRow("案内所") << "案内所"
                            << "アンナイジョ"
                            << "アンナイジョ";
    QTest::newRow("止まって") << "止まって"
                              << "トマッテ"
                              << "トマッテ";

    // The particle は is expected as it sounds, ワ, while 駅前 joins the name before it and です joins
    // them both.
    QTest::newRow("next stop") << "次は、東京駅前です。"
                               << "ツギワ、 トーキョーエキマエデス。"
                               << "ツギワ、 トーキョーエキマエデス。";
    // オオリ comes from the bus word お降り. 方 opens a group of its own and takes は with it, hence カタワ.
    QTest::newRow("お降り is not rain") << "お降りの方は、お知らせください。"
                                        << "オオリノ カタワ、 オシラセクダサイ。"
                                        << "オオリノカタワ、 オシラセクダサイ。";
    // The voice string has two オ in a row, the particle を and the お of お取り. Both must stay; they
    // are not to be folded into a long vowel.
    QTest::newRow("を sounds as オ") << "整理券をお取りください。"
                                     << "セイリケンオ オトリクダサイ。"
                                     << "セイリケンオオトリクダサイ。";
    QTest::newRow("fare") << "運賃は300円です。"
                          << "ウンチンワ サンビャクエンデス。"
                          << "ウンチンワサンビャクエンデス。";
    // Replacing 営業所 by its reading must not cut 前で loose: the groups still show one unit.
    QTest::newRow("a bus word keeps its neighbours") << "営業所前で止まります"
                                                     << "エイギョーショマエデ トマリマス"
                                                     << "エイギョーショマエデトマリマス";
    // The text has a full-width space first and a half-width one later; both come out as one
    // half-width space. As the text breaks at the same places as the words, both expected strings
    // are equal.
    QTest::newRow("the text's own spaces") << "次は　市役所前二丁目 です"
                                           << "ツギワ シヤクショマエニチョーメ デス"
                                           << "ツギワ シヤクショマエニチョーメ デス";
    // Letters are read by their names, and the space keeps the number from running into them.
    QTest::newRow("a number after a space") << "abc 123"
                                            << "エービーシー ヒャクニジューサン"
                                            << "エービーシー ヒャクニジューサン";
    // Half-width ﾊﾞ is two characters, the kana and its voicing mark, and has to come out as the
    // single バ.
    QTest::newRow("half-width kana") << "ﾊﾞｽ停"
                                     << "バステイ"
                                     << "バステイ";
    QTest::newRow("letters the dictionary knows") << "JR線"
                                                  << "ジェイアールセン"
                                                  << "ジェイアールセン";
    QTest::newRow("letters it does not") << "ＢＵＳ"
                                         << "ビーユーエス"
                                         << "ビーユーエス";
    // The group string shows a split in the middle of the name. The voice string has no such gap,
    // which is the reason for handing the voice undivided kana.
    QTest::newRow("hiragana") << "さくらばし"
                              << "サクラバ シ"
                              << "サクラバシ";
    QTest::newRow("unknown kana are kept") << "キャンプ場"
                                           << "キャンプジョー"
                                           << "キャンプジョー";
    // Brackets and the middle dot vanish without leaving a space, so the two names run together.
    QTest::newRow("symbols are dropped") << "「市役所前」・（北口）"
                                         << "シヤクショマエキタグチ"
                                         << "シヤクショマエキタグチ";
    // The mark is kept, but at the end of the text no space follows it.
    QTest::newRow("question") << "よろしいですか？"
                              << "ヨロシイデスカ？"
                              << "ヨロシイデスカ？";
    // The point is read テン and the digits after it belong to the same number; it does not end a
    // sentence.
    QTest::newRow("decimal") << "1.5キロ"
                             << "イチテンゴキロ"
                             << "イチテンゴキロ";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

// A failed QCOMPARE leaves the function, so a row with wrong groups does not report on the voice
// string as well.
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
    // The rows for 本 cover its three sounds: ポン after a shortened 1, 6, 10 or 100, ボン after 3 and
    // 1000, and plain ホン after 4, although ヨン ends in ン just as サン does.
    QTest::newRow("1本") << "1本"
                         << "イッポン";
    QTest::newRow("3本") << "3本"
                         << "サンボン";
    QTest::newRow("4本") << "4本"
                         << "ヨンホン";
    QTest::newRow("6本") << "6本"
                         << "ロッポン";
    QTest::newRow("10本") << "10本"
                          << "ジュッポン";
    QTest::newRow("100本") << "100本"
                           << "ヒャッポン";
    QTest::newRow("1000本") << "1000本"
                            << "センボン";
    // 分 differs from 本 after ン: 3 and 4 both give プン, never ブン. After 9 it stays フン.
    QTest::newRow("1分") << "1分"
                         << "イップン";
    QTest::newRow("3分") << "3分"
                         << "サンプン";
    QTest::newRow("4分") << "4分"
                         << "ヨンプン";
    QTest::newRow("8分") << "8分"
                         << "ハップン";
    QTest::newRow("9分") << "9分"
                         << "キューフン";
    // The last digit decides the sound change: 21 is ニジュー followed by イップン, as for 1分.
    QTest::newRow("21分") << "21分"
                          << "ニジューイップン";
    QTest::newRow("2時間") << "2時間"
                           << "ニジカン";
    // 間 belongs to 間隔 here. Taken as the suffix of 5分, as in 5分間, it would leave 隔 alone.
    QTest::newRow("5分間隔") << "5分間隔"
                             << "ゴフンカンカク";
    // ヒトリ and フタリ belong to the whole numbers 1 and 2 and not to a last digit, which is what the
    // 11人 row below pins down.
    QTest::newRow("2人") << "2人"
                         << "フタリ";
    QTest::newRow("4人") << "4人"
                         << "ヨニン";
    QTest::newRow("11人 is not ジューヒトリ") << "11人"
                                              << "ジューイチニン";
    QTest::newRow("1人目") << "1人目"
                           << "ヒトリメ";
    QTest::newRow("三人") << "三人"
                          << "サンニン";
    // The reading of 4 depends on the counter: ヨ before 円 and 人, ヨン before 本 and 分.
    QTest::newRow("4円") << "4円"
                         << "ヨエン";
    QTest::newRow("9円") << "9円"
                         << "キューエン";
    // The comma is part of the number, so this is 1000 and not 1 followed by 000. The reading
    // starts with セン, without イチ.
    QTest::newRow("1,000円") << "1,000円"
                             << "センエン";
    QTest::newRow("full-width ２３０円") << "２３０円"
                                         << "ニヒャクサンジューエン";
    // 番 leaves the number as it is: イチバン, where 1本 shortens to イッポン.
    QTest::newRow("1番") << "1番"
                         << "イチバン";
    QTest::newRow("2番線") << "2番線"
                           << "ニバンセン";
    // The counter's reading must leave のりば whole, so that it still comes out as ノリバ.
    QTest::newRow("3番のりば") << "3番のりば"
                               << "サンバンノリバ";
    QTest::newRow("1号") << "1号"
                         << "イチゴー";
    QTest::newRow("1号車") << "1号車"
                           << "イチゴーシャ";
    // Here 6 keeps its full ロク, while 1, 8 and 10 shorten before 丁目, as the announcement rows
    // above show.
    QTest::newRow("6丁目") << "6丁目"
                           << "ロクチョーメ";
    QTest::newRow("二十三丁目") << "二十三丁目"
                                << "ニジューサンチョーメ";
    // The hours use their own forms of 4, 7 and 9: ヨ, シチ and ク, against ヨン and キュー before 分.
    QTest::newRow("4時") << "4時"
                         << "ヨジ";
    QTest::newRow("7時") << "7時"
                         << "シチジ";
    QTest::newRow("9時") << "9時"
                         << "クジ";
    // Above ten the last digit keeps the form it has for the hour: ジュー and ヨジ.
    QTest::newRow("14時") << "14時"
                          << "ジューヨジ";
    QTest::newRow("1階") << "1階"
                         << "イッカイ";
    // 階 is voiced after 3, whereas 回 in 3回 below is not, though 1階 and 1回 sound the same. The two
    // counters cannot share one rule.
    QTest::newRow("3階") << "3階"
                         << "サンガイ";
    QTest::newRow("4階") << "4階"
                         << "ヨンカイ";
    QTest::newRow("1回") << "1回"
                         << "イッカイ";
    QTest::newRow("3回") << "3回"
                         << "サンカイ";
    QTest::newRow("6回") << "6回"
                         << "ロッカイ";
    QTest::newRow("2回目") << "2回目"
                           << "ニカイメ";
    QTest::newRow("1台") << "1台"
                         << "イチダイ";
    QTest::newRow("2両") << "2両"
                         << "ニリョー";
    // つ takes the native numerals, so digit and counter are read as one word: ヒトツ, and ミッツ with メ
    // after it.
    QTest::newRow("1つ") << "1つ"
                         << "ヒトツ";
    QTest::newRow("3つ目") << "3つ目"
                           << "ミッツメ";
    QTest::newRow("1個") << "1個"
                         << "イッコ";
    QTest::newRow("1歳") << "1歳"
                         << "イッサイ";
    // 1 shortens before 歳 but 6 does not.
    QTest::newRow("6歳") << "6歳"
                         << "ロクサイ";
    // An irregular word for exactly 20 that replaces number and counter alike.
    QTest::newRow("20歳") << "20歳"
                          << "ハタチ";
    QTest::newRow("12系統") << "12系統"
                            << "ジューニケイトー";
    QTest::newRow("1系統") << "1系統"
                           << "イッケイトー";
    // 1 shortens before 区間 as it does before 系統, but 区 is not voiced after 3: サンクカン.
    QTest::newRow("1区間") << "1区間"
                           << "イックカン";
    QTest::newRow("3区間") << "3区間"
                           << "サンクカン";
    // Eight nines make two blocks of four digits: 9999 with マン, then 9999 again. Only the end of
    // the second block meets the counter, as キューニン.
    QTest::newRow("99999999人")
        << "99999999人"
        << "キューセンキューヒャクキュージューキューマンキューセンキューヒャクキュージューキューニン";
    // The kanji are worked out as a value first, 1 × 10000 + 2 × 1000 = 12000, and then read like
    // digits.
    QTest::newRow("一万二千円") << "一万二千円"
                                << "イチマンニセンエン";
    QTest::newRow("十分 is enough") << "十分ご注意ください"
                                    << "ジューブンゴチューイクダサイ";
    // Only a bare 十分 means "enough"; with 二 before it, it is 20 minutes and takes the counter's
    // sound.
    QTest::newRow("二十分") << "二十分"
                            << "ニジュップン";
    QTest::newRow("kanji in a name") << "三条"
                                     << "サンジョー";
    // Arabic digits are read as a whole number even when nothing follows them.
    QTest::newRow("a number without a counter") << "2024"
                                                << "ニセンニジューヨン";
    // Dates and spans of time in notices.
    QTest::newRow("4月 is a month") << "4月"
                                    << "シガツ";
    // Months have fixed forms, シ, シチ and ク for 4, 7 and 9, that differ from those before 円 or 人.
    QTest::newRow("7月") << "7月"
                         << "シチガツ";
    QTest::newRow("9月") << "9月"
                         << "クガツ";
    QTest::newRow("12月") << "12月"
                          << "ジューニガツ";
    // Standing alone, 1日 is a span of one day. The next row has a month before it, which makes it
    // the first of the month, ツイタチ.
    QTest::newRow("1日") << "1日"
                         << "イチニチ";
    QTest::newRow("1日 of a month") << "4月1日より"
                                    << "シガツツイタチヨリ";
    // From 2 to 10 the days have native names, read as one word with 日.
    QTest::newRow("2日") << "2日"
                         << "フツカ";
    QTest::newRow("3日") << "3日"
                         << "ミッカ";
    QTest::newRow("8日") << "8日"
                         << "ヨーカ";
    QTest::newRow("10日") << "10日"
                          << "トーカ";
    // 14 and 24 keep ヨッカ after the tens, while 17 and 19 end in シチニチ and クニチ.
    QTest::newRow("14日") << "14日"
                          << "ジューヨッカ";
    QTest::newRow("17日") << "17日"
                          << "ジューシチニチ";
    QTest::newRow("19日") << "19日"
                          << "ジュークニチ";
    QTest::newRow("20日") << "20日"
                          << "ハツカ";
    QTest::newRow("24日") << "24日"
                          << "ニジューヨッカ";
    QTest::newRow("31日") << "31日"
                          << "サンジューイチニチ";
    QTest::newRow("3日間") << "3日間"
                           << "ミッカカン";
    // No month stands before it, so イチニチ; 乗車券 after it is still read as the bus word.
    QTest::newRow("1日乗車券") << "1日乗車券"
                               << "イチニチジョーシャケン";
    // 日 after a kanji number is not taken for a date when it is part of a name or a word. The ミカズキ
    // below would start with ミッカ if it were.
    QTest::newRow("a kanji 日 in a name") << "四日市"
                                          << "ヨッカイチ";
    QTest::newRow("三日月") << "三日月"
                            << "ミカズキ";
    // These four rows write the same counter with ヶ, か, カ and ヵ. All are expected as カゲツ, with 1,
    // 6 and 10 shortened before it and 3 left as サン.
    QTest::newRow("1ヶ月") << "1ヶ月"
                           << "イッカゲツ";
    QTest::newRow("3か月") << "3か月"
                           << "サンカゲツ";
    QTest::newRow("6カ月定期券") << "6カ月定期券"
                                 << "ロッカゲツテイキケン";
    QTest::newRow("10ヵ月") << "10ヵ月"
                            << "ジュッカゲツ";
    QTest::newRow("1週間") << "1週間"
                           << "イッシューカン";
    QTest::newRow("8週目") << "8週目"
                           << "ハッシューメ";
    // 玉 belongs to the counter and is voiced, ダマ.
    QTest::newRow("10円玉") << "10円玉"
                            << "ジューエンダマ";
    QTest::newRow("500円玉") << "500円玉"
                             << "ゴヒャクエンダマ";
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
    QTest::newRow("a place name") << "次は、神戸町です。"
                                  << "ツギワ、 ゴードチョーデス。";
    // Both 神戸 and 神戸町 match at the first character. The three-character form wins, and 東 is left
    // to be read normally.
    QTest::newRow("longest written form") << "神戸町東"
                                          << "ゴードチョーヒガシ";
    QTest::newRow("hiragana kept as written") << "神戸"
                                              << "カンベ";
    // 案内所 is also among the built-in bus words, and the user's reading has to win over that one.
    QTest::newRow("before a bus word") << "案内所"
                                       << "インフォメーション";
    // The user's 3番 takes the digit too, so the number rule finds nothing here, and のりば is still
    // read after it.
    QTest::newRow("before a number") << "3番のりば"
                                     << "ミバンノリバ";
    QTest::newRow("others unchanged") << "停留所"
                                      << "テイリュージョ";
}

void TestKanaReader::userReadingsComeFirst()
{
    QFETCH(QString, text);
    QFETCH(QString, groups);
    // A reader for each row, since giving the shared one a user list would change the results of
    // the other tests.
    KanaReader own(SpeechResources::Installed().MecabDictionary());
    // The list passes through Parse as a file would: ごーどちょー becomes ゴードチョー, with the ー left as it
    // is.
    own.SetUserDictionary(
        ReadingDictionary::Parse("神戸,かんべ\n神戸町,ごーどちょー\n案内所,インフォメーション\n3番,みばん\n"));
    QCOMPARE(own.WordGroups(text), groups);
    // The reader of the other tests has none.
    QCOMPARE(reader->WordGroups(QStringLiteral("神戸町")), QStringLiteral("コーベマチ"));
}

// 方 names people after a word of riding and coming, of age or of need;
// elsewhere it is the direction.
void TestKanaReader::peopleOrDirection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("voice");
    QTest::newRow("お降りの方") << "お降りの方"
                                << "オオリノカタ";
    QTest::newRow("お乗りの方") << "お乗りの方"
                                << "オノリノカタ";
    QTest::newRow("お越しの方") << "お越しの方"
                                << "オコシノカタ";
    QTest::newRow("お急ぎの方") << "お急ぎの方"
                                << "オイソギノカタ";
    // Three rules meet in テイキケンオオモチ: the bus word 定期券, the particle を as オ, and then the お of お持ち.
    QTest::newRow("お持ちの方") << "定期券をお持ちの方は"
                                << "テイキケンオオモチノカタワ";
    QTest::newRow("ご利用の方") << "ご利用の方"
                                << "ゴリヨーノカタ";
    QTest::newRow("お出かけの方") << "お出かけの方"
                                  << "オデカケノカタ";
    QTest::newRow("お立ちの方") << "お立ちの方"
                                << "オタチノカタ";
    // The age limit decides for カタ even though 以上 stands between the counter and の方. The number
    // still follows its own rule, ロクジュッサイ.
    QTest::newRow("60歳以上の方") << "60歳以上の方"
                                  << "ロクジュッサイイジョーノカタ";
    QTest::newRow("小学生以下の方") << "小学生以下の方"
                                    << "ショーガクセイイカノカタ";
    QTest::newRow("6歳未満の方") << "6歳未満の方"
                                 << "ロクサイミマンノカタ";
    // Read so before, and kept so.
    QTest::newRow("お降りの方々") << "お降りの方々"
                                  << "オオリノカタガタ";
    // A place before の方 makes it a direction, ホー, and the particle へ after it sounds as エ.
    QTest::newRow("駅の方へ") << "駅の方へ"
                              << "エキノホーエ";
    QTest::newRow("右の方") << "右の方"
                            << "ミギノホー";
    // 前 is a position and not a person, even though the line goes on with a polite request.
    QTest::newRow("前の方") << "前の方へお進みください"
                            << "マエノホーエオススミクダサイ";
}

void TestKanaReader::peopleOrDirection()
{
    QFETCH(QString, text);
    QFETCH(QString, voice);
    QCOMPARE(reader->ToKana(text), voice);
}

// ヶ, ケ and ヵ between the parts of a place name read ガ, the kanji after
// them as in a name; after a number they are the counter's カ. The voice is
// never handed ヶ.
void TestKanaReader::placeNamesAndCountersWithKe_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("voice");
    QTest::newRow("梅ヶ丘") << "梅ヶ丘"
                            << "ウメガオカ";
    // ガ stands for the ヶ and ヤ for 谷 alone; a stand-alone reading of the kanji would not fit the
    // name.
    QTest::newRow("雪ヶ谷") << "雪ヶ谷"
                            << "ユキガヤ";
    QTest::newRow("鶴ヶ峰") << "鶴ヶ峰"
                            << "ツルガミネ";
    // 百合 is among the bus words, so its ユリ has to work together with the rule for ヶ after it.
    QTest::newRow("百合ヶ丘") << "百合ヶ丘"
                              << "ユリガオカ";
    QTest::newRow("夢見ヶ崎") << "夢見ヶ崎"
                              << "ユメミガサキ";
    // The part before ヶ may be written in hiragana.
    QTest::newRow("つつじヶ丘") << "つつじヶ丘"
                                << "ツツジガオカ";
    // A full-size ケ between kanji counts as the small one.
    QTest::newRow("雪ケ谷") << "雪ケ谷"
                            << "ユキガヤ";
    QTest::newRow("鶴ヵ峰") << "鶴ヵ峰"
                            << "ツルガミネ";
    // 駅前 follows the name directly, so the rule must stop after 丘 and leave the rest of the line
    // alone.
    QTest::newRow("in a line") << "次は、梅ヶ丘駅前です。"
                               << "ツギワ、 ウメガオカエキマエデス。";
    // After a number the same sign is カ, and it shortens the 1: イッカショ, not ガ as in a name.
    QTest::newRow("1ヶ所") << "1ヶ所"
                           << "イッカショ";
    QTest::newRow("ヶ alone") << "3ヶ"
                              << "サンカ";
    // Read so before, and kept so.
    QTest::newRow("a name the dictionary knows") << "市ヶ谷"
                                                 << "イチガヤ";
    QTest::newRow("3ヶ月") << "3ヶ月"
                           << "サンカゲツ";
    QTest::newRow("5ヶ所") << "5ヶ所"
                           << "ゴカショ";
    QTest::newRow("三ヶ所") << "三ヶ所"
                            << "サンカショ";
    QTest::newRow("2ヵ国") << "2ヵ国"
                           << "ニカコク";
}

void TestKanaReader::placeNamesAndCountersWithKe()
{
    QFETCH(QString, text);
    QFETCH(QString, voice);
    const QString kana = reader->ToKana(text);
    QCOMPARE(kana, voice);
    // Catches a row whose expected reading was itself typed with ヶ or ヵ, which the comparison
    // above would let through.
    QVERIFY(!kana.contains(u'ヶ') && !kana.contains(u'ヵ'));
}

// 行き and 行 after a destination read ユキ; the verb is the dictionary's.
void TestKanaReader::destinationsReadYuki_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("voice");
    QTest::newRow("団地行き") << "若葉台団地行きです。"
                              << "ワカバダイダンチユキデス。";
    // Without the き, 行 is still ユキ because a destination stands before it.
    QTest::newRow("駅行") << "渋谷駅行"
                          << "シブヤエキユキ";
    // 方面 is a bus word, and its replaced reading must still count as a destination for the 行き that
    // follows.
    QTest::newRow("方面行き") << "東京方面行きのバス"
                              << "トーキョーホーメンユキノバス";
    // Read so before, and kept so.
    QTest::newRow("行きます") << "駅へ行きます"
                              << "エキエイキマス";
    QTest::newRow("行った") << "東京へ行った"
                            << "トーキョーエイッタ";
    // 行 comes last here too, as in 駅行, but it is part of a word and stays コー.
    QTest::newRow("急行") << "急行"
                          << "キューコー";
    QTest::newRow("運行") << "運行しています"
                          << "ウンコーシテイマス";
}

void TestKanaReader::destinationsReadYuki()
{
    QFETCH(QString, text);
    QFETCH(QString, voice);
    QCOMPARE(reader->ToKana(text), voice);
}

// A name given in kana is read as written: は and へ inside it are no
// particles. Particles after a word, a particle or a pronoun stay.
void TestKanaReader::kanaWordsAsWritten_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("voice");
    // Read as a particle, the へ in the middle would give タイエイバシ.
    QTest::newRow("たいへいばし") << "次は、たいへいばしです。"
                                  << "ツギワ、 タイヘイバシデス。";
    // は is the second character and what precedes it is only お, no word that could carry a
    // particle.
    QTest::newRow("おはしない") << "おはしない"
                                << "オハシナイ";
    // The line holds both cases: the は after 次 is a particle, ワ, and the one inside the name stays
    // ハ.
    QTest::newRow("けあーはうすまえ") << "次は、けあーはうすまえです。"
                                      << "ツギワ、 ケアーハウスマエデス。";
    // Read so before, and kept so.
    QTest::newRow("つぎは after a word, before a pause") << "つぎは、"
                                                         << "ツギワ、";
    // は after the particle で is a particle in turn.
    QTest::newRow("では") << "こちらではありません"
                          << "コチラデワアリマセン";
    QTest::newRow("それは") << "それはいけません"
                            << "ソレワイケマセン";
    QTest::newRow("駅へ after kanji") << "駅へいきます"
                                      << "エキエイキマス";
    // こと, とき and ところ are written in kana as a name might be, yet は after them has to stay a
    // particle. This row and the next two guard against the rule for names reaching too far.
    QTest::newRow("ことは") << "席を立つことはおやめください"
                            << "セキオタツコトワオヤメクダサイ";
    QTest::newRow("ときは") << "お降りのときはおしらせください"
                            << "オオリノトキワオシラセクダサイ";
    QTest::newRow("ところは") << "降りるところはあちら"
                              << "オリルトコロワアチラ";
    QTest::newRow("きょうは") << "きょうはいいてんき"
                              << "キョーワイイテンキ";
}

void TestKanaReader::kanaWordsAsWritten()
{
    QFETCH(QString, text);
    QFETCH(QString, voice);
    QCOMPARE(reader->ToKana(text), voice);
}

// The route's readings first, then the user's, each the longest wherever it
// starts; then the numbers, the bus words and the program's rules.
void TestKanaReader::givenReadingsInOrder_data()
{
    // The lists are bytes because Parse takes bytes. The type given to QFETCH has to be the same
    // as the column's, or the test aborts.
    QTest::addColumn<QByteArray>("route");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("voice");
    // The bus word お降り starts one character earlier but comes after the user's words. The お left
    // over is read by itself, and ほう stays ホウ, since a given reading is used as written.
    QTest::newRow("a user word inside a bus word")
        << QByteArray() << QByteArray("降りの方,おりのほう\n") << "お降りの方"
        << "オオリノホウ";
    // 降りの方 has four characters against three for お降り, so it is chosen although it starts at 1, and
    // お降り then overlaps it. The result is オ, オリノカタ and ワ.
    QTest::newRow("the longest user word, starting later")
        << QByteArray() << QByteArray("お降り,おふり\n降りの方,おりのかた\n") << "お降りの方は"
        << "オオリノカタワ";
    // 末吉 and 吉橋 each share characters with the route's 末吉橋, so neither of the user's words is
    // used.
    QTest::newRow("the route's before the user's")
        << QByteArray("末吉橋,すえよしばし\n") << QByteArray("末吉,まつよし\n吉橋,よしはし\n") << "次は、末吉橋です。"
        << "ツギワ、 スエヨシバシデス。";
    // The route takes 末吉橋 at 4 to 6. The user's 末吉 matches at 0 and at 4; the second overlaps and
    // falls away, the first is used.
    QTest::newRow("the user's where the route's leave room")
        << QByteArray("末吉橋,すえよしばし\n") << QByteArray("末吉,まつよし\n") << "末吉から末吉橋"
        << "マツヨシカラスエヨシバシ";
    // The route's word starts right after the digit and takes the counter 番 away from it, so 1 is
    // read as a number alone.
    QTest::newRow("a route word inside a counter") << QByteArray("番のりば,ばんじょう\n") << QByteArray() << "1番のりば"
                                                   << "イチバンジョウ";
    QTest::newRow("a user word before the place rule") << QByteArray() << QByteArray("梅ヶ丘,ばいがおか\n") << "梅ヶ丘"
                                                       << "バイガオカ";
}

void TestKanaReader::givenReadingsInOrder()
{
    QFETCH(QByteArray, route);
    QFETCH(QByteArray, user);
    QFETCH(QString, text);
    QFETCH(QString, voice);
    KanaReader own(SpeechResources::Installed().MecabDictionary());
    // An empty list parses to an empty dictionary, so a row can leave out either side.
    own.SetRouteDictionary(ReadingDictionary::Parse(route));
    own.SetUserDictionary(ReadingDictionary::Parse(user));
    QCOMPARE(own.ToKana(text), voice);
}

// What the reading could not read, as the check before a route goes out
// shows it: symbols left out on purpose are not among it.
void TestKanaReader::unreadCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unread");
    QTest::newRow("all read") << "次は、梅ヶ丘駅前です。"
                              << "";
    // 龘 occurs twice and is listed once, in the order of first appearance.
    QTest::newRow("unknown kanji, each once") << "次は、龘靐龘です。"
                                              << "龘靐";
    // This kanji takes two UTF-16 units, which must be reported together, as half of a pair is no
    // character.
    QTest::newRow("a kanji outside the BMP") << "𠮷野家前"
                                             << "𠮷";
    // The reading still gives サンカ for this text; the sign is reported all the same, since カ was
    // only a fallback.
    QTest::newRow("ヶ with nothing to go by") << "3ヶ"
                                              << "ヶ";
    QTest::newRow("symbols") << "「市役所前」・（北口）"
                             << "";
    QTest::newRow("Korean") << "버스"
                            << "버스";
}

void TestKanaReader::unreadCharacters()
{
    QFETCH(QString, text);
    QFETCH(QString, unread);
    QCOMPARE(reader->Unread(text), unread);
}

// The rows carry no expected reading. They are awkward input for a check that holds for any text:
// whatever goes in, nothing but speakable characters comes out.
void TestKanaReader::handsOnOnlyKana_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("stop names") << "次は、国立大学医学部附属病院前です。市民総合体育館・陸上競技場前。";
    QTest::newRow("rare kanji") << "次は、龘靐齉です。";
    QTest::newRow("a kanji outside the BMP") << "𠮷野家前";
    QTest::newRow("mixed scripts") << "Aバス停１２番ﾊﾟﾝ屋、ＡＢＣ？！ abc 123.45";
    QTest::newRow("emoji and control") << "🚌\t\r\n前\u0001";
    // Covers a point without decimals, a comma without digits before it, twenty digits, which is
    // more than the sixteen that are read as one number, and odd kanji numbers before a counter.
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
    // Has to come before the next line, which strips the spaces from `groups` in place.
    QVERIFY(groups.size() >= kana.size());
    QCOMPARE(groups.remove(u' '), QString(kana).remove(u' '));
}

void TestKanaReader::numbers_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("reading");
    // Zero is spoken only when it is the whole number or is read digit by digit; in 101 it is
    // silent.
    QTest::newRow("0") << "0"
                       << "ゼロ";
    QTest::newRow("3") << "3"
                       << "サン";
    QTest::newRow("10") << "10"
                        << "ジュー";
    QTest::newRow("12") << "12"
                        << "ジューニ";
    QTest::newRow("101") << "101"
                         << "ヒャクイチ";
    // The hundreds change their sound at 3, 6 and 8: ビャク, ロッピャク, ハッピャク. The thousands do so at 3
    // and 8, as ゼン and ハッセン.
    QTest::newRow("300") << "300"
                         << "サンビャク";
    QTest::newRow("600") << "600"
                         << "ロッピャク";
    QTest::newRow("800") << "800"
                         << "ハッピャク";
    // 10, 100 and 1000 drop the イチ, but 10000 keeps it: イチマン.
    QTest::newRow("1000") << "1000"
                          << "セン";
    QTest::newRow("3000") << "3000"
                          << "サンゼン";
    QTest::newRow("8000") << "8000"
                          << "ハッセン";
    QTest::newRow("10000") << "10000"
                           << "イチマン";
    // Split into blocks of four digits: 1 with マン, then 2345.
    QTest::newRow("12345") << "12345"
                           << "イチマンニセンサンビャクヨンジューゴ";
    // The block between 億 and the last four digits is zero, so no マン is spoken.
    QTest::newRow("200000000") << "200000000"
                               << "ニオク";
    QTest::newRow("full-width") << "２４"
                                << "ニジューヨン";
    // Read digit by digit, with a space between the digits, as for a code and not a quantity.
    QTest::newRow("leading zero") << "012"
                                  << "ゼロ イチ ニ";
    // One wrong character empties the whole result; the leading 1 is not read by itself.
    QTest::newRow("not digits") << "1a"
                                << "";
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
    QTest::newRow("A") << "A"
                       << "エー";
    // Upper and lower case, half- and full-width, lead to the same names.
    QTest::newRow("w") << "w"
                       << "ダブリュー";
    QTest::newRow("full-width Ｚ") << "Ｚ"
                                   << "ゼット";
    QTest::newRow("full-width ｘ") << "ｘ"
                                   << "エックス";
    // Anything but a letter gives an empty string, by which a caller can tell that there is no
    // name.
    QTest::newRow("digit") << "1"
                           << "";
    QTest::newRow("kana") << "ア"
                          << "";
}

void TestKanaReader::letterNames()
{
    QFETCH(QString, letter);
    QFETCH(QString, name);
    // at(0) needs a character, so no row may have an empty letter.
    QCOMPARE(KanaReader::LetterName(letter.at(0)), name);
}

void TestKanaReader::withoutDictionaryReadsNothing_data()
{
    QTest::addColumn<QString>("dir");
    QTest::newRow("empty") << QString();
    QTest::newRow("missing") << "/nonexistent/ipadic";
    // A folder that exists but holds no dictionary, unlike the two rows above.
    QTest::newRow("not a dictionary") << QStringLiteral(KARUTEO_SOURCE_DIR);
}

void TestKanaReader::withoutDictionaryReadsNothing()
{
    QFETCH(QString, dir);
    // Silent unless asked; asked, it says why.
    QVERIFY(!lcReading().isDebugEnabled());
    // Turned on before the reader is made, because the message comes while it is being
    // constructed.
    QLoggingCategory::setFilterRules(QStringLiteral("karuteo.reading.debug=true"));
    // Does more than hide the message: the test fails if no debug message matching the pattern
    // arrives.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^no MeCab dictionary in ")));
    KanaReader broken(dir);
    // Clears the rule again; otherwise the check that debug output is off would fail in the next
    // row.
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(!broken.IsValid());
    // An invalid reader may still be asked, and answers with an empty string.
    QCOMPARE(broken.ToKana(QStringLiteral("次は")), QString());
}

// Runs without an application object, so nothing tested here may depend on one.
QTEST_APPLESS_MAIN(TestKanaReader)
#include "tst_kanareader.moc"
