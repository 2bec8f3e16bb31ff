/*
 * Steps through a route's announcement lines and speaks them, with an optional sound before each.
 * InitTape creates the speech engine and LoadTapeData fills the lines; the buttons then move a
 * position that the speaking and the flag lookups share. Position 0 means before the first line,
 * and lines count from 1. The view and the engine may both be absent, so their uses are guarded,
 * and the position still moves without speech.
 */
#include "mdlTav_Tape.h"

#include "OptionsView.h"
#include "SoundChannel.h"
#include "SoundLog.h"
#include "SoundPlayer.h"
#include "SpeechEngine.h"
#include "TapeFile.h"
#include "TapeView.h"

#include <QSysInfo>

namespace {

const QString kVista = QStringLiteral("Windows Vista");

// txtSelectSound slots of the pre-announcement frame.
constexpr int kPreAlwaysSlot = 3;
constexpr int kPreFlagSlot1 = 4;

}  // namespace

mdlTav_Tape::mdlTav_Tape(const OptionsView& optionsView, SoundPlayer& player, SpeechFactory speechFactory,
                         OsInfo osInfoSource)
    : options(optionsView),
      sound(player),
      createSpeech(std::move(speechFactory)),
      osInfo(std::move(osInfoSource))
{
}

mdlTav_Tape::mdlTav_Tape(TapeView& tapeView, const OptionsView& optionsView, SoundPlayer& player,
                         SpeechFactory speechFactory, OsInfo osInfoSource)
    : mdlTav_Tape(optionsView, player, std::move(speechFactory), std::move(osInfoSource))
{
    SetView(&tapeView);
}

mdlTav_Tape::~mdlTav_Tape() = default;

QString mdlTav_Tape::DefaultOsInfo()
{
    return QSysInfo::prettyProductName();
}

bool mdlTav_Tape::OnVista() const
{
    // Without a source for the system name the answer is no, and speech is tried.
    return osInfo && osInfo() == kVista;
}

// Speech counts as available only if the factory exists and returns an engine. Otherwise the frame
// is switched off, and LoadTapeData will not switch it on again.
void mdlTav_Tape::InitTape()
{
    if (!OnVista() && createSpeech) {
        speechEngine = createSpeech();
        if (speechEngine) {
            if (view) {
                view->SetTapeFrameEnabled(true);
                view->SetTapeCaption(kCaptionAvailable);
            }
            speechAvailable = true;
            return;
        }
    }
    qCDebug(lcSound) << "no speech engine: the tape stays unusable";
    speechAvailable = false;
    if (view) {
        view->SetTapeCaption(kCaptionUnavailable);
        view->SetTapeFrameEnabled(false);
    }
}

void mdlTav_Tape::LoadTapeData(const QString& announceFolder, const QString& routeStem)
{
    // Mended: a reset let the old route's line play on over the new route.
    // The reset stops the line being spoken, as ■ does, before anything of
    // the new route sounds.
    TapeStop();
    if (OnVista())
        return;
    const QString path = TapeFile::PathFor(announceFolder, routeStem);
    // The route's and the user's readings may have changed since the last
    // reset.
    if (speechEngine) {
        // The readings are handed over before the announcement file is read, so they change even
        // if that file proves unusable.
        speechEngine->SetAnnounceFolder(announceFolder);
        speechEngine->SetRouteReadings(TapeFile::ReadingsPathFor(announceFolder, routeStem));
    }
    TapeFile::Content content = TapeFile::Read(path);
    if (!content.ok) {
        qCDebug(lcSound) << "no announcement file read from" << path << "- the tape is off for this route";
        // Nothing of the previous route stays: 戻し or 送り after a 表示消去
        // must never speak another route's lines.
        tapeLines.clear();
        lineCount = 0;
        tapePos = 0;
        if (view)
            view->SetTapeFrameEnabled(false);
        return;
    }
    tapeLines = std::move(content.lines);
    lineCount = content.lineCount;
    tapePos = 0;
    // The lines are kept even without speech, so stepping and the step flags go on working; only
    // the controls stay off.
    if (speechAvailable) {
        if (view) {
            view->SetTapeFrameEnabled(true);
            view->SetTapeButtonsEnabled(true);
        }
    }
}

bool mdlTav_Tape::SpeechAvailable() const
{
    return speechAvailable;
}

QString mdlTav_Tape::FlaggedSound(qint16 soundFlag) const
{
    if (soundFlag < 1 || soundFlag > 3)
        return {};
    // Flags 1, 2 and 3 lead to slots 4, 5 and 6; flag 2 gives 4 + 2 - 1 = 5.
    return options.SoundFile(kPreFlagSlot1 + soundFlag - 1);
}

void mdlTav_Tape::PlayPreAnnouncement(const QString& file, const QString& channel)
{
    if (file.isEmpty())
        return;
    // A nonzero third argument makes the player wait for the sound to end, so the voice starts
    // after it. With 0 the call returns at once and the two may overlap.
    sound.PlaySoundFile(file, channel, options.PreWait() ? qint16(-1) : qint16(0), 0);
}

// At the last line the position is put back and nothing sounds. With no lines it returns to 0.
// Only this direction honours the setting that plays one fixed sound before every line; TapeBack
// goes by the line's flag alone.
void mdlTav_Tape::TapeNext()
{
    ++tapePos;
    if (tapePos > lineCount) {
        tapePos = lineCount;
        return;
    }
    const QString file = options.PreAlways() ? options.SoundFile(kPreAlwaysSlot) : FlaggedSound(GetSoundFlag(tapePos));
    PlayPreAnnouncement(file, SoundChannel::S3);
    SpeakLine(tapePos);
}

void mdlTav_Tape::TapeBack()
{
    --tapePos;
    if (tapePos < 1) {
        // Without any line there is no line 1 to stand on.
        tapePos = qMin(1, lineCount);
        return;
    }
    PlayPreAnnouncement(FlaggedSound(GetSoundFlag(tapePos)), SoundChannel::S2);
    SpeakLine(tapePos);
}

void mdlTav_Tape::SpeakLine(qint32 i)
{
    const AnnounceLine* line = Line(i);
    if (!speechEngine || !line)
        return;
    // The line before is cut off first, so quick presses do not queue up speech. An engine that
    // reports failure is stopped once more.
    speechEngine->Stop();
    speechEngine->Speak(line->Text);
    if (speechEngine->Status() == SpeechEngine::kFailed)
        speechEngine->Stop();
}

void mdlTav_Tape::TapeStop()
{
    if (speechEngine)
        speechEngine->Stop();
}

void mdlTav_Tape::TapeAdjust()
{
    if (speechEngine)
        speechEngine->ShowAdjustDialog(view ? view->TapeDialogOwner() : nullptr, kAdjustTitle);
}

// Later tape calls find no engine and skip the speech, while the lines and the position stay.
void mdlTav_Tape::ReleaseTape()
{
    speechEngine.reset();
}

qint32 mdlTav_Tape::GetTapePos() const
{
    return tapePos;
}

qint32 mdlTav_Tape::GetLineCount() const
{
    return lineCount;
}

// The pointer leads into tapeLines and holds only until the next LoadTapeData. Positions outside
// the file give null, which the flag getters turn into 0.
const AnnounceLine* mdlTav_Tape::Line(qint32 i) const
{
    if (i < 1 || i > lineCount || i > tapeLines.size())
        return nullptr;
    return &tapeLines[i - 1];
}

qint16 mdlTav_Tape::GetStepFlag(qint32 i) const
{
    const AnnounceLine* line = Line(i);
    return line ? line->StepFlag : 0;
}

qint16 mdlTav_Tape::GetSoundFlag(qint32 i) const
{
    const AnnounceLine* line = Line(i);
    return line ? line->SoundFlag : 0;
}

void mdlTav_Tape::cmdTapeNext_Click(const StepData& stepData)
{
    TapeNext();
    // The flag is read after the move, so it belongs to the line now stood on. The callback gets 1
    // for forward and 0 for back.
    if (GetStepFlag(GetTapePos()) == 1 && stepData)
        stepData(1);
}

void mdlTav_Tape::cmdTapeBack_Click(const StepData& stepData)
{
    TapeBack();
    if (GetStepFlag(GetTapePos()) == 1 && stepData)
        stepData(0);
}

void mdlTav_Tape::cmdTapeStop_Click()
{
    TapeStop();
}

void mdlTav_Tape::cmdTapeSet_Click()
{
    TapeAdjust();
}
