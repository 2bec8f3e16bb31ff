#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

class ColorButton;
class GapCheckBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QRadioButton;
class QWidget;

// The makers of the options dialog's controls: each names its control and
// places it, given in twips as the pages were laid out.
namespace OptionControls {

QString Indexed(const char* name, int index);

template <typename W>
W* Named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// A label of the given size wraps its caption; one without a size takes the
// size of its caption.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w = -1, int h = -1);

QGroupBox* MakeFrame(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h);

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h);

ColorButton* MakeColorButton(QWidget* parent, const QString& name, quint32 color, int x, int y, int w, int h);

QLineEdit* MakeText(QWidget* parent, const QString& name, int x, int y, int w, int h);

QCheckBox* MakeCheck(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h);

GapCheckBox* MakeGapCheck(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h);

QRadioButton* MakeOption(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w = -1,
                         int h = -1);

QRadioButton* MakeWrapOption(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h);

QComboBox* MakeList(QWidget* parent, const QString& name, int x, int y, int w, int h, const QStringList& items);

QStringList Numbers(int last);

// Option buttons as the original's: setting one selects it and clears the
// others of its frame; clearing the selected one leaves its frame without a
// selection, which an exclusive group alone would refuse.
void SetOptionValue(QRadioButton* option, bool selected);

// One group per frame, as the frames grouped their option buttons.
void Group(QObject* owner, std::initializer_list<QRadioButton*> options);

// Fills the picker's NUL-separated filter from description/pattern pairs.
QString Filter(std::initializer_list<const char*> parts);

}  // namespace OptionControls
