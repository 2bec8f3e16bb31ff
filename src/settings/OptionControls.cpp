/*
 * Builds the dialog's controls in one way: create under the parent, name, then place from twips.
 * The parent owns each control, and the returned pointer is for the caller's use. Group and
 * SetOptionValue belong together: the first puts option buttons in an exclusive group, the second
 * relies on that group to clear a selection.
 */
#include "OptionControls.h"

#include "ColorButton.h"
#include "GapCheckBox.h"
#include "Twips.h"
#include "WrapLabel.h"
#include "WrapRadioButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace OptionControls {

// Indexed("Text2", 1) gives "Text2_1".
QString Indexed(const char* name, int index)
{
    return QString::fromLatin1(name) + QLatin1Char('_') + QString::number(index);
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h)
{
    // A negative width means no size was given; h is then ignored and the plain label fits itself
    // to its caption.
    if (w < 0) {
        auto* label = Named(new QLabel(caption, parent), name);
        label->adjustSize();
        label->move(TwipsToPixels(x), TwipsToPixels(y));
        return label;
    }
    auto* label = Named(new WrapLabel(caption, parent), name);
    label->setGeometry(TwipsRect(x, y, w, h));
    return label;
}

QGroupBox* MakeFrame(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h)
{
    auto* frame = Named(new QGroupBox(caption, parent), name);
    frame->setGeometry(TwipsRect(x, y, w, h));
    return frame;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h)
{
    auto* button = Named(new QPushButton(caption, parent), name);
    // In a dialog a push button is auto-default, so Enter could press it while it has the focus;
    // this turns that off.
    button->setAutoDefault(false);
    button->setGeometry(TwipsRect(x, y, w, h));
    return button;
}

ColorButton* MakeColorButton(QWidget* parent, const QString& name, quint32 color, int x, int y, int w, int h)
{
    auto* button = Named(new ColorButton(parent), name);
    button->setAutoDefault(false);
    button->SetColor(color);
    button->setGeometry(TwipsRect(x, y, w, h));
    return button;
}

QLineEdit* MakeText(QWidget* parent, const QString& name, int x, int y, int w, int h)
{
    auto* text = Named(new QLineEdit(parent), name);
    text->setGeometry(TwipsRect(x, y, w, h));
    return text;
}

QCheckBox* MakeCheck(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h)
{
    auto* check = Named(new QCheckBox(caption, parent), name);
    check->setGeometry(TwipsRect(x, y, w, h));
    return check;
}

GapCheckBox* MakeGapCheck(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h)
{
    auto* check = Named(new GapCheckBox(caption, parent), name);
    check->setGeometry(TwipsRect(x, y, w, h));
    return check;
}

QRadioButton* MakeOption(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h)
{
    auto* option = Named(new QRadioButton(caption, parent), name);
    // As in MakeLabel, a negative width lets the button take its own size.
    if (w < 0) {
        option->adjustSize();
        option->move(TwipsToPixels(x), TwipsToPixels(y));
    } else {
        option->setGeometry(TwipsRect(x, y, w, h));
    }
    return option;
}

QRadioButton* MakeWrapOption(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h)
{
    auto* option = Named(new WrapRadioButton(caption, parent), name);
    option->setGeometry(TwipsRect(x, y, w, h));
    return option;
}

QComboBox* MakeList(QWidget* parent, const QString& name, int x, int y, int w, int h, const QStringList& items)
{
    auto* combo = Named(new QComboBox(parent), name);
    combo->setGeometry(TwipsRect(x, y, w, h));
    combo->addItems(items);
    // Adding items to an empty combo box selects the first one, so the selection is cleared
    // afterwards; the list starts at -1, no selection.
    combo->setCurrentIndex(-1);
    return combo;
}

// Numbers(3) gives "1", "2", "3", so position n - 1 holds n; a last below 1 gives an empty list.
QStringList Numbers(int last)
{
    QStringList items;
    for (int n = 1; n <= last; ++n)
        items << QString::number(n);
    return items;
}

void SetOptionValue(QRadioButton* option, bool selected)
{
    // With nothing to change, the button and its group are left alone and no toggled signal is
    // sent.
    if (option->isChecked() == selected)
        return;
    if (selected) {
        option->setChecked(true);
        return;
    }
    // Clearing needs the group, so the button must have been through Group first; group() is null
    // otherwise.
    QButtonGroup* group = option->group();
    // An exclusive group ignores setChecked(false) on its selected button. Exclusivity is lifted
    // just for that call, and turning it on again selects nothing.
    group->setExclusive(false);
    option->setChecked(false);
    group->setExclusive(true);
}

void Group(QObject* owner, std::initializer_list<QRadioButton*> options)
{
    // The owner deletes the group, while the buttons stay with their own parents. A QButtonGroup
    // is exclusive from the start.
    auto* group = new QButtonGroup(owner);
    for (QRadioButton* option : options)
        group->addButton(option);
}

QString Filter(std::initializer_list<const char*> parts)
{
    QString filter;
    for (const char* part : parts) {
        filter += QString::fromUtf8(part);
        filter += QChar(0);
    }
    // The second NUL in a row ends the list: "Text", "*.txt" becomes Text NUL *.txt NUL NUL. The
    // string has NULs inside, so its length must come from size(), not from the first NUL.
    filter += QChar(0);
    return filter;
}

}  // namespace OptionControls
