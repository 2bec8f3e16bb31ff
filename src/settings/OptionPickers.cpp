/*
 * Forwards each picker call to the support library and returns its answer unchanged, keeping no
 * state of its own.
 */
#include "OptionPickers.h"

#include "RZP4Res.h"

QString SupportPickers::FolderDlg(QWidget* owner, const QString& prompt)
{
    return Rz3FolderDlg(owner, prompt);
}

int SupportPickers::ChooseColor(QWidget* owner, quint32& color, CustomColorTable& table)
{
    return Rz3ChooseColor(owner, color, table);
}

QString SupportPickers::FileDlg(QWidget* owner, const QString& filter, const QString& title)
{
    return Rz3FileDlg(owner, 0, filter, QString(), title);
}

int SupportPickers::DateDlg(QWidget* owner, DateRecord& date)
{
    return Call_dlg111(owner, date);
}

SupportPickers& SupportPickers::Instance()
{
    // Built on the first call and shared by all callers, who must not delete it.
    static SupportPickers pickers;
    return pickers;
}
