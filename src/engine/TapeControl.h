#pragma once

#include <QString>

// The announcement tape as the board session sees it: a reset loads the
// route's announcement lines, and the display clear asks whether speech is
// available before it enables the tape frame again.
class TapeControl {
public:
    virtual ~TapeControl() = default;

    // LoadTapeData(announceFolder, routeStem); the folder already ends in
    // "/" (or is empty). Never throws: its own failures only disable the
    // tape frame.
    virtual void LoadTapeData(const QString& announceFolder, const QString& routeStem) = 0;
    // speechAvailable: whether the display restore may enable grpTav_Tape.
    virtual bool SpeechAvailable() const = 0;
};
