#pragma once

#include <QObject>
#include <QString>

class TicketPluginControls;
struct PluginInfo;

// Choosing, loading and clearing the ticket plug-in of the options page.
// frmOption owns one and forwards its Command1 and Command11 clicks; the
// settings restore calls SetPlgin with the saved path.
class TicketPluginPage {
    Q_DISABLE_COPY_MOVE(TicketPluginPage)

public:
    explicit TicketPluginPage(TicketPluginControls& controls);
    ~TicketPluginPage();

    static QString ChooserFilter();  // "整理券プラグイン(*.4SP)" NUL "*.4SP" NUL NUL
    static QString ChooserTitle();   // "プラグインの選択"

    // 0 when `path` is empty or no plug-in, 2 when loaded.
    qint32 SetPlgin(const QString& path);
    // The notes and the capabilities of the plug-in at `path`, which is in
    // use already, for controls made after it was loaded: the console's
    // companies and preview are left as they are.
    void ShowPlugin(const QString& path);
    void Command1_Click();   // "..." chooser
    void Command11_Click();  // clear

    // The plug-in cache read the file `key` again: when it is the one in
    // use, SetPlgin's steps are carried out again on a cleared company list,
    // and the company chosen before stays chosen when its name is still
    // there. A file that is no plug-in any more leaves the lists and the
    // notes empty, as a broken plug-in at start-up does.
    void PluginChanged(const QString& key);

private:
    // Fills the notes and the capability list; false when `path` is empty
    // or no plug-in.
    bool ShowInfo(const QString& path, PluginInfo& info);

    TicketPluginControls& m_controls;
    QMetaObject::Connection m_reloaded;
    bool m_loading = false;  // inside SetPlgin, whose own reads need no refresh
};
