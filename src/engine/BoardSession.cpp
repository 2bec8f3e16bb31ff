#include "BoardSession.h"

#include "BoardView.h"
#include "EngineError.h"
#include "FareFile.h"
#include "OptionsView.h"
#include "PanelView.h"
#include "RouteEntry.h"
#include "SoundPlayer.h"
#include "TapeControl.h"
#include "TicketDate.h"
#include "TicketPages.h"
#include "TicketPreview.h"

#include "Clock.h"
#include "FareCells.h"
#include "FileLookup.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

// txtSelectSound slots of the reset and of the step sounds.
constexpr int kRouteSetSound = 0;
constexpr int kStepAlwaysSound = 7;
constexpr int kStepValueSound = 8;  // 8, 9, 10 for the column values 1, 2, 3

constexpr int kLampTestMs = 3000;

// Check3 / Combo4 indices of the information values.
constexpr int kStopOrder = 0;
constexpr int kTicketNumber = 1;
constexpr int kRouteNumber = 2;
constexpr int kDataColumn = 3;
constexpr int kCountFromZero = 4;

QString LeadingDigits(const QString& text)
{
    qsizetype end = 0;
    while (end < text.size() && text[end] >= u'0' && text[end] <= u'9')
        ++end;
    return text.left(end);
}

// The value of the leading decimal digits, held at `cap` so that no text can
// overflow it.
qint64 LeadingNumber(const QString& text, qint64 cap)
{
    qint64 value = 0;
    for (QChar ch : LeadingDigits(text)) {
        value = value * 10 + (ch.unicode() - u'0');
        if (value >= cap)
            return cap;
    }
    return value;
}

QString DescriptionOf(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

}  // namespace

// Stands in for the console until one is attached: nothing shown, nothing
// chosen.
class BoardSession::NoPanel final : public PanelView, public TicketPreview {
public:
    void SetStepButtonsEnabled(bool) override {}
    void SetDisplayClearEnabled(bool) override {}
    void SetEntryFramesEnabled(bool) override {}
    void SetTapeFrameEnabled(bool) override {}
    void SetFrame6Enabled(bool) override {}
    bool LateNightChecked() const override { return false; }
    int CompanyIndex() const override { return -1; }
    void ShowMessage(const QString&) override {}
    void ClearPreview() override {}
    void DrawTicket(const TicketRequest&) override {}
    void RefreshPreview() override {}
};

BoardSession::BoardSession(BoardView& board, const OptionsView& options, SoundPlayer& sound, TapeControl& tape,
                           const RouteEntry& entry, Clock& clock)
    : board_(board),
      noPanel_(std::make_unique<NoPanel>()),
      panel_(noPanel_.get()),
      options_(options),
      sound_(sound),
      tape_(tape),
      preview_(noPanel_.get()),
      entry_(entry),
      clock_(clock),
      fareData_(std::make_unique<FareData>())
{
}

BoardSession::BoardSession(BoardView& board, PanelView& panel, const OptionsView& options, SoundPlayer& sound,
                           TapeControl& tape, TicketPreview& preview, const RouteEntry& entry, Clock& clock)
    : BoardSession(board, options, sound, tape, entry, clock)
{
    SetPanel(&panel, &preview);
}

void BoardSession::SetPanel(PanelView* panel, TicketPreview* preview)
{
    panel_ = panel ? panel : noPanel_.get();
    preview_ = preview ? preview : noPanel_.get();
}

BoardSession::~BoardSession() = default;

qint16 BoardSession::SectionFromText(const QString& text)
{
    const qint64 value = LeadingNumber(text, kMaxSection + 1);
    if (value == 0)
        return 1;
    return static_cast<qint16>(qMin<qint64>(value, kMaxSection));
}

QString BoardSession::RouteStem(const QString& routeText)
{
    QString digits = LeadingDigits(routeText);
    qsizetype zeros = 0;
    while (zeros < digits.size() && digits[zeros] == u'0')
        ++zeros;
    digits.remove(0, zeros);
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

void BoardSession::ShowFailure(const QString& description)
{
    panel_->ShowMessage(description);
}

void BoardSession::ResetRoute(int source)
{
    const QString fareFolder = FileLookup::WithTrailingSlash(options_.FareFolder());
    const QString announceFolder = FileLookup::WithTrailingSlash(options_.AnnounceFolder());

    // Played on every reset, also one that is refused later.
    sound_.PlaySoundFile(options_.SoundFile(kRouteSetSound), QStringLiteral("S1"), 0, 0);

    const RouteEntry::Texts texts = entry_.ReadRouteEntry(source);
    routeText_ = texts.routeText;
    section_ = SectionFromText(texts.sectionText);
    const QString stem = RouteStem(routeText_);

    try {
        LoadRoute(fareFolder, announceFolder, stem);
    } catch (const EngineError& e) {
        ShowFailure(e.description());
    } catch (const std::exception& e) {
        ShowFailure(DescriptionOf(e));
    }
}

void BoardSession::LoadRoute(const QString& fareFolder, const QString& announceFolder, const QString& stem)
{
    tape_.LoadTapeData(announceFolder, stem);

    const QString path = fareFolder + stem + QStringLiteral(".hy3");
    std::unique_ptr<FareFile> file;
    try {
        file = std::make_unique<FareFile>(path);
    } catch (const EngineError& e) {
        if (e.code() != EngineError::FileNotFound)
            throw;
        // The box keeps its fixed words; where the file was looked for goes
        // to standard error, so a wrong fare folder can be found.
        qWarning("karuteo: %s: no such fare data file (指定した系統のデータがありません)",
                 qUtf8Printable(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
        panel_->ShowMessage(QStringLiteral("指定した系統のデータがありません..."));
        return;
    }

    const qint16 count = file->ReadCount();
    if (count == 0) {
        file->Close();
        panel_->ShowMessage(QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります..."));
        return;
    }
    if (count - 1 < section_) {
        file->Close();
        panel_->ShowMessage(
            QStringLiteral("指定した区間はデータの数よりも多いです...\n"
                           "  解決法：正しい区間を入力して下さい."));
        return;
    }
    if (count > FareData::kRows) {
        file->Close();
        throw EngineError::indexOutOfRange();
    }

    const QList<FareRecord> records = file->ReadRecords(count);
    file->Close();
    // Built aside and then copied in, so that a failure while loading leaves
    // the previous route whole.
    auto table = std::make_unique<FareData>();
    LoadFareTable(*table, count, records);

    // The table, its count and the position change together, before any
    // yield, so that whatever runs nested below sees a consistent session.
    *fareData_ = std::move(*table);
    currentIndex_ = static_cast<qint16>(section_ - 1);
    ++routesLoaded_;
    pageCount_ = TicketPages::PagesFor(TicketPages::HighestNumber(*fareData_));
    pagesLive_ = false;
    // The lamp test lights the cells under the labels of page 1.
    ShowLabelPage(1);

    // Mended: a display clear during the reset's yields was undone by the reset.
    // While the display is cleared (the toggle pressed during one of the
    // yields below) nothing is drawn and the step buttons stay locked; the
    // release composes the board.
    const int rememberedMode = board_.TsugiwaMode();
    if (!displayCleared_) {
        board_.SetTsugiwaMode(0);
        board_.SetChimei(QStringLiteral("系統選別中"));
        board_.SetTsugiwaMode(rememberedMode);
    }

    if (!displayCleared_) {
        for (int c = 1; c <= kCellCount; ++c)
            board_.ResetCell(c, true);
    }
    clock_.ProcessEvents();
    clock_.Sleep(kLampTestMs);

    if (!displayCleared_) {
        for (int c = 1; c <= kCellCount; ++c)
            board_.SetCellValue(c, 0);
        panel_->SetStepButtonsEnabled(true);
        panel_->SetDisplayClearEnabled(true);
    }

    routeSetDate_ = TicketDate::RouteSetDateText(options_.TicketDateMode(), clock_.Now().date(), options_.FixedDate());
    board_.SetTsugiwaMode(rememberedMode);
    DispData(currentIndex_ + 1);
}

void BoardSession::StepData(int direction)
{
    // Mended: a step with no route loaded could push the position out of the table.
    // The checks also hold on an empty table (no route yet), where a step
    // through the tape's coupling must not leave the table's bounds.
    if (direction == kBack) {
        if (currentIndex_ <= 0)
            return;
        --currentIndex_;
    } else if (direction == kForward) {
        if (currentIndex_ >= fareData_->recordCount - 1)
            return;
        ++currentIndex_;
    } else {
        return;
    }

    // The sound column is read from the record just moved to.
    bool chosen = false;
    QString file;
    if (options_.StepAlways()) {
        chosen = true;
        file = options_.SoundFile(kStepAlwaysSound);
    } else {
        const int value = currentRecord().column(options_.StepColumnPosition() + 1);
        if (value >= 1 && value <= 3) {
            chosen = true;
            file = options_.SoundFile(kStepValueSound + value - 1);
        }
    }
    if (chosen)
        sound_.PlaySoundFile(file, QStringLiteral("S2"), options_.StepWait() ? -1 : 0, 0);

    ComposeReporting(currentIndex_ + 1);
}

void BoardSession::SetDisplayCleared(bool cleared)
{
    if (cleared == displayCleared_)
        return;
    displayCleared_ = cleared;
    const quint64 change = ++displayChanges_;

    if (cleared) {
        board_.SetChimei(QString());
        // Released again while the strip was being cleared: the release has
        // already restored everything.
        if (change != displayChanges_)
            return;
        for (int c = 1; c <= kCellCount; ++c)
            board_.ResetCell(c, false);
        ShowLabelPage(1);
        board_.StopClockTimer();
        board_.SetClockDigitsEmpty();
        panel_->SetEntryFramesEnabled(false);
        panel_->SetStepButtonsEnabled(false);
        panel_->SetTapeFrameEnabled(false);
        panel_->SetFrame6Enabled(false);
        return;
    }

    panel_->SetEntryFramesEnabled(true);
    panel_->SetStepButtonsEnabled(true);
    panel_->SetFrame6Enabled(true);
    if (board_.ClockDigitsVisible())
        board_.StartClockTimer();
    // A tape without lines stays off: nothing of another route may be spoken.
    if (tape_.SpeechAvailable() && tape_.GetLineCount() > 0)
        panel_->SetTapeFrameEnabled(true);
    ComposeReporting(currentIndex_ + 1);
}

void BoardSession::ComposeReporting(int n)
{
    // Stepping and the release have no failure box of their own; a late-night
    // overflow is shown in the reset's plain box, and the board keeps the
    // cells written before the failing one.
    try {
        DispData(n);
    } catch (const EngineError& e) {
        ShowFailure(e.description());
    } catch (const std::exception& e) {
        ShowFailure(DescriptionOf(e));
    }
}

int BoardSession::Fare(const FareRecord& record, int column, bool lateNight) const
{
    int value = record.column(column);
    if (lateNight && value != -1) {
        value *= 2;
        if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
            throw EngineError::overflow();
    }
    return value;
}

void BoardSession::ShowLabelPage(int page)
{
    if (page == shownPage_)
        return;
    shownPage_ = page;
    board_.SetTicketLabelPage(page);
}

void BoardSession::ComposeCells(const FareRecord& record, int n, int page)
{
    const bool fromAnotherPage = page != shownPage_;
    ShowLabelPage(page);
    const bool lateNight = panel_->LateNightChecked();

    if (page != 1) {
        // No information values here: they belong to page 1. A number below
        // the section shows 0, as a cell below it does on page 1.
        for (int c = 1; c <= kCellCount; ++c) {
            const int number = TicketPages::NumberAt(page, c);
            if (number == 0)
                board_.ResetCell(c, false);
            else
                board_.SetCellValue(c, number < section_ ? 0 : Fare(record, number, lateNight));
        }
        return;
    }

    // The cells below the section hold 0 from the reset; another page wrote
    // its own numbers' fares there.
    if (fromAnotherPage) {
        for (int c = 1; c < section_ && c <= kCellCount; ++c)
            board_.SetCellValue(c, 0);
    }
    for (int c = section_; c <= kCellCount; ++c)
        board_.SetCellValue(c, Fare(record, c, lateNight));

    // Written after the fares, so they win over a fare in the same cell; a
    // cell list with nothing selected names no cell.
    const auto put = [this](int combo, const QVariant& value) {
        const int cell = options_.Combo4(combo) + 1;
        // Mended: a value with no cell chosen was written into the hidden template cell.
        if (cell >= 1 && cell <= kCellCount)
            board_.SetCellValue(cell, value);
    };
    if (options_.Check3(kStopOrder))
        put(kStopOrder, options_.Check3(kCountFromZero) ? n - 1 : n);
    if (options_.Check3(kTicketNumber))
        put(kTicketNumber, int(record.ticketNumber));
    if (options_.Check3(kRouteNumber))
        put(kRouteNumber, routeText_);
    if (options_.Check3(kDataColumn)) {
        const int column = options_.Combo4(4) + 1;
        if (column >= 1 && column <= FareRecord::kColumns)
            put(kDataColumn, int(record.column(column)));
    }
}

void BoardSession::TurnTo(int page)
{
    pageShownAt_ = clock_.MonotonicMs();
    try {
        ComposeCells(fareData_->row(composedRecord_), composedRecord_, page);
        return;
    } catch (const EngineError& e) {
        // Taken off first: the box's own event loop runs the timer on.
        pagesLive_ = false;
        ShowFailure(e.description());
    } catch (const std::exception& e) {
        pagesLive_ = false;
        ShowFailure(DescriptionOf(e));
    }
}

void BoardSession::TurnPageIfDue()
{
    if (!pagesLive_ || displayCleared_)
        return;
    const PageSettings settings = pageSettings();
    if (!settings.turnPages || pageCount_ <= 1) {
        // Turned off while another page was shown.
        if (shownPage_ != 1)
            TurnTo(1);
        return;
    }
    const int seconds = std::clamp(settings.seconds, PageSettings::kMinSeconds, PageSettings::kMaxSeconds);
    if (clock_.MonotonicMs() - pageShownAt_ < qint64(seconds) * 1000)
        return;
    TurnTo(shownPage_ % pageCount_ + 1);
}

bool BoardSession::ShowPage(int page)
{
    if (!pagesLive_ || displayCleared_ || page < 1 || page > pageCount_)
        return false;
    TurnTo(page);
    return pagesLive_;
}

void BoardSession::DispData(int n)
{
    if (displayCleared_)
        return;
    const quint64 composition = ++compositions_;
    const FareRecord& record = fareData_->row(n);

    // Every composition starts again at page 1.
    pagesLive_ = false;
    ComposeCells(record, n, 1);
    composedRecord_ = n;
    pageShownAt_ = clock_.MonotonicMs();
    pagesLive_ = true;

    preview_->ClearPreview();
    if (options_.UseTicketPreview()) {
        const QDateTime now = clock_.Now();
        TicketRequest request;
        request.pluginPath = options_.PluginPath();
        request.stopName = record.stopName;
        request.dateText =
            TicketDate::DateText(options_.TicketDateMode(), now.date(), routeSetDate_, options_.FixedDate());
        request.timeText = now.toString(QStringLiteral("HH:mm:ss"));
        request.routeNumber = static_cast<qint32>(LeadingNumber(routeText_, std::numeric_limits<qint32>::max()));
        request.ticketNumber = record.ticketNumber;
        request.dataIndex = static_cast<qint16>(n);
        request.companyIndex = static_cast<qint16>(panel_->CompanyIndex());
        preview_->DrawTicket(request);
        preview_->RefreshPreview();
    }

    // Taken before the yield: a reset nested in it replaces the table.
    const QString stopName = record.stopName;
    clock_.ProcessEvents();
    // A composition or a display clear that ran in the yield has the board
    // now; drawing this name would put it over theirs.
    // Mended: a composition resumed after a nested one drew its stale name over the newer board.
    if (displayCleared_ || composition != compositions_)
        return;

    const int mode = options_.TsugiwaModeOption();
    if (n != 1)
        board_.SetTsugiwaMode(mode);
    DrawStopName(stopName, n == 1, mode);
}

void BoardSession::RedrawStopName()
{
    board_.SetChimei(QString());
    if (displayCleared_)
        return;
    // Mended: the first stop was drawn with the options' mode and showed "次は" here.
    DrawStopName(currentRecord().stopName, currentIndex_ == 0, options_.TsugiwaModeOption());
}

void BoardSession::DrawStopName(const QString& name, bool firstRecord, int mode)
{
    if (!firstRecord) {
        board_.SetChimei(name);
        return;
    }
    // The first stop of the data never shows "次は": it is drawn with mode 0
    // and the options' mode is put back after.
    board_.SetTsugiwaMode(0);
    board_.SetChimei(name);
    board_.SetTsugiwaMode(mode);
}
