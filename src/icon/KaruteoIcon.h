#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QList>

// The program's icon: a fare board in its grey housing, the fare "230" in
// amber seven-segment digits over a dot-matrix strip that reads "バス".
// The small sizes are drawn pixel by pixel on grids of their own so they
// stay sharp; from 128 px on, the segments and dots take their real shapes.
namespace KaruteoIcon {

// The hicolor sizes the icon is drawn in.
QList<int> Sizes();

// The icon at one of Sizes(), ARGB32 premultiplied with a transparent
// background; a null image for any other size.
QImage Render(int size);

// The scalable icon: the 32-unit design with the shapes of the large sizes.
QByteArray Svg();

// The sizes of the window icon: what title bars, task bars and window lists
// show. Larger views take the installed icon files.
QList<int> WindowIconSizes();

// The window icon in WindowIconSizes(): the pictures the package installs,
// built into the program, so that starting it draws none (drawing them took
// a tenth of the start-up). tst_icon keeps the pictures the drawing's.
QIcon WindowIcon();

}  // namespace KaruteoIcon
