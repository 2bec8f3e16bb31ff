// The user's readings (yomi.csv) and the reading of an announcement line with
// them: the input up to its first NUL byte is the file, the rest the line
// (UTF-8).
#include "FuzzCheck.h"
#include "KanaReader.h"
#include "ReadingDictionary.h"
#include "SpeechResources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static KanaReader reader(SpeechResources::Installed().MecabDictionary());
    const QByteArray bytes = FuzzBytes(data, size);
    const qsizetype nul = bytes.indexOf('\0');
    const ReadingDictionary user = ReadingDictionary::Parse(nul < 0 ? bytes : bytes.left(nul));
    const QString text = nul < 0 ? QString() : QString::fromUtf8(bytes.mid(nul + 1));

    // Every reading the dictionary gives is katakana.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const ReadingDictionary::Match m = user.LongestAt(text, i);
        FUZZ_CHECK(m.length >= 0 && i + m.length <= text.size());
        FUZZ_CHECK((m.length == 0) == m.reading.isEmpty());
        for (QChar c : m.reading)
            FUZZ_CHECK((c >= u'ァ' && c <= u'ヺ') || c == u'ー');
    }
    user.Replace(text);

    reader.SetUserDictionary(user);
    const QString kana = reader.ToKana(text);
    for (QChar c : kana)
        FUZZ_CHECK(KanaReader::IsSpeakable(c));
    QString groups = reader.WordGroups(text);
    FUZZ_CHECK(groups.remove(u' ') == QString(kana).remove(u' '));
    return 0;
}
