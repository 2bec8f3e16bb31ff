#include "ReadingDictionary.h"

#include "FileLookup.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace {

bool IsHiragana(QChar c)
{
    return c >= u'ぁ' && c <= u'ゖ';
}

bool IsKatakana(QChar c)
{
    return (c >= u'ァ' && c <= u'ヺ') || c == u'ー';
}

// A reading in katakana, or empty when it holds anything but kana.
QString Katakana(QStringView reading)
{
    QString out;
    out.reserve(reading.size());
    for (QChar c : reading) {
        if (IsHiragana(c))
            out += QChar(c.unicode() + 0x60);
        else if (IsKatakana(c))
            out += c;
        else
            return {};
    }
    return out;
}

// A field without its surrounding blanks and the double quotes a
// spreadsheet puts around it.
QString Field(QStringView field)
{
    QStringView f = field.trimmed();
    if (f.size() >= 2 && f.front() == u'"' && f.back() == u'"')
        f = f.mid(1, f.size() - 2).trimmed();
    return f.toString();
}

}  // namespace

ReadingDictionary ReadingDictionary::Parse(const QByteArray& utf8)
{
    ReadingDictionary dictionary;
    const QByteArray bytes = utf8.startsWith("\xEF\xBB\xBF") ? utf8.mid(3) : utf8;
    for (const QByteArray& line : bytes.split('\n')) {
        QStringDecoder decode(QStringDecoder::Utf8);
        const QString text = decode(line);
        if (decode.hasError())
            continue;
        const QStringView trimmed = QStringView(text).trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        const QList<QStringView> fields = trimmed.split(u',');
        if (fields.size() != 2)
            continue;
        dictionary.Add(Field(fields[0]), Field(fields[1]));
    }
    return dictionary;
}

ReadingDictionary ReadingDictionary::Load(const QString& path)
{
    const QString resolved = FileLookup::Resolve(path);
    if (!QFileInfo(resolved).isFile())
        return {};
    QFile file(resolved);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A reading list is a few hundred lines; anything far larger is no such list.
    constexpr qint64 kMaxBytes = 4 * 1024 * 1024;
    if (file.size() > kMaxBytes)
        return {};
    return Parse(file.read(kMaxBytes));
}

ReadingDictionary ReadingDictionary::ForFolders(const QStringList& folders)
{
    ReadingDictionary dictionary;
    QStringList seen;
    for (const QString& folder : folders) {
        const QString path = FileLookup::WithTrailingSlash(folder) + kUserFileName;
        const QString canonical = QFileInfo(path).absoluteFilePath();
        if (seen.contains(canonical))
            continue;
        seen.append(canonical);
        dictionary.Merge(Load(path));
    }
    return dictionary;
}

ReadingDictionary ReadingDictionary::ForTape(const QString& announceFolder, const QString& settingsFile)
{
    QStringList folders{announceFolder};
    if (!settingsFile.isEmpty())
        folders.append(QFileInfo(settingsFile).absolutePath());
    return ForFolders(folders);
}

const ReadingDictionary& ReadingDictionary::BusWords()
{
    static const ReadingDictionary words = [] {
        static const char16_t* const kWords[][2] = {
            {u"案内所", u"アンナイジョ"},
            {u"営業所", u"エイギョーショ"},
            {u"出張所", u"シュッチョージョ"},
            {u"車庫前", u"シャコマエ"},
            {u"停留所", u"テイリュージョ"},
            {u"停留場", u"テイリュージョー"},
            {u"整理券", u"セイリケン"},
            {u"運賃箱", u"ウンチンバコ"},
            {u"運賃表", u"ウンチンヒョー"},
            {u"両替機", u"リョーガエキ"},
            {u"両替", u"リョーガエ"},
            {u"降車ボタン", u"コーシャボタン"},
            {u"降車口", u"コーシャグチ"},
            {u"乗車口", u"ジョーシャグチ"},
            {u"乗車券", u"ジョーシャケン"},
            {u"回数券", u"カイスーケン"},
            {u"定期券", u"テイキケン"},
            {u"優先席", u"ユーセンセキ"},
            {u"お降り", u"オオリ"},
            {u"ご乗車", u"ゴジョーシャ"},
            {u"発車", u"ハッシャ"},
            {u"終点", u"シューテン"},
            {u"始発", u"シハツ"},
            {u"経由", u"ケイユ"},
            {u"循環", u"ジュンカン"},
            {u"系統", u"ケイトー"},
            {u"区間", u"クカン"},
            {u"のりば", u"ノリバ"},
            {u"乗り場", u"ノリバ"},
            {u"乗場", u"ノリバ"},
            {u"ICカード", u"アイシーカード"},
            {u"ＩＣカード", u"アイシーカード"},
        };
        ReadingDictionary d;
        for (const auto& [written, reading] : kWords)
            d.Add(QString::fromUtf16(written), QString::fromUtf16(reading));
        return d;
    }();
    return words;
}

bool ReadingDictionary::Add(const QString& written, const QString& reading)
{
    const QString kana = Katakana(reading);
    if (written.isEmpty() || kana.isEmpty())
        return false;
    for (QChar c : written) {
        // MeCab would see a break where the written form has a space.
        if (c.category() == QChar::Other_Control || c.isSpace() || c == u',')
            return false;
    }
    QList<Entry>& entries = byFirst[written.front()];
    for (const Entry& e : entries) {
        if (e.written == written)
            return false;
    }
    const auto at = std::find_if(entries.begin(), entries.end(),
                                 [&](const Entry& e) { return e.written.size() < written.size(); });
    entries.insert(at, Entry{written, kana});
    ++size;
    return true;
}

void ReadingDictionary::Merge(const ReadingDictionary& other)
{
    for (const QList<Entry>& entries : other.byFirst) {
        for (const Entry& e : entries)
            Add(e.written, e.reading);
    }
}

ReadingDictionary::Match ReadingDictionary::LongestAt(QStringView text, qsizetype at) const
{
    if (at < 0 || at >= text.size())
        return {};
    const auto found = byFirst.constFind(text[at]);
    if (found == byFirst.constEnd())
        return {};
    const QStringView rest = text.mid(at);
    for (const Entry& e : *found) {
        if (rest.startsWith(e.written))
            return {e.written.size(), e.reading};
    }
    return {};
}

QString ReadingDictionary::Replace(const QString& text) const
{
    if (IsEmpty())
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const Match m = LongestAt(text, i);
        if (m.length > 0) {
            out += m.reading;
            i += m.length;
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}

bool ReadingDictionary::IsEmpty() const
{
    return size == 0;
}

qsizetype ReadingDictionary::Size() const
{
    return size;
}
