/*
 * Lets the user tune the engine's voice by ear. The sliders hold the values being chosen, and the
 * engine learns of them at a trial or at OK, not while a slider moves. As a trial changes the live
 * engine, the settings it had at opening are kept and put back on cancel. Install hooks the dialog
 * into the engine, which opens it through ShowAdjustDialog; after it closes, the engine's settings
 * are the result, whichever way it was closed.
 */
#include "VoiceAdjustDialog.h"

#include "JapaneseSpeech.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// Ticks and page steps are both five single steps: for the rate, step 5 gives 25, so ticks fall at
// 50, 75 and so on up to 200. The step guides keys and mouse only; setValue still takes a value
// between steps, such as 151.
QSlider* MakeSlider(const QString& name, int minimum, int maximum, int step, QWidget* parent)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(name);
    slider->setRange(minimum, maximum);
    slider->setSingleStep(step);
    slider->setPageStep(step * 5);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(step * 5);
    slider->setMinimumWidth(240);
    return slider;
}

QLabel* MakeValueLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for the widest text a label shows, so the sliders do not shift as the number of digits
    // changes.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("200%")) + 8);
    return label;
}

}  // namespace

VoiceAdjustDialog::VoiceAdjustDialog(JapaneseSpeech& speech, const QString& title, QWidget* parent)
    : QDialog(parent),
      engine(speech),
      original(speech.Settings())
{
    setObjectName(QStringLiteral("frmVoiceAdjust"));
    setWindowTitle(title);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    sldRate = MakeSlider(QStringLiteral("sldRate"), 50, 200, 5, this);
    sldPitch = MakeSlider(QStringLiteral("sldPitch"), 0, 100, 2, this);
    sldVolume = MakeSlider(QStringLiteral("sldVolume"), 0, 100, 5, this);
    lblRate = MakeValueLabel(QStringLiteral("lblRate"), this);
    lblPitch = MakeValueLabel(QStringLiteral("lblPitch"), this);
    lblVolume = MakeValueLabel(QStringLiteral("lblVolume"), this);

    auto* grid = new QGridLayout;
    const struct {
        const char16_t* caption;
        QSlider* slider;
        QLabel* value;
    } rows[] = {
        {u"速さ(&S)：", sldRate, lblRate}, {u"高さ(&P)：", sldPitch, lblPitch}, {u"音量(&V)：", sldVolume, lblVolume}};
    int row = 0;
    for (const auto& r : rows) {
        auto* caption = new QLabel(QString::fromUtf16(r.caption), this);
        caption->setBuddy(r.slider);
        grid->addWidget(caption, row, 0);
        grid->addWidget(r.slider, row, 1);
        grid->addWidget(r.value, row, 2);
        // Any slider refreshes all three labels, so one slot without arguments serves every row.
        connect(r.slider, &QSlider::valueChanged, this, &VoiceAdjustDialog::ShowValues);
        ++row;
    }

    cmdTrial = new QPushButton(QStringLiteral("試聴(&T)"), this);
    cmdTrial->setObjectName(QStringLiteral("cmdTrial"));
    cmdTrial->setToolTip(QStringLiteral("この設定で放送の例文を読み上げます"));
    cmdDefault = new QPushButton(QStringLiteral("標準に戻す(&D)"), this);
    cmdDefault->setObjectName(QStringLiteral("cmdDefault"));
    connect(cmdTrial, &QPushButton::clicked, this, &VoiceAdjustDialog::Trial);
    // Moves the sliders alone: the engine keeps its settings until a trial or OK, and cancel still
    // returns to those from the opening.
    connect(cmdDefault, &QPushButton::clicked, this, [this] { SetChosen(VoiceSettings{}); });

    auto* buttons = new QDialogButtonBox(this);
    cmdOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // The action and reset roles do not close the dialog, unlike the accept and reject roles of OK
    // and cancel.
    buttons->addButton(cmdTrial, QDialogButtonBox::ActionRole);
    buttons->addButton(cmdDefault, QDialogButtonBox::ResetRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Comes last, as it needs the sliders and labels to exist.
    SetChosen(original);
}

VoiceSettings VoiceAdjustDialog::Chosen() const
{
    return {sldRate->value(), sldPitch->value(), sldVolume->value()};
}

void VoiceAdjustDialog::SetChosen(const VoiceSettings& settings)
{
    const VoiceSettings s = settings.Bounded();
    sldRate->setValue(s.rate);
    sldPitch->setValue(s.pitch);
    sldVolume->setValue(s.volume);
    // A slider sends valueChanged only when its value changes. With 50, 0 and 0 the new sliders
    // already stand at their minimums, so without this call the labels would stay empty.
    ShowValues();
}

void VoiceAdjustDialog::ShowValues()
{
    lblRate->setText(QStringLiteral("%1%").arg(sldRate->value()));
    lblPitch->setText(QString::number(sldPitch->value()));
    lblVolume->setText(QStringLiteral("%1%").arg(sldVolume->value()));
}

void VoiceAdjustDialog::Trial()
{
    // Settings go first because Speak synthesises with those the engine holds at that moment.
    // Speak also halts the line before, so repeated trials do not overlap.
    engine.SetSettings(Chosen());
    engine.Speak(kTrialLine);
}

void VoiceAdjustDialog::accept()
{
    // Needed even after a trial, since the sliders may have moved since then.
    engine.SetSettings(Chosen());
    QDialog::accept();
}

void VoiceAdjustDialog::reject()
{
    // Escape and the window's close button arrive here too. The trial line is halted first,
    // because SetSettings changes the channel's volume at once and would be heard in a line still
    // playing.
    engine.Stop();
    engine.SetSettings(original);
    QDialog::reject();
}

void VoiceAdjustDialog::Install(JapaneseSpeech& engine, std::function<void(const VoiceSettings&)> closed)
{
    // The engine passes itself as `speech`. An owner that is null or no widget gives a dialog
    // without a parent.
    engine.SetAdjustDialog([closed](QObject* owner, const QString& title, JapaneseSpeech& speech) {
        {
            VoiceAdjustDialog dialog(speech, title, qobject_cast<QWidget*>(owner));
            dialog.exec();
        }
        // The inner block has destroyed the dialog by now, so `closed` runs with no dialog left
        // and reads from the engine: the chosen values after OK, the original ones after cancel.
        if (closed)
            closed(speech.Settings());
    });
}
