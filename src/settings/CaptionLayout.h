#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class QFont;

// Captions of the options dialog were laid out for the original face: lines
// 12 pixels apart, and runs of spaces that leave room for a list laid over
// the caption ("データの　　　列目の値を、…"). Here the pieces between the
// runs are placed against the controls themselves, so the words sit beside
// their lists whatever the face measures.
namespace CaptionLayout {

inline constexpr int kLineStep = 12;

struct Piece {
    QString text;
    QPoint topLeft;  // of a line kLineStep high
};

// The caption's pieces: split at runs of two or more spaces (half- or
// full-width) when `gaps` is not empty, else the whole caption. Piece i > 0
// follows the control over gap i - 1 (a rect in the same coordinates as
// `area`): on that control's line, right after it, or, when `wrap` is set and
// it is too long for the rest of the line, on a new line below the control.
// Without gaps, `wrap` breaks the caption into lines within the area's width.
QList<Piece> LayOut(const QString& caption, const QFont& font, const QRect& area, const QList<QRect>& gaps, bool wrap);

// The lowest line's bottom edge, in area coordinates: the height needed.
int Bottom(const QList<Piece>& pieces);
// The right edge of the widest piece.
int Right(const QList<Piece>& pieces, const QFont& font);

}  // namespace CaptionLayout
