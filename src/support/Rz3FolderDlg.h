#pragma once

#include <QString>

class QWidget;

// The folder picker, titled with `prompt`. Returns the chosen folder as an
// absolute path without a trailing "/" (except for "/" itself), or an empty
// text when cancelled. It opens in `initialDir` when one is given.
QString Rz3FolderDlg(QWidget* owner, const QString& prompt, const QString& initialDir = QString());
