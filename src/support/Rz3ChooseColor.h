#pragma once

#include <QtGlobal>

#include <array>

class QWidget;

// The colour picker's custom colour table, 68 bytes that the caller keeps
// between calls and in its settings file. Bytes 0 to 63 are the 16 custom
// colours of the picker, 4 bytes each, little-endian 0x00BBGGRR (the first
// byte red, then green, then blue, then an unused byte). Bytes 64 to 67 are
// not used and are kept as they are. An all-zero table is 16 black colours.
using CustomColorTable = std::array<quint8, 68>;

namespace CustomColors {

constexpr int kCount = 16;

// Colour `index` (0 to 15) of the table, 0x00BBGGRR.
quint32 Entry(const CustomColorTable& table, int index);

// QColorDialog's custom colours from the table.
void LoadIntoDialog(const CustomColorTable& table);

// The dialog's custom colours back into the table. An entry is written only
// when its colour changed, so a table from elsewhere keeps its exact bytes.
void StoreFromDialog(CustomColorTable& table);

}  // namespace CustomColors

// Opens the colour picker over `owner`, starting at `color` (0x00BBGGRR) with
// the custom colours of `customColors`. Returns 1 when a colour was chosen and
// then leaves it in `color`; returns 0 and leaves `color` alone when
// cancelled. Custom colours the user added are written back in both cases.
int Rz3ChooseColor(QWidget* owner, quint32& color, CustomColorTable& customColors);
