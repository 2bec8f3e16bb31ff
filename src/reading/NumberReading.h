#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

// How an announcer reads a number and the counter after it: 1本 イッポン,
// 3本 サンボン, 8分 ハップン, 1人 ヒトリ, 4時 ヨジ, 20歳 ハタチ. Numbers are
// written in Arabic digits (half- or full-width, 1,000 with commas) or in
// kanji (三, 二十五, 一万二千).
namespace NumberReading {

struct Match {
    qsizetype length = 0;  // characters of the text taken; 0 for none
    QString reading;       // katakana
};

// The reading of a run of decimal digits ("300" サンビャク, "012" ゼロ イチ
// ニ: a leading zero, and more than 16 digits, are read digit by digit);
// empty for anything else.
QString Digits(QStringView digits);
// The reading of a whole number from 0 to 9999 9999 9999 9999.
QString Whole(qint64 value);
// The value of a kanji number ("二十五" 25, "一二〇" 120), or -1.
qint64 KanjiValue(QStringView kanji);
bool IsKanjiDigit(QChar c);

// The number that `text` holds at `at` with the counter that follows it,
// the counter's own suffix included (3本目, 10分間). An Arabic number
// without a known counter is matched alone, as is a decimal fraction
// (1.5 イチテンゴ); a kanji number only with a counter, since kanji digits
// are part of many words and names (一緒, 三条). 十分 is left to the
// dictionary, which reads it as "enough" (ジューブン): minutes are written
// in Arabic digits.
Match At(QStringView text, qsizetype at);

}  // namespace NumberReading
