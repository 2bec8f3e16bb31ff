/*
 * Loads a ticket plug-in into the options page and the console. The chooser click and the cache's
 * reload signal both end in SetPlgin, which has ShowInfo fill the notes and capabilities, then
 * sizes the preview and appends the plug-in's companies. Because it appends, both callers empty
 * the company list first. m_loading is set while a plug-in is read, so that a reload signal raised
 * during the read is ignored.
 */
#include "TicketPluginPage.h"

#include "ConsoleChoices.h"
#include "PluginCapabilities.h"
#include "Rz4.h"
#include "Rz4PluginCache.h"
#include "TicketPluginControls.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextEdit>

namespace {

// The three editor classes share no clear() in a common base, hence the casts. A null box matches
// none of them and is left alone.
void ClearTextBox(QWidget* box)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        plain->clear();
    else if (auto* rich = qobject_cast<QTextEdit*>(box))
        rich->clear();
    else if (auto* line = qobject_cast<QLineEdit*>(box))
        line->clear();
}

}  // namespace

// The page is no QObject, so Qt cannot drop this connection by itself. The handle is kept for the
// destructor, since the lambda holds `this`.
TicketPluginPage::TicketPluginPage(TicketPluginControls& controls)
    : m_controls(controls),
      m_reloaded(QObject::connect(&Rz4PluginCache::Instance(), &Rz4PluginCache::Reloaded,
                                  [this](const QString& key) { PluginChanged(key); }))
{
}

TicketPluginPage::~TicketPluginPage()
{
    QObject::disconnect(m_reloaded);
}

QString TicketPluginPage::ChooserFilter()
{
    QString filter = QStringLiteral("整理券プラグイン(*.4SP)");
    filter += QChar(0);
    filter += QStringLiteral("*.4SP");
    filter += QChar(0);
    filter += QChar(0);
    return filter;
}

QString TicketPluginPage::ChooserTitle()
{
    return QStringLiteral("プラグインの選択");
}

// No control is touched until the read has succeeded: after false, the former notes and
// capabilities still stand.
bool TicketPluginPage::ShowInfo(const QString& path, PluginInfo& info)
{
    if (path.isEmpty() || RZ4_GetPlgInfo(path, info) == 0)
        return false;
    RZ4_SetPlgComment(path, m_controls.NotesBox());
    if (QListWidget* list = m_controls.CapabilityList()) {
        list->clear();
        list->addItems(CapabilityLines(info));
    }
    return true;
}

void TicketPluginPage::ShowPlugin(const QString& path)
{
    const QScopedValueRollback loading(m_loading, true);
    PluginInfo info;
    ShowInfo(path, info);
}

qint32 TicketPluginPage::SetPlgin(const QString& path)
{
    const QScopedValueRollback loading(m_loading, true);
    PluginInfo info;
    if (!ShowInfo(path, info))
        return 0;
    ConsoleChoices* console = m_controls.Console();
    if (console)
        console->ResizePreview(info.PreviewWidth, info.PreviewHeight);
    if (info.CompanyCount >= 1 && console) {
        // The plug-in's companies go after those in the list. A list keeps
        // "no choice" until the user picks a company.
        const auto added = RZ4_GetCorpList(path);
        if (added)
            console->SetCompanies(console->CompanyNames() + *added, console->ChosenCompany());
    }
    return 2;
}

void TicketPluginPage::Command1_Click()
{
    const QString path = m_controls.ChoosePluginFile(ChooserFilter(), ChooserTitle());
    // Mended: a cancel cleared the company list and reported a load error.
    // Closing the chooser is no failed load: the plug-in in use stays, with
    // its companies.
    if (path.isEmpty())
        return;
    ConsoleChoices* console = m_controls.Console();
    QStringList previous;
    int previousIndex = -1;
    if (console) {
        previous = console->CompanyNames();
        previousIndex = console->ChosenCompany();
        console->SetCompanies({}, -1);
    }
    // The path is stored only after a successful load. A failed one returns before the notes,
    // capabilities or preview change, so only the company list needs putting back.
    if (SetPlgin(path) != 0) {
        m_controls.SetPluginPath(path);
        return;
    }
    // Mended: a failed load left the plug-in in use without its companies.
    // The path stays as it was, so the company list stays the one of that
    // plug-in rather than empty.
    if (console)
        console->SetCompanies(previous, previousIndex);
    m_controls.ShowLoadError(Rz4PluginError(path));
}

void TicketPluginPage::PluginChanged(const QString& key)
{
    const QString path = m_controls.PluginPath();
    if (m_loading || path.isEmpty() || Rz4PluginCache::KeyOf(path) != key)
        return;
    ConsoleChoices* console = m_controls.Console();
    QString chosen;
    if (console) {
        // The choice is remembered by name, as the file may now order its companies differently:
        // with B chosen from A, B and a new list B, C, the index goes from 1 to 0. A name that is
        // gone gives -1, no choice.
        const QStringList names = console->CompanyNames();
        const int index = console->ChosenCompany();
        if (index >= 0 && index < names.size())
            chosen = names.at(index);
        console->SetCompanies({}, -1);
    }
    // The path stays set, so a later reload of the same file can load it again.
    if (SetPlgin(path) == 0) {
        if (QListWidget* list = m_controls.CapabilityList())
            list->clear();
        ClearTextBox(m_controls.NotesBox());
        return;
    }
    if (console && !chosen.isEmpty()) {
        const QStringList names = console->CompanyNames();
        console->SetCompanies(names, names.indexOf(chosen));
    }
}

void TicketPluginPage::Command11_Click()
{
    m_controls.SetPluginPath(QString());
    if (QListWidget* list = m_controls.CapabilityList())
        list->clear();
    ClearTextBox(m_controls.NotesBox());
}
