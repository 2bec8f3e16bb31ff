/*
 * Checks how ParseRunOptions turns a command line into run options. Each test builds an argument
 * list, hands it over with the extra options and switches that the calling program would accept,
 * and looks at either the parsed fields or the error text. The accepted extras differ from test to
 * test, so the same word can be valid in one and refused in another.
 */
#include "RunOptions.h"

#include <QTest>

#include <vector>

namespace {

// argv for ParseRunOptions, the program's name first.
class Argv {
public:
    explicit Argv(const QStringList& args)
    {
        bytes_.push_back("prog");
        for (const QString& a : args)
            bytes_.push_back(a.toLocal8Bit());
        // The pointers lead into the strings of bytes_, so they are taken only once the list is
        // complete, and bytes_ must not change afterwards.
        for (QByteArray& b : bytes_)
            pointers_.push_back(b.data());
    }
    // Counts the program's name, so an empty list gives 1.
    int argc() const { return int(pointers_.size()); }
    char** argv() { return pointers_.data(); }

private:
    std::vector<QByteArray> bytes_;
    std::vector<char*> pointers_;
};

}  // namespace

class TestRunOptions : public QObject {
    Q_OBJECT

private slots:
    void defaults();
    void everyOption();
    void labelFollowsThePlatform();
    void refused_data();
    void refused();
};

void TestRunOptions::defaults()
{
    Argv a({});
    // The extra option is declared with its default, 11, which must come back when the command
    // line does not name it. The null error pointer is accepted here.
    const auto o = ParseRunOptions(a.argc(), a.argv(), {{QStringLiteral("resets"), 11}}, {}, nullptr);
    QVERIFY(o);
    QVERIFY(!o->once);
    QCOMPARE(o->runs, 10);
    QCOMPARE(o->warmup, 1);
    QCOMPARE(o->extra.value(QStringLiteral("resets")), 11);
    QVERIFY(o->switches.isEmpty());
}

void TestRunOptions::everyOption()
{
    // --steps is given twice on purpose: the check on switches below expects it once.
    Argv a(
        {"--runs", "3", "--warmup", "0", "--label", "xcb under Xvfb", "--resets", "5", "--steps", "--once", "--steps"});
    QString error;
    const auto o =
        ParseRunOptions(a.argc(), a.argv(), {{QStringLiteral("resets"), 11}}, {QStringLiteral("steps")}, &error);
    QVERIFY2(o, qPrintable(error));
    QVERIFY(o->once);
    QCOMPARE(o->runs, 3);
    QCOMPARE(o->warmup, 0);
    QCOMPARE(o->label, QStringLiteral("xcb under Xvfb"));
    QCOMPARE(o->extra.value(QStringLiteral("resets")), 5);
    QCOMPARE(o->switches, QStringList{QStringLiteral("steps")});
}

void TestRunOptions::labelFollowsThePlatform()
{
    const QByteArray saved = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", "minimal");
    Argv a({});
    const auto o = ParseRunOptions(a.argc(), a.argv(), {}, {}, nullptr);
    // Put back before the checks, because a failing QVERIFY leaves the function at once and the
    // later tests would see the changed platform.
    qputenv("QT_QPA_PLATFORM", saved);
    QVERIFY(o);
    QCOMPARE(o->label, QStringLiteral("minimal"));
}

void TestRunOptions::refused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown option") << QStringList{"--fast"} << QStringLiteral("unknown option: --fast");
    // refused() declares no extra options, so --resets is as unknown as a misspelt one.
    QTest::newRow("another program's option")
        << QStringList{"--resets", "3"} << QStringLiteral("unknown option: --resets");
    QTest::newRow("bare word") << QStringList{"10"} << QStringLiteral("unknown argument: 10");
    QTest::newRow("no value") << QStringList{"--runs"} << QStringLiteral("--runs needs a value");
    // A switch takes no value, so the "2" after it is read as an argument of its own.
    QTest::newRow("a switch given a value") << QStringList{"--steps", "2"} << QStringLiteral("unknown argument: 2");
    QTest::newRow("no runs") << QStringList{"--runs", "0"}
                             << QStringLiteral("--runs needs a whole number of at least 1, not \"0\"");
    // Zero warm-up runs are allowed but zero runs are not, hence the different lower limits in the
    // messages.
    QTest::newRow("negative warm-up") << QStringList{"--warmup", "-1"}
                                      << QStringLiteral("--warmup needs a whole number of at least 0, not \"-1\"");
    QTest::newRow("not a number") << QStringList{"--runs", "ten"}
                                  << QStringLiteral("--runs needs a whole number of at least 1, not \"ten\"");
}

void TestRunOptions::refused()
{
    QFETCH(QStringList, args);
    Argv a(args);
    QString error;
    QVERIFY(!ParseRunOptions(a.argc(), a.argv(), {}, {QStringLiteral("steps")}, &error));
    // QTEST compares the variable with the "error" column of the current row.
    QTEST(error, "error");
}

QTEST_APPLESS_MAIN(TestRunOptions)
#include "tst_runoptions.moc"
