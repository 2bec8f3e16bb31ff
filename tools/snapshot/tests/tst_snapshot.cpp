/*
 * Runs the built tool as a separate process and judges it by its exit code, its standard error and
 * the PNG files it leaves. Expected pictures are drawn here with Tav_Degit, ChimeiCtl_DX and
 * QLabel and compared with areas cut from the board at BoardLayout's rectangles. initTestCase
 * first writes route 12, made by hand, and route 36, converted from a feed; most tests read these.
 * Snapshot starts the tool in a home folder of its own, and Take wraps it for tests that need just
 * the board of route 12.
 */
#include "BoardLayout.h"
#include "BuiltinPanel.h"
#include "ChimeiCtl_DX.h"
#include "ColorRef.h"
#include "FareFile.h"
#include "GtfsFeed.h"
#include "JapaneseFonts.h"
#include "RouteFiles.h"
#include "Rz4.h"
#include "SettingsFile.h"
#include "Tav_Degit.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

// The options' design colours, which the board takes without a settings file.
constexpr quint32 kDigitBack = 0x808080;
constexpr quint32 kDigitUnlit = 0x969696;
constexpr quint32 kDigitLit = 0x72D2F8;
constexpr quint32 kStripBack = 0x808080;
// These numbers are in ColorRef's order, not QRgb's, so they go through ColorRef::ToQRgb before
// they are matched with a picture's pixels.
constexpr quint32 kStripFore = 0x00FFFF;

const QString kLongName = QStringLiteral("国立病院前南口第二停留所");

// Record r (1..4) shows 100 r + c in cell c; record 3 has a name too long for the strip.
QList<FareRecord> Route()
{
    // The list counts from 0 and the records from 1, hence names[r - 1]: record 3 gets kLongName.
    const QStringList names{QStringLiteral("市役所前"), QStringLiteral("中央通り"), kLongName, QStringLiteral("終点")};
    QList<FareRecord> records;
    for (int r = 1; r <= 4; ++r) {
        FareRecord record;
        record.stopName = names[r - 1];
        record.ticketNumber = qint16(r);
        // Record 2 shows 205 in cell 5. No two of the first 30 cells of the four records share a
        // value, so a wrong record or a shifted cell shows in the comparison.
        for (int c = 1; c <= FareRecord::kColumns; ++c)
            record.columns[c] = qint16(c <= 30 ? 100 * r + c : 0);
        records << record;
    }
    return records;
}

// What one run of the tool left behind. exitCode stays -1 when the tool did not start or finish in
// time and becomes -2 when it crashed; neither can pass for the 0, 1 or 2 that the tests expect.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// The expected picture of one fare cell, from a Tav_Degit set up here with four digits. The
// default colours are those of a board without a settings file; a test with its own settings
// passes others.
QImage CellPicture(const QVariant& value, quint32 back = kDigitBack, quint32 unlit = kDigitUnlit,
                   quint32 lit = kDigitLit)
{
    Tav_Degit cell;
    cell.SetDegitStyle(1);
    cell.SetKeta(4);
    cell.SetBackColor(back);
    cell.SetBaseForeColor(unlit);
    cell.SetDegitForeColor(lit);
    cell.SetValue(value);
    return cell.Picture();
}

// A file that cannot be opened reads as empty, so a caller comparing two readings must also check
// that there was something to read.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A ticket that prints only what stays the same from run to run: no date,
// no time.
const char kTicketPlugin[] =
    "[Plugin]\n"
    "Format = 1\n"
    "PreviewWidth = 120\n"
    "PreviewHeight = 40\n"
    "CanPrintStop = 1\n"
    "[Companies]\n"
    "北交通\n"
    "南観光\n"
    "[Box]\n"
    "X = 0\nY = 0\nWidth = 120\nHeight = 40\n"
    "[Text]\n"
    "Text = {company} {ticket:03}\n"
    "X = 4\nY = 2\n"
    "[Text]\n"
    "Text = {stop}\n"
    "Size = 16\nX = 4\nY = 20\n";

// Where the panel shows its preview picture, in panel pixels.
constexpr QPoint kPreviewAt(5415 / 15, 390 / 15);

// The strip as composition leaves it for record n: no "次は" on the first
// record, the options' mode (none chosen) after it.
void PrepareStrip(ChimeiCtl_DX& strip, int n)
{
    // Call this before setting a stop name or a test's own colours and mode, as it overwrites the
    // colours and the mode.
    strip.SetBackColor(kStripBack);
    strip.SetForeColor(kStripFore);
    strip.SetFontMode(-1);
    strip.SetFontBold(false);
    strip.SetTsugiwaColor(0x00FFFF);
    strip.SetTsugiwaFontMode(-1);
    strip.SetTsugiwaBold(false);
    strip.SetTsugiwaMode(n == 1 ? 0 : -1);
}

// A feed of one route of 37 stops, each in a zone of its own, the fare
// 150 yen and 10 more for each zone further: every stop but the last issues
// a ticket number of its own, 36 in all.
constexpr int kLongStops = 37;

// Writes the feed as GTFS text files. Fare fN is the price for riding N zones: from stop 1 to stop
// 37 it is f36, 150 + 360 = 510 yen, and from stop 36 to stop 37 it is f1, 160 yen.
void WriteLongFeed(const QString& folder)
{
    QByteArray stops = "stop_id,stop_name,zone_id\n";
    QByteArray times = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
    QByteArray prices = "fare_id,price,currency_type,payment_method,transfers\n";
    QByteArray rules = "fare_id,route_id,origin_id,destination_id\n";
    for (int i = 1; i <= kLongStops; ++i) {
        stops += QStringLiteral("s%1,停留所%1,Z%1\n").arg(i).toUtf8();
        // The first arg pads the minute to two digits and fills both %1; the second fills both %2
        // with the plain number. Stop 5 becomes 8:05:00 at s5, and 37 stops stay within the hour.
        times += QStringLiteral("t1,8:%1:00,8:%1:00,s%2,%2\n").arg(i, 2, 10, QLatin1Char('0')).arg(i).toUtf8();
        // 37 stops have 36 distances between them, so the last round adds no price.
        if (i < kLongStops)
            prices += QStringLiteral("f%1,%2,JPY,0,0\n").arg(i).arg(150 + 10 * i).toUtf8();
        // One rule for each pair of stops in travel direction, 37 * 36 / 2 = 666 in all; a ride
        // backwards has no fare.
        for (int j = i + 1; j <= kLongStops; ++j)
            rules += QStringLiteral("f%1,r1,Z%2,Z%3\n").arg(j - i).arg(i).arg(j).toUtf8();
    }
    const std::pair<const char*, QByteArray> files[] = {
        {"stops.txt", stops},
        {"routes.txt", "route_id,route_short_name,route_long_name\nr1,36,長い線\n"},
        {"trips.txt", "route_id,service_id,trip_id,trip_headsign,direction_id\nr1,d,t1,停留所37,0\n"},
        {"stop_times.txt", times},
        {"fare_attributes.txt", prices},
        {"fare_rules.txt", rules},
    };
    QDir().mkpath(folder);
    for (const auto& [name, bytes] : files) {
        QFile f(QDir(folder).filePath(QString::fromLatin1(name)));
        // Ends the whole test program, since no route 36 could be converted from half a feed.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write the test's feed");
    }
}

// A ticket-number label as the board draws one over its built-in picture:
// "ＭＳ Ｐゴシック" bold at 16 pixels, centred at the top, white.
QImage LabelPicture(int label, const QString& text)
{
    // Starts from the piece of the built-in picture under the label, so the pixels around and
    // between the strokes can be compared too.
    const QRect rect = BoardLayout::ticketLabel(label);
    QImage picture = BuiltinPanelImage().convertToFormat(QImage::Format_RGB32).copy(rect);
    QLabel drawn;
    QFont font(JapaneseFonts::PGothic());
    // A size in pixels does not depend on the screen's resolution, as one in points would.
    font.setPixelSize(16);
    font.setBold(true);
    drawn.setFont(font);
    drawn.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    drawn.setContentsMargins(0, 0, 0, 0);
    drawn.setIndent(0);
    drawn.setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = drawn.palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    drawn.setPalette(palette);
    drawn.setText(text);
    // The text is centred in the widget's own width, so the label needs its final size before it
    // is rendered.
    drawn.resize(rect.size());
    QPainter painter(&picture);
    // DrawChildren without DrawWindowBackground leaves the label's background unpainted; otherwise
    // it could cover the panel copied above.
    drawn.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

// Moves the ASCII digits to their full-width forms, which lie 0xFEE0 higher: '3' (0x33) becomes
// U+FF13, so 36 gives "３６".
QString FullWidth(int number)
{
    QString text = QString::number(number);
    for (QChar& c : text)
        c = QChar(char16_t(c.unicode() + 0xFEE0));
    return text;
}

// Counts the pixels of exactly this colour. The area must lie inside the image, and the colour
// needs its alpha at 255, as qRgb sets it, because pixel() of an RGB32 image returns it that way.
int CountColour(const QImage& image, const QRect& area, QRgb colour)
{
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

// A text of Qt's as the tool gives it: in Japanese where Debian's Qt
// translations are installed (the program takes them for Qt's dialogs).
QString QtText(const char* english)
{
    // The English text is the key under which the catalogue is searched, in the context
    // "QIODevice". Without the catalogue or an entry the English comes back, so the expectation
    // follows what is installed on the machine.
    QTranslator japanese;
    if (japanese.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        const QString text = japanese.translate("QIODevice", english);
        if (!text.isEmpty())
            return text;
    }
    return QString::fromLatin1(english);
}

}  // namespace

class TestSnapshot : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void wrongCommandLine_data();
    void wrongCommandLine();
    void help();
    void refusedResetWritesNothing_data();
    void refusedResetWritesNothing();
    void cellsAndStripOfASection();
    void stepsForwardAndBack();
    void lateNightDoublesTheFares();
    void tripAtATime_data();
    void tripAtATime();
    void tripRefusals_data();
    void tripRefusals();
    void scrollingNameAtItsStillPosition();
    void scaleEnlargesPixelForPixel();
    void backlightColoursTheLabels();
    void noSettingsFileIsWritten();
    void settingsFileGivesTheBoardItsOptions();
    void fareFolderReplacesTheSettingsFiles();
    void damagedSettingsFileWritesNothing();
    void missingSettingsFileWritesNothing();
    void consoleAndScreen();
    void boardAloneIsDrawnAsWithTheConsole_data();
    void boardAloneIsDrawnAsWithTheConsole();
    void picturesAreEnlargedAlike();
    void ticketPluginOnTheConsole();
    void refusedTicketPluginWritesNothing_data();
    void refusedTicketPluginWritesNothing();
    void convertedRouteShowsNumbersPastThirtyOnPageTwo_data();
    void convertedRouteShowsNumbersPastThirtyOnPageTwo();
    void pageTheRouteHasNotWritesNothing_data();
    void pageTheRouteHasNotWritesNothing();
    void unwritablePictureIsReported_data();
    void unwritablePictureIsReported();
    void pictureToStandardOutput();

private:
    Run Snapshot(const QStringList& arguments);
    QImage Take(const QStringList& extra);

    QString WriteSettings(const QString& name, const Settings& settings);
    QString WritePlugin();

    QTemporaryDir dir_;
    // Kept apart from dir_, where the tests write files of their own, so that
    // noSettingsFileIsWritten can demand that it is empty.
    QTemporaryDir home_;
    // The folder with the fare files of routes 12 and 36. It is empty until initTestCase has set
    // it, and the data functions use it as well.
    QString fares_;
};

void TestSnapshot::initTestCase()
{
    // Comes before any expected picture is drawn, since the strips and labels made in this process
    // need the substituted fonts too.
    RegisterJapaneseFontSubstitutions();
    QVERIFY(dir_.isValid());
    fares_ = dir_.filePath(QStringLiteral("fares"));
    QVERIFY(QDir().mkpath(fares_));
    // The file name is the route number: --route 12 finds 12.hy3.
    QFile file(fares_ + QStringLiteral("/12.hy3"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(EncodeFareFile(Route()));
    file.close();

    // Route 36, converted from a feed as karuteo-gtfs converts it.
    const QString feedFolder = dir_.filePath(QStringLiteral("feed"));
    WriteLongFeed(feedFolder);
    QString error;
    const std::unique_ptr<GtfsFeed> feed = GtfsFeed::Open(feedFolder, &error);
    QVERIFY2(feed, qPrintable(error));
    ConvertOptions options;
    options.routeId = QStringLiteral("r1");
    const FeedConversion conversion = feed->Convert(options);
    QVERIFY2(conversion.route.ok(), qPrintable(conversion.route.error));
    // The page tests rest on this number: 36 tickets fill one page of 30 and 6 cells of the next.
    QCOMPARE(conversion.route.summary.ticketNumbers, 36);
    // Write returns an empty string when it succeeds, otherwise the text of what went wrong. Route
    // 36 goes next to route 12 in the same folder.
    QCOMPARE(RouteFiles::Write(conversion.route, 36, fares_, fares_), QString());
}

Run TestSnapshot::Snapshot(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Wherever a settings file might go, it would land here.
    env.insert(QStringLiteral("HOME"), home_.path());
    // Set along with HOME because a value inherited from the caller's environment would take
    // precedence over HOME's .config.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral(".config")));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(SNAPSHOT_TOOL), arguments);
    Run run;
    // Two minutes at most. On a timeout or a failed start the Run goes back with exitCode -1, and
    // the QProcess destructor kills a tool still running.
    if (!process.waitForFinished(120000))
        return run;
    // After a crash exitCode() means nothing, so -2 stands in its place.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Runs route 12 with the extra options and returns the board. A failed run gives a null image and
// prints the tool's message as a warning; callers notice by isNull(), the size or a comparison.
QImage TestSnapshot::Take(const QStringList& extra)
{
    const QString out = dir_.filePath(QStringLiteral("board.png"));
    // Calls share this one file name, so a picture left by an earlier call must be gone before the
    // run.
    QFile::remove(out);
    const Run run = Snapshot(QStringList{"--fare-folder", fares_, "--route", "12", "--out", out} + extra);
    if (run.exitCode != 0) {
        qWarning() << "exit" << run.exitCode << run.err;
        return {};
    }
    // Fixes the format, since a comparison fails on a difference in format even where the pixels
    // agree.
    return QImage(out).convertToFormat(QImage::Format_RGB32);
}

void TestSnapshot::wrongCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("nothing") << QStringList() << "--fare-folder is required without --settings";
    QTest::newRow("bad scale") << QStringList{"--fare-folder", "f", "--route", "12", "--scale", "0", "--out", "x.png"}
                               << "--scale takes a whole number from 1 to 16";
    QTest::newRow("unknown option") << QStringList{"--fare-folder", "f", "--route", "12", "--out", "x.png", "--zoom"}
                                    << "Unknown option 'zoom'.";
}

void TestSnapshot::wrongCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run run = Snapshot(arguments);
    // 2 stands for a command line that cannot be parsed; a run that was understood but refused
    // ends with 1.
    QCOMPARE(run.exitCode, 2);
    // The newline belongs to the expectation: the message has to end there, with nothing added to
    // it.
    QVERIFY2(run.err.startsWith(QStringLiteral("karuteo-snapshot: ") + message + QLatin1Char('\n')),
             qPrintable(run.err));
    QVERIFY(run.err.contains(QStringLiteral("usage: karuteo-snapshot [--fare-folder DIR]")));
    // The relative name would land in this test's working folder, which the tool inherits.
    QVERIFY(!QFile::exists(QStringLiteral("x.png")));
}

void TestSnapshot::help()
{
    // The answer comes before the arguments are parsed, so the missing --fare-folder and --route
    // are no error here.
    const Run run = Snapshot({QStringLiteral("--help")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith(QStringLiteral("usage: karuteo-snapshot ")));
    QVERIFY(run.err.isEmpty());
}

void TestSnapshot::refusedResetWritesNothing_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("message");

    // Route 12 has four records. Section 3 is accepted, as scrollingNameAtItsStillPosition shows,
    // and 4 is the first one refused.
    QTest::newRow("no such route") << "99"
                                   << "1"
                                   << "指定した系統のデータがありません...";
    QTest::newRow("section past the data")
        << "12"
        << "4"
        << "指定した区間はデータの数よりも多いです...\n  解決法：正しい区間を入力して下さい.";
}

void TestSnapshot::refusedResetWritesNothing()
{
    QFETCH(QString, route);
    QFETCH(QString, section);
    QFETCH(QString, message);
    const QString out = dir_.filePath(QStringLiteral("refused.png"));
    const Run run = Snapshot({"--fare-folder", fares_, "--route", route, "--section", section, "--out", out});
    QCOMPARE(run.exitCode, 1);
    // Line ends are brought to a single \n, so a message with \r\n inside still matches.
    QCOMPARE(run.err.trimmed().replace(QStringLiteral("\r\n"), QStringLiteral("\n")), message);
    QVERIFY(!QFile::exists(out));
}

void TestSnapshot::cellsAndStripOfASection()
{
    const QImage board = Take({"--section", "2"});
    QCOMPARE(board.size(), QSize(621, 267));
    // Section 2 starts at record 2; cell 1 keeps the reset's 0.
    QCOMPARE(board.copy(BoardLayout::fareCell(1)), CellPicture(0));
    // Cell 2 shows 202 and cell 30 shows 230, all from record 2.
    for (int c = 2; c <= 30; ++c)
        QCOMPARE(board.copy(BoardLayout::fareCell(c)), CellPicture(200 + c));

    ChimeiCtl_DX strip;
    PrepareStrip(strip, 2);
    strip.SetChimei(QStringLiteral("中央通り"));
    // Picture() can be compared as it is because the name fits; a scrolling one needs its still
    // position built, as for record 3.
    QVERIFY(!strip.IsScrolling());
    const QImage shown = board.copy(BoardLayout::stopNameStrip);
    QCOMPARE(shown, strip.Picture());
    // Makes sure that the name is there: two strips without any text would be equal as well.
    QVERIFY(CountColour(shown, shown.rect(), ColorRef::ToQRgb(kStripFore)) > 100);
}

void TestSnapshot::stepsForwardAndBack()
{
    // Forward to record 3, then back to record 2.
    const QImage board = Take({"--forward", "2", "--back", "1"});
    QVERIFY(!board.isNull());
    // Cell 1 counts here too. After steps it shows record 2's 201, whereas a reset to section 2
    // leaves it at 0.
    for (int c = 1; c <= 30; ++c)
        QCOMPARE(board.copy(BoardLayout::fareCell(c)), CellPicture(200 + c));
}

// The board as a run of the trip shows it at a time: one step a departure
// since the trip began, as the announcement file's flags step the data.
void TestSnapshot::tripAtATime_data()
{
    QTest::addColumn<QString>("at");
    QTest::addColumn<QByteArray>("tape");
    QTest::addColumn<int>("record");
    // The first number after the name is the step flag. With 1 on each line the tape changes
    // nothing: 08:03:10 gives record 3, as without a tape.
    const QByteArray everyLine = "\"a\",1,0\r\n\"b\",1,0\r\n\"c\",1,0\r\n";
    QTest::newRow("before the first departure") << "07:59:59" << QByteArray() << 1;
    QTest::newRow("at the first") << "08:00:00" << QByteArray() << 2;
    QTest::newRow("after the second") << "08:03:10" << QByteArray() << 3;
    // Past all four times of the trip the board stays on record 4, the route's last.
    QTest::newRow("long after the last stop") << "23:00:00" << QByteArray() << 4;
    QTest::newRow("every line steps") << "08:03:10" << everyLine << 3;
    // Two departures have passed by 08:03:10, but the second line's flag is 0, so the board moves
    // once, from record 1 to record 2.
    QTest::newRow("the second line does not step")
        << "08:03:10" << QByteArray("\"a\",1,0\r\n\"b\",0,0\r\n\"c\",1,0\r\n") << 2;
}

void TestSnapshot::tripAtATime()
{
    QFETCH(QString, at);
    QFETCH(QByteArray, tape);
    QFETCH(int, record);
    // A folder for this row alone: a tape file left by another row would change the number of
    // steps.
    QTemporaryDir folder;
    // The file is closed when the lambda returns, so its bytes are on disk before the tool starts.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QVERIFY(write(QStringLiteral("12.hy3"), EncodeFareFile(Route())));
    QVERIFY(write(QStringLiteral("12tt.csv"),
                  "trip_id,service_id,trip_headsign,A,B,C,D\n"
                  "t1,weekday,D,08:00:00,08:03:00,08:05:00,08:09:00\n"));
    // An empty tape means no 12tp.csv at all, not an empty file; the board then steps at each
    // departure.
    if (!tape.isEmpty())
        QVERIFY(write(QStringLiteral("12tp.csv"), tape));
    const QString out = dir_.filePath(QStringLiteral("trip.png"));
    const Run run = Snapshot(
        {"--fare-folder", folder.path(), "--route", "12", "--section", "1", "--trip", "t1", "--at", at, "--out", out});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QImage board = QImage(out).convertToFormat(QImage::Format_RGB32);
    for (int c = 1; c <= 30; ++c)
        QCOMPARE(board.copy(BoardLayout::fareCell(c)), CellPicture(100 * record + c));
}

void TestSnapshot::tripRefusals_data()
{
    QTest::addColumn<QString>("trip");
    QTest::addColumn<QString>("message");
    QTest::newRow("no such trip") << "t9"
                                  << "karuteo-snapshot: 12tt.csv has no trip t9\n";
    // The empty trip marks the row in which the folder gets no timetable. Its trip and message are
    // filled in by the test, because the message names a temporary folder not known here.
    QTest::newRow("no timetable") << ""
                                  << "";
}

void TestSnapshot::tripRefusals()
{
    QFETCH(QString, trip);
    QFETCH(QString, message);
    QTemporaryDir folder;
    QFile fares(folder.filePath(QStringLiteral("12.hy3")));
    QVERIFY(fares.open(QIODevice::WriteOnly));
    fares.write(EncodeFareFile(Route()));
    // Closed by hand because the object lives until the end of the test, and buffered bytes would
    // not reach the tool.
    fares.close();
    if (!trip.isEmpty()) {
        QFile timetable(folder.filePath(QStringLiteral("12tt.csv")));
        QVERIFY(timetable.open(QIODevice::WriteOnly));
        timetable.write("trip_id,service_id,trip_headsign,A,B\nt1,s,,08:00:00,08:01:00\n");
    } else {
        trip = QStringLiteral("t1");
        message = QStringLiteral(
                      "karuteo-snapshot: no timetable of route 12: %1: cannot read: No such file or "
                      "directory\n")
                      .arg(folder.filePath(QStringLiteral("12tt.csv")));
    }
    const QString out = dir_.filePath(QStringLiteral("refused.png"));
    // Other refusals use this name too, so it is cleared before checking that nothing was written.
    QFile::remove(out);
    const Run run =
        Snapshot({"--fare-folder", folder.path(), "--route", "12", "--trip", trip, "--at", "08:00:00", "--out", out});
    // 1 and not 2: the command line is in order, but the data does not answer it.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, message);
    QVERIFY(!QFile::exists(out));
}

void TestSnapshot::lateNightDoublesTheFares()
{
    const QImage board = Take({"--section", "1", "--late-night"});
    QVERIFY(!board.isNull());
    // A sample from the first, middle and last cells: 101, 115 and 130 become 202, 230 and 260.
    for (int c : {1, 15, 30})
        QCOMPARE(board.copy(BoardLayout::fareCell(c)), CellPicture(2 * (100 + c)));

    // The doubling concerns the fares alone; the strip is still that of record 1, without "次は".
    ChimeiCtl_DX strip;
    PrepareStrip(strip, 1);
    strip.SetChimei(QStringLiteral("市役所前"));
    QCOMPARE(board.copy(BoardLayout::stopNameStrip), strip.Picture());
}

void TestSnapshot::scrollingNameAtItsStillPosition()
{
    const QImage board = Take({"--section", "3"});
    QVERIFY(!board.isNull());

    ChimeiCtl_DX strip;
    PrepareStrip(strip, 3);
    strip.SetChimei(kLongName);
    // Proves that the name is too long for the strip. If it fitted, the picture built below would
    // test the wrong case.
    QVERIFY(strip.IsScrolling());
    // The whole strip with its left edge at the frame's, one pixel up.
    QImage still(ChimeiCtl_DX::kWidth, ChimeiCtl_DX::kHeight, QImage::Format_RGB32);
    still.fill(ColorRef::ToQColor(kStripBack));
    QPainter painter(&still);
    painter.drawImage(QPoint(0, -1), strip.StripImage());
    // Ends the painting before the image is read for the comparison.
    painter.end();

    const QImage shown = board.copy(BoardLayout::stopNameStrip);
    QCOMPARE(shown, still);
    // The name has to begin at the left edge, so its colour must already appear in the first 40
    // columns.
    QVERIFY(CountColour(shown, QRect(0, 0, 40, 56), ColorRef::ToQRgb(kStripFore)) > 20);
}

void TestSnapshot::scaleEnlargesPixelForPixel()
{
    const QImage one = Take({"--section", "2"});
    const QImage three = Take({"--section", "2", "--scale", "3"});
    // 621 * 3 by 267 * 3.
    QCOMPARE(three.size(), QSize(1863, 801));
    // Four spots across the board and its last pixel. Each must fill a 3 by 3 block: (620, 266)
    // covers 1860 to 1862 by 798 to 800.
    for (const QPoint p : {QPoint(0, 0), QPoint(60, 145), QPoint(200, 50), QPoint(620, 266), QPoint(310, 240)}) {
        for (int dy = 0; dy < 3; ++dy)
            for (int dx = 0; dx < 3; ++dx)
                QCOMPARE(three.pixel(p.x() * 3 + dx, p.y() * 3 + dy), one.pixel(p));
    }
    // Fast scaling takes one source pixel for each target pixel without blending, so this covers
    // the whole board where the loop above covers five spots.
    QCOMPARE(three.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation), one);
}

void TestSnapshot::backlightColoursTheLabels()
{
    // The rectangle spanning the first and last labels. It may take in more than labels, which
    // does no harm as long as neither text colour occurs there.
    const QRect labels = BoardLayout::ticketLabel(1).united(BoardLayout::ticketLabel(30));
    const QRgb white = qRgb(255, 255, 255);
    const QRgb green = qRgb(192, 255, 192);

    const QImage off = Take({"--backlight", "off"});
    QVERIFY(CountColour(off, labels, white) > 300);
    QCOMPARE(CountColour(off, labels, green), 0);

    const QImage on1 = Take({"--backlight", "on1"});
    QVERIFY(CountColour(on1, labels, green) > 300);
    // With the light on no label may keep its white text, so the old colour must be gone entirely.
    QCOMPARE(CountColour(on1, labels, white), 0);
    // Only the labels differ: the built-in panel serves every state.
    QImage masked = on1;
    // The labels are blacked out in copies of both pictures, and whatever remains must be equal
    // pixel for pixel.
    QImage offMasked = off;
    for (QImage* image : {&masked, &offMasked}) {
        QPainter painter(image);
        for (int n = 1; n <= 30; ++n)
            painter.fillRect(BoardLayout::ticketLabel(n), Qt::black);
    }
    QCOMPARE(masked, offMasked);
}

void TestSnapshot::noSettingsFileIsWritten()
{
    QVERIFY(!Take({}).isNull());
    const QDir toolFolder = QFileInfo(QStringLiteral(SNAPSHOT_TOOL)).dir();
    // The tool's own folder is checked as well as the home folder, as a program may keep its
    // settings beside itself.
    QVERIFY(
        toolFolder.entryList({QStringLiteral("karuteo-snapshot.in4"), QStringLiteral("*.IN4")}, QDir::Files).isEmpty());
    // Hidden entries count, otherwise a new .config would go unnoticed. Snapshot gives the same
    // home to its runs, so this covers the tests before it too.
    QVERIFY(QDir(home_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

QString TestSnapshot::WriteSettings(const QString& name, const Settings& settings)
{
    const QString path = dir_.filePath(name);
    // An empty result means success. A failure is just logged and the path returned all the same;
    // the run that uses the file then shows it.
    const std::optional<SettingsFailure> failure = SettingsFile::Write(path, settings);
    if (failure)
        qWarning() << failure->MessageText();
    return path;
}

// Writes the same bytes to the same path on each call, so several rows and tests can ask for the
// plug-in without disturbing one another.
QString TestSnapshot::WritePlugin()
{
    const QString path = dir_.filePath(QStringLiteral("North.4SP"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(kTicketPlugin);
    return path;
}

void TestSnapshot::settingsFileGivesTheBoardItsOptions()
{
    // The colours and the mode differ from those without a settings file, so a value that did not
    // get through shows in the comparisons.
    Settings settings;
    settings.folders.fareFolder = fares_;
    settings.digits.digitBackColor = 0x101010;
    settings.digits.digitUnlitColor = 0x404040;
    settings.digits.digitLitColor = 0x0000FF;
    settings.stopName.stopForeColor = 0x00FF00;
    settings.stopName.tsugiwaMode = 2;
    settings.stopName.tsugiwaColor = 0xFF8000;
    // Off every screen: the pictures do not depend on where the windows are.
    settings.boardPosition = {-300000, -300000};
    settings.controlPanel.panelLeft = 900000;
    const QString path = WriteSettings(QStringLiteral("options.in4"), settings);
    const QByteArray bytes = ReadAll(path);
    // A fixed part plus the one text that was set, counted in UTF-8 bytes. It also proves that the
    // file could be read, without which the later comparison might hold between two empty arrays.
    QCOMPARE(bytes.size(), int(SettingsFile::MinimumSize()) + int(fares_.toUtf8().size()));

    const QString out = dir_.filePath(QStringLiteral("options.png"));
    // No --fare-folder here: route 12 can be found through the folder stored in the settings file
    // alone.
    const Run run = Snapshot({"--settings", path, "--route", "12", "--section", "2", "--out", out});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QImage board = QImage(out).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(board.size(), QSize(621, 267));
    QCOMPARE(board.copy(BoardLayout::fareCell(1)), CellPicture(0, 0x101010, 0x404040, 0x0000FF));
    for (int c = 2; c <= 30; ++c)
        QCOMPARE(board.copy(BoardLayout::fareCell(c)), CellPicture(200 + c, 0x101010, 0x404040, 0x0000FF));

    // Record 2 shows the file's full-size "次は" in its own colour.
    ChimeiCtl_DX strip;
    // Sets the defaults first; the file's values replace them in the calls that follow.
    PrepareStrip(strip, 2);
    strip.SetForeColor(0x00FF00);
    strip.SetTsugiwaColor(0xFF8000);
    strip.SetTsugiwaMode(2);
    strip.SetChimei(QStringLiteral("中央通り"));
    const QImage shown = board.copy(BoardLayout::stopNameStrip);
    QCOMPARE(shown, strip.Picture());
    // "次は" stands at the left of the strip, so its colour is looked for in the first 108 columns.
    QVERIFY(CountColour(shown, QRect(0, 0, 108, 56), ColorRef::ToQRgb(0xFF8000)) > 50);

    // Only read.
    QCOMPARE(ReadAll(path), bytes);
    // Expects this to be the sole .in4 file in dir_. Later tests write more of them there, so this
    // one has to stay declared before them.
    QCOMPARE(QFileInfo(path).dir().entryList({QStringLiteral("*.in4")}, QDir::Files),
             QStringList{QStringLiteral("options.in4")});
}

void TestSnapshot::fareFolderReplacesTheSettingsFiles()
{
    Settings settings;
    settings.folders.fareFolder = dir_.filePath(QStringLiteral("nowhere"));
    const QString path = WriteSettings(QStringLiteral("elsewhere.in4"), settings);

    const QString out = dir_.filePath(QStringLiteral("elsewhere.png"));
    // The folder in the file does not exist, so this refusal proves that it is the one in use as
    // long as the command line names no other.
    const Run refused = Snapshot({"--settings", path, "--route", "12", "--out", out});
    QCOMPARE(refused.exitCode, 1);
    QCOMPARE(refused.err.trimmed(), QStringLiteral("指定した系統のデータがありません..."));
    QVERIFY(!QFile::exists(out));

    const Run run = Snapshot({"--settings", path, "--fare-folder", fares_, "--route", "12", "--out", out});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QImage board = QImage(out).convertToFormat(QImage::Format_RGB32);
    // Cell 4 of record 1 shows 104: with no section given, the board starts at the first record.
    QCOMPARE(board.copy(BoardLayout::fareCell(4)), CellPicture(104));
}

void TestSnapshot::damagedSettingsFileWritesNothing()
{
    const QString path = dir_.filePath(QStringLiteral("damaged.in4"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        QByteArray::fromHex("0000"
                            "0000"
                            "0100"));  // two empty folders, then a cut field
    file.close();

    const QString out = dir_.filePath(QStringLiteral("damaged.png"));
    const QString console = dir_.filePath(QStringLiteral("damaged-console.png"));
    // The fare folder and route are good, which leaves the damaged file as the reason for the
    // refusal.
    const Run run =
        Snapshot({"--settings", path, "--fare-folder", fares_, "--route", "12", "--out", out, "--console", console});
    QCOMPARE(run.exitCode, 1);
    // Checks the shape of the message, a code and a description, without tying the test to a
    // particular code.
    QVERIFY2(run.err.startsWith(QStringLiteral("エラー Code:")), qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("内容:")), qPrintable(run.err));
    QVERIFY(!QFile::exists(out));
    QVERIFY(!QFile::exists(console));
    // The six bytes are still there: a file that cannot be read is not replaced by a fresh one.
    QCOMPARE(QFileInfo(path).size(), qint64(6));
}

void TestSnapshot::missingSettingsFileWritesNothing()
{
    const QString path = dir_.filePath(QStringLiteral("missing.in4"));
    const QString out = dir_.filePath(QStringLiteral("missing.png"));
    const Run run = Snapshot({"--settings", path, "--fare-folder", fares_, "--route", "12", "--out", out});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err.trimmed(), QStringLiteral("karuteo-snapshot: no settings file at ") + path);
    QVERIFY(!QFile::exists(out));
    // The refused run must not create the settings file it was asked for either.
    QVERIFY(!QFile::exists(path));
}

void TestSnapshot::consoleAndScreen()
{
    const QString out = dir_.filePath(QStringLiteral("both.png"));
    const QString consoleFile = dir_.filePath(QStringLiteral("both-console.png"));
    const QString screenFile = dir_.filePath(QStringLiteral("both-screen.png"));
    const Run run = Snapshot({"--fare-folder", fares_, "--route", "12", "--section", "2", "--out", out, "--console",
                              consoleFile, "--screen", screenFile});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QImage board = QImage(out).convertToFormat(QImage::Format_RGB32);
    const QImage console = QImage(consoleFile).convertToFormat(QImage::Format_RGB32);
    const QImage screen = QImage(screenFile).convertToFormat(QImage::Format_RGB32);

    // The collapsed panel, its keypad in front showing what was typed.
    QCOMPARE(console.size(), QSize(5295 / 15, 2595 / 15));
    QCOMPARE(screen.size(), QSize(1024, 576));
    QCOMPARE(screen.copy(0, 0, 621, 267), board);
    // The panel measures 353 by 173, so its top left corner on the screen is at (671, 403).
    const QRect panelPlace(1024 - console.width(), 576 - console.height(), console.width(), console.height());
    QCOMPARE(screen.copy(panelPlace), console);
    // The rest is the black screen.
    QImage rest = screen;
    {
        // The inner block ends the painter before the picture is counted.
        QPainter painter(&rest);
        painter.fillRect(QRect(0, 0, 621, 267), Qt::black);
        painter.fillRect(panelPlace, Qt::black);
    }
    // With the board and the panel painted over, all 589824 pixels must be black.
    QCOMPARE(CountColour(rest, rest.rect(), qRgb(0, 0, 0)), 1024 * 576);
    // A panel that came out all black would pass the comparisons above; this catches it.
    QVERIFY(CountColour(console, console.rect(), qRgb(0, 0, 0)) < console.width() * console.height());
}

// A board picture alone goes without the console's window; it must come out
// as the same run with the console asked for, refusals included.
void TestSnapshot::boardAloneIsDrawnAsWithTheConsole_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("section and steps") << QStringList{"--route",   "12", "--section", "2",
                                                      "--forward", "3",  "--back",    "1"};
    QTest::newRow("late night, backlight") << QStringList{"--route", "12", "--late-night", "--backlight", "on2"};
    QTest::newRow("page two") << QStringList{"--route", "36", "--page", "2"};
    QTest::newRow("no such route") << QStringList{"--route", "999"};
    QTest::newRow("no such page") << QStringList{"--route", "12", "--page", "3"};
    // What a settings file sets on the console reaches the board as well.
    Settings lateNight;
    // Late-night fares come from the settings file here and not from an option, so they reach the
    // board by another way than in the row above.
    lateNight.folders.fareFolder = fares_;
    lateNight.controlPanel.lateNightFare = 1;
    QTest::newRow("settings with late night")
        << QStringList{"--settings", WriteSettings(QStringLiteral("late.in4"), lateNight), "--route", "12"};
    Settings refused = lateNight;
    // A value the tool turns down. The board alone has to be refused just as it is with the
    // console.
    refused.controlPanel.lateNightFare = 2;
    QTest::newRow("settings the console refuses")
        << QStringList{"--settings", WriteSettings(QStringLiteral("refused.in4"), refused), "--route", "12"};
    QTest::newRow("plug-in and company") << QStringList{"--route",     "12",        "--ticket-plugin",
                                                        WritePlugin(), "--company", "2"};
    // The plug-in lists two companies, so 3 is the first number past its end.
    QTest::newRow("company past the list")
        << QStringList{"--route", "12", "--ticket-plugin", WritePlugin(), "--company", "3"};
}

void TestSnapshot::boardAloneIsDrawnAsWithTheConsole()
{
    QFETCH(QStringList, arguments);
    const QString alone = dir_.filePath(QStringLiteral("alone.png"));
    const QString withConsole = dir_.filePath(QStringLiteral("with-console.png"));
    // The rows share these names; a picture from the row before would spoil the check of whether a
    // file was written.
    QFile::remove(alone);
    QFile::remove(withConsole);
    const Run a = Snapshot(QStringList{"--fare-folder", fares_, "--out", alone} + arguments);
    const Run c = Snapshot(QStringList{"--fare-folder", fares_, "--out", withConsole, "--console",
                                       dir_.filePath(QStringLiteral("console.png"))}
                           + arguments);
    // The two runs are compared with each other and not with fixed values. Tests elsewhere pin
    // several of these results and messages.
    QCOMPARE(a.exitCode, c.exitCode);
    QCOMPARE(a.err, c.err);
    // A picture must exist exactly when its run succeeded.
    QCOMPARE(QFileInfo::exists(alone), a.exitCode == 0);
    QCOMPARE(QFileInfo::exists(withConsole), c.exitCode == 0);
    if (a.exitCode == 0)
        QCOMPARE(QImage(alone).convertToFormat(QImage::Format_RGB32),
                 QImage(withConsole).convertToFormat(QImage::Format_RGB32));
}

void TestSnapshot::picturesAreEnlargedAlike()
{
    const QString out = dir_.filePath(QStringLiteral("one.png"));
    const QString consoleFile = dir_.filePath(QStringLiteral("one-console.png"));
    const QString screenFile = dir_.filePath(QStringLiteral("one-screen.png"));
    QCOMPARE(Snapshot({"--fare-folder", fares_, "--route", "12", "--out", out, "--console", consoleFile, "--screen",
                       screenFile})
                 .exitCode,
             0);
    const QString out2 = dir_.filePath(QStringLiteral("two.png"));
    const QString consoleFile2 = dir_.filePath(QStringLiteral("two-console.png"));
    const QString screenFile2 = dir_.filePath(QStringLiteral("two-screen.png"));
    QCOMPARE(Snapshot({"--fare-folder", fares_, "--route", "12", "--scale", "2", "--out", out2, "--console",
                       consoleFile2, "--screen", screenFile2})
                 .exitCode,
             0);
    const std::pair<QString, QString> pairs[] = {{out, out2}, {consoleFile, consoleFile2}, {screenFile, screenFile2}};
    for (const auto& [oneFile, twoFile] : pairs) {
        const QImage one = QImage(oneFile).convertToFormat(QImage::Format_RGB32);
        const QImage two = QImage(twoFile).convertToFormat(QImage::Format_RGB32);
        // Checked before the pixels, as the scaling below would bring a picture of any size to the
        // expected one.
        QCOMPARE(two.size(), one.size() * 2);
        QCOMPARE(two.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation), one);
        // The far corner of a block: (201, 101) has to repeat pixel (100, 50).
        QCOMPARE(two.pixel(2 * 100 + 1, 2 * 50 + 1), one.pixel(100, 50));
    }
}

void TestSnapshot::ticketPluginOnTheConsole()
{
    const QString plugin = WritePlugin();
    const QString out = dir_.filePath(QStringLiteral("ticket.png"));
    const QString consoleFile = dir_.filePath(QStringLiteral("ticket-console.png"));
    const Run run = Snapshot({"--fare-folder", fares_, "--route", "12", "--section", "2", "--ticket-plugin", plugin,
                              "--company", "2", "--out", out, "--console", consoleFile});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QImage console = QImage(consoleFile).convertToFormat(QImage::Format_RGB32);
    // The preview is open.
    QCOMPARE(console.width(), 9000 / 15);

    // Record 2 of the route, ticket number 2, the second company.
    QImage expected(120, 40, QImage::Format_RGB32);
    expected.fill(Qt::white);
    // The date and time can be any text since the plug-in prints neither. The last argument counts
    // companies from 0, so --company 2 is 1 here. A result of 1 is success.
    QCOMPARE(RZ4_DrawSeiriken(plugin, &expected, QStringLiteral("中央通り"), QStringLiteral("04-01-2024"),
                              QStringLiteral("09:05:30"), 12, 2, 2, 1),
             1);
    // The preview begins at (361, 26) in the panel's picture.
    QCOMPARE(console.copy(QRect(kPreviewAt, expected.size())), expected);
    QVERIFY(CountColour(expected, expected.rect(), qRgb(0, 0, 0)) > 200);

    // Without a company chosen, that text prints only the number.
    QImage none(120, 40, QImage::Format_RGB32);
    none.fill(Qt::white);
    RZ4_DrawSeiriken(plugin, &none, QStringLiteral("中央通り"), QString(), QString(), 12, 2, 2, -1);
    // Shows that the company changes the ticket, so the match above cannot come from a run that
    // ignored --company.
    QVERIFY(none != expected);
}

void TestSnapshot::refusedTicketPluginWritesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QString>("message");

    // The message begins with text that depends on the file, so the test looks for this part
    // anywhere in the output.
    QTest::newRow("no plug-in") << QByteArray("not a plug-in\n") << QStringList() << "is no ticket plug-in: ";
    QTest::newRow("company past the list") << QByteArray(kTicketPlugin) << QStringList{"--company", "3"}
                                           << "karuteo-snapshot: the plug-in lists 2 companies, not 3";
}

void TestSnapshot::refusedTicketPluginWritesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, extra);
    QFETCH(QString, message);
    const QString plugin = dir_.filePath(QStringLiteral("Refused.4SP"));
    QFile file(plugin);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closed so that the tool finds the full content; the object itself lives until the test ends.
    file.close();

    const QString out = dir_.filePath(QStringLiteral("refused-ticket.png"));
    const Run run = Snapshot(
        QStringList{"--fare-folder", fares_, "--route", "12", "--ticket-plugin", plugin, "--out", out} + extra);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(!QFile::exists(out));
}

// At the last stop every ticket 1 to 36 owes its fare: 150 yen and 10 more
// for each stop ridden, 160 yen for ticket 36. Page 2 shows tickets 31 to
// 36 and the empty numbers 37 to 60 in cells 1 to 30, labelled 31 to 60;
// everything else on the board is as on page 1.
void TestSnapshot::convertedRouteShowsNumbersPastThirtyOnPageTwo_data()
{
    QTest::addColumn<bool>("lateNight");
    QTest::newRow("day fares") << false;
    QTest::newRow("late at night, doubled as on page 1") << true;
}

void TestSnapshot::convertedRouteShowsNumbersPastThirtyOnPageTwo()
{
    QFETCH(bool, lateNight);
    const auto take = [&](const QStringList& extra) {
        // Both pages go to the same file. Each is read into memory and the file removed before the
        // next run.
        const QString out = dir_.filePath(QStringLiteral("long.png"));
        QFile::remove(out);
        // 36 steps from record 1 lead to record 37, the last stop.
        QStringList arguments{"--fare-folder", fares_, "--route", "36", "--forward", "36", "--out", out};
        if (lateNight)
            arguments << QStringLiteral("--late-night");
        const Run run = Snapshot(arguments + extra);
        if (run.exitCode != 0)
            qWarning() << "exit" << run.exitCode << run.err;
        return QImage(out).convertToFormat(QImage::Format_RGB32);
    };
    const QImage pageOne = take({});
    const QImage pageTwo = take({"--page", "2"});
    QCOMPARE(pageTwo.size(), QSize(621, 267));
    // Page 1 asked for by name gives the same board as no page at all.
    QCOMPARE(take({"--page", "1"}), pageOne);

    const int times = lateNight ? 2 : 1;
    // Ticket 1 has ridden 36 stops and owes 510 yen, ticket 36 owes 160; late at night these are
    // 1020 and 320. Numbers past 36 were not issued and show 0.
    const auto fare = [&](int ticket) { return ticket <= 36 ? times * (150 + 10 * (kLongStops - ticket)) : 0; };
    // Copies to be blacked out cell by cell, while the comparisons go on reading the untouched
    // pages.
    QImage rest[2] = {pageOne, pageTwo};
    for (int c = 1; c <= 30; ++c) {
        QCOMPARE(pageOne.copy(BoardLayout::fareCell(c)), CellPicture(fare(c)));
        QCOMPARE(pageTwo.copy(BoardLayout::fareCell(c)), CellPicture(fare(30 + c)));
        QCOMPARE(pageOne.copy(BoardLayout::ticketLabel(c)), LabelPicture(c, FullWidth(c)));
        // Cell 6 of page 2 is ticket 36 and carries the label "３６".
        QCOMPARE(pageTwo.copy(BoardLayout::ticketLabel(c)), LabelPicture(c, FullWidth(30 + c)));
        for (QImage& picture : rest) {
            QPainter painter(&picture);
            painter.fillRect(BoardLayout::fareCell(c), Qt::black);
            painter.fillRect(BoardLayout::ticketLabel(c), Qt::black);
        }
    }
    // Once fares and labels are black, the two pages must not differ anywhere, the stop name
    // included.
    QCOMPARE(rest[1], rest[0]);
}

void TestSnapshot::pageTheRouteHasNotWritesNothing_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("message");
    // Four numbers fit on one page and 36 take two, so both rows ask for the first page that does
    // not exist.
    QTest::newRow("a route of 4 numbers") << "12"
                                          << "2"
                                          << "route 12 shows its ticket numbers in 1 page, not 2";
    QTest::newRow("a route of 36 numbers") << "36"
                                           << "3"
                                           << "route 36 shows its ticket numbers in 2 pages, not 3";
}

void TestSnapshot::pageTheRouteHasNotWritesNothing()
{
    QFETCH(QString, route);
    QFETCH(QString, page);
    QFETCH(QString, message);
    const QString out = dir_.filePath(QStringLiteral("nopage.png"));
    const Run run = Snapshot({"--fare-folder", fares_, "--route", route, "--page", page, "--out", out});
    // The number itself is within what the command line allows, so the refusal comes from the
    // route's data with 1, not from parsing with 2.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err.trimmed(), QStringLiteral("karuteo-snapshot: ") + message);
    QVERIFY(!QFile::exists(out));
}

// A picture that cannot be written is named with the reason, and the run
// fails.
void TestSnapshot::unwritablePictureIsReported_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");

    QTest::newRow("board into a missing folder")
        << "--out" << dir_.filePath(QStringLiteral("none/board.png")) << QtText("No such file or directory");
    QTest::newRow("board onto a full device") << "--out"
                                              << "/dev/full" << QtText("No space left on device");
    QTest::newRow("console onto a full device") << "--console"
                                                << "/dev/full" << QtText("No space left on device");
    QTest::newRow("screen into a missing folder")
        << "--screen" << dir_.filePath(QStringLiteral("none/screen.png")) << QtText("No such file or directory");
}

void TestSnapshot::unwritablePictureIsReported()
{
    QFETCH(QString, option);
    QFETCH(QString, file);
    QFETCH(QString, reason);
    QStringList arguments{"--fare-folder", fares_, "--route", "12"};
    // Where another picture is to fail, --out still gets a file that can be written. The board is
    // written first, so its file may remain after such a failure.
    if (option == QLatin1String("--out"))
        arguments << option << file;
    else
        arguments << "--out" << dir_.filePath(QStringLiteral("written.png")) << option << file;
    const Run run = Snapshot(arguments);
    QCOMPARE(run.exitCode, 1);
    // The whole of standard error is compared: one message, for the first picture that fails.
    QCOMPARE(run.err, QStringLiteral("karuteo-snapshot: cannot write %1: %2\n").arg(file, reason));
}

// A device takes a picture as a file does.
void TestSnapshot::pictureToStandardOutput()
{
    const QImage board = Take({"--section", "2"});
    QVERIFY(!board.isNull());
    // Starts the process itself because Snapshot turns standard output into text as UTF-8, which
    // would ruin the bytes of a PNG. The environment is the same.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home_.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral(".config")));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(SNAPSHOT_TOOL),
                  {"--fare-folder", fares_, "--route", "12", "--section", "2", "--out", "/dev/stdout"});
    QVERIFY(process.waitForFinished(120000));
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             process.readAllStandardError().constData());
    // Standard output has to carry the picture and nothing before it, otherwise the PNG signature
    // would not be found at the start.
    const QImage written = QImage::fromData(process.readAllStandardOutput(), "PNG");
    QCOMPARE(written.convertToFormat(QImage::Format_RGB32), board);
}

// The expected pictures come from widgets, so this program needs an application object, unlike the
// PNG writer's test.
QTEST_MAIN(TestSnapshot)
#include "tst_snapshot.moc"
