#include "BuiltinPanel.h"

#include "BoardLayout.h"

namespace {

// The panel as RenderBuiltinPanel() draws it, drawn when the program was
// built (karuteo-panel-pixels): drawing it takes five font faces and sizes of its
// own, which every start waited for.
alignas(16) const unsigned char kPixels[] = {
#include "BuiltinPanelPixels.inc"
};
static_assert(sizeof kPixels == size_t(BoardLayout::boardWidth) * BoardLayout::boardHeight * 4);

}  // namespace

QImage BuiltinPanelImage()
{
    // The pixels stay where they are; a copy written to gets its own.
    static const QImage panel(kPixels, BoardLayout::boardWidth, BoardLayout::boardHeight, BoardLayout::boardWidth * 4,
                              QImage::Format_RGB32);
    return panel;
}
