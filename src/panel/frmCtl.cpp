#include "frmCtl.h"

#include "BoardSession.h"
#include "BoardView.h"
#include "Clock.h"
#include "CloseBoxOnly.h"
#include "ConsoleKeyboard.h"
#include "DialogRunner.h"
#include "DigitList.h"
#include "Dlg110.h"
#include "GraphicalButton.h"
#include "OptionsView.h"
#include "PanelFrame.h"
#include "PanelHost.h"
#include "PreviewPicture.h"
#include "ReturnKeyPresser.h"
#include "RouteMenu.h"
#include "Rz4.h"
#include "TripRunner.h"
#include "Twips.h"
#include "mdlTav_Tape.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>

namespace {

const QString kAppTitle = QStringLiteral("カルテオ");

}  // namespace

frmCtl::frmCtl(RouteEntry& entry, BoardSession& session, mdlTav_Tape* tape, BoardView& board,
               const OptionsView& options, Clock& clock, PanelHost& host, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      entry_(entry),
      session_(session),
      tape_(tape),
      board_(board),
      options_(options),
      clock_(clock),
      host_(host),
      programName_(ProgramName())
{
    BuildControls();
    SetKeyTips();

    entry_.SetView(this);
    session_.SetPanel(this, this);
    if (tape_)
        tape_->SetView(this);
    Connect();
    routeMenu_ = new RouteMenu(*this, options_);
    tripRunner_ = new TripRunner(*this, options_, clock_);
    new ReturnKeyPresser(*this);
    new CloseBoxOnly(*this);
    // The console's keys act wherever the focus is in the panel, before the
    // focused control sees them.
    keyboard_ = new ConsoleKeyboard(*this);
    // The display clear disables the control that has the focus, and Qt
    // passes the focus on to the next control, or clears it; without this
    // the keyboard would be nowhere after the release. The first control
    // pushed away is the one the operator chose.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old && old->window() == this && !old->isEnabled()) {
            if (!focusLost_ || focusLost_->isEnabled())
                focusLost_ = old;
        } else if (now) {
            focusLost_ = nullptr;
        }
    });
}

frmCtl::~frmCtl()
{
    if (tape_)
        tape_->SetView(nullptr);
    session_.SetPanel(nullptr, nullptr);
    entry_.SetView(nullptr);
}

QString frmCtl::ProgramName()
{
    // Only the last suffix is cut: "a.b.exe" gives "a.b".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

// What has to happen once before the panel is first seen. showEvent calls it at every show, and
// loaded_ turns the later calls away.
void frmCtl::Form_Load()
{
    if (loaded_)
        return;
    loaded_ = true;
    host_.SetBoardCaption(QStringLiteral("カルテオ - 型番:") + programName_);
    for (int k = 0; k < kKeys; ++k) {
        keyRegions_[static_cast<size_t>(k)] = KeyOutline();
        CommandButton1[static_cast<size_t>(k)]->setMask(keyRegions_[static_cast<size_t>(k)]);
    }
    // The tape's one initialisation here; a tape set after the first show is not initialised by
    // this panel.
    if (tape_)
        tape_->InitTape();
}

void frmCtl::showEvent(QShowEvent* event)
{
    Form_Load();
    keyboard_->InstallOn(*this);
    QWidget::showEvent(event);
}

bool frmCtl::Form_QueryUnload()
{
    if (closing_)
        return false;
    closing_ = true;
    // Without an owner the box is modal to the whole program, so nothing on
    // the board can start while it is open.
    QMessageBox box(QMessageBox::Question, QStringLiteral("カルテオの終了確認"),
                    QStringLiteral("カルテオを終了しますか？"), QMessageBox::Yes | QMessageBox::No);
    new CloseBoxOnly(box);
    DialogRunner::Run(box);
    if (box.clickedButton() != box.button(QMessageBox::Yes)) {
        closing_ = false;
        ActivateAgain();
        return false;
    }

    EndTripRun();
    board_.SetChimei(QString());
    host_.DeleteRgn();
    keyRegions_.fill(QRegion());
    host_.CloseAllSounds();
    if (tape_)
        tape_->ReleaseTape();
    host_.SaveSettings();
    host_.SaveVoiceSettings();
    host_.EndProgram();
    return true;
}

void frmCtl::closeEvent(QCloseEvent* event)
{
    if (Form_QueryUnload())
        event->accept();
    else
        event->ignore();
}

void frmCtl::EndTripRun()
{
    if (tripRunner_)
        tripRunner_->EndRun();
}

void frmCtl::Command1_Click(int index)
{
    EndTripRun();
    session_.ResetRoute(index);
}

void frmCtl::Command2_Click(int index)
{
    EndTripRun();
    session_.StepData(index);
}

void frmCtl::Check1_Click()
{
    EndTripRun();
    session_.SetDisplayCleared(Check1->isChecked());
}

void frmCtl::CommandButton1_Click(int k)
{
    entry_.CommandButton1_Click(k);
}

// The digit is read from the wheel at the time of the click and handed on with the wheel's
// position, 0 being the leftmost.
void frmCtl::List2_Click(int index)
{
    if (index >= 0 && index < RouteEntry::kRouteLists)
        entry_.List2_Click(index, List2[static_cast<size_t>(index)]->selectedDigit());
}

void frmCtl::List3_Click(int index)
{
    if (index >= 0 && index < RouteEntry::kSectionLists)
        entry_.List3_Click(index, List3[static_cast<size_t>(index)]->selectedDigit());
}

// The entry logic decides what a double-click means; the visible change comes back through
// BringFrameToFront.
void frmCtl::Frame1_DblClick(int index)
{
    entry_.Frame1_DblClick(index);
}

void frmCtl::Option4_Click(int index)
{
    host_.ApplyBacklight(index);
}

// Runs when a bar's value has changed: at the end of a drag, at a step, or when SetCtrlDataInfo
// sets a different value.
void frmCtl::HScroll1_Change(int index)
{
    if (index < 0 || index > 1)
        return;
    Label1[static_cast<size_t>(index)]->setText(QString::number(HScroll1[static_cast<size_t>(index)]->value()));
    // Both, whichever bar moved.
    host_.SetChimeiSpeed(static_cast<qint16>(HScroll1[0]->value()));
    host_.SetChimeiScrollStartWait(HScroll1[1]->value());
}

// The height never changes. A fixed size has to be replaced by another fixed size, as a plain
// resize would be held at the old one.
void frmCtl::SetWidth(int width)
{
    setFixedSize(width, kDesignHeight);
}

// Opens or closes the preview by widening or narrowing the window; the preview controls themselves
// stay in place and are not hidden, only cut off by the window's edge.
void frmCtl::Check4_Click()
{
    // Resizing keeps the left edge where it is.
    if (Check4->isChecked()) {
        SetWidth(kPreviewOpenWidth);
        Check4->setText(QStringLiteral("<<"));
        Check4->setToolTip(kPreviewOpenTip);
        Combo1->setFocusPolicy(Qt::StrongFocus);
    } else {
        SetWidth(kPreviewClosedWidth);
        Check4->setText(QStringLiteral(">>"));
        Check4->setToolTip(kPreviewClosedTip);
        // Changing the focus policy does not take the focus away, so it is moved on first;
        // otherwise the keyboard would stay in a list outside the window.
        if (Combo1->hasFocus())
            focusNextChild();
        Combo1->setFocusPolicy(Qt::NoFocus);
    }
}

void frmCtl::Command4_Click()
{
    host_.SetBoardEnabled(false);
    setEnabled(false);
    host_.ShowOptionsDialog();
    host_.SetBoardEnabled(true);
    setEnabled(true);
    // The dialog belongs to the board, which the window system activates
    // when it closes; the operator works on here.
    ActivateAgain();
    session_.RedrawStopName();
}

QString frmCtl::VersionText() const
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("機種：") + programName_ + crlf
           + QStringLiteral("バージョン：" KARUTEO_VERSION "  ServiceRelease 1") + crlf + crlf
           + QStringLiteral("配布：カルテオ プロジェクト") + crlf + QStringLiteral("開発：カルテオ開発チーム ")
           + QString::number(clock_.Now().date().year()).rightJustified(4, u'0') + crlf;
}

void frmCtl::Command8_Click()
{
    const QString text = VersionText();
    host_.SetBoardEnabled(false);
    Call_dlg110(this, 1, text);
    host_.SetBoardEnabled(true);
    ActivateAgain();
}

void frmCtl::picSeirikenPrev_MouseDown(Qt::MouseButton button, const QPoint& globalPos)
{
    // Only the right button opens the copy menu; other buttons do nothing here.
    if (button == Qt::RightButton)
        MnuHide->popup(globalPos);
}

void frmCtl::MnuHideCopy_Click()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // The image itself is copied, not a grab of the widget, so the result is complete and unscaled
    // even on a dense screen or with the preview closed.
    clipboard->setImage(picSeirikenPrev->picture());
}

void frmCtl::cmdTapeNext_Click()
{
    EndTripRun();
    if (tape_)
        tape_->cmdTapeNext_Click([this](int direction) { session_.StepData(direction); });
}

void frmCtl::cmdTapeBack_Click()
{
    EndTripRun();
    if (tape_)
        tape_->cmdTapeBack_Click([this](int direction) { session_.StepData(direction); });
}

void frmCtl::cmdTapeStop_Click()
{
    EndTripRun();
    if (tape_)
        tape_->cmdTapeStop_Click();
}

void frmCtl::cmdTapeSet_Click()
{
    EndTripRun();
    if (tape_)
        tape_->cmdTapeSet_Click();
    ActivateAgain();
}

// A snapshot of the panel's settings, the counterpart of SetCtrlDataInfo. The check boxes become 0
// or 1 and the position is given in twips, not pixels.
ControlPanelState frmCtl::GetCtrlDataInfo() const
{
    ControlPanelState state;
    // This is the frame last double-clicked, not the one in front: with the wheels in front after
    // a swap the value is 1.
    state.entryFrame = static_cast<qint16>(entry_.entryFrame());
    state.scrollSpeed = HScroll1[0]->value();
    state.scrollStartWait = HScroll1[1]->value();
    state.lateNightFare = Check2->isChecked() ? 1 : 0;
    state.previewOpen = Check4->isChecked() ? 1 : 0;
    state.panelLeft = PixelsToTwips(x());
    state.panelTop = PixelsToTwips(y());
    return state;
}

// Applies saved settings in a fixed order and stops at the first flag that is neither 0 nor 1.
// What was applied before that stays: an entryFrame of 2 is refused after the position and both
// bars are set, but before the preview and the check box are touched.
std::optional<SettingsFailure> frmCtl::SetCtrlDataInfo(const ControlPanelState& state)
{
    auto zeroOrOne = [](qint16 value) { return value == 0 || value == 1; };
    move(TwipsToPixels(state.panelLeft), y());
    move(x(), TwipsToPixels(state.panelTop));
    // A value outside a bar's range is held at its end; a value equal to the
    // current one runs no reaction.
    HScroll1[0]->setValue(state.scrollSpeed);
    HScroll1[1]->setValue(state.scrollStartWait);
    if (!zeroOrOne(state.entryFrame) || !zeroOrOne(state.previewOpen))
        return SettingsFailure::Refused();
    // If the state differs, the toggled handler resizes the window; if it is the same, nothing
    // runs.
    Check4->setChecked(state.previewOpen == 1);
    if (!zeroOrOne(state.lateNightFare))
        return SettingsFailure::Refused();
    Check2->setChecked(state.lateNightFare == 1);
    // The saved frame is the one last double-clicked; replaying the
    // double-click brings the other one to the front.
    Frame1_DblClick(state.entryFrame);
    return std::nullopt;
}

// An index outside 0 to 2 is answered with false and never reaches the array.
bool frmCtl::BacklightSelected(int index) const
{
    return index >= 0 && index < 3 && Option4[static_cast<size_t>(index)]->isChecked();
}

QStringList frmCtl::CompanyNames() const
{
    QStringList names;
    for (int i = 0; i < Combo1->count(); ++i)
        names << Combo1->itemText(i);
    return names;
}

int frmCtl::ChosenCompany() const
{
    return Combo1->currentIndex();
}

void frmCtl::SetCompanies(const QStringList& names, int chosen)
{
    // Names added after those in the list are added to it, as loading a
    // plug-in's companies does; any other list replaces it.
    const QStringList current = CompanyNames();
    if (names.mid(0, current.size()) == current) {
        Combo1->addItems(names.mid(current.size()));
    } else {
        Combo1->clear();
        Combo1->addItems(names);
    }
    // QComboBox would otherwise keep the first item it is given chosen.
    Combo1->setCurrentIndex(chosen);
}

// The picture bounds each side to 1 to 4096, so 300 by 0 becomes 300 by 1. The new picture is
// white, so what was drawn before is gone and the ticket has to be drawn again.
void frmCtl::ResizePreview(int width, int height)
{
    picSeirikenPrev->setPictureSize(QSize(width, height));
}

// The focus is restored after the buttons are enabled, since RestoreFocus gives it back only to an
// enabled control.
void frmCtl::SetStepButtonsEnabled(bool enabled)
{
    for (GraphicalButton* step : Command2)
        step->setEnabled(enabled);
    RestoreFocus();
}

void frmCtl::SetDisplayClearEnabled(bool enabled)
{
    Check1->setEnabled(enabled);
}

// Both frames, the hidden one too, so a later swap does not bring up a frame in the wrong state.
void frmCtl::SetEntryFramesEnabled(bool enabled)
{
    for (PanelFrame* frame : Frame1)
        frame->setEnabled(enabled);
    RestoreFocus();
}

// Enables only the frame; buttons disabled through SetTapeButtonsEnabled stay disabled inside it.
void frmCtl::SetTapeFrameEnabled(bool enabled)
{
    grpTav_Tape->setEnabled(enabled);
    RestoreFocus();
}

void frmCtl::SetFrame6Enabled(bool enabled)
{
    Frame6->setEnabled(enabled);
    RestoreFocus();
}

bool frmCtl::LateNightChecked() const
{
    return Check2->isChecked();
}

// -1 while the list is empty or nothing is chosen.
int frmCtl::CompanyIndex() const
{
    return Combo1->currentIndex();
}

void frmCtl::ShowMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, kAppTitle, text, QMessageBox::Ok);
    new CloseBoxOnly(box);
    DialogRunner::Run(box);
    ActivateAgain();
}

void frmCtl::ClearPreview()
{
    picSeirikenPrev->clearToWhite();
}

void frmCtl::DrawTicket(const TicketRequest& request)
{
    // A plug-in edited since it was read is read again before anything is
    // drawn; that rebuilds the company list and may resize the picture, so
    // the company is then taken from the list as it is now.
    const qint16 company =
        Rz4PluginReload(request.pluginPath) ? static_cast<qint16>(CompanyIndex()) : request.companyIndex;
    RZ4_DrawSeiriken(request.pluginPath, &picSeirikenPrev->picture(), request.stopName, request.dateText,
                     request.timeText, request.routeNumber, request.ticketNumber, request.dataIndex, company);
}

void frmCtl::RefreshPreview()
{
    picSeirikenPrev->update();
}

void frmCtl::SetTapeButtonsEnabled(bool enabled)
{
    for (GraphicalButton* button : {cmdTapeBack, cmdTapeNext, cmdTapeStop, cmdTapeSet})
        button->setEnabled(enabled);
}

void frmCtl::SetTapeCaption(const QString& caption)
{
    grpTav_Tape->setTitle(caption);
}

// Dialogs of the tape get this panel as their owner.
QObject* frmCtl::TapeDialogOwner()
{
    return this;
}

void frmCtl::ShowRouteDisplay(const QString& digits)
{
    Label2[0]->setText(digits);
}

void frmCtl::ShowSectionDisplay(const QString& digits)
{
    Label2[2]->setText(digits);
}

// Shows one entry frame and hides the other. Any other number is ignored.
void frmCtl::BringFrameToFront(int frame)
{
    if (frame != RouteEntry::kListFrame && frame != RouteEntry::kKeypadFrame)
        return;
    PanelFrame* front = Frame1[static_cast<size_t>(frame)];
    // Relies on the two frame indices being 0 and 1, so that 1 - frame is the other one.
    PanelFrame* back = Frame1[static_cast<size_t>(1 - frame)];
    // Read before the hide below, because hiding the frame makes Qt move the focus away and the
    // answer would be lost.
    QWidget* focused = focusWidget();
    const bool focusBehind = focused && back->isAncestorOf(focused);
    front->raise();
    // The frame behind is also hidden, so that the keyboard cannot reach
    // controls that nobody can see.
    front->show();
    back->hide();
    // The focus goes along to the frame in front, so that the digit keys
    // reach a number wheel.
    if (focusBehind) {
        // The focus chain is a ring through the whole window, so the walk ends when it is back at
        // the front frame. It takes the first enabled control inside that frame which Tab can
        // reach; if there is none, the focus stays where Qt put it.
        for (QWidget* next = front->nextInFocusChain(); next != front; next = next->nextInFocusChain()) {
            if (front->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && next->isEnabled()) {
                next->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
}

// Gives the focus back to the control that lost it by being disabled, but only while no control of
// the panel has it. The enabling methods call it one after another, and it takes effect at the
// first call where the remembered control is enabled and not hidden.
void frmCtl::RestoreFocus()
{
    if (focusLost_ && !focusWidget() && focusLost_->isEnabled() && focusLost_->isVisibleTo(this))
        focusLost_->setFocus(Qt::OtherFocusReason);
}

// Called after a dialog or message box has closed, so the keyboard works on the console again. A
// hidden panel is left alone. raise() only changes the stacking; the keyboard follows
// activateWindow().
void frmCtl::ActivateAgain()
{
    if (!isVisible())
        return;
    raise();
    activateWindow();
}
