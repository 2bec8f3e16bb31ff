#include "FirstPaintApplication.h"
#include "SeparateRuns.h"

#include <QPainter>
#include <QTest>

namespace {

// Stands for the board window: the one window whose first paint counts.
class Board : public QWidget {
    Q_OBJECT

public:
    Board()
    {
        resize(60, 40);
        child.setParent(this);
        child.setGeometry(10, 10, 20, 20);
    }
    int paints = 0;
    QWidget child;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        QPainter(this).fillRect(rect(), Qt::darkGray);
    }
};

FirstPaintApplication* application = nullptr;

}  // namespace

class TestFirstPaint : public QObject {
    Q_OBJECT

private slots:
    void onlyTheTargetCounts();
};

void TestFirstPaint::onlyTheTargetCounts()
{
    int calls = 0;
    Board board;
    int boardPaintsAtTheReading = -1;
    application->onFirstPaint = [&] {
        ++calls;
        boardPaintsAtTheReading = board.paints;
    };

    // Another window, and the board's own child, paint without counting.
    QWidget other;
    other.resize(50, 50);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    other.repaint();
    QVERIFY(!application->painted());
    QCOMPARE(application->paintNs(), qint64(0));

    const qint64 shown = MonotonicNs();
    board.show();
    QVERIFY(QTest::qWaitFor([] { return application->painted(); }));
    QCOMPARE(calls, 1);
    // Read after the board's paintEvent had run, not before it.
    QCOMPARE(boardPaintsAtTheReading, 1);
    QVERIFY(application->paintNs() >= shown);
    QVERIFY(application->paintNs() <= MonotonicNs());

    // Later paints change nothing.
    const qint64 first = application->paintNs();
    board.repaint();
    QCOMPARE(board.paints, 2);
    QCOMPARE(calls, 1);
    QCOMPARE(application->paintNs(), first);
}

int main(int argc, char** argv)
{
    FirstPaintApplication app(argc, argv, [](QObject* o) { return qobject_cast<Board*>(o) != nullptr; });
    application = &app;
    TestFirstPaint test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_firstpaint.moc"
