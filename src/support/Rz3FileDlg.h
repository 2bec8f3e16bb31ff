#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The file picker. `filter` is a list of pairs, each a description and a
// pattern, every part ended by NUL (QChar(0)) and the list by a second NUL:
// "Waveサウンド(*.wav)\0*.wav\0MIDIサウンド(*.mid)\0*.mid\0\0". `flags` is
// always 0 and `initialDir` empty for the current callers; an initial folder
// that is given is opened. Returns the full path of the chosen file, or an
// empty text when cancelled. Patterns match without regard to case, as files
// made on Windows often have upper-case extensions.
QString Rz3FileDlg(QWidget* owner, int flags, const QString& filter, const QString& initialDir, const QString& title);

// The filter as Qt name filters, one per pair: "Waveサウンド(*.wav)" stays as
// it is, since its description already ends in its pattern; a description
// without it gets the pattern appended in parentheses. Several patterns of
// one pair ("*.jpg;*.jpeg") become one space-separated group.
QStringList FileDlgNameFilters(const QString& filter);
