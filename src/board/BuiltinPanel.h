#pragma once

#include <QImage>

// The board's own panel picture, 621 x 267 pixels (Format_RGB32): the black
// face with the "次は" sign, the field under the stop-name strip, thirty cell
// frames with unlit segments, the headings and the children's fare note.
// Drawing uses fonts, so a QGuiApplication must exist.

// Made once and shared; the copy a caller gets detaches when written to.
QImage BuiltinPanelImage();

// Draws the picture anew, for checking that drawing is repeatable.
QImage RenderBuiltinPanel();
