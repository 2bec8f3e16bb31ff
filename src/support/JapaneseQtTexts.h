#pragma once

// Qt's own dialogs (file, folder and colour pickers) and the standard button
// texts in Japanese, from Debian's Qt translations (qt6-translations-l10n).
// Installed once, on the first call; without the package the texts stay
// English and nothing else changes.
void InstallJapaneseQtTexts();
