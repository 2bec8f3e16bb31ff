// karuteo-speak: hear an announcement before the bus runs. Prints the
// reading the voice is handed and what it could not read, or writes the
// speech to a WAV file, with the tape's own reading and voice.

#include "CommandLineAnswers.h"
#include "JapaneseSpeech.h"
#include "ProgramPaths.h"
#include "ReadingDictionary.h"
#include "TapeFile.h"
#include "VoiceFile.h"
#include "WavData.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace {

// Turns announcement texts into their katakana readings or into one WAV file, with the
// dictionaries and voice settings that the simulator's tape uses. Parse reduces the arguments to a
// mode and a list of texts; for an announcement file, main fills that list from the file's lines.
// The voice is created next and must be given its user and route readings before a text goes to
// it. Then Report, WriteWav or a plain listing walks the texts in order. Failures are told on
// stderr and travel back to main as exit statuses, so no helper ends the program itself.
const char kUsage[] =
    "usage: karuteo-speak [--wav OUT.wav] --reading TEXT...\n"
    "       karuteo-speak [--wav OUT.wav] --tape FILE.csv\n"
    "       karuteo-speak --report FILE.csv\n"
    "\n"
    "--reading  prints, one line per TEXT, the reading exactly as the voice is\n"
    "           handed it (katakana; its breaks are the spaces)\n"
    "--tape     the same for every line of an announcement file (code page 932,\n"
    "           read as the tape reads it)\n"
    "--report   the check before a route goes out: for every line of the file\n"
    "           its number, a tab and the reading, and after another tab the\n"
    "           characters the reading could not read (an unknown kanji, left\n"
    "           out; a ヶ with nothing to go by); exit status 3 when a line has\n"
    "           any (Open JTalk reads kanji itself and tells none)\n"
    "--wav      writes the speech to OUT.wav instead: the lines one after\n"
    "           another, half a second apart\n"
    "\n"
    "The readings are taken as the tape takes them: first the route's own\n"
    "(Nyomi.csv beside the announcement file Ntp.csv, as the GTFS import\n"
    "writes it), then the user's yomi.csv from the announcement file's folder\n"
    "(for --reading, the current folder), then from the folder of the\n"
    "simulator's settings file. The WAV is spoken with the speed, pitch and\n"
    "volume set with the console's 調整 and kept in karuteo-voice.ini in that\n"
    "folder too. The simulator's settings file is the one karuteo keeps when\n"
    "it is in this program's folder: beside it in a folder of the user's own,\n"
    "else in the user's configuration folder.\n"
    "\n"
    "--help prints this text, --version the program's version.\n"
    "\n"
    "Exit status: 0 done, 1 no voice or dictionary installed, or a file that\n"
    "cannot be used, 2 wrong command line, 3 (--report) a character that\n"
    "could not be read.\n";

// Multiplied by the sample rate in WriteWav: at 22050 Hz the gap is 11025 zero samples.
constexpr double kGapSeconds = 0.5;

// The simulator's name: its settings file is the one the tape reads beside.
const QString kSimulator = QStringLiteral("karuteo");

void PrintError(const QString& text)
{
    std::fprintf(stderr, "karuteo-speak: %s\n", text.toUtf8().constData());
}

int UsageError()
{
    std::fputs(kUsage, stderr);
    return 2;
}

// What Parse accepted. The texts are filled by --reading alone and tapeFile by --tape or --report;
// an empty wavFile means that --wav was not given.
struct CommandLine {
    enum Mode { kNone, kReading, kTape, kReport };
    Mode mode = kNone;
    QStringList texts;  // --reading
    QString tapeFile;
    QString wavFile;
};

// Takes the arguments without the program's name and gives nullopt for a wrong command line. --wav
// may stand before or after --tape FILE, but only before --reading, which takes all that follows
// it.
std::optional<CommandLine> Parse(const QStringList& args)
{
    CommandLine cl;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--wav")) {
            // An empty name is refused, so an empty wavFile can mean "not given yet" and a second
            // --wav is caught by the same test.
            if (!cl.wavFile.isEmpty() || i + 1 >= args.size() || args[i + 1].isEmpty())
                return std::nullopt;
            cl.wavFile = args[++i];
        } else if (a == QLatin1String("--reading") && cl.mode == CommandLine::kNone) {
            // Everything after it is text, even what looks like an option.
            cl.mode = CommandLine::kReading;
            // "--reading --wav" therefore gives the single text "--wav", not an option that lacks
            // its file.
            cl.texts = args.mid(i + 1);
            if (cl.texts.isEmpty())
                return std::nullopt;
            break;
        } else if ((a == QLatin1String("--tape") || a == QLatin1String("--report")) && cl.mode == CommandLine::kNone) {
            if (i + 1 >= args.size() || args[i + 1].isEmpty())
                return std::nullopt;
            cl.mode = a == QLatin1String("--tape") ? CommandLine::kTape : CommandLine::kReport;
            cl.tapeFile = args[++i];
        } else {
            // Also reached by a second mode, whose branch above asks for kNone, and by a stray
            // argument such as b.csv in "--tape a.csv b.csv".
            return std::nullopt;
        }
    }
    // Checked after the loop, since --wav may come on either side of --report. "--wav OUT.wav"
    // alone ends here too, with no mode set.
    if (cl.mode == CommandLine::kNone || (cl.mode == CommandLine::kReport && !cl.wavFile.isEmpty()))
        return std::nullopt;
    return cl;
}

// Writes UTF-8 whatever the locale. False means the output is incomplete; an empty list writes
// nothing and succeeds.
bool WriteStdout(const QStringList& lines)
{
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return false;
    for (const QString& line : lines) {
        const QByteArray bytes = line.toUtf8() + '\n';
        if (out.write(bytes) != bytes.size())
            return false;
    }
    // Without the flush, a full disk could go unnoticed until after the exit status is chosen.
    return out.flush();
}

// The tape's voice plays on a mixer channel set to the kept volume, in the
// mixer's steps of 1/128 (AudioMixer::SetVolume); the file gets the same
// level.
void SetVolume(Pcm& pcm, int percent)
{
    constexpr int kMixMaxVolume = 128;
    // The division drops the fraction: 40 percent gives 5120 / 100 = 51 steps, and a sample of
    // 1000 becomes 51000 / 128 = 398. 100 percent gives 128 and leaves the samples as they are.
    // The clamp keeps the level within 0 to 128, so no result leaves the range of qint16.
    const int level = qBound(0, percent, 100) * kMixMaxVolume / 100;
    for (qint16& sample : pcm.samples)
        sample = static_cast<qint16>(sample * level / kMixMaxVolume);
}

// Speaks every text before the file is opened, so a voice that fails leaves an existing file at
// path untouched. Returns the exit status.
int WriteWav(Voice& voice, const VoiceSettings& settings, const QStringList& texts, const QString& path)
{
    Pcm all;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        Pcm pcm;
        if (!voice.Synthesize(texts[i], settings, pcm)) {
            PrintError(QStringLiteral("the voice failed on line %1").arg(i + 1));
            return 1;
        }
        // Skipped before the gap is added, so a text without sound leaves no double pause.
        if (pcm.samples.empty())
            continue;
        // Rate 0 marks that no text has given sound yet; the first one that does sets the rate of
        // the file.
        if (all.rate == 0)
            all.rate = pcm.rate;
        // The gap goes in front of each spoken text but the first, so none is added at the start
        // or the end of the file.
        if (!all.samples.empty())
            all.samples.insert(all.samples.end(), static_cast<size_t>(kGapSeconds * all.rate), qint16(0));
        SetVolume(pcm, settings.volume);
        all.samples.insert(all.samples.end(), pcm.samples.begin(), pcm.samples.end());
    }
    if (all.rate == 0)
        all.rate = 22050;  // nothing to say: an empty file all the same
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write does
    // not leave half a WAV under this name.
    QSaveFile file(path);
    const QByteArray bytes = WavFile(all);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        PrintError(QStringLiteral("cannot write %1").arg(path));
        return 1;
    }
    return 0;
}

// Each line's number, its reading and what could not be read, the
// characters apart by spaces.
int Report(const Voice& voice, const QStringList& texts)
{
    QStringList lines;
    bool allRead = true;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        QString line = QString::number(i + 1) + u'\t' + voice.HandedText(texts[i]);
        // Split into code points, not UTF-16 units, so that a rare kanji stored as a surrogate
        // pair stays one character.
        const QList<uint> unread = voice.Unread(texts[i]).toUcs4();
        if (!unread.isEmpty()) {
            allRead = false;
            QStringList characters;
            for (const char32_t c : unread)
                characters.append(QString::fromUcs4(&c, 1));
            // The second tab appears only with something after it, so a line read in full has just
            // the number and the reading.
            line += u'\t' + characters.join(u' ');
        }
        lines.append(line);
    }
    // Comes before the choice between 0 and 3: status 3 thus also says that the whole list was
    // written.
    if (!WriteStdout(lines)) {
        PrintError(QStringLiteral("cannot write to standard output"));
        return 1;
    }
    return allRead ? 0 : 3;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Must come before Parse, which knows neither option and would answer with status 2.
    if (const std::optional<int> status = CommandLineAnswers::HelpOrVersion(argc, argv, "karuteo-speak", kUsage))
        return *status;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const std::optional<CommandLine> cl = Parse(args);
    if (!cl)
        return UsageError();

    QStringList texts = cl->texts;
    QString announceFolder;  // the current folder, as an empty option is for the tape
    QString routeReadings;   // none for --reading
    if (cl->mode == CommandLine::kTape || cl->mode == CommandLine::kReport) {
        const QFileInfo info(cl->tapeFile);
        // Tested apart from the tape's own reading, so that a wrong path is told as such and not
        // as a refused line.
        if (!info.isFile() || !info.isReadable()) {
            PrintError(QStringLiteral("cannot read %1").arg(cl->tapeFile));
            return 1;
        }
        const TapeFile::Content content = TapeFile::Read(cl->tapeFile);
        if (!content.ok) {
            // A refusedLine of 0 means that the refusal has no line of its own; the message then
            // leaves the number out.
            PrintError(content.refusedLine > 0
                           ? QStringLiteral("%1:%2: the tape refuses this file: %3")
                                 .arg(cl->tapeFile)
                                 .arg(content.refusedLine)
                                 .arg(content.refusal)
                           : QStringLiteral("%1: the tape refuses this file: %2").arg(cl->tapeFile, content.refusal));
            return 1;
        }
        texts.clear();
        for (const AnnounceLine& line : content.lines)
            texts.append(line.Text);
        // The folder of the file, not the one the tool was started in: the user's yomi.csv is
        // looked for there.
        announceFolder = info.absolutePath();
        routeReadings = ReadingDictionary::RouteFileFor(info.absoluteFilePath());
    }

    // Created after the file has been checked, so a bad file is reported even on a machine without
    // a voice.
    std::unique_ptr<Voice> voice = JapaneseSpeech::CreateVoice();
    if (!voice) {
        PrintError(
            QStringLiteral("no Japanese voice: it needs MeCab's dictionary (mecab-ipadic-utf8) and "
                           "espeak-ng's Japanese voice (espeak-ng-data), or Open JTalk with a voice"));
        return 1;
    }
    // The readings and the voice the simulator's tape starts with.
    const QString settingsFile = ProgramPaths::SettingsFilePathOf(kSimulator);
    // Both sets of readings have to be in place before HandedText, Unread or Synthesize is called
    // below.
    voice->SetUserReadings(ReadingDictionary::ForTape(announceFolder, settingsFile));
    if (!routeReadings.isEmpty())
        voice->SetRouteReadings(ReadingDictionary::Load(routeReadings));

    if (cl->mode == CommandLine::kReport)
        return Report(*voice, texts);
    // The kept speed, pitch and volume are read for the WAV alone; the printed readings are made
    // without them.
    if (!cl->wavFile.isEmpty())
        return WriteWav(*voice, VoiceFile::Read(VoiceFile::PathBeside(settingsFile)), texts, cl->wavFile);
    QStringList readings;
    for (const QString& text : texts)
        readings.append(voice->HandedText(text));
    if (!WriteStdout(readings)) {
        PrintError(QStringLiteral("cannot write to standard output"));
        return 1;
    }
    return 0;
}
