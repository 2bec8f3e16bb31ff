#pragma once

#include <QString>

class ConsoleChoices;
class QListWidget;
class QWidget;

// The controls loading a ticket plug-in touches: on the options page
// "整理券プレビュー" (frmOption) and on the console (frmCtl). The options
// dialog implements this over its live controls.
class TicketPluginControls {
public:
    virtual ~TicketPluginControls() = default;

    virtual QString PluginPath() const = 0;  // txtSeiriPlgDir
    virtual void SetPluginPath(const QString& path) = 0;
    virtual QListWidget* CapabilityList() = 0;  // List1
    virtual QWidget* NotesBox() = 0;            // txtPlginComment
    // The panel's company list and ticket preview; null while there is no
    // panel.
    virtual ConsoleChoices* Console() = 0;

    // Rz3FileDlg(options window, 0, filter, "", title): the chosen path,
    // empty when the chooser was closed without a choice.
    virtual QString ChoosePluginFile(const QString& filter, const QString& title) = 0;
    // ShowPluginLoadError(options window, detail).
    virtual void ShowLoadError(const QString& detail) = 0;
};
