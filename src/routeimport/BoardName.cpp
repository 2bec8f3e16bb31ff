/*
 * Rewrites a name character by character into what a fare board can print and notes which kinds of
 * change were made. Convert tries control characters, the space, ASCII and half-width kana in that
 * order; what none of them takes stays if code page 932 can hold it and becomes 〓 if not. withMark
 * joins a kana to the sound mark that follows it.
 */
#include "BoardName.h"

#include "Cp932.h"

namespace BoardName {

namespace {

constexpr char16_t kGeta = u'〓';

// U+FF61…U+FF9F in order: the half-width punctuation, katakana and marks.
constexpr char16_t kWide[] =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノ"
    u"ハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
// 63 characters and the closing zero make 64; one missing would shift every kana after it.
static_assert(sizeof(kWide) / sizeof(kWide[0]) == 0xFF9F - 0xFF61 + 2);

// The voiced or semi-voiced form of a full-width kana (ガ, パ, ヴ), or 0
// when the kana takes no such mark.
char16_t withMark(char16_t kana, char16_t halfMark)
{
    const char16_t combining = halfMark == 0xFF9E ? 0x3099 : 0x309A;
    const QChar pair[] = {QChar(kana), QChar(combining)};
    const QString composed = QString(pair, 2).normalized(QString::NormalizationForm_C);
    return composed.size() == 1 ? composed[0].unicode() : 0;
}

}  // namespace

Result Convert(const QString& name, bool keepWidth)
{
    Result r;
    r.text.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (c < 0x20 || c == 0x7F) {
            // Done with keepWidth too, but then the blank is a half-width one.
            r.text += keepWidth ? QChar(u' ') : QChar(u'\u3000');
            r.blanked = true;
            continue;
        }
        if (!keepWidth && c == u' ') {
            r.text += QChar(u'\u3000');
            r.widened = true;
            continue;
        }
        if (!keepWidth && c >= 0x21 && c <= 0x7E) {
            // For A, 0x41 - 0x21 + 0xFF01 gives 0xFF21, the full-width Ａ.
            r.text += QChar(static_cast<char16_t>(c - 0x21 + 0xFF01));
            r.widened = true;
            continue;
        }
        if (!keepWidth && c >= 0xFF61 && c <= 0xFF9F) {
            char16_t wide = kWide[c - 0xFF61];
            if (i + 1 < name.size()) {
                const char16_t next = name[i + 1].unicode();
                if (next == 0xFF9E || next == 0xFF9F) {
                    // ｶﾞ becomes ガ and its mark is skipped. ｱﾞ has no joined form, so the mark is
                    // converted in the next round: ア゛.
                    if (const char16_t composed = withMark(wide, next)) {
                        wide = composed;
                        ++i;
                    }
                }
            }
            r.text += QChar(wide);
            r.widened = true;
            continue;
        }
        // A surrogate pair is tested as one character, so it gives one 〓 and not two.
        const qsizetype len = QChar::isHighSurrogate(c) && i + 1 < name.size() ? 2 : 1;
        const QString ch = name.mid(i, len);
        i += len - 1;
        if (Cp932::CanEncode(ch)) {
            r.text += ch;
        } else {
            r.text += QChar(kGeta);
            r.replaced = true;
        }
    }
    return r;
}

}  // namespace BoardName
