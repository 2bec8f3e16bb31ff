#pragma once

#include "FareCells.h"

#include <QRect>

#include <array>

// Where the board's children sit, in board pixels. The built-in panel picture
// is drawn around these same rectangles, so the live cells and labels cover
// the picture's own cells exactly.
namespace BoardLayout {

inline constexpr int boardWidth = 621;
inline constexpr int boardHeight = 267;

inline constexpr int cellWidth = 52;
inline constexpr int cellHeight = 20;
inline constexpr int labelHeight = 16;

inline constexpr int columnCount = 10;
inline constexpr int rowCount = 3;
static_assert(columnCount * rowCount == kCellCount, "the layout places every fare cell");

inline constexpr std::array<int, columnCount> columnLeft{49, 103, 158, 213, 268, 322, 377, 432, 486, 543};
inline constexpr std::array<int, rowCount> cellTop{139, 179, 218};
inline constexpr std::array<int, rowCount> labelTop{123, 162, 201};

inline constexpr QRect stopNameStrip{118, 25, 432, 56};

// Fare cell n (1 to 30): ten to a row, numbered left to right, top to bottom.
constexpr QRect fareCell(int n)
{
    return QRect(columnLeft[(n - 1) % columnCount], cellTop[(n - 1) / columnCount], cellWidth, cellHeight);
}

// The ticket-number label above fare cell n (1 to 30).
constexpr QRect ticketLabel(int n)
{
    return QRect(columnLeft[(n - 1) % columnCount], labelTop[(n - 1) / columnCount], cellWidth, labelHeight);
}

}  // namespace BoardLayout
