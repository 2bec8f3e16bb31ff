#pragma once

#include <QString>
#include <QStringList>

// Where the speech engine looks for its parts, each list in order of
// preference. Installed() gives Debian's places.
struct SpeechResources {
    // ipadic in UTF-8, for reading text into kana before espeak-ng.
    QStringList mecabDictionaries;
    // espeak-ng's data folder; empty for the library's own.
    QString espeakData;
    // Open JTalk: the program, its dictionary and the folders with voices.
    QStringList openJTalkPrograms;
    QStringList openJTalkDictionaries;
    QStringList htsVoiceFolders;

    static SpeechResources Installed();

    // The first entries that exist, or empty.
    QString MecabDictionary() const;
    QString OpenJTalkProgram() const;
    QString OpenJTalkDictionary() const;
    // The first .htsvoice file in the folders or one level below them.
    QString HtsVoice() const;
};
