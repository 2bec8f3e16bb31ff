#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// Words with the reading they are to be given, looked up before MeCab reads
// the rest of a line: the route's own readings (Nyomi.csv beside Ntp.csv,
// written by the feed import), the user's own yomi.csv, and the bus words
// the program ships with, so that a place name can be put right without
// touching the announcement text.
class ReadingDictionary {
public:
    // The user's file, in the announcement folder or beside the settings file.
    static inline const QString kUserFileName = QStringLiteral("yomi.csv");

    struct Match {
        qsizetype length = 0;  // of the written form; 0 for none
        QString reading;       // katakana
    };
    // A written form where it stands in a text.
    struct Found {
        qsizetype at = 0;
        qsizetype length = 0;
        QString reading;  // katakana
    };

    // UTF-8 text, one "表記,読み" a line. The reading is hiragana or katakana
    // (ー for a long vowel); it is kept in katakana. Blank lines and lines
    // starting with # are passed over; any other line that is not exactly
    // that (no comma, a second comma, an empty side, a reading with other
    // characters, bytes that are not UTF-8) is skipped. A word given twice
    // keeps its first reading.
    static ReadingDictionary Parse(const QByteArray& utf8);
    // The file at `path` (a name differing only in case is found too);
    // empty when there is none or it cannot be read.
    static ReadingDictionary Load(const QString& path);
    // The yomi.csv of each folder, the first folder's readings winning over
    // the later ones'. An empty folder is the current one.
    static ReadingDictionary ForFolders(const QStringList& folders);
    // The readings the tape uses: those of the announcement folder, then
    // those beside the settings file (none when `settingsFile` is empty).
    static ReadingDictionary ForTape(const QString& announceFolder, const QString& settingsFile);
    // The route's own readings: "Nyomi.csv" beside the announcement file
    // "Ntp.csv" (a name differing only in case is found too); empty for a
    // path that does not end in tp.csv.
    static QString RouteFileFor(const QString& tapeFile);
    // Words of bus announcements that MeCab's dictionary reads wrongly or
    // splits into pieces.
    static const ReadingDictionary& BusWords();

    // Adds `written` with `reading` (hiragana or katakana) unless it is there
    // already; false, and nothing added, for an entry that is no use.
    bool Add(const QString& written, const QString& reading);
    // Adds the entries of `other` that this one does not have.
    void Merge(const ReadingDictionary& other);

    // The longest written form that `text` holds at `at`.
    Match LongestAt(QStringView text, qsizetype at) const;
    // The written forms that `text` holds, the longest first wherever it
    // starts (of two as long, the earlier), none overlapping another or one
    // of `taken`; in the order they stand. A user's 降りの方 is found in
    // お降りの方 although a shorter お降り starts earlier.
    std::vector<Found> FindAll(QStringView text, const std::vector<Found>& taken = {}) const;
    // The words of a line that have their reading given: the route's first,
    // then the user's where the route's leave room.
    static std::vector<Found> FindGiven(QStringView text, const ReadingDictionary& route,
                                        const ReadingDictionary& user);
    // `text` with the words of FindAll replaced by their readings.
    QString Replace(const QString& text) const;
    // `text` with `found` (in the order they stand) replaced by their readings.
    static QString Replace(QStringView text, const std::vector<Found>& found);

    bool IsEmpty() const;
    qsizetype Size() const;

private:
    struct Entry {
        QString written;
        QString reading;
    };
    // By first character, the longest written form first.
    QHash<QChar, QList<Entry>> byFirst;
    qsizetype size = 0;
};
