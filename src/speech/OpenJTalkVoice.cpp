/*
 * Voices a line by running the Open JTalk program once per call: the text goes into a file in a
 * temporary folder, the program writes a WAV file beside it, and ReadWav turns that into samples.
 * The readings are kept as copies and applied in HandedText, so a change counts from the next line
 * on. Synthesize blocks its caller until the program ends or the timeout passes, and the folder
 * goes with it on every way out.
 */
#include "OpenJTalkVoice.h"

#include "WavData.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

OpenJTalkVoice::OpenJTalkVoice(const QString& programPath, const QString& dictionary, const QString& htsVoice)
    : program(programPath),
      dictionaryDir(dictionary),
      voiceFile(htsVoice)
{
}

QString OpenJTalkVoice::Name() const
{
    return QStringLiteral("Open JTalk ") + QFileInfo(voiceFile).completeBaseName();
}

void OpenJTalkVoice::SetUserReadings(const ReadingDictionary& readings)
{
    userReadings = readings;
}

void OpenJTalkVoice::SetRouteReadings(const ReadingDictionary& readings)
{
    routeReadings = readings;
}

QString OpenJTalkVoice::HandedText(const QString& text) const
{
    QString line = ReadingDictionary::Replace(text, ReadingDictionary::FindGiven(text, routeReadings, userReadings));
    // One line: Open JTalk voices each line of its input on its own.
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    return line;
}

bool OpenJTalkVoice::Synthesize(const QString& text, const VoiceSettings& settings, Pcm& out)
{
    out = {};
    if (text.trimmed().isEmpty())
        return true;
    QTemporaryDir work;
    if (!work.isValid())
        return false;
    const QString textFile = work.filePath(QStringLiteral("line.txt"));
    const QString wavFile = work.filePath(QStringLiteral("line.wav"));
    {
        // The inner block closes the file, so the text is written out before the program opens it.
        QFile f(textFile);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(HandedText(text).toUtf8() + '\n');
    }

    // Bounded before the options are made: rate 1000 and pitch -40 become 200 and 0, which are
    // passed as 2.00 and -10.0.
    const VoiceSettings s = settings.Bounded();
    const QStringList arguments{
        QStringLiteral("-x"),
        dictionaryDir,
        QStringLiteral("-m"),
        voiceFile,
        QStringLiteral("-r"),
        QString::number(s.rate / 100.0, 'f', 2),
        // 50 is the voice's own pitch; each 5 steps is a half-tone.
        QStringLiteral("-fm"),
        QString::number((s.pitch - 50) / 5.0, 'f', 1),
        QStringLiteral("-ow"),
        wavFile,
        textFile,
    };
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QIODevice::NotOpen);
    // False also when the program could not be started, so a missing program ends here too.
    if (!process.waitForFinished(kTimeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    QFile wav(wavFile);
    if (!wav.open(QIODevice::ReadOnly))
        return false;
    return ReadWav(wav.readAll(), out);
}
