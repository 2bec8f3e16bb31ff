#include "BuiltinPanel.h"
#include "StartupFonts.h"

#include <QApplication>
#include <QTest>

#include <optional>

// Made as the programs make it: the fonts' thread begun before the
// application object, the panel drawn on it.
class TestStartupFonts : public QObject {
    Q_OBJECT
private slots:
    void panelDrawnBesideIsTheSame();
};

void TestStartupFonts::panelDrawnBesideIsTheSame()
{
    // BuiltinPanelImage() was drawn on the fonts' thread before this runs.
    QCOMPARE(BuiltinPanelImage(), RenderBuiltinPanel());
}

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::optional<QApplication> made;
    std::optional<StartupFonts> fonts;
    fonts.emplace();
    QApplication& application = made.emplace(argc, argv);
    fonts->ApplicationMade();
    fonts.reset();
    TestStartupFonts test;
    return QTest::qExec(&test, application.arguments());
}

#include "tst_startupfonts.moc"
