/*
 * Runs lists of command line arguments through SnapshotArgs::Parse and compares the outcome with
 * tables of expected results. Lists that should pass are checked field by field on the returned
 * optional, while lists that should fail are checked by the exact error text. Each table function
 * fills rows for the test function that shares its name, and that function reads one row per run.
 * No state passes between runs, because each one parses its own list, and no files are opened
 * here.
 */
#include "SnapshotArgs.h"

#include <QTest>

// QTest stores table cells by meta type, so the enum is declared as one before addColumn and QTEST
// use it. The macro has to stay at global scope.
Q_DECLARE_METATYPE(SnapshotArgs::Backlight)

class TestSnapshotArgs : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its table by the _data suffix, then calls the slot once per row.
    // Renaming one of a pair alone would leave QFETCH without data.
    void accepted_data();
    void accepted();
    void page_data();
    void page();
    void refused_data();
    void refused();
    void usageNamesEveryOption();
    void picturesAndSettings_data();
    void picturesAndSettings();
};

// Cells are streamed in the order the columns are added, so a new column needs a value at the same
// place in each row. Route and section are text columns, which keeps leading zeros visible.
void TestSnapshotArgs::accepted_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("forward");
    QTest::addColumn<int>("back");
    QTest::addColumn<bool>("lateNight");
    QTest::addColumn<SnapshotArgs::Backlight>("backlight");
    QTest::addColumn<int>("scale");

    // Fixes the defaults: with just the folder, route and output given, section is empty, both
    // step counts are 0, late night is false, the backlight is Off and scale is 1.
    QTest::newRow("least") << QStringList{"--fare-folder", "d", "--route", "12", "--out", "o.png"} << "12"
                           << "" << 0 << 0 << false << SnapshotArgs::Backlight::Off << 1;
    // Route "00012" must come back with all five characters; a trip through an integer would turn
    // it into "12" and fail here.
    QTest::newRow("everything")
        << QStringList{"--fare-folder", "d",       "--route", "00012", "--section",    "3",
                       "--forward",     "4",       "--back",  "1",     "--late-night", "--backlight",
                       "on2",           "--scale", "3",       "--out", "o.png"}
        << "00012"
        << "3" << 4 << 1 << true << SnapshotArgs::Backlight::On2 << 3;
    // The value may be joined to its option with an equals sign, and "ON1" yields On1, so
    // backlight names match whatever their case.
    QTest::newRow("equals form") << QStringList{"--fare-folder=d", "--route=7", "--backlight=ON1", "--out=o.png"} << "7"
                                 << "" << 0 << 0 << false << SnapshotArgs::Backlight::On1 << 1;
    // Sits on the upper limits: five route digits, 1000 steps and scale 16. The refused rows go
    // one past them with 123456, 1001 and 17.
    QTest::newRow("largest") << QStringList{"--fare-folder", "d",    "--route", "99999", "--section", "300",
                                            "--forward",     "1000", "--scale", "16",    "--out",     "o.png"}
                             << "99999"
                             << "300" << 1000 << 0 << false << SnapshotArgs::Backlight::Off << 16;
}

void TestSnapshotArgs::accepted()
{
    QFETCH(QStringList, arguments);
    QString error;
    const std::optional<SnapshotArgs> args = SnapshotArgs::Parse(arguments, &error);
    // A failed check returns from the function, so the optional is not dereferenced below when
    // empty. The parser's own message is printed as the reason.
    QVERIFY2(args, qPrintable(error));
    QCOMPARE(args->fareFolder, QStringLiteral("d"));
    QCOMPARE(args->out, QStringLiteral("o.png"));
    QTEST(args->route, "route");
    QTEST(args->section, "section");
    QTEST(args->forward, "forward");
    QTEST(args->back, "back");
    QTEST(args->lateNight, "lateNight");
    QTEST(args->backlight, "backlight");
    QTEST(args->scale, "scale");
}

void TestSnapshotArgs::page_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<int>("page");
    // Leaving the option out gives the same result as the lowest accepted page, so pages count
    // from 1 and not 0.
    QTest::newRow("none given is page 1") << QStringList() << 1;
    QTest::newRow("page 2") << QStringList{"--page", "2"} << 2;
    QTest::newRow("the last page") << QStringList{"--page=5"} << 5;
}

void TestSnapshotArgs::page()
{
    QFETCH(QStringList, extra);
    // Passing nullptr for the error also covers callers that don't want the message, here on the
    // success path.
    const std::optional<SnapshotArgs> args =
        SnapshotArgs::Parse(QStringList{"--fare-folder", "d", "--route", "12", "--out", "o.png"} + extra, nullptr);
    QVERIFY(args);
    QTEST(args->page, "page");
}

void TestSnapshotArgs::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    // A complete, acceptable list. Rows that append to it are therefore refused because of what
    // they add.
    const QStringList base{"--fare-folder", "d", "--route", "12", "--out", "o.png"};
    // Folder, route and output are all missing, yet the folder is the one reported. Reordering the
    // checks in the parser would change this text.
    QTest::newRow("nothing") << QStringList() << "--fare-folder is required without --settings";
    QTest::newRow("no route") << QStringList{"--fare-folder", "d", "--out", "o.png"} << "--route is required";
    QTest::newRow("no out") << QStringList{"--fare-folder", "d", "--route", "1"} << "--out is required";
    // An option given with an empty value gets a different message from an option left out.
    QTest::newRow("empty folder") << QStringList{"--fare-folder", "", "--route", "1", "--out", "o"}
                                  << "--fare-folder takes a folder";
    QTest::newRow("route too long") << QStringList{"--fare-folder", "d", "--route", "123456", "--out", "o"}
                                    << "--route takes 1 to 5 digits";
    QTest::newRow("route not digits") << QStringList{"--fare-folder", "d", "--route", "1a", "--out", "o"}
                                      << "--route takes 1 to 5 digits";
    // These are full-width Unicode digits, which QChar::isDigit would accept, so the parser has to
    // test for ASCII 0 to 9.
    QTest::newRow("route full width") << QStringList{"--fare-folder", "d", "--route", "１２", "--out", "o"}
                                      << "--route takes 1 to 5 digits";
    QTest::newRow("section too long") << base + QStringList{"--section", "1000"} << "--section takes 1 to 3 digits";
    QTest::newRow("section empty") << base + QStringList{"--section", ""} << "--section takes 1 to 3 digits";
    // The range message shows that "-1" is read as the value of --forward and not as another
    // option.
    QTest::newRow("negative forward") << base + QStringList{"--forward", "-1"}
                                      << "--forward takes a whole number from 0 to 1000";
    QTest::newRow("huge back") << base + QStringList{"--back", "1001"} << "--back takes a whole number from 0 to 1000";
    QTest::newRow("scale 0") << base + QStringList{"--scale", "0"} << "--scale takes a whole number from 1 to 16";
    QTest::newRow("scale 17") << base + QStringList{"--scale", "17"} << "--scale takes a whole number from 1 to 16";
    QTest::newRow("bad backlight") << base + QStringList{"--backlight", "on3"} << "--backlight takes off, on1 or on2";
    // The base list already has route 12, so a second route is refused instead of replacing the
    // first.
    QTest::newRow("twice") << base + QStringList{"--route", "3"} << "--route given more than once";
    QTest::newRow("stray") << base + QStringList{"extra"} << "unexpected argument: extra";
    // The comparison is exact, so this row and "value missing" depend on the wording used by Qt's
    // QCommandLineParser.
    QTest::newRow("unknown") << base + QStringList{"--colour"} << "Unknown option 'colour'.";
    QTest::newRow("neither folder nor settings")
        << QStringList{"--route", "1", "--out", "o"} << "--fare-folder is required without --settings";
    QTest::newRow("empty settings") << QStringList{"--settings", "", "--route", "1", "--out", "o"}
                                    << "--settings takes a file";
    QTest::newRow("empty plugin") << base + QStringList{"--ticket-plugin", ""} << "--ticket-plugin takes a file";
    QTest::newRow("company without plugin")
        << base + QStringList{"--company", "1"} << "--company needs --ticket-plugin";
    // Zero is refused as input, which leaves it free to mean "no company given" in the parsed
    // result.
    QTest::newRow("company 0") << base + QStringList{"--ticket-plugin", "p.4SP", "--company", "0"}
                               << "--company takes a whole number from 1 to 999";
    QTest::newRow("company not a number") << base + QStringList{"--ticket-plugin", "p.4SP", "--company", "x"}
                                          << "--company takes a whole number from 1 to 999";
    QTest::newRow("trip without a time") << base + QStringList{"--trip", "t1"} << "--trip and --at go together";
    QTest::newRow("time without a trip") << base + QStringList{"--at", "08:00:00"} << "--trip and --at go together";
    QTest::newRow("trip and steps") << base + QStringList{"--trip", "t1", "--at", "08:00:00", "--forward", "2"}
                                    << "--trip steps by the timetable: leave out --forward and --back";
    QTest::newRow("no time of day") << base + QStringList{"--trip", "t1", "--at", "8 o'clock"}
                                    << "--at takes a time of day as HH:MM:SS";
    QTest::newRow("empty console") << base + QStringList{"--console", ""} << "--console takes a file";
    QTest::newRow("empty screen") << base + QStringList{"--screen", ""} << "--screen takes a file";
    QTest::newRow("console over the board")
        << base + QStringList{"--console", "o.png"} << "--out, --console and --screen need different files";
    // "c.png" and "./c.png" differ as text but name one file, so comparing the raw strings would
    // not catch the clash.
    QTest::newRow("screen over the console") << base + QStringList{"--console", "c.png", "--screen", "./c.png"}
                                             << "--out, --console and --screen need different files";
    QTest::newRow("value missing") << QStringList{"--fare-folder", "d", "--route", "1", "--out"}
                                   << "Missing value after '--out'.";
    QTest::newRow("page 0") << base + QStringList{"--page", "0"} << "--page takes a whole number from 1 to 5";
    QTest::newRow("page 6") << base + QStringList{"--page", "6"} << "--page takes a whole number from 1 to 5";
    QTest::newRow("page not a number") << base + QStringList{"--page", "2nd"}
                                       << "--page takes a whole number from 1 to 5";
}

void TestSnapshotArgs::refused()
{
    QFETCH(QStringList, arguments);
    QString error;
    QVERIFY(!SnapshotArgs::Parse(arguments, &error));
    QTEST(error, "error");
}

void TestSnapshotArgs::usageNamesEveryOption()
{
    const QString usage = SnapshotArgs::UsageText();
    QVERIFY(usage.startsWith(QStringLiteral("usage: karuteo-snapshot ")));
    // Looks for each fragment anywhere in the text, so order and line breaks between options are
    // free, but spacing inside a fragment is not. A failure prints the missing fragment.
    for (const char* option :
         {"[--fare-folder DIR]", "[--settings FILE.in4]", "--route DIGITS", "[--section DIGITS]", "[--forward N]",
          "[--back N]", "[--late-night]", "[--backlight off|on1|on2]", "[--ticket-plugin FILE.4SP [--company N]]",
          "[--scale N]", "--out FILE.png", "[--console FILE.png]", "[--screen FILE.png]", "[--page P]"})
        QVERIFY2(usage.contains(QLatin1String(option)), option);
}

void TestSnapshotArgs::picturesAndSettings_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("fareFolder");
    QTest::addColumn<QString>("settingsFile");
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<int>("company");
    QTest::addColumn<QString>("consoleOut");
    QTest::addColumn<QString>("screenOut");

    // A settings file lifts the need for a fare folder, whose field then stays empty.
    QTest::newRow("settings alone") << QStringList{"--settings", "k.in4", "--route", "12", "--out", "o.png"} << ""
                                    << "k.in4"
                                    << "" << 0 << ""
                                    << "";
    // Giving both is allowed, and neither value displaces the other.
    QTest::newRow("settings and folder") << QStringList{"--settings", "k.in4", "--fare-folder", "d",
                                                        "--route",    "12",    "--out",         "o.png"}
                                         << "d"
                                         << "k.in4"
                                         << "" << 0 << ""
                                         << "";
    QTest::newRow("every picture") << QStringList{"--fare-folder", "d",         "--route",  "12",    "--ticket-plugin",
                                                  "Full.4SP",      "--company", "3",        "--out", "o.png",
                                                  "--console",     "c.png",     "--screen", "s.png"}
                                   << "d"
                                   << ""
                                   << "Full.4SP" << 3 << "c.png"
                                   << "s.png";
    // Company stays 0 when a plugin is named without one; the reverse, a company without a plugin,
    // is refused.
    QTest::newRow("plugin without company")
        << QStringList{"--fare-folder", "d", "--route", "12", "--ticket-plugin", "Full.4SP", "--out", "o.png"} << "d"
        << ""
        << "Full.4SP" << 0 << ""
        << "";
}

void TestSnapshotArgs::picturesAndSettings()
{
    QFETCH(QStringList, arguments);
    QString error;
    const std::optional<SnapshotArgs> args = SnapshotArgs::Parse(arguments, &error);
    QVERIFY2(args, qPrintable(error));
    QTEST(args->fareFolder, "fareFolder");
    QTEST(args->settingsFile, "settingsFile");
    QTEST(args->plugin, "plugin");
    QTEST(args->company, "company");
    QTEST(args->consoleOut, "consoleOut");
    QTEST(args->screenOut, "screenOut");
    QCOMPARE(args->out, QStringLiteral("o.png"));
}

// This main creates no application object, so parsing and the usage text must work without a
// QCoreApplication.
QTEST_APPLESS_MAIN(TestSnapshotArgs)
#include "tst_snapshotargs.moc"
