#include "KanaReader.h"

#include "NumberReading.h"
#include "ReadingLog.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <mecab.h>

#include <algorithm>
#include <utility>

namespace {

// Pronunciation and reading of ipadic's feature text (0-based fields).
constexpr int kPronunciationField = 8;
constexpr int kReadingField = 7;

// What MeCab is told a fixed word is, so it reads its neighbours in context.
const char kWordFeature[] = "名詞,固有名詞,一般,*,*,*,*";
const char kNumberFeature[] = "名詞,数,*,*,*,*,*";
const char kFormalNounFeature[] = "名詞,非自立,一般,*,*,*,*";

// 方 after these names the people (お降りの方 オオリノカタ); after anything
// else it is the direction (駅の方へ エキノホーエ), as MeCab reads it.
const char16_t* const kPeopleBefore[] = {
    u"お降りの", u"お乗りの",   u"お乗り換えの", u"お乗換えの", u"お越しの", u"お急ぎの", u"お持ちの", u"ご利用の",
    u"御利用の", u"お出かけの", u"お出掛けの",   u"お立ちの",   u"お求めの", u"お連れの", u"ご希望の", u"お困りの",
    u"お待ちの", u"お客様の",   u"以上の",       u"以下の",     u"未満の",   u"不自由な", u"必要な",
};

// How a place name reads the kanji after its ヶ (雪ヶ谷 ユキガヤ, 鶴ヶ峰
// ツルガミネ), where the kanji alone reads otherwise or is read as a suffix.
const std::pair<char16_t, const char16_t*> kAfterPlaceGa[] = {
    {u'丘', u"オカ"}, {u'岡', u"オカ"},   {u'谷', u"ヤ"},     {u'峰', u"ミネ"}, {u'崎', u"サキ"},   {u'原', u"ハラ"},
    {u'島', u"シマ"}, {u'浜', u"ハマ"},   {u'関', u"セキ"},   {u'岳', u"タケ"}, {u'池', u"イケ"},   {u'淵', u"フチ"},
    {u'瀬', u"セ"},   {u'沢', u"サワ"},   {u'森', u"モリ"},   {u'里', u"サト"}, {u'根', u"ネ"},     {u'窪', u"クボ"},
    {u'坂', u"サカ"}, {u'城', u"ジョー"}, {u'岬', u"ミサキ"}, {u'尾', u"オ"},   {u'江', u"エ"},     {u'辻', u"ツジ"},
    {u'作', u"サク"}, {u'宮', u"ミヤ"},   {u'滝', u"タキ"},   {u'塚', u"ツカ"}, {u'堤', u"ツツミ"}, {u'袋', u"フクロ"},
};

bool IsHiragana(QChar c)
{
    return c >= u'ぁ' && c <= u'ゖ';
}

bool IsKatakana(QChar c)
{
    return (c >= u'ァ' && c <= u'ヺ') || c == u'ー';
}

bool IsKanji(QChar c)
{
    return c.script() == QChar::Script_Han;
}

// The small ヶ and ヵ (and ケ written for them) that stand for 箇 or が.
bool IsSmallKe(QChar c)
{
    return c == u'ヶ' || c == u'ヵ';
}

bool IsPause(QChar c)
{
    return c == u'、' || c == u'。' || c == u'？' || c == u'！';
}

// White space, and what ipadic's character table takes for it (Ð).
bool IsTextSpace(QChar c)
{
    return c.isSpace() || c == u'\u00D0';
}

// The kana of text that the dictionary did not give a pronunciation. What it
// cannot read goes to `unread`: a letter or number of no known reading
// (an unknown kanji), which is left out, and a ヶ or ヵ that no rule read,
// which is given its usual カ.
QString SurfaceKana(QStringView surface, QString& unread)
{
    QString out;
    for (QChar c : surface) {
        if (IsHiragana(c)) {
            out += QChar(c.unicode() + 0x60);
        } else if (IsSmallKe(c)) {
            out += u'カ';
            unread += c;
        } else if (IsKatakana(c) || IsPause(c)) {
            out += c;
        } else if (const QString name = KanaReader::LetterName(c); !name.isEmpty()) {
            out += name;
        } else if (c.isLetter() || c.isNumber() || c.isSurrogate()) {
            unread += c;
        }
    }
    return out;
}

QString Speakable(const QString& kana)
{
    QString out;
    for (QChar c : kana) {
        if (c == u'ヲ')
            out += u'オ';
        else if (IsSmallKe(c))
            out += u'カ';  // never handed on: espeak-ng makes a noise of it
        else if (IsKatakana(c))
            out += c;
    }
    return out;
}

// A word whose reading is settled before MeCab: from the user's readings, a
// number with its counter, or a bus word. Offsets are into the prepared text.
struct Fixed {
    qsizetype begin = 0;
    qsizetype end = 0;
    QString reading;
    const char* feature = kWordFeature;
    int byteBegin = 0;
    int byteEnd = 0;
};

constexpr QChar kSpaceWord = u'\u3000';

// The text as MeCab gets it: full-width Latin letters for ipadic's entries
// (ＪＲ), full-width kana for half-width, one ideographic space for white
// space; and the fixed words in it.
struct Prepared {
    QString text;
    std::vector<Fixed> fixed;
};

// The reading of 方 at `at` when the words before it name people (お降りの
// 方 カタ, お降りの方々 カタガタ), with its length; none otherwise.
ReadingDictionary::Match PeopleAt(QStringView text, qsizetype at)
{
    if (text[at] != u'方')
        return {};
    const QStringView before = text.left(at);
    for (const char16_t* words : kPeopleBefore) {
        if (before.endsWith(QStringView(words))) {
            if (at + 1 < text.size() && text[at + 1] == u'々')
                return {2, QStringLiteral("カタガタ")};
            return {1, QStringLiteral("カタ")};
        }
    }
    return {};
}

Prepared Prepare(const QString& in, const ReadingDictionary& route, const ReadingDictionary& user)
{
    Prepared p;
    p.text.reserve(in.size());
    const ReadingDictionary& bus = ReadingDictionary::BusWords();
    auto fix = [&](qsizetype length, const QString& reading, const char* feature, qsizetype& i) {
        const qsizetype begin = p.text.size();
        p.text += QStringView(in).mid(i, length);
        p.fixed.push_back(Fixed{begin, p.text.size(), reading, feature});
        i += length;
    };
    // The readings given for the route and by the user come first wherever
    // they stand; the program's own rules read what lies between them.
    const std::vector<ReadingDictionary::Found> given = ReadingDictionary::FindGiven(in, route, user);
    auto next = given.cbegin();
    for (qsizetype i = 0; i < in.size();) {
        const QChar c = in[i];
        if (next != given.cend() && next->at == i) {
            fix(next->length, next->reading, kWordFeature, i);
            ++next;
            continue;
        }
        const QStringView upTo = QStringView(in).left(next != given.cend() ? next->at : in.size());
        if (IsTextSpace(c)) {
            // MeCab passes over ASCII white space, and a fixed word right
            // after it makes MeCab stop; the ideographic space is a word.
            if (!p.text.endsWith(kSpaceWord))
                p.text += kSpaceWord;
            ++i;
        } else if (const auto n = NumberReading::At(upTo, i); n.length > 0) {
            fix(n.length, n.reading, kNumberFeature, i);
        } else if (const auto b = bus.LongestAt(upTo, i); b.length > 0) {
            fix(b.length, b.reading, kWordFeature, i);
        } else if (const auto people = PeopleAt(upTo, i); people.length > 0) {
            fix(people.length, people.reading, kFormalNounFeature, i);
        } else if (c.unicode() < 0x80 && c.isLetter()) {
            p.text += QChar(c.unicode() - 0x21 + 0xFF01);
            ++i;
        } else if (c >= QChar(0xFF61) && c <= QChar(0xFF9F)) {
            qsizetype j = i;
            while (j < upTo.size() && upTo[j] >= QChar(0xFF61) && upTo[j] <= QChar(0xFF9F))
                ++j;
            p.text += in.mid(i, j - i).normalized(QString::NormalizationForm_KC);
            i = j;
        } else {
            p.text += c;
            ++i;
        }
    }
    return p;
}

// True when a word with these parts of speech begins a word group; the
// particles, auxiliaries and suffixes join the group before them, and so
// does a noun after a noun or a prefix (東京駅前, お取り). Formal nouns
// (以上, 方) begin a group of their own.
bool BeginsGroup(QStringView pos, QStringView sub, QStringView previousPos, QStringView previousSub)
{
    if (previousPos.isEmpty())
        return true;
    if (pos == u"助詞" || pos == u"助動詞" || pos == u"記号")
        return false;
    if (sub == u"接尾")
        return false;
    if ((pos == u"動詞" || pos == u"形容詞") && sub == u"非自立")
        return false;
    if (previousPos == u"接頭詞")
        return false;
    if (pos == u"名詞" && sub != u"非自立" && previousPos == u"名詞" && previousSub != u"非自立")
        return false;
    return true;
}

}  // namespace

struct KanaReader::Piece {
    enum Kind { kWord, kPause, kSpace };
    Kind kind = kWord;
    QString kana;  // the word, or the pause mark
    bool beginsGroup = true;
};

struct KanaReader::Impl {
    mecab_model_t* model = nullptr;
    mecab_t* tagger = nullptr;
    mecab_lattice_t* lattice = nullptr;
    ReadingDictionary route;
    ReadingDictionary user;
};

KanaReader::KanaReader(const QString& dictionaryDir) : d(std::make_unique<Impl>())
{
    if (dictionaryDir.isEmpty() || !QFile::exists(dictionaryDir + QStringLiteral("/sys.dic"))) {
        qCDebug(lcReading) << "no MeCab dictionary in" << dictionaryDir << "- nothing is read aloud";
        return;
    }
    // No mecabrc: the dictionary is named here, not by the system's settings.
    QByteArray rc("/dev/null");
    QByteArray dir = QFile::encodeName(dictionaryDir);
    QByteArray prog("mecab"), r("-r"), dd("-d");
    char* argv[] = {prog.data(), r.data(), rc.data(), dd.data(), dir.data()};
    d->model = mecab_model_new(5, argv);
    if (!d->model) {
        qCDebug(lcReading) << "MeCab cannot open the dictionary in" << dictionaryDir << ":" << mecab_strerror(nullptr);
        return;
    }
    const mecab_dictionary_info_t* info = mecab_model_dictionary_info(d->model);
    const QByteArray charset = info && info->charset ? QByteArray(info->charset).toLower() : QByteArray();
    if (charset == "utf-8" || charset == "utf8") {
        d->tagger = mecab_model_new_tagger(d->model);
        d->lattice = mecab_model_new_lattice(d->model);
    } else {
        qCDebug(lcReading) << "the MeCab dictionary in" << dictionaryDir << "is" << charset
                           << "not UTF-8; it is not used";
    }
    if (!d->tagger || !d->lattice) {
        if (d->lattice)
            mecab_lattice_destroy(d->lattice);
        if (d->tagger)
            mecab_destroy(d->tagger);
        mecab_model_destroy(d->model);
        *d = Impl{};
    }
}

KanaReader::~KanaReader()
{
    if (d->lattice)
        mecab_lattice_destroy(d->lattice);
    if (d->tagger)
        mecab_destroy(d->tagger);
    if (d->model)
        mecab_model_destroy(d->model);
}

bool KanaReader::IsValid() const
{
    return d->tagger != nullptr;
}

void KanaReader::SetUserDictionary(const ReadingDictionary& dictionary)
{
    d->user = dictionary;
}

void KanaReader::SetRouteDictionary(const ReadingDictionary& dictionary)
{
    d->route = dictionary;
}

std::vector<KanaReader::Piece> KanaReader::Read(const QString& text, QString* unread) const
{
    std::vector<Piece> pieces;
    if (!d->tagger)
        return pieces;
    QString unreadHere;
    Prepared prepared = Prepare(text, d->route, d->user);

    // UTF-8 with the byte offsets of the fixed words, which MeCab must take
    // as one word each.
    QByteArray utf8;
    qsizetype from = 0;
    for (Fixed& f : prepared.fixed) {
        utf8 += QStringView(prepared.text).mid(from, f.begin - from).toUtf8();
        f.byteBegin = static_cast<int>(utf8.size());
        utf8 += QStringView(prepared.text).mid(f.begin, f.end - f.begin).toUtf8();
        f.byteEnd = static_cast<int>(utf8.size());
        from = f.end;
    }
    utf8 += QStringView(prepared.text).mid(from).toUtf8();

    mecab_lattice_t* lattice = d->lattice;
    mecab_lattice_clear(lattice);
    mecab_lattice_set_sentence2(lattice, utf8.constData(), static_cast<size_t>(utf8.size()));
    for (const Fixed& f : prepared.fixed) {
        mecab_lattice_set_boundary_constraint(lattice, static_cast<size_t>(f.byteBegin), MECAB_TOKEN_BOUNDARY);
        mecab_lattice_set_boundary_constraint(lattice, static_cast<size_t>(f.byteEnd), MECAB_TOKEN_BOUNDARY);
        for (int b = f.byteBegin + 1; b < f.byteEnd; ++b)
            mecab_lattice_set_boundary_constraint(lattice, static_cast<size_t>(b), MECAB_INSIDE_TOKEN);
        mecab_lattice_set_feature_constraint(lattice, static_cast<size_t>(f.byteBegin), static_cast<size_t>(f.byteEnd),
                                             f.feature);
    }
    if (!mecab_parse_lattice(d->tagger, lattice))
        return pieces;

    auto fixedAt = prepared.fixed.cbegin();
    QString previousPos;
    QString previousSub;
    // The node just before, whatever it was (a pause, a symbol).
    QString lastSurface;
    QString lastPos;
    QString lastSub;
    // The ヶ before this node was read as a place name's ガ.
    bool afterPlaceGa = false;
    for (const mecab_node_t* node = mecab_lattice_get_bos_node(lattice); node; node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE)
            continue;
        const int offset = static_cast<int>(node->surface - utf8.constData());
        while (fixedAt != prepared.fixed.cend() && fixedAt->byteEnd <= offset)
            ++fixedAt;
        const QStringList features = QString::fromUtf8(node->feature).split(u',');
        const QString pos = features.value(0);
        const QString sub = features.value(1);
        const QString surface = QString::fromUtf8(node->surface, node->length);
        const mecab_node_t* after = node->next;
        const QString nextSurface = after && after->stat != MECAB_EOS_NODE
                                        ? QString::fromUtf8(after->surface, static_cast<qsizetype>(after->length))
                                        : QString();
        // The conjugated form of the word after (体言接続特殊２ for いば of
        // たい|へ|いば|し, a form MeCab gives fragments of kana words).
        const QString nextForm =
            after && after->stat != MECAB_EOS_NODE ? QString::fromUtf8(after->feature).section(u',', 5, 5) : QString();
        const QChar lastChar = lastSurface.isEmpty() ? QChar() : lastSurface.back();
        const QChar nextChar = nextSurface.isEmpty() ? QChar() : nextSurface.front();
        const bool placeGaHere = std::exchange(afterPlaceGa, false);
        auto remember = [&] {
            lastSurface = surface;
            lastPos = pos;
            lastSub = sub;
        };

        QString kana;
        if (fixedAt != prepared.fixed.cend() && fixedAt->byteBegin == offset
            && fixedAt->byteEnd == offset + node->length) {
            kana = fixedAt->reading;
        } else if (surface.size() == 1 && (IsPause(surface[0]) || surface[0] == kSpaceWord)) {
            // A break of the text's own.
            if (surface[0] == kSpaceWord)
                pieces.push_back({Piece::kSpace, {}, true});
            else
                pieces.push_back({Piece::kPause, surface, true});
            previousPos.clear();
            remember();
            continue;
        } else if (node->stat == MECAB_UNK_NODE && surface.size() == 1
                   && (IsSmallKe(surface[0]) || (surface[0] == u'ケ' && IsKanji(lastChar)))
                   && (IsKanji(lastChar) || IsHiragana(lastChar)) && IsKanji(nextChar)) {
            // The が of a place name the dictionary does not know: 梅ヶ丘.
            kana = QStringLiteral("ガ");
            afterPlaceGa = true;
        } else {
            if (node->stat != MECAB_UNK_NODE) {
                for (int field : {kPronunciationField, kReadingField}) {
                    const QString value = features.value(field);
                    if (!value.isEmpty() && value != u"*" && std::all_of(value.begin(), value.end(), IsKatakana)) {
                        kana = value;
                        break;
                    }
                }
            }
            if (placeGaHere && surface.size() == 1) {
                for (const auto& [kanji, reading] : kAfterPlaceGa) {
                    if (surface[0] == kanji)
                        kana = QString::fromUtf16(reading);
                }
            }
            if ((surface == u"行き" || surface == u"行") && pos == u"名詞" && previousPos == u"名詞"
                && previousSub != u"数") {
                // A destination: 若葉台団地行き ワカバダイダンチユキ.
                kana = QStringLiteral("ユキ");
            } else if (pos == u"助詞" && (surface == u"は" || surface == u"へ")
                       && (IsHiragana(lastChar) || lastChar == u'ー') && IsHiragana(nextChar)
                       && (lastPos == u"感動詞" || lastPos == u"フィラー" || lastSub == u"終助詞"
                           || nextForm.startsWith(QStringLiteral("体言接続特殊")))) {
                // Inside a word written in kana (たいへいばし, おはしない) は
                // and へ are the kana they are, not particles: MeCab makes
                // one of them a particle only by cutting the word into
                // pieces no sentence has (お|は, あー|は, へ|いば). After a
                // word (ことは, きょうは) it stays a particle.
                kana = surface == u"は" ? QStringLiteral("ハ") : QStringLiteral("ヘ");
            }
            if (kana.isEmpty())
                kana = SurfaceKana(surface, unreadHere);
        }
        remember();
        kana = Speakable(kana);
        if (kana.isEmpty())
            continue;
        pieces.push_back({Piece::kWord, kana, BeginsGroup(pos, sub, previousPos, previousSub)});
        previousPos = pos;
        previousSub = sub;
    }
    if (unread) {
        QList<char32_t> seen;
        for (char32_t c : unreadHere.toUcs4()) {
            if (!seen.contains(c))
                seen.append(c);
        }
        *unread = QString::fromUcs4(seen.constData(), seen.size());
    }
    return pieces;
}

QString KanaReader::Join(const std::vector<Piece>& pieces, bool groups)
{
    QString out;
    bool breakPending = false;
    for (const Piece& piece : pieces) {
        switch (piece.kind) {
            case Piece::kSpace:
                breakPending = true;
                break;
            case Piece::kPause:
                out += piece.kana;
                breakPending = true;
                break;
            case Piece::kWord:
                if (!out.isEmpty() && (breakPending || (groups && piece.beginsGroup)))
                    out += u' ';
                out += piece.kana;
                breakPending = false;
                break;
        }
    }
    return out;
}

QString KanaReader::ToKana(const QString& text) const
{
    return Join(Read(text), false);
}

QString KanaReader::WordGroups(const QString& text) const
{
    return Join(Read(text), true);
}

QString KanaReader::Unread(const QString& text) const
{
    QString unread;
    Read(text, &unread);
    return unread;
}

QString KanaReader::NumberReading(QStringView digits)
{
    return NumberReading::Digits(digits);
}

QString KanaReader::LetterName(QChar letter)
{
    static const char16_t* const kNames[] = {
        u"エー",   u"ビー",   u"シー", u"ディー", u"イー",       u"エフ",     u"ジー", u"エイチ", u"アイ",
        u"ジェー", u"ケー",   u"エル", u"エム",   u"エヌ",       u"オー",     u"ピー", u"キュー", u"アール",
        u"エス",   u"ティー", u"ユー", u"ブイ",   u"ダブリュー", u"エックス", u"ワイ", u"ゼット"};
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
    return (IsKatakana(c) && !IsSmallKe(c)) || IsPause(c) || c == u' ';
}
