#include "PlatformName.h"

#include <QRegularExpression>

namespace PlatformName {

namespace {

QString trimmed(const QString& text, const QRegularExpression& pattern)
{
    const QRegularExpressionMatch m = pattern.match(text);
    return m.hasMatch() ? m.captured(1) : text;
}

// `platform` wrapped in any of the brackets names use, or bare, after the
// name and any spaces.
QString suffixPattern(const QString& platform)
{
    return QStringLiteral(
               "^(.*?[^\\s\\x{3000}(（\\[［【〔<＜「『])[ "
               "\\x{3000}]*(?:[(（\\[［【〔<＜「『]\\s*%1\\s*[)）\\]］】〕>＞」』]|%1)$")
        .arg(platform);
}

}  // namespace

QString Trim(const QString& name)
{
    static const QRegularExpression pattern(
        suffixPattern(QStringLiteral("(?:[0-9０-９]+番(?:のりば|乗り場|乗場)|のりば[0-9０-９]+)")));
    return trimmed(name, pattern);
}

QString TrimReading(const QString& reading)
{
    static const QRegularExpression pattern(suffixPattern(
        QStringLiteral("(?:(?:[0-9０-９]+|(?:いち|に|さん|よん|ご|ろく|なな|はち|きゅう|じゅう)+)ばんのりば|"
                       "のりば[0-9０-９]+)")));
    return trimmed(reading, pattern);
}

}  // namespace PlatformName
