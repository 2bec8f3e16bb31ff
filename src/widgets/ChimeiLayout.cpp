#include "ChimeiLayout.h"

namespace {

struct Row {
    int first;
    int pitch;
};

// Indexed by the cell count c of the name alone, 0 to 8 (8 stands for more).
constexpr Row kWithoutPrefix[] = {{0, 0},   {188, 0}, {135, 108}, {81, 108}, {67, 81},
                                  {27, 81}, {21, 66}, {18, 57},   {0, 54}};
constexpr Row kWithPrefix[] = {{0, 0},    {242, 0},  {188, 108}, {162, 81}, {135, 72},
                               {135, 54}, {108, 54}, {108, 54},  {108, 54}};

}  // namespace

ChimeiLayout ChimeiLayout::For(int nameCells, bool prefix)
{
    const int c = nameCells > 0 ? nameCells : 0;
    const int index = c < 8 ? c : 8;
    const Row row = prefix ? kWithPrefix[index] : kWithoutPrefix[index];

    ChimeiLayout layout;
    layout.first = row.first;
    layout.pitch = row.pitch;
    // The prefix's two cells count only when there is a name to follow them.
    layout.cellCount = (prefix && c >= 1) ? c + 2 : c;
    if (prefix && c >= 7)
        layout.stripWidth = layout.cellCount * kCellWidth;
    else if (!prefix && c >= 8)
        layout.stripWidth = c * kCellWidth;
    return layout;
}
