#include "Tav_Degit.h"

#include "ColorRef.h"
#include "Dlg100.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include <array>
#include <cmath>

namespace {

// These strings name the properties both in the saved bag and in PropertyChanged. Changing one
// makes values saved under the old key load as the default.
const QString kValueKey = QStringLiteral("Value");
const QString kKetaKey = QStringLiteral("Keta");
const QString kDegitSizeKey = QStringLiteral("DegitSize");
const QString kDegitStyleKey = QStringLiteral("DegitStyle");
const QString kZeroModeKey = QStringLiteral("ZeroMode");
const QString kShiftKey = QStringLiteral("Shift");
const QString kFillZeroKey = QStringLiteral("FillZero");
const QString kBaseForeColorKey = QStringLiteral("BaseForeColor");
const QString kDegitForeColorKey = QStringLiteral("DegitForeColor");
const QString kBackColorKey = QStringLiteral("BackColor");
const QString kUserSetKey = QStringLiteral("UserSet");

// The size table, and the DSEG7 face fitted to each cell: at this pixel size
// and stretch every glyph advances exactly one cell, and the glyph stands
// `pixelSize` rows tall with one free row above and below it.
struct SizeRow {
    int digitWidth;
    int height;
    int pixelSize;
    int stretch;
};
// DegitSize is the index, so the order is part of the saved data; row 3 is the smallest. Height is
// pixelSize + 2 in each row, for example 18 + 2 = 20.
constexpr std::array<SizeRow, 4> kSizes = {{
    {13, 20, 18, 89},
    {17, 26, 24, 87},
    {19, 29, 27, 86},
    {11, 15, 13, 104},
}};

// Tav_DegitA, Tav_DegitB, Tav_DegitC.
const std::array<QString, 3> kFaces = {
    QStringLiteral("DSEG7 Classic"),
    QStringLiteral("DSEG7 Modern"),
    QStringLiteral("DSEG7 Classic Mini"),
};

// Where the text's top-left corner goes, one pixel above the control.
constexpr int kTextTop = -1;

// Falls back to row 0 for an index outside 0 to 3, which ReadProperties can store, so the table is
// not read out of bounds.
const SizeRow& sizeRow(int degitSize)
{
    return kSizes[size_t(degitSize >= 1 && degitSize <= 3 ? degitSize : 0)];
}

// DSEG's space is narrow; "!" is its all-segments-off glyph of a digit's
// width, so a space shows a dark position.
QString darkSpaces(const QString& text)
{
    QString glyphs = text;
    glyphs.replace(QChar(u' '), QChar(u'!'));
    return glyphs;
}

// The value as the zero rule and zero fill see it.
struct Operand {
    // Tells which of the other two fields counts: `number` when true, `text` when false.
    bool isNumber = false;
    double number = 0;
    QString text;

    static Operand Number(double n) { return {true, n, QString()}; }
    static Operand Text(const QString& t) { return {false, 0, t}; }

    bool isEmpty() const { return !isNumber && text.isEmpty(); }

    // A number, or text that reads as one.
    bool numeric(double* n) const
    {
        // Leaves *n untouched when it returns false, so callers set it beforehand.
        if (isNumber) {
            *n = number;
            return true;
        }
        // Trimming serves the parse only; the text itself keeps its spaces when shown. The C
        // locale makes "1.5" read the same whatever the user's decimal separator is.
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty())
            return false;
        bool ok = false;
        const double parsed = QLocale::c().toDouble(trimmed, &ok);
        // "inf" and "nan" parse without error, so the finite test is what keeps them as plain
        // text.
        if (!ok || !std::isfinite(parsed))
            return false;
        *n = parsed;
        return true;
    }

    // Exact comparison on the parsed value: "0.0" and " 0 " equal 0, while an empty text equals no
    // number.
    bool equals(double n) const
    {
        double mine = 0;
        return numeric(&mine) && mine == n;
    }
};

Operand operandOf(const QVariant& value)
{
    switch (value.typeId()) {
        case QMetaType::UnknownType:
            return Operand::Text(QString());
        case QMetaType::Bool:
            return Operand::Number(value.toBool() ? -1 : 0);
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return Operand::Number(value.toDouble());
        default:
            return Operand::Text(value.toString());
    }
}

// Plain decimal, never with an exponent: 1e15 shows its zeros, not "1e+15".
// A whole number is written with all its digits; a fraction keeps the 15
// significant digits it always had (0.1 + 0.2 shows 0.3).
QString numberText(double n)
{
    // Keeps infinity and NaN away from the integer cast below, which is undefined for them.
    if (!std::isfinite(n))
        return QString::number(n, 'g', 15);
    // 9e18 lies just under the qint64 limit of about 9.22e18, so the cast fits. It also turns -0.0
    // into "0" without a minus sign.
    if (n == std::floor(n))
        return std::fabs(n) < 9e18 ? QString::number(qint64(n)) : QString::number(n, 'f', 0);
    // Two passes: the first rounds to 15 significant digits but may write an exponent, the second
    // writes the rounded number out in full. 0.00001 becomes "1e-05", then "0.00001".
    const double rounded = QString::number(n, 'g', 15).toDouble();
    return QString::number(rounded, 'f', QLocale::FloatingPointShortest);
}

// Whole number with at least `digits` digits, the minus sign in front of the
// zeros; halves round away from zero.
QString zeroFilled(double n, int digits)
{
    const double whole = std::round(n);
    QString magnitude =
        std::fabs(whole) < 9e18 ? QString::number(qint64(std::fabs(whole))) : QString::number(std::fabs(whole), 'f', 0);
    magnitude = magnitude.rightJustified(digits, QChar(u'0'));
    return whole < 0 ? QStringLiteral("-") + magnitude : magnitude;
}

// Every glyph takes its advance rounded to whole pixels plus the extra
// spacing; for the digits, the minus and "!" that is exactly one cell.
template <typename Visit>
int layOut(const QString& glyphs, const QFontMetricsF& metrics, int characterExtra, Visit&& visit)
{
    // Calls `visit` with each glyph and its left edge, and returns the total width. Redraw uses it
    // once to measure and again to draw, so both agree on the positions.
    int x = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        // A surrogate pair is handed over as one glyph; cut in half it would have no shape and no
        // proper advance.
        const qsizetype n = glyphs[i].isHighSurrogate() && i + 1 < glyphs.size() ? 2 : 1;
        const QString glyph = glyphs.mid(i, n);
        visit(glyph, x);
        x += qRound(metrics.horizontalAdvance(glyph)) + characterExtra;
        i += n - 1;
    }
    return x;
}

// Everything a drawn picture depends on.
struct PictureKey {
    int degitStyle;
    int degitSize;
    bool bold;
    QSize size;
    quint32 back;
    quint32 unlit;
    quint32 lit;
    int keta;
    int characterExtra;
    QString text;

    bool operator==(const PictureKey&) const = default;
};

size_t qHash(const PictureKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.degitStyle, k.degitSize, k.bold, k.size.width(), k.size.height(), k.back, k.unlit, k.lit,
                      k.keta, k.characterExtra, k.text);
}

// Pictures drawn before. A board shows the same few many times over (thirty
// cells of unlit eights, one fare in several cells), and each drawing lays
// out and draws every digit through the font; a copy of a picture shares its
// pixels until it is drawn on. Used on the widgets' thread only.
QHash<PictureKey, QImage>& drawnPictures()
{
    static QHash<PictureKey, QImage> drawn;
    return drawn;
}
constexpr qsizetype kDrawnPictureLimit = 512;

void warnIfFaceMissing(const QFont& font)
{
    static bool warned = false;
    if (warned || QFontInfo(font).family() == font.family())
        return;
    warned = true;
    qWarning(
        "Tav_Degit: the font \"%s\" is not installed (Debian package fonts-dseg); the digits will "
        "not look like segments.",
        qPrintable(font.family()));
}

}  // namespace

Tav_Degit::Tav_Degit(QWidget* parent) : QWidget(parent)
{
    // Qt no longer clears the background before a paint, so paintEvent must cover every pixel
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    ResizeControl();
}

void Tav_Degit::MarkChanged(const QString& key)
{
    // The key is stored before the signal goes out, so a slot called directly already finds it in
    // ChangedProperties(). Setting an equal value marks and signals as well.
    m_changed.insert(key);
    emit PropertyChanged(key);
}

void Tav_Degit::SetValue(const QVariant& value)
{
    m_value = value;
    // The signal precedes the redraw, so a directly connected slot sees the new Value but still
    // the old Picture.
    MarkChanged(kValueKey);
    Redraw();
}

void Tav_Degit::SetKeta(qint16 keta)
{
    // Both 0 and 16 become 4. Shift and FillZero keep the limits they got from the former Keta;
    // they are not limited again here.
    m_keta = keta <= 0 || keta >= 16 ? kDefaultKeta : keta;
    MarkChanged(kKetaKey);
    ResizeControl();
    Redraw();
}

void Tav_Degit::SetDegitSize(qint16 size)
{
    m_degitSize = size >= 1 && size <= 3 ? size : 0;
    MarkChanged(kDegitSizeKey);
    ResizeControl();
    Redraw();
}

void Tav_Degit::SetDegitStyle(qint16 style)
{
    m_degitStyle = style;
    MarkChanged(kDegitStyleKey);
    Redraw();
}

void Tav_Degit::SetZeroMode(qint16 mode)
{
    m_zeroMode = mode >= 4 ? 0 : mode;
    MarkChanged(kZeroModeKey);
}

void Tav_Degit::SetShift(qint16 shift)
{
    // The lower limit is applied second on purpose: a loaded Keta of 0 makes the upper limit -1,
    // which the next check lifts to 0. With Keta 4, a shift of 9 becomes 3.
    m_shift = shift > m_keta - 1 ? qint16(m_keta - 1) : shift;
    if (m_shift < 0)
        m_shift = 0;
    MarkChanged(kShiftKey);
}

void Tav_Degit::SetFillZero(qint16 fillZero)
{
    m_fillZero = fillZero > m_keta ? m_keta : fillZero;
    MarkChanged(kFillZeroKey);
}

void Tav_Degit::SetBaseForeColor(quint32 color)
{
    m_baseForeColor = color;
    MarkChanged(kBaseForeColorKey);
    Redraw();
}

void Tav_Degit::SetDegitForeColor(quint32 color)
{
    m_degitForeColor = color;
    MarkChanged(kDegitForeColorKey);
    Redraw();
}

void Tav_Degit::SetBackColor(quint32 color)
{
    m_backColor = color;
    MarkChanged(kBackColorKey);
    Redraw();
}

void Tav_Degit::SetUserSet(bool userSet)
{
    m_userSet = userSet;
    MarkChanged(kUserSetKey);
}

void Tav_Degit::ResetDegit(bool lit)
{
    // The format is put aside because SetValue draws with whatever format is current. With Shift 2
    // and Keta 4, the lamp test would otherwise show "88" and two dark places instead of "8888".
    const qint16 shift = m_shift;
    const qint16 zeroMode = m_zeroMode;
    const qint16 fillZero = m_fillZero;
    SetShift(0);
    SetZeroMode(0);
    SetFillZero(0);
    SetValue(lit ? QString(qMax(0, int(m_keta)), QChar(u'8')) : QString());
    // Restoring after SetValue leaves the test picture in place, since these three setters do not
    // redraw. The former Value is not restored, and PropertyChanged goes out seven times in all.
    SetShift(shift);
    SetZeroMode(zeroMode);
    SetFillZero(fillZero);
}

int Tav_Degit::ShowSetDlg()
{
    qint16 zeroMode = m_zeroMode;
    qint16 shift = m_shift;
    qint16 fillZero = m_fillZero;
    const int result = Call_dlg100(hwnd(), m_keta, zeroMode, shift, fillZero);
    // The fields are written directly, not through the setters, so no limits apply, no key is
    // marked and PropertyChanged is not emitted.
    m_zeroMode = zeroMode;
    m_shift = shift;
    m_fillZero = fillZero;
    Redraw();
    return result;
}

namespace {

// Only adds: a key already in the bag stays there when the value is the default, so the caller
// should pass an empty bag.
template <typename T>
void store(QVariantMap& bag, const QString& key, T value, T defaultValue)
{
    if (value != defaultValue)
        bag.insert(key, QVariant::fromValue(value));
}

qint16 readInt16(const QVariantMap& bag, const QString& key, qint16 defaultValue)
{
    // The default covers a missing key only. A value that cannot be converted gives 0, and one
    // beyond 16 bits wraps: 70000 becomes 4464.
    return bag.contains(key) ? qint16(bag.value(key).toInt()) : defaultValue;
}

quint32 readColor(const QVariantMap& bag, const QString& key, quint32 defaultValue)
{
    return bag.contains(key) ? bag.value(key).toUInt() : defaultValue;
}

bool isDefaultValue(const QVariant& value)
{
    const Operand v = operandOf(value);
    // False and 0.0 count as the default and come back as the integer 0, while the texts "0" and
    // "" are saved.
    return v.isNumber && v.number == 0;
}

}  // namespace

void Tav_Degit::WriteProperties(QVariantMap& bag) const
{
    if (!isDefaultValue(m_value))
        bag.insert(kValueKey, m_value);
    store(bag, kKetaKey, m_keta, kDefaultKeta);
    store(bag, kDegitSizeKey, m_degitSize, kDefaultDegitSize);
    store(bag, kDegitStyleKey, m_degitStyle, kDefaultDegitStyle);
    store(bag, kZeroModeKey, m_zeroMode, kDefaultZeroMode);
    store(bag, kShiftKey, m_shift, kDefaultShift);
    store(bag, kFillZeroKey, m_fillZero, kDefaultFillZero);
    store(bag, kBaseForeColorKey, m_baseForeColor, kDefaultBaseForeColor);
    store(bag, kDegitForeColorKey, m_degitForeColor, kDefaultDegitForeColor);
    store(bag, kBackColorKey, m_backColor, kDefaultBackColor);
    store(bag, kUserSetKey, m_userSet, kDefaultUserSet);
}

void Tav_Degit::ReadProperties(const QVariantMap& bag)
{
    m_value = bag.contains(kValueKey) ? bag.value(kValueKey) : kDefaultValue;
    m_keta = readInt16(bag, kKetaKey, kDefaultKeta);
    m_degitSize = readInt16(bag, kDegitSizeKey, kDefaultDegitSize);
    m_degitStyle = readInt16(bag, kDegitStyleKey, kDefaultDegitStyle);
    m_zeroMode = readInt16(bag, kZeroModeKey, kDefaultZeroMode);
    m_shift = readInt16(bag, kShiftKey, kDefaultShift);
    m_fillZero = readInt16(bag, kFillZeroKey, kDefaultFillZero);
    m_baseForeColor = readColor(bag, kBaseForeColorKey, kDefaultBaseForeColor);
    m_degitForeColor = readColor(bag, kDegitForeColorKey, kDefaultDegitForeColor);
    m_userSet = bag.contains(kUserSetKey) ? bag.value(kUserSetKey).toBool() : kDefaultUserSet;
    m_changed.clear();
    // The host keeps no size of its own: the control takes the size of its
    // digits. The background comes last and clears the picture.
    ResizeControl();
    m_backColor = readColor(bag, kBackColorKey, kDefaultBackColor);
    m_image.fill(ColorRef::ToQRgb(m_backColor));
    m_stale = false;
    update();
}

QSize Tav_Degit::DigitCell(int degitSize)
{
    const SizeRow& row = sizeRow(degitSize);
    return QSize(row.digitWidth, row.height);
}

QFont Tav_Degit::DigitFont(int degitStyle, int degitSize, bool bold)
{
    const SizeRow& row = sizeRow(degitSize);
    // The style is stored unchecked, so any value but 1 and 2 is mapped to the first face here.
    QFont font(kFaces[size_t(degitStyle == 1 || degitStyle == 2 ? degitStyle : 0)]);
    font.setPixelSize(row.pixelSize);
    font.setStretch(row.stretch);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    // Whole pixels only: grey edges would smear the segments when the
    // picture is enlarged, and characters the face lacks are not borrowed
    // from other fonts of another width.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    // Full hinting gives whole-pixel advances.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QSize Tav_Degit::sizeHint() const
{
    return m_image.size();
}

void Tav_Degit::ResizeControl()
{
    const QSize cell = DigitCell(m_degitSize);
    // Keta 4 at size row 1 gives 68 x 26. A loaded negative Keta counts as 0, which gives a null
    // image that Redraw and paintEvent both check for.
    const QSize size(cell.width() * qMax(0, int(m_keta)), cell.height());
    setFixedSize(size);
    // With an unchanged size the image and its pixels are kept, so a caller that wants new
    // contents has to draw them.
    if (m_image.size() != size) {
        m_image = QImage(size, QImage::Format_RGB32);
        m_image.fill(ColorRef::ToQRgb(m_backColor));
    }
}

QString Tav_Degit::DisplayText(const QVariant& value, int keta, int zeroMode, int shift, int fillZero)
{
    Operand v = operandOf(value);
    switch (zeroMode) {
        case 0:
            if (v.isEmpty() || v.equals(0))
                v = Operand::Text(QString());
            break;
        case 1:
            if (v.isEmpty() || v.equals(0))
                v = Operand::Number(0);
            break;
        case 2:
            if (v.equals(-1))
                v = Operand::Number(0);
            else if (v.equals(0))
                v = Operand::Text(QString());
            break;
        case 3:
            if (v.isEmpty() || v.equals(0) || v.equals(-1))
                v = Operand::Number(0);
            break;
        default:
            break;
    }

    double n = 0;
    if (fillZero > 0 && v.numeric(&n))
        v = Operand::Text(zeroFilled(n, fillZero));

    QString text = v.isNumber ? numberText(v.number) : v.text;
    if (shift >= 1)
        text += QString(shift, QChar(u' '));
    return keta > 0 ? text.right(keta) : QString();
}

void Tav_Degit::Redraw()
{
    // The picture is drawn when it is next shown or asked for: a board sets
    // each control's properties one by one at start, and most digits are
    // never shown before they change again.
    m_stale = !m_image.isNull();
    // The zero rule, shift and zero fill take effect at a redraw, not when
    // set, so the text is fixed now.
    m_shownText = darkSpaces(DisplayText(m_value, m_keta, m_zeroMode, m_shift, m_fillZero));
    update();
}

void Tav_Degit::DrawPicture() const
{
    m_stale = false;
    const PictureKey key{m_degitStyle,    m_degitSize,      m_useBold, m_image.size(),   m_backColor,
                         m_baseForeColor, m_degitForeColor, m_keta,    m_characterExtra, m_shownText};
    QHash<PictureKey, QImage>& drawn = drawnPictures();
    if (const auto found = drawn.constFind(key); found != drawn.cend()) {
        m_image = *found;
        return;
    }
    const QFont font = DigitFont(m_degitStyle, m_degitSize, m_useBold);
    warnIfFaceMissing(font);
    const QFontMetricsF metrics(font);
    const int baseline = kTextTop + sizeRow(m_degitSize).pixelSize + 2;

    const QString& lit = m_shownText;
    const QString unlit(qMax(0, int(m_keta)), QChar(u'8'));

    m_image.fill(ColorRef::ToQRgb(m_backColor));
    QPainter painter(&m_image);
    painter.setFont(font);
    const auto drawRun = [&](const QString& glyphs, int left, quint32 color) {
        painter.setPen(ColorRef::ToQColor(color));
        layOut(glyphs, metrics, m_characterExtra,
               [&](const QString& glyph, int x) { painter.drawText(QPointF(left + x, baseline), glyph); });
    };
    drawRun(unlit, 0, m_baseForeColor);
    const int w = layOut(lit, metrics, m_characterExtra, [](const QString&, int) {});
    drawRun(lit, m_image.width() - w, m_degitForeColor);
    painter.end();
    if (drawn.size() >= kDrawnPictureLimit)
        drawn.clear();
    drawn.insert(key, m_image);
}

const QImage& Tav_Degit::Picture() const
{
    if (m_stale)
        DrawPicture();
    return m_image;
}

void Tav_Degit::paintEvent(QPaintEvent*)
{
    if (m_stale)
        DrawPicture();
    QPainter painter(this);
    // Nearest-neighbour scaling keeps every segment pixel sharp on a
    // high-density screen.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect picture(QPoint(0, 0), m_image.size());
    if (!m_image.isNull())
        painter.drawImage(picture, m_image);
    const QRegion rest = QRegion(rect()).subtracted(picture);
    for (const QRect& r : rest)
        painter.fillRect(r, ColorRef::ToQColor(m_backColor));
}

void Tav_Degit::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit DblClick();
    QWidget::mouseDoubleClickEvent(event);
}
