#pragma once

#include "Voice.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QSlider;

class JapaneseSpeech;

// The speech engine's voice adjustment dialog: speed, pitch and volume of
// the announcement voice, with a trial line. OK keeps the values, キャンセル
// returns to those the dialog opened with.
class VoiceAdjustDialog final : public QDialog {
    Q_OBJECT

public:
    // The line 試聴 speaks.
    static inline const QString kTrialLine = QStringLiteral("次は、中央駅前です。お降りの方は、お知らせください。");

    VoiceAdjustDialog(JapaneseSpeech& engine, const QString& title, QWidget* parent = nullptr);

    VoiceSettings Chosen() const;
    void SetChosen(const VoiceSettings& settings);

    // Lets the engine's ShowAdjustDialog open this dialog, modal to the
    // owner window it is given; `closed` is told the engine's settings each
    // time the dialog has closed.
    static void Install(JapaneseSpeech& engine, std::function<void(const VoiceSettings&)> closed = {});

    QSlider* sldRate = nullptr;
    QSlider* sldPitch = nullptr;
    QSlider* sldVolume = nullptr;
    QLabel* lblRate = nullptr;
    QLabel* lblPitch = nullptr;
    QLabel* lblVolume = nullptr;
    QPushButton* cmdTrial = nullptr;
    QPushButton* cmdDefault = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void accept() override;
    void reject() override;

private:
    void ShowValues();
    void Trial();

    JapaneseSpeech& engine;
    VoiceSettings original;
};
