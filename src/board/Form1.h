#pragma once

#include "BoardMessage.h"
#include "BoardView.h"
#include "FareCells.h"
#include "Settings.h"

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <array>

class BoardPanelOptions;
class ChimeiCtl_DX;
class Clock;
class QLabel;
class QTimer;
class Tav_Degit;

// The fare board: a borderless 621 x 267 window painted with a panel
// picture, with the thirty fare cells, their ticket-number labels, the
// stop-name strip and two hidden clock cells on it. What the cells and the
// strip show is the engine's business (BoardView); this window owns them and
// the picture, the labels' numbering and colours, the drag and the cells'
// shared digit format.
//
// Control arrays are indexed as their names say: Degit[1..30] are the fare
// cells, Degit[0] and lblSeiriNum[0] the hidden templates.
class Form1 : public QWidget, public BoardView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Form1)

public:
    static constexpr int kCornerEllipse = 3;

    // `clock` paces the strip and tells the time to the clock cells; not owned.
    explicit Form1(Clock& clock, QWidget* parent = nullptr);
    ~Form1() override;

    // The options page the backlight and the start-up defaults read and set;
    // not owned. Until one is given ApplyBacklight changes nothing.
    void SetPanelOptions(BoardPanelOptions* options) { panelOptions_ = options; }
    // The control panel, disabled while a cell's format dialog is open.
    void SetControlPanel(QWidget* panel) { controlPanel_ = panel; }
    // Where the board's message boxes go; by default a modal QMessageBox.
    void SetMessageHook(BoardMessageHook hook);

    // Every fare cell's Value to 0.
    void ClearFareCells();
    // Labels on, their three backlight colours, the built-in picture on the
    // board and in all three holders, then the options applied.
    void ApplyStartupDefaults(BoardPanelOptions& options);
    // Captions of lblSeiriNum(1..30) in `style` 0..11; `zeroPad` not 0 pads
    // numbers to two digits.
    // While another page of ticket numbers is shown, the captions are that
    // page's, in the new style.
    void ApplyTicketLabelStyle(int style, int zeroPad);
    // Backlight state 0 OFF, 1 ON1, 2 ON2: the board picture and the labels'
    // colour from the options.
    void ApplyBacklight(int index);
    // lblSeiriNum(label), label 1..30: shown or hidden, and its text colour
    // (0x00BBGGRR).
    void SetTicketLabelVisible(int label, bool visible);
    void SetTicketLabelForeColor(int label, quint32 color);

    // The board's left and top in twips, and back.
    BoardPosition GetFormInfo() const;
    void SetFormInfo(const BoardPosition& position);
    // The rounded outline: corner ellipses of 3 x 3 pixels.
    void ApplyOutline();
    // Called at shutdown. The window owns its outline once it is applied,
    // so there is nothing left to release.
    void DeleteRgn();

    // What the board shows behind its children; a smaller picture leaves the
    // rest in the window's face colour, a larger one is cut at the edges.
    const QImage& BoardPicture() const { return picture_; }
    void SetBoardPicture(const QImage& picture);
    // The colour of the board where no picture lies.
    QColor FaceColor() const;

    // The outline as a region, (0, 0) to (width, height).
    static QRegion RoundedRegion(int width, int height, int ellipseWidth, int ellipseHeight);

    // Event handlers.
    void Degit_DblClick(int index);
    void Timer1_Timer();

    // BoardView.
    void SetCellValue(int cell, const QVariant& value) override;
    void ResetCell(int cell, bool lit) override;
    void SetTicketLabelPage(int page) override;
    int TsugiwaMode() const override;
    void SetTsugiwaMode(int mode) override;
    void SetChimei(const QString& text) override;
    void StopClockTimer() override;
    void StartClockTimer() override;
    bool ClockDigitsVisible() const override;
    void SetClockDigitsEmpty() override;

    // The controls.
    std::array<Tav_Degit*, kCellCount + 1> Degit{};
    std::array<QLabel*, kCellCount + 1> lblSeiriNum{};
    ChimeiCtl_DX* ChimeiCtl = nullptr;
    std::array<Tav_Degit*, 2> TimeDegit{};
    QTimer* Timer1 = nullptr;
    // The built-in pictures of OFF, ON1 and ON2; never shown themselves.
    std::array<QImage, 3> imgRes;

protected:
    // The board closes only with the whole program, through the panel.
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Hands the move to the window system, as a press on a caption bar
    // would; false when it cannot move windows.
    virtual bool StartSystemMove();

private:
    void BuildControls();
    bool StartsDrag(const QPoint& pos) const;
    void ShowMessage(const BoardMessage& message);
    void WriteTicketLabels();

    Clock& clock_;
    BoardPanelOptions* panelOptions_ = nullptr;
    QPointer<QWidget> controlPanel_;
    BoardMessageHook messageHook_;
    QImage picture_;
    // The labels' numbering as last applied, and the page of ticket numbers
    // they show.
    int labelStyle_ = 0;
    int labelZeroPad_ = 0;
    int labelPage_ = 1;
    // A left press on the surface waits for the first motion with the
    // button still down: a quick click must not start a move that the window
    // system would carry on after the button is up.
    bool pressed_ = false;
    // The hand-made move, when the window system cannot move the window.
    bool dragging_ = false;
    QPoint dragOffset_;
};
