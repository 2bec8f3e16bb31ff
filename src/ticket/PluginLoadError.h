#pragma once

#include <QString>

#include <memory>

class QMessageBox;
class QWidget;

QString PluginLoadErrorText();   // "指定したファイルはプラグインでないか、内容が不正です"
QString PluginLoadErrorTitle();  // "プラグインロードエラー"

// The error box of a failed plug-in choice: error icon, OK only. `detail`,
// when given, says what is wrong with the file, for the plug-in's author.
std::unique_ptr<QMessageBox> MakePluginLoadErrorBox(QWidget* owner, const QString& detail);
void ShowPluginLoadError(QWidget* owner, const QString& detail);
