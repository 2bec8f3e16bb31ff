#pragma once

// Where the cells of a stop name go on the strip. A cell holds one
// full-width character or up to two half-width ones (ChimeiCells).
struct ChimeiLayout {
    static constexpr int kCellWidth = 54;    // 18 dots on a 3-pixel pitch
    static constexpr int kFrameWidth = 432;  // eight cells are in sight
    static constexpr int kStripHeight = 56;

    int first = 0;  // x of the first name cell
    int pitch = 0;  // from one name cell's x to the next
    int stripWidth = kFrameWidth;
    int cellCount = 0;  // cells the name needs, the prefix's two included

    // Names of nine cells or more do not fit and scroll.
    bool Scrolls() const { return cellCount >= 9; }

    // The layout of a name of `nameCells` cells, with or without the "次は"
    // prefix in the first two cells.
    static ChimeiLayout For(int nameCells, bool prefix);
};
