/*
 * Checks how readings of written Japanese words are parsed from lines of text, looked up and put
 * in place of the words. Qt Test calls the slot with the suffix _data first, and each row it adds
 * becomes one run of the slot of the same name, which fetches the columns by name. The
 * dictionaries are parsed from bytes given in the tests, except that foldersInOrder reads files it
 * writes to temporary folders and busWords asks the list from BusWords(). The slots share no
 * state.
 */
#include "ReadingDictionary.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestReadingDictionary : public QObject {
    Q_OBJECT

private slots:
    void badLinesAreSkipped_data();
    void badLinesAreSkipped();
    void longestMatchAndReplace_data();
    void longestMatchAndReplace();
    void longestWhereverItStarts_data();
    void longestWhereverItStarts();
    void routeFileBesideTheTape_data();
    void routeFileBesideTheTape();
    void foldersInOrder();
    void busWords_data();
    void busWords();
};

// Every file holds the good line 本町,ほんまち besides the line of the row.
void TestReadingDictionary::badLinesAreSkipped_data()
{
    // The lookups return katakana even where the file has hiragana: さんのみや comes back as サンノミヤ.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("reading");  // empty: the line is skipped
    QTest::newRow("hiragana") << QByteArray("三宮,さんのみや") << "三宮"
                              << "サンノミヤ";
    QTest::newRow("katakana with ー") << QByteArray("大通,オードーリ") << "大通"
                                      << "オードーリ";
    // The blanks, the quotes and the CR of a Windows line end must all go, so that the bare 元町 is
    // found.
    QTest::newRow("blanks and quotes") << QByteArray(" \"元町\" , もとまち \r") << "元町"
                                       << "モトマチ";
    QTest::newRow("byte order mark first") << QByteArray(
        "\xEF\xBB\xBF"
        "新町,しんまち") << "新町"
                                           << "シンマチ";
    QTest::newRow("no comma") << QByteArray("新町しんまち") << "新町しんまち"
                              << "";
    QTest::newRow("three fields") << QByteArray("新町,しんまち,1") << "新町"
                                  << "";
    // An empty text proves little when looked up; the entry count at the end of the test shows
    // that the line was dropped.
    QTest::newRow("empty written form") << QByteArray(",しんまち") << ""
                                        << "";
    QTest::newRow("empty reading") << QByteArray("新町,") << "新町"
                                   << "";
    QTest::newRow("kanji in the reading") << QByteArray("新町,しん町") << "新町"
                                          << "";
    QTest::newRow("Latin in the reading") << QByteArray("新町,shinmachi") << "新町"
                                          << "";
    QTest::newRow("a space in the written form") << QByteArray("新 町,しんまち") << "新 町"
                                                 << "";
    // Looked up with its #, because a comment line taken for an entry would be stored in that
    // form.
    QTest::newRow("comment") << QByteArray("#新町,しんまち") << "#新町"
                             << "";
    QTest::newRow("not UTF-8") << QByteArray("\x90\x56\x92\xAC,\x82\xB5\x82\xF1") << "新町"
                               << "";
    QTest::newRow("given twice: the first wins") << QByteArray("本町,もとまち") << "本町"
                                                 << "ホンマチ";
}

void TestReadingDictionary::badLinesAreSkipped()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, written);
    QFETCH(QString, reading);
    // A byte order mark counts only at the very start of a file, so that row's line goes before
    // the good one. The other lines follow it, which lets the row given twice show that the
    // earlier entry stays.
    const bool first = line.startsWith("\xEF\xBB\xBF");
    const QByteArray file = first ? line + "\n本町,ほんまち\n" : "本町,ほんまち\n" + line + "\n";
    const ReadingDictionary d = ReadingDictionary::Parse(file);
    const ReadingDictionary::Match m = d.LongestAt(written, 0);
    QCOMPARE(m.reading, reading);
    // No match means an empty reading and length 0. Lengths count UTF-16 units, so 三宮 gives 2.
    QCOMPARE(m.length, reading.isEmpty() ? 0 : written.size());
    // The good line is never lost to a bad one.
    QCOMPARE(d.LongestAt(u"本町", 0).reading, QStringLiteral("ホンマチ"));
    QCOMPARE(d.Size(), reading.isEmpty() || written == u"本町" ? 1 : 2);
}

void TestReadingDictionary::longestMatchAndReplace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("replaced");
    // 中央町 is taken at 0 although 中央 fits there too; the search goes on behind it, at 3, and finds
    // 中央.
    QTest::newRow("longest first") << "中央町中央"
                                   << "チューオーマチチューオー";
    QTest::newRow("in the middle") << "次は中央です"
                                   << "次はチューオーです";
    QTest::newRow("nothing known") << "東口"
                                   << "東口";
    QTest::newRow("empty") << ""
                           << "";
}

void TestReadingDictionary::longestMatchAndReplace()
{
    QFETCH(QString, text);
    QFETCH(QString, replaced);
    // The shorter word stands first, so the order of the lines cannot be what lets 中央町 win.
    const ReadingDictionary d = ReadingDictionary::Parse("中央,ちゅーおー\n中央町,ちゅーおーまち\n");
    QCOMPARE(d.Replace(text), replaced);
}

// Found words, as "at+length" each; the route's before the user's.
void TestReadingDictionary::longestWhereverItStarts_data()
{
    QTest::addColumn<QByteArray>("route");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("replaced");
    // お降り covers 0 to 2 and 降りの方 covers 1 to 4. They overlap, four characters beat three, and お
    // stays as written.
    QTest::newRow("a longer word starting later")
        << QByteArray() << QByteArray("お降り,おふり\n降りの方,おりのかた\n") << "お降りの方"
        << "1+4"
        << "おオリノカタ";
    // お降り takes 0 to 2, の at 3 belongs to no word, and 方は still fits at 4 to 5.
    QTest::newRow("a shorter one in the room left")
        << QByteArray() << QByteArray("お降り,おふり\n方は,かたは\n") << "お降りの方は"
        << "0+3 4+2"
        << "オフリのカタハ";
    QTest::newRow("as long: the earlier") << QByteArray() << QByteArray("中央,ちゅうおう\n央町,おうまち\n") << "中央町"
                                          << "0+2"
                                          << "チュウオウ町";
    // The route's 吉橋 takes 1 to 2. Both of the user's words need the 吉 at 1, so neither can be
    // used, not even the longer 末吉橋.
    QTest::newRow("the route's first, though shorter")
        << QByteArray("吉橋,よしはし\n") << QByteArray("末吉橋,まつよしばし\n末吉,すえよし\n") << "末吉橋"
        << "1+2"
        << "末ヨシハシ";
    QTest::newRow("nothing") << QByteArray() << QByteArray() << "東口"
                             << ""
                             << "東口";
}

void TestReadingDictionary::longestWhereverItStarts()
{
    QFETCH(QByteArray, route);
    QFETCH(QByteArray, user);
    QFETCH(QString, text);
    QFETCH(QString, found);
    QFETCH(QString, replaced);
    const auto given =
        ReadingDictionary::FindGiven(text, ReadingDictionary::Parse(route), ReadingDictionary::Parse(user));
    // The chosen spans are compared apart from the replaced text, so a failure tells a wrong
    // choice from a wrong replacement.
    QStringList spans;
    for (const ReadingDictionary::Found& f : given)
        spans.append(QStringLiteral("%1+%2").arg(f.at).arg(f.length));
    QCOMPARE(spans.join(u' '), found);
    QCOMPARE(ReadingDictionary::Replace(text, given), replaced);
    // Without route words the Replace of a single dictionary must agree with the two steps above.
    // With them it may differ, since the user's words alone would replace 末吉橋 whole.
    if (route.isEmpty())
        QCOMPARE(ReadingDictionary::Parse(user).Replace(text), replaced);
}

void TestReadingDictionary::routeFileBesideTheTape_data()
{
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("readings");
    QTest::newRow("12tp.csv") << "/data/12tp.csv"
                              << "/data/12yomi.csv";
    // The ending is recognised in either case, and the name built from it is in lower case.
    QTest::newRow("made on Windows") << "C:/data/12Tp.CSV"
                                     << "C:/data/12yomi.csv";
    QTest::newRow("no announcement file") << "/data/notes.csv"
                                          << "";
}

void TestReadingDictionary::routeFileBesideTheTape()
{
    QFETCH(QString, tape);
    QFETCH(QString, readings);
    QCOMPARE(ReadingDictionary::RouteFileFor(tape), readings);
}

// The announcement folder's readings win over those beside the settings
// file; a folder without yomi.csv adds nothing.
void TestReadingDictionary::foldersInOrder()
{
    QTemporaryDir announce;
    QTemporaryDir settings;
    QTemporaryDir none;
    // The file is closed when the lambda returns, so its bytes are written before ForFolders reads
    // them.
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(announce.filePath(QStringLiteral("yomi.csv")), "本町,もとまち\n");
    // Made on Windows: the name differs in case.
    write(settings.filePath(QStringLiteral("YOMI.CSV")), "本町,ほんちょう\n新町,しんまち\n");
    // 本町 stands in both files and keeps the reading of the earlier folder; 新町 comes from the last
    // one, past a folder that has no file. 本町 counts once, hence the size of 2.
    const ReadingDictionary d = ReadingDictionary::ForFolders({announce.path(), none.path(), settings.path()});
    QCOMPARE(d.LongestAt(u"本町", 0).reading, QStringLiteral("モトマチ"));
    QCOMPARE(d.LongestAt(u"新町", 0).reading, QStringLiteral("シンマチ"));
    QCOMPARE(d.Size(), 2);
    QVERIFY(ReadingDictionary::ForFolders({none.path(), QStringLiteral("/nonexistent")}).IsEmpty());
}

void TestReadingDictionary::busWords_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("reading");
    QTest::newRow("案内所") << "案内所"
                            << "アンナイジョ";
    QTest::newRow("営業所") << "営業所"
                            << "エイギョーショ";
    QTest::newRow("車庫前") << "車庫前"
                            << "シャコマエ";
    QTest::newRow("停留所") << "停留所"
                            << "テイリュージョ";
    QTest::newRow("整理券") << "整理券"
                            << "セイリケン";
    QTest::newRow("運賃箱") << "運賃箱"
                            << "ウンチンバコ";
    QTest::newRow("両替") << "両替"
                          << "リョーガエ";
    // 両替 is a word too, so the length check shows that the longer entry was found and not its
    // first two characters.
    QTest::newRow("両替機") << "両替機"
                            << "リョーガエキ";
    QTest::newRow("降車ボタン") << "降車ボタン"
                                << "コーシャボタン";
}

void TestReadingDictionary::busWords()
{
    QFETCH(QString, written);
    QFETCH(QString, reading);
    const ReadingDictionary::Match m = ReadingDictionary::BusWords().LongestAt(written, 0);
    QCOMPARE(m.reading, reading);
    QCOMPARE(m.length, written.size());
}

// No application object is created, so a test added here cannot count on an event loop.
QTEST_APPLESS_MAIN(TestReadingDictionary)
#include "tst_readingdictionary.moc"
