#pragma once

#include <QString>

class TicketPluginControls;

// Choosing, loading and clearing the ticket plug-in of the options page.
// frmOption owns one and forwards its Command1 and Command11 clicks; the
// settings restore calls SetPlgin with the saved path.
class TicketPluginPage {
public:
    explicit TicketPluginPage(TicketPluginControls& controls);

    static QString ChooserFilter();  // "整理券プラグイン(*.4SP)" NUL "*.4SP" NUL NUL
    static QString ChooserTitle();   // "プラグインの選択"

    // 0 when `path` is empty or no plug-in, 2 when loaded.
    qint32 SetPlgin(const QString& path);
    void Command1_Click();   // "..." chooser
    void Command11_Click();  // clear

private:
    TicketPluginControls& m_controls;
};
