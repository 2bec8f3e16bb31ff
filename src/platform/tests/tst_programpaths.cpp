/*
 * Checks where the program keeps its settings: in a file beside the executable, or in a folder
 * below the user's configuration root. The two table-driven tests hand over every input as text,
 * so paths such as /usr/bin are just examples there. The next group makes real temporary folders
 * and files to see when a program folder counts as usable. The last two tests ask for the paths of
 * the running test program itself; they skip on opposite answers to the same question, so one run
 * shows one of the two outcomes.
 */
#include "ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// Qt Test runs the private slots as tests, and a slot whose name ends in _data fills the table for
// the slot of the same name without that ending.
class TestProgramPaths : public QObject {
    Q_OBJECT
private slots:
    void settingsFilePathFor_data();
    void settingsFilePathFor();
    void isInstalledFolder_data();
    void isInstalledFolder();
    void installedFolderNeverHoldsSettingsEvenWhenWritable();
    void usableFolder();
    void missingFolderIsNotUsable();
    void fileIsNotAFolder();
    void readOnlyFolderIsNotUsable();
    void readOnlySettingsFileIsNotUsable();
    void programBaseName();
    void settingsBesideProgramInBuildFolder();
    void settingsInConfigFolderWhenProgramFolderIsReadOnly();
};

// The base name decides the file name alone: beside the program the result is folder/baseName.in4,
// otherwise configRoot/karuteo/baseName.in4. A program renamed to karuteo-night therefore shares
// the karuteo folder but has its own karuteo-night.in4 in it.
void TestProgramPaths::settingsFilePathFor_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<bool>("besideProgram");
    QTest::addColumn<QString>("configRoot");
    QTest::addColumn<QString>("expected");

    QTest::newRow("own folder: beside the program") << "/home/u/karuteo/build/bin"
                                                    << "karuteo" << true << "/home/u/.config"
                                                    << "/home/u/karuteo/build/bin/karuteo.in4";
    QTest::newRow("renamed program keeps its own name") << "/home/u/bin"
                                                        << "B123" << true << "/home/u/.config"
                                                        << "/home/u/bin/B123.in4";
    QTest::newRow("installed: configuration folder") << "/usr/bin"
                                                     << "karuteo" << false << "/home/u/.config"
                                                     << "/home/u/.config/karuteo/karuteo.in4";
    QTest::newRow("installed, renamed: same folder, own name") << "/usr/bin"
                                                               << "karuteo-night" << false << "/home/u/.config"
                                                               << "/home/u/.config/karuteo/karuteo-night.in4";
    // The comparison is of exact text, so a root ending in a slash must not lead to a doubled one
    // before karuteo.
    QTest::newRow("configuration root with trailing slash") << "/usr/bin"
                                                            << "karuteo" << false << "/root/.config/"
                                                            << "/root/.config/karuteo/karuteo.in4";
    // The flag is false here, yet with no root to build on the path falls back to the program's
    // folder.
    QTest::newRow("no configuration folder known: beside the program")
        << "/usr/bin"
        << "karuteo" << false << QString() << "/usr/bin/karuteo.in4";
}

void TestProgramPaths::settingsFilePathFor()
{
    QFETCH(QString, folder);
    QFETCH(QString, baseName);
    QFETCH(bool, besideProgram);
    QFETCH(QString, configRoot);
    QFETCH(QString, expected);
    QCOMPARE(ProgramPaths::SettingsFilePathFor(folder, baseName, besideProgram, configRoot), expected);
}

// A folder counts as installed when it is the install folder given as the second argument or one
// of the system's program folders. Whole cleaned paths have to match; lying below such a folder,
// above it or merely sharing its first letters is not enough.
void TestProgramPaths::isInstalledFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("installBinDir");
    QTest::addColumn<bool>("installed");

    QTest::newRow("package: /usr/bin") << "/usr/bin"
                                       << "/usr/local/bin" << true;
    QTest::newRow("make install: the build's install folder") << "/opt/karuteo/bin"
                                                              << "/opt/karuteo/bin" << true;
    QTest::newRow("install folder written with a trailing slash") << "/opt/karuteo/bin"
                                                                  << "/opt/karuteo/bin/" << true;
    QTest::newRow("system folder, another prefix built in") << "/usr/local/bin"
                                                            << "/opt/karuteo/bin" << true;
    QTest::newRow("/bin") << "/bin"
                          << "/usr/bin" << true;
    QTest::newRow("/usr/games") << "/usr/games"
                                << "/usr/bin" << true;
    // Cleaned, this is /usr/bin. The install folder given is a different one, so the match has to
    // come from the system folders after the ".." is resolved.
    QTest::newRow("uncleaned path to /usr/bin") << "/usr/lib/../bin"
                                                << "/usr/local/bin" << true;
    QTest::newRow("build tree") << "/home/u/karuteo/build/bin"
                                << "/usr/local/bin" << false;
    QTest::newRow("unpacked copy") << "/home/u/karuteo-4.0.0"
                                   << "/usr/local/bin" << false;
    QTest::newRow("build tree below /usr") << "/usr/src/karuteo/build/bin"
                                           << "/usr/local/bin" << false;
    // A plain starts-with test would take this for /usr/bin.
    QTest::newRow("a name that only starts like /usr/bin") << "/usr/binaries"
                                                           << "/usr/local/bin" << false;
    // The parent of the install folder is not itself installed to.
    QTest::newRow("the prefix itself") << "/opt/karuteo"
                                       << "/opt/karuteo/bin" << false;
    QTest::newRow("no install folder built in") << "/home/u/bin" << QString() << false;
}

void TestProgramPaths::isInstalledFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, installBinDir);
    QFETCH(bool, installed);
    QCOMPARE(ProgramPaths::IsInstalledFolder(folder, installBinDir), installed);
}

// The superuser can write anywhere; an installed program must still not
// leave its settings in the folder it is installed to.
void TestProgramPaths::installedFolderNeverHoldsSettingsEvenWhenWritable()
{
    QTemporaryDir bin;
    QTemporaryDir elsewhere;
    QVERIFY(bin.isValid() && elsewhere.isValid());
    const QString base = QStringLiteral("karuteo");
    // Shows first that the folder is usable, so that the refusal further down can only come from
    // its being the install folder.
    QVERIFY(ProgramPaths::ProgramFolderUsable(bin.path(), base));
    QVERIFY(ProgramPaths::SettingsBesideProgram(bin.path(), base, elsewhere.path()));
    // The same folder as before, now also passed as the install folder: that alone turns the
    // answer round.
    QVERIFY(!ProgramPaths::SettingsBesideProgram(bin.path(), base, bin.path()));
    // Not installed, but not usable either: the configuration folder as before.
    QVERIFY(!ProgramPaths::SettingsBesideProgram(bin.filePath(QStringLiteral("gone")), base, elsewhere.path()));
}

// A folder is usable both before the first save, when it holds no settings file, and afterwards,
// when it holds a writable one.
void TestProgramPaths::usableFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(ProgramPaths::ProgramFolderUsable(dir.path(), QStringLiteral("karuteo")));

    QFile settings(dir.filePath(QStringLiteral("karuteo.in4")));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.close();
    QVERIFY(ProgramPaths::ProgramFolderUsable(dir.path(), QStringLiteral("karuteo")));
}

void TestProgramPaths::missingFolderIsNotUsable()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(!ProgramPaths::ProgramFolderUsable(dir.filePath(QStringLiteral("gone")), QStringLiteral("karuteo")));
}

// The owner may write to this file, so a check of write permission alone would accept it; the path
// must also be a folder.
void TestProgramPaths::fileIsNotAFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("karuteo"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(!ProgramPaths::ProgramFolderUsable(file, QStringLiteral("karuteo")));
}

// The superuser may write anywhere, so these two can only be seen failing
// under an ordinary account.
void TestProgramPaths::readOnlyFolderIsNotUsable()
{
    // The effective user decides what may be written, so that is the one asked for, not the real
    // user.
    if (geteuid() == 0)
        QSKIP("the superuser can write to a read-only folder");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Reading and entering stay allowed; just the right to create files in the folder is taken
    // away.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    const bool usable = ProgramPaths::ProgramFolderUsable(dir.path(), QStringLiteral("karuteo"));
    // The answer is kept in a variable and the write permission given back before the check,
    // because a failing QVERIFY leaves the function at once.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!usable);
}

void TestProgramPaths::readOnlySettingsFileIsNotUsable()
{
    if (geteuid() == 0)
        QSKIP("the superuser can write to a read-only file");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile settings(dir.filePath(QStringLiteral("karuteo.in4")));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.close();
    // The folder itself stays writable, so the refusal below is due to the file alone.
    QVERIFY(settings.setPermissions(QFile::ReadOwner));
    QVERIFY(!ProgramPaths::ProgramFolderUsable(dir.path(), QStringLiteral("karuteo")));
    // Another program's settings file does not matter.
    QVERIFY(ProgramPaths::ProgramFolderUsable(dir.path(), QStringLiteral("karuteo-night")));
}

void TestProgramPaths::programBaseName()
{
    // The expected name is that of this test's own executable, so renaming the build target breaks
    // this test and the two after it.
    QCOMPARE(ProgramPaths::ProgramBaseName(), QStringLiteral("tst_programpaths"));
}

void TestProgramPaths::settingsBesideProgramInBuildFolder()
{
    if (!QFileInfo(QCoreApplication::applicationDirPath()).isWritable())
        QSKIP("the test's own folder is not writable by this account");
    const QString expected = QCoreApplication::applicationDirPath() + QStringLiteral("/tst_programpaths.in4");
    // Reading and writing must agree on the path, or saved settings would not be found at the next
    // start.
    QCOMPARE(ProgramPaths::SettingsFilePath(), expected);
    QCOMPARE(ProgramPaths::SettingsFilePathForWriting(), expected);
    QVERIFY(!QFileInfo::exists(expected));  // only the folder is prepared, never the file
}

// Seen only under an account that cannot write to the test's folder, as an
// installed program cannot write to /usr/bin.
void TestProgramPaths::settingsInConfigFolderWhenProgramFolderIsReadOnly()
{
    if (QFileInfo(QCoreApplication::applicationDirPath()).isWritable())
        QSKIP("the test's own folder is writable by this account");
    QTemporaryDir config;
    QVERIFY(config.isValid());
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    // Set before either path is asked for, so that the configuration root is the temporary folder
    // and not the account's own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const QString expected = config.path() + QStringLiteral("/karuteo/tst_programpaths.in4");
    // All results are gathered before the first check, since a failing check returns at once and
    // would leave the variable pointing at the temporary folder.
    const QString reading = ProgramPaths::SettingsFilePath();
    // Looked up between the two calls on purpose: asking for the path to read must not create the
    // folder, while asking for the path to write must.
    const bool folderBeforeWriting = QFileInfo::exists(config.path() + QStringLiteral("/karuteo"));
    const QString writing = ProgramPaths::SettingsFilePathForWriting();
    qputenv("XDG_CONFIG_HOME", saved);
    QCOMPARE(reading, expected);
    QVERIFY(!folderBeforeWriting);
    QCOMPARE(writing, expected);
    QVERIFY(QFileInfo(config.path() + QStringLiteral("/karuteo")).isDir());
    QVERIFY(!QFileInfo::exists(expected));
}

// This main makes a QCoreApplication without a display; applicationDirPath() needs that object.
QTEST_GUILESS_MAIN(TestProgramPaths)
#include "tst_programpaths.moc"
