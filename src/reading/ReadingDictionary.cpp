/*
 * Keeps words with given readings and finds or replaces them in a line of text. Reading lists
 * enter as bytes through Parse, which hands each pair to Add; Merge and the built-in words go
 * through Add as well. Add alone checks, converts and orders entries, so every bucket of the
 * table, keyed by first character, is free of duplicates and runs from longest to shortest, which
 * LongestAt relies on. FindAll returns separate places in text order, and the static Replace needs
 * exactly that of its input.
 */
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
    // ー stands apart from the letters, behind the middle dot ・, so it is named by itself and ・
    // stays out.
    return (c >= u'ァ' && c <= u'ヺ') || c == u'ー';
}

// A reading in katakana, or empty when it holds anything but kana.
QString Katakana(QStringView reading)
{
    QString out;
    out.reserve(reading.size());
    for (QChar c : reading) {
        // The two kana blocks run in parallel, 0x60 apart: か U+304B becomes カ U+30AB, and ゖ, the
        // last one let in, becomes ヶ.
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
    // The length test keeps a lone quote from counting as both ends; the second trim drops blanks
    // inside the quotes.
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
        // A decoder of its own for each line confines bad bytes to that line. Cutting at '\n'
        // beforehand cannot split a character, since that byte never occurs inside a multi-byte
        // UTF-8 sequence.
        QStringDecoder decode(QStringDecoder::Utf8);
        const QString text = decode(line);
        if (decode.hasError())
            continue;
        const QStringView trimmed = QStringView(text).trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        // Quotes do not shield a comma: "a,b",え gives three fields and the line is dropped.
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
    // An oversized file gives no readings at all, rather than those that fit into its first 4 MiB.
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
        // Merge would ignore the repeats anyhow; this saves reading one file twice, as when the
        // settings lie in the announcement folder.
        if (seen.contains(canonical))
            continue;
        seen.append(canonical);
        // Merge keeps what is already there, so the order of the folders is the order of
        // precedence.
        dictionary.Merge(Load(path));
    }
    return dictionary;
}

QString ReadingDictionary::RouteFileFor(const QString& tapeFile)
{
    static const QString kTapeSuffix = QStringLiteral("tp.csv");
    if (!tapeFile.endsWith(kTapeSuffix, Qt::CaseInsensitive))
        return {};
    // "12TP.csv" gives "12" + "yomi.csv". Only the name is made here; whether the file exists is
    // for Load to find out.
    return tapeFile.left(tapeFile.size() - kTapeSuffix.size()) + QStringLiteral("yomi.csv");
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
    // Built on the first call and shared from then on; C++ lets only one thread run the
    // initialiser.
    static const ReadingDictionary words = [] {
        // Words match character by character, hence ICカード with half-width and with full-width
        // letters. Their order here does not matter for length, as Add sorts 両替機 before 両替 either
        // way.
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
            {u"方面", u"ホーメン"},
            {u"百合", u"ユリ"},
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
    // Also guards the front() below, which needs a character to return.
    if (written.isEmpty() || kana.isEmpty())
        return false;
    for (QChar c : written) {
        // MeCab would see a break where the written form has a space.
        if (c.category() == QChar::Other_Control || c.isSpace() || c == u',')
            return false;
    }
    // The key is one UTF-16 unit, so a character outside the BMP is filed under its high
    // surrogate; the searches compare the whole written form afterwards.
    QList<Entry>& entries = byFirst[written.front()];
    for (const Entry& e : entries) {
        if (e.written == written)
            return false;
    }
    // Goes before the first shorter entry: with 神戸 present, 神戸町 lands in front of it. Entries of
    // equal length stay in the order they were added.
    const auto at =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.written.size() < written.size(); });
    entries.insert(at, Entry{written, kana});
    // Counts words, where byFirst.size() would count distinct first characters.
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
    // Longest first, so the first hit is the answer.
    for (const Entry& e : *found) {
        if (rest.startsWith(e.written))
            return {e.written.size(), e.reading};
    }
    return {};
}

std::vector<ReadingDictionary::Found> ReadingDictionary::FindAll(QStringView text,
                                                                 const std::vector<Found>& taken) const
{
    std::vector<Found> candidates;
    if (IsEmpty())
        return {};
    for (qsizetype at = 0; at < text.size(); ++at) {
        const auto entries = byFirst.constFind(text[at]);
        if (entries == byFirst.constEnd())
            continue;
        const QStringView rest = text.mid(at);
        for (const Entry& e : *entries) {
            if (rest.startsWith(e.written))
                candidates.push_back({at, e.written.size(), e.reading});
        }
    }
    // Stable, because the candidates were gathered from left to right and the earlier of two
    // equally long ones must stay ahead.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Found& a, const Found& b) { return a.length > b.length; });
    // Ranges are half open: a word at 0 of length 2 and one at 2 touch without overlapping.
    auto overlaps = [](const Found& a, const Found& b) { return a.at < b.at + b.length && b.at < a.at + a.length; };
    std::vector<Found> chosen;
    for (Found& c : candidates) {
        const auto clash = [&](const Found& f) { return overlaps(c, f); };
        // Taking the longest first settles each clash for good. In お降りの方, 降りの方 (at 1, length 4)
        // goes in, and お降り (at 0, length 3) then clashes and is dropped.
        if (std::none_of(taken.begin(), taken.end(), clash) && std::none_of(chosen.begin(), chosen.end(), clash))
            chosen.push_back(std::move(c));
    }
    // Back from length order to text order, which Replace depends on.
    std::sort(chosen.begin(), chosen.end(), [](const Found& a, const Found& b) { return a.at < b.at; });
    return chosen;
}

std::vector<ReadingDictionary::Found> ReadingDictionary::FindGiven(QStringView text, const ReadingDictionary& route,
                                                                   const ReadingDictionary& user)
{
    std::vector<Found> found = route.FindAll(text);
    // Handing over the route's places as taken gives them precedence even over a longer user word.
    std::vector<Found> more = user.FindAll(text, found);
    found.insert(found.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.at < b.at; });
    return found;
}

QString ReadingDictionary::Replace(const QString& text) const
{
    return Replace(text, FindAll(text));
}

// `found` must be sorted and free of overlaps, since `from` only moves forward. For 案内所前 with 案内所
// found at 0, the reading is written, `from` becomes 3, and the rest, 前, is copied as it is.
QString ReadingDictionary::Replace(QStringView text, const std::vector<Found>& found)
{
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    for (const Found& f : found) {
        out += text.mid(from, f.at - from);
        out += f.reading;
        from = f.at + f.length;
    }
    out += text.mid(from);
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
