/*
 * Draws the built-in panel on first request, then keeps it.
 */
#include "PanelPictureHolder.h"

#include "BuiltinPanel.h"

const QImage& PanelPictureHolder::Image() const
{
    if (builtin_) {
        image_ = BuiltinPanelImage();
        builtin_ = false;
    }
    return image_;
}
