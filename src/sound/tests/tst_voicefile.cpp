/*
 * Checks VoiceFile from outside, through real files in temporary folders. The table-driven tests
 * feed Read raw bytes and then send settings through Write and back, so reader and writer are held
 * to one format. The rule behind the bad inputs is all or nothing: one fault in the file yields
 * the standard voice, not a mixture. The last tests cover the path beside the settings file and
 * writes that fail, which must leave an existing file as it was.
 */
#include "FileSizeLimit.h"
#include "VoiceFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// QTest::addColumn and QFETCH carry values through Qt's meta-type system, which has to know the
// type; the macro belongs at global scope, outside the namespace below.
Q_DECLARE_METATYPE(VoiceSettings)

namespace {

const VoiceSettings kStandard{};

}  // namespace

// QTest runs each private slot as a test, and a slot with the suffix _data fills the table for its
// namesake, which then runs once per row.
class TestVoiceFile : public QObject {
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void writtenFileReadsTheSame_data();
    void writtenFileReadsTheSame();
    void missingFileIsTheStandardVoice();
    void liesBesideTheSettingsFile();
    void writeToAMissingFolderFails();
    void fullDiskKeepsTheOldFile();
};

void TestVoiceFile::reads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<VoiceSettings>("expected");
    QTest::newRow("as written") << QByteArray("[voice]\nrate=150\npitch=30\nvolume=80\n") << VoiceSettings{150, 30, 80};
    // Expected values stand in the order rate, pitch, volume whatever the order in the file:
    // volume 0, rate 50, pitch 100 becomes {50, 100, 0}.
    QTest::newRow("CRLF, spaces, a comment, any order")
        << QByteArray("; written by hand\r\n[voice]\r\n volume = 0 \r\nrate=50\r\n\r\npitch=100\r\n")
        << VoiceSettings{50, 100, 0};
    QTest::newRow("the edges of the ranges")
        << QByteArray("[voice]\nrate=200\npitch=0\nvolume=100\n") << VoiceSettings{200, 0, 100};
    QTest::newRow("empty") << QByteArray() << kStandard;
    QTest::newRow("no section") << QByteArray("rate=150\npitch=30\nvolume=80\n") << kStandard;
    // Rate 150 and pitch 30 are good here, yet they are dropped too: the expected voice is the
    // standard one, not 150 and 30 with a standard volume.
    QTest::newRow("a value missing") << QByteArray("[voice]\nrate=150\npitch=30\n") << kStandard;
    QTest::newRow("not a number") << QByteArray("[voice]\nrate=fast\npitch=30\nvolume=80\n") << kStandard;
    QTest::newRow("a fraction") << QByteArray("[voice]\nrate=150.5\npitch=30\nvolume=80\n") << kStandard;
    // One past the accepted edge of 200 in the row above: the value is refused, not pulled back to
    // 200.
    QTest::newRow("rate out of range") << QByteArray("[voice]\nrate=201\npitch=30\nvolume=80\n") << kStandard;
    QTest::newRow("volume below 0") << QByteArray("[voice]\nrate=150\npitch=30\nvolume=-1\n") << kStandard;
    QTest::newRow("an unknown key") << QByteArray("[voice]\nrate=150\npitch=30\nvolume=80\nspeaker=2\n") << kStandard;
    // Pitch and volume stand under [other], so they do not complete [voice], which is left with
    // the rate alone.
    QTest::newRow("another section") << QByteArray("[voice]\nrate=150\n[other]\npitch=30\nvolume=80\n") << kStandard;
    QTest::newRow("cut in a line") << QByteArray("[voice]\nrate=150\npitch=30\nvolu") << kStandard;
    // The length is given because the first byte is zero: without it QByteArray would stop there
    // and repeat the "empty" row. It is 3 bytes, 7 for [voice] and 1 for the line end, 11 in all.
    QTest::newRow("binary") << QByteArray("\x00\xFF\x81[voice]\n", 11) << kStandard;
}

void TestVoiceFile::reads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(VoiceSettings, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(VoiceFile::kFileName);
    QFile file(path);
    // Opened without QIODevice::Text, so the CRLF row reaches the disk unchanged; closing flushes
    // the bytes before Read opens the path.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QCOMPARE(VoiceFile::Read(path), expected);
}

void TestVoiceFile::writtenFileReadsTheSame_data()
{
    QTest::addColumn<VoiceSettings>("settings");
    QTest::newRow("standard") << kStandard;
    QTest::newRow("slow, low, quiet") << VoiceSettings{50, 0, 0};
    QTest::newRow("fast, high, loud") << VoiceSettings{200, 100, 100};
}

void TestVoiceFile::writtenFileReadsTheSame()
{
    QFETCH(VoiceSettings, settings);
    QTemporaryDir dir;
    const QString path = dir.filePath(VoiceFile::kFileName);
    QVERIFY(VoiceFile::Write(path, settings));
    QCOMPARE(VoiceFile::Read(path), settings);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The round trip alone would also pass if Write and Read shared a wrong format, so the bytes
    // are pinned as well: {50, 0, 0} must give rate=50, pitch=0 and volume=0, each on its own
    // line.
    QCOMPARE(file.readAll(), QStringLiteral("[voice]\nrate=%1\npitch=%2\nvolume=%3\n")
                                 .arg(settings.rate)
                                 .arg(settings.pitch)
                                 .arg(settings.volume)
                                 .toLatin1());
}

void TestVoiceFile::missingFileIsTheStandardVoice()
{
    QTemporaryDir dir;
    QCOMPARE(VoiceFile::Read(dir.filePath(VoiceFile::kFileName)), kStandard);
    QCOMPARE(VoiceFile::Read(dir.path()), kStandard);  // a folder of that name
}

void TestVoiceFile::liesBesideTheSettingsFile()
{
    QCOMPARE(VoiceFile::PathBeside(QStringLiteral("/home/user/.config/karuteo/karuteo.in4")),
             QStringLiteral("/home/user/.config/karuteo/karuteo-voice.ini"));
    // The settings file lends its folder, not its name: B123.in4 still leads to karuteo-voice.ini.
    QCOMPARE(VoiceFile::PathBeside(QStringLiteral("/opt/bus/B123.in4")), QStringLiteral("/opt/bus/karuteo-voice.ini"));
}

void TestVoiceFile::writeToAMissingFolderFails()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(VoiceFile::kFileName);
    QVERIFY(VoiceFile::Write(path, VoiceSettings{150, 30, 80}));
    // Different values from those already in the folder, so a write that landed in the wrong place
    // would show in the next check.
    QVERIFY(!VoiceFile::Write(dir.filePath(QStringLiteral("no-such-folder/") + VoiceFile::kFileName), kStandard));
    QCOMPARE(VoiceFile::Read(path), (VoiceSettings{150, 30, 80}));
}

// A disk that fills up while the file is written: the failure is told, and
// the old file stays as it was, with nothing else left beside it. Root
// writes anywhere, so the full disk is a file size limit the new file
// cannot grow past, as the settings file's test has it.
void TestVoiceFile::fullDiskKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(VoiceFile::kFileName);
    QVERIFY(VoiceFile::Write(path, VoiceSettings{150, 30, 80}));
    QFile before(path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();

    VoiceFile::WriteFailure failure;
    bool written = true;
    {
        // The block limits this one Write; the outcome is kept in the variables outside and
        // checked once the block has ended. The new text would be 35 bytes long, well past the
        // limit of 10.
        const FileSizeLimit full(10);
        QVERIFY(full.ok());
        written = VoiceFile::Write(path, VoiceSettings{90, 60, 40}, &failure);
    }

    QVERIFY(!written);
    QCOMPARE(failure.code, 61);
    QCOMPARE(failure.description, QStringLiteral("音声設定ファイルに書き込めません。"));
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    // Compared as bytes, which is stricter than comparing the settings Read makes of them.
    QCOMPARE(after.readAll(), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{VoiceFile::kFileName});
}

// VoiceFile is tested without an application object. The moc include has to follow because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_APPLESS_MAIN(TestVoiceFile)
#include "tst_voicefile.moc"
