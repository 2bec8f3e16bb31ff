#pragma once

#include "ReadingDictionary.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

// Turns Japanese text into its pronunciation in katakana with MeCab and the
// IPA dictionary (ipadic, UTF-8): 東京 becomes トーキョー, the particle は
// ワ. Before MeCab reads a line, the route's and the user's readings,
// numbers with their counters (3本 サンボン, 1人 ヒトリ), the bus words the
// program knows (案内所 アンナイジョ) and 方 naming people (お降りの方 カタ)
// are fixed as words of their own, so MeCab reads the rest around them.
// After it, a destination's 行き reads ユキ, the ヶ of a place name ガ
// (雪ヶ谷 ユキガヤ), and は and へ inside a word written in kana are read as
// written (たいへいばし タイヘイバシ). Words the dictionary does not know keep their kana and
// spell out Latin letters; anything else that cannot be read (an unknown
// kanji, a symbol) is left out, so the voice is only ever handed kana, the
// pauses 、。？！ and spaces.
class KanaReader {
public:
    // `dictionaryDir` is an ipadic-utf8 folder (sys.dic, matrix.bin, ...).
    explicit KanaReader(const QString& dictionaryDir);
    ~KanaReader();
    Q_DISABLE_COPY_MOVE(KanaReader)

    // False when the dictionary could not be loaded; the readings are then
    // empty.
    bool IsValid() const;

    // The reading as the voice is handed it: breaks only where the text has
    // them, at 、。？！ (the mark, then a space) and at its own spaces; the
    // words between breaks run together (トマッテ, not トマッ テ).
    QString ToKana(const QString& text) const;
    // The same reading with a space between word groups as well: a group is
    // a word with the particles, auxiliaries, suffixes and counters that
    // follow it, and nouns run together (100円以上 ヒャクエン イジョー, 次は、
    // 東京駅前です ツギワ、 トーキョーエキマエデス).
    QString WordGroups(const QString& text) const;

    // The characters of `text` that no rule and no dictionary could read,
    // each once: an unknown kanji (left out), a ヶ read as カ for want of a
    // better reading. Empty when every character was read.
    QString Unread(const QString& text) const;

    // The user's readings (yomi.csv), taken before the numbers and the bus
    // words; the longest wins wherever it starts.
    void SetUserDictionary(const ReadingDictionary& dictionary);
    // The route's own readings (Nyomi.csv), taken before the user's.
    void SetRouteDictionary(const ReadingDictionary& dictionary);

    // The reading of a run of decimal digits ("300" サンビャク, "012" ゼロ
    // イチ ニ).
    static QString NumberReading(QStringView digits);
    // The Japanese name of a Latin letter (A エー), or empty.
    static QString LetterName(QChar letter);
    // True for what ToKana may hand on: katakana but the small ヶ and ヵ,
    // ー, the four pauses and spaces.
    static bool IsSpeakable(QChar c);

private:
    struct Piece;
    // The pieces of the reading; what could not be read goes to `unread`.
    std::vector<Piece> Read(const QString& text, QString* unread = nullptr) const;
    // The pieces joined; with a space between word groups as well when
    // `groups`.
    static QString Join(const std::vector<Piece>& pieces, bool groups);

    struct Impl;
    std::unique_ptr<Impl> d;
};
