#pragma once

#include <QImage>

// The board's own panel picture, 621 x 267 pixels (Format_RGB32): the black
// face with the "次は" sign, the field under the stop-name strip, thirty cell
// frames with unlit segments, the headings and the children's fare note.
// Drawing uses fonts, so a QGuiApplication must exist for RenderBuiltinPanel().

// The picture as it was drawn when the program was built; shared, and the
// copy a caller gets detaches when written to.
QImage BuiltinPanelImage();

// Draws the picture anew: what the build keeps, and for checking that the
// kept picture is the drawing's.
QImage RenderBuiltinPanel();
