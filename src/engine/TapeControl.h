#pragma once

#include <QString>

// The announcement tape as the board session sees it: a reset loads the
// route's announcement lines, and the display clear asks whether speech is
// available and there are lines to speak before it enables the tape frame
// again.
class TapeControl {
public:
    virtual ~TapeControl() = default;

    // LoadTapeData(announceFolder, routeStem); the folder already ends in
    // "/" (or is empty). Never throws: its own failures only disable the
    // tape frame.
    virtual void LoadTapeData(const QString& announceFolder, const QString& routeStem) = 0;
    // speechAvailable: without it the display restore leaves grpTav_Tape off.
    virtual bool SpeechAvailable() const = 0;
    // lineCount of the loaded route; 0 after a failed load.
    virtual qint32 GetLineCount() const = 0;
};
