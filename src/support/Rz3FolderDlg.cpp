/*
 * Runs Qt's own directory picker through DialogRunner and returns the cleaned path, or an empty
 * text when cancelled.
 */
#include "Rz3FolderDlg.h"

#include "DialogRunner.h"
#include "JapaneseQtTexts.h"

#include <QDir>
#include <QFileDialog>

QString Rz3FolderDlg(QWidget* owner, const QString& prompt, const QString& initialDir)
{
    // Comes before the dialog is built, so that its texts can already be Japanese.
    InstallJapaneseQtTexts();
    QFileDialog dialog(owner, prompt.isEmpty() ? QStringLiteral("フォルダーの選択") : prompt);
    dialog.setObjectName(QStringLiteral("rz3FolderDlg"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    if (!initialDir.isEmpty())
        dialog.setDirectory(initialDir);
    if (DialogRunner::Run(dialog) != QDialog::Accepted)
        return QString();
    const QString folder = dialog.selectedFiles().value(0);
    // cleanPath drops a trailing slash: "/a/b/" becomes "/a/b".
    return folder.isEmpty() ? folder : QDir::cleanPath(folder);
}
