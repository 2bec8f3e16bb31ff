#pragma once

#include "Settings.h"
#include "SettingsFile.h"

#include <QString>

#include <functional>
#include <optional>

// The options while the program runs are one Settings value, which the
// program owns: the engine reads it, the options dialog edits a copy of it
// and writes it back on OK, and the settings file is restored into it.
namespace OptionsStore {

// Blocks 1 to 6.
bool IsOptionBlock(SettingsBlock block);

// Copies the option blocks 1 to `blocks` (at most 6) of `from` into
// `options`, in file order and field by field as the options dialog's
// controls take them: a check box 0 or 1, a list a position within it or -1,
// and an option button selected clears the others of its group. The first
// value refused stops the copy there and is returned (Code:380); the fields
// before it are copied. `restored(block, whole)` is told after each block the
// copy touched, `whole` false for the block it stopped in.
std::optional<SettingsFailure> Restore(Settings& options, const Settings& from, int blocks,
                                       const std::function<void(SettingsBlock block, bool whole)>& restored);

// The option blocks of `from` into `to`, the other blocks left.
void CopyOptionBlocks(const Settings& from, Settings& to);

// The fixed date's form: year, "/", two-digit month, "/", two-digit day.
QString FixedDateText(int year, int month, int day);

}  // namespace OptionsStore
