/*
 * Lets the user pick one existing file and returns its path. The caller's NUL-separated filter
 * text is first turned into Qt name filters, and the dialog then runs through DialogRunner.
 */
#include "Rz3FileDlg.h"

#include "DialogRunner.h"
#include "JapaneseQtTexts.h"

#include <QFileDialog>

QStringList FileDlgNameFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(QChar(u'\0'));
    // Steps over description and pattern pairs: "A\0*.a\0\0" splits into "A", "*.a" and two empty
    // parts, so the second pass meets an empty description and stops. An empty filter gives one
    // part and no pass.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        if (description.isEmpty())
            break;  // the closing NUL
        const QStringList patterns = parts[i + 1].split(QChar(u';'), Qt::SkipEmptyParts);
        QStringList cleaned;
        for (const QString& p : patterns)
            if (!p.trimmed().isEmpty())
                cleaned << p.trimmed();
        const QString group = cleaned.join(QChar(u' '));
        if (group.isEmpty())
            continue;  // Qt would take the description itself for a pattern
        // The comparison uses the space-joined group, so a description ending in "(*.jpg;*.jpeg)"
        // does not match and gets " (*.jpg *.jpeg)" appended.
        if (description.endsWith(QStringLiteral("(%1)").arg(group)))
            result << description;
        else
            result << QStringLiteral("%1 (%2)").arg(description, group);
    }
    return result;
}

QString Rz3FileDlg(QWidget* owner, int /*flags*/, const QString& filter, const QString& initialDir,
                   const QString& title)
{
    InstallJapaneseQtTexts();
    QFileDialog dialog(owner, title.isEmpty() ? QStringLiteral("ファイルを開く") : title, initialDir);
    dialog.setObjectName(QStringLiteral("rz3FileDlg"));
    // Qt's own dialog: the same on every desktop, and its patterns ignore case.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QStringList filters = FileDlgNameFilters(filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (DialogRunner::Run(dialog) != QDialog::Accepted)
        return QString();
    // value(0) gives an empty text instead of failing if the list is empty.
    return dialog.selectedFiles().value(0);
}
