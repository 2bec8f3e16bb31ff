/*
 * Loads a ticket plug-in into the options page's widgets: from the chooser, from a given path, or
 * again when the cache reports a new read of the file. SetPlgin is the shared core; it fills the
 * notes, capability lines, preview size and companies, but neither empties the company list nor
 * writes the path box. Command1_Click and PluginChanged therefore clear the company list before
 * calling it and deal themselves with a refused file. m_loading is set while SetPlgin runs, so a
 * Reloaded signal raised by its own reads starts no second load.
 */
#include "TicketPluginPage.h"

#include "PluginCapabilities.h"
#include "Rz4.h"
#include "Rz4PluginCache.h"
#include "TicketPluginControls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextEdit>

namespace {

void ClearTextBox(QWidget* box)
{
    // The notes control is known only as a QWidget, so the casts find its class; null or another
    // class is left alone.
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        plain->clear();
    else if (auto* rich = qobject_cast<QTextEdit*>(box))
        rich->clear();
    else if (auto* line = qobject_cast<QLineEdit*>(box))
        line->clear();
}

}  // namespace

TicketPluginPage::TicketPluginPage(TicketPluginControls& controls)
    : m_controls(controls),
      m_reloaded(QObject::connect(&Rz4PluginCache::Instance(), &Rz4PluginCache::Reloaded,
                                  [this](const QString& key) { PluginChanged(key); }))
{
}

TicketPluginPage::~TicketPluginPage()
{
    // The lambda captures this and was connected without a context object, so Qt cannot end the
    // connection by itself; a later Reloaded would call into a destroyed page.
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

qint32 TicketPluginPage::SetPlgin(const QString& path)
{
    if (path.isEmpty())
        return 0;
    // The old value comes back on every return below, the early one included.
    const QScopedValueRollback loading(m_loading, true);
    PluginInfo info;
    // Checked before any control is written, so a refused file leaves the page as it was.
    if (RZ4_GetPlgInfo(path, info) == 0)
        return 0;
    RZ4_SetPlgComment(path, m_controls.NotesBox());
    if (QListWidget* list = m_controls.CapabilityList()) {
        list->clear();
        list->addItems(CapabilityLines(info));
    }
    m_controls.ResizePreview(info.PreviewWidth, info.PreviewHeight);
    if (info.CompanyCount >= 1)
        RZ4_SetCorpAddList(path, m_controls.CompanyList());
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
    QComboBox* companies = m_controls.CompanyList();
    QStringList previous;
    int previousIndex = -1;
    if (companies) {
        // Kept because clear() drops names and selection before it is known whether the new file
        // loads.
        for (int i = 0; i < companies->count(); ++i)
            previous << companies->itemText(i);
        previousIndex = companies->currentIndex();
        companies->clear();
    }
    if (SetPlgin(path) != 0) {
        m_controls.SetPluginPath(path);
        return;
    }
    // Mended: a failed load left the plug-in in use without its companies.
    // The path stays as it was, so the company list stays the one of that
    // plug-in rather than empty.
    if (companies) {
        companies->addItems(previous);
        // Set after the names, since QComboBox may select an entry itself when an empty list is
        // filled.
        companies->setCurrentIndex(previousIndex);
    }
    m_controls.ShowLoadError(Rz4PluginError(path));
}

void TicketPluginPage::PluginChanged(const QString& key)
{
    const QString path = m_controls.PluginPath();
    if (m_loading || path.isEmpty() || Rz4PluginCache::KeyOf(path) != key)
        return;
    QComboBox* companies = m_controls.CompanyList();
    QString chosen;
    if (companies) {
        if (companies->currentIndex() >= 0)
            chosen = companies->currentText();
        companies->clear();
    }
    if (SetPlgin(path) == 0) {
        if (QListWidget* list = m_controls.CapabilityList())
            list->clear();
        ClearTextBox(m_controls.NotesBox());
        return;
    }
    // findText gives -1 when the name is gone, which leaves no company selected.
    if (companies && !chosen.isEmpty())
        companies->setCurrentIndex(companies->findText(chosen, Qt::MatchExactly));
}

void TicketPluginPage::Command11_Click()
{
    m_controls.SetPluginPath(QString());
    if (QListWidget* list = m_controls.CapabilityList())
        list->clear();
    ClearTextBox(m_controls.NotesBox());
}
