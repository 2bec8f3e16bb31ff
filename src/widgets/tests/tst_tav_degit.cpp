/*
 * Checks the Tav_Degit control, a row of seven-segment digits, mostly by looking at the pictures
 * it draws. Text formatting is tested first through the static DisplayText, then the same rules
 * are followed through the setters into pixels, which readDigits turns back into characters. The
 * order of calls matters throughout: the limits of Shift and FillZero depend on the digit count at
 * that moment, and the format setters show only at the next redraw, so tests set Keta first and
 * the value last. The remaining tests cover size, colours, shared drawings, change marks, the
 * property bag, the settings dialog and mouse input.
 */
#include "ColorRef.h"
#include "DialogRunner.h"
#include "Dlg100.h"
#include "Tav_Degit.h"

#include <QFontInfo>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <array>
#include <functional>
#include <map>

namespace {

// Colours easy to tell apart in a picture.
constexpr quint32 kBack = 0x000000;
// Colours carry red in the lowest byte, as coloursRedraw shows, so this one is red 0x40, green
// 0x30, blue 0x20.
constexpr quint32 kUnlit = 0x203040;
// Red 255, green 160, blue 0. It must differ from the two colours above, because readDigits and
// the ink checks tell segments apart by exact colour alone.
constexpr quint32 kLit = 0x00A0FF;

// A pixel inside each of the seven segments a (top), b (upper right),
// c (lower right), d (bottom), e (lower left), f (upper left) and g (middle)
// of one digit cell, for each row of the size table. Each lies inside the
// segment in all three faces.
struct SegmentPoints {
    // Index 0 is segment a and index 6 is g. readDigits builds its pattern letters from the same
    // index, so the order here must match the keys of kPatterns.
    std::array<QPoint, 7> at;
};
// The outer index is the DegitSize value, and the points count from the top left corner of a cell.
// The cells are 13x20, 17x26, 19x29 and 11x15 pixels, so row 3 is the smallest one, not the
// largest. A change to a cell's size or to a face means checking these points again.
const std::array<SegmentPoints, 4> kSegmentPoints = {{
    {{QPoint(6, 1), QPoint(10, 5), QPoint(10, 13), QPoint(6, 18), QPoint(2, 13), QPoint(2, 5), QPoint(6, 9)}},
    {{QPoint(8, 1), QPoint(13, 7), QPoint(13, 18), QPoint(8, 24), QPoint(3, 18), QPoint(3, 7), QPoint(8, 12)}},
    {{QPoint(9, 1), QPoint(14, 8), QPoint(14, 20), QPoint(9, 27), QPoint(3, 20), QPoint(3, 8), QPoint(9, 14)}},
    {{QPoint(5, 1), QPoint(8, 4), QPoint(8, 10), QPoint(5, 13), QPoint(2, 10), QPoint(2, 4), QPoint(5, 7)}},
}};

// Lit segments, "abcdefg", of each character as seven-segment digits show it.
const std::map<QString, QChar> kPatterns = {
    {QStringLiteral("-------"), QChar(u' ')}, {QStringLiteral("------g"), QChar(u'-')},
    {QStringLiteral("abcdef-"), QChar(u'0')}, {QStringLiteral("-bc----"), QChar(u'1')},
    {QStringLiteral("ab-de-g"), QChar(u'2')}, {QStringLiteral("abcd--g"), QChar(u'3')},
    {QStringLiteral("-bc--fg"), QChar(u'4')}, {QStringLiteral("a-cd-fg"), QChar(u'5')},
    {QStringLiteral("a-cdefg"), QChar(u'6')}, {QStringLiteral("abc--f-"), QChar(u'7')},
    {QStringLiteral("abcdefg"), QChar(u'8')}, {QStringLiteral("abcd-fg"), QChar(u'9')},
};

// Reads the characters a picture shows, one per digit position, from the
// colours at the segments: lit segments in kLit, dark ones in kUnlit. A
// position whose segments are neither, or form no known character, reads
// as '?'.
QString readDigits(const QImage& picture, int degitSize)
{
    // The size also indexes kSegmentPoints without a check, so callers must pass 0 to 3.
    const QSize cell = Tav_Degit::DigitCell(degitSize);
    QString shown;
    // Steps one cell at a time from the left and ignores a remainder narrower than a cell. A
    // picture 52 wide with cells of 13 is read at 0, 13, 26 and 39.
    for (int left = 0; left + cell.width() <= picture.width(); left += cell.width()) {
        QString pattern;
        bool valid = true;
        for (int s = 0; s < 7; ++s) {
            // The comparison is exact, with no tolerance, so it relies on segments being drawn
            // without blended edges, which onlyTheThreeColours checks. The picture must also have
            // one image pixel per logical pixel.
            const QRgb pixel = picture.pixel(kSegmentPoints[size_t(degitSize)].at[size_t(s)] + QPoint(left, 0));
            if (pixel == ColorRef::ToQRgb(kLit))
                pattern += QChar(u'a' + s);
            else if (pixel == ColorRef::ToQRgb(kUnlit))
                pattern += QChar(u'-');
            else
                valid = false;
        }
        // A pixel of neither colour adds no letter, so its pattern is shorter than seven and could
        // not match a key either.
        const auto found = kPatterns.find(pattern);
        shown += valid && found != kPatterns.end() ? found->second : QChar(u'?');
    }
    // Dark positions come back as spaces, so the result has one character for each cell and
    // expected strings must be padded to the full digit count.
    return shown;
}

// Must run before a picture goes to readDigits; with the control's default colours every position
// would read as '?'. The three colour setters redraw at once, so it may also be called after a
// value is set.
void useTestColours(Tav_Degit& control)
{
    control.SetBackColor(kBack);
    control.SetBaseForeColor(kUnlit);
    control.SetDegitForeColor(kLit);
}

// Paints the control through its normal paint path into an image of the given pixel density, for
// comparison with Picture().
QImage renderAt(Tav_Degit& control, qreal ratio)
{
    // The image is sized in device pixels: a 52x20 control at ratio 2 needs 104x40. The ratio has
    // to be set before rendering, so that the painter scales the control up to fill the image
    // instead of covering a quarter of it.
    QImage out(control.size() * ratio, QImage::Format_RGB32);
    out.setDevicePixelRatio(ratio);
    // Magenta is none of the test colours, so a pixel the control fails to paint shows up as a
    // difference.
    out.fill(Qt::magenta);
    control.render(&out);
    return out;
}

// Visits each pixel, so one stray pixel of another colour is enough to change the resulting set.
QSet<QRgb> coloursOf(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

}  // namespace

// Qt Test runs the private slots in the order declared. A slot with a partner ending in _data runs
// once for each row of that partner, and a test slot must be declared here to be run. Each test
// builds its own controls, so none depends on the state another left behind.
class TestTavDegit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void defaults();
    void displayText_data();
    void displayText();
    void litDigits_data();
    void litDigits();
    void unlitRowFillsControl_data();
    void unlitRowFillsControl();
    void digitsSitInTheirCells_data();
    void digitsSitInTheirCells();
    void onlyTheThreeColours();
    void crispAtTwiceTheDensity();
    void sizes_data();
    void sizes();
    void ketaRule_data();
    void ketaRule();
    void degitSizeRule_data();
    void degitSizeRule();
    void degitStyleKeptAsGiven();
    void zeroModeRule_data();
    void zeroModeRule();
    void shiftRule_data();
    void shiftRule();
    void fillZeroRule_data();
    void fillZeroRule();
    void formatTakesEffectAtNextRedraw_data();
    void formatTakesEffectAtNextRedraw();
    void coloursRedraw();
    void sameLookIsDrawnOnceAnyChangeAnew_data();
    void sameLookIsDrawnOnceAnyChangeAnew();
    void resetDegitLit();
    void resetDegitBlank();
    void clockPairShowsMinuteZeroBlank();
    void settersMarkChanged();
    void writeLeavesOutDefaults();
    void writeStoresChangedValues();
    void readTakesValuesAsTheyAre();
    void readShowsBackgroundUntilRedraw();
    void readMissingKeysTakeDefaults();
    void writeReadRoundTrip();
    void showSetDlgAccepted();
    void showSetDlgCancelled();
    void doubleClick();
    void hwndIsTheControl();
};

// Runs once before the other tests. If it fails, Qt Test runs none of them, which keeps a missing
// font from appearing as dozens of wrong pictures.
void TestTavDegit::initTestCase()
{
    // The pictures below are those of the DSEG7 faces.
    for (int style = 0; style < 3; ++style) {
        // QFontInfo reports the font really in use, while QFont only repeats the request. The two
        // family names differ when Qt had to substitute another font.
        const QFont font = Tav_Degit::DigitFont(style, 0, true);
        QCOMPARE(QFontInfo(font).family(), font.family());
    }
}

// Pins the state of a new control. The size follows from the defaults, 4 digits of 13x20 giving
// 52x20, and construction itself must leave no property marked as changed.
void TestTavDegit::defaults()
{
    Tav_Degit control;
    QCOMPARE(control.Value(), QVariant(0));
    QCOMPARE(control.Keta(), qint16(4));
    QCOMPARE(control.DegitSize(), qint16(0));
    QCOMPARE(control.DegitStyle(), qint16(0));
    QCOMPARE(control.ZeroMode(), qint16(0));
    QCOMPARE(control.Shift(), qint16(0));
    QCOMPARE(control.FillZero(), qint16(0));
    QCOMPARE(control.BaseForeColor(), 0x969696u);
    QCOMPARE(control.DegitForeColor(), 0x72D2F8u);
    QCOMPARE(control.BackColor(), 0x808080u);
    QCOMPARE(control.UserSet(), true);
    QCOMPARE(control.size(), QSize(52, 20));
    QVERIFY(control.ChangedProperties().isEmpty());
}

// Each row gives the raw arguments of DisplayText and the text expected before it is laid out on
// digits, so there is no padding on the left. A blank display is an empty string here, not a row
// of spaces.
void TestTavDegit::displayText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("keta");
    QTest::addColumn<int>("zeroMode");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("fillZero");
    QTest::addColumn<QString>("shown");

    // A variant that holds an empty string, as opposed to QVariant(), which holds nothing. Both
    // count as zero under mode 1, as the rows below show.
    const QVariant empty = QString();
    // When the text is longer than the digit count, the leftmost characters are dropped: 12345 on
    // 4 digits leaves 2345.
    QTest::newRow("last four digits") << QVariant(12345) << 4 << 0 << 0 << 0 << QStringLiteral("2345");
    QTest::newRow("plain number") << QVariant(230) << 4 << 0 << 0 << 0 << QStringLiteral("230");

    // Modes 1 and 3 show a zero, modes 0 and 2 blank it. A negative mode, which the setter lets
    // through, shows the zero too.
    QTest::newRow("0, mode 0") << QVariant(0) << 4 << 0 << 0 << 0 << QString();
    QTest::newRow("0, mode 1") << QVariant(0) << 4 << 1 << 0 << 0 << QStringLiteral("0");
    QTest::newRow("0, mode 2") << QVariant(0) << 4 << 2 << 0 << 0 << QString();
    QTest::newRow("0, mode 3") << QVariant(0) << 4 << 3 << 0 << 0 << QStringLiteral("0");
    QTest::newRow("0, negative mode") << QVariant(0) << 4 << -1 << 0 << 0 << QStringLiteral("0");

    // Modes 2 and 3 turn -1 into a visible 0, modes 0 and 1 leave it as -1. In mode 2 a real 0 is
    // blank while -1 shows 0, so the zero made from -1 must not be blanked in turn.
    QTest::newRow("-1, mode 0") << QVariant(-1) << 4 << 0 << 0 << 0 << QStringLiteral("-1");
    QTest::newRow("-1, mode 1") << QVariant(-1) << 4 << 1 << 0 << 0 << QStringLiteral("-1");
    QTest::newRow("-1, mode 2") << QVariant(-1) << 4 << 2 << 0 << 0 << QStringLiteral("0");
    QTest::newRow("-1, mode 3") << QVariant(-1) << 4 << 3 << 0 << 0 << QStringLiteral("0");

    // Empty input follows the rows for 0 exactly: blank in modes 0 and 2, a 0 in modes 1 and 3.
    QTest::newRow("empty, mode 0") << empty << 4 << 0 << 0 << 0 << QString();
    QTest::newRow("empty, mode 1") << empty << 4 << 1 << 0 << 0 << QStringLiteral("0");
    QTest::newRow("empty, mode 2") << empty << 4 << 2 << 0 << 0 << QString();
    QTest::newRow("empty, mode 3") << empty << 4 << 3 << 0 << 0 << QStringLiteral("0");
    QTest::newRow("no value, mode 1") << QVariant() << 4 << 1 << 0 << 0 << QStringLiteral("0");

    // Text is judged by its numeric value, with spaces around it ignored, so " 0 " is a zero and
    // "-1" a minus one. A zero that is shown becomes a plain 0, even when written as 0.0.
    QTest::newRow("text 0, mode 0") << QVariant(QStringLiteral("0")) << 4 << 0 << 0 << 0 << QString();
    QTest::newRow("text 0 with spaces, mode 0") << QVariant(QStringLiteral(" 0 ")) << 4 << 0 << 0 << 0 << QString();
    QTest::newRow("text -1, mode 2") << QVariant(QStringLiteral("-1")) << 4 << 2 << 0 << 0 << QStringLiteral("0");
    QTest::newRow("text 0.0, mode 1") << QVariant(QStringLiteral("0.0")) << 4 << 1 << 0 << 0 << QStringLiteral("0");
    // With no zero rule in play and no fill, text is not converted to a number and back, which
    // would lose the leading zeros.
    QTest::newRow("numeric text kept as written")
        << QVariant(QStringLiteral("0012")) << 4 << 0 << 0 << 0 << QStringLiteral("0012");
    // A space is neither empty nor a number: no zero rule applies.
    QTest::newRow("space, mode 1") << QVariant(QStringLiteral(" ")) << 4 << 1 << 0 << 0 << QStringLiteral(" ");
    // Differs from the empty string, which mode 3 would turn into 0.
    QTest::newRow("space, mode 3") << QVariant(QStringLiteral(" ")) << 4 << 3 << 0 << 0 << QStringLiteral(" ");
    QTest::newRow("letters, mode 3") << QVariant(QStringLiteral("abc")) << 4 << 3 << 0 << 0 << QStringLiteral("abc");
    QTest::newRow("long text cut") << QVariant(QStringLiteral("HELLO")) << 4 << 0 << 0 << 0 << QStringLiteral("ELLO");

    // The fill is a least number of digits and the sign is not counted: -1 with fill 3 becomes
    // -001, four characters. It comes after the zero rules, so a blanked zero stays blank and a
    // shown one becomes 000.
    QTest::newRow("fill 3, 5") << QVariant(5) << 4 << 0 << 0 << 3 << QStringLiteral("005");
    QTest::newRow("fill 3, empty") << empty << 4 << 0 << 0 << 3 << QString();
    QTest::newRow("fill 3, -1") << QVariant(-1) << 4 << 0 << 0 << 3 << QStringLiteral("-001");
    QTest::newRow("fill 3, -1, mode 2") << QVariant(-1) << 4 << 2 << 0 << 3 << QStringLiteral("000");
    QTest::newRow("fill 3, 0, mode 0") << QVariant(0) << 4 << 0 << 0 << 3 << QString();
    QTest::newRow("fill 3, 0, mode 1") << QVariant(0) << 4 << 1 << 0 << 3 << QStringLiteral("000");
    QTest::newRow("fill 3, empty, mode 3") << empty << 4 << 3 << 0 << 3 << QStringLiteral("000");
    QTest::newRow("fill 3, numeric text")
        << QVariant(QStringLiteral(" 7")) << 4 << 0 << 0 << 3 << QStringLiteral("007");
    QTest::newRow("fill 3, letters") << QVariant(QStringLiteral("ab")) << 4 << 0 << 0 << 3 << QStringLiteral("ab");
    // The fill never shortens a number. Only the digit count cuts, as in the next row, where 12345
    // filled to 4 still loses its first digit.
    QTest::newRow("fill 2, wider number") << QVariant(1234) << 4 << 0 << 0 << 2 << QStringLiteral("1234");
    QTest::newRow("fill 4, longer than keta") << QVariant(12345) << 4 << 0 << 0 << 4 << QStringLiteral("2345");
    QTest::newRow("negative fill fills nothing") << QVariant(5) << 4 << 0 << 0 << -2 << QStringLiteral("5");
    // A fill above 0 also rounds the value to a whole number: 2.5 becomes 3 and then 03, and -2.5
    // becomes -3 and then -03. Without a fill the fraction stays, as the row for 1.5 shows.
    QTest::newRow("fill rounds half away from zero") << QVariant(2.5) << 4 << 0 << 0 << 2 << QStringLiteral("03");
    QTest::newRow("fill rounds negative half") << QVariant(-2.5) << 4 << 0 << 0 << 2 << QStringLiteral("-03");

    // A shift appends that many spaces, and the cut to the digit count comes afterwards. So 12345
    // with shift 1 becomes "12345 " and keeps its last four characters, "345 ".
    QTest::newRow("shift 1, 5") << QVariant(5) << 4 << 0 << 1 << 0 << QStringLiteral("5 ");
    QTest::newRow("shift 1, 12345") << QVariant(12345) << 4 << 0 << 1 << 0 << QStringLiteral("345 ");
    QTest::newRow("shift 3, 12") << QVariant(12) << 4 << 0 << 3 << 0 << QStringLiteral("2   ");
    // Fill first, then shift, then cut: 5 becomes 005, then "005  ", of which the last four
    // characters are "05  ".
    QTest::newRow("shift and fill") << QVariant(5) << 4 << 0 << 2 << 3 << QStringLiteral("05  ");
    // The spaces are added even to an empty text, so the result is two spaces and not an empty
    // string.
    QTest::newRow("shift of a blank zero") << QVariant(0) << 4 << 0 << 2 << 0 << QStringLiteral("  ");
    QTest::newRow("negative shift ignored") << QVariant(5) << 4 << 0 << -1 << 0 << QStringLiteral("5");

    QTest::newRow("two digits") << QVariant(123) << 2 << 0 << 0 << 0 << QStringLiteral("23");
    // A digit count of 0 cannot be set through SetKeta, which turns it into 4, but DisplayText
    // must still cope with it.
    QTest::newRow("no digits") << QVariant(123) << 0 << 0 << 0 << 0 << QString();
    // Mode 2 is used because it shows a 0 only for -1; had true counted as 1, the text would be 1.
    QTest::newRow("true is -1") << QVariant(true) << 4 << 2 << 0 << 0 << QStringLiteral("0");
    QTest::newRow("fraction") << QVariant(1.5) << 4 << 0 << 0 << 0 << QStringLiteral("1.5");
    // Plain decimal, never an exponent.
    QTest::newRow("1e15") << QVariant(1e15) << 15 << 0 << 0 << 0 << QStringLiteral("000000000000000");
    // Whole numbers keep all their digits. This one has 16, and rounding to 15 significant digits
    // would lose the final 2.
    QTest::newRow("1e15 + 2") << QVariant(1e15 + 2) << 4 << 0 << 0 << 0 << QStringLiteral("0002");
    QTest::newRow("1e20") << QVariant(1e20) << 4 << 0 << 0 << 0 << QStringLiteral("0000");
    // The 18 digits are written out in full and the last 15 kept, which drops the sign along with
    // 123.
    QTest::newRow("large negative whole number")
        << QVariant(-123456789012345680.0) << 15 << 0 << 0 << 0 << QStringLiteral("456789012345680");
    // Larger than a signed 64-bit integer can hold, about 9.2e18, so the digits must not come from
    // a conversion to one.
    QTest::newRow("beyond 64 bits") << QVariant(1.5e19) << 4 << 0 << 0 << 0 << QStringLiteral("0000");
    // Rounded to 15 significant digits the text is -1234567890123.46, 17 characters long. The cut
    // to 15 takes off the sign and the first 1, and the decimal point counts as a character.
    QTest::newRow("large fraction, 15 digits")
        << QVariant(-1234567890123.4567) << 15 << 0 << 0 << 0 << QStringLiteral("234567890123.46");
    QTest::newRow("small fraction") << QVariant(1e-7) << 9 << 0 << 0 << 0 << QStringLiteral("0.0000001");
    // The sum is really 0.30000000000000004 as a double; limiting fractions to 15 significant
    // digits hides the error.
    QTest::newRow("15 significant digits") << QVariant(0.1 + 0.2) << 4 << 0 << 0 << 0 << QStringLiteral("0.3");
    QTest::newRow("shift after a large number") << QVariant(1e16) << 4 << 0 << 1 << 0 << QStringLiteral("000 ");
    QTest::newRow("64-bit number") << QVariant(qint64(98765)) << 4 << 0 << 0 << 0 << QStringLiteral("8765");
}

// DisplayText is static, so no control is needed, and arguments the setters would correct, such as
// a digit count of 0 or a shift of -1, reach it unchanged.
void TestTavDegit::displayText()
{
    QFETCH(QVariant, value);
    QFETCH(int, keta);
    QFETCH(int, zeroMode);
    QFETCH(int, shift);
    QFETCH(int, fillZero);
    QFETCH(QString, shown);
    QCOMPARE(Tav_Degit::DisplayText(value, keta, zeroMode, shift, fillZero), shown);
}

// Takes many of the cases of displayText_data on to the pixels. Here the expected text has one
// character per digit position: text shorter than the digit count stands at the right, with dark
// digits before it.
void TestTavDegit::litDigits_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("keta");
    QTest::addColumn<int>("zeroMode");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("fillZero");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("shown");

    QTest::newRow("12345 on 4 digits") << QVariant(12345) << 4 << 0 << 0 << 0 << 1 << 0 << QStringLiteral("2345");
    QTest::newRow("0, mode 0") << QVariant(0) << 4 << 0 << 0 << 0 << 1 << 0 << QStringLiteral("    ");
    QTest::newRow("0, mode 1") << QVariant(0) << 4 << 1 << 0 << 0 << 1 << 0 << QStringLiteral("   0");
    QTest::newRow("0, mode 2") << QVariant(0) << 4 << 2 << 0 << 0 << 1 << 0 << QStringLiteral("    ");
    QTest::newRow("0, mode 3") << QVariant(0) << 4 << 3 << 0 << 0 << 1 << 0 << QStringLiteral("   0");
    QTest::newRow("-1, mode 0") << QVariant(-1) << 4 << 0 << 0 << 0 << 1 << 0 << QStringLiteral("  -1");
    QTest::newRow("-1, mode 1") << QVariant(-1) << 4 << 1 << 0 << 0 << 1 << 0 << QStringLiteral("  -1");
    QTest::newRow("-1, mode 2") << QVariant(-1) << 4 << 2 << 0 << 0 << 1 << 0 << QStringLiteral("   0");
    QTest::newRow("-1, mode 3") << QVariant(-1) << 4 << 3 << 0 << 0 << 1 << 0 << QStringLiteral("   0");
    QTest::newRow("empty, mode 1") << QVariant(QString()) << 4 << 1 << 0 << 0 << 1 << 0 << QStringLiteral("   0");
    QTest::newRow("empty, mode 2") << QVariant(QString()) << 4 << 2 << 0 << 0 << 1 << 0 << QStringLiteral("    ");
    QTest::newRow("fill 3, 5") << QVariant(5) << 4 << 0 << 0 << 3 << 1 << 0 << QStringLiteral(" 005");
    QTest::newRow("fill 3, empty") << QVariant(QString()) << 4 << 0 << 0 << 3 << 1 << 0 << QStringLiteral("    ");
    QTest::newRow("fill 3, -1") << QVariant(-1) << 4 << 0 << 0 << 3 << 1 << 0 << QStringLiteral("-001");
    QTest::newRow("shift 1, 5") << QVariant(5) << 4 << 0 << 1 << 0 << 1 << 0 << QStringLiteral("  5 ");
    QTest::newRow("shift 1, 12345") << QVariant(12345) << 4 << 0 << 1 << 0 << 1 << 0 << QStringLiteral("345 ");
    // Looks the same as a blanked value once drawn, though DisplayText gives a space for one and
    // an empty string for the other.
    QTest::newRow("one space") << QVariant(QStringLiteral(" ")) << 4 << 0 << 0 << 0 << 1 << 0 << QStringLiteral("    ");
    QTest::newRow("all digits, face A") << QVariant(QStringLiteral("1234567890")) << 10 << 0 << 0 << 0 << 0 << 0
                                        << QStringLiteral("1234567890");
    QTest::newRow("all digits, face B") << QVariant(QStringLiteral("1234567890")) << 10 << 0 << 0 << 0 << 1 << 0
                                        << QStringLiteral("1234567890");
    QTest::newRow("all digits, face C") << QVariant(QStringLiteral("1234567890")) << 10 << 0 << 0 << 0 << 2 << 0
                                        << QStringLiteral("1234567890");
    QTest::newRow("other styles take face A") << QVariant(-47) << 4 << 0 << 0 << 0 << 9 << 0 << QStringLiteral(" -47");
    // Nine rows, for the sizes and faces not covered together above, where size 0 is used. The
    // text has 11 characters, so the digit count must be 11 for the minus sign to stay.
    for (int size = 1; size <= 3; ++size)
        for (int style = 0; style <= 2; ++style)
            QTest::addRow("size %d, face %d", size, style) << QVariant(QStringLiteral("-1234567890")) << 11 << 0 << 0
                                                           << 0 << style << size << QStringLiteral("-1234567890");
    QTest::newRow("clock minutes") << QVariant(5) << 2 << 1 << 0 << 2 << 0 << 0 << QStringLiteral("05");
}

// Drives the control as its users do, through setters, and reads the outcome from the picture.
void TestTavDegit::litDigits()
{
    QFETCH(QVariant, value);
    QFETCH(int, keta);
    QFETCH(int, zeroMode);
    QFETCH(int, shift);
    QFETCH(int, fillZero);
    QFETCH(int, style);
    QFETCH(int, size);
    QFETCH(QString, shown);
    Tav_Degit control;
    useTestColours(control);
    // Comes before SetShift and SetFillZero, which limit their argument by the digit count in
    // force when they are called.
    control.SetKeta(qint16(keta));
    control.SetDegitSize(qint16(size));
    control.SetDegitStyle(qint16(style));
    control.SetZeroMode(qint16(zeroMode));
    control.SetShift(qint16(shift));
    control.SetFillZero(qint16(fillZero));
    // Must be last: setting the zero mode, shift or fill does not redraw, so only this call brings
    // them into the picture.
    control.SetValue(value);
    QCOMPARE(readDigits(control.Picture(), size), shown);
}

// Twelve rows, four sizes by three faces. digitsSitInTheirCells_data uses them as well, so a
// change here alters both tests.
void TestTavDegit::unlitRowFillsControl_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("size");
    for (int size = 0; size <= 3; ++size)
        for (int style = 0; style <= 2; ++style)
            QTest::addRow("size %d, face %d", size, style) << style << size;
}

// The unlit 8s repeat exactly from cell to cell, stay inside their cells and
// stand over the whole height but for one free row above and below.
void TestTavDegit::unlitRowFillsControl()
{
    QFETCH(int, style);
    QFETCH(int, size);
    Tav_Degit control;
    useTestColours(control);
    control.SetDegitStyle(qint16(style));
    control.SetDegitSize(qint16(size));
    control.SetKeta(5);
    // An empty value under the default zero mode 0 lights nothing, which leaves only the unlit 8s
    // in the picture.
    control.SetValue(QString());
    const QImage picture = control.Picture();
    const QSize cell = Tav_Degit::DigitCell(size);
    QCOMPARE(picture.size(), QSize(cell.width() * 5, cell.height()));
    QCOMPARE(readDigits(picture, size), QStringLiteral("     "));

    // The first cell serves as the pattern: the other four must match it pixel for pixel, so the
    // checks after the loop need to look at this cell alone.
    const QImage first = picture.copy(QRect(QPoint(0, 0), cell));
    for (int i = 1; i < 5; ++i)
        QCOMPARE(picture.copy(QRect(QPoint(i * cell.width(), 0), cell)), first);
    // Ink is anything that is not background, so the unlit colour counts as ink here.
    const auto rowHasInk = [&](int y) {
        for (int x = 0; x < cell.width(); ++x)
            if (first.pixel(x, y) != ColorRef::ToQRgb(kBack))
                return true;
        return false;
    };
    // For a cell 20 pixels high, rows 0 and 19 must be free and rows 1 and 18 must hold ink.
    // Checking both sides of each edge catches digits drawn too small as well as too large.
    QVERIFY(!rowHasInk(0));
    QVERIFY(rowHasInk(1));
    QVERIFY(rowHasInk(cell.height() - 2));
    QVERIFY(!rowHasInk(cell.height() - 1));
    // A gap to the next digit on both sides.
    for (int y = 0; y < cell.height(); ++y) {
        // With the first and last column free in each cell, neighbouring digits are at least two
        // pixels apart.
        QCOMPARE(first.pixel(0, y), ColorRef::ToQRgb(kBack));
        QCOMPARE(first.pixel(cell.width() - 1, y), ColorRef::ToQRgb(kBack));
    }
}

void TestTavDegit::digitsSitInTheirCells_data()
{
    // A plain call is enough: the columns and rows are added to the table of the test now being
    // prepared.
    unlitRowFillsControl_data();
}

// A row of digits is exactly the digits drawn one by one in one-digit
// controls, laid side by side: nothing spills into a neighbour.
void TestTavDegit::digitsSitInTheirCells()
{
    QFETCH(int, style);
    QFETCH(int, size);
    const QString text = QStringLiteral("-1234567890");
    Tav_Degit row;
    useTestColours(row);
    row.SetDegitStyle(qint16(style));
    row.SetDegitSize(qint16(size));
    // One digit for each character, so the text is neither cut nor padded and position i of the
    // row holds text[i].
    row.SetKeta(qint16(text.size()));
    row.SetValue(text);

    const QSize cell = Tav_Degit::DigitCell(size);
    // The image starts with undefined content. The loop covers it completely, since each one-digit
    // picture is exactly one cell in size.
    QImage expected(cell.width() * int(text.size()), cell.height(), QImage::Format_RGB32);
    QPainter painter(&expected);
    for (int i = 0; i < text.size(); ++i) {
        Tav_Degit one;
        useTestColours(one);
        one.SetDegitStyle(qint16(style));
        one.SetDegitSize(qint16(size));
        one.SetKeta(1);
        one.SetZeroMode(1);  // so that "0" is lit
        one.SetValue(QString(text[i]));
        painter.drawImage(i * cell.width(), 0, one.Picture());
    }
    // Finishes the painting before the image is compared; otherwise the painter would stay active
    // on it until the end of the function.
    painter.end();
    QCOMPARE(row.Picture(), expected);
}

// The sets must be equal, which works both ways: no blended colour from smoothed edges may appear,
// and each of the three colours must. The text contains digits with dark segments, so the unlit
// colour is sure to be needed.
void TestTavDegit::onlyTheThreeColours()
{
    const QSet<QRgb> three{ColorRef::ToQRgb(kBack), ColorRef::ToQRgb(kUnlit), ColorRef::ToQRgb(kLit)};
    for (int size = 0; size <= 3; ++size) {
        for (int style = 0; style <= 2; ++style) {
            Tav_Degit control;
            useTestColours(control);
            control.SetDegitSize(qint16(size));
            control.SetDegitStyle(qint16(style));
            control.SetKeta(11);
            control.SetValue(QStringLiteral("-1234567890"));
            QCOMPARE(coloursOf(control.Picture()), three);
        }
    }
}

// At ratio 2 each pixel of the normal picture must become a 2x2 block of its own colour. Pixel (5,
// 1), for instance, has to fill (10, 2) to (11, 3), with no smoothing between blocks.
void TestTavDegit::crispAtTwiceTheDensity()
{
    Tav_Degit control;
    useTestColours(control);
    control.SetValue(1234);
    const QImage one = control.Picture();
    const QImage two = renderAt(control, 2);
    QCOMPARE(two.size(), one.size() * 2);
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x)
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    QCOMPARE(two.pixel(2 * x + dx, 2 * y + dy), one.pixel(x, y));
    // At ratio 1 the painted control equals Picture() exactly, so what the other tests read from
    // Picture() is also what appears on screen.
    QCOMPARE(renderAt(control, 1), one);
}

// The width is the digit count times the cell width and the height is that of the cell: 15 digits
// of 13 give 195, and 4 digits of 19 give 76.
void TestTavDegit::sizes_data()
{
    QTest::addColumn<int>("degitSize");
    QTest::addColumn<int>("keta");
    QTest::addColumn<QSize>("size");
    QTest::newRow("fare cell") << 0 << 4 << QSize(52, 20);
    QTest::newRow("clock pair") << 0 << 2 << QSize(26, 20);
    QTest::newRow("size 1") << 1 << 4 << QSize(68, 26);
    QTest::newRow("size 2") << 2 << 4 << QSize(76, 29);
    QTest::newRow("size 3") << 3 << 4 << QSize(44, 15);
    QTest::newRow("15 digits") << 0 << 15 << QSize(195, 20);
    QTest::newRow("1 digit, size 2") << 2 << 1 << QSize(19, 29);
}

void TestTavDegit::sizes()
{
    QFETCH(int, degitSize);
    QFETCH(int, keta);
    QFETCH(QSize, size);
    // Either order of the two setters ends at the same size.
    Tav_Degit a;
    // Each setter has to work out the whole size from both properties, or the control set in the
    // other order would keep a stale width.
    a.SetDegitSize(qint16(degitSize));
    a.SetKeta(qint16(keta));
    Tav_Degit b;
    b.SetKeta(qint16(keta));
    b.SetDegitSize(qint16(degitSize));
    for (Tav_Degit* control : {&a, &b}) {
        QCOMPARE(control->size(), size);
        QCOMPARE(control->Picture().size(), size);
    }
}

// Accepted counts are 1 to 15. Anything outside becomes the default 4 and is not moved to the
// nearer limit, so 16 gives 4 and not 15.
void TestTavDegit::ketaRule_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("stored");
    QTest::newRow("0") << 0 << 4;
    QTest::newRow("16") << 16 << 4;
    QTest::newRow("-1") << -1 << 4;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("7") << 7 << 7;
    QTest::newRow("15") << 15 << 15;
}

void TestTavDegit::ketaRule()
{
    QFETCH(int, given);
    QFETCH(int, stored);
    Tav_Degit control;
    // Starting from 7 shows that a rejected count becomes 4 and does not just leave the earlier
    // value in place.
    control.SetKeta(7);
    control.SetKeta(qint16(given));
    QCOMPARE(control.Keta(), qint16(stored));
    QCOMPARE(control.size(), QSize(13 * stored, 20));
}

// Values outside 0 to 3 fall back to size 0, and the control must take on the size of the stored
// value, not of the one given.
void TestTavDegit::degitSizeRule_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QSize>("size");
    QTest::newRow("0") << 0 << 0 << QSize(52, 20);
    QTest::newRow("1") << 1 << 1 << QSize(68, 26);
    QTest::newRow("2") << 2 << 2 << QSize(76, 29);
    QTest::newRow("3") << 3 << 3 << QSize(44, 15);
    QTest::newRow("4") << 4 << 0 << QSize(52, 20);
    QTest::newRow("-1") << -1 << 0 << QSize(52, 20);
}

void TestTavDegit::degitSizeRule()
{
    QFETCH(int, given);
    QFETCH(int, stored);
    QFETCH(QSize, size);
    Tav_Degit control;
    // Starts from a size other than 0, since otherwise a call that did nothing would pass the rows
    // that expect 0.
    control.SetDegitSize(2);
    control.SetDegitSize(qint16(given));
    QCOMPARE(control.DegitSize(), qint16(stored));
    QCOMPARE(control.size(), size);
}

// Unlike the size, the style has no range rule: even 7 and -3 read back unchanged.
void TestTavDegit::degitStyleKeptAsGiven()
{
    Tav_Degit control;
    for (qint16 style : {qint16(1), qint16(2), qint16(7), qint16(-3), qint16(0)}) {
        control.SetDegitStyle(style);
        QCOMPARE(control.DegitStyle(), style);
    }
}

// Only the upper end is limited: above 3 the mode becomes 0, while negative values stay.
// DisplayText has to handle those, and shows a zero for them.
void TestTavDegit::zeroModeRule_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("stored");
    QTest::newRow("3") << 3 << 3;
    QTest::newRow("4") << 4 << 0;
    QTest::newRow("100") << 100 << 0;
    QTest::newRow("-1 kept") << -1 << -1;
    QTest::newRow("-20 kept") << -20 << -20;
}

void TestTavDegit::zeroModeRule()
{
    QFETCH(int, given);
    QFETCH(int, stored);
    Tav_Degit control;
    control.SetZeroMode(2);
    control.SetZeroMode(qint16(given));
    QCOMPARE(control.ZeroMode(), qint16(stored));
}

// The shift is moved into the range 0 to digit count minus 1, so at least one position is left for
// the value: 4 on 4 digits becomes 3, and a one-digit control cannot shift at all.
void TestTavDegit::shiftRule_data()
{
    QTest::addColumn<int>("keta");
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("stored");
    QTest::newRow("equal to keta") << 4 << 4 << 3;
    QTest::newRow("far above") << 4 << 100 << 3;
    QTest::newRow("below 0") << 4 << -3 << 0;
    QTest::newRow("in range") << 4 << 2 << 2;
    QTest::newRow("one digit") << 1 << 1 << 0;
    QTest::newRow("two digits") << 2 << 3 << 1;
}

void TestTavDegit::shiftRule()
{
    QFETCH(int, keta);
    QFETCH(int, given);
    QFETCH(int, stored);
    Tav_Degit control;
    // Has to come before SetShift, because the limit is taken from the count set here.
    control.SetKeta(qint16(keta));
    control.SetShift(qint16(given));
    QCOMPARE(control.Shift(), qint16(stored));
    // Only the digit count at the moment of setting counts.
    control.SetKeta(15);
    QCOMPARE(control.Shift(), qint16(stored));
}

// The upper limit is the digit count itself, one more than for the shift, since all positions may
// be filled. Negative values are kept and not raised to 0; DisplayText then fills nothing.
void TestTavDegit::fillZeroRule_data()
{
    QTest::addColumn<int>("keta");
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("stored");
    QTest::newRow("above keta") << 4 << 5 << 4;
    QTest::newRow("equal to keta") << 4 << 4 << 4;
    QTest::newRow("in range") << 4 << 3 << 3;
    QTest::newRow("negative kept") << 4 << -2 << -2;
    QTest::newRow("two digits") << 2 << 3 << 2;
}

void TestTavDegit::fillZeroRule()
{
    QFETCH(int, keta);
    QFETCH(int, given);
    QFETCH(int, stored);
    Tav_Degit control;
    control.SetKeta(qint16(keta));
    control.SetFillZero(qint16(given));
    QCOMPARE(control.FillZero(), qint16(stored));
    // A larger count later does not bring back the value first asked for: 5 cut down to 4 stays 4.
    control.SetKeta(15);
    QCOMPARE(control.FillZero(), qint16(stored));
}

// The names in the first column choose the setter inside the test. A name other than ZeroMode or
// Shift ends up at SetFillZero.
void TestTavDegit::formatTakesEffectAtNextRedraw_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("ZeroMode") << QStringLiteral("ZeroMode") << QStringLiteral("    ") << QStringLiteral("   0");
    QTest::newRow("Shift") << QStringLiteral("Shift") << QStringLiteral("   7") << QStringLiteral(" 7  ");
    QTest::newRow("FillZero") << QStringLiteral("FillZero") << QStringLiteral("   7") << QStringLiteral(" 007");
}

void TestTavDegit::formatTakesEffectAtNextRedraw()
{
    QFETCH(QString, property);
    QFETCH(QString, before);
    QFETCH(QString, after);
    Tav_Degit control;
    useTestColours(control);
    // The zero mode shows only on a zero, so that row needs 0; shift and fill need a digit that is
    // lit in either state.
    control.SetValue(property == QStringLiteral("ZeroMode") ? 0 : 7);
    const QImage drawn = control.Picture();
    QCOMPARE(readDigits(drawn, 0), before);
    if (property == QStringLiteral("ZeroMode"))
        control.SetZeroMode(1);
    else if (property == QStringLiteral("Shift"))
        control.SetShift(2);
    else
        control.SetFillZero(3);
    // The setter has stored the new format, yet the picture must still be the old one.
    QCOMPARE(control.Picture(), drawn);
    // Assigning the value it already has still redraws. Skipping the redraw for an equal value
    // would leave callers no such way to apply a new format.
    control.SetValue(control.Value());
    QCOMPARE(readDigits(control.Picture(), 0), after);
}

// Each colour setter must redraw by itself, so no value is set between a change and its check. The
// value 1 lights b and c only, which gives one lit and one dark segment to look at.
void TestTavDegit::coloursRedraw()
{
    Tav_Degit control;
    useTestColours(control);
    control.SetValue(1);
    // The last of four digits starts at 3 times 13, which is 39, so b lies at (49, 5) and a at
    // (45, 1).
    const QPoint litPoint = kSegmentPoints[0].at[1] + QPoint(39, 0);   // b of the last digit
    const QPoint darkPoint = kSegmentPoints[0].at[0] + QPoint(39, 0);  // a of the last digit
    // The byte order becomes visible here: 0x0000FF must come out as pure red, and 0xFF0000
    // further down as pure blue.
    control.SetDegitForeColor(0x0000FF);
    QCOMPARE(control.Picture().pixel(litPoint), qRgb(255, 0, 0));
    control.SetBaseForeColor(0x00FF00);
    QCOMPARE(control.Picture().pixel(darkPoint), qRgb(0, 255, 0));
    control.SetBackColor(0xFF0000);
    QCOMPARE(control.Picture().pixel(0, 0), qRgb(0, 0, 255));
}

// Each row holds a function that makes one visible change. The test applies it to several
// controls, so it must set fixed values and give the same result when run twice.
void TestTavDegit::sameLookIsDrawnOnceAnyChangeAnew_data()
{
    QTest::addColumn<std::function<void(Tav_Degit&)>>("change");
    QTest::newRow("value") << std::function<void(Tav_Degit&)>([](Tav_Degit& c) { c.SetValue(43); });
    QTest::newRow("keta") << std::function<void(Tav_Degit&)>([](Tav_Degit& c) { c.SetKeta(5); });
    QTest::newRow("size") << std::function<void(Tav_Degit&)>([](Tav_Degit& c) { c.SetDegitSize(2); });
    QTest::newRow("style") << std::function<void(Tav_Degit&)>([](Tav_Degit& c) { c.SetDegitStyle(1); });
    QTest::newRow("unlit colour") << std::function<void(Tav_Degit&)>(
        [](Tav_Degit& c) { c.SetBaseForeColor(0x404040); });
    QTest::newRow("lit colour") << std::function<void(Tav_Degit&)>([](Tav_Degit& c) { c.SetDegitForeColor(0x00FF00); });
    QTest::newRow("background") << std::function<void(Tav_Degit&)>([](Tav_Degit& c) { c.SetBackColor(0x101010); });
    // The mode alone would change nothing: its setter does not redraw, and 42 looks the same in
    // any mode. Setting 0 afterwards does both.
    QTest::newRow("zero mode") << std::function<void(Tav_Degit&)>([](Tav_Degit& c) {
        c.SetZeroMode(1);
        c.SetValue(0);
    });
}

void TestTavDegit::sameLookIsDrawnOnceAnyChangeAnew()
{
    QFETCH(std::function<void(Tav_Degit&)>, change);
    // Controls that look the same share one drawing.
    Tav_Degit first;
    Tav_Degit same;
    for (Tav_Degit* c : {&first, &same}) {
        useTestColours(*c);
        c->SetValue(42);
    }
    QCOMPARE(same.Picture(), first.Picture());
    // Equal addresses mean that both pictures use the same pixel memory, not merely equal pixels.
    // constBits() is needed because bits() would make a private copy first.
    QCOMPARE(same.Picture().constBits(), first.Picture().constBits());

    // A change of anything the picture shows draws it anew, the same as a
    // control that had it from the start.
    change(same);
    Tav_Degit fresh;
    // The change is applied before and after the test colours: the first call makes it part of the
    // starting state, the second restores a colour that useTestColours has just overwritten.
    change(fresh);
    useTestColours(fresh);
    change(fresh);
    // Brings over the value, 42 in most rows, and redraws last, so that the zero mode is in effect
    // too.
    fresh.SetValue(same.Value());
    // The shared drawing must not have been altered in place, or the first control would have
    // changed along with the second.
    QVERIFY(same.Picture() != first.Picture());
    QCOMPARE(same.Picture(), fresh.Picture());
}

// Lighting all segments ignores the format: with shift 2 an ordinary value would leave two digits
// dark. The value itself becomes the text 8888, while shift, fill and zero mode are kept.
void TestTavDegit::resetDegitLit()
{
    Tav_Degit control;
    useTestColours(control);
    control.SetShift(2);
    control.SetFillZero(3);
    control.SetZeroMode(1);
    control.SetValue(5);
    control.ResetDegit(true);
    QCOMPARE(readDigits(control.Picture(), 0), QStringLiteral("8888"));
    QCOMPARE(control.Value(), QVariant(QStringLiteral("8888")));
    QCOMPARE(control.Shift(), qint16(2));
    QCOMPARE(control.FillZero(), qint16(3));
    QCOMPARE(control.ZeroMode(), qint16(1));
    // The kept format applies again to the next value: 5 is filled to 005, shifted to "005  " and
    // cut to "05  ".
    control.SetValue(5);
    QCOMPARE(readDigits(control.Picture(), 0), QStringLiteral("05  "));

    Tav_Degit pair;
    useTestColours(pair);
    pair.SetKeta(2);
    pair.ResetDegit(true);
    QCOMPARE(readDigits(pair.Picture(), 0), QStringLiteral("88"));
}

// Modes 1 and 3 show an empty value as 0, so blanking must work regardless of the mode and still
// leave the mode as it was.
void TestTavDegit::resetDegitBlank()
{
    for (qint16 mode : {qint16(0), qint16(1), qint16(2), qint16(3)}) {
        Tav_Degit control;
        useTestColours(control);
        control.SetZeroMode(mode);
        control.SetValue(1234);
        control.ResetDegit(false);
        QCOMPARE(readDigits(control.Picture(), 0), QStringLiteral("    "));
        QCOMPARE(control.ZeroMode(), mode);
    }
}

// In the default mode 0, minute zero leaves both digits dark and minute 5 has no leading zero.
// Showing 05 takes a fill of 2, as the clock minutes row of litDigits_data has it.
void TestTavDegit::clockPairShowsMinuteZeroBlank()
{
    Tav_Degit minutes;
    useTestColours(minutes);
    minutes.SetKeta(2);
    minutes.SetValue(0);
    QCOMPARE(readDigits(minutes.Picture(), 0), QStringLiteral("  "));
    minutes.SetValue(5);
    QCOMPARE(readDigits(minutes.Picture(), 0), QStringLiteral(" 5"));
}

// A setter marks and signals its property even when the value does not change: 4 digits and size 0
// are already the defaults.
void TestTavDegit::settersMarkChanged()
{
    Tav_Degit control;
    QSignalSpy spy(&control, &Tav_Degit::PropertyChanged);
    control.SetValue(1);
    control.SetKeta(4);
    control.SetDegitSize(0);
    control.SetDegitStyle(1);
    control.SetZeroMode(1);
    control.SetShift(1);
    control.SetFillZero(1);
    control.SetBaseForeColor(1);
    control.SetDegitForeColor(1);
    control.SetBackColor(1);
    control.SetUserSet(false);
    const QSet<QString> all{
        QStringLiteral("Value"),      QStringLiteral("Keta"),          QStringLiteral("DegitSize"),
        QStringLiteral("DegitStyle"), QStringLiteral("ZeroMode"),      QStringLiteral("Shift"),
        QStringLiteral("FillZero"),   QStringLiteral("BaseForeColor"), QStringLiteral("DegitForeColor"),
        QStringLiteral("BackColor"),  QStringLiteral("UserSet")};
    QCOMPARE(control.ChangedProperties(), all);
    // Eleven calls, eleven signals. SetKeta and SetDegitSize must not announce anything further
    // for the resizing they may cause.
    QCOMPARE(spy.count(), 11);
    // The signal carries the property's name as its first argument.
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("Value"));
    control.ClearChanged();
    QVERIFY(control.ChangedProperties().isEmpty());
}

// What gets written depends on the comparison with the default and not on the change marks, since
// all three properties here have been marked by their setters.
void TestTavDegit::writeLeavesOutDefaults()
{
    Tav_Degit control;
    control.SetKeta(4);
    // A floating-point zero equals the default integer 0, so it is left out despite the different
    // type.
    control.SetValue(0.0);
    control.SetBackColor(0x808080);
    QVariantMap bag;
    control.WriteProperties(bag);
    QVERIFY2(bag.isEmpty(), qPrintable(QStringList(bag.keys()).join(u',')));
}

void TestTavDegit::writeStoresChangedValues()
{
    Tav_Degit control;
    // Text 0 must be kept apart from the number: taken as equal to the default, it would be
    // dropped from the bag and come back as a number.
    control.SetValue(QStringLiteral("0"));  // the text, not the number 0
    control.SetKeta(2);
    control.SetDegitStyle(1);
    control.SetZeroMode(-1);
    control.SetFillZero(2);
    control.SetDegitForeColor(0x0080FF);
    control.SetUserSet(false);
    QVariantMap bag;
    control.WriteProperties(bag);
    // Exactly the seven properties set above. DegitSize, Shift, BaseForeColor and BackColor still
    // have their defaults and must be absent.
    QCOMPARE(bag.size(), 7);
    QCOMPARE(bag.value(QStringLiteral("Value")), QVariant(QStringLiteral("0")));
    QCOMPARE(bag.value(QStringLiteral("Keta")).toInt(), 2);
    QCOMPARE(bag.value(QStringLiteral("DegitStyle")).toInt(), 1);
    QCOMPARE(bag.value(QStringLiteral("ZeroMode")).toInt(), -1);
    QCOMPARE(bag.value(QStringLiteral("FillZero")).toInt(), 2);
    QCOMPARE(bag.value(QStringLiteral("DegitForeColor")).toUInt(), 0x0080FFu);
    QCOMPARE(bag.value(QStringLiteral("UserSet")).toBool(), false);
}

// Loading bypasses the rules of the setters: mode 7 is not reset to 0, and shift 9 and fill 12
// exceed the 3 digits but stay. The size is still recalculated, 3 times 19 wide and 29 high.
void TestTavDegit::readTakesValuesAsTheyAre()
{
    Tav_Degit control;
    // Marks Value as changed, so the empty set checked after loading shows that ReadProperties
    // clears earlier marks as well as adding none.
    control.SetValue(3);
    const QVariantMap bag{
        {QStringLiteral("Keta"), 3},
        {QStringLiteral("DegitSize"), 2},
        {QStringLiteral("ZeroMode"), 7},
        {QStringLiteral("Shift"), 9},
        {QStringLiteral("FillZero"), 12},
        {QStringLiteral("DegitStyle"), 5},
        {QStringLiteral("Value"), QStringLiteral("42")},
    };
    control.ReadProperties(bag);
    QCOMPARE(control.Keta(), qint16(3));
    QCOMPARE(control.DegitSize(), qint16(2));
    QCOMPARE(control.ZeroMode(), qint16(7));  // no setter rule
    QCOMPARE(control.Shift(), qint16(9));
    QCOMPARE(control.FillZero(), qint16(12));
    QCOMPARE(control.DegitStyle(), qint16(5));
    QCOMPARE(control.Value(), QVariant(QStringLiteral("42")));
    QCOMPARE(control.size(), QSize(57, 29));
    QVERIFY(control.ChangedProperties().isEmpty());

    Tav_Degit wide;
    // SetKeta would have turned 20 into 4.
    wide.ReadProperties({{QStringLiteral("Keta"), 20}});
    QCOMPARE(wide.Keta(), qint16(20));
}

// Loading discards the old drawing and leaves a plain area in the loaded background colour,
// without even unlit segments. The digits come with the first setter that redraws.
void TestTavDegit::readShowsBackgroundUntilRedraw()
{
    Tav_Degit control;
    // Gives the control lit digits beforehand, so the plain background afterwards must be the work
    // of ReadProperties.
    control.SetValue(1234);
    const QVariantMap bag{
        {QStringLiteral("Value"), 88},
        {QStringLiteral("BackColor"), kBack},
        {QStringLiteral("BaseForeColor"), kUnlit},
        {QStringLiteral("DegitForeColor"), kLit},
    };
    control.ReadProperties(bag);
    QCOMPARE(coloursOf(control.Picture()), QSet<QRgb>{ColorRef::ToQRgb(kBack)});
    control.SetUserSet(true);  // does not redraw
    QCOMPARE(coloursOf(control.Picture()), QSet<QRgb>{ColorRef::ToQRgb(kBack)});
    // Style 0 is already in force, so the redraw comes from the call itself and not from a changed
    // value.
    control.SetDegitStyle(0);  // redraws
    QCOMPARE(readDigits(control.Picture(), 0), QStringLiteral("  88"));
}

// Reading an empty bag resets the control instead of leaving missing properties alone.
// WriteProperties depends on this, because it leaves out values equal to their defaults.
void TestTavDegit::readMissingKeysTakeDefaults()
{
    Tav_Degit control;
    control.SetValue(5);
    control.SetKeta(2);
    control.SetZeroMode(3);
    control.SetBackColor(0x123456);
    control.SetUserSet(false);
    control.ReadProperties({});
    QCOMPARE(control.Value(), QVariant(0));
    QCOMPARE(control.Keta(), qint16(4));
    QCOMPARE(control.ZeroMode(), qint16(0));
    QCOMPARE(control.BackColor(), 0x808080u);
    QCOMPARE(control.UserSet(), true);
    QCOMPARE(control.size(), QSize(52, 20));
    QCOMPARE(coloursOf(control.Picture()), QSet<QRgb>{qRgb(128, 128, 128)});
}

// All eleven properties get values other than their defaults; one left at its default would be
// missing from the bag and so not tested.
void TestTavDegit::writeReadRoundTrip()
{
    Tav_Degit source;
    source.SetKeta(6);
    source.SetDegitSize(1);
    source.SetDegitStyle(2);
    source.SetZeroMode(2);
    source.SetShift(1);
    source.SetFillZero(3);
    source.SetBaseForeColor(0x101010);
    source.SetDegitForeColor(0x2030F0);
    source.SetBackColor(0x000000);
    source.SetUserSet(false);
    // Set last, so that the source's picture includes the format: -1 in mode 2 becomes 0, is
    // filled to 000 and moved one place, giving "  000 " on six digits.
    source.SetValue(-1);
    QVariantMap bag;
    source.WriteProperties(bag);

    Tav_Degit copy;
    copy.ReadProperties(bag);
    QVariantMap again;
    copy.WriteProperties(again);
    QCOMPARE(again, bag);
    // After loading, the copy shows only its background, so it needs a redraw before the pictures
    // can be compared.
    copy.SetValue(copy.Value());
    QCOMPARE(copy.Picture(), source.Picture());
}

void TestTavDegit::showSetDlgAccepted()
{
    Tav_Degit control;
    useTestColours(control);
    control.SetZeroMode(0);
    control.SetShift(0);
    control.SetFillZero(0);
    control.SetValue(0);
    // Clears the marks left by the setters above, so that the check after the dialog covers the
    // dialog alone.
    control.ClearChanged();
    QWidget* owner = nullptr;
    // Starts at a value the spin box is not expected to report, so the check also fails if the
    // function below never runs.
    int shiftMaximum = -1;
    // The function stands in for the user when the control runs its dialog, and its return value
    // serves as the dialog's result. The runner has to be in place before ShowSetDlg is called and
    // stay alive during it.
    DialogRunner::Scoped runner([&](QDialog& d) {
        // The cast is unchecked and holds only while ShowSetDlg opens a Dlg100.
        auto& dialog = static_cast<Dlg100&>(d);
        owner = dialog.parentWidget();
        shiftMaximum = dialog.shiftBox()->maximum();
        // Showing the dialog lays out its buttons, so the simulated clicks land on them.
        dialog.show();
        QTest::mouseClick(dialog.zeroModeButton(3), Qt::LeftButton);
        dialog.shiftBox()->setValue(1);
        dialog.fillZeroBox()->setValue(2);
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        return dialog.result();
    });
    QCOMPARE(control.ShowSetDlg(), 1);
    QCOMPARE(owner, &control);
    // The largest shift on offer is the digit count minus one, 4 - 1 = 3, the same limit SetShift
    // applies.
    QCOMPARE(shiftMaximum, 3);
    QCOMPARE(control.ZeroMode(), qint16(3));
    QCOMPARE(control.Shift(), qint16(1));
    QCOMPARE(control.FillZero(), qint16(2));
    // Copied back as they are, not through the setters: nothing is marked.
    QVERIFY(control.ChangedProperties().isEmpty());
    // Redrawn with the new format: 0 shown as 00, one place to the left.
    QCOMPARE(readDigits(control.Picture(), 0), QStringLiteral(" 00 "));
}

// Choices made in the dialog must stay there until it is accepted. The ones made here would be
// visible if they leaked out: mode 1 with fill 4 and the shift of 1 would turn 7 into "007 ".
void TestTavDegit::showSetDlgCancelled()
{
    Tav_Degit control;
    useTestColours(control);
    control.SetZeroMode(2);
    control.SetShift(1);
    control.SetFillZero(0);
    control.SetValue(7);
    DialogRunner::Scoped runner([](QDialog& d) {
        auto& dialog = static_cast<Dlg100&>(d);
        dialog.show();
        QTest::mouseClick(dialog.zeroModeButton(1), Qt::LeftButton);
        dialog.fillZeroBox()->setValue(4);
        QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
        return dialog.result();
    });
    // ShowSetDlg passes on the dialog's result, 0 for a cancelled dialog and 1 for an accepted
    // one.
    QCOMPARE(control.ShowSetDlg(), 0);
    QCOMPARE(control.ZeroMode(), qint16(2));
    QCOMPARE(control.Shift(), qint16(1));
    QCOMPARE(control.FillZero(), qint16(0));
    QCOMPARE(readDigits(control.Picture(), 0), QStringLiteral("  7 "));
}

// Only the left button counts: the second double click, made with the right one, must leave the
// number of signals at 1. The point (20, 10) lies within the default 52x20 control.
void TestTavDegit::doubleClick()
{
    Tav_Degit control;
    control.show();
    QSignalSpy spy(&control, &Tav_Degit::DblClick);
    QTest::mouseDClick(&control, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    QCOMPARE(spy.count(), 1);
    QTest::mouseDClick(&control, Qt::RightButton, Qt::NoModifier, QPoint(20, 10));
    QCOMPARE(spy.count(), 1);
}

// Compares pointers: hwnd() has to return the control itself, not a child or a parent.
void TestTavDegit::hwndIsTheControl()
{
    Tav_Degit control;
    QCOMPARE(control.hwnd(), &control);
}

// Supplies main() with the application object that widgets and fonts need. The include after it
// brings in the generated meta-object code, which a Q_OBJECT class defined in a .cpp file needs
// there, after the class.
QTEST_MAIN(TestTavDegit)
#include "tst_tav_degit.moc"
