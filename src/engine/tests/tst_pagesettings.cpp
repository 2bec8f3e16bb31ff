/*
 * Checks how the page settings, a switch and a number of seconds, are parsed, written and read
 * back as a small ini text. Parsing is tested on bytes alone, while the writing tests use their
 * own temporary folder and also look at the file on disk. Bad or missing input silently gives the
 * defaults, whereas a failed write is reported with a code and a message. A failed write must also
 * leave the earlier file as it was.
 */
#include "FileSizeLimit.h"
#include "PageSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestPageSettings : public QObject {
    Q_OBJECT
private slots:
    void parses_data();
    void parses();
    void writtenFileReadsTheSame_data();
    void writtenFileReadsTheSame();
    void missingFileGivesTheDefaults();
    void unwritablePlaceIsReported();
    void fullDiskKeepsTheOldFile();
    void livesBesideTheSettingsFile();
};

// The settings are accepted or refused as a whole. In the refused rows the text often says turn=0,
// yet true and 3 are expected, so one bad value also discards the good one.
void TestPageSettings::parses_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("turn");
    QTest::addColumn<int>("seconds");
    QTest::newRow("as written") << QByteArray("[pages]\nturn=0\nseconds=7\n") << false << 7;
    QTest::newRow("CRLF, spaces and a comment")
        << QByteArray("; kept by karuteo\r\n[pages]\r\n turn = 1 \r\nseconds= 10\r\n") << true << 10;
    // The keys may come in either order. 1 is the lowest number of seconds accepted and 10 the
    // highest; 0 and 11 below are just outside.
    QTest::newRow("the shortest turn") << QByteArray("[pages]\nseconds=1\nturn=1\n") << true << 1;
    QTest::newRow("empty") << QByteArray() << true << 3;
    QTest::newRow("seconds missing") << QByteArray("[pages]\nturn=0\n") << true << 3;
    QTest::newRow("seconds 0") << QByteArray("[pages]\nturn=0\nseconds=0\n") << true << 3;
    QTest::newRow("seconds 11") << QByteArray("[pages]\nturn=0\nseconds=11\n") << true << 3;
    QTest::newRow("turn 2") << QByteArray("[pages]\nturn=2\nseconds=5\n") << true << 3;
    QTest::newRow("not a number") << QByteArray("[pages]\nturn=0\nseconds=five\n") << true << 3;
    QTest::newRow("unknown key") << QByteArray("[pages]\nturn=0\nseconds=5\nspeed=2\n") << true << 3;
    QTest::newRow("no section") << QByteArray("turn=0\nseconds=5\n") << true << 3;
    QTest::newRow("another section") << QByteArray("[voice]\nturn=0\nseconds=5\n") << true << 3;
}

void TestPageSettings::parses()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, turn);
    QFETCH(int, seconds);
    // The extra parentheses are needed because the preprocessor would otherwise take the comma
    // between the braces as the start of another macro argument.
    QCOMPARE(PageSettingsFile::Parse(bytes), (PageSettings{turn, seconds}));
}

void TestPageSettings::writtenFileReadsTheSame_data()
{
    QTest::addColumn<bool>("turn");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("defaults") << true << 3 << QByteArray("[pages]\nturn=1\nseconds=3\n");
    QTest::newRow("off, 10") << false << 10 << QByteArray("[pages]\nturn=0\nseconds=10\n");
    QTest::newRow("on, 1") << true << 1 << QByteArray("[pages]\nturn=1\nseconds=1\n");
}

void TestPageSettings::writtenFileReadsTheSame()
{
    QFETCH(bool, turn);
    QFETCH(int, seconds);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(PageSettingsFile::kFileName);
    QVERIFY(PageSettingsFile::Write(path, {turn, seconds}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The exact bytes are compared before reading back, since a round trip alone would not notice
    // a change of format made in both Write() and Read().
    QCOMPARE(file.readAll(), bytes);
    QCOMPARE(PageSettingsFile::Read(path), (PageSettings{turn, seconds}));
}

void TestPageSettings::missingFileGivesTheDefaults()
{
    QTemporaryDir dir;
    QCOMPARE(PageSettingsFile::Read(dir.filePath(PageSettingsFile::kFileName)), PageSettings{});
    // This pins the defaults to literal values; the parsing rows that expect true and 3 rely on
    // them.
    QCOMPARE(PageSettings{}, (PageSettings{true, 3}));
}

void TestPageSettings::unwritablePlaceIsReported()
{
    QTemporaryDir dir;
    PageSettingsFile::WriteFailure failure;
    // The parent folder does not exist and Write() is expected to fail rather than create it. The
    // failure argument is optional, as other calls leave it out.
    QVERIFY(!PageSettingsFile::Write(dir.filePath(QStringLiteral("no such folder/karuteo-pages.ini")), {false, 5},
                                     &failure));
    QCOMPARE(failure.code, 75);
    QCOMPARE(failure.description, QStringLiteral("ページ設定ファイルを作成できません。"));
}

// A disk that fills up while the file is written (a file size limit, since
// root writes anywhere): the failure is told, and the old file stays as it
// was, with nothing else left beside it.
void TestPageSettings::fullDiskKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(PageSettingsFile::kFileName);
    QVERIFY(PageSettingsFile::Write(path, {false, 8}));
    // Format() gives the expected bytes without touching the disk. They differ from the settings
    // written next, so old and new content cannot be confused.
    const QByteArray old = PageSettingsFile::Format({false, 8});

    PageSettingsFile::WriteFailure failure;
    bool written = true;
    {
        // The new text is 25 bytes long, so the limit has to stay below that for the write to
        // fail. The inner block ends the life of the limit before the checks run.
        const FileSizeLimit full(10);
        // If the limit could not be set, the write would simply succeed and the test would fail
        // for a misleading reason.
        QVERIFY(full.ok());
        written = PageSettingsFile::Write(path, {true, 2}, &failure);
    }

    QVERIFY(!written);
    // The code and message differ from those for a file that cannot be created, so the caller can
    // tell the two failures apart.
    QCOMPARE(failure.code, 61);
    QCOMPARE(failure.description, QStringLiteral("ページ設定ファイルに書き込めません。"));
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), old);
    // The folder must hold exactly the one settings file, so a temporary file left by the failed
    // write would be caught here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{PageSettingsFile::kFileName});
}

void TestPageSettings::livesBesideTheSettingsFile()
{
    // The result keeps the folder and replaces the file name together with its ending. The folder
    // need not exist, as only the text of the path is compared.
    QCOMPARE(PageSettingsFile::PathBeside(QStringLiteral("/home/u/.config/karuteo.in4")),
             QStringLiteral("/home/u/.config/karuteo-pages.ini"));
}

QTEST_GUILESS_MAIN(TestPageSettings)
#include "tst_pagesettings.moc"
