#pragma once

#include "Rz4Barcode.h"
#include "Rz4PluginInfo.h"
#include "Rz4Template.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

// A ticket plug-in as read from its .4SP file: what it reports, its notes
// and companies, and the ticket's drawing as a list of items painted in
// file order. Positions are pixels of the preview picture.

enum class Rz4Align { Left, Center, Right };

struct Rz4TextItem {
    Rz4Template text;
    QString font;
    int size = 12;  // pixel size of the em
    bool bold = false;
    int x = 0;
    int y = 0;  // top of the line
    Rz4Align align = Rz4Align::Left;
    int spacing = 0;   // extra pixels after each character
    int maxWidth = 0;  // condensed to fit when wider; 0 for no limit
    QColor color = Qt::black;
};

enum class Rz4LineStyle { Solid, Dashed, Dotted };

// Horizontal or vertical only, so every dot is where the file says.
struct Rz4LineItem {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    int width = 1;
    Rz4LineStyle style = Rz4LineStyle::Solid;
    QColor color = Qt::black;
};

struct Rz4BoxItem {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int lineWidth = 1;
    bool fill = false;
    QColor color = Qt::black;
};

struct Rz4BarcodeItem {
    Rz4Symbology symbology = Rz4Symbology::Nw7;
    Rz4Template data;
    QChar start = u'A';  // NW-7 only
    QChar stop = u'A';
    int x = 0;
    int y = 0;
    int height = 20;
    int narrow = 1;
    int wide = 3;
    Rz4Align align = Rz4Align::Left;
    QColor color = Qt::black;
};

using Rz4Item = std::variant<Rz4TextItem, Rz4LineItem, Rz4BoxItem, Rz4BarcodeItem>;

struct Rz4Plugin {
    PluginInfo info;
    QString notes;
    QStringList companies;
    QList<Rz4Item> items;
};
