/*
 * Serves the plug-in functions by path: a call asks the shared cache for the plug-in and copies
 * out, shows or draws the part it is for. The parsed state lives in the cache, so there is nothing
 * to open or close between calls. The QImage form of drawing wraps the picture in a painter and
 * hands on to the QPainter form.
 */
#include "Rz4.h"

#include "Rz4PluginCache.h"
#include "Rz4TicketPainter.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

std::shared_ptr<const Rz4Plugin> Load(const QString& path)
{
    // The shared pointer keeps the plug-in alive for the caller even when the cache drops or
    // replaces its entry meanwhile.
    return Rz4PluginCache::Instance().Get(path).plugin;
}

}  // namespace

qint32 RZ4_GetPlgInfo(const QString& path, PluginInfo& info)
{
    const auto plugin = Load(path);
    if (!plugin)
        return 0;
    info = plugin->info;
    info.Reserved = 0;
    return 1;
}

qint32 RZ4_SetPlgComment(const QString& path, QWidget* textBox)
{
    const auto plugin = Load(path);
    if (!plugin || !textBox)
        return 0;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(textBox)) {
        plain->setPlainText(plugin->notes);
    } else if (auto* rich = qobject_cast<QTextEdit*>(textBox)) {
        rich->setPlainText(plugin->notes);
    } else if (auto* line = qobject_cast<QLineEdit*>(textBox)) {
        // simplified() also trims the ends and collapses runs of blanks, so "a", an empty line and
        // "b" become "a b".
        line->setText(plugin->notes.split(u'\n').join(u' ').simplified());
    } else {
        return 0;
    }
    return 1;
}

qint32 RZ4_SetCorpAddList(const QString& path, QComboBox* comboBox)
{
    const auto plugin = Load(path);
    if (!plugin || !comboBox)
        return 0;
    // A drop-down list keeps "no choice" until the user picks a company;
    // QComboBox would otherwise select the first item it is given.
    const int chosen = comboBox->currentIndex();
    comboBox->addItems(plugin->companies);
    comboBox->setCurrentIndex(chosen);
    return 1;
}

std::optional<QStringList> RZ4_GetCorpList(const QString& path)
{
    const auto plugin = Load(path);
    if (!plugin)
        return std::nullopt;
    return plugin->companies;
}

qint32 RZ4_DrawSeiriken(const QString& path, QPainter* dc, const QString& stopName, const QString& dateText,
                        const QString& timeText, qint32 routeNumber, qint16 ticketNumber, qint16 dataIndex,
                        qint16 companyIndex)
{
    if (!dc || !dc->isActive())
        return 0;
    const auto plugin = Load(path);
    if (!plugin)
        return 0;
    Rz4TicketValues values;
    values.stopName = stopName;
    values.dateText = dateText;
    values.timeText = timeText;
    values.routeNumber = routeNumber;
    values.ticketNumber = ticketNumber;
    values.dataIndex = dataIndex;
    // An index outside the list leaves the company name at its default instead of failing the
    // drawing: with 2 companies only 0 and 1 give a name.
    if (companyIndex >= 0 && companyIndex < plugin->companies.size())
        values.companyName = plugin->companies.at(companyIndex);
    Rz4TicketPainter::Paint(*dc, *plugin, values);
    return 1;
}

qint32 RZ4_DrawSeiriken(const QString& path, QImage* picture, const QString& stopName, const QString& dateText,
                        const QString& timeText, qint32 routeNumber, qint16 ticketNumber, qint16 dataIndex,
                        qint16 companyIndex)
{
    if (!picture || picture->isNull())
        return 0;
    QPainter painter(picture);
    return RZ4_DrawSeiriken(path, &painter, stopName, dateText, timeText, routeNumber, ticketNumber, dataIndex,
                            companyIndex);
}

QString Rz4PluginError(const QString& path)
{
    return Rz4PluginCache::Instance().Get(path).error;
}

bool Rz4PluginReload(const QString& path)
{
    // True only for the call that does the rereading. A second call right after it finds the fresh
    // entry and gives false.
    return Rz4PluginCache::Instance().Get(path).reloaded;
}
