#pragma once

#include <QString>

// The name a fare board prints: printable ASCII in its full-width form (a
// space as U+3000), half-width katakana full-width with their sound marks
// composed, and every character code page 932 cannot hold as 〓. A line break
// or another control character, which no strip or announcement line can
// hold, becomes a space.
namespace BoardName {

struct Result {
    QString text;
    bool widened = false;   // some character was made full-width
    bool replaced = false;  // some character became 〓
    bool blanked = false;   // a line break or another control character became a space
};

// With `keepWidth`, only the 〓 replacement is made.
Result Convert(const QString& name, bool keepWidth);

}  // namespace BoardName
