/*
 * Runs the board window: a frameless window of fixed size that paints a panel picture and carries
 * the stop-name strip, the fare cells, the ticket labels and the clock digits as child widgets on
 * top. The constructor builds the children; ApplyStartupDefaults then fills the picture holders
 * and has the options applied, and ApplyBacklight picks a picture and label colour for a state
 * from those holders and options. Label captions are rewritten from a remembered style, padding
 * and page whenever one of them is set. Mouse presses outside the strip and the digits drag the
 * board, and a double-click on a fare cell may change the format of all thirty. Messages to the
 * operator go through one replaceable hook.
 */
#include "Form1.h"

#include "BoardLayout.h"
#include "BoardPanelOptions.h"
#include "BuiltinPanel.h"
#include "ChimeiCtl_DX.h"
#include "Clock.h"
#include "ColorRef.h"
#include "JapaneseFonts.h"
#include "PanelPicture.h"
#include "Tav_Degit.h"
#include "TicketLabelStyle.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <exception>
#include <new>

namespace {

using namespace BoardLayout;

// Colours here are 0x00BBGGRR, with red in the low byte: 0x80C0FF is red 255, green 192, blue 128.
// Read as RRGGBB, red and blue would change places.
constexpr quint32 kStripBackColor = 0x404040;  // RGB(64, 64, 64)
constexpr quint32 kStripDotColor = 0x80C0FF;   // RGB(255, 192, 128)
constexpr quint32 kLabelDesignColor = 0xFFFFFF;

// Design places that lie outside the layout table, in pixels.
const QPoint templateCellPos(140, 2);
const QPoint templateLabelPos(79, 3);
// Only the top left corners are used to place the clock digits; the sizes are not applied to the
// widgets.
const QRect clockHoursRect(363, 2, 26, 20);
const QRect clockMinutesRect(390, 2, 26, 20);

QFont LabelFont()
{
    QFont font(JapaneseFonts::PGothic());
    font.setPixelSize(16);
    font.setBold(true);
    return font;
}

// QLabel draws its text in the palette's WindowText colour, so changing that role recolours the
// label and leaves its font and caption alone.
void SetLabelColor(QLabel* label, quint32 color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ColorRef::ToQColor(color));
    label->setPalette(palette);
}

// The label starts hidden and without a caption, and has no background of its own, so the panel
// picture shows through around the text. The parent owns it.
QLabel* MakeLabel(QWidget* parent, int index, const QRect& rect)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("lblSeiriNum_%1").arg(index));
    label->setGeometry(rect);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setAutoFillBackground(false);
    label->setAttribute(Qt::WA_TranslucentBackground);
    // The labels are part of the panel's face: pressing on one drags the board.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setFont(LabelFont());
    label->setContentsMargins(0, 0, 0, 0);
    label->setIndent(0);
    SetLabelColor(label, kLabelDesignColor);
    label->hide();
    return label;
}

Tav_Degit* MakeCell(QWidget* parent, const QString& name, qint16 keta, qint16 style)
{
    auto* cell = new Tav_Degit(parent);
    cell->setObjectName(name);
    cell->SetDegitStyle(style);
    cell->SetKeta(keta);
    return cell;
}

}  // namespace

Form1::Form1(Clock& clock, QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), clock_(clock)
{
    setObjectName(QStringLiteral("Form1"));
    setFixedSize(boardWidth, boardHeight);
    // Qt no longer clears the window before painting, so paintEvent must cover every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Set before anything else can raise a message, because calling an empty std::function throws.
    messageHook_ = [this](const BoardMessage& message) { ShowBoardMessage(this, message); };
    BuildControls();
}

// The child widgets and the timer have this window as their parent, and Qt deletes them with it.
Form1::~Form1() = default;

void Form1::BuildControls()
{
    ChimeiCtl = new ChimeiCtl_DX(this);
    ChimeiCtl->setObjectName(QStringLiteral("ChimeiCtl"));
    ChimeiCtl->SetClock(&clock_);
    ChimeiCtl->setGeometry(stopNameStrip);
    ChimeiCtl->SetBackColor(kStripBackColor);
    ChimeiCtl->SetForeColor(kStripDotColor);

    // Index 0 is a hidden template at its design place. The live cells and labels are 1 to 30,
    // which is why the loops over them start at 1.
    Degit[0] = MakeCell(this, QStringLiteral("Degit_0"), 4, 0);
    Degit[0]->move(templateCellPos);
    Degit[0]->hide();
    lblSeiriNum[0] = MakeLabel(this, 0, QRect(templateLabelPos, QSize(cellWidth, labelHeight)));

    for (int n = 1; n <= kCellCount; ++n) {
        Degit[n] = MakeCell(this, QStringLiteral("Degit_%1").arg(n), 4, 1);
        Degit[n]->move(fareCell(n).topLeft());
        // `n` is captured by value; each connection has to keep its own cell number after the loop
        // has moved on.
        connect(Degit[n], &Tav_Degit::DblClick, this, [this, n] { Degit_DblClick(n); });

        lblSeiriNum[n] = MakeLabel(this, n, ticketLabel(n));
        // Captions start again in each row: cell 10 gets 10, cell 11 gets 1 and cell 30 gets 10.
        lblSeiriNum[n]->setText(TicketLabelStyle::NumberCaption((n - 1) % columnCount + 1, false));
    }

    const std::array<QRect, 2> clockRects{clockHoursRect, clockMinutesRect};
    for (int i = 0; i < 2; ++i) {
        TimeDegit[i] = MakeCell(this, QStringLiteral("TimeDegit_%1").arg(i), 2, 0);
        TimeDegit[i]->move(clockRects[i].topLeft());
        TimeDegit[i]->hide();
    }

    // The timer is only prepared here. It ticks once StartClockTimer is called, and the first tick
    // comes a second after that.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
}

// An empty hook brings back the modal box, so messageHook_ can be called at any time without a
// check.
void Form1::SetMessageHook(BoardMessageHook hook)
{
    if (hook)
        messageHook_ = std::move(hook);
    else
        messageHook_ = [this](const BoardMessage& message) { ShowBoardMessage(this, message); };
}

void Form1::ShowMessage(const BoardMessage& message)
{
    messageHook_(message);
}

void Form1::ClearFareCells()
{
    for (int n = 1; n <= kCellCount; ++n)
        Degit[n]->SetValue(0);
}

// The holders are filled before SetProp, since applying the options can need a picture for the
// current state and ApplyBacklight takes it from imgRes. QImage shares its pixels, so three
// holders of the same picture cost no more than one.
void Form1::ApplyStartupDefaults(BoardPanelOptions& options)
{
    options.SetShowTicketLabels(true);
    options.SetLabelColor(0, 0xFFFFFF);
    options.SetLabelColor(1, 0xC0FFC0);
    options.SetLabelColor(2, 0xC0FFC0);

    imgRes[0] = BuiltinPanelImage();
    SetBoardPicture(imgRes[0]);
    imgRes[1] = imgRes[0];
    imgRes[2] = imgRes[0];

    options.SetProp();
}

void Form1::ApplyTicketLabelStyle(int style, int zeroPad)
{
    labelStyle_ = style;
    labelZeroPad_ = zeroPad;
    WriteTicketLabels();
}

void Form1::SetTicketLabelPage(int page)
{
    labelPage_ = page;
    WriteTicketLabels();
}

// Rewrites the captions from the remembered style, padding and page, so a change of one keeps the
// other two. If an exception breaks it off, the labels already written keep their new text.
void Form1::WriteTicketLabels()
{
    const int style = labelStyle_;
    const bool zeroPad = labelZeroPad_ != 0;
    try {
        // On pages other than 1 every label is written, and one without a number is cleared.
        if (labelPage_ != 1) {
            for (int n = 1; n <= kCellCount; ++n) {
                const std::optional<int> number = TicketLabelStyle::PageLabelNumber(style, labelPage_, n);
                lblSeiriNum[n]->setText(number ? TicketLabelStyle::NumberCaption(*number, zeroPad) : QString());
            }
            return;
        }

        QFont font = lblSeiriNum[1]->font();
        font.setFamily(JapaneseFonts::PGothic());
        lblSeiriNum[1]->setFont(font);

        // The word goes on before the numbers. The loop below skips a label for which LabelNumber
        // gives nothing, so label 1 keeps the word only if the style has no number for it.
        if (const std::optional<QString> word = TicketLabelStyle::LabelOneWord(style))
            lblSeiriNum[1]->setText(*word);

        for (int n = 1; n <= kCellCount; ++n) {
            if (const std::optional<int> number = TicketLabelStyle::LabelNumber(style, n))
                lblSeiriNum[n]->setText(TicketLabelStyle::NumberCaption(*number, zeroPad));
        }
    } catch (const std::bad_alloc&) {
        // std::bad_alloc derives from std::exception, so its handler has to stand first or the
        // general one would take it.
        ShowMessage({QMessageBox::Critical, QStringLiteral("エラー！"),
                     TicketLabelStyle::FailureText(7, QStringLiteral("メモリが不足しています。"))});
    } catch (const std::exception& e) {
        ShowMessage({QMessageBox::Critical, QStringLiteral("エラー！"),
                     TicketLabelStyle::FailureText(51, QString::fromLocal8Bit(e.what()))});
    }
}

// Shows the picture for a state and gives all labels its colour. A user picture is used only if
// the options are set per state and this state has chosen one; otherwise the holder's picture is
// shown.
void Form1::ApplyBacklight(int index)
{
    // A state outside 0..2 has no colour button and no picture holder.
    if (!panelOptions_ || index < 0 || index > 2)
        return;
    const quint32 color = panelOptions_->LabelColor(index);

    if (panelOptions_->PanelPerState() && panelOptions_->UserPanelSelected(index)) {
        const QString file = panelOptions_->PanelFile(index);
        // If the chosen file does not exist, the present picture stays without a message; if it
        // exists but cannot be loaded, the picture stays and the operator is told. The labels are
        // recoloured in either case.
        if (PanelPicture::FileExists(file)) {
            const PanelPicture::LoadResult loaded = PanelPicture::Load(file);
            if (loaded.errorCode == PanelPicture::None)
                SetBoardPicture(loaded.image);
            else
                ShowMessage(
                    {QMessageBox::Critical, QStringLiteral("エラー"), PanelPicture::ErrorText(loaded.errorCode)});
        }
    } else {
        SetBoardPicture(imgRes[index]);
    }

    for (int n = 1; n <= kCellCount; ++n)
        SetTicketLabelForeColor(n, color);
}

// Numbers outside 1 to 30 are ignored, which also keeps the template label 0 hidden.
void Form1::SetTicketLabelVisible(int label, bool visible)
{
    if (label >= 1 && label <= kCellCount)
        lblSeiriNum[label]->setVisible(visible);
}

void Form1::SetTicketLabelForeColor(int label, quint32 color)
{
    if (label >= 1 && label <= kCellCount)
        SetLabelColor(lblSeiriNum[label], color);
}

// Positions are kept in twips and the window works in pixels; SetFormInfo converts the other way.
BoardPosition Form1::GetFormInfo() const
{
    const QPoint p = pos();
    return {PixelsToTwips(p.x()), PixelsToTwips(p.y())};
}

void Form1::SetFormInfo(const BoardPosition& position)
{
    move(TwipsToPixels(position.boardLeft), TwipsToPixels(position.boardTop));
}

// Builds the shape from a full-width middle block and one-pixel rows mirrored at top and bottom.
// With a 20 x 20 ellipse, row 0 has dy = 0.95 and half = 3.12, so 10 - 3.12 = 6.88 is rounded up
// to an inset of 7 on each side. An ellipse height of 0 gives no corner rows, so the division by
// ry is never reached.
QRegion Form1::RoundedRegion(int width, int height, int ellipseWidth, int ellipseHeight)
{
    if (width <= 0 || height <= 0)
        return {};
    const double rx = ellipseWidth / 2.0;
    const double ry = ellipseHeight / 2.0;
    // Capped at half the height so that the top and bottom corner rows cannot overlap in a low
    // window.
    const int cornerRows = std::min(height / 2, int(std::ceil(ry)));
    QRegion region(0, cornerRows, width, height - 2 * cornerRows);
    for (int row = 0; row < cornerRows; ++row) {
        // How far the corner ellipse lies inside the rectangle on this row:
        // a pixel is cut wherever the ellipse does not cover its whole width.
        const double dy = (ry - (row + 0.5)) / ry;
        const double half = dy >= 1.0 ? 0.0 : rx * std::sqrt(1.0 - dy * dy);
        // The 1e-9 stops a tiny rounding error from lifting a whole number to the next pixel, and
        // the clamp keeps the row's width from going negative.
        const int inset = std::clamp(int(std::ceil(rx - half - 1e-9)), 0, width / 2);
        region += QRect(inset, row, width - 2 * inset, 1);
        region += QRect(inset, height - 1 - row, width - 2 * inset, 1);
    }
    return region;
}

void Form1::ApplyOutline()
{
    setMask(RoundedRegion(width(), height(), kCornerEllipse, kCornerEllipse));
    repaint();
}

void Form1::DeleteRgn()
{
    // Nothing is held apart from the window, which keeps its outline to the end.
}

// Only schedules a repaint, so several calls in a row may end in a single paint with the last
// picture. A null picture leaves the plain face colour.
void Form1::SetBoardPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

QColor Form1::FaceColor() const
{
    return palette().color(QPalette::Button);
}

// Ignoring the event refuses the close, so the window stays open when the user or the window
// manager asks it to close.
void Form1::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

void Form1::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The fill comes first because the picture is drawn unscaled from the top left corner: a
    // smaller one leaves the rest of the face to this colour, a larger one is cut off.
    painter.fillRect(rect(), FaceColor());
    if (!picture_.isNull())
        painter.drawImage(QPoint(0, 0), picture_);
}

bool Form1::StartsDrag(const QPoint& pos) const
{
    // childAt returns the innermost widget, which may be a part inside the strip or a cell, so the
    // tests below look at ancestors as well.
    const QWidget* child = childAt(pos);
    if (!child)
        return true;
    if (child == ChimeiCtl || ChimeiCtl->isAncestorOf(child))
        return false;
    for (int n = 0; n <= kCellCount; ++n)
        if (child == Degit[n] || Degit[n]->isAncestorOf(child))
            return false;
    for (const Tav_Degit* cell : TimeDegit)
        if (child == cell || cell->isAncestorOf(child))
            return false;
    return true;
}

void Form1::mousePressEvent(QMouseEvent* event)
{
    // A press a cell or the strip did not take comes on here; it must not move the board.
    if (event->button() != Qt::LeftButton || !StartsDrag(event->position().toPoint())) {
        event->ignore();
        return;
    }
    event->accept();
    pressed_ = true;
    dragging_ = false;
    // The distance from the window's corner to the pointer. Pressed at (300, 200) with the board
    // at (250, 180) it is (50, 20), and moving the pointer to (310, 205) puts the board at (260,
    // 185).
    dragOffset_ = event->globalPosition().toPoint() - pos();
}

void Form1::mouseMoveEvent(QMouseEvent* event)
{
    if (pressed_ && (event->buttons() & Qt::LeftButton)) {
        // The system is asked once per press, on the first move. If it takes the drag over, no
        // release may arrive here, so the state must already be idle; if it declines, the window
        // follows the pointer by itself.
        pressed_ = false;
        if (StartSystemMove())
            return;
        dragging_ = true;
    }
    if (!dragging_) {
        event->ignore();
        return;
    }
    move(event->globalPosition().toPoint() - dragOffset_);
}

void Form1::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || (!pressed_ && !dragging_)) {
        event->ignore();
        return;
    }
    pressed_ = false;
    dragging_ = false;
}

// False if there is no native window yet or the platform does not offer the move; the caller then
// drags by hand.
bool Form1::StartSystemMove()
{
    QWindow* window = windowHandle();
    return window && window->startSystemMove();
}

// The format accepted for one cell is copied to all thirty, the clicked one included. The early
// return stands before the control panel is disabled, so each path that disables it also enables
// it again after the dialog.
void Form1::Degit_DblClick(int index)
{
    if (index < 1 || index > kCellCount || !Degit[index]->UserSet())
        return;
    if (controlPanel_)
        controlPanel_->setEnabled(false);
    if (Degit[index]->ShowSetDlg() == 1) {
        const qint16 zeroMode = Degit[index]->ZeroMode();
        const qint16 shift = Degit[index]->Shift();
        const qint16 fillZero = Degit[index]->FillZero();
        for (int n = 1; n <= kCellCount; ++n) {
            // The value is read before the format changes and set again after, so each cell shows
            // its own amount in the new format.
            const QVariant value = Degit[n]->Value();
            Degit[n]->SetShift(shift);
            Degit[n]->SetFillZero(fillZero);
            Degit[n]->SetZeroMode(zeroMode);
            Degit[n]->SetValue(value);
        }
    }
    if (controlPanel_)
        controlPanel_->setEnabled(true);
}

void Form1::Timer1_Timer()
{
    // The text has fixed positions: characters 0 and 1 are the hours, 3 and 4 the minutes.
    // 08:05:30 gives the numbers 8 and 5, without leading zeros.
    const QString now = clock_.Now().toString(QStringLiteral("HH:mm:ss"));
    TimeDegit[0]->SetValue(now.left(2).toInt());
    TimeDegit[1]->SetValue(now.mid(3, 2).toInt());
}

void Form1::SetCellValue(int cell, const QVariant& value)
{
    if (cell >= 1 && cell <= kCellCount)
        Degit[cell]->SetValue(value);
}

void Form1::ResetCell(int cell, bool lit)
{
    if (cell >= 1 && cell <= kCellCount)
        Degit[cell]->ResetDegit(lit);
}

int Form1::TsugiwaMode() const
{
    return ChimeiCtl->TsugiwaMode();
}

void Form1::SetTsugiwaMode(int mode)
{
    ChimeiCtl->SetTsugiwaMode(qint16(mode));
}

void Form1::SetChimei(const QString& text)
{
    ChimeiCtl->SetChimei(text);
}

void Form1::StopClockTimer()
{
    Timer1->stop();
}

void Form1::StartClockTimer()
{
    Timer1->start();
}

// Asks isHidden, not isVisible, so the answer does not depend on whether the board itself is on
// the screen. The hours stand for both digit pairs.
bool Form1::ClockDigitsVisible() const
{
    return !TimeDegit[0]->isHidden();
}

// Sets empty text, not 0, since 0 is a real hour and a real minute. A running timer writes the
// time back at its next tick.
void Form1::SetClockDigitsEmpty()
{
    TimeDegit[0]->SetValue(QString());
    TimeDegit[1]->SetValue(QString());
}
