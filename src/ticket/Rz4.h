#pragma once

#include "Rz4PluginInfo.h"

#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
class QImage;
class QPainter;
class QWidget;

// The ticket plug-in functions of the support library. A plug-in is a .4SP
// description file (docs/plugin-format.md); these read it (once per change
// of the file) and draw what it describes. None of them fails loudly: a
// path that names no valid plug-in makes each return 0 and change nothing.

// Fills `info` and returns 1 when `path` is a plug-in; else returns 0 and
// leaves `info` as it was.
qint32 RZ4_GetPlgInfo(const QString& path, PluginInfo& info);

// Puts the plug-in's notes into a QPlainTextEdit, QTextEdit or QLineEdit
// (one line there, the note lines joined by spaces).
qint32 RZ4_SetPlgComment(const QString& path, QWidget* textBox);

// Adds the plug-in's company names to the combo box as items; the choice
// in the box stays as it was (none in an empty box).
qint32 RZ4_SetCorpAddList(const QString& path, QComboBox* comboBox);

// The plug-in's company names in order; nothing when `path` is no plug-in.
std::optional<QStringList> RZ4_GetCorpList(const QString& path);

// Draws the ticket into the painter's device at the painter's origin.
// `companyIndex` is the position in the company list, -1 for none.
qint32 RZ4_DrawSeiriken(const QString& path, QPainter* dc, const QString& stopName, const QString& dateText,
                        const QString& timeText, qint32 routeNumber, qint16 ticketNumber, qint16 dataIndex,
                        qint16 companyIndex);
qint32 RZ4_DrawSeiriken(const QString& path, QImage* picture, const QString& stopName, const QString& dateText,
                        const QString& timeText, qint32 routeNumber, qint16 ticketNumber, qint16 dataIndex,
                        qint16 companyIndex);

// Why `path` is no plug-in, for its author (empty when it is one).
QString Rz4PluginError(const QString& path);

// Reads the plug-in again when its file changed since it was last read, so
// that what shows its description follows it before the next drawing; true
// when it did.
bool Rz4PluginReload(const QString& path);
