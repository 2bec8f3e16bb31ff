#pragma once

#include "SnapshotArgs.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

namespace Snapshot {

// What one run makes, each picture enlarged `args.scale` times.
struct Pictures {
    QImage board;
    QImage console;  // the control panel
    QImage screen;   // both windows where the start-up places them
};

// Starts the program, applies the settings file when one is given (never
// writing it), enters the route and section on the panel's keypad, resets,
// steps, and returns the pictures. When something refuses (the settings
// file, the plug-in, the reset), returns nothing and sets `failure` to the
// text of its message. Needs a QApplication. `fontsWanted`, when given, is
// called before the first font is asked for.
std::optional<Pictures> Take(const SnapshotArgs& args, QString* failure, const std::function<void()>& fontsWanted = {});

}  // namespace Snapshot
