#pragma once

#include "Settings.h"

#include <QString>

class QWidget;
struct DateRecord;

// The support library's pickers as the options dialog calls them. The
// dialog takes them through this seam so a test can answer them; the real
// ones are SupportPickers.
class OptionPickers {
public:
    virtual ~OptionPickers() = default;

    // Rz3FolderDlg(owner, prompt): the folder, empty when none.
    virtual QString FolderDlg(QWidget* owner, const QString& prompt) = 0;
    // Rz3ChooseColor(owner, colour, table): non-zero when a colour was chosen.
    virtual int ChooseColor(QWidget* owner, quint32& color, CustomColorTable& table) = 0;
    // Rz3FileDlg(owner, 0, filter, "", title): the full path, empty when none.
    virtual QString FileDlg(QWidget* owner, const QString& filter, const QString& title) = 0;
    // Call_dlg111(owner, date): non-zero when a date was chosen.
    virtual int DateDlg(QWidget* owner, DateRecord& date) = 0;
};

// The pickers of the support library (src/support).
class SupportPickers final : public OptionPickers {
public:
    QString FolderDlg(QWidget* owner, const QString& prompt) override;
    int ChooseColor(QWidget* owner, quint32& color, CustomColorTable& table) override;
    QString FileDlg(QWidget* owner, const QString& filter, const QString& title) override;
    int DateDlg(QWidget* owner, DateRecord& date) override;

    static SupportPickers& Instance();
};
