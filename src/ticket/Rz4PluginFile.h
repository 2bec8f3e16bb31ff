#pragma once

#include "Rz4Plugin.h"

#include <QByteArray>
#include <QSize>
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
// What drawing the ticket may cost, in the units of DrawingCost; within it
// any plug-in draws in well under 100 ms.
constexpr qint64 kMaxDrawingCost = 50'000'000;

struct Result {
    std::optional<Rz4Plugin> plugin;
    QString error;  // for the plug-in's author: what is wrong, and on which line
};

Result Parse(const QByteArray& bytes);

// The cost of drawing one item on a picture of `picture` pixels: a pixel
// painted counts 1, each rectangle of a box, line or barcode 600 besides its
// pixels, and each character a text can print its em (at least 24 px
// square) 40 times over, four times that when it may be condensed and
// eight times when it is condensed at 64 px or more, where glyphs are
// filled as outlines; a new glyph is rasterized once, so text costs most.
qint64 DrawingCost(const Rz4Item& item, QSize picture);
Result Read(const QString& path);

}  // namespace Rz4PluginFile
