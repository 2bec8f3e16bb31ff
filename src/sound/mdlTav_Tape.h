#pragma once

#include "AnnounceLine.h"
#include "TapeControl.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class OptionsView;
class SoundPlayer;
class SpeechEngine;
class TapeView;

// The announcement "tape": one line of announcement text per step of a
// route, spoken by the speech engine, with an optional pre-announcement
// sound before each line and lines that step the fare board as well.
class mdlTav_Tape final : public TapeControl {
public:
    // Creates the speech engine; null when speech cannot be had.
    using SpeechFactory = std::function<std::unique_ptr<SpeechEngine>()>;
    // GetOsInfo of the support library.
    using OsInfo = std::function<QString()>;
    // The board session's data step: 0 back, 1 forward.
    using StepData = std::function<void(int direction)>;

    static inline const QString kCaptionAvailable = QStringLiteral("音合使用可");
    static inline const QString kCaptionUnavailable = QStringLiteral("音合使用不可");
    static inline const QString kAdjustTitle = QStringLiteral("音声の調節");

    // Without a view until SetView gives the console one.
    mdlTav_Tape(const OptionsView& options, SoundPlayer& sound, SpeechFactory createSpeech,
                OsInfo osInfo = DefaultOsInfo);
    mdlTav_Tape(TapeView& view, const OptionsView& options, SoundPlayer& sound, SpeechFactory createSpeech,
                OsInfo osInfo = DefaultOsInfo);
    ~mdlTav_Tape() override;
    Q_DISABLE_COPY_MOVE(mdlTav_Tape)

    // The tape frame that shows this tape; null detaches it. Not owned.
    void SetView(TapeView* tapeView) { view = tapeView; }

    // At the end of the control panel's load: decides once per run whether
    // speech is available and captions the frame accordingly.
    void InitTape();
    // At every reset. A file that cannot be used disables the frame and
    // leaves a tape without lines.
    void LoadTapeData(const QString& announceFolder, const QString& routeStem) override;
    bool SpeechAvailable() const override;

    void TapeNext();
    void TapeBack();
    void TapeStop();
    void TapeAdjust();
    // At shutdown.
    void ReleaseTape();

    qint32 GetTapePos() const;
    qint32 GetLineCount() const override;
    // The field of line i, or 0 when i is outside 1..GetLineCount().
    qint16 GetStepFlag(qint32 i) const;
    qint16 GetSoundFlag(qint32 i) const;

    // The panel's tape buttons: 送り, 戻し, ■ and 調整.
    void cmdTapeNext_Click(const StepData& stepData);
    void cmdTapeBack_Click(const StepData& stepData);
    void cmdTapeStop_Click();
    void cmdTapeSet_Click();

    static QString DefaultOsInfo();

private:
    bool OnVista() const;
    // The pre-announcement sound of a flag 1..3, or empty.
    QString FlaggedSound(qint16 soundFlag) const;
    void PlayPreAnnouncement(const QString& file, const QString& channel);
    void SpeakLine(qint32 i);
    const AnnounceLine* Line(qint32 i) const;

    TapeView* view = nullptr;
    const OptionsView& options;
    SoundPlayer& sound;
    SpeechFactory createSpeech;
    OsInfo osInfo;

    QList<AnnounceLine> tapeLines;  // lines 1..lineCount at 0..lineCount-1
    qint32 lineCount = 0;
    qint32 tapePos = 0;
    bool speechAvailable = false;
    std::unique_ptr<SpeechEngine> speechEngine;
};
