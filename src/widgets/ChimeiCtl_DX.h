#pragma once

#include "ChimeiLayout.h"
#include "DotPatternCache.h"
#include "StripScroller.h"

#include <QImage>
#include <QSet>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>

class Clock;

// The board's dot-matrix LED strip for stop names: eight full-width
// characters of 18 x 18 dots, each dot a 2 x 2-pixel square on a 3-pixel
// pitch. Short names are spread by a fixed layout, an optional "次は" takes
// the first two cells, and a name of nine cells or more scrolls from right to
// left, over and over, until the next name.
//
// Three surfaces make it up: the frame (Picture2), the visible window; the
// strip (Picture1), the drawn name, moved sideways inside the frame; and the
// 18 x 18 glyph raster (Picture3), never shown. Colours are 0x00BBGGRR.
class ChimeiCtl_DX : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChimeiCtl_DX)

public:
    static constexpr int kWidth = 432;
    static constexpr int kHeight = 56;
    static constexpr int kFrameHeight = 58;
    // The strip sits one pixel above the frame's top edge.
    static constexpr int kStripTop = -1;
    // The scroll's timer: about one display frame.
    static constexpr int kFrameIntervalMs = 16;

    static constexpr quint32 kDefaultBackColor = 0x808080;
    static constexpr quint32 kDefaultForeColor = 0x00BEFF;
    static constexpr qint16 kDefaultFontMode = 0;
    static constexpr bool kDefaultFontBold = false;
    static constexpr qint16 kDefaultMode = 0;
    static constexpr qint16 kDefaultAppearance = 1;
    static constexpr qint16 kDefaultTsugiwaMode = 0;
    static constexpr quint32 kDefaultTsugiwaColor = 0x79B9FF;
    static constexpr qint16 kDefaultTsugiwaFontMode = 0;
    static constexpr bool kDefaultTsugiwaBold = false;
    static constexpr qint16 kDefaultSpeed = 5;
    static constexpr qint32 kDefaultScrollStartWait = 1500;

    explicit ChimeiCtl_DX(QWidget* parent = nullptr);
    ~ChimeiCtl_DX() override;

    // The clock of the yields and of the scroll's pacing; the system clock
    // unless a test gives another. Not owned; nullptr restores the default.
    void SetClock(Clock* clock);

    // Shows a stop name. Yields to the event loop when it starts and when the
    // name is drawn; returns then, and a long name goes on scrolling from the
    // widget's timer. The latest call always wins: an earlier call that is
    // still in a yield does not draw after it.
    void SetChimei(const QString& text);
    // Repaints the strip from its image now.
    void Refresh();

    quint32 BackColor() const { return m_backColor; }
    void SetBackColor(quint32 color);
    quint32 ForeColor() const { return m_foreColor; }
    void SetForeColor(quint32 color);
    qint16 FontMode() const { return m_fontMode; }
    void SetFontMode(qint16 mode);
    bool FontBold() const { return m_fontBold; }
    void SetFontBold(bool bold);
    qint16 Mode() const { return m_mode; }
    void SetMode(qint16 mode);
    qint16 Appearance() const { return m_appearance; }
    void SetAppearance(qint16 appearance);

    qint16 TsugiwaMode() const { return m_tsugiwaMode; }
    void SetTsugiwaMode(qint16 mode);
    quint32 TsugiwaColor() const { return m_tsugiwaColor; }
    void SetTsugiwaColor(quint32 color);
    qint16 TsugiwaFontMode() const { return m_tsugiwaFontMode; }
    void SetTsugiwaFontMode(qint16 mode);
    bool TsugiwaBold() const { return m_tsugiwaBold; }
    void SetTsugiwaBold(bool bold);

    qint16 Speed() const { return m_speed; }
    void SetSpeed(qint16 speed);
    qint32 ScrollStartWait() const { return m_scrollStartWait; }
    void SetScrollStartWait(qint32 ms);

    // The persistence contract: each property under its key, values equal to
    // their default left out.
    void WriteProperties(QVariantMap& bag) const;
    // Missing keys take the defaults; values are taken as they are, without
    // the setters' rules. The colours go to their surfaces, which erases them.
    void ReadProperties(const QVariantMap& bag);
    // Keys of the properties set since the last ClearChanged().
    QSet<QString> ChangedProperties() const { return m_changed; }
    void ClearChanged() { m_changed.clear(); }

    // The strip: its image (in logical pixels) and its left edge in the frame.
    const QImage& StripImage() const { return m_strip; }
    int StripLeft() const { return m_stripLeft; }
    bool IsScrolling() const { return m_scroller.Running(); }
    bool IsPausing() const { return m_scroller.Pausing(); }
    double ScrollPosition() const { return m_scroller.Position(); }

    // Glyph renderings done so far by the strip's pattern cache.
    int GlyphRenderCount() const { return m_patterns.RenderCount(); }

    // What the widget shows, 432 x 56 logical pixels.
    QImage Picture() const;
    // The same with the strip at the frame's left edge, where a scrolling
    // name shows its beginning: a still picture of any name.
    QImage StillPicture() const;

    QSize sizeHint() const override { return {kWidth, kHeight}; }

signals:
    // A setter ran; the host saves the widget's properties.
    void PropertyChanged(const QString& key);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void MarkChanged(const QString& key);
    void ClearSurfaces();
    void DrawPrefix();
    void DrawCell(const QString& text, int x, int y);
    void LightDots(const DotPattern& dots, int x, int y, quint32 color);
    void StartScroll();
    void StopScroll();
    void OnScrollTimer();
    void PaintTo(QPainter& painter, int stripLeft) const;

    Clock* m_clock;
    DotPatternCache m_patterns;
    StripScroller m_scroller;
    QTimer m_scrollTimer;
    QImage m_strip;
    int m_stripLeft = 0;
    quint32 m_frameColor = kDefaultBackColor;
    // Raised by every SetChimei, so an earlier call that resumes after a
    // yield knows it has been overtaken.
    quint64 m_chimeiSerial = 0;

    quint32 m_backColor = kDefaultBackColor;
    quint32 m_foreColor = kDefaultForeColor;
    qint16 m_fontMode = kDefaultFontMode;
    bool m_fontBold = kDefaultFontBold;
    qint16 m_mode = kDefaultMode;
    qint16 m_appearance = kDefaultAppearance;
    qint16 m_tsugiwaMode = kDefaultTsugiwaMode;
    quint32 m_tsugiwaColor = kDefaultTsugiwaColor;
    qint16 m_tsugiwaFontMode = kDefaultTsugiwaFontMode;
    bool m_tsugiwaBold = kDefaultTsugiwaBold;
    qint16 m_speed = kDefaultSpeed;
    qint32 m_scrollStartWait = kDefaultScrollStartWait;

    QSet<QString> m_changed;
};
