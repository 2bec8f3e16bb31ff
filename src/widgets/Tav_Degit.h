#pragma once

#include <QFont>
#include <QImage>
#include <QSet>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

// A row of seven-segment LED digits. Every position always shows an unlit
// "8" in BaseForeColor; the value is drawn over it, right-aligned, in
// DegitForeColor, so the dark segments stay visible around the lit ones as on
// the real device. Colours are 0x00BBGGRR.
//
// The picture is kept in an image of the control's size in logical pixels,
// drawn again only when a property that changes it is set, and shown scaled
// by the device pixel ratio without smoothing.
class Tav_Degit : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Tav_Degit)

public:
    static inline const QVariant kDefaultValue = QVariant(0);
    static constexpr qint16 kDefaultKeta = 4;
    static constexpr qint16 kDefaultDegitSize = 0;
    static constexpr qint16 kDefaultDegitStyle = 0;
    static constexpr qint16 kDefaultZeroMode = 0;
    static constexpr qint16 kDefaultShift = 0;
    static constexpr qint16 kDefaultFillZero = 0;
    static constexpr quint32 kDefaultBaseForeColor = 0x969696;
    static constexpr quint32 kDefaultDegitForeColor = 0x72D2F8;
    static constexpr quint32 kDefaultBackColor = 0x808080;
    static constexpr bool kDefaultUserSet = true;

    explicit Tav_Degit(QWidget* parent = nullptr);

    // A number (any numeric QVariant; a bool counts as -1 or 0) or a text,
    // stored exactly as given; the format applies only when drawing.
    QVariant Value() const { return m_value; }
    void SetValue(const QVariant& value);

    // Digits, 1 to 15; other values become 4. Resizes the control.
    qint16 Keta() const { return m_keta; }
    void SetKeta(qint16 keta);

    // Row of the size table, 0 to 3; other values become 0. Resizes.
    qint16 DegitSize() const { return m_degitSize; }
    void SetDegitSize(qint16 size);

    // Face: 1 is Tav_DegitB, 2 Tav_DegitC, anything else Tav_DegitA. Kept as
    // given.
    qint16 DegitStyle() const { return m_degitStyle; }
    void SetDegitStyle(qint16 style);

    // How 0, -1 and the empty text are shown (0 to 3); 4 and above become 0,
    // values below 0 are kept and match no rule. Takes effect at the next
    // redraw, like Shift and FillZero.
    qint16 ZeroMode() const { return m_zeroMode; }
    void SetZeroMode(qint16 mode);

    // Places the value moves left, limited to 0 .. Keta - 1 as Keta is now.
    qint16 Shift() const { return m_shift; }
    void SetShift(qint16 shift);

    // Width the value is filled to with leading zeros; above Keta becomes
    // Keta. 0 and negative values fill nothing.
    qint16 FillZero() const { return m_fillZero; }
    void SetFillZero(qint16 fillZero);

    quint32 BaseForeColor() const { return m_baseForeColor; }
    void SetBaseForeColor(quint32 color);
    quint32 DegitForeColor() const { return m_degitForeColor; }
    void SetDegitForeColor(quint32 color);
    quint32 BackColor() const { return m_backColor; }
    void SetBackColor(quint32 color);

    // Whether the host lets the user open the format dialog; the control
    // itself does nothing with it.
    bool UserSet() const { return m_userSet; }
    void SetUserSet(bool userSet);

    // The control's own window, as the support library's dialogs take it.
    QWidget* hwnd() { return this; }

    // Lamp test (every position lit as 8) or blanking (only the unlit row),
    // whatever the format; the format is kept for the next Value.
    void ResetDegit(bool lit);

    // Opens the digit-format dialog for this control and takes the three
    // values it leaves, as they are, whatever the answer. Returns the
    // dialog's result: 1 when accepted.
    int ShowSetDlg();

    // The persistence contract: each property under its key, values equal to
    // their default left out.
    void WriteProperties(QVariantMap& bag) const;
    // Missing keys take the defaults; values are taken as they are, without
    // the setters' rules, and nothing is drawn: the control shows its
    // background until the first property set that redraws.
    void ReadProperties(const QVariantMap& bag);
    // Keys of the properties set since the last ClearChanged().
    QSet<QString> ChangedProperties() const { return m_changed; }
    void ClearChanged() { m_changed.clear(); }

    // What the control shows, in logical pixels.
    const QImage& Picture() const;

    // The characters the value comes to on the digits (before the spaces are
    // drawn as dark positions): the zero rule, zero fill, shift and the cut to
    // the last `keta` characters.
    static QString DisplayText(const QVariant& value, int keta, int zeroMode, int shift, int fillZero);

    // One digit's cell of a size row: 13 x 20, 17 x 26, 19 x 29 or 11 x 15.
    static QSize DigitCell(int degitSize);
    // The face of a style at a size, fitted so one digit advances exactly the
    // cell's width.
    static QFont DigitFont(int degitStyle, int degitSize, bool bold);

    QSize sizeHint() const override;

signals:
    void DblClick();
    // A setter ran; the host saves the control's properties.
    void PropertyChanged(const QString& key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void MarkChanged(const QString& key);
    void ResizeControl();
    void Redraw();
    void DrawPicture() const;

    QVariant m_value = kDefaultValue;
    qint16 m_keta = kDefaultKeta;
    qint16 m_degitSize = kDefaultDegitSize;
    qint16 m_degitStyle = kDefaultDegitStyle;
    qint16 m_zeroMode = kDefaultZeroMode;
    qint16 m_shift = kDefaultShift;
    qint16 m_fillZero = kDefaultFillZero;
    quint32 m_baseForeColor = kDefaultBaseForeColor;
    quint32 m_degitForeColor = kDefaultDegitForeColor;
    quint32 m_backColor = kDefaultBackColor;
    bool m_userSet = kDefaultUserSet;

    // Fixed at creation. Only Windows 9x and NT 4 drew with one extra pixel
    // per character and without bold; every system this runs on draws bold.
    int m_characterExtra = 0;
    bool m_useBold = true;

    // Drawn on demand (Picture(), paintEvent) once a property changed.
    mutable QImage m_image;
    mutable bool m_stale = false;
    QString m_shownText;
    QSet<QString> m_changed;
};
