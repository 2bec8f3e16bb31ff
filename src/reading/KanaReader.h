#pragma once

#include "ReadingDictionary.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

// Turns Japanese text into its pronunciation in katakana with MeCab and the
// IPA dictionary (ipadic, UTF-8): 東京 becomes トーキョー, the particle は
// ワ. Before MeCab reads a line, the user's readings, numbers with their
// counters (3本 サンボン, 1人 ヒトリ) and the bus words the program knows
// (案内所 アンナイジョ) are fixed as words of their own, so MeCab reads the
// rest around them. Words the dictionary does not know keep their kana and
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

    // The user's readings, taken before the numbers and the bus words.
    void SetUserDictionary(const ReadingDictionary& dictionary);

    // The reading of a run of decimal digits ("300" サンビャク, "012" ゼロ
    // イチ ニ).
    static QString NumberReading(QStringView digits);
    // The Japanese name of a Latin letter (A エー), or empty.
    static QString LetterName(QChar letter);
    // True for what ToKana may hand on: katakana, ー, the four pauses and
    // spaces.
    static bool IsSpeakable(QChar c);

private:
    struct Piece;
    std::vector<Piece> Read(const QString& text) const;
    // The pieces joined; with a space between word groups as well when
    // `groups`.
    static QString Join(const std::vector<Piece>& pieces, bool groups);

    struct Impl;
    std::unique_ptr<Impl> d;
};
