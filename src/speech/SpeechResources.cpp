/*
 * Finds the installed speech parts by probing lists of paths on the disk. Installed() fills the
 * lists, and each finder walks its own in order and returns the first hit, or an empty string when
 * nothing fits. Nothing is remembered between calls, so a part installed meanwhile is found at the
 * next one.
 */
#include "SpeechResources.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

// Goes by the presence of MeCab's compiled system dictionary alone; its content is not looked at.
bool IsDictionary(const QString& dir)
{
    return QFileInfo(dir + QStringLiteral("/sys.dic")).isFile();
}

}  // namespace

SpeechResources SpeechResources::Installed()
{
    SpeechResources r;
    r.mecabDictionaries = {QStringLiteral("/var/lib/mecab/dic/ipadic-utf8"),
                           QStringLiteral("/usr/lib/x86_64-linux-gnu/mecab/dic/ipadic-utf8"),
                           QStringLiteral("/usr/lib/mecab/dic/ipadic-utf8"),
                           QStringLiteral("/usr/local/lib/mecab/dic/ipadic-utf8")};
    r.openJTalkPrograms = {QStringLiteral("/usr/bin/open_jtalk"), QStringLiteral("/usr/local/bin/open_jtalk")};
    r.openJTalkDictionaries = {QStringLiteral("/var/lib/mecab/dic/open-jtalk/naist-jdic"),
                               QStringLiteral("/usr/share/open-jtalk/dic"),
                               QStringLiteral("/usr/local/share/open_jtalk/dic")};
    r.htsVoiceFolders = {QStringLiteral("/usr/share/hts-voice"), QStringLiteral("/usr/local/share/hts-voice")};
    return r;
}

QString SpeechResources::MecabDictionary() const
{
    for (const QString& dir : mecabDictionaries) {
        if (IsDictionary(dir))
            return dir;
    }
    return {};
}

QString SpeechResources::OpenJTalkProgram() const
{
    for (const QString& program : openJTalkPrograms) {
        const QFileInfo info(program);
        // A folder can carry the execute permission too, hence both checks.
        if (info.isFile() && info.isExecutable())
            return program;
    }
    return {};
}

QString SpeechResources::OpenJTalkDictionary() const
{
    for (const QString& dir : openJTalkDictionaries) {
        if (IsDictionary(dir))
            return dir;
    }
    return {};
}

QString SpeechResources::HtsVoice() const
{
    for (const QString& folder : htsVoiceFolders) {
        QStringList found;
        QDirIterator it(folder, {QStringLiteral("*.htsvoice")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            // For the folder /v, /v/mei/a.htsvoice has the relative path mei/a.htsvoice with one
            // slash and is kept; /v/x/y/a.htsvoice has two and is passed over.
            const QString path = it.next();
            // Only the folder itself and one level below.
            if (QDir(folder).relativeFilePath(path).count(u'/') <= 1)
                found.append(path);
        }
        if (!found.isEmpty()) {
            // The iterator promises no order; sorting makes the choice the same on each run.
            found.sort();
            return found.first();
        }
    }
    return {};
}
