#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget board;
    board.setWindowFlags(Qt::FramelessWindowHint);
    board.setFixedSize(621, 267);
    board.setStyleSheet(QStringLiteral("background: black;"));
    board.show();
    return app.exec();
}
