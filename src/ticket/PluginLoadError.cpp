/*
 * Builds the plug-in load error box separately from showing it, so its content can be read without
 * entering a modal loop.
 */
#include "PluginLoadError.h"

#include <QMessageBox>

QString PluginLoadErrorText()
{
    return QStringLiteral("指定したファイルはプラグインでないか、内容が不正です");
}

QString PluginLoadErrorTitle()
{
    return QStringLiteral("プラグインロードエラー");
}

// The caller owns the box and must release it before `owner`, its Qt parent, is destroyed.
std::unique_ptr<QMessageBox> MakePluginLoadErrorBox(QWidget* owner, const QString& detail)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, PluginLoadErrorTitle(), PluginLoadErrorText(),
                                             QMessageBox::Ok, owner);
    if (!detail.isEmpty())
        box->setInformativeText(detail);
    return box;
}

void ShowPluginLoadError(QWidget* owner, const QString& detail)
{
    // The temporary pointer keeps the box alive until exec() returns.
    MakePluginLoadErrorBox(owner, detail)->exec();
}
