#pragma once

#include "Settings.h"

class OptionsTarget;

// SetProp: the options that concern the board's look, from the store onto
// the board, and the backlight state applied again.
void SetProp(const Settings& options, OptionsTarget& target);

// The state of the control panel's backlight buttons: 0 OFF, 1 ON1, else 2.
int BacklightState(const OptionsTarget& target);
