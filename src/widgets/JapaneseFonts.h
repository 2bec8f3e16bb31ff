#pragma once

#include <QString>
#include <QStringList>

// The Japanese faces the program's windows ask for by their Windows names,
// and the free faces that stand in for them here.
namespace JapaneseFonts {

QString Gothic();   // "ＭＳ ゴシック"
QString Mincho();   // "ＭＳ 明朝"
QString PGothic();  // "ＭＳ Ｐゴシック"

}  // namespace JapaneseFonts

// Maps the three Windows face names onto the IPA fonts. Without this,
// fontconfig falls back to DejaVu first and every glyph lands a pixel low.
// Safe to call more than once; call it before the first text is drawn.
void RegisterJapaneseFontSubstitutions();

// The IPA families the substitutions need that are not installed, empty when
// all are there.
QStringList MissingJapaneseFonts();
