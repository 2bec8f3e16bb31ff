#pragma once

// The whole program on fakes of its outside world, for the end-to-end tests:
// a clock that stands still and skips its pauses, media commands that are
// only recorded, no speech, and a settings file in a folder of its own. The
// windows are the real ones, driven by clicks, and what they show is checked
// against pictures drawn here by the same controls on their own.

#include "BoardLayout.h"
#include "BuiltinPanel.h"
#include "ChimeiCtl_DX.h"
#include "ColorRef.h"
#include "DialogRunner.h"
#include "Dlg100.h"
#include "Dlg111.h"
#include "FakeClock.h"
#include "JapaneseFonts.h"
#include "KaruteoApp.h"
#include "RecordingMedia.h"
#include "Settings.h"
#include "SpeechEngine.h"
#include "Tav_Degit.h"
#include "frmOption.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace AppTest {

// The sample folder the build makes: routes 3, 12 and 101, their
// announcement files, sounds and ticket plug-ins.
inline QString SampleFolder()
{
    return QStringLiteral(KARUTEO_BINARY_DIR "/data/sample");
}

struct Harness {
    Harness()
    {
        config.clock = &clock;
        config.media = &media;
        config.speech = [] { return std::unique_ptr<SpeechEngine>(); };
        config.settingsPath = dir.filePath(QStringLiteral("karuteo.in4"));
        config.messages = [this](const BoardMessage& m) { messages << m; };
        config.endProgram = [this] { ++ended; };
    }

    QString SettingsPath() const { return config.settingsPath; }

    QTemporaryDir dir;
    FakeClock clock;  // 1 April 2024, 09:05:30 for as long as the test runs
    RecordingMedia media;
    KaruteoApp::Config config;
    QList<BoardMessage> messages;
    int ended = 0;
};

// A control of a window by its name, as assistive tools find it.
template <typename T = QAbstractButton>
T* Control(QWidget& window, const QString& name)
{
    T* control = window.findChild<T*>(name);
    if (!control)
        qWarning() << "no control" << name;
    return control;
}

// A left click where a user would put it: the middle of a button, the box or
// circle of a check box or option button.
inline void Click(QAbstractButton* button)
{
    QPoint at = button->rect().center();
    QStyleOptionButton option;
    option.initFrom(button);
    if (qobject_cast<QCheckBox*>(button))
        at = button->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, button).center();
    else if (qobject_cast<QRadioButton*>(button))
        at = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button).center();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
}

// Text entered into a text box the way an input method commits it, so that
// any characters arrive, Japanese ones included.
inline void TypeText(QWidget* box, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(box, &event);
}

// The user at the dialogs the program opens: what to do in the options
// dialog before pressing its OK, and the colours, files, dates and digit
// formats to choose in the pickers, in the order they open. Message boxes
// are answered Yes where they ask, OK where they tell, and kept.
struct Answers {
    std::function<void(frmOption&)> options;
    QList<QColor> colors;
    // Set among the colour picker's custom colours at the next colour chosen.
    QMap<int, QColor> customColors;
    QStringList files;
    QList<QDate> dates;
    QList<CellFormat> formats;
    QStringList messages;
    QStringList unanswered;

    int operator()(QDialog& dialog)
    {
        if (auto* optionsDialog = qobject_cast<frmOption*>(&dialog)) {
            optionsDialog->show();
            if (options)
                options(*optionsDialog);
            QTest::mouseClick(optionsDialog->Command4, Qt::LeftButton);
            return optionsDialog->result();
        }
        if (auto* picker = qobject_cast<QColorDialog*>(&dialog)) {
            if (colors.isEmpty())
                return Refuse(dialog);
            picker->setCurrentColor(colors.takeFirst());
            for (auto it = customColors.cbegin(); it != customColors.cend(); ++it)
                QColorDialog::setCustomColor(it.key(), it.value());
            customColors.clear();
            picker->accept();
            return picker->result();
        }
        if (auto* chooser = qobject_cast<QFileDialog*>(&dialog)) {
            if (files.isEmpty())
                return Refuse(dialog);
            chooser->selectFile(files.takeFirst());
            static_cast<QDialog*>(chooser)->accept();
            return chooser->result();
        }
        if (auto* datePicker = qobject_cast<Dlg111*>(&dialog)) {
            if (dates.isEmpty())
                return Refuse(dialog);
            datePicker->calendar()->setSelectedDate(dates.takeFirst());
            datePicker->okButton()->click();
            return datePicker->result();
        }
        if (auto* format = qobject_cast<Dlg100*>(&dialog)) {
            if (formats.isEmpty())
                return Refuse(dialog);
            const CellFormat chosen = formats.takeFirst();
            format->zeroModeButton(chosen.ZeroMode)->click();
            format->shiftBox()->setValue(chosen.Shift);
            format->fillZeroBox()->setValue(chosen.FillZero);
            format->okButton()->click();
            return format->result();
        }
        if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
            messages << box->text();
            QAbstractButton* button = box->button(QMessageBox::Yes);
            if (!button)
                button = box->button(QMessageBox::Ok);
            if (button)
                button->click();
            return box->result();
        }
        return Refuse(dialog);
    }

private:
    int Refuse(QDialog& dialog)
    {
        unanswered << dialog.metaObject()->className();
        dialog.reject();
        return dialog.result();
    }
};

// Answers for as long as it lives.
class Answering {
public:
    explicit Answering(Answers& answers) : scoped_([&answers](QDialog& dialog) { return answers(dialog); }) {}

private:
    DialogRunner::Scoped scoped_;
};

inline int AnswerYes(QDialog& dialog)
{
    auto& box = static_cast<QMessageBox&>(dialog);
    box.button(QMessageBox::Yes)->click();
    return box.result();
}

// The window as it is drawn now, in logical pixels.
inline QImage Picture(QWidget& window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Colours a board shows without a settings file: the options' design values.
struct CellColors {
    quint32 back = 0x808080;
    quint32 unlit = 0x969696;
    quint32 lit = 0x72D2F8;
};

// A fare cell (four digits of Tav_DegitB) showing `value` in the default
// digit format.
inline QImage CellPicture(const QVariant& value, const CellColors& colors = {})
{
    Tav_Degit cell;
    cell.SetDegitStyle(1);
    cell.SetKeta(4);
    cell.SetBackColor(colors.back);
    cell.SetBaseForeColor(colors.unlit);
    cell.SetDegitForeColor(colors.lit);
    cell.SetValue(value);
    return cell.Picture();
}

// A fare cell lit as "8888" by the lamp test, or dark.
inline QImage LampPicture(bool lit, const CellColors& colors = {})
{
    Tav_Degit cell;
    cell.SetDegitStyle(1);
    cell.SetKeta(4);
    cell.SetBackColor(colors.back);
    cell.SetBaseForeColor(colors.unlit);
    cell.SetDegitForeColor(colors.lit);
    cell.ResetDegit(lit);
    return cell.Picture();
}

// The strip's settings without a settings file: the options' design
// colours and lists without a selection.
struct StripLook {
    quint32 back = 0x808080;
    quint32 fore = 0x00FFFF;
    qint16 fontMode = -1;
    bool fontBold = false;
    qint16 tsugiwaMode = -1;
    quint32 tsugiwaColor = 0x00FFFF;
    qint16 tsugiwaFontMode = -1;
    bool tsugiwaBold = false;
};

// The strip showing `name` with `tsugiwaMode`, in its still position.
inline QImage StripPicture(const QString& name, qint16 tsugiwaMode, const StripLook& look = {})
{
    ChimeiCtl_DX strip;
    strip.SetBackColor(look.back);
    strip.SetForeColor(look.fore);
    strip.SetFontMode(look.fontMode);
    strip.SetFontBold(look.fontBold);
    strip.SetTsugiwaColor(look.tsugiwaColor);
    strip.SetTsugiwaFontMode(look.tsugiwaFontMode);
    strip.SetTsugiwaBold(look.tsugiwaBold);
    strip.SetTsugiwaMode(tsugiwaMode);
    strip.SetChimei(name);
    return strip.StillPicture();
}

// A ticket-number label: its caption in bold "ＭＳ Ｐゴシック" of 16 pixels,
// centred at the top of its box over the built-in panel.
inline QImage LabelPicture(int label, const QString& caption, quint32 color)
{
    const QRect box = BoardLayout::ticketLabel(label);
    QImage picture = BuiltinPanelImage().copy(box).convertToFormat(QImage::Format_RGB32);
    QFont font(JapaneseFonts::PGothic());
    font.setPixelSize(16);
    font.setBold(true);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(ColorRef::ToQColor(color));
    painter.drawText(QRect(QPoint(0, 0), box.size()), Qt::AlignHCenter | Qt::AlignTop, caption);
    return picture;
}

// How many pixels of `area` have `colour`.
inline int CountColour(const QImage& image, const QRect& area, QRgb colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

}  // namespace AppTest
