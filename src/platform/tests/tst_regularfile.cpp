/*
 * Checks that only regular files, or links to them, are read, and that no more is accepted than
 * the caller's limit. One table of file kinds is put through Refusal, Read and Reader, which must
 * all give the same message. The other two tests cover the limit, once with a file of known length
 * and once with a file whose reported size is wrong.
 */
#include "RegularFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestRegularFile : public QObject {
    Q_OBJECT
private slots:
    void refusals_data();
    void refusals();
    void readsWithinTheLimit();
    void readsNoMoreThanTheLimitPlusOne();
};

// An empty expected text means the file is accepted. PATH stands for the path under test, filled
// in at run time because the temporary folder has a new name each time. A link to a device is
// reported under the link's own path, not its target's.
void TestRegularFile::refusals_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("file") << "file" << QString();
    QTest::newRow("link to a file") << "link" << QString();
    QTest::newRow("folder") << "folder"
                            << "PATH is a folder, not a file";
    QTest::newRow("named pipe") << "fifo"
                                << "PATH is a named pipe, not a file";
    QTest::newRow("device") << "device"
                            << "/dev/zero is a device, not a file";
    QTest::newRow("link to a device") << "link-device"
                                      << "PATH is a device, not a file";
    QTest::newRow("broken link") << "broken"
                                 << "PATH is a link to nothing";
    QTest::newRow("looping link") << "loop"
                                  << "PATH is a link that loops (it leads back to itself)";
    QTest::newRow("nothing") << "none"
                             << "PATH: cannot read: No such file or directory";
}

// A pipe is never opened, so none of these can wait for a writer.
void TestRegularFile::refusals()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path =
        kind == QLatin1String("device") ? QStringLiteral("/dev/zero") : dir.filePath(QStringLiteral("stops.txt"));
    expected.replace(QStringLiteral("PATH"), path);
    // Made for every kind, as the source of the copy and the target of the good link.
    QFile file(dir.filePath(QStringLiteral("real.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("stop_id\n");
    file.close();
    if (kind == QLatin1String("file"))
        QVERIFY(QFile::copy(file.fileName(), path));
    else if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(file.fileName(), path));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("stops.txt")));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("link-device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else if (kind == QLatin1String("broken"))
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.txt")), path));
    else if (kind == QLatin1String("loop"))
        QVERIFY(QFile::link(path, path));

    // Starts as true so that Refusal has to clear it; a value left untouched would fail for every
    // kind but "none".
    bool missing = true;
    QCOMPARE(RegularFile::Refusal(path, &missing), expected);
    // A broken or looping link is refused but does not count as missing.
    QCOMPARE(missing, kind == QLatin1String("none"));
    const RegularFile::Contents read = RegularFile::Read(path, 100);
    QCOMPARE(read.error, expected);
    QCOMPARE(read.bytes, expected.isEmpty() ? QByteArray("stop_id\n") : QByteArray());
    RegularFile::Reader reader;
    QCOMPARE(reader.Open(path), expected.isEmpty());
    QCOMPARE(reader.error(), expected);
}

void TestRegularFile::readsWithinTheLimit()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(10, 'x'));
    file.close();
    RegularFile::Contents read = RegularFile::Read(path, 10);
    QVERIFY(read.ok());
    QCOMPARE(read.bytes, QByteArray(10, 'x'));
    // The limit is inclusive: 10 bytes pass a limit of 10 and fail one of 9. Too large is told by
    // its own flag, with no error text and no partial bytes.
    read = RegularFile::Read(path, 9);
    QVERIFY(read.tooLarge);
    QVERIFY(read.error.isEmpty());
    QVERIFY(read.bytes.isEmpty());
}

// /proc files say they are 0 bytes long and are regular files: the size
// the file system gives cannot be trusted, the bytes read can.
void TestRegularFile::readsNoMoreThanTheLimitPlusOne()
{
    const QString path = QStringLiteral("/proc/self/maps");
    // Confirms the premise first: if the size were reported truly, the rest would prove nothing.
    QCOMPARE(QFileInfo(path).size(), 0);
    const RegularFile::Contents read = RegularFile::Read(path, 16);
    QVERIFY(read.tooLarge);
    // With room for 1048576 bytes the content does come back, so the reader cannot have relied on
    // the size of 0.
    QVERIFY(RegularFile::Read(path, 1 << 20).bytes.size() > 16);
}

QTEST_GUILESS_MAIN(TestRegularFile)
#include "tst_regularfile.moc"
