/*
 * Checks how FileLookup finds a file whose name differs in case from the one asked for, and how it
 * ends a folder path with a slash. Resolve is tried against real files in a temporary folder,
 * while WithTrailingSlash works on the string alone.
 */
#include "FileLookup.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestFileLookup : public QObject {
    Q_OBJECT
private slots:
    void resolve();
    void trailingSlash_data();
    void trailingSlash();
};

void TestFileLookup::resolve()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The two names that differ only in case need a case-sensitive file system to exist side by
    // side.
    for (const char* name : {"12Tp.csv", "3.hy3", "3.HY3"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QString base = dir.path() + u'/';
    // The result carries the spelling found on disk, 12Tp.csv, not the one asked for.
    QCOMPARE(FileLookup::Resolve(base + QStringLiteral("12tp.csv")), base + QStringLiteral("12Tp.csv"));
    QCOMPARE(FileLookup::Resolve(base + QStringLiteral("3.HY3")), base + QStringLiteral("3.HY3"));  // exact name first
    QCOMPARE(FileLookup::Resolve(base + QStringLiteral("3.hy3")), base + QStringLiteral("3.hy3"));
    // With no match, in an existing folder or a missing one, the path comes back as it was given.
    QCOMPARE(FileLookup::Resolve(base + QStringLiteral("99.hy3")), base + QStringLiteral("99.hy3"));
    QCOMPARE(FileLookup::Resolve(base + QStringLiteral("nodir/12tp.csv")), base + QStringLiteral("nodir/12tp.csv"));
}

void TestFileLookup::trailingSlash_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    // Adding a slash to an empty folder would turn it into "/", the root folder.
    QTest::newRow("empty stays empty") << QString() << QString();
    QTest::newRow("appended") << QStringLiteral("/data") << QStringLiteral("/data/");
    QTest::newRow("kept") << QStringLiteral("/data/") << QStringLiteral("/data/");
}

void TestFileLookup::trailingSlash()
{
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    QCOMPARE(FileLookup::WithTrailingSlash(folder), expected);
}

QTEST_APPLESS_MAIN(TestFileLookup)
#include "tst_filelookup.moc"
