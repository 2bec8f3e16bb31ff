/*
 * Turns Japanese text into katakana words separated by spaces. ToKana lets Prepare rewrite digits,
 * Latin letters and half-width kana, then has MeCab split the text and takes for each word the
 * dictionary's pronunciation, else its reading, else what the written form itself yields.
 * Speakable filters each word last, so only characters that IsSpeakable accepts come out. The
 * constructor leaves the tagger null when the dictionary is unusable, and ToKana then returns
 * empty text; the static readings of numbers and letters need no tagger.
 */
#include "KanaReader.h"

#include "SpeechLog.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <mecab.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Pronunciation and reading of ipadic's feature text (0-based fields).
constexpr int kPronunciationField = 8;
// Only the second choice: it follows the spelling, giving ハ for the particle は where the
// pronunciation field gives ワ.
constexpr int kReadingField = 7;

// Words ipadic reads wrongly in bus announcements; the kana make MeCab take
// the right word (お降り is otherwise read as rain, フリ).
const std::array<std::pair<const char16_t*, const char16_t*>, 1> kCorrections{{
    {u"お降り", u"おおり"},
}};

const char16_t* const kDigits[] = {u"ゼロ", u"イチ", u"ニ", u"サン", u"ヨン",
                                   u"ゴ", u"ロク", u"ナナ", u"ハチ", u"キュー"};

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Accepts just the two forms DigitValue can convert. QChar::isDigit would also let in the digits
// of other scripts.
bool IsDigit(QChar c)
{
    return IsAsciiDigit(c) || (c >= u'０' && c <= u'９');
}

// The caller must have checked the character with IsDigit; the result is then 0..9 and can index
// kDigits.
int DigitValue(QChar c)
{
    return IsAsciiDigit(c) ? c.unicode() - u'0' : c.unicode() - u'０';
}

bool IsHiragana(QChar c)
{
    return c >= u'ぁ' && c <= u'ゖ';
}

// The range stops at ヺ because the middle dot ・ lies between it and ー and must not count as kana.
bool IsKatakana(QChar c)
{
    return (c >= u'ァ' && c <= u'ヺ') || c == u'ー';
}

bool IsPause(QChar c)
{
    return c == u'、' || c == u'。' || c == u'？' || c == u'！';
}

// One group of four digits (1..9999) with the sound changes of 百 and 千.
QString GroupReading(int n)
{
    // The range matters, since the leading digit indexes kDigits. 3600 becomes サンゼン and ロッピャク,
    // joined without a space.
    QString out;
    const int thousands = n / 1000;
    const int hundreds = n / 100 % 10;
    const int tens = n / 10 % 10;
    const int ones = n % 10;
    switch (thousands) {
    case 0: break;
    case 1: out += QStringLiteral("セン"); break;
    case 3: out += QStringLiteral("サンゼン"); break;
    case 8: out += QStringLiteral("ハッセン"); break;
    default: out += QString::fromUtf16(kDigits[thousands]) + QStringLiteral("セン"); break;
    }
    switch (hundreds) {
    case 0: break;
    case 1: out += QStringLiteral("ヒャク"); break;
    case 3: out += QStringLiteral("サンビャク"); break;
    case 6: out += QStringLiteral("ロッピャク"); break;
    case 8: out += QStringLiteral("ハッピャク"); break;
    default: out += QString::fromUtf16(kDigits[hundreds]) + QStringLiteral("ヒャク"); break;
    }
    // A single ten is a bare ジュー, without イチ: 12 is ジューニ, but 24 is ニジューヨン.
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
    return parts.join(u' ');
}

// Replaces digit runs by their reading, full-width Latin letters for
// ipadic's entries (ＪＲ), half-width kana by full-width, and the known
// misreadings by kana.
QString Prepare(const QString& text)
{
    // The corrections go first, so the loop below already sees the replaced text.
    QString in = text;
    for (const auto& [from, to] : kCorrections)
        in.replace(QString::fromUtf16(from), QString::fromUtf16(to));

    QString out;
    out.reserve(in.size() * 2);
    for (qsizetype i = 0; i < in.size();) {
        const QChar c = in[i];
        if (IsDigit(c)) {
            qsizetype j = i;
            QString digits;
            // 1,000 and 1.5: a comma between groups of three, a decimal point.
            while (j < in.size()) {
                if (IsDigit(in[j])) {
                    // Full-width digits are stored as ASCII, so １２ and 12 are read alike.
                    digits += QChar(u'0' + DigitValue(in[j]));
                    ++j;
                } else if (in[j] == u',' && j + 3 < in.size() && IsDigit(in[j + 1]) && IsDigit(in[j + 2])
                           && IsDigit(in[j + 3]) && (j + 4 >= in.size() || !IsDigit(in[j + 4]))) {
                    // The comma is dropped only when exactly three digits follow it: 1,000 is
                    // collected as 1000, while 1,23 and 1,0000 end the number at the comma.
                    ++j;
                } else {
                    break;
                }
            }
            // The spaces around the reading keep MeCab from joining the kana to the neighbouring
            // words.
            out += QStringLiteral(" ") + KanaReader::NumberReading(digits);
            if (j + 1 < in.size() && (in[j] == u'.' || in[j] == u'．') && IsDigit(in[j + 1])) {
                qsizetype k = j + 1;
                while (k < in.size() && IsDigit(in[k]))
                    ++k;
                // Decimals are read one by one: 123.45 gives ヒャクニジューサン テン ヨン ゴ. Going through
                // NumberReading, the 45 would become forty-five.
                out += QStringLiteral(" テン ") + DigitByDigit(in.mid(j + 1, k - j - 1));
                j = k;
            }
            out += u' ';
            i = j;
        } else if (c.unicode() < 0x80 && c.isLetter()) {
            // The full-width forms follow the order of ASCII at a fixed distance, starting with
            // 0xFF01 for 0x21; J (0x4A) becomes Ｊ (0xFF2A).
            out += QChar(c.unicode() - 0x21 + 0xFF01);
            ++i;
        } else if (c >= QChar(0xFF61) && c <= QChar(0xFF9F)) {
            qsizetype j = i;
            while (j < in.size() && in[j] >= QChar(0xFF61) && in[j] <= QChar(0xFF9F))
                ++j;
            // The run is normalized as a whole because a half-width voicing mark is a character of
            // its own: ﾊ and ﾞ only become バ together. The range also holds half-width
            // punctuation, so ｡ becomes 。.
            out += in.mid(i, j - i).normalized(QString::NormalizationForm_KC);
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// The kana of text that the dictionary did not give a pronunciation.
QString SurfaceKana(QStringView surface)
{
    QString out;
    for (QChar c : surface) {
        if (IsHiragana(c))
            out += QChar(c.unicode() + 0x60);
        else if (IsKatakana(c) || IsPause(c))
            out += c;
        else if (const QString name = KanaReader::LetterName(c); !name.isEmpty())
            out += name;
    }
    return out;
}

QString Speakable(const QString& kana)
{
    QString out;
    for (QChar c : kana) {
        // ヲ is pronounced オ. It would also pass IsSpeakable, so it has to be caught first.
        if (c == u'ヲ')
            out += u'オ';
        else if (KanaReader::IsSpeakable(c))
            out += c;
    }
    return out;
}

}  // namespace

struct KanaReader::Impl {
    // A plain C handle owned by the reader; null means no usable dictionary.
    mecab_t* tagger = nullptr;
};

KanaReader::KanaReader(const QString& dictionaryDir) : d(std::make_unique<Impl>())
{
    // Checking for sys.dic first spares MeCab a folder that cannot be a compiled dictionary.
    if (dictionaryDir.isEmpty() || !QFile::exists(dictionaryDir + QStringLiteral("/sys.dic"))) {
        qCDebug(lcSpeech) << "no MeCab dictionary in" << dictionaryDir << "- nothing is read aloud";
        return;
    }
    // No mecabrc: the dictionary is named here, not by the system's settings.
    QByteArray rc("/dev/null");
    QByteArray dir = QFile::encodeName(dictionaryDir);
    QByteArray prog("mecab"), r("-r"), dd("-d");
    // MeCab wants writable strings in the manner of main(). They point into the local byte arrays,
    // which have to live until mecab_new returns.
    char* argv[] = {prog.data(), r.data(), rc.data(), dd.data(), dir.data()};
    d->tagger = mecab_new(5, argv);
    if (!d->tagger) {
        qCDebug(lcSpeech) << "MeCab cannot open the dictionary in" << dictionaryDir << ":" << mecab_strerror(nullptr);
        return;
    }
    const mecab_dictionary_info_t* info = mecab_dictionary_info(d->tagger);
    const QByteArray charset = info && info->charset ? QByteArray(info->charset).toLower() : QByteArray();
    // ToKana passes and decodes UTF-8, so another charset would give garbage. A dictionary that
    // names no charset is turned away as well, and the tagger is reset so that IsValid reports
    // false.
    if (charset != "utf-8" && charset != "utf8") {
        qCDebug(lcSpeech) << "the MeCab dictionary in" << dictionaryDir << "is" << charset << "not UTF-8; it is not used";
        mecab_destroy(d->tagger);
        d->tagger = nullptr;
    }
}

KanaReader::~KanaReader()
{
    if (d->tagger)
        mecab_destroy(d->tagger);
}

bool KanaReader::IsValid() const
{
    return d->tagger != nullptr;
}

QString KanaReader::ToKana(const QString& text) const
{
    if (!d->tagger)
        return {};
    // The nodes point into this buffer, so it must stay alive until the loop ends.
    const QByteArray utf8 = Prepare(text).toUtf8();
    QStringList words;
    for (const mecab_node_t* node = mecab_sparse_tonode2(d->tagger, utf8.constData(), utf8.size()); node;
         node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE)
            continue;
        // The surface is not null-terminated; the length marks where the word ends.
        const QString surface = QString::fromUtf8(node->surface, node->length);
        const QStringList features = QString::fromUtf8(node->feature).split(u',');
        QString kana;
        if (node->stat != MECAB_UNK_NODE) {
            for (int field : {kPronunciationField, kReadingField}) {
                // value() gives an empty string when the entry has fewer fields, so short feature
                // lists need no check of their own.
                const QString value = features.value(field);
                // ipadic writes * for a field without a value. Anything but pure katakana is
                // passed over too, and the next field is tried.
                if (!value.isEmpty() && value != u"*" && std::all_of(value.begin(), value.end(), IsKatakana)) {
                    kana = value;
                    break;
                }
            }
        }
        if (kana.isEmpty())
            kana = SurfaceKana(surface);
        kana = Speakable(kana);
        // Symbols and unreadable kanji end up empty; skipping them avoids double spaces and makes
        // front() below valid.
        if (kana.isEmpty())
            continue;
        // Pauses join the word before them.
        if (IsPause(kana.front()) && !words.isEmpty())
            words.last() += kana;
        else
            words.append(kana);
    }
    return words.join(u' ');
}

QString KanaReader::NumberReading(QStringView digits)
{
    if (digits.isEmpty())
        return {};
    for (QChar c : digits) {
        if (!IsDigit(c))
            return {};
    }
    // Numbers with a leading zero, and very long ones, are read digit by digit.
    if ((digits.size() > 1 && DigitValue(digits[0]) == 0) || digits.size() > 16)
        return DigitByDigit(digits);
    // At most sixteen digits get here: four groups of four, which fit a qint64 and the four units
    // below.
    qint64 value = 0;
    for (QChar c : digits)
        value = value * 10 + DigitValue(c);
    if (value == 0)
        return QString::fromUtf16(kDigits[0]);

    static const char16_t* const kUnits[] = {u"", u"マン", u"オク", u"チョー"};
    QString out;
    qint64 scale = 1'0000'0000'0000;
    for (int unit = 3; unit >= 0; --unit, scale /= 10000) {
        // Takes the number apart from the top in groups of four digits: 12345 gives 1 for マン and
        // then 2345. Empty groups are skipped together with their unit.
        const int group = static_cast<int>(value / scale % 10000);
        if (group == 0)
            continue;
        // The sound change before チョー applies here when the group is exactly 1 or 8; 10 is read
        // ジューチョー by the last branch.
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

QString KanaReader::LetterName(QChar letter)
{
    static const char16_t* const kNames[] = {
        u"エー", u"ビー", u"シー", u"ディー", u"イー", u"エフ", u"ジー", u"エイチ", u"アイ",
        u"ジェー", u"ケー", u"エル", u"エム", u"エヌ", u"オー", u"ピー", u"キュー", u"アール",
        u"エス", u"ティー", u"ユー", u"ブイ", u"ダブリュー", u"エックス", u"ワイ", u"ゼット"};
    // Full-width and lower-case letters are folded to A..Z, so one table of 26 names serves all
    // four forms.
    char16_t c = letter.unicode();
    if (c >= u'Ａ' && c <= u'Ｚ')
        c = static_cast<char16_t>(c - u'Ａ' + u'A');
    else if (c >= u'ａ' && c <= u'ｚ')
        c = static_cast<char16_t>(c - u'ａ' + u'A');
    else if (c >= u'a' && c <= u'z')
        c = static_cast<char16_t>(c - u'a' + u'A');
    if (c < u'A' || c > u'Z')
        return {};
    return QString::fromUtf16(kNames[c - u'A']);
}

bool KanaReader::IsSpeakable(QChar c)
{
    return IsKatakana(c) || IsPause(c) || c == u' ';
}
