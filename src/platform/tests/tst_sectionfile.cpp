/*
 * Checks the small settings files made of one section with whole-number values. Parse either gives
 * a value for each key asked for or nothing at all, Format writes text that Parse reads back, and
 * Read applies the same parsing to a regular file while refusing other kinds.
 */
#include "SectionFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Lets a test table hold this type in a column; it must stand before the first use of the type
// there.
Q_DECLARE_METATYPE(std::optional<QList<int>>)

class TestSectionFile : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void formatReadsBack();
    void readsOnlyRegularFiles();
};

// Values come back in the order the keys are asked for, not the order in the file: seconds=7
// followed by turn=0 gives {0, 7}. One fault, such as a missing or unknown key, refuses the whole
// text.
void TestSectionFile::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<std::optional<QList<int>>>("values");
    const std::optional<QList<int>> none;
    QTest::newRow("both") << QByteArray("[pages]\nturn=1\nseconds=3\n") << std::optional(QList<int>{1, 3});
    QTest::newRow("any order, blanks, comments, CRLF")
        << QByteArray("; kept by the program\r\n[pages]\r\n  seconds = 7 \r\n# on\r\nturn=0\r\n")
        << std::optional(QList<int>{0, 7});
    // A repeated key is no fault; turn=1 followed by turn=0 gives 0.
    QTest::newRow("the last of a key twice")
        << QByteArray("[pages]\nturn=1\nturn=0\nseconds=3\n") << std::optional(QList<int>{0, 3});
    QTest::newRow("a key missing") << QByteArray("[pages]\nturn=1\n") << none;
    QTest::newRow("a key not asked for") << QByteArray("[pages]\nturn=1\nseconds=3\nspeed=2\n") << none;
    QTest::newRow("another section") << QByteArray("[voice]\nturn=1\nseconds=3\n") << none;
    QTest::newRow("before the section") << QByteArray("turn=1\n[pages]\nseconds=3\n") << none;
    QTest::newRow("no whole number") << QByteArray("[pages]\nturn=yes\nseconds=3\n") << none;
    QTest::newRow("a line without =") << QByteArray("[pages]\nturn=1\nseconds 3\n") << none;
    QTest::newRow("empty") << QByteArray() << none;
}

void TestSectionFile::parse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(std::optional<QList<int>>, values);
    QCOMPARE(SectionFile::Parse(bytes, "pages", {"turn", "seconds"}), values);
}

void TestSectionFile::formatReadsBack()
{
    // Covers a negative number and zero, which must not be mistaken for a missing value.
    const QByteArray bytes = SectionFile::Format("voice", {{"rate", -3}, {"pitch", 0}, {"volume", 100}});
    QCOMPARE(bytes, QByteArray("[voice]\nrate=-3\npitch=0\nvolume=100\n"));
    QCOMPARE(SectionFile::Parse(bytes, "voice", {"rate", "pitch", "volume"}), std::optional(QList<int>{-3, 0, 100}));
}

// A pipe or a device in the file's place would hold up or fill the start.
void TestSectionFile::readsOnlyRegularFiles()
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("karuteo-pages.ini"));
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QCOMPARE(SectionFile::Read(pipe, "pages", {"turn"}), std::optional<QList<int>>());
    const QString device = dir.filePath(QStringLiteral("karuteo-voice.ini"));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), device));
    QCOMPARE(SectionFile::Read(device, "voice", {"rate"}), std::optional<QList<int>>());

    QFile file(dir.filePath(QStringLiteral("good.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[pages]\nturn=0\n");
    file.close();
    // An ordinary file in the same folder is read, so the empty results above come from the kind
    // of file.
    QCOMPARE(SectionFile::Read(file.fileName(), "pages", {"turn"}), std::optional(QList<int>{0}));
}

QTEST_APPLESS_MAIN(TestSectionFile)
#include "tst_sectionfile.moc"
