/*
 * Draws a name as lit dots on an off-screen strip and shows that strip in a fixed-size widget,
 * scrolling it when the layout calls for that. SetChimei cuts the text into CP932 cells, sizes the
 * strip and draws each cell through LightDots; PaintTo then copies the strip at m_stripLeft. While
 * a scroll runs, the timer asks m_scroller for a new m_stripLeft and repaints. Colour, font and
 * prefix settings are read while a name is drawn, so they must be set before SetChimei.
 * WriteProperties and ReadProperties save and restore the settings, not the name.
 */
#include "ChimeiCtl_DX.h"

#include "ChimeiCells.h"
#include "ChimeiFaces.h"
#include "Clock.h"
#include "ColorRef.h"
#include "Cp932.h"

#include <QPainter>
#include <QPointer>

namespace {

// These strings are the keys of the saved bag as well as the names sent with PropertyChanged. With
// a key renamed, values saved under the old one would no longer be found.
const QString kBackColorKey = QStringLiteral("BackColor");
const QString kForeColorKey = QStringLiteral("ForeColor");
const QString kFontModeKey = QStringLiteral("FontMode");
const QString kFontBoldKey = QStringLiteral("FontBold");
const QString kModeKey = QStringLiteral("Mode");
const QString kAppearanceKey = QStringLiteral("Appearance");
const QString kTsugiwaModeKey = QStringLiteral("TsugiwaMode");
const QString kTsugiwaColorKey = QStringLiteral("TsugiwaColor");
const QString kTsugiwaFontModeKey = QStringLiteral("TsugiwaFontMode");
const QString kTsugiwaBoldKey = QStringLiteral("TsugiwaBold");
const QString kSpeedKey = QStringLiteral("Speed");
const QString kScrollStartWaitKey = QStringLiteral("ScrollStartWait");

QRgb ToRgb(quint32 color)
{
    return ColorRef::ToQRgb(color);
}

// The raster's size is 14.25 pt at creation and 14 pt after a prefix; both
// are a 19-pixel em. The small "は" is 12 pt, a 16-pixel em.
constexpr int kEm = 19;
constexpr int kSmallHaEm = 16;
constexpr int kSmallHaTop = 4;
// A lit dot fills two pixels of each three, leaving one of background between neighbours.
constexpr int kDotPitch = 3;

// Values equal to the default are left out, and the Read functions put the default back. Changing
// a default therefore also changes what bags saved without that key mean.
template <typename T>
void Store(QVariantMap& bag, const QString& key, T value, T defaultValue)
{
    if (value != defaultValue)
        bag.insert(key, QVariant::fromValue(value));
}

// The default is for a missing key only. A value that is there but cannot be converted reads as 0,
// as QVariant's toInt gives it.
qint16 ReadInt16(const QVariantMap& bag, const QString& key, qint16 defaultValue)
{
    const auto it = bag.constFind(key);
    return it == bag.constEnd() ? defaultValue : static_cast<qint16>(it->toInt());
}

qint32 ReadInt32(const QVariantMap& bag, const QString& key, qint32 defaultValue)
{
    const auto it = bag.constFind(key);
    return it == bag.constEnd() ? defaultValue : it->toInt();
}

quint32 ReadColor(const QVariantMap& bag, const QString& key, quint32 defaultValue)
{
    const auto it = bag.constFind(key);
    return it == bag.constEnd() ? defaultValue : it->toUInt();
}

bool ReadBool(const QVariantMap& bag, const QString& key, bool defaultValue)
{
    const auto it = bag.constFind(key);
    return it == bag.constEnd() ? defaultValue : it->toBool();
}

}  // namespace

ChimeiCtl_DX::ChimeiCtl_DX(QWidget* parent)
    : QWidget(parent),
      m_clock(&SystemClock::Instance()),
      m_strip(ChimeiLayout::kFrameWidth, ChimeiLayout::kStripHeight, QImage::Format_RGB32)
{
    setFixedSize(kWidth, kHeight);
    // Tells Qt not to clear the background before painting, so PaintTo has to cover every pixel
    // itself, which its first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A new QImage holds undefined pixels until it is filled.
    m_strip.fill(ToRgb(m_backColor));
    m_frameColor = m_backColor;
    m_scrollTimer.setTimerType(Qt::PreciseTimer);
    m_scrollTimer.setInterval(kFrameIntervalMs);
    connect(&m_scrollTimer, &QTimer::timeout, this, &ChimeiCtl_DX::OnScrollTimer);
}

ChimeiCtl_DX::~ChimeiCtl_DX() = default;

void ChimeiCtl_DX::SetClock(Clock* clock)
{
    // Null brings back the system clock, so the other methods use m_clock without a check. A
    // scroll compares times from this clock, so change it before a scroll starts and not during
    // one.
    m_clock = clock ? clock : &SystemClock::Instance();
}

void ChimeiCtl_DX::MarkChanged(const QString& key)
{
    // Recorded before the signal goes out, so a slot already finds the key in the set. Setters
    // come here even when the new value equals the old one.
    m_changed.insert(key);
    emit PropertyChanged(key);
}

void ChimeiCtl_DX::ClearSurfaces()
{
    // Wipes the dots but keeps the strip's width, its position and any running scroll; SetChimei
    // builds on this for an empty name.
    m_strip.fill(ToRgb(m_backColor));
    m_frameColor = m_backColor;
    update();
}

void ChimeiCtl_DX::SetChimei(const QString& text)
{
    // Each call takes a number, and after a yield goes on only if its number is still the newest.
    // If call 5 yields and a handler runs call 6 to its end, call 5 then sees 6 and returns
    // without drawing.
    const quint64 serial = ++m_chimeiSerial;
    // Mended: an earlier name resuming after a newer one drew over it; a window closed in the yield crashed.
    // A handler run in the yield may set another name, or close the window.
    const QPointer<ChimeiCtl_DX> self(this);
    m_clock->ProcessEvents();
    // self is tested first, because m_chimeiSerial belongs to the widget and must not be read once
    // that is gone.
    if (!self || serial != m_chimeiSerial)
        return;

    ClearSurfaces();
    // An empty name leaves a running scroll moving the blank strip.
    if (text.isEmpty())
        return;
    // Mended: the old scroll went on moving the new name.
    // Any other name ends the running scroll before it draws, so the old
    // scroll never moves the new name.
    StopScroll();

    // The name is converted once and its cells cut from the bytes: cutting
    // each cell from the text would convert the whole name again per cell.
    const QList<QByteArray> cells = ChimeiCells::Cut(Cp932::Encode(text));
    const bool prefix = m_tsugiwaMode != 0;
    // The count is of the name's cells alone; the prefix is passed separately, and layout.first
    // tells where the name begins.
    const ChimeiLayout layout = ChimeiLayout::For(static_cast<int>(cells.size()), prefix);

    // The strip is replaced, not reused, since its width depends on the name; it needs filling
    // because LightDots paints lit dots and nothing between them.
    m_strip = QImage(layout.stripWidth, ChimeiLayout::kStripHeight, QImage::Format_RGB32);
    m_strip.fill(ToRgb(m_backColor));
    // Mended: a name of 9 or more cells flashed at the left before it scrolled in.
    // A name that will scroll is drawn out of sight at the right, the
    // prefix's cells counted, so it never flashes at the left first.
    m_stripLeft = layout.Scrolls() ? ChimeiLayout::kFrameWidth : 0;

    if (prefix)
        DrawPrefix();
    for (qsizetype i = 0; i < cells.size(); ++i)
        DrawCell(Cp932::Decode(cells[i]), layout.first + layout.pitch * static_cast<int>(i), 0);
    update();

    // Lets the new name be painted before a scroll starts. The same check follows, because a
    // handler may have set another name, whose scroll this call must not start over.
    m_clock->ProcessEvents();
    if (!self || serial != m_chimeiSerial)
        return;
    if (layout.Scrolls())
        StartScroll();
}

void ChimeiCtl_DX::DrawPrefix()
{
    GlyphStyle tsugi;
    tsugi.face = ChimeiFaces::TsugiFace(m_tsugiwaFontMode);
    tsugi.bold = m_tsugiwaBold;
    tsugi.pixelSize = kEm;
    LightDots(m_patterns.Pattern(QStringLiteral("次"), tsugi), 0, 0, m_tsugiwaColor);

    // Copies the face size and weight of the first character, then changes what differs: the face,
    // and in mode 1 a smaller size set lower. In mode 2 both characters have the full size.
    GlyphStyle ha = tsugi;
    ha.face = ChimeiFaces::HaFace(m_tsugiwaFontMode);
    if (m_tsugiwaMode == 1) {
        ha.pixelSize = kSmallHaEm;
        ha.top = kSmallHaTop;
    }
    // The second character takes the second cell of the strip, one cell width from the left.
    LightDots(m_patterns.Pattern(QStringLiteral("は"), ha), ChimeiLayout::kCellWidth, 0, m_tsugiwaColor);
}

void ChimeiCtl_DX::DrawCell(const QString& text, int x, int y)
{
    if (text.isEmpty())
        return;
    const QString cell = ChimeiFaces::HorizontalForm(ChimeiFaces::CellText(text));
    GlyphStyle style;
    // The face is chosen from the converted text, not from the text passed in, so it fits the
    // character that is drawn.
    style.face = ChimeiFaces::NameFace(m_fontMode, cell);
    style.bold = m_fontBold;
    style.pixelSize = kEm;
    LightDots(m_patterns.Pattern(cell, style), x, y, m_foreColor);
}

void ChimeiCtl_DX::LightDots(const DotPattern& dots, int x, int y, quint32 color)
{
    const QRgb rgb = ToRgb(color);
    const int width = m_strip.width();
    const int height = m_strip.height();
    for (int j = 0; j < DotPattern::kSize; ++j) {
        for (int i = 0; i < DotPattern::kSize; ++i) {
            if (!dots.Lit(i, j))
                continue;
            // With x and y at 0, dot (5, 2) covers pixels 15 and 16 in rows 6 and 7; pixel 17
            // stays as it was.
            const int left = x + kDotPitch * i;
            const int top = y + kDotPitch * j;
            for (int py = top; py <= top + 1; ++py) {
                // scanLine does no clipping, so rows and columns outside the strip are skipped
                // here; a cell that sticks out is cut off at the edge.
                if (py < 0 || py >= height)
                    continue;
                // The cast holds because the strip is always made as Format_RGB32, one QRgb per
                // pixel.
                auto* line = reinterpret_cast<QRgb*>(m_strip.scanLine(py));
                for (int px = left; px <= left + 1; ++px) {
                    if (px >= 0 && px < width)
                        line[px] = rgb;
                }
            }
        }
    }
}

void ChimeiCtl_DX::StartScroll()
{
    update();
    // A speed of 0 is replaced by 1 through the setter, so listeners get PropertyChanged for Speed
    // although nobody set it.
    if (m_speed == 0)
        SetSpeed(1);
    // Takes the width of the strip just drawn, so the strip must be complete before this call.
    m_scroller.Start(m_strip.width(), m_clock->MonotonicMs());
    m_stripLeft = m_scroller.StripLeft();
    m_scrollTimer.start();
}

void ChimeiCtl_DX::StopScroll()
{
    // m_stripLeft keeps its last value; SetChimei gives it a new one before it draws the next
    // name.
    m_scrollTimer.stop();
    m_scroller.Stop();
}

void ChimeiCtl_DX::OnScrollTimer()
{
    if (!m_scroller.Running()) {
        m_scrollTimer.stop();
        return;
    }
    // Position comes from the clock's time and not from a count of ticks, so a late tick does not
    // slow the scroll down. Speed and wait are passed each time, so a change reaches a running
    // scroll at its next tick. A repaint is asked for only when Advance returns true.
    if (m_scroller.Advance(m_clock->MonotonicMs(), m_speed, m_scrollStartWait)) {
        m_stripLeft = m_scroller.StripLeft();
        update();
    }
}

void ChimeiCtl_DX::Refresh()
{
    // Paints before it returns, unlike update(), which waits for the event loop.
    repaint();
}

void ChimeiCtl_DX::PaintTo(QPainter& painter, int stripLeft) const
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Covers the whole widget first, since the strip may be narrower than the frame or partly
    // outside it.
    painter.fillRect(QRect(0, 0, kWidth, kHeight), QColor(ToRgb(m_frameColor)));
    // Only the part of the strip inside the frame is drawn.
    const QRect target = QRect(stripLeft, kStripTop, m_strip.width(), m_strip.height()) & QRect(0, 0, kWidth, kHeight);
    if (target.isEmpty())
        return;
    // Moves the visible part back into the strip's own coordinates: with stripLeft at -30, the
    // widget's column 0 shows the strip's column 30. Both rectangles have the same size, so
    // nothing is scaled and the dots stay sharp.
    painter.drawImage(target, m_strip, target.translated(-stripLeft, -kStripTop));
}

void ChimeiCtl_DX::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintTo(painter, m_stripLeft);
}

// Shows what the widget shows now, a scroll's present position included, without needing it on
// screen.
QImage ChimeiCtl_DX::Picture() const
{
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    PaintTo(painter, m_stripLeft);
    return picture;
}

QImage ChimeiCtl_DX::StillPicture() const
{
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    // Position 0 in place of m_stripLeft: the picture begins with the start of the strip wherever
    // a scroll stands, and a longer strip is cut at the right edge.
    PaintTo(painter, 0);
    return picture;
}

void ChimeiCtl_DX::SetBackColor(quint32 color)
{
    m_backColor = color;
    // Also removes the name now shown; it comes back with the next SetChimei.
    ClearSurfaces();
    MarkChanged(kBackColorKey);
}

void ChimeiCtl_DX::SetForeColor(quint32 color)
{
    // Stored for the next drawing: dots already on the strip keep their old colour. The font and
    // prefix setters below work the same way.
    m_foreColor = color;
    MarkChanged(kForeColorKey);
}

void ChimeiCtl_DX::SetFontMode(qint16 mode)
{
    m_fontMode = mode;
    MarkChanged(kFontModeKey);
}

void ChimeiCtl_DX::SetFontBold(bool bold)
{
    m_fontBold = bold;
    MarkChanged(kFontBoldKey);
}

void ChimeiCtl_DX::SetMode(qint16 mode)
{
    m_mode = mode;
    MarkChanged(kModeKey);
}

void ChimeiCtl_DX::SetAppearance(qint16 appearance)
{
    m_appearance = appearance;
    MarkChanged(kAppearanceKey);
}

void ChimeiCtl_DX::SetTsugiwaMode(qint16 mode)
{
    // Anything outside 0 to 2 turns the prefix off: both 3 and -1 are stored as 0.
    m_tsugiwaMode = (mode < 0 || mode >= 3) ? 0 : mode;
    MarkChanged(kTsugiwaModeKey);
}

void ChimeiCtl_DX::SetTsugiwaColor(quint32 color)
{
    m_tsugiwaColor = color;
    MarkChanged(kTsugiwaColorKey);
}

void ChimeiCtl_DX::SetTsugiwaFontMode(qint16 mode)
{
    m_tsugiwaFontMode = mode;
    MarkChanged(kTsugiwaFontModeKey);
}

void ChimeiCtl_DX::SetTsugiwaBold(bool bold)
{
    m_tsugiwaBold = bold;
    MarkChanged(kTsugiwaBoldKey);
}

void ChimeiCtl_DX::SetSpeed(qint16 speed)
{
    // 0 is stored as given; StartScroll is where it becomes 1.
    m_speed = speed;
    MarkChanged(kSpeedKey);
}

void ChimeiCtl_DX::SetScrollStartWait(qint32 ms)
{
    m_scrollStartWait = ms;
    MarkChanged(kScrollStartWaitKey);
}

void ChimeiCtl_DX::WriteProperties(QVariantMap& bag) const
{
    // A setting added here needs its line in ReadProperties too, with the same key and default, or
    // it will not come back as it was saved.
    Store(bag, kBackColorKey, m_backColor, kDefaultBackColor);
    Store(bag, kForeColorKey, m_foreColor, kDefaultForeColor);
    Store(bag, kFontModeKey, m_fontMode, kDefaultFontMode);
    Store(bag, kFontBoldKey, m_fontBold, kDefaultFontBold);
    Store(bag, kModeKey, m_mode, kDefaultMode);
    Store(bag, kAppearanceKey, m_appearance, kDefaultAppearance);
    Store(bag, kTsugiwaModeKey, m_tsugiwaMode, kDefaultTsugiwaMode);
    Store(bag, kTsugiwaColorKey, m_tsugiwaColor, kDefaultTsugiwaColor);
    Store(bag, kTsugiwaFontModeKey, m_tsugiwaFontMode, kDefaultTsugiwaFontMode);
    Store(bag, kTsugiwaBoldKey, m_tsugiwaBold, kDefaultTsugiwaBold);
    Store(bag, kSpeedKey, m_speed, kDefaultSpeed);
    Store(bag, kScrollStartWaitKey, m_scrollStartWait, kDefaultScrollStartWait);
}

void ChimeiCtl_DX::ReadProperties(const QVariantMap& bag)
{
    // Members are set directly, so no PropertyChanged goes out and nothing is added to m_changed.
    // A missing key gives the default and not the present value, so an empty bag resets every
    // setting.
    m_backColor = ReadColor(bag, kBackColorKey, kDefaultBackColor);
    m_foreColor = ReadColor(bag, kForeColorKey, kDefaultForeColor);
    m_appearance = ReadInt16(bag, kAppearanceKey, kDefaultAppearance);
    m_fontMode = ReadInt16(bag, kFontModeKey, kDefaultFontMode);
    m_fontBold = ReadBool(bag, kFontBoldKey, kDefaultFontBold);
    m_mode = ReadInt16(bag, kModeKey, kDefaultMode);
    m_tsugiwaMode = ReadInt16(bag, kTsugiwaModeKey, kDefaultTsugiwaMode);
    m_tsugiwaColor = ReadColor(bag, kTsugiwaColorKey, kDefaultTsugiwaColor);
    m_tsugiwaFontMode = ReadInt16(bag, kTsugiwaFontModeKey, kDefaultTsugiwaFontMode);
    m_tsugiwaBold = ReadBool(bag, kTsugiwaBoldKey, kDefaultTsugiwaBold);
    m_speed = ReadInt16(bag, kSpeedKey, kDefaultSpeed);
    m_scrollStartWait = ReadInt32(bag, kScrollStartWaitKey, kDefaultScrollStartWait);
    // Comes last because it fills with the back colour just read. The name on the strip is wiped
    // and has to be set again.
    ClearSurfaces();
}
