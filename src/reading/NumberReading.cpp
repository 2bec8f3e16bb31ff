/*
 * Reads a number in running text, written in Arabic or kanji digits, as katakana together with the
 * counter behind it. `At` gathers the run of digits at a position and turns it into a value;
 * `CounterAt` then looks for the first entry of the counter table that the following text begins
 * with. That entry gives either a fixed word or the plain reading of `Whole`, bent at its end to
 * suit the counter. The result carries how many characters it covers, and a length of 0 means no
 * match. An Arabic number without a counter is still read, a kanji number is not. Nothing but
 * constant tables is shared, so calls may come in any order.
 */
#include "NumberReading.h"

#include <QStringList>

#include <array>
#include <utility>

namespace {

// Indexed by the digit's value. `StemFor` cuts these words by a fixed number of characters (ヨン by
// one, ナナ by two, キュー by three), so changing a spelling here means changing the cuts there.
const char16_t* const kDigits[] = {u"ゼロ", u"イチ", u"ニ",   u"サン", u"ヨン",
                                   u"ゴ",   u"ロク", u"ナナ", u"ハチ", u"キュー"};

// `QChar::isDigit` would also accept the digits of other scripts, for which the subtraction in
// `DigitValue` does not give 0 to 9.
bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsDigit(QChar c)
{
    return IsAsciiDigit(c) || (c >= u'０' && c <= u'９');
}

// Expects a character that passed `IsDigit`; the result indexes `kDigits` without a further check.
int DigitValue(QChar c)
{
    return IsAsciiDigit(c) ? c.unicode() - u'0' : c.unicode() - u'０';
}

// One group of four digits (1..9999) with the sound changes of 百 and 千.
QString GroupReading(int n)
{
    // Zero places add nothing, so 3608 gives サンゼン, ロッピャク, no tens, ハチ. For 0 the result would be
    // empty, which is why `Whole` skips empty groups before calling.
    QString out;
    const int thousands = n / 1000;
    const int hundreds = n / 100 % 10;
    const int tens = n / 10 % 10;
    const int ones = n % 10;
    switch (thousands) {
        case 0:
            break;
        case 1:
            out += QStringLiteral("セン");
            break;
        case 3:
            out += QStringLiteral("サンゼン");
            break;
        case 8:
            out += QStringLiteral("ハッセン");
            break;
        default:
            out += QString::fromUtf16(kDigits[thousands]) + QStringLiteral("セン");
            break;
    }
    switch (hundreds) {
        case 0:
            break;
        case 1:
            out += QStringLiteral("ヒャク");
            break;
        case 3:
            out += QStringLiteral("サンビャク");
            break;
        case 6:
            out += QStringLiteral("ロッピャク");
            break;
        case 8:
            out += QStringLiteral("ハッピャク");
            break;
        default:
            out += QString::fromUtf16(kDigits[hundreds]) + QStringLiteral("ヒャク");
            break;
    }
    // A single ten is ジュー without イチ before it, while 20 is ニジュー.
    if (tens == 1)
        out += QStringLiteral("ジュー");
    else if (tens > 1)
        out += QString::fromUtf16(kDigits[tens]) + QStringLiteral("ジュー");
    if (ones > 0)
        out += QString::fromUtf16(kDigits[ones]);
    return out;
}

QString DigitByDigit(QStringView digits)
{
    QStringList parts;
    for (QChar c : digits)
        parts.append(QString::fromUtf16(kDigits[DigitValue(c)]));
    // The spaces keep the digits apart for callers of `Digits`; `At` takes them out again, as its
    // readings are one word.
    return parts.join(u' ');
}

// Which first sound of the counter changes after イッ, ロッ, ハッ, ジュッ,
// ヒャッ and ン: the h-row (本 ホン, 分 フン), the k-row (個, 回, 階), the
// s-row (歳) and the t-row (丁目); kNone for counters that keep their sound.
enum class Row { kNone, kH, kK, kS, kT };

// One row of the counter table. The flags and `row` change the end of the number in `StemFor`, the
// `after...` forms change the counter itself in `WithCounter`. The table uses designated
// initialisers, which must follow the order of these fields, so moving a field breaks the entries.
struct Counter {
    const char16_t* written;
    const char16_t* kana = nullptr;  // null: only the numbers of `special` count
    Row row = Row::kNone;
    // The counter after a small ッ (h-row: ポン, プン), or null for `kana`.
    const char16_t* afterSmallTsu = nullptr;
    // The counter after a number ending in ン (サンボン, サンガイ), or null.
    const char16_t* afterN = nullptr;
    bool afterNForYon = false;  // ヨン takes it too (ヨンプン, not ヨンホン)
    bool yo4 = false;           // 4 is ヨ (ヨジ, ヨニン, ヨエン)
    bool shichi7 = false;       // 7 is シチ (シチジ)
    bool ku9 = false;           // 9 is ク (クジ)
    bool me = false;            // 目 may follow (3本目)
    bool kan = false;           // 間 may follow (10分間, 2時間)
    // Kanji numbers before it are part of names too often (四日市, 五月台).
    bool arabicOnly = false;
    // Numbers read as words of their own, up to the first null reading.
    std::array<std::pair<int, const char16_t*>, 14> special{};
};

// Longer counters first where one begins with another (号車 before 号).
const Counter kCounters[] = {
    {.written = u"番のりば", .kana = u"バンノリバ"},
    {.written = u"番乗り場", .kana = u"バンノリバ"},
    {.written = u"番乗場", .kana = u"バンノリバ"},
    {.written = u"番線", .kana = u"バンセン"},
    {.written = u"番", .kana = u"バン", .me = true},
    {.written = u"号車", .kana = u"ゴーシャ"},
    {.written = u"号", .kana = u"ゴー", .me = true},
    {.written = u"円玉", .kana = u"エンダマ", .yo4 = true},
    {.written = u"円", .kana = u"エン", .yo4 = true},
    {.written = u"分",
     .kana = u"フン",
     .row = Row::kH,
     .afterSmallTsu = u"プン",
     .afterN = u"プン",
     .afterNForYon = true,
     .kan = true},
    {.written = u"人", .kana = u"ニン", .yo4 = true, .me = true, .special = {{{1, u"ヒトリ"}, {2, u"フタリ"}}}},
    {.written = u"本", .kana = u"ホン", .row = Row::kH, .afterSmallTsu = u"ポン", .afterN = u"ボン", .me = true},
    {.written = u"丁目", .kana = u"チョーメ", .row = Row::kT},
    {.written = u"時",
     .kana = u"ジ",
     .yo4 = true,
     .shichi7 = true,
     .ku9 = true,
     .kan = true,
     .special = {{{0, u"レイジ"}}}},
    {.written = u"階", .kana = u"カイ", .row = Row::kK, .afterN = u"ガイ"},
    {.written = u"回", .kana = u"カイ", .row = Row::kK, .me = true},
    {.written = u"台", .kana = u"ダイ", .me = true},
    {.written = u"両", .kana = u"リョー", .me = true},
    {.written = u"つ",
     .me = true,
     .special = {{{1, u"ヒトツ"},
                  {2, u"フタツ"},
                  {3, u"ミッツ"},
                  {4, u"ヨッツ"},
                  {5, u"イツツ"},
                  {6, u"ムッツ"},
                  {7, u"ナナツ"},
                  {8, u"ヤッツ"},
                  {9, u"ココノツ"},
                  {10, u"トー"}}}},
    {.written = u"個", .kana = u"コ", .row = Row::kK, .me = true},
    {.written = u"歳", .kana = u"サイ", .row = Row::kS, .special = {{{20, u"ハタチ"}}}},
    {.written = u"系統", .kana = u"ケイトー", .row = Row::kK},
    {.written = u"区間", .kana = u"クカン", .row = Row::kK},
    {.written = u"件", .kana = u"ケン", .row = Row::kK},
    {.written = u"秒", .kana = u"ビョー", .kan = true},
    {.written = u"枚", .kana = u"マイ", .me = true},
    {.written = u"年", .kana = u"ネン", .yo4 = true, .me = true, .kan = true},
    {.written = u"月",
     .arabicOnly = true,
     .special = {{{1, u"イチガツ"},
                  {2, u"ニガツ"},
                  {3, u"サンガツ"},
                  {4, u"シガツ"},
                  {5, u"ゴガツ"},
                  {6, u"ロクガツ"},
                  {7, u"シチガツ"},
                  {8, u"ハチガツ"},
                  {9, u"クガツ"},
                  {10, u"ジューガツ"},
                  {11, u"ジューイチガツ"},
                  {12, u"ジューニガツ"}}}},
    {.written = u"日",
     .kana = u"ニチ",
     .shichi7 = true,
     .ku9 = true,
     .me = true,
     .kan = true,
     .arabicOnly = true,
     .special = {{{1, u"イチニチ"},
                  {2, u"フツカ"},
                  {3, u"ミッカ"},
                  {4, u"ヨッカ"},
                  {5, u"イツカ"},
                  {6, u"ムイカ"},
                  {7, u"ナノカ"},
                  {8, u"ヨーカ"},
                  {9, u"ココノカ"},
                  {10, u"トーカ"},
                  {14, u"ジューヨッカ"},
                  {20, u"ハツカ"},
                  {24, u"ニジューヨッカ"}}}},
    {.written = u"か月", .kana = u"カゲツ", .row = Row::kK, .kan = true},
    {.written = u"ヶ月", .kana = u"カゲツ", .row = Row::kK, .kan = true},
    {.written = u"ヵ月", .kana = u"カゲツ", .row = Row::kK, .kan = true},
    {.written = u"カ月", .kana = u"カゲツ", .row = Row::kK, .kan = true},
    {.written = u"ケ月", .kana = u"カゲツ", .row = Row::kK, .kan = true},
    {.written = u"週", .kana = u"シュー", .row = Row::kS, .me = true, .kan = true},
    {.written = u"か所", .kana = u"カショ", .row = Row::kK},
    {.written = u"ヶ所", .kana = u"カショ", .row = Row::kK},
    {.written = u"ヵ所", .kana = u"カショ", .row = Row::kK},
    {.written = u"カ所", .kana = u"カショ", .row = Row::kK},
    {.written = u"ケ所", .kana = u"カショ", .row = Row::kK},
    {.written = u"箇所", .kana = u"カショ", .row = Row::kK},
    {.written = u"か国", .kana = u"カコク", .row = Row::kK},
    {.written = u"ヶ国", .kana = u"カコク", .row = Row::kK},
    {.written = u"ヵ国", .kana = u"カコク", .row = Row::kK},
    {.written = u"カ国", .kana = u"カコク", .row = Row::kK},
};

// The number's reading before a counter of `row`: with its last sound cut
// to a small ッ where the counter calls for it (イッ, ロッ, ハッ, ジュッ,
// ヒャッ), and the short forms of 4, 7 and 9.
struct Stem {
    QString kana;
    // Tells `WithCounter` that the end was cut, so that it picks `afterSmallTsu` over `afterN`.
    bool smallTsu = false;
};

// The last spoken part of the number decides the change: the ones if there are any, else the tens,
// else the hundreds. 110 has no ones, so its ジュー is cut and 110本 becomes ヒャクジュッポン. Numbers ending
// in whole thousands keep their reading.
Stem StemFor(qint64 value, const Counter& counter)
{
    Stem stem{NumberReading::Whole(value)};
    if (value == 0)
        return stem;
    const int ones = static_cast<int>(value % 10);
    const bool hk = counter.row == Row::kH || counter.row == Row::kK;
    const bool any = counter.row != Row::kNone;
    auto cut = [&](qsizetype chars, const QString& with) {
        stem.kana.chop(chars);
        stem.kana += with;
    };
    if (ones != 0) {
        // 1 and 8 are cut before every changing row, 6 only before the h-row and k-row: 6個 is ロッコ,
        // but 6歳 stays ロクサイ and 6丁目 ロクチョーメ.
        if (any && (ones == 1 || ones == 8 || (ones == 6 && hk))) {
            cut(1, QStringLiteral("ッ"));
            stem.smallTsu = true;
        } else if (ones == 4 && counter.yo4) {
            cut(1, QString());
        } else if (ones == 7 && counter.shichi7) {
            cut(2, QStringLiteral("シチ"));
        } else if (ones == 9 && counter.ku9) {
            cut(3, QStringLiteral("ク"));
        }
    } else if (value / 10 % 10 != 0) {
        if (any) {
            cut(1, QStringLiteral("ッ"));  // ジュー → ジュッ
            stem.smallTsu = true;
        }
    } else if (value / 100 % 10 != 0) {
        // The s-row and t-row leave ヒャク whole: 100個 is ヒャッコ, 100歳 ヒャクサイ. The cut also fits サンビャク
        // and ロッピャク, which end in the same ク.
        if (hk) {
            cut(1, QStringLiteral("ッ"));  // ヒャク → ヒャッ
            stem.smallTsu = true;
        }
    }
    return stem;
}

// Fixed words win over the rules; otherwise stem and counter are joined. For 本, 1 gives イッ and ポン,
// 3 gives サン and ボン, and 4 gives ヨン and the plain ホン, because `afterNForYon` is not set. 分 sets
// it, so 4分 is ヨンプン.
QString WithCounter(qint64 value, const Counter& counter)
{
    for (const auto& [n, reading] : counter.special) {
        // Unused slots of `special` are zero-filled, so they hold the number 0 with a null
        // reading. Stopping here before comparing keeps the value 0 from matching such a slot.
        if (!reading)
            break;
        if (n == value)
            return QString::fromUtf16(reading);
    }
    // A counter with fixed words only, such as つ or 月, has no reading for other numbers: 11つ and
    // 13月 come back empty.
    if (!counter.kana)
        return {};
    const Stem stem = StemFor(value, counter);
    QString tail = QString::fromUtf16(counter.kana);
    if (stem.smallTsu && counter.afterSmallTsu)
        tail = QString::fromUtf16(counter.afterSmallTsu);
    else if (!stem.smallTsu && counter.afterN && stem.kana.endsWith(u'ン')
             && (counter.afterNForYon || !stem.kana.endsWith(QStringLiteral("ヨン"))))
        tail = QString::fromUtf16(counter.afterN);
    return stem.kana + tail;
}

// The largest value read with a counter, eight digits. The limits on the number of digits in `At`
// and `KanjiValue` and the starting unit there go with it, so change them together.
constexpr qint64 kMaxCounted = 9999'9999;

// The counter that `text` holds at `at` for `value`, written as `kanji`
// (empty for Arabic digits) from `start`, with its suffix.
NumberReading::Match CounterAt(QStringView text, qsizetype start, qsizetype at, qint64 value, QStringView kanji)
{
    const QStringView rest = text.mid(at);
    // The first entry that fits decides, so the order of the table matters. `at` may be the end of
    // the text; `rest` is then empty and no entry fits.
    for (const Counter& c : kCounters) {
        const QStringView written(c.written);
        if (!rest.startsWith(written) || (c.arabicOnly && !kanji.isEmpty()))
            continue;
        QStringView after = rest.mid(written.size());
        // 間 of 間隔, 間違い and 間際 belongs to the word after it.
        const bool kanAfter =
            c.kan && after.startsWith(u'間') && !(after.size() > 1 && QStringView(u"隔違際").contains(after[1]));
        // 十分 without 間 is "enough", not ten minutes.
        if (kanji == u"十" && written == u"分" && !kanAfter)
            return {};
        QString reading = WithCounter(value, c);
        // Gives up instead of trying later entries. For Arabic digits `At` then reads the bare
        // number, so 13月 yields ジューサン and leaves 月 unread.
        if (reading.isEmpty())
            return {};
        // The first of a month (4月1日) is a date; 1日 alone a day's length.
        if (written == u"日" && value == 1 && !kanAfter && start > 0 && text[start - 1] == u'月')
            reading = QStringLiteral("ツイタチ");
        qsizetype length = written.size();
        if (c.me && after.startsWith(u'目')) {
            reading += QStringLiteral("メ");
            ++length;
        } else if (kanAfter) {
            reading += QStringLiteral("カン");
            ++length;
        }
        // The length covers the counter and its 目 or 間 only; `At` adds the characters of the
        // number.
        return {length, reading};
    }
    return {};
}

}  // namespace

namespace NumberReading {

// Takes ASCII and full-width digits, mixed if need be. Empty input or any other character gives an
// empty reading.
QString Digits(QStringView digits)
{
    if (digits.isEmpty())
        return {};
    for (QChar c : digits) {
        if (!IsDigit(c))
            return {};
    }
    // A leading zero marks a code rather than an amount, so 012 is ゼロ イチ ニ, while a lone 0 goes on
    // to `Whole`. Sixteen digits are the most `Whole` can name, and they fit a qint64.
    if ((digits.size() > 1 && DigitValue(digits[0]) == 0) || digits.size() > 16)
        return DigitByDigit(digits);
    qint64 value = 0;
    for (QChar c : digits)
        value = value * 10 + DigitValue(c);
    return Whole(value);
}

// Splits the value into groups of four digits from the top, each read by `GroupReading` and
// followed by its unit. 12345 has the groups 1 and 2345: イチマン, then ニセンサンビャクヨンジューゴ. Values outside
// 0 to 9999'9999'9999'9999 give an empty reading.
QString Whole(qint64 value)
{
    if (value < 0 || value > 9999'9999'9999'9999)
        return {};
    if (value == 0)
        return QString::fromUtf16(kDigits[0]);
    static const char16_t* const kUnits[] = {u"", u"マン", u"オク", u"チョー"};
    QString out;
    qint64 scale = 1'0000'0000'0000;
    for (int unit = 3; unit >= 0; --unit, scale /= 10000) {
        const int group = static_cast<int>(value / scale % 10000);
        if (group == 0)
            continue;
        // 兆 changes the sound before it: 1兆 is イッチョー and 8兆 ハッチョー, which `GroupReading` alone
        // would give as イチ and ハチ.
        if (unit == 3 && group == 1)
            out += QStringLiteral("イッチョー");
        else if (unit == 3 && group == 8)
            out += QStringLiteral("ハッチョー");
        else if (unit > 0 && group == 1)
            out += QStringLiteral("イチ") + QString::fromUtf16(kUnits[unit]);
        else
            out += GroupReading(group) + QString::fromUtf16(kUnits[unit]);
    }
    return out;
}

bool IsKanjiDigit(QChar c)
{
    return QStringView(u"〇零一二三四五六七八九十百千万億").contains(c);
}

// The value of a whole run of kanji digits, or -1 when it is not a well-formed number. Runs
// without 十, 百, 千, 万 or 億 are taken by position, others by adding up multiples: 三万二千 puts 3 ×
// 10000 into `total`, then 2 × 1000 into `section`, making 32000.
qint64 KanjiValue(QStringView kanji)
{
    // A character's position is its value, so the order must stay. 零 is handled apart as a second
    // way to write 0.
    static const QStringView kDigitChars(u"〇一二三四五六七八九");
    if (kanji.isEmpty())
        return -1;
    auto digitOf = [](QChar c) -> int {
        if (c == u'零')
            return 0;
        const qsizetype i = kDigitChars.indexOf(c);
        return i < 0 ? -1 : static_cast<int>(i);
    };
    bool multipliers = false;
    for (QChar c : kanji) {
        if (!IsKanjiDigit(c))
            return -1;
        multipliers = multipliers || digitOf(c) < 0;
    }
    if (!multipliers) {
        // 一二〇: digit by digit, as on a sign.
        if (kanji.size() > 8)
            return -1;
        qint64 value = 0;
        for (QChar c : kanji)
            value = value * 10 + digitOf(c);
        return value;
    }
    qint64 total = 0;
    qint64 section = 0;
    // The digit waiting for its multiplier, -1 for none. That differs from a written 〇, since 十
    // with nothing before it counts as 1 × 10.
    int digit = -1;
    // Units must fall from left to right. Starting at 1'0000'0000 lets 万 through once and refuses
    // 億 outright, as such values are beyond `kMaxCounted`.
    qint64 lastUnit = kMaxCounted + 1;
    for (QChar c : kanji) {
        const int d = digitOf(c);
        if (d >= 0) {
            if (digit >= 0)
                return -1;  // two digits running, as in 二三十
            digit = d;
            continue;
        }
        if (c == u'万' || c == u'億') {
            const qint64 unit = c == u'万' ? 1'0000 : 1'0000'0000;
            const qint64 part = section + qMax(digit, 0);
            // 万 needs an amount before it: 一万 is 10000, but 万 alone is refused, unlike 十 or 百.
            if (part == 0 || unit >= lastUnit)
                return -1;
            total += part * unit;
            lastUnit = unit;
            section = 0;
        } else {
            const qint64 m = c == u'十' ? 10 : c == u'百' ? 100 : 1000;
            // What is gathered so far must be a multiple of the next place up. For 百十, 100 is
            // divisible by 100, so 十 may follow; for 十百, 10 is not divisible by 1000. A repeated
            // 十十 fails the same way.
            if (section % (m * 10) != 0)
                return -1;  // 十百: the smaller before the larger
            section += (digit < 0 ? 1 : digit) * m;
        }
        digit = -1;
    }
    // Adds what follows the last 万 and a final digit without multiplier, the 三 of 二十三.
    return total + section + qMax(digit, 0);
}

// The match must start exactly at `at`. A position outside the text gives no match.
Match At(QStringView text, qsizetype at)
{
    if (at < 0 || at >= text.size())
        return {};
    const QChar first = text[at];
    const QChar before = at > 0 ? text[at - 1] : QChar();
    if (IsDigit(first)) {
        // Inside a number there is no match, so the 5 of 3.5 or the 2 of 12 is not read a second
        // time as a number of its own.
        if (at > 0 && (IsDigit(before) || before == u'.' || before == u'．'))
            return {};
        QString digits;
        qsizetype j = at;
        // 1,000: a comma between groups of three.
        while (j < text.size()) {
            if (IsDigit(text[j])) {
                // Full-width digits become ASCII, which `toLongLong` below needs.
                digits += QChar(u'0' + DigitValue(text[j]));
                ++j;
            } else if ((text[j] == u',' || text[j] == u'，') && j + 3 < text.size() && IsDigit(text[j + 1])
                       && IsDigit(text[j + 2]) && IsDigit(text[j + 3])
                       && (j + 4 >= text.size() || !IsDigit(text[j + 4]))) {
                // Only the comma is passed over; the next rounds take its three digits. 1,000
                // gives 1000, whereas in 1,0000 the fourth digit stops the run at 1.
                ++j;
            } else {
                break;
            }
        }
        // A point counts only with a digit behind it, so the full stop in "3." stays outside the
        // match. The decimals are read one by one, 3.14 as サンテンイチヨン, and no counter is tried after
        // them.
        if (j + 1 < text.size() && (text[j] == u'.' || text[j] == u'．') && IsDigit(text[j + 1])) {
            qsizetype k = j + 1;
            while (k < text.size() && IsDigit(text[k]))
                ++k;
            QString reading = Digits(digits) + QStringLiteral("テン") + DigitByDigit(text.mid(j + 1, k - j - 1));
            reading.remove(u' ');
            return {k - at, reading};
        }
        // With a counter, leading zeros vanish through the value: 05分 is ゴフン. Without one, 05
        // falls through to `Digits` and becomes ゼロゴ.
        if (digits.size() <= 8) {
            const qint64 value = digits.toLongLong();
            if (value <= kMaxCounted) {
                if (const Match counted = CounterAt(text, at, j, value, {}); counted.length > 0)
                    return {j - at + counted.length, counted.reading};
            }
        }
        QString reading = Digits(digits);
        reading.remove(u' ');
        return {j - at, reading};
    }
    // Starts only at the head of a kanji run, so the 十 of 二十本 is not taken for a number of its
    // own.
    if (IsKanjiDigit(first) && !IsKanjiDigit(before)) {
        qsizetype j = at;
        while (j < text.size() && IsKanjiDigit(text[j]))
            ++j;
        const qint64 value = KanjiValue(text.mid(at, j - at));
        if (value < 0 || value > kMaxCounted)
            return {};
        // Without a counter a kanji number gives no match, since such characters are often part of
        // ordinary words. 三本 is サンボン with a length of 2, one for the number and one for the
        // counter.
        if (const Match counted = CounterAt(text, at, j, value, text.mid(at, j - at)); counted.length > 0)
            return {j - at + counted.length, counted.reading};
    }
    return {};
}

}  // namespace NumberReading
