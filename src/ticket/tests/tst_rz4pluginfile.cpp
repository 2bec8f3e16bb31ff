/*
 * Feeds plug-in files, mostly built in memory, to Rz4PluginFile::Parse() and checks either the
 * values read or the Japanese error message. Valid text usually goes through ParseOk(), while
 * faulty text sits in _data tables beside the message it must cause. Plugin() puts the four-line
 * kHead before the text under test, and the line numbers in the expected messages count on that.
 * Later tests cover truncation, the size, count and drawing limits, and random bytes, where a
 * result must hold either a plug-in or an error. The last one goes through Read() and real files.
 */
#include "HostilePlugins.h"
#include "Rz4PluginFile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

class TestRz4PluginFile : public QObject {
    Q_OBJECT
private slots:
    // QTest runs these slots in the order declared, and a slot ending in _data supplies the rows
    // for the test of the same name.
    void minimal();
    void everyValue();
    void notesAndCompanies();
    void syntaxDetails();
    void items();
    void lineEndingsAndBom();
    void invalid_data();
    void invalid();
    void notText_data();
    void notText();
    void truncated();
    void tooLarge();
    void textAtItsLimits();
    void tooMany_data();
    void tooMany();
    void hostileFiles_data();
    void hostileFiles();
    void drawingBudget_data();
    void drawingBudget();
    void randomBytes();
    void readFromDisk();
};

namespace {

const QByteArray kHead = "[Plugin]\nFormat = 1\nPreviewWidth = 96\nPreviewHeight = 116\n";

// The [Plugin] section is still open at the end of kHead, so keys at the start of more belong to
// it until a section header appears.
QByteArray Plugin(const QByteArray& more = {})
{
    return kHead + more;
}

// QCOMPARE and QVERIFY return without a value on failure, so they cannot be used in a function
// that returns one. An error is printed as a warning and an empty plug-in handed back, which makes
// the caller's comparisons fail instead of dereferencing an empty optional.
Rz4Plugin ParseOk(const QByteArray& bytes)
{
    const Rz4PluginFile::Result result = Rz4PluginFile::Parse(bytes);
    if (!result.plugin)
        qWarning("unexpected error: %s", qPrintable(result.error));
    return result.plugin.value_or(Rz4Plugin{});
}

}  // namespace

void TestRz4PluginFile::minimal()
{
    const auto result = Rz4PluginFile::Parse(Plugin());
    QVERIFY2(result.plugin, qPrintable(result.error));
    // Comparing the whole struct also proves that the fields not named in the file keep their
    // defaults.
    PluginInfo expected;
    expected.PreviewWidth = 96;
    expected.PreviewHeight = 116;
    QCOMPARE(result.plugin->info, expected);
    QVERIFY(result.plugin->notes.isEmpty());
    QVERIFY(result.plugin->companies.isEmpty());
    QVERIFY(result.plugin->items.isEmpty());
    QVERIFY(result.error.isEmpty());
}

void TestRz4PluginFile::everyValue()
{
    // BarcodeCount has to agree with the two [Barcode] sections, and those in turn need
    // CanPrintBarcode, MaxRoute and a stop range, so these keys cannot be dropped one at a time.
    const Rz4Plugin plugin =
        ParseOk(Plugin("CanPrintDate = 1\nCanPrintTime = 1\nCanPrintRoute = 1\nCanPrintStop = 1\nCanPrintBarcode = 1\n"
                       "BarcodeCount = 2\nMaxRoute = 999\nBarcodeRouteMode = 1\nStopRangeFrom = 3\nStopRangeTo = 150\n"
                       "[Companies]\nみどり野バス\n潮見台交通\n"
                       "[Barcode]\nType = NW-7\nData = {route:03}{ticket:03}\n"
                       "[Barcode]\nType = ITF\nData = {ticket:04}\n"));
    const PluginInfo& info = plugin.info;
    QCOMPARE(info.Reserved, 0);
    QCOMPARE(info.PreviewWidth, 96);
    QCOMPARE(info.PreviewHeight, 116);
    QCOMPARE(info.CanPrintDate, 1);
    QCOMPARE(info.CanPrintTime, 1);
    QCOMPARE(info.CanPrintRoute, 1);
    QCOMPARE(info.CanPrintStop, 1);
    QCOMPARE(info.CanPrintBarcode, 1);
    QCOMPARE(info.BarcodeCount, 2);
    QCOMPARE(info.MaxRoute, 999);
    QCOMPARE(info.BarcodeRouteMode, 1);
    QCOMPARE(info.StopRangeFrom, 3);
    QCOMPARE(info.StopRangeTo, 150);
    // No key sets this; it is the number of names under [Companies].
    QCOMPARE(info.CompanyCount, 2);
}

void TestRz4PluginFile::notesAndCompanies()
{
    const Rz4Plugin plugin =
        ParseOk(Plugin("[Notes]\n一行目\n\n  字下げ ; これも本文\n[注意]\n\n\n"
                       "[Companies]\n; 注記\n  みどり野バス  \n\n潮見台交通\n"));
    // Inside the notes, blank lines, indentation and a ';' within a line are kept, and only the
    // blank lines at the end go. [注意] stays text here, whereas [Fare] under [Plugin] is an error
    // in invalid_data().
    QCOMPARE(plugin.notes, QStringLiteral("一行目\n\n  字下げ ; これも本文\n[注意]"));
    // Company names follow other rules than notes: comment lines and blank lines are skipped, and
    // the spaces around a name are removed.
    QCOMPARE(plugin.companies, (QStringList{QStringLiteral("みどり野バス"), QStringLiteral("潮見台交通")}));
    QCOMPARE(plugin.info.CompanyCount, 2);

    // A comment above the next section introduces that section; one inside
    // the notes is note text.
    const Rz4Plugin commented =
        ParseOk(Plugin("[Notes]\n; 本文\n二行目\n\n; 外枠\n  # 枠\n\n[Box]\nX = 0\nY = 0\n"
                       "Width = 1\nHeight = 1\n"));
    // The first comment is kept because note text follows it. The run of comments and blank lines
    // between 二行目 and [Box] is dropped as a whole.
    QCOMPARE(commented.notes, QStringLiteral("; 本文\n二行目"));
}

void TestRz4PluginFile::syntaxDetails()
{
    // Comments, blank lines, any case of names, quoted values keep their
    // spaces, and "=" inside a value is text.
    const Rz4Plugin plugin = ParseOk(
        "; comment\n# comment\n\n[plugin]\n  format=1\npreviewwidth =  40 \nPREVIEWHEIGHT= 30\n"
        "[text]\ntext = \"  a=b  \"\nsize = 10\n");
    QCOMPARE(plugin.info.PreviewWidth, 40);
    QCOMPARE(plugin.info.PreviewHeight, 30);
    // Checked before front() is called, since front() on an empty list is undefined. A failed
    // QCOMPARE leaves the test here.
    QCOMPARE(plugin.items.size(), 1);
    const auto& text = std::get<Rz4TextItem>(plugin.items.front());
    // The text has no placeholders, so expanding it with empty values gives back the literal
    // characters, here with both pairs of spaces that the quotes protect.
    QCOMPARE(text.text.Expand({}), QStringLiteral("  a=b  "));
    QCOMPARE(text.size, 10);
}

void TestRz4PluginFile::items()
{
    // The keys before [Text] are there for the items: {stop} needs CanPrintStop, and [Barcode]
    // needs CanPrintBarcode, a MaxRoute of at least 1 and a stop range. Without them the file is
    // refused before any item can be compared.
    const Rz4Plugin plugin =
        ParseOk(Plugin("CanPrintStop = 1\nCanPrintBarcode = 1\nMaxRoute = 99\nStopRangeFrom = 1\nStopRangeTo = 99\n"
                       "[Text]\nText = {stop}\nFont = ＭＳ 明朝\nSize = 14\nBold = 1\nX = 48\nY = -3\nAlign = center\n"
                       "Spacing = 2\nMaxWidth = 88\nColor = #FF0000\n"
                       "[Line]\nX1 = 9\nY1 = 5\nX2 = 1\nY2 = 5\nWidth = 2\nStyle = dashed\n"
                       "[Box]\nX = 1\nY = 2\nWidth = 3\nHeight = 4\nLineWidth = 2\nFill = 1\nColor = white\n"
                       "[Barcode]\nType = itf\nData = {ticket:02}\nX = 90\nY = 80\nHeight = 12\nNarrow = 2\nWide = 5\n"
                       "Align = right\n"));
    QCOMPARE(plugin.items.size(), 4);
    // Items keep the order of the file, so the index tells which type to expect. std::get throws
    // if the variant holds another type.
    const auto& text = std::get<Rz4TextItem>(plugin.items[0]);
    QCOMPARE(text.font, QStringLiteral("ＭＳ 明朝"));
    QCOMPARE(text.size, 14);
    QVERIFY(text.bold);
    QCOMPARE(text.x, 48);
    // A negative coordinate is allowed, so an item may start outside the preview.
    QCOMPARE(text.y, -3);
    QCOMPARE(text.align, Rz4Align::Center);
    QCOMPARE(text.spacing, 2);
    QCOMPARE(text.maxWidth, 88);
    QCOMPARE(text.color, QColor(255, 0, 0));
    const auto& line = std::get<Rz4LineItem>(plugin.items[1]);
    // The ends are kept as written, not sorted: this line runs from 9 back to 1.
    QCOMPARE(line.x1, 9);
    QCOMPARE(line.x2, 1);
    QCOMPARE(line.width, 2);
    QCOMPARE(line.style, Rz4LineStyle::Dashed);
    const auto& box = std::get<Rz4BoxItem>(plugin.items[2]);
    QCOMPARE(box.height, 4);
    QCOMPARE(box.lineWidth, 2);
    QVERIFY(box.fill);
    QCOMPARE(box.color, QColor(Qt::white));
    const auto& barcode = std::get<Rz4BarcodeItem>(plugin.items[3]);
    QCOMPARE(barcode.symbology, Rz4Symbology::Itf);
    QCOMPARE(barcode.narrow, 2);
    // Wide must be 2 to 3 times Narrow, so with Narrow = 2 the values 4, 5 and 6 are allowed.
    QCOMPARE(barcode.wide, 5);
    QCOMPARE(barcode.align, Rz4Align::Right);
    QCOMPARE(barcode.height, 12);

    // Defaults: the gothic face, 12 px, left, black; a wide element three
    // narrow ones.
    const Rz4Plugin plain =
        ParseOk(Plugin("CanPrintBarcode = 1\nMaxRoute = 9\nStopRangeFrom = 1\nStopRangeTo = 9\n[Text]\nText = "
                       "x\n[Barcode]\nType = NW-7\nData = 1\nNarrow = 2\n"));
    const auto& defaults = std::get<Rz4TextItem>(plain.items[0]);
    QCOMPARE(defaults.font, QStringLiteral("ＭＳ ゴシック"));
    QCOMPARE(defaults.size, 12);
    QCOMPARE(defaults.align, Rz4Align::Left);
    QCOMPARE(defaults.color, QColor(Qt::black));
    // Wide is not given here, so it comes from Narrow: 3 times 2 is 6.
    QCOMPARE(std::get<Rz4BarcodeItem>(plain.items[1]).wide, 6);
    QCOMPARE(std::get<Rz4BarcodeItem>(plain.items[1]).start, u'A');
    // Without a BarcodeCount key, the count is taken from the [Barcode] sections found.
    QCOMPARE(plain.info.BarcodeCount, 1);
}

void TestRz4PluginFile::lineEndingsAndBom()
{
    // Every line feed of the file becomes CR LF and a byte order mark goes in front. If the mark
    // were not skipped, the first line would not read as [Plugin]; if the CR were not removed, it
    // would show up in the notes.
    QByteArray crlf = Plugin("[Notes]\nあ\nい\n");
    crlf.replace("\n", "\r\n");
    const Rz4Plugin plugin = ParseOk("\xEF\xBB\xBF" + crlf);
    QCOMPARE(plugin.info.PreviewHeight, 116);
    QCOMPARE(plugin.notes, QStringLiteral("あ\nい"));
}

void TestRz4PluginFile::invalid_data()
{
    // Each row has one input and a piece of the message it must cause. Where the piece includes a
    // line number, that number is checked too, so inserting a line into an input means adjusting
    // the row.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    QTest::newRow("no plugin section") << QByteArray("[Text]\nText = a\n")
                                       << QStringLiteral("1 行目: 整理券プラグインではありません");
    QTest::newRow("a key before any section")
        << QByteArray("Format = 1\n") << QStringLiteral("1 行目: 整理券プラグインではありません");
    QTest::newRow("only comments") << QByteArray("; nothing\n\n") << QStringLiteral("整理券プラグインではありません");
    // A missing key has no line of its own, so the message gives the line of the section header,
    // here 1.
    QTest::newRow("no format") << QByteArray("[Plugin]\nPreviewWidth = 1\nPreviewHeight = 1\n")
                               << QStringLiteral("1 行目: [Plugin] に「Format = 1」がありません");
    QTest::newRow("another format") << QByteArray("[Plugin]\nFormat = 2\nPreviewWidth = 1\nPreviewHeight = 1\n")
                                    << QStringLiteral("Format = 1");
    QTest::newRow("no height") << QByteArray("[Plugin]\nFormat = 1\nPreviewWidth = 5\n")
                               << QStringLiteral("1 行目: [Plugin] に「PreviewHeight」がありません");
    // kHead is const and replace() edits in place, so these rows work on a copy.
    QTest::newRow("width zero") << QByteArray(kHead).replace("PreviewWidth = 96", "PreviewWidth = 0")
                                << QStringLiteral(
                                       "3 行目: 「PreviewWidth」は 1 から 2000 までの整数にしてください（「0」）");
    QTest::newRow("width negative") << QByteArray(kHead).replace("= 96", "= -96")
                                    << QStringLiteral("1 から 2000 までの整数");
    QTest::newRow("width too large") << QByteArray(kHead).replace("= 96", "= 2001") << QStringLiteral("（「2001」）");
    // This number does not fit in 64 bits, so converting it fails outright. The user must still
    // get the ordinary range message and not some wrapped value.
    QTest::newRow("absurd number") << QByteArray(kHead).replace("= 96", "= 99999999999999999999")
                                   << QStringLiteral("3 行目: 「PreviewWidth」は 1 から 2000");
    QTest::newRow("not a number") << QByteArray(kHead).replace("= 96", "= 96px") << QStringLiteral("（「96px」）");
    QTest::newRow("flag two") << Plugin("CanPrintDate = 2\n")
                              << QStringLiteral("5 行目: 「CanPrintDate」は 0 か 1 にしてください（「2」）");
    QTest::newRow("unknown key") << Plugin("CanPrintFare = 1\n")
                                 << QStringLiteral("5 行目: [Plugin] に「CanPrintFare」というキーはありません");
    // The new value would be valid by itself. The fault is the repetition, and the message points
    // at both lines, 5 and 3.
    QTest::newRow("duplicate key") << Plugin("PreviewWidth = 20\n")
                                   << QStringLiteral("5 行目: 「PreviewWidth」が 3 行目にもあります");
    // The count comes from the [Companies] list, so a file may not state it.
    QTest::newRow("company count written")
        << Plugin("CompanyCount = 3\n") << QStringLiteral("5 行目: 「CompanyCount」は書きません");
    QTest::newRow("stop range upside down")
        << Plugin("StopRangeFrom = 9\nStopRangeTo = 1\n") << QStringLiteral("StopRangeFrom は StopRangeTo 以下");
    QTest::newRow("route mode two") << Plugin("BarcodeRouteMode = 2\n")
                                    << QStringLiteral("「BarcodeRouteMode」は 0 から 1");
    QTest::newRow("no key value") << Plugin("PreviewWidth\n")
                                  << QStringLiteral("5 行目: 「キー = 値」の形になっていません");
    QTest::newRow("empty key") << Plugin("= 5\n") << QStringLiteral("5 行目: 「キー = 値」");
    QTest::newRow("unknown section") << Plugin("[Fare]\n") << QStringLiteral("5 行目: [Fare] という節はありません");
    QTest::newRow("two plugin sections") << Plugin("[Plugin]\n") << QStringLiteral("5 行目: [Plugin] は一つだけ");
    // A repeated [Notes] header ends the notes and is reported, unlike [注意], which stays text.
    QTest::newRow("two note sections") << Plugin("[Notes]\na\n[Notes]\n")
                                       << QStringLiteral("7 行目: [Notes] は一つだけ");
    // A comment does not count as a name, so this list is empty.
    QTest::newRow("empty company list") << Plugin("[Companies]\n; none\n")
                                        << QStringLiteral("5 行目: [Companies] に社名がありません");
    // 65 characters, one over the limit of 64.
    QTest::newRow("company name too long")
        << Plugin("[Companies]\n" + QByteArray(65, 'x') + "\n") << QStringLiteral("6 行目: 社名は 64 文字まで");
    QTest::newRow("text without text") << Plugin("[Text]\nSize = 4\n")
                                       << QStringLiteral("5 行目: [Text] に「Text」がありません");
    QTest::newRow("text size") << Plugin("[Text]\nText = a\nSize = 201\n")
                               << QStringLiteral("7 行目: 「Size」は 4 から 200 までの整数にしてください（「201」）");
    // Large condensed glyphs are filled as outlines, a second and more each.
    QTest::newRow("text size 400") << Plugin("[Text]\nText = a\nSize = 400\n")
                                   << QStringLiteral("7 行目: 「Size」は 4 から 200");
    QTest::newRow("text size too small") << Plugin("[Text]\nText = a\nSize = 3\n")
                                         << QStringLiteral("7 行目: 「Size」は 4 から 200");
    QTest::newRow("bad template") << Plugin("[Text]\nText = {fare}\n")
                                  << QStringLiteral("6 行目: 「{fare}」という項目はありません");
    QTest::newRow("template too long") << Plugin("[Text]\nText = " + QByteArray(257, 'a') + "\n")
                                       << QStringLiteral("6 行目: 「Text」は 256 文字まで");
    QTest::newRow("bad align") << Plugin("[Text]\nText = a\nAlign = middle\n")
                               << QStringLiteral("7 行目: 「Align」は left、center、right");
    QTest::newRow("bad colour") << Plugin("[Text]\nText = a\nColor = #12345\n")
                                << QStringLiteral("7 行目: 「Color」は black");
    QTest::newRow("date without capability")
        << Plugin("[Text]\nText = {month}月\n")
        << QStringLiteral("5 行目: 「{month}」を印字するには [Plugin] に CanPrintDate = 1");
    QTest::newRow("time without capability") << Plugin("[Text]\nText = {time}\n") << QStringLiteral("CanPrintTime = 1");
    QTest::newRow("route without capability")
        << Plugin("[Text]\nText = {route}\n") << QStringLiteral("CanPrintRoute = 1");
    QTest::newRow("stop without capability") << Plugin("[Text]\nText = {stop}\n") << QStringLiteral("CanPrintStop = 1");
    // Both ends differ in both directions, 0 to 5 across and down, so the line is neither
    // horizontal nor vertical.
    QTest::newRow("diagonal line") << Plugin("[Line]\nX1 = 0\nY1 = 0\nX2 = 5\nY2 = 5\n")
                                   << QStringLiteral("5 行目: [Line] は水平");
    QTest::newRow("line missing end") << Plugin("[Line]\nX1 = 0\nY1 = 0\nX2 = 5\n")
                                      << QStringLiteral("[Line] に「Y2」がありません");
    QTest::newRow("line style") << Plugin("[Line]\nX1 = 0\nY1 = 0\nX2 = 5\nY2 = 0\nStyle = wavy\n")
                                << QStringLiteral("「Style」は solid、dashed、dotted");
    QTest::newRow("box of no width") << Plugin("[Box]\nX = 0\nY = 0\nWidth = 0\nHeight = 5\n")
                                     << QStringLiteral("8 行目: 「Width」は 1 から 2000");
    QTest::newRow("coordinate far off") << Plugin("[Box]\nX = 100000\nY = 0\nWidth = 1\nHeight = 5\n")
                                        << QStringLiteral("6 行目: 「X」は -2000 から 4000");
    QTest::newRow("barcode without capability") << Plugin("[Barcode]\nType = ITF\nData = 12\n")
                                                << QStringLiteral("1 行目: [Barcode] を描くには CanPrintBarcode = 1");
    QTest::newRow("capability without barcode") << Plugin("CanPrintBarcode = 1\nMaxRoute = 9\n")
                                                << QStringLiteral("CanPrintBarcode = 1 なのに [Barcode] がありません");
    // Ends with an open [Barcode] header so that a row adds only the keys it tests. The ranges
    // before it are complete, which keeps the earlier checks from answering first.
    const QByteArray barcode = "CanPrintBarcode = 1\nMaxRoute = 99\nStopRangeFrom = 1\nStopRangeTo = 9\n[Barcode]\n";
    // The stop range is missing here as well, so this row also fixes the order: MaxRoute is
    // reported first.
    QTest::newRow("barcode without route range")
        << Plugin("CanPrintBarcode = 1\n[Barcode]\nType = ITF\nData = 1\n") << QStringLiteral("MaxRoute を 1 以上");
    // A complete section, unlike the open one in barcode, so it can be appended once or twice to
    // test the count.
    const QByteArray itf = "[Barcode]\nType = ITF\nData = 1\n";
    QTest::newRow("barcode without stop range")
        << Plugin("CanPrintBarcode = 1\nMaxRoute = 9\n" + itf)
        << QStringLiteral("1 行目: CanPrintBarcode = 1 のときは StopRangeFrom と StopRangeTo");
    QTest::newRow("barcode without stop range start")
        << Plugin("CanPrintBarcode = 1\nMaxRoute = 9\nStopRangeTo = 9\n" + itf)
        << QStringLiteral("1 行目: CanPrintBarcode = 1 のときは StopRangeFrom と StopRangeTo");
    // Both keys are present and in order, but a range of 0 to 0 contains no usable stop number.
    QTest::newRow("barcode for stop 0 alone")
        << Plugin("CanPrintBarcode = 1\nMaxRoute = 9\nStopRangeFrom = 0\nStopRangeTo = 0\n" + itf)
        << QStringLiteral("1 行目: CanPrintBarcode = 1 のときは StopRangeTo を 1 以上");
    const QByteArray ranges = "CanPrintBarcode = 1\nMaxRoute = 9\nStopRangeFrom = 1\nStopRangeTo = 99\n";
    QTest::newRow("more barcodes declared") << Plugin(ranges + "BarcodeCount = 7\n" + itf)
                                            << QStringLiteral("9 行目: BarcodeCount = 7 ですが、[Barcode] は 1 個です");
    QTest::newRow("fewer barcodes declared")
        << Plugin(ranges + "BarcodeCount = 1\n" + itf + itf)
        << QStringLiteral("9 行目: BarcodeCount = 1 ですが、[Barcode] は 2 個です");
    QTest::newRow("barcodes declared without any")
        << Plugin("BarcodeCount = 1\n") << QStringLiteral("5 行目: BarcodeCount = 1 ですが、[Barcode] は 0 個です");
    QTest::newRow("route range too large")
        << Plugin("MaxRoute = 100000\n") << QStringLiteral("「MaxRoute」は 0 から 99999");
    QTest::newRow("barcode type") << Plugin(barcode + "Type = EAN\nData = 1\n")
                                  << QStringLiteral("「Type」は NW-7 か ITF");
    QTest::newRow("barcode without data")
        << Plugin(barcode + "Type = ITF\n") << QStringLiteral("[Barcode] に「Data」がありません");
    QTest::newRow("letters in ITF") << Plugin(barcode + "Type = ITF\nData = A1\n")
                                    << QStringLiteral("ITF に書けるのは数字だけ");
    // In a file the frame letters have keys of their own, so Data may not carry them, although
    // Rz4Barcode::Elements() takes them as part of its string.
    QTest::newRow("start letter in NW-7 data")
        << Plugin(barcode + "Type = NW-7\nData = A1A\n") << QStringLiteral("Start と Stop に書きます");
    // CanPrintStop goes before the prefix because a key after the [Barcode] header would belong to
    // that section. It is set so that the missing flag cannot be the reason for refusal.
    QTest::newRow("stop name in a barcode") << Plugin("CanPrintStop = 1\n" + barcode + "Type = NW-7\nData = {stop}\n")
                                            << QStringLiteral("数の項目だけです（「{stop}」）");
    QTest::newRow("full width in a barcode")
        << Plugin(barcode + "Type = NW-7\nData = {ticket:Z}\n") << QStringLiteral("全角（Z）は使えません");
    QTest::newRow("bad start character") << Plugin(barcode + "Type = NW-7\nData = 1\nStart = E\n")
                                         << QStringLiteral("「Start」は A、B、C、D");
    // With Narrow = 2 the smallest Wide is 4, so 3 is too thin.
    QTest::newRow("wide too thin") << Plugin(barcode + "Type = NW-7\nData = 1\nNarrow = 2\nWide = 3\n")
                                   << QStringLiteral("「Wide」は Narrow の 2 倍から 3 倍");
    // For a narrow width of 1 the largest Wide is 3, so 4 is over.
    QTest::newRow("wide too thick") << Plugin(barcode + "Type = NW-7\nData = 1\nWide = 4\n")
                                    << QStringLiteral("「Wide」は Narrow の 2 倍から 3 倍");
}

void TestRz4PluginFile::invalid()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    const auto result = Rz4PluginFile::Parse(bytes);
    // A row that parses after all fails here, before its message is looked at.
    QVERIFY(!result.plugin);
    QVERIFY2(result.error.startsWith(error) || result.error.contains(error), qPrintable(result.error));
}

void TestRz4PluginFile::notText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("ファイルが空です");
    // The length is passed because a plain string literal would end at its first NUL, leaving
    // nothing to test.
    QTest::newRow("NUL byte") << Plugin(QByteArray("\0", 1)) << QStringLiteral("NUL 文字を含みます");
    // These bytes are not valid UTF-8 either, so the row also fixes that the NUL check answers
    // first.
    QTest::newRow("binary") << QByteArray::fromHex("4d5a90000300000004000000ffff0000") << QStringLiteral("NUL 文字");
    QTest::newRow("Shift_JIS text") << Plugin("[Notes]\n\x90\xae\x97\x9d\x8c\x94\n")
                                    << QStringLiteral("6 行目: UTF-8 の文字として読めないバイトがあります");
    // E6 opens a three-byte character, but only one more byte follows before the file ends.
    QTest::newRow("a cut-off UTF-8 character") << Plugin("[Notes]\n\xE6\x95") << QStringLiteral("6 行目: UTF-8");
}

void TestRz4PluginFile::notText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    const auto result = Rz4PluginFile::Parse(bytes);
    QVERIFY(!result.plugin);
    QVERIFY2(result.error.contains(error), qPrintable(result.error));
}

void TestRz4PluginFile::truncated()
{
    // Holds several item types, non-ASCII text and keys that depend on later sections, so the cuts
    // land in many different states, including the middle of a UTF-8 character.
    const QByteArray whole = Plugin(
        "CanPrintStop = 1\nCanPrintRoute = 1\nCanPrintBarcode = 1\nMaxRoute = 999\nStopRangeFrom = 1\nStopRangeTo = "
        "99\n"
        "[Notes]\n日付と番号\n[Companies]\nみどり野バス\n"
        "[Text]\nText = {stop}\nSize = 14\n[Box]\nX = 0\nY = 0\nWidth = 9\nHeight = 9\n"
        "[Barcode]\nType = NW-7\nData = {route:03}{ticket:03}\n");
    // The whole file must parse, otherwise the refusals below would prove nothing about cutting.
    QVERIFY(Rz4PluginFile::Parse(whole).plugin);
    // Every cut must either read or fail with a message; cuts inside the
    // [Plugin] section and inside the last item's required keys must fail.
    for (qsizetype n = 0; n < whole.size(); ++n) {
        // Exactly one of the two may be set: a plug-in with no error, or an error with no plug-in.
        // On failure the printed number is the length of the cut.
        const auto result = Rz4PluginFile::Parse(whole.left(n));
        QVERIFY2(result.plugin.has_value() != !result.error.isEmpty(), qPrintable(QString::number(n)));
    }
    QVERIFY(!Rz4PluginFile::Parse(whole.left(whole.indexOf("PreviewHeight"))).plugin);
    QVERIFY(!Rz4PluginFile::Parse(whole.left(whole.indexOf("Data ="))).plugin);
    // The first match is the box's Height, because the preview height is 116. This cut leaves a
    // [Box] without one of its required keys.
    QVERIFY(!Rz4PluginFile::Parse(whole.left(whole.indexOf("Height = 9"))).plugin);
}

void TestRz4PluginFile::textAtItsLimits()
{
    // The longest text is still read at a size the drawing budget allows,
    // and the largest size for a shorter one.
    const QByteArray longest = "[Text]\nText = " + QString(256, u'駅').toUtf8();
    const Rz4Plugin plugin = ParseOk(Plugin(longest + "\nSize = 60\n[Text]\nText = 整理券\nSize = 200\n"));
    QCOMPARE(plugin.items.size(), 2);
    const auto& text = std::get<Rz4TextItem>(plugin.items.front());
    QCOMPARE(text.size, 60);
    QCOMPARE(text.text.Literals(), QString(256, u'駅'));
    QCOMPARE(std::get<Rz4TextItem>(plugin.items.back()).size, 200);
}

void TestRz4PluginFile::tooLarge()
{
    QByteArray bytes = Plugin();
    // Each comment is 100 bytes: 2, then 97, then the line feed. Comments add no items, so only
    // the size can be at fault, and cutting back to exactly kMaxFileSize at the end merely
    // shortens or removes the last one. That file must still parse, so the limit itself is
    // allowed.
    const QByteArray comment = "; " + QByteArray(97, 'x') + "\n";
    while (bytes.size() <= Rz4PluginFile::kMaxFileSize)
        bytes += comment;
    const auto result = Rz4PluginFile::Parse(bytes);
    QVERIFY(!result.plugin);
    QVERIFY2(result.error.contains(QStringLiteral("大きすぎます")), qPrintable(result.error));
    // Just under the limit still reads.
    QVERIFY(Rz4PluginFile::Parse(bytes.left(Rz4PluginFile::kMaxFileSize)).plugin);
}

void TestRz4PluginFile::tooMany_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QByteArray items;
    // The <= makes one more than the limit, 257 sections for a limit of 256. The lines are one
    // pixel long, so their number is reported and not their drawing cost.
    for (int i = 0; i <= Rz4PluginFile::kMaxItems; ++i)
        items += "[Line]\nX1 = 0\nY1 = 0\nX2 = 1\nY2 = 0\n";
    QTest::newRow("items") << Plugin(items) << QStringLiteral("描く項目は 256 個まで");
    QByteArray companies = "[Companies]\n";
    // Again one too many. The numbered names are distinct and far below the 64-character limit, so
    // only the count is wrong.
    for (int i = 0; i <= Rz4PluginFile::kMaxCompanies; ++i)
        companies += "バス" + QByteArray::number(i) + "\n";
    QTest::newRow("companies") << Plugin(companies) << QStringLiteral("社名は 64 個まで");
    // The messages spell out 256, 64 and 8000, while the inputs use the constants. Changing a
    // constant means changing the text here too.
    QTest::newRow("notes") << Plugin("[Notes]\n" + QByteArray(Rz4PluginFile::kMaxNotesLength + 1, 'x') + "\n")
                           << QStringLiteral("[Notes] は 8000 文字まで");
}

void TestRz4PluginFile::tooMany()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    const auto result = Rz4PluginFile::Parse(bytes);
    QVERIFY(!result.plugin);
    QVERIFY2(result.error.contains(error), qPrintable(result.error));
}

void TestRz4PluginFile::hostileFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("outcome");
    // An empty outcome means that the file must be read; otherwise it is the start of the expected
    // message.
    for (const HostilePlugins::Case& c : HostilePlugins::Cases())
        QTest::newRow(c.name) << c.bytes << c.outcome;
}

void TestRz4PluginFile::hostileFiles()
{
    // Each is refused at its first fault, or read, and never cut short by
    // the size check.
    QFETCH(QByteArray, bytes);
    QFETCH(QString, outcome);
    QVERIFY(bytes.size() <= Rz4PluginFile::kMaxFileSize);
    // A case must come within 64 bytes of the size limit. A much smaller one would no longer show
    // how the parser copes with a file as large as it accepts.
    QVERIFY(bytes.size() >= Rz4PluginFile::kMaxFileSize - 64);
    const auto result = Rz4PluginFile::Parse(bytes);
    // Every string starts with the empty string, so for a file that must be read the first half
    // proves nothing. The second half decides: a plug-in must be present exactly when outcome is
    // empty.
    QVERIFY2(result.error.startsWith(outcome) && result.plugin.has_value() == outcome.isEmpty(),
             qPrintable(result.error));
}

void TestRz4PluginFile::drawingBudget_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");  // of the section that goes over; 0 when read
    // Each drawing gives two rows: as it is, which must be read, and with its last section
    // repeated, which must go over the budget.
    for (const HostilePlugins::Case& c : HostilePlugins::Drawings()) {
        QTest::newRow(c.name) << c.bytes << 0;
        // One more of its last section is too many.
        const QByteArray last = c.bytes.mid(c.bytes.lastIndexOf("\n[") + 1);
        QTest::addRow("%s and one more", c.name) << c.bytes + last << int(c.bytes.count('\n') + 1);
    }
}

void TestRz4PluginFile::drawingBudget()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    const auto result = Rz4PluginFile::Parse(bytes);
    if (line == 0) {
        QVERIFY2(result.plugin, qPrintable(result.error));
        // Summed in 64 bits, as the total over many items can become large.
        qint64 cost = 0;
        // Adds up the same per-item cost for a size of 2000 by 2000. The total must exceed three
        // quarters of the budget, so if DrawingCost() becomes cheaper or the budget grows, this
        // fails until the drawings are made heavier.
        for (const Rz4Item& item : result.plugin->items)
            cost += Rz4PluginFile::DrawingCost(item, QSize(2000, 2000));
        // Most of the budget is spent.
        QVERIFY2(cost > Rz4PluginFile::kMaxDrawingCost * 3 / 4, qPrintable(QString::number(cost)));
    } else {
        QVERIFY(!result.plugin);
        // The message must begin with the line of the added section, which shows that the budget
        // ran out there and not at an earlier item.
        QVERIFY2(result.error.startsWith(QStringLiteral("%1 行目: 描く手間が上限を超えます").arg(line)),
                 qPrintable(result.error));
    }
}

void TestRz4PluginFile::randomBytes()
{
    // Garbage after a valid head, and garbage alone: a message, never a crash.
    QRandomGenerator random(4711);
    for (int round = 0; round < 200; ++round) {
        // The upper bound is excluded, so the length is 1 to 399 bytes. The zeros are only a
        // filler that the loop overwrites.
        QByteArray noise(static_cast<qsizetype>(random.bounded(1, 400)), '\0');
        for (char& c : noise)
            c = static_cast<char>(random.bounded(256));
        // Odd rounds put the noise after the head, even rounds use it alone. Noise may happen to
        // be harmless, such as a lone line feed after the head, so the check asks only for a
        // plug-in or an error and not for a refusal.
        const auto result = Rz4PluginFile::Parse(round % 2 ? Plugin(noise) : noise);
        QVERIFY(result.plugin.has_value() != !result.error.isEmpty());
    }
}

void TestRz4PluginFile::readFromDisk()
{
    // The folder and its files are removed when dir goes out of scope, also when a check fails and
    // returns early.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("t.4SP"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Plugin());
    // QFile buffers what it writes, so the file has to be closed before Read() opens the path.
    file.close();
    QVERIFY(Rz4PluginFile::Read(path).plugin);

    const auto missing = Rz4PluginFile::Read(dir.filePath(QStringLiteral("none.4SP")));
    QVERIFY(!missing.plugin);
    QVERIFY(missing.error.contains(QStringLiteral("開けません")));
    // The path exists but is a folder, a different case from the missing file above.
    QVERIFY(!Rz4PluginFile::Read(dir.path()).plugin);  // a folder
    QVERIFY(!Rz4PluginFile::Read(QString()).plugin);

    // Opening with WriteOnly alone empties the file, so the earlier plug-in text does not remain
    // in front of the new bytes.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The content is one long comment and so no plug-in either. The message must still be about
    // the size, one byte over the limit.
    file.write(QByteArray(Rz4PluginFile::kMaxFileSize + 1, ';'));
    file.close();
    const auto large = Rz4PluginFile::Read(path);
    QVERIFY(!large.plugin);
    QVERIFY(large.error.contains(QStringLiteral("大きすぎます")));
}

// Runs the tests without creating an application object, so nothing tested here may depend on one.
QTEST_APPLESS_MAIN(TestRz4PluginFile)
#include "tst_rz4pluginfile.moc"
