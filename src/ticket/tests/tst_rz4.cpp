/*
 * Exercises the calls that read a .4SP plug-in: its limits, its notes, its company list and the
 * drawing of a ticket. Typically a test writes a small plug-in into a temporary directory, hands
 * its path to a call and checks the returned 0 or 1, the filled widget or the drawn picture.
 * Pictures are checked against rows of characters, a reference that Qt draws in the same font, or
 * stored pictures of the sample plug-ins. The search for a condensed stretch is also called
 * directly, with a measuring function that counts its calls. The tests share the directory and the
 * plug-in cache, and the cache is emptied before each test.
 */
#include "Rz4.h"
#include "Rz4PluginCache.h"
#include "Rz4TicketPainter.h"
#include "SupportLog.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

// The ticket plug-in functions as the options page and the preview call
// them. Pictures are compared dot for dot: the IPA fonts drawn without
// antialiasing give pure black and white.
class TestRz4 : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase once before the first test, and init again before each test
    // function and each of its data rows. If the first fails, the tests are not run.
    void initTestCase();
    void init();

    // Qt Test finds the tests through their slots. A slot whose name ends in _data fills the table
    // for the test of the same name, which then runs once per row.
    void getPlgInfo();
    void getPlgInfoRefused_data();
    void getPlgInfoRefused();
    void caseOfTheFileName();
    void plgComment();
    void plgCommentRefused();
    void corpAddList();

    void drawShapes();
    void drawBarcode();
    void barcodeOnlyInRange_data();
    void barcodeOnlyInRange();
    void drawTextPlace_data();
    void drawTextPlace();
    void drawEveryArgument();
    void drawCompany_data();
    void drawCompany();
    void drawCondensed();
    void condensedStretchIsTheWidestThatFits_data();
    void condensedStretchIsTheWidestThatFits();
    void condensedStretchOnPlateaus_data();
    void condensedStretchOnPlateaus();
    void condensedStopFillsItsField_data();
    void condensedStopFillsItsField();
    void condensedStretchGivesUpAtOnce();
    void condensedStretchBounded();
    void drawRefused();
    void painterOffset();
    void sampleTickets_data();
    void sampleTickets();

    void sampleNotes_data();
    void sampleNotes();
    void cacheFollowsTheFile();

private:
    // Puts a plug-in into m_dir, replacing one of the same name, and returns its full path, or a
    // null string if the file can't be opened.
    QString Write(const QString& name, const QByteArray& bytes);
    // The directory and what the tests wrote in it are removed when the test object is destroyed.
    QTemporaryDir m_dir;
};

namespace {

// The smallest description the tests use as a valid plug-in. It ends with a newline, so more keys
// of [Plugin] or a new section can be appended directly. It turns on none of the CanPrint keys.
const QByteArray kHead = "[Plugin]\nFormat = 1\nPreviewWidth = 60\nPreviewHeight = 40\n";

// A new QImage has undefined pixels, so it has to be filled before anything is compared with it.
QImage White(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Draws one ticket on a white picture of the given size. The date, the time and the index 3 are
// fixed. The return value of the call is dropped, so a refused drawing shows up as a picture left
// white; tests that care about the 0 or 1 call RZ4_DrawSeiriken themselves. Company -1 stands for
// no choice.
QImage Draw(const QString& path, QSize size, const QString& stop = QStringLiteral("市役所前"), qint32 route = 12,
            qint16 ticket = 7, qint16 company = -1)
{
    QImage image = White(size.width(), size.height());
    RZ4_DrawSeiriken(path, &image, stop, QStringLiteral("05-01-2024"), QStringLiteral("08:15:30"), route, ticket, 3,
                     company);
    return image;
}

// A grey or coloured dot counts as not black, so a smoothed edge would not pass for ink.
bool IsBlack(const QImage& image, int x, int y)
{
    return image.pixel(x, y) == qRgb(0, 0, 0);
}

// Rows of a picture as text, '#' for black and '.' for white: failures then
// show the picture itself.
QStringList Dots(const QImage& image, QRect area)
{
    // QRect::bottom() and right() are the last row and column inside the rectangle, hence the <=
    // in both loops. A height of 6 from y 0 gives the rows 0 to 5.
    QStringList rows;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QString row;
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Any colour other than pure black or white becomes '?', which matches no expected
            // row. Smoothed text or a wrong pen colour therefore fails the comparison instead of
            // being rounded to one side.
            row += p == qRgb(0, 0, 0) ? u'#' : p == qRgb(255, 255, 255) ? u'.' : u'?';
        }
        rows << row;
    }
    return rows;
}

// Returns a null string for equal pictures, otherwise a sentence about the first difference found
// row by row from the top. Both pictures need a 32-bit format for the hexadecimal values to be
// comparable.
QString Describe(const QImage& actual, const QImage& expected)
{
    // Has to come first: the loops below use the size of the actual picture to read from both.
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("first difference at (%1, %2): %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 8, 16)
                    .arg(expected.pixel(x, y), 8, 16);
        }
    }
    return QString();
}

// Compares two pictures and, when they differ, saves the drawn one for a look and logs where the
// first difference is. The caller wraps the result in QVERIFY, so the log line carries the details
// that a bare false would not.
bool SamePicture(const QImage& actual, const QImage& expected, const QString& name)
{
    // A stored PNG may load in another format, such as one with a palette. Converting both sides
    // makes the comparison about colours and not about how they are stored.
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    const QImage e = expected.convertToFormat(QImage::Format_RGB32);
    const QString difference = Describe(a, e);
    if (difference.isEmpty())
        return true;
    const QString out = QStringLiteral(KARUTEO_BINARY_DIR "/test-output");
    // Saving doesn't create missing directories, so the output directory is made first. mkpath
    // also succeeds when it exists already.
    QDir().mkpath(out);
    a.save(out + u'/' + name + QStringLiteral("-actual.png"));
    qWarning("%s: %s (the drawn picture is in %s)", qPrintable(name), qPrintable(difference), qPrintable(out));
    return false;
}

// Sets up a font the way the plug-in's drawing has to: size in pixels and not points, so that the
// screen resolution has no influence, and no antialiasing. A reference in any other setting would
// differ in single dots.
QFont TestFont(const QString& family, int size, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(size);
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// The text as the plug-in's [Text] should put it: its left edge at `left`
// and the top of its line at `top`.
QImage Reference(QSize size, const QFont& font, const QString& text, int left, int top)
{
    QImage image = White(size.width(), size.height());
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // drawText takes the baseline and not the top of the line, so the ascent is added. The metrics
    // are taken for this image, so they match the device that is drawn on.
    painter.drawText(QPoint(left, top + QFontMetrics(font, &image).ascent()), text);
    return image;
}

}  // namespace

// Maps the Japanese font names used in plug-ins to the IPA fonts and makes sure they are really
// found. Without the check, a machine lacking them would draw with some other font, and many
// picture tests would fail without showing why.
void TestRz4::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    for (const QString& face :
         {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ 明朝"), QStringLiteral("ＭＳ Ｐゴシック")}) {
        // QFont::family() would just give back the requested name. QFontInfo tells which family
        // was actually matched, after the substitution.
        const QString family = QFontInfo(QFont(face)).family();
        QVERIFY2(family.startsWith(QStringLiteral("IPA")),
                 qPrintable(face + QStringLiteral(" resolves to ") + family
                            + QStringLiteral("; the pictures need fonts-ipafont-gothic and fonts-ipafont-mincho")));
    }
}

// Several tests write different content under one name, such as corp.4SP and notes.4SP. An entry
// remembered from an earlier test could be taken for the new file if size and time stamp happened
// to agree.
void TestRz4::init()
{
    Rz4PluginCache::Instance().Clear();
}

QString TestRz4::Write(const QString& name, const QByteArray& bytes)
{
    // The QFile is closed by its destructor on return, so the bytes have reached the file before
    // the caller uses the path.
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(bytes);
    return path;
}

void TestRz4::getPlgInfo()
{
    const QString path = Write(QStringLiteral("info.4SP"),
                               kHead + "CanPrintDate = 1\nCanPrintStop = 1\nMaxRoute = 300\nStopRangeTo = 80\n"
                                       "[Companies]\nみどり野バス\n潮見台交通\n青葉ヶ丘観光バス\n");
    PluginInfo info;
    // The expected value below keeps the default in this field, so a 77 left standing by the call
    // would be a difference between the two.
    info.Reserved = 77;
    QCOMPARE(RZ4_GetPlgInfo(path, info), 1);
    // Only fields that the plug-in sets are filled in; the others must come back with the defaults
    // of a fresh PluginInfo. CompanyCount isn't a key in the file but follows from the three lines
    // under [Companies].
    PluginInfo expected;
    expected.PreviewWidth = 60;
    expected.PreviewHeight = 40;
    expected.CanPrintDate = 1;
    expected.CanPrintStop = 1;
    expected.MaxRoute = 300;
    expected.StopRangeTo = 80;
    expected.CompanyCount = 3;
    QCOMPARE(info, expected);
}

void TestRz4::getPlgInfoRefused_data()
{
    // Each row is a file name and its content. For the last two rows nothing is written, so their
    // bytes are unused.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty file") << QStringLiteral("empty.4SP") << QByteArray();
    QTest::newRow("binary") << QStringLiteral("binary.4SP") << QByteArray::fromHex("4d5a9000030000000400ffff");
    // The first 30 bytes end in the middle of a key, at "PreviewWid", after a complete Format
    // line. A good beginning must not be enough.
    QTest::newRow("truncated") << QStringLiteral("cut.4SP") << kHead.left(30);
    // 4294967296 is 2 to the power of 32, which becomes 0 if it is cut down to 32 bits. The copy
    // is needed because replace() changes the array it is called on.
    QTest::newRow("absurd size") << QStringLiteral("absurd.4SP") << QByteArray(kHead).replace("= 60", "= 4294967296");
    // A valid head followed by 2 MiB of '#'. The head alone is accepted in other tests, so it is
    // what follows that gets the file refused.
    QTest::newRow("huge") << QStringLiteral("huge.4SP") << kHead + QByteArray(2 * 1024 * 1024, '#');
    QTest::newRow("no file") << QStringLiteral("missing.4SP") << QByteArray();
    QTest::newRow("no path") << QString() << QByteArray();
}

void TestRz4::getPlgInfoRefused()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    // Stays null for the row "no path". For "missing.4SP" the path is built but no file is
    // written, so the two rows test an absent file and an absent name separately.
    QString path;
    if (name == u"missing.4SP")
        path = m_dir.filePath(name);
    else if (!name.isEmpty())
        path = Write(name, bytes);
    PluginInfo info;
    // A marker other than 0 and 60, so both a reset and a half-done read of the file would be
    // noticed.
    info.PreviewWidth = 123;
    QCOMPARE(RZ4_GetPlgInfo(path, info), 0);
    QCOMPARE(info.PreviewWidth, 123);  // left as it was
    // A refusal must also leave a reason that can be shown, even for the empty path.
    QVERIFY(!Rz4PluginError(path).isEmpty());

    // Nothing else takes the file either.
    QPlainTextEdit notes(QStringLiteral("前の特記事項"));
    // A refused plug-in leaves the old notes in the box. That differs from a good plug-in without
    // notes, which empties it, as plgComment checks.
    QCOMPARE(RZ4_SetPlgComment(path, &notes), 0);
    QCOMPARE(notes.toPlainText(), QStringLiteral("前の特記事項"));
    QComboBox companies;
    QCOMPARE(RZ4_SetCorpAddList(path, &companies), 0);
    QCOMPARE(companies.count(), 0);
    QImage picture = White(20, 20);
    QCOMPARE(RZ4_DrawSeiriken(path, &picture, QStringLiteral("a"), QString(), QString(), 1, 1, 1, -1), 0);
    QCOMPARE(picture, White(20, 20));
}

// The file is written as Ticket.4SP and asked for as ticket.4sp, with both the name and the
// extension in another case. This says something on file systems that distinguish case; elsewhere
// a plain open finds the file anyway.
void TestRz4::caseOfTheFileName()
{
    Write(QStringLiteral("Ticket.4SP"), kHead);
    PluginInfo info;
    QCOMPARE(RZ4_GetPlgInfo(m_dir.filePath(QStringLiteral("ticket.4sp")), info), 1);
    QCOMPARE(info.PreviewWidth, 60);
}

// Notes can go into three kinds of text box, and the result is read back through each one's own
// plain text. The lines are joined by a newline, with none after the last.
void TestRz4::plgComment()
{
    const QString path = Write(QStringLiteral("notes.4SP"), kHead + "[Notes]\n一行目\n二行目\n");
    QPlainTextEdit plain(QStringLiteral("前の特記事項"));
    QCOMPARE(RZ4_SetPlgComment(path, &plain), 1);
    QCOMPARE(plain.toPlainText(), QStringLiteral("一行目\n二行目"));
    QTextEdit rich;
    QCOMPARE(RZ4_SetPlgComment(path, &rich), 1);
    QCOMPARE(rich.toPlainText(), QStringLiteral("一行目\n二行目"));
    // A QLineEdit has room for one line, so the line break has to arrive as a space.
    QLineEdit line;
    QCOMPARE(RZ4_SetPlgComment(path, &line), 1);
    QCOMPARE(line.text(), QStringLiteral("一行目 二行目"));

    // A plug-in without notes empties the box.
    const QString bare = Write(QStringLiteral("bare.4SP"), kHead);
    QCOMPARE(RZ4_SetPlgComment(bare, &plain), 1);
    QVERIFY(plain.toPlainText().isEmpty());
}

void TestRz4::plgCommentRefused()
{
    const QString path = Write(QStringLiteral("notes.4SP"), kHead + "[Notes]\n一行目\n");
    // A plain QWidget has no text to set. The call must look at the type of the widget and return
    // 0, although the plug-in itself is good.
    QWidget notABox;
    QCOMPARE(RZ4_SetPlgComment(path, &notABox), 0);
    QCOMPARE(RZ4_SetPlgComment(path, nullptr), 0);
    QCOMPARE(RZ4_SetCorpAddList(path, nullptr), 0);
}

void TestRz4::corpAddList()
{
    const QString path = Write(QStringLiteral("corp.4SP"), kHead + "[Companies]\nみどり野バス\n潮見台交通\n");
    QComboBox combo;
    // The first item added to an empty combo box becomes the current one. The companies must be
    // appended behind it, and the choice must stay at 0.
    combo.addItem(QStringLiteral("既存"));
    QCOMPARE(RZ4_SetCorpAddList(path, &combo), 1);
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.currentIndex(), 0);
    QCOMPARE(combo.itemText(0), QStringLiteral("既存"));
    QCOMPARE(combo.itemText(1), QStringLiteral("みどり野バス"));
    QCOMPARE(combo.itemText(2), QStringLiteral("潮見台交通"));

    // Filling an empty list chooses nothing: the drawing gets -1 until the
    // user picks a company.
    QComboBox fresh;
    // QComboBox selects the first item put into an empty list on its own, so the -1 checked below
    // doesn't come about unless the call sees to it.
    QCOMPARE(RZ4_SetCorpAddList(path, &fresh), 1);
    QCOMPARE(fresh.count(), 2);
    QCOMPARE(fresh.currentIndex(), -1);

    const QString none = Write(QStringLiteral("nocorp.4SP"), kHead);
    QComboBox empty;
    // A plug-in without companies is still a success: 1 is returned and the list stays empty. 0 is
    // kept for a plug-in or a widget that can't be used.
    QCOMPARE(RZ4_SetCorpAddList(none, &empty), 1);
    QCOMPARE(empty.count(), 0);
}

// Overlapping boxes and lines on 12 by 9 dots, where one dot too many or too few changes a row.
// The order of the sections matters: the last white box covers x 7 to 9 and y 3 to 5, painting
// over the inner ring of the box with LineWidth 2 and its one white dot at (8, 4), so just the
// outer ring remains.
void TestRz4::drawShapes()
{
    const QString path = Write(QStringLiteral("shapes.4SP"),
                               QByteArray("[Plugin]\nFormat = 1\nPreviewWidth = 12\nPreviewHeight = 9\n"
                                          "[Box]\nX = 0\nY = 0\nWidth = 12\nHeight = 9\n"
                                          "[Box]\nX = 2\nY = 2\nWidth = 3\nHeight = 2\nFill = 1\n"
                                          "[Box]\nX = 6\nY = 2\nWidth = 5\nHeight = 5\nLineWidth = 2\n"
                                          "[Line]\nX1 = 1\nY1 = 5\nX2 = 4\nY2 = 5\n"
                                          "[Line]\nX1 = 1\nY1 = 7\nX2 = 10\nY2 = 7\nStyle = dashed\n"
                                          "[Line]\nX1 = 5\nY1 = 1\nX2 = 5\nY2 = 6\nStyle = dotted\n"
                                          "[Box]\nX = 7\nY = 3\nWidth = 3\nHeight = 3\nFill = 1\nColor = white\n"));
    const QImage image = Draw(path, QSize(12, 9));
    // Lines include both ends: the one from x 1 to 4 in row 5 gives four dots. In row 7 the dashed
    // line from 1 to 10 is four dots, a gap of two and four dots. The dotted line in column 5
    // marks rows 1, 3 and 5 and leaves out 2, 4 and 6.
    const QStringList expected{
        QStringLiteral("############"), QStringLiteral("#....#.....#"), QStringLiteral("#.###.######"),
        QStringLiteral("#.#####...##"), QStringLiteral("#.....#...##"), QStringLiteral("#######...##"),
        QStringLiteral("#.....######"), QStringLiteral("#####..#####"), QStringLiteral("############"),
    };
    QCOMPARE(Dots(image, image.rect()), expected);
}

void TestRz4::drawBarcode()
{
    // Interleaved 2 of 5 codes digits in pairs, which is why the data is written as {route:02}.
    // The route and ticket 7, the default of Draw, both lie within the plug-in's ranges; otherwise
    // no bars would be drawn.
    const QString path =
        Write(QStringLiteral("bars.4SP"),
              QByteArray(
                  "[Plugin]\nFormat = 1\nPreviewWidth = 40\nPreviewHeight = 6\nCanPrintRoute = 1\nCanPrintBarcode = 1\n"
                  "MaxRoute = 99\nStopRangeFrom = 1\nStopRangeTo = 99\n"
                  "[Barcode]\nType = ITF\nData = {route:02}\nX = 2\nY = 1\nHeight = 3\nNarrow = 1\nWide = 2\n"));
    const QImage image = Draw(path, QSize(40, 6), QStringLiteral("a"), 12);
    // Start, the pair 12 (bars of 1, spaces of 2), stop; widths from the ITF table.
    const QString bars = QStringLiteral(
        "#.#."
        "##.#..#.#.##.."
        "##.#");
    const int n = static_cast<int>(bars.size());
    // Two white dots before X = 2, 22 dots of code and 16 white ones fill the 40. Y = 1 and Height
    // = 3 put the same row at y 1, 2 and 3.
    const QString row = QStringLiteral("..") + bars + QString(40 - 2 - n, u'.');
    QCOMPARE(Dots(image, QRect(0, 0, 40, 6)),
             (QStringList{QString(40, u'.'), row, row, row, QString(40, u'.'), QString(40, u'.')}));

    // Centred and right-aligned codes put the same bars around X.
    for (const auto& [align, left] :
         {std::pair{QByteArray("center"), 20 - n / 2}, std::pair{QByteArray("right"), 38 - n}}) {
        // Narrow is left out here and the bars are expected to be the same, so this also fixes its
        // default at 1.
        QByteArray text =
            "[Plugin]\nFormat = 1\nPreviewWidth = 40\nPreviewHeight = 6\nCanPrintRoute = 1\n"
            "CanPrintBarcode = 1\nMaxRoute = 99\nStopRangeFrom = 1\nStopRangeTo = 99\n"
            "[Barcode]\nType = ITF\nData = {route:02}\nY = 1\nHeight = 3\nWide = 2\nAlign = "
            + align;
        // The value of Align is still open at the end of the text, so the newline that closes it
        // comes with the X line.
        text += align == "center" ? "\nX = 20\n" : "\nX = 38\n";
        const QImage aligned =
            Draw(Write(QStringLiteral("bars-") + QString::fromLatin1(align) + QStringLiteral(".4SP"), text),
                 QSize(40, 6), QStringLiteral("a"), 12);
        // One row through the middle of the bars is enough, since the first part has checked their
        // height.
        QCOMPARE(Dots(aligned, QRect(0, 2, 40, 1)).front(), QString(left, u'.') + bars + QString(40 - left - n, u'.'));
    }
}

// Both limits are tested on either side: routes go from 1 to MaxRoute = 99, and the ticket number
// from StopRangeFrom = 3 to StopRangeTo = 9. One value outside is enough to leave out the bars.
void TestRz4::barcodeOnlyInRange_data()
{
    QTest::addColumn<int>("route");
    QTest::addColumn<int>("ticket");
    QTest::addColumn<bool>("printed");
    QTest::newRow("inside") << 12 << 5 << true;
    QTest::newRow("first stop") << 1 << 3 << true;
    QTest::newRow("last route and stop") << 99 << 9 << true;
    QTest::newRow("route above MaxRoute") << 100 << 5 << false;
    QTest::newRow("route 0") << 0 << 5 << false;
    QTest::newRow("ticket below the range") << 12 << 2 << false;
    QTest::newRow("ticket above the range") << 12 << 10 << false;
    QTest::newRow("negative ticket") << 12 << -1 << false;
}

void TestRz4::barcodeOnlyInRange()
{
    QFETCH(int, route);
    QFETCH(int, ticket);
    QFETCH(bool, printed);
    const QString path =
        Write(QStringLiteral("range.4SP"),
              QByteArray(
                  "[Plugin]\nFormat = 1\nPreviewWidth = 60\nPreviewHeight = 4\nCanPrintRoute = 1\nCanPrintBarcode = 1\n"
                  "MaxRoute = 99\nStopRangeFrom = 3\nStopRangeTo = 9\n"
                  "[Box]\nX = 0\nY = 3\nWidth = 1\nHeight = 1\nFill = 1\n"
                  "[Barcode]\nType = ITF\nData = {route:02}{ticket:02}\nHeight = 3\nWide = 2\n"));
    const QImage image = Draw(path, QSize(60, 4), QStringLiteral("a"), route, static_cast<qint16>(ticket));
    QVERIFY(IsBlack(image, 0, 3));  // the rest of the ticket is drawn either way
    QCOMPARE(IsBlack(image, 0, 0), printed);
}

void TestRz4::drawTextPlace_data()
{
    QTest::addColumn<QByteArray>("align");
    QTest::addColumn<int>("spacing");
    QTest::newRow("left") << QByteArray("left") << 0;
    QTest::newRow("center") << QByteArray("center") << 0;
    QTest::newRow("right") << QByteArray("right") << 0;
    QTest::newRow("center with spacing") << QByteArray("center") << 3;
    QTest::newRow("right with spacing") << QByteArray("right") << 3;
}

// X is the left edge, the middle or the right edge of the text depending on Align. The place is
// worked out here independently and the whole picture compared, so being off by one dot fails.
void TestRz4::drawTextPlace()
{
    QFETCH(QByteArray, align);
    QFETCH(int, spacing);
    const QString path = Write(
        QStringLiteral("place.4SP"),
        QByteArray("[Plugin]\nFormat = 1\nPreviewWidth = 90\nPreviewHeight = 30\n"
                   "[Text]\nText = 整理券 {ticket}\nFont = ＭＳ 明朝\nSize = 14\nBold = 1\nX = 45\nY = 6\nAlign = ")
            + align + "\nSpacing = " + QByteArray::number(spacing) + "\n");
    const QImage image = Draw(path, QSize(90, 30));

    QFont font = TestFont(QStringLiteral("IPAMincho"), 14, true);
    // Qt adds letter spacing after each character, the last one included. For the five characters
    // here with a spacing of 3 that is 15 px, of which 12 lie between characters.
    if (spacing > 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    const QString text = QStringLiteral("整理券 7");
    // The drawn width leaves out the spacing after the last character.
    const int width = QFontMetrics(font, &image).horizontalAdvance(text) - spacing;
    // width / 2 is a whole-number division, so an odd width puts the extra dot to the right of the
    // centre.
    const int left = align == "left" ? 45 : align == "center" ? 45 - width / 2 : 45 - width;
    QVERIFY(SamePicture(image, Reference(QSize(90, 30), font, text, left, 6),
                        QStringLiteral("place-") + QString::fromLatin1(align) + QString::number(spacing)));
}

void TestRz4::drawEveryArgument()
{
    // No Font is given, while the reference is drawn in IPAGothic, so this also fixes the default
    // font. The placeholders are separated by '|' to make a swapped or empty value visible.
    const QString path =
        Write(QStringLiteral("all.4SP"),
              QByteArray(
                  "[Plugin]\nFormat = 1\nPreviewWidth = 320\nPreviewHeight = 16\nCanPrintDate = 1\nCanPrintTime = 1\n"
                  "CanPrintRoute = 1\nCanPrintStop = 1\n[Companies]\nみどり野バス\n潮見台交通\n"
                  "[Text]\nText = {stop}|{date}|{time}|{route}|{ticket}|{index}|{company}\nSize = 12\nX = 1\nY = 2\n"));
    QImage image = White(320, 16);
    // 70000 doesn't fit in 16 bits, and 32767 is the largest ticket number a qint16 holds. The
    // date comes in another form than in Draw and must be printed exactly as passed. Company 1 is
    // the second line, as counting starts at 0.
    QCOMPARE(RZ4_DrawSeiriken(path, &image, QStringLiteral("駅前"), QStringLiteral("2024/05/01"),
                              QStringLiteral("23:59:58"), 70000, 32767, 301, 1),
             1);
    const QImage expected = Reference(QSize(320, 16), TestFont(QStringLiteral("IPAGothic"), 12),
                                      QStringLiteral("駅前|2024/05/01|23:59:58|70000|32767|301|潮見台交通"), 1, 2);
    QVERIFY(SamePicture(image, expected, QStringLiteral("every-argument")));
}

// Counting from 0, three companies have the indices 0 to 2. 3 is the first one past the end, and
// -1 is what an untouched list delivers.
void TestRz4::drawCompany_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first") << 0 << QStringLiteral("みどり野バス");
    QTest::newRow("third") << 2 << QStringLiteral("青葉ヶ丘観光バス");
    QTest::newRow("none") << -1 << QString();
    QTest::newRow("past the list") << 3 << QString();
    QTest::newRow("negative") << -5 << QString();
}

void TestRz4::drawCompany()
{
    QFETCH(int, index);
    QFETCH(QString, expected);
    const QString path =
        Write(QStringLiteral("corp.4SP"),
              QByteArray("[Plugin]\nFormat = 1\nPreviewWidth = 120\nPreviewHeight = 16\n"
                         "[Companies]\nみどり野バス\n潮見台交通\n青葉ヶ丘観光バス\n"
                         "[Text]\nText = {company}\nFont = ＭＳ Ｐゴシック\nSize = 12\nX = 0\nY = 1\n"));
    const QImage image = Draw(path, QSize(120, 16), QStringLiteral("a"), 12, 7, static_cast<qint16>(index));
    // An index outside the list makes {company} empty, so the picture must stay entirely white.
    const QImage reference =
        expected.isEmpty() ? White(120, 16)
                           : Reference(QSize(120, 16), TestFont(QStringLiteral("IPAPGothic"), 12), expected, 0, 1);
    QVERIFY(SamePicture(image, reference, QStringLiteral("company") + QString::number(index)));
}

void TestRz4::drawCondensed()
{
    const QString path =
        Write(QStringLiteral("fit.4SP"),
              QByteArray("[Plugin]\nFormat = 1\nPreviewWidth = 100\nPreviewHeight = 16\nCanPrintStop = 1\n"
                         "[Text]\nText = {stop}\nSize = 12\nX = 50\nY = 1\nAlign = center\nMaxWidth = 60\n"));
    // Finds the first and last column with a black dot. For a picture without ink it returns the
    // width and -1; both limits checked below would accept that, but the check of the distance
    // would not.
    const auto inked = [](const QImage& image) {
        int left = image.width();
        int right = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (IsBlack(image, x, y)) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
            }
        }
        return std::pair{left, right};
    };
    // A name that fits is drawn as it is.
    const QImage shortName = Draw(path, QSize(100, 16), QStringLiteral("駅前"));
    // Two characters of 12 px are 24 px wide, less than MaxWidth. Centred on 50 they start at 50 -
    // 12 = 38.
    QVERIFY(SamePicture(
        shortName, Reference(QSize(100, 16), TestFont(QStringLiteral("IPAGothic"), 12), QStringLiteral("駅前"), 38, 1),
        QStringLiteral("fit-short")));
    // Ten characters of 12 px are condensed into the 60 px around the centre.
    const auto [left, right] = inked(Draw(path, QSize(100, 16), QStringLiteral("国立病院前・市民会館")));
    // The field is 60 px around x 50, so the ink must lie in the columns 20 to 79. The second
    // check rejects a text squeezed much further than needed.
    QVERIFY2(left >= 20 && right < 80, qPrintable(QStringLiteral("ink from %1 to %2").arg(left).arg(right)));
    QVERIFY2(right - left > 50, qPrintable(QStringLiteral("ink from %1 to %2").arg(left).arg(right)));
}

// Natural widths above the limit, with real fonts. Their glyph widths are rounded to whole pixels,
// so the total doesn't shrink evenly with the stretch and a simple proportion can miss the best
// value.
void TestRz4::condensedStretchIsTheWidestThatFits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("maxWidth");
    QTest::newRow("sample stop") << QStringLiteral("国立病院前・市民会館入口") << 12 << false << 88;
    QTest::newRow("sample stop, bold 14") << QStringLiteral("国立病院前・市民会館入口") << 14 << true << 112;
    QTest::newRow("ticket number") << QStringLiteral("128") << 52 << true << 72;
    QTest::newRow("half") << QStringLiteral("国立病院前・市民会館") << 12 << false << 60;
    QTest::newRow("mixed widths") << QStringLiteral("ｶﾀｶﾅ駅前 Bus Terminal 3") << 12 << false << 70;
    // Full.4SP's stop field, where 19 and 23 characters fell to the
    // narrowest stretch while 18 fitted.
    for (const int n : {18, 19, 23})
        QTest::addRow("%d characters, bold 14", n) << QString(n, u'駅') << 14 << true << 112;
    QTest::newRow("long name") << QString(40, u'駅') << 16 << false << 100;
    QTest::newRow("narrowest") << QString(200, u'駅') << 12 << false << 30;
}

// Finds the widest stretch that fits by trying them all, then expects the search to return the
// same with a limited number of measurements.
void TestRz4::condensedStretchIsTheWidestThatFits()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(bool, bold);
    QFETCH(int, maxWidth);
    QImage device = White(4, 4);
    const QFont base = TestFont(QStringLiteral("IPAGothic"), size, bold);
    const auto width = [&](int stretch) {
        QFont font = base;
        // At 100 no stretch is set, so the natural width is that of the plain font.
        if (stretch != 100)
            font.setStretch(stretch);
        return QFontMetrics(font, &device).horizontalAdvance(text);
    };
    const int natural = width(100);
    QVERIFY(natural > maxWidth);
    // Going down from 99 one by one and stopping at the first that fits needs no assumption about
    // how widths change. At 1 the loop stops whether the text fits or not, as the search does.
    int widest = 99;
    while (widest > 1 && width(widest) > maxWidth)
        --widest;
    int fonts = 0;
    const int stretch =
        Rz4TicketPainter::CondensedStretch(natural, static_cast<int>(text.size()), 0, maxWidth, [&](int s) {
            ++fonts;
            return width(s);
        });
    QCOMPARE(stretch, widest);
    // Each measurement builds a font, which is what makes the limit worthwhile. At least one is
    // expected, so the answer can't come from the proportion alone.
    QVERIFY2(fonts >= 1 && fonts <= Rz4TicketPainter::kMaxStretchMeasures, qPrintable(QString::number(fonts)));
}

void TestRz4::condensedStretchOnPlateaus_data()
{
    // Widths that rise one pixel per glyph every `plateau` stretches, from
    // `base` pixels per glyph at 100 %.
    QTest::addColumn<int>("glyphs");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("plateau");
    QTest::addColumn<int>("maxWidth");
    // 112 px leave 5 px for each of 19 glyphs. The width per glyph is 14 - (100 - stretch) / 7,
    // which first falls to 5 at 37. The plain proportion 112 / 266 suggests 42, where a glyph
    // still has 6 px and the text needs 114.
    QTest::newRow("7 wide, 19 glyphs") << 19 << 14 << 7 << 112;
    QTest::newRow("7 wide, 30 glyphs") << 30 << 14 << 7 << 112;
    QTest::newRow("one stretch wide") << 25 << 16 << 1 << 100;
    // 30 px leave 3 px for each of 8 glyphs. At 61 they still have 4 px and need 32; from 60 down
    // they have 3 and need 24.
    QTest::newRow("20 wide") << 8 << 5 << 20 << 30;
    // 40 px for 40 glyphs call for glyphs of 1 px, reached at stretch 9. Below that the width
    // stays the same, so 9 and not 1 is the widest that fits.
    QTest::newRow("only the narrowest fits") << 40 << 14 << 7 << 40;
}

void TestRz4::condensedStretchOnPlateaus()
{
    QFETCH(int, glyphs);
    QFETCH(int, base);
    QFETCH(int, plateau);
    QFETCH(int, maxWidth);
    // The division drops the remainder, which gives the steps, and qMax keeps a glyph at 1 px or
    // more. No font is involved, so the widths don't depend on the machine.
    const auto width = [&](int stretch) { return glyphs * qMax(1, base - (100 - stretch) / plateau); };
    int widest = 99;
    while (widest > 1 && width(widest) > maxWidth)
        --widest;
    int fonts = 0;
    QCOMPARE(Rz4TicketPainter::CondensedStretch(width(100), glyphs, 0, maxWidth,
                                                [&](int s) {
                                                    ++fonts;
                                                    return width(s);
                                                }),
             widest);
    QVERIFY(fonts <= Rz4TicketPainter::kMaxStretchMeasures);
}

void TestRz4::condensedStopFillsItsField_data()
{
    QTest::addColumn<int>("characters");
    // Eight characters of 14 px come to 112 px, the width of the field; from there on more and
    // more condensing is needed. Every length is tried, because a search that misses its mark may
    // do so for a few lengths and not for their neighbours.
    for (int n = 8; n <= 30; ++n)
        QTest::addRow("%d", n) << n;
}

void TestRz4::condensedStopFillsItsField()
{
    // Full.4SP's stop name: 14 px bold from x 84 in a field 112 px wide.
    // Full-width glyphs grow by at most a pixel from one stretch to the
    // next, so the widest stretch that fits leaves less than a pixel per
    // character of the field empty, give or take the glyphs' side bearings.
    QFETCH(int, characters);
    const QString path = QStringLiteral(KARUTEO_SOURCE_DIR "/data/sample/plugins/Full.4SP");
    const QImage ticket = Draw(path, QSize(200, 112), QString(characters, u'駅'), 12, 12);
    int left = ticket.width();
    int right = -1;
    // The columns start 4 px before the field and run past its last column, 195, so ink that
    // spills over on either side is found and fails the check.
    for (int y = 33; y < 48; ++y) {
        for (int x = 80; x < ticket.width() - 1; ++x) {
            if (IsBlack(ticket, x, y)) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    }
    const int inked = right - left + 1;
    QVERIFY2(left >= 84 && right < 84 + 112, qPrintable(QStringLiteral("ink from %1 to %2").arg(left).arg(right)));
    // With 19 characters at least 112 - 19 - 3 = 90 px must be inked. If nothing was drawn, left
    // is 200 and right is -1, and the negative width fails here.
    QVERIFY2(inked >= 112 - characters - 3, qPrintable(QStringLiteral("ink %1 px wide").arg(inked)));
}

// Cases that can be decided by arithmetic must not measure at all. The function handed in counts
// its calls and returns an absurd width, and the count has to stay at 0.
void TestRz4::condensedStretchGivesUpAtOnce()
{
    int fonts = 0;
    const auto count = [&](int) {
        ++fonts;
        return 1000000;
    };
    // 22 characters 100 px apart never fit in 2000 px, whatever the glyphs.
    QCOMPARE(Rz4TicketPainter::CondensedStretch(2188, 22, 100, 2000, count), 1);
    // Glyphs that would need less than 1 % of their width.
    QCOMPARE(Rz4TicketPainter::CondensedStretch(10000, 100, 0, 50, count), 1);
    QCOMPARE(fonts, 0);
    // A text that fits is left as it is.
    QCOMPARE(Rz4TicketPainter::CondensedStretch(60, 5, 2, 60, count), 100);
    QCOMPARE(Rz4TicketPainter::CondensedStretch(90, 5, 2, 0, count), 100);
    QCOMPARE(fonts, 0);
}

void TestRz4::condensedStretchBounded()
{
    // The spacing does not shrink: 11 characters with 4 px between them
    // leave 60 of 100 px for glyphs measured 120 px wide, hence 50 %.
    QCOMPARE(Rz4TicketPainter::CondensedStretch(160, 11, 4, 100, [&](int s) { return 40 + 120 * s / 100; }), 50);
    // A font that never narrows ends at the narrowest stretch, after no
    // more than the measurements the search allows.
    int fonts = 0;
    // The measured width never falls below 100 here, so the search can't find a fit and has to end
    // by its own limit.
    QCOMPARE(Rz4TicketPainter::CondensedStretch(100, 10, 0, 50,
                                                [&](int) {
                                                    ++fonts;
                                                    return 100;
                                                }),
             1);
    QVERIFY(fonts <= Rz4TicketPainter::kMaxStretchMeasures);
}

void TestRz4::drawRefused()
{
    const QString path = Write(QStringLiteral("ok.4SP"), kHead + "[Box]\nX = 0\nY = 0\nWidth = 5\nHeight = 5\n");
    // The casts choose between the overloads for a picture and a painter; a bare nullptr would fit
    // both.
    QCOMPARE(RZ4_DrawSeiriken(path, static_cast<QImage*>(nullptr), QString(), QString(), QString(), 0, 0, 0, -1), 0);
    // An image without size or memory, unlike the null pointer above. The painter below is the
    // matching case: it exists but was never started on a device.
    QImage null;
    QCOMPARE(RZ4_DrawSeiriken(path, &null, QString(), QString(), QString(), 0, 0, 0, -1), 0);
    QCOMPARE(RZ4_DrawSeiriken(path, static_cast<QPainter*>(nullptr), QString(), QString(), QString(), 0, 0, 0, -1), 0);
    QPainter inactive;
    QCOMPARE(RZ4_DrawSeiriken(path, &inactive, QString(), QString(), QString(), 0, 0, 0, -1), 0);
    // A picture smaller than the ticket gets what fits.
    QImage small = White(3, 3);
    QCOMPARE(RZ4_DrawSeiriken(path, &small, QString(), QString(), QString(), 0, 0, 0, -1), 1);
    // The outline is 5 dots wide and high, so the 3 by 3 picture shows its top and left edges. The
    // part beyond the border is cut off, and the call still returns 1.
    QCOMPARE(Dots(small, small.rect()),
             (QStringList{QStringLiteral("###"), QStringLiteral("#.."), QStringLiteral("#..")}));
}

void TestRz4::painterOffset()
{
    // Through a painter the ticket lands at the painter's origin and the
    // painter's own state is left as it was.
    const QString path =
        Write(QStringLiteral("dot.4SP"), kHead + "[Box]\nX = 0\nY = 0\nWidth = 2\nHeight = 1\nFill = 1\n");
    QImage image = White(6, 3);
    QPainter painter(&image);
    painter.translate(3, 1);
    // Red is neither what the box uses nor a colour Dots accepts: if the drawing took over the
    // painter's pen, '?' would appear in the rows.
    painter.setPen(Qt::red);
    QCOMPARE(RZ4_DrawSeiriken(path, &painter, QString(), QString(), QString(), 0, 0, 0, -1), 1);
    QCOMPARE(painter.pen().color(), QColor(Qt::red));
    QCOMPARE(painter.transform(), QTransform::fromTranslate(3, 1));
    // Ends the painting before the picture is read. The box of 2 by 1 dots at (0, 0) must now be
    // at x 3 and 4 in row 1.
    painter.end();
    QCOMPARE(Dots(image, image.rect()),
             (QStringList{QStringLiteral("......"), QStringLiteral("...##."), QStringLiteral("......")}));
}

void TestRz4::sampleTickets_data()
{
    // Each sample is drawn with a short and a long stop name, the long one together with a ticket
    // number of three digits, so both plain and condensed text are covered.
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<int>("ticket");
    QTest::addColumn<int>("company");
    QTest::addColumn<QString>("picture");
    QTest::newRow("simple") << QStringLiteral("Simple.4SP") << QStringLiteral("市役所前") << 12 << -1
                            << QStringLiteral("simple-12.png");
    QTest::newRow("simple, long name") << QStringLiteral("Simple.4SP") << QStringLiteral("国立病院前・市民会館入口")
                                       << 128 << -1 << QStringLiteral("simple-128.png");
    QTest::newRow("full, with company") << QStringLiteral("Full.4SP") << QStringLiteral("市役所前") << 12 << 1
                                        << QStringLiteral("full-12.png");
    QTest::newRow("full, no company") << QStringLiteral("Full.4SP") << QStringLiteral("国立病院前・市民会館入口") << 128
                                      << -1 << QStringLiteral("full-128.png");
}

void TestRz4::sampleTickets()
{
    QFETCH(QString, plugin);
    QFETCH(QString, stop);
    QFETCH(int, ticket);
    QFETCH(int, company);
    QFETCH(QString, picture);
    const QString path = QStringLiteral(KARUTEO_SOURCE_DIR "/data/sample/plugins/") + plugin;
    // The picture takes its size from the plug-in. If a sample changes its preview size, the
    // comparison reports the size first.
    PluginInfo info;
    QVERIFY2(RZ4_GetPlgInfo(path, info) == 1, qPrintable(Rz4PluginError(path)));
    const QImage image = Draw(path, QSize(info.PreviewWidth, info.PreviewHeight), stop, 12, static_cast<qint16>(ticket),
                              static_cast<qint16>(company));
    const QString expectedPath = QStringLiteral(KARUTEO_SOURCE_DIR "/src/ticket/tests/tickets/") + picture;
    // After a deliberate change of a sample, write the new pictures with
    // KARUTEO_UPDATE_TICKETS=1 and look at every one before committing it.
    if (qEnvironmentVariableIsSet("KARUTEO_UPDATE_TICKETS")) {
        QVERIFY(image.save(expectedPath));
        QSKIP("picture written");
    }
    const QImage expected(expectedPath);
    QVERIFY2(!expected.isNull(), qPrintable(expectedPath));
    // Without the four characters of ".png" the name gives, for example, simple-12-actual.png for
    // the picture saved on a failure.
    QVERIFY(SamePicture(image, expected, picture.chopped(4)));
}

// The notes are repeated here word for word, so a change to the notes of a sample needs the same
// change in this table.
void TestRz4::sampleNotes_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QString>("notes");
    QTest::newRow("simple") << QStringLiteral("Simple.4SP")
                            << QStringLiteral(
                                   "日付・整理券番号・停留所名を印字する標準の整理券です。\n"
                                   "バーコードと社名の切り替えはありません。");
    QTest::newRow("full") << QStringLiteral("Full.4SP")
                          << QStringLiteral(
                                 "日付・時刻・系統番号・停留所名とバーコードを印字する整理券です。\n"
                                 "バーコードは NW-7 で、系統番号 3 桁と整理券番号 3 桁をこの順に入れています"
                                 "（スタート／ストップ文字は A）。\n"
                                 "系統番号が 1～999、整理券番号が 1～199 のときだけバーコードを印字します。\n"
                                 "社名は操作盤の一覧から選べます。");
}

void TestRz4::sampleNotes()
{
    QFETCH(QString, plugin);
    QFETCH(QString, notes);
    QPlainTextEdit box;
    QCOMPARE(RZ4_SetPlgComment(QStringLiteral(KARUTEO_SOURCE_DIR "/data/sample/plugins/") + plugin, &box), 1);
    QCOMPARE(box.toPlainText(), notes);
}

void TestRz4::cacheFollowsTheFile()
{
    const QString path = Write(QStringLiteral("cache.4SP"), kHead);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // A fixed time in the past, which can be set again after each write. Otherwise every rewrite
    // would bring its own new time stamp and the case of an unchanged one could not be tested.
    const QDateTime stamp = QDateTime::currentDateTime().addSecs(-100);
    QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    file.close();
    PluginInfo info;
    QCOMPARE(RZ4_GetPlgInfo(path, info), 1);
    QCOMPARE(info.PreviewWidth, 60);

    // Same size and time stamp: the description read before is used, the
    // file is not read again.
    Write(QStringLiteral("cache.4SP"), QByteArray(kHead).replace("= 60", "= 70"));
    // setFileTime needs an open file. ReadWrite opens it without emptying it, unlike the WriteOnly
    // used in Write.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(RZ4_GetPlgInfo(path, info), 1);
    QCOMPARE(info.PreviewWidth, 60);

    // A new time stamp is a new plug-in, and the debug log says it was read again.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(stamp.addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    // Debug output has to be off until now, so that the message expected below comes from
    // switching it on for this one call.
    QVERIFY(!lcSupport().isDebugEnabled());
    QLoggingCategory::setFilterRules(QStringLiteral("karuteo.support.debug=true"));
    // Announces the message before the call that logs it. If it doesn't appear, Qt Test fails the
    // test, so this is a check and not just a way to quiet the log.
    QTest::ignoreMessage(QtDebugMsg,
                         QRegularExpression(QStringLiteral("^plug-in file changed, read again: .*cache\\.4SP")));
    QCOMPARE(RZ4_GetPlgInfo(path, info), 1);
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(info.PreviewWidth, 70);

    // So is a new size, and a broken file after a good one is no plug-in.
    Write(QStringLiteral("cache.4SP"), "[Plugin]\n");
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The same time stamp as for the file read last, so the size is the only thing that tells the
    // two apart.
    QVERIFY(file.setFileTime(stamp.addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    // A refused call leaves info as it was, so it is emptied first; otherwise the 70 from before
    // would still be there and the check for 0 below would fail.
    info = {};
    QCOMPARE(RZ4_GetPlgInfo(path, info), 0);
    QCOMPARE(info.PreviewWidth, 0);

    // A deleted file is gone at once.
    Write(QStringLiteral("cache.4SP"), kHead);
    // Puts a good description into the cache, so that the 0 after the removal shows the file
    // itself is looked for again.
    QCOMPARE(RZ4_GetPlgInfo(path, info), 1);
    QVERIFY(QFile::remove(path));
    QCOMPARE(RZ4_GetPlgInfo(path, info), 0);
}

// Creates the application object before the tests run, which widgets and fonts depend on. The
// class is declared in a source file and not in a header, so its moc output has to be included
// after it.
QTEST_MAIN(TestRz4)
#include "tst_rz4.moc"
