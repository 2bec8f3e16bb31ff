/*
 * Blocks in a modal box until the operator closes it.
 */
#include "BoardMessage.h"

void ShowBoardMessage(QWidget* parent, const BoardMessage& message)
{
    QMessageBox box(message.icon, message.title, message.text, QMessageBox::Ok, parent);
    box.exec();
}
