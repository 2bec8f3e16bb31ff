#pragma once

#include "SnapshotArgs.h"

#include <QImage>
#include <QString>

#include <optional>

class ChimeiCtl_DX;

namespace Snapshot {

// Starts the program without its settings file, enters the route and
// section on the panel's keypad, resets, steps, and returns the board's
// picture enlarged `args.scale` times. When the reset refuses, returns
// nothing and sets `resetMessage` to the text of the reset's message box.
// Needs a QApplication.
std::optional<QImage> Take(const SnapshotArgs& args, QString* resetMessage);

// The strip as it shows a name before scrolling it: the whole strip at the
// frame's left edge.
QImage StillStrip(const ChimeiCtl_DX& strip);

}  // namespace Snapshot
