#pragma once

#include "Rz4Plugin.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Reads the .4SP text format (UTF-8, sections and "key = value" lines; see
// docs/plugin-format.md). Nothing in a plug-in is ever run: it only
// describes what to draw. Every limit below keeps a hostile or broken file
// from costing more than a glance.
namespace Rz4PluginFile {

constexpr qint64 kMaxFileSize = 1024 * 1024;
constexpr int kMaxPreviewSize = 2000;
constexpr int kMaxItems = 256;
constexpr int kMaxCompanies = 64;
constexpr int kMaxCompanyLength = 64;
constexpr int kMaxNotesLength = 8000;
constexpr int kMaxTemplateLength = 256;
// A bigger em only costs time: large condensed glyphs are filled as outlines.
constexpr int kMaxTextSize = 200;
constexpr int kMaxRoute = 99999;  // the console takes five route digits

struct Result {
    std::optional<Rz4Plugin> plugin;
    QString error;  // for the plug-in's author: what is wrong, and on which line
};

Result Parse(const QByteArray& bytes);
Result Read(const QString& path);

}  // namespace Rz4PluginFile
