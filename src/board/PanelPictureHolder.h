#pragma once

#include <QImage>

// A holder of a board picture that may hold the built-in panel before the
// panel is drawn: the start-up draws it beside the making of the windows
// (StartupFonts), and the board takes it at its first look at the picture,
// its first paint, instead of waiting for it when the picture is set.
class PanelPictureHolder {
public:
    PanelPictureHolder() = default;
    PanelPictureHolder(const QImage& image) : image_(image) {}  // NOLINT: holds a picture as a picture does
    PanelPictureHolder& operator=(const QImage& image)
    {
        image_ = image;
        builtin_ = false;
        return *this;
    }

    static PanelPictureHolder Builtin()
    {
        PanelPictureHolder holder;
        holder.builtin_ = true;
        return holder;
    }

    // The picture, the built-in panel drawn (or waited for) now.
    const QImage& Image() const;
    operator const QImage&() const { return Image(); }  // NOLINT: read as the picture it holds

private:
    mutable QImage image_;
    mutable bool builtin_ = false;
};
