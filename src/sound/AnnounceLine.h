#pragma once

#include <QString>
#include <QtGlobal>

// One line of a route's announcement data file.
struct AnnounceLine {
    QString Text;
    // 1: stepping the tape onto this line steps the fare data the same way.
    qint16 StepFlag = 0;
    // 1, 2, 3: the pre-announcement sound played before the line.
    qint16 SoundFlag = 0;

    friend bool operator==(const AnnounceLine&, const AnnounceLine&) = default;
};
