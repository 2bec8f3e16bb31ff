#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

// Turns Japanese text into its pronunciation in katakana with MeCab and the
// IPA dictionary (ipadic, UTF-8): 東京 becomes トーキョー, the particle は
// ワ. Words the dictionary does not know keep their kana and spell out
// Latin letters; anything else that cannot be read (an unknown kanji, a
// symbol) is left out, so the voice is only ever handed kana and the pauses
// 、。？！, separated by spaces between words.
class KanaReader {
public:
    // `dictionaryDir` is an ipadic-utf8 folder (sys.dic, matrix.bin, ...).
    explicit KanaReader(const QString& dictionaryDir);
    ~KanaReader();
    Q_DISABLE_COPY_MOVE(KanaReader)

    // False when the dictionary could not be loaded; ToKana then gives
    // empty text.
    bool IsValid() const;

    QString ToKana(const QString& text) const;

    // The reading of a run of decimal digits ("300" サンビャク, "012" ゼロ
    // イチ ニ); also used for digit runs before the text meets MeCab.
    static QString NumberReading(QStringView digits);
    // The Japanese name of a Latin letter (A エー), or empty.
    static QString LetterName(QChar letter);
    // True for what ToKana may hand on: katakana, ー, the four pauses and
    // spaces.
    static bool IsSpeakable(QChar c);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
