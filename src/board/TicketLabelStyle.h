#pragma once

#include <QString>

#include <optional>

// The twelve ways a board numbers its ticket-number labels (the options'
// Combo2 position). Label 1 may carry a word instead of a number; every
// number is shown in full-width digits, optionally padded to two.
namespace TicketLabelStyle {

inline constexpr int kStyleCount = 12;

// The word label 1 shows in styles 2 to 11 ("な し", "無 券", "券なし",
// "券無し", or empty for 10 and 11); nothing for styles 0, 1 and unknown ones.
std::optional<QString> LabelOneWord(int style);

// The number label `label` (1..30) shows in `style`, or nothing when the
// style gives that label no number (label 1 of styles 2 to 11, any label of
// an unknown style).
std::optional<int> LabelNumber(int style, int label);

// The number label `label` shows on page `page` of the ticket numbers
// (TicketPages): on page 1 LabelNumber's; on a later page the style's rule
// goes on from there (cell c shows number 30(page - 1) + c, less one in the
// styles that count from 0 or give label 1 a word, which is page 1's only).
// Nothing past number 149, and for an unknown style or page.
std::optional<int> PageLabelNumber(int style, int page, int label);

// A number as a caption: two digits at least when `zeroPad`, then full width.
QString NumberCaption(int number, bool zeroPad);

// ASCII letters, digits and signs to their full-width forms, the space to
// the ideographic space; everything else as it is.
QString ToFullWidth(const QString& text);

// The box shown when numbering fails: "エラーです！" ... "モジュール：IniIO-SeirikenNumSet( )".
QString FailureText(int code, const QString& description);

}  // namespace TicketLabelStyle
