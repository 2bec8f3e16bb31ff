/*
 * Shows a short text with an information icon and an OK button. Call_dlg110 builds the box on the
 * stack, attaches the close-box filter and runs it through DialogRunner, turning the result into 1
 * or 0.
 */
#include "Dlg110.h"

#include "CloseBoxOnly.h"

#include "DialogRunner.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

Dlg110::Dlg110(QWidget* owner, int kind, const QString& text) : QDialog(owner)
{
    setObjectName(QStringLiteral("dlg110"));
    setWindowTitle(kind == 1 ? QStringLiteral("バージョン情報") : QStringLiteral("情報"));

    auto* icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(iconSize));
    icon->setAlignment(Qt::AlignTop);

    text_ = new QLabel(DisplayText(text), this);
    text_->setObjectName(QStringLiteral("text"));
    // Keeps characters such as "<" literal; the label would otherwise guess whether the text is
    // markup.
    text_->setTextFormat(Qt::PlainText);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(QStringLiteral("OK"));
    ok_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* body = new QHBoxLayout;
    body->setSpacing(16);
    body->addWidget(icon);
    body->addWidget(text_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString Dlg110::DisplayText(const QString& text)
{
    QString shown = text;
    // Pairs go first, or each CR LF would turn into two breaks. "A\r\nB\r\n" becomes "A\nB"; only
    // one final break is cut, so a blank line before it stays.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QChar(u'\r'), QChar(u'\n'));
    if (shown.endsWith(QChar(u'\n')))
        shown.chop(1);
    return shown;
}

int Call_dlg110(QWidget* owner, int kind, const QString& text)
{
    Dlg110 dialog(owner, kind, text);
    // Owned by the dialog, and created before Run because it acts on the Show event.
    new CloseBoxOnly(dialog);
    return DialogRunner::Run(dialog) == QDialog::Accepted ? 1 : 0;
}
