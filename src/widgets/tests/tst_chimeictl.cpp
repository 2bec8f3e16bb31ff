/*
 * Checks the stop-name strip widget by comparing the images it holds, pixel by pixel, with images
 * built from separately rendered dot patterns. Most drawing tests follow one path: install a fake
 * clock, set properties, call SetChimei, then compare StripImage() with ExpectedStrip() and
 * sometimes Picture() with ExpectedPicture(). Order matters there, because colours, faces and the
 * prefix mode are used when a name is drawn, so they must be set before the SetChimei call that is
 * to show them; a back colour acts at once and erases the name. The fake clock also counts the
 * yields to the event loop and runs hooks inside them, which is how the last tests re-enter or
 * delete the widget in the middle of a call.
 */
#include "ChimeiCtl_DX.h"
#include "ChimeiTestHelpers.h"
#include "Cp932.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

// The widget's colours have red in the low byte, while image pixels are QRgb, so these go through
// Rgb() before a comparison. 0x00BEFF, for instance, becomes red 0xFF, green 0xBE, blue 0.
const quint32 kFore = ChimeiCtl_DX::kDefaultForeColor;
const quint32 kBack = ChimeiCtl_DX::kDefaultBackColor;
const quint32 kTsugi = ChimeiCtl_DX::kDefaultTsugiwaColor;

// Builds the expected cells of a name, taking the character at index k for the x at index k. The
// number of cells comes from xs, so a name longer than xs loses its tail. One cell takes one
// UTF-16 unit, so this suits only names in which a character is one unit.
QList<ExpectedCell> NameCells(const QString& name, const QList<int>& xs, quint32 color = kFore,
                              GlyphFace face = GlyphFace::Gothic)
{
    QList<ExpectedCell> cells;
    for (qsizetype k = 0; k < xs.size(); ++k)
        cells.append({Pattern(name.mid(k, 1), face), xs.at(k), color});
    return cells;
}

// Builds the two expected prefix cells at x = 0 and x = 54, next to each other because 18 dots at
// a pitch of 3 make a cell 54 pixels wide. It does not handle mode 0, which would come out like
// mode 2, so callers leave the call out when no prefix is expected.
QList<ExpectedCell> PrefixCells(int tsugiwaMode, GlyphFace tsugiFace = GlyphFace::Gothic,
                                GlyphFace haFace = GlyphFace::Gothic, bool bold = false, quint32 color = kTsugi)
{
    // Mode 1 draws "は" at 16 pixels instead of 19 and starts it 4 dots lower, which is 12 pixels
    // down on the strip. "次" keeps its full size in both modes.
    const bool small = tsugiwaMode == 1;
    return {{Pattern(QStringLiteral("次"), tsugiFace, bold), 0, color},
            {Pattern(QStringLiteral("は"), haFace, bold, small ? 16 : 19, small ? 4 : 0), 54, color}};
}

}  // namespace

// The class has no members to carry state, and the test functions create their own widgets, so
// they do not depend on the order they run in. A slot whose name ends in _data fills the table for
// the slot it is named after, which then runs once per row.
class TestChimeiCtl : public QObject {
    Q_OBJECT
private slots:
    void defaults();
    void setterRules_data();
    void setterRules();
    void settersMarkChanged();
    void writePropertiesLeavesOutDefaults();
    void readPropertiesTakesValuesAsTheyAre();
    void propertiesRoundTrip();

    void layoutRows_data();
    void layoutRows();
    void knownDotsOnThePicture();
    void emptyNameClears();
    void oneByteNameIsOneCell();
    void threeByteNameIsTwoCells();
    void mixedNameIsCutIntoWholeCharacters();
    void notInCodePage932();
    void prefixModesAndFaces_data();
    void prefixModesAndFaces();
    void prefixBoldApartFromNameBold();
    void loadedTsugiwaModeOutOfRangeStillDrawsPrefix();
    void prefixOffUsesLayoutWithoutPrefix();
    void tsugiwaColorTakesEffectWithTheNextName();
    void fontRules_data();
    void fontRules();
    void verticalFormsDrawnHorizontally_data();
    void verticalFormsDrawnHorizontally();
    void rasterEdgeNeverLights();
    void backColorErasesStripAndFrame();
    void foreColorKeepsDotsAlreadyDrawn();
    void paintShowsThePicture();
    void crispAtDoubleDensity();
    void glyphsAreRenderedOncePerCharacter();
    void veryLongNameDraws();
    void longNameIsConvertedOnce();

    void setChimeiYields();
    void latestSetChimeiWins_data();
    void latestSetChimeiWins();
    void widgetDeletedDuringTheYield_data();
    void widgetDeletedDuringTheYield();
};

// Pins the state of a new widget, which is also what WriteProperties leaves out and ReadProperties
// falls back to. Changing a default here therefore changes what stored property bags mean.
void TestChimeiCtl::defaults()
{
    ChimeiCtl_DX w;
    QCOMPARE(w.size(), QSize(432, 56));
    QCOMPARE(w.BackColor(), 0x808080u);
    QCOMPARE(w.ForeColor(), 0x00BEFFu);
    QCOMPARE(w.FontMode(), qint16(0));
    QCOMPARE(w.FontBold(), false);
    QCOMPARE(w.Mode(), qint16(0));
    QCOMPARE(w.Appearance(), qint16(1));
    QCOMPARE(w.TsugiwaMode(), qint16(0));
    QCOMPARE(w.TsugiwaColor(), 0x79B9FFu);
    QCOMPARE(w.TsugiwaFontMode(), qint16(0));
    QCOMPARE(w.TsugiwaBold(), false);
    QCOMPARE(w.Speed(), qint16(5));
    QCOMPARE(w.ScrollStartWait(), 1500);
    QCOMPARE(w.StripLeft(), 0);
    QCOMPARE(w.StripImage().size(), QSize(432, 56));
    // The picture must be filled with the back colour from construction on, before a name or
    // property has been set.
    QVERIFY(AllPixels(w.Picture(), Rgb(0x808080)));
}

// Rows give the value passed in and the value the getter must return. Only TsugiwaMode has a range
// rule, 0 to 2 with anything else becoming 0; the other properties keep negative and large values
// unchanged.
void TestChimeiCtl::setterRules_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");
    QTest::newRow("TsugiwaMode 1") << "TsugiwaMode" << 1 << 1;
    QTest::newRow("TsugiwaMode 2") << "TsugiwaMode" << 2 << 2;
    QTest::newRow("TsugiwaMode 3 -> 0") << "TsugiwaMode" << 3 << 0;
    QTest::newRow("TsugiwaMode -1 -> 0") << "TsugiwaMode" << -1 << 0;
    QTest::newRow("FontMode as given") << "FontMode" << 7 << 7;
    QTest::newRow("FontMode -1") << "FontMode" << -1 << -1;
    QTest::newRow("TsugiwaFontMode as given") << "TsugiwaFontMode" << -1 << -1;
    QTest::newRow("Mode as given") << "Mode" << 99 << 99;
    QTest::newRow("Speed as given") << "Speed" << 2000 << 2000;
    QTest::newRow("Speed negative kept") << "Speed" << -5 << -5;
    QTest::newRow("ScrollStartWait as given") << "ScrollStartWait" << 3000 << 3000;
}

void TestChimeiCtl::setterRules()
{
    QFETCH(QString, property);
    QFETCH(int, value);
    QFETCH(int, stored);
    ChimeiCtl_DX w;
    // Stays 0 when no branch below matches, so a row for another property needs a branch of its
    // own to test anything.
    int actual = 0;
    if (property == u"TsugiwaMode") {
        w.SetTsugiwaMode(qint16(value));
        actual = w.TsugiwaMode();
    } else if (property == u"FontMode") {
        w.SetFontMode(qint16(value));
        actual = w.FontMode();
    } else if (property == u"TsugiwaFontMode") {
        w.SetTsugiwaFontMode(qint16(value));
        actual = w.TsugiwaFontMode();
    } else if (property == u"Mode") {
        w.SetMode(qint16(value));
        actual = w.Mode();
    } else if (property == u"Speed") {
        w.SetSpeed(qint16(value));
        actual = w.Speed();
    } else if (property == u"ScrollStartWait") {
        w.SetScrollStartWait(value);
        actual = w.ScrollStartWait();
    }
    QCOMPARE(actual, stored);
}

// Calls the setters once each and expects one signal per call, in call order. The keys list
// further down must therefore stay in the same order as the calls.
void TestChimeiCtl::settersMarkChanged()
{
    ChimeiCtl_DX w;
    QSignalSpy spy(&w, &ChimeiCtl_DX::PropertyChanged);
    w.SetBackColor(0x404040);
    w.SetForeColor(0x80C0FF);
    w.SetFontMode(2);
    w.SetFontBold(true);
    w.SetMode(1);
    w.SetAppearance(0);
    // 7 is stored as 0, which is the value already held, so this call changes nothing that can be
    // read back. The signal is still expected, so a setter must not return early on an equal
    // value.
    w.SetTsugiwaMode(7);  // replaced, still marked
    w.SetTsugiwaColor(0xFFFF);
    w.SetTsugiwaFontMode(1);
    w.SetTsugiwaBold(true);
    w.SetSpeed(200);
    w.SetScrollStartWait(0);
    const QStringList keys = {"BackColor",  "ForeColor",      "FontMode",     "FontBold",        "Mode",
                              "Appearance", "TsugiwaMode",    "TsugiwaColor", "TsugiwaFontMode", "TsugiwaBold",
                              "Speed",      "ScrollStartWait"};
    // Comparing the count first keeps the indexed reads below within the recorded signals, as
    // QCOMPARE leaves the function on a mismatch.
    QCOMPARE(spy.count(), keys.size());
    for (qsizetype k = 0; k < keys.size(); ++k)
        QCOMPARE(spy.at(k).at(0).toString(), keys.at(k));
    QCOMPARE(w.ChangedProperties(), QSet<QString>(keys.begin(), keys.end()));
    w.ClearChanged();
    QVERIFY(w.ChangedProperties().isEmpty());
}

// What is written depends on the current value compared with its default, not on whether a setter
// ran. ScrollStartWait shows this: it is set here, but to 1500, and must be missing from the bag.
void TestChimeiCtl::writePropertiesLeavesOutDefaults()
{
    ChimeiCtl_DX w;
    QVariantMap bag;
    w.WriteProperties(bag);
    QVERIFY(bag.isEmpty());

    w.SetBackColor(0x404040);
    w.SetTsugiwaMode(1);
    w.SetSpeed(200);
    w.SetScrollStartWait(1500);  // the default: not stored
    w.SetFontBold(true);
    w.WriteProperties(bag);
    // QVariantMap returns its keys sorted, so the expected list is alphabetical and not in the
    // order of the setter calls.
    QCOMPARE(bag.keys(), QStringList({"BackColor", "FontBold", "Speed", "TsugiwaMode"}));
    QCOMPARE(bag.value("BackColor").toUInt(), 0x404040u);
    QCOMPARE(bag.value("FontBold").toBool(), true);
    QCOMPARE(bag.value("Speed").toInt(), 200);
    QCOMPARE(bag.value("TsugiwaMode").toInt(), 1);

    w.SetSpeed(5);
    // A fresh map is needed because the first one still holds Speed as 200 from the earlier write,
    // which would hide whether the property was left out this time.
    QVariantMap again;
    w.WriteProperties(again);
    QVERIFY(!again.contains("Speed"));
}

// Loading differs from setting in three ways tested here: no range rule, no signal or changed
// mark, and missing keys reset to their defaults.
void TestChimeiCtl::readPropertiesTakesValuesAsTheyAre()
{
    ChimeiCtl_DX w;
    // These start away from the defaults so that the load has something to replace. Speed is
    // absent from the bag and must go from 300 back to 5.
    w.SetTsugiwaMode(2);
    w.SetSpeed(300);
    w.SetChimei(QStringLiteral("駅"));
    // The setters above have marked their keys, so the marks are cleared and the spy is created
    // only now; whatever shows up later would come from ReadProperties.
    w.ClearChanged();
    QSignalSpy spy(&w, &ChimeiCtl_DX::PropertyChanged);

    const QVariantMap bag = {{"BackColor", 0x404040u}, {"TsugiwaMode", 5}, {"FontMode", -1}, {"Appearance", 0}};
    w.ReadProperties(bag);
    QCOMPARE(w.BackColor(), 0x404040u);
    QCOMPARE(w.TsugiwaMode(), qint16(5));  // no range rule on loading
    QCOMPARE(w.FontMode(), qint16(-1));
    QCOMPARE(w.Appearance(), qint16(0));
    // Missing keys take the defaults, not the values held before.
    QCOMPARE(w.Speed(), qint16(5));
    QCOMPARE(w.ForeColor(), 0x00BEFFu);
    QCOMPARE(w.ScrollStartWait(), 1500);
    // Loading is not an edit.
    QCOMPARE(spy.count(), 0);
    QVERIFY(w.ChangedProperties().isEmpty());
    // The back colour went to strip and frame, erasing the name.
    QVERIFY(AllPixels(w.StripImage(), Rgb(0x404040)));
    QVERIFY(AllPixels(w.Picture(), Rgb(0x404040)));
}

// Gives the twelve properties values other than their defaults, so each must appear in the bag; a
// value equal to its default would be left out and bring the size below 12.
void TestChimeiCtl::propertiesRoundTrip()
{
    ChimeiCtl_DX a;
    a.SetBackColor(0x404040);
    a.SetForeColor(0x80C0FF);
    a.SetFontMode(4);
    a.SetFontBold(true);
    a.SetMode(3);
    a.SetAppearance(0);
    a.SetTsugiwaMode(1);
    a.SetTsugiwaColor(0x00FFFF);
    a.SetTsugiwaFontMode(3);
    a.SetTsugiwaBold(true);
    a.SetSpeed(1234);
    // Zero is a real setting here, since the default is 1500. It must be stored and must not be
    // taken for a missing value on loading.
    a.SetScrollStartWait(0);
    QVariantMap bag;
    a.WriteProperties(bag);
    QCOMPARE(bag.size(), 12);

    ChimeiCtl_DX b;
    b.ReadProperties(bag);
    QVariantMap again;
    b.WriteProperties(again);
    QCOMPARE(again, bag);
    QCOMPARE(b.ScrollStartWait(), 0);
    QCOMPARE(b.TsugiwaFontMode(), qint16(3));
}

// The xs column holds the left edges of the name's cells only; the prefix cells are added by the
// test. Up to eight cells, prefix included, the strip stays 432 wide and still. From nine on it is
// 54 pixels per cell, starts at 432, just past the right edge, and scrolls.
void TestChimeiCtl::layoutRows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("tsugiwaMode");
    QTest::addColumn<QList<int>>("xs");
    QTest::addColumn<int>("stripWidth");
    QTest::addColumn<int>("stripLeft");
    QTest::addColumn<bool>("scrolls");

    QTest::newRow("c1") << "駅" << 0 << QList<int>{188} << 432 << 0 << false;
    QTest::newRow("c1 prefix") << "駅" << 2 << QList<int>{242} << 432 << 0 << false;
    QTest::newRow("c2") << "本町" << 0 << QList<int>{135, 243} << 432 << 0 << false;
    QTest::newRow("c2 prefix") << "本町" << 2 << QList<int>{188, 296} << 432 << 0 << false;
    QTest::newRow("c3") << "市役所" << 0 << QList<int>{81, 189, 297} << 432 << 0 << false;
    QTest::newRow("c3 prefix") << "市役所" << 2 << QList<int>{162, 243, 324} << 432 << 0 << false;
    QTest::newRow("c4") << "中央公園" << 0 << QList<int>{67, 148, 229, 310} << 432 << 0 << false;
    QTest::newRow("c4 prefix") << "中央公園" << 2 << QList<int>{135, 207, 279, 351} << 432 << 0 << false;
    QTest::newRow("c5 系統選別中") << "系統選別中" << 0 << QList<int>{27, 108, 189, 270, 351} << 432 << 0 << false;
    QTest::newRow("c5 prefix") << "系統選別中" << 2 << QList<int>{135, 189, 243, 297, 351} << 432 << 0 << false;
    QTest::newRow("c6") << "市立病院前通" << 0 << QList<int>{21, 87, 153, 219, 285, 351} << 432 << 0 << false;
    // Six characters and two prefix cells make 8 x 54 = 432, exactly the width of the frame, so
    // this is the longest prefixed name that stands still.
    QTest::newRow("c6 prefix: eight cells, still")
        << "市立病院前通" << 2 << QList<int>{108, 162, 216, 270, 324, 378} << 432 << 0 << false;
    QTest::newRow("c7") << "東町三丁目西口" << 0 << QList<int>{18, 75, 132, 189, 246, 303, 360} << 432 << 0 << false;
    // Seven characters and two prefix cells make 9 x 54 = 486, wider than the 432 of the frame.
    // The name follows the prefix without gaps: the last cell is at 108 + 6 x 54 = 432.
    QTest::newRow("c7 prefix: nine cells scroll")
        << "東町三丁目西口" << 2 << QList<int>{108, 162, 216, 270, 324, 378, 432} << 486 << 432 << true;
    QTest::newRow("c8 fills the strip") << "県庁前広場東口南" << 0 << QList<int>{0, 54, 108, 162, 216, 270, 324, 378}
                                        << 432 << 0 << false;
    QTest::newRow("c8 prefix: ten cells scroll")
        << "県庁前広場東口南" << 2 << QList<int>{108, 162, 216, 270, 324, 378, 432, 486} << 540 << 432 << true;
    // Without a prefix the limit lies between eight and nine characters: the row above ends at 378
    // + 54 = 432, and this one needs 486.
    QTest::newRow("c9") << "県庁前広場東口南側" << 0 << QList<int>{0, 54, 108, 162, 216, 270, 324, 378, 432} << 486
                        << 432 << true;
}

// With the fake clock no time passes between SetChimei and the checks, so a scrolling strip is
// seen at its starting position.
void TestChimeiCtl::layoutRows()
{
    QFETCH(QString, name);
    QFETCH(int, tsugiwaMode);
    QFETCH(QList<int>, xs);
    QFETCH(int, stripWidth);
    QFETCH(int, stripLeft);
    QFETCH(bool, scrolls);
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetTsugiwaMode(qint16(tsugiwaMode));
    w.SetChimei(name);

    QList<ExpectedCell> cells;
    if (tsugiwaMode != 0)
        cells = PrefixCells(tsugiwaMode);
    cells += NameCells(name, xs);
    QCOMPARE(w.StripImage(), ExpectedStrip(stripWidth, kBack, cells));
    QCOMPARE(w.StripLeft(), stripLeft);
    QCOMPARE(w.IsScrolling(), scrolls);
    // For a scrolling row the strip begins at 432, the first column outside the frame, so the
    // expected picture is plain background although the strip already holds the name.
    QCOMPARE(w.Picture(), ExpectedPicture(w.StripImage(), stripLeft, kBack));
}

// States the lit pixels as numbers instead of building them with the helpers, so an error shared
// by the widget and ExpectedStrip() would still show.
void TestChimeiCtl::knownDotsOnThePicture()
{
    // "－" is one row of 13 dots, columns 3 to 15 of raster row 9; on its own
    // it sits at x = 188, and the strip is one pixel above the frame, so its
    // squares cover picture rows 26 and 27.
    ChimeiCtl_DX w;
    FakeClock clock;
    w.SetClock(&clock);
    w.SetChimei(QStringLiteral("－"));
    const QImage picture = w.Picture();
    for (int y = 0; y < 56; ++y) {
        for (int x = 0; x < 432; ++x) {
            const bool inRow = y == 26 || y == 27;
            const int dx = x - 188;
            // Dot column 3 starts at 3 x 3 = 9 and column 15 covers 45 and 46, which gives the
            // limits. Within a pitch of 3 the first two pixels are lit and the third is the dark
            // gap, hence the remainder test.
            const bool lit = inRow && dx >= 9 && dx <= 46 && dx % 3 != 2;
            QCOMPARE(picture.pixel(x, y), lit ? Rgb(kFore) : Rgb(kBack));
        }
    }
}

void TestChimeiCtl::emptyNameClears()
{
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetChimei(QStringLiteral("市役所"));
    // Makes sure a name was really visible, so that the blank images below are the work of the
    // empty name.
    QVERIFY(!AllPixels(w.Picture(), Rgb(kBack)));
    w.SetChimei(QString());
    QVERIFY(AllPixels(w.StripImage(), Rgb(kBack)));
    QVERIFY(AllPixels(w.Picture(), Rgb(kBack)));
}

void TestChimeiCtl::oneByteNameIsOneCell()
{
    // One half-width character is one cell, laid out as a one-cell name.
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetChimei(QStringLiteral("A"));
    QCOMPARE(w.StripImage(), ExpectedStrip(432, kBack, {{Pattern("A"), 188, kFore}}));

    // With the prefix it follows the prefix, and never scrolls.
    w.SetTsugiwaMode(1);
    // The mode set above is picked up only by a new name, so the same text is passed again.
    w.SetChimei(QStringLiteral("A"));
    QList<ExpectedCell> cells = PrefixCells(1);
    cells.append({Pattern("A"), 242, kFore});
    QCOMPARE(w.StripImage(), ExpectedStrip(432, kBack, cells));
    QVERIFY(!w.IsScrolling());
    QCOMPARE(w.StripLeft(), 0);
}

// In code page 932 this name takes three bytes, an odd number, yet it gets the same positions as a
// name of two full-width characters, 135 and 243.
void TestChimeiCtl::threeByteNameIsTwoCells()
{
    // One full-width and one half-width character: two cells.
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetChimei(QStringLiteral("駅A"));
    QCOMPARE(w.StripImage(), ExpectedStrip(432, kBack, {{Pattern("駅"), 135, kFore}, {Pattern("A"), 243, kFore}}));
}

// The name is four bytes long, so cutting it into byte pairs would give two cells, 41 82 and 61
// 43. Three cells at 81, 189 and 297 show that whole characters are counted.
void TestChimeiCtl::mixedNameIsCutIntoWholeCharacters()
{
    // 41 | 82 61 | 43: a half-width character next to a full-width one
    // takes a cell of its own; no cell holds half of Ｂ.
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetChimei(QStringLiteral("AＢC"));
    QCOMPARE(w.StripImage(), ExpectedStrip(432, kBack,
                                           {{Pattern(QStringLiteral("A")), 81, kFore},
                                            {Pattern(QStringLiteral("Ｂ")), 189, kFore},
                                            {Pattern(QStringLiteral("C")), 297, kFore}}));
}

// The emoji is two UTF-16 units, so laying the name out before conversion could give two cells at
// 135 and 243. The single "?" at 188 shows that the count is taken afterwards.
void TestChimeiCtl::notInCodePage932()
{
    // The conversion makes it "?" before measuring: one cell.
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetChimei(QStringLiteral("😀"));
    QCOMPARE(w.StripImage(), ExpectedStrip(432, kBack, {{Pattern("?"), 188, kFore}}));
}

// The font mode chooses the face of each prefix character separately: 1 changes only "は" to
// mincho, 2 changes both, 3 changes only "次", and -1 acts like 0. The rows repeat 0 to 3 for both
// sizes of "は".
void TestChimeiCtl::prefixModesAndFaces_data()
{
    QTest::addColumn<int>("tsugiwaMode");
    QTest::addColumn<int>("tsugiwaFontMode");
    QTest::addColumn<bool>("tsugiMincho");
    QTest::addColumn<bool>("haMincho");
    QTest::newRow("small は, all gothic") << 1 << 0 << false << false;
    QTest::newRow("small は, は mincho") << 1 << 1 << false << true;
    QTest::newRow("small は, all mincho") << 1 << 2 << true << true;
    QTest::newRow("small は, は gothic") << 1 << 3 << true << false;
    QTest::newRow("same size, all gothic") << 2 << 0 << false << false;
    QTest::newRow("same size, は mincho") << 2 << 1 << false << true;
    QTest::newRow("same size, all mincho") << 2 << 2 << true << true;
    QTest::newRow("same size, は gothic") << 2 << 3 << true << false;
    QTest::newRow("font mode -1: gothic") << 2 << -1 << false << false;
}

void TestChimeiCtl::prefixModesAndFaces()
{
    QFETCH(int, tsugiwaMode);
    QFETCH(int, tsugiwaFontMode);
    QFETCH(bool, tsugiMincho);
    QFETCH(bool, haMincho);
    const GlyphFace tsugiFace = tsugiMincho ? GlyphFace::Mincho : GlyphFace::Gothic;
    const GlyphFace haFace = haMincho ? GlyphFace::Mincho : GlyphFace::Gothic;
    const GlyphFace otherTsugi = tsugiMincho ? GlyphFace::Gothic : GlyphFace::Mincho;
    const GlyphFace otherHa = haMincho ? GlyphFace::Gothic : GlyphFace::Mincho;

    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetTsugiwaMode(qint16(tsugiwaMode));
    w.SetTsugiwaFontMode(qint16(tsugiwaFontMode));
    w.SetChimei(QStringLiteral("駅"));

    QList<ExpectedCell> cells = PrefixCells(tsugiwaMode, tsugiFace, haFace);
    cells.append({Pattern("駅"), 242, kFore});
    QCOMPARE(w.StripImage(), ExpectedStrip(432, kBack, cells));

    // The other faces would have drawn something else.
    QList<ExpectedCell> wrong = PrefixCells(tsugiwaMode, otherTsugi, otherHa);
    wrong.append({Pattern("駅"), 242, kFore});
    // The match above would prove little if both faces rendered the same dots, for example through
    // a font substitution. This check fails in that case.
    QVERIFY(w.StripImage() != ExpectedStrip(432, kBack, wrong));
    // And the other size of "は" too.
    QList<ExpectedCell> otherSize = PrefixCells(tsugiwaMode == 1 ? 2 : 1, tsugiFace, haFace);
    otherSize.append({Pattern("駅"), 242, kFore});
    QVERIFY(w.StripImage() != ExpectedStrip(432, kBack, otherSize));
}

// Turns on one bold flag at a time, first for the name and then for the prefix, so a flag applied
// to the wrong cells shows up in either half.
void TestChimeiCtl::prefixBoldApartFromNameBold()
{
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetTsugiwaMode(2);
    w.SetFontBold(true);
    w.SetTsugiwaBold(false);
    w.SetChimei(QStringLiteral("駅"));
    QList<ExpectedCell> cells = PrefixCells(2);
    cells.append({Pattern("駅", GlyphFace::Gothic, true), 242, kFore});
    QCOMPARE(w.StripImage(), ExpectedStrip(432, kBack, cells));

    w.SetFontBold(false);
    w.SetTsugiwaBold(true);
    w.SetChimei(QStringLiteral("駅"));
    cells = PrefixCells(2, GlyphFace::Gothic, GlyphFace::Gothic, true);
    cells.append({Pattern("駅"), 242, kFore});
    QCOMPARE(w.StripImage(), ExpectedStrip(432, kBack, cells));
}

void TestChimeiCtl::loadedTsugiwaModeOutOfRangeStillDrawsPrefix()
{
    // Loaded without the range rule: not 0, so a prefix, and not 1, so a
    // full-size "は".
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    // The value has to come in through ReadProperties, because SetTsugiwaMode(5) would store 0 and
    // no prefix would be drawn.
    w.ReadProperties({{"TsugiwaMode", 5}});
    w.SetChimei(QStringLiteral("駅"));
    QList<ExpectedCell> cells = PrefixCells(2);
    cells.append({Pattern("駅"), 242, kFore});
    QCOMPARE(w.StripImage(), ExpectedStrip(432, kBack, cells));
}

// Turning the prefix off leaves the strip as it was, with the name at 188 and 296. The next
// SetChimei, even with the same name, lays it out again at 135 and 243.
void TestChimeiCtl::prefixOffUsesLayoutWithoutPrefix()
{
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetTsugiwaMode(1);
    w.SetChimei(QStringLiteral("本町"));
    w.SetTsugiwaMode(0);
    // Setting the mode redraws nothing.
    QList<ExpectedCell> cells = PrefixCells(1);
    cells += NameCells("本町", {188, 296});
    QCOMPARE(w.StripImage(), ExpectedStrip(432, kBack, cells));
    w.SetChimei(QStringLiteral("本町"));
    QCOMPARE(w.StripImage(), ExpectedStrip(432, kBack, NameCells("本町", {135, 243})));
}

void TestChimeiCtl::tsugiwaColorTakesEffectWithTheNextName()
{
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetTsugiwaMode(2);
    w.SetChimei(QStringLiteral("駅"));
    // Kept to show that the colour setter alone leaves the strip untouched; the new colour appears
    // only after the name is set again, and only on the two prefix cells.
    const QImage before = w.StripImage();
    w.SetTsugiwaColor(0x00FF00);
    QCOMPARE(w.StripImage(), before);
    w.SetChimei(QStringLiteral("駅"));
    QList<ExpectedCell> cells = PrefixCells(2, GlyphFace::Gothic, GlyphFace::Gothic, false, 0x00FF00);
    cells.append({Pattern("駅"), 242, kFore});
    QCOMPARE(w.StripImage(), ExpectedStrip(432, kBack, cells));
}

// The face can depend on the kind of character. Mode 2 gives gothic to 駅 and mincho to バ, and mode
// 3 the reverse. Mode 4 gives gothic to the full-width Ａ but mincho to the half-width A and to バ.
// Mode -1 gives gothic.
void TestChimeiCtl::fontRules_data()
{
    QTest::addColumn<int>("fontMode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("mincho");
    QTest::newRow("0 駅 gothic") << 0 << "駅" << false;
    QTest::newRow("1 駅 mincho") << 1 << "駅" << true;
    QTest::newRow("2 駅 gothic") << 2 << "駅" << false;
    QTest::newRow("2 バ mincho") << 2 << "バ" << true;
    QTest::newRow("3 駅 mincho") << 3 << "駅" << true;
    QTest::newRow("3 バ gothic") << 3 << "バ" << false;
    QTest::newRow("4 Ａ gothic") << 4 << "Ａ" << false;
    QTest::newRow("4 A mincho") << 4 << "A" << true;
    QTest::newRow("4 バ mincho") << 4 << "バ" << true;
    QTest::newRow("-1 バ gothic") << -1 << "バ" << false;
}

void TestChimeiCtl::fontRules()
{
    QFETCH(int, fontMode);
    QFETCH(QString, name);
    QFETCH(bool, mincho);
    const DotPattern gothic = Pattern(name, GlyphFace::Gothic);
    const DotPattern minchoDots = Pattern(name, GlyphFace::Mincho);
    // The two faces must differ for the chosen character; otherwise the comparison below would
    // pass whichever face the widget used.
    QVERIFY(gothic != minchoDots);

    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetFontMode(qint16(fontMode));
    w.SetChimei(name);
    // A half-width character is a cell of its own, placed like any one-cell name.
    QCOMPARE(w.StripImage(), ExpectedStrip(432, kBack, {{mincho ? minchoDots : gothic, 188, kFore}}));
}

void TestChimeiCtl::verticalFormsDrawnHorizontally_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("drawn");
    QTest::newRow("丨 as ー") << "丨"
                              << "ー";
    QTest::newRow("｜ as －") << "｜"
                              << "－";
    QTest::newRow("↓ as →") << "↓"
                            << "→";
    QTest::newRow("↑ as ←") << "↑"
                            << "←";
}

void TestChimeiCtl::verticalFormsDrawnHorizontally()
{
    QFETCH(QString, name);
    QFETCH(QString, drawn);
    // The character and its replacement must render differently, or the test could not tell
    // whether the replacement took place.
    QVERIFY(Pattern(name) != Pattern(drawn));
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetChimei(name);
    QCOMPARE(w.StripImage(), ExpectedStrip(432, kBack, {{Pattern(drawn), 188, kFore}}));

    // Within a longer name too.
    w.SetChimei(QStringLiteral("駅") + name);
    // The two-cell positions 135 and 243 apply, and only the second cell is replaced, so the rule
    // works per character and not just on a name that consists of that character alone.
    QCOMPARE(w.StripImage(), ExpectedStrip(432, kBack, {{Pattern("駅"), 135, kFore}, {Pattern(drawn), 243, kFore}}));
}

void TestChimeiCtl::rasterEdgeNeverLights()
{
    // "─" and "│" at a 19-pixel em reach column 18 and row 18 of a raster
    // big enough to hold them; the strip lights neither.
    const auto blackAt = [](const QString& text, int x, int y) {
        QFont font = GlyphRaster::FontFor(GlyphStyle{});
        // One pixel larger each way than the 18 x 18 dots of a cell, so column 18 and row 18 exist
        // here and can be read.
        QImage wide(19, 19, QImage::Format_RGB32);
        wide.fill(Qt::white);
        QPainter painter(&wide);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(0, QFontMetrics(font).ascent(), text);
        painter.end();
        return wide.pixel(x, y) == qRgb(0, 0, 0);
    };
    // Confirms that the font's line glyphs do reach the extra column and row. If they stopped
    // short, the dark edge checked below would say nothing about the widget.
    QVERIFY(blackAt(QStringLiteral("─"), 18, 9));
    QVERIFY(blackAt(QStringLiteral("│"), 9, 18));

    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetChimei(QStringLiteral("─"));
    const QImage strip = w.StripImage();
    // Column 17 is lit, column 18 (at 188 + 54) is not.
    QCOMPARE(strip.pixel(188 + 51, 27), Rgb(kFore));
    // Dot column 17 covers x = 188 + 51 and 188 + 52, so everything from 188 + 53 to the right end
    // must be background. A lit column 18 would show at 188 + 54.
    for (int y = 0; y < strip.height(); ++y) {
        for (int x = 188 + 53; x < strip.width(); ++x)
            QCOMPARE(strip.pixel(x, y), Rgb(kBack));
    }

    w.SetChimei(QStringLiteral("│"));
    const QImage vertical = w.StripImage();
    // Dot column 9 begins at 9 x 3 = 27 within the cell and dot row 17 at 17 x 3 = 51. Its square
    // ends at y = 52, so the loop below expects background from 53 down.
    QCOMPARE(vertical.pixel(188 + 27, 51), Rgb(kFore));
    for (int y = 53; y < vertical.height(); ++y) {
        for (int x = 0; x < vertical.width(); ++x)
            QCOMPARE(vertical.pixel(x, y), Rgb(kBack));
    }
}

void TestChimeiCtl::backColorErasesStripAndFrame()
{
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetChimei(QStringLiteral("系統選別中"));
    w.SetBackColor(0x404040);
    QVERIFY(AllPixels(w.StripImage(), Rgb(0x404040)));
    QVERIFY(AllPixels(w.Picture(), Rgb(0x404040)));
    // The same colour again still erases.
    w.SetChimei(QStringLiteral("駅"));
    // Setting an equal colour has a visible effect, the erasing, so the setter cannot skip its
    // work when the value is unchanged.
    w.SetBackColor(0x404040);
    QVERIFY(AllPixels(w.Picture(), Rgb(0x404040)));
    w.SetChimei(QStringLiteral("駅"));
    QCOMPARE(w.StripImage(), ExpectedStrip(432, 0x404040, {{Pattern("駅"), 188, kFore}}));
}

// The strip holds finished pixels, so a new fore colour does not recolour dots already drawn; it
// applies from the next SetChimei.
void TestChimeiCtl::foreColorKeepsDotsAlreadyDrawn()
{
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetChimei(QStringLiteral("駅"));
    const QImage before = w.StripImage();
    w.SetForeColor(0x80C0FF);
    QCOMPARE(w.StripImage(), before);
    w.SetChimei(QStringLiteral("駅"));
    QCOMPARE(w.StripImage(), ExpectedStrip(432, kBack, {{Pattern("駅"), 188, 0x80C0FF}}));
}

void TestChimeiCtl::paintShowsThePicture()
{
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetBackColor(0x404040);
    w.SetTsugiwaMode(1);
    w.SetChimei(QStringLiteral("市役所"));
    // Converted to the format of Picture() so that the two images can be compared as a whole. The
    // sizes agree only at a device pixel ratio of 1, where the grab is 432 x 56.
    const QImage grabbed = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(grabbed, w.Picture());
    QVERIFY(!AllPixels(grabbed, Rgb(0x404040)));
}

void TestChimeiCtl::crispAtDoubleDensity()
{
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetChimei(QStringLiteral("系統選別中"));
    const QImage picture = w.Picture();

    // Twice 432 x 56, with the ratio set before rendering so that the widget still paints in its
    // logical size and fills the whole image.
    QImage doubled(864, 112, QImage::Format_RGB32);
    doubled.setDevicePixelRatio(2);
    doubled.fill(Qt::black);
    w.render(&doubled);
    // Each picture pixel must become an exact 2 x 2 block; the device pixel (101, 53), for
    // example, must equal the picture pixel (50, 26). Smooth scaling would blend colours at the
    // edges of dots and fail here.
    for (int y = 0; y < 112; ++y) {
        for (int x = 0; x < 864; ++x)
            QCOMPARE(doubled.pixel(x, y), picture.pixel(x / 2, y / 2));
    }
}

void TestChimeiCtl::glyphsAreRenderedOncePerCharacter()
{
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetTsugiwaMode(1);
    w.SetChimei(QStringLiteral("中央公園"));
    QCOMPARE(w.GlyphRenderCount(), 6);  // 次, は and four characters
    w.SetChimei(QStringLiteral("中央公園"));
    w.SetChimei(QStringLiteral("公園"));
    // Still 6, because the repeated name and the shorter one made of the same characters are
    // served from patterns already rendered.
    QCOMPARE(w.GlyphRenderCount(), 6);
    w.SetFontBold(true);
    w.SetChimei(QStringLiteral("公園"));
    // Bold is part of what identifies a pattern, so 公 and 園 are rendered again, 6 + 2 = 8. The
    // prefix has its own bold flag, still off, and adds nothing.
    QCOMPARE(w.GlyphRenderCount(), 8);
}

void TestChimeiCtl::veryLongNameDraws()
{
    QString name;
    const QString pool = QStringLiteral("東西南北中央駅前市役所公園");
    for (int k = 0; k < 300; ++k)
        name += pool.at(k % pool.size());
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetChimei(name);
    // 300 cells of 54 pixels make 16200, so the strip grows with the name and has no fixed upper
    // width at this length.
    QCOMPARE(w.StripImage().size(), QSize(16200, 56));
    QVERIFY(w.IsScrolling());
    QCOMPARE(w.StripLeft(), 432);
    // The last cell is drawn at 299 x 54.
    const QImage last = w.StripImage().copy(299 * 54, 0, 54, 56);
    QCOMPARE(last, ExpectedStrip(54, kBack, {{Pattern(name.right(1)), 0, kFore}}));
}

void TestChimeiCtl::longNameIsConvertedOnce()
{
    // Full- and half-width characters mixed, so most pairs straddle two
    // characters. Converting the whole name once per cell would take in about
    // a thousand times its length; once, plus a character or two per cell for
    // its face, stays within a few times.
    QString name;
    const QString pool = QStringLiteral("東A西bＣ南1駅");
    for (int k = 0; k < 2000; ++k)
        name += pool.at(k % pool.size());
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    // The counter is not tied to a widget, so earlier conversions may already be in it; only the
    // difference across the call is used.
    const qint64 before = Cp932::EncodedUnits();
    w.SetChimei(name);
    const qint64 taken = Cp932::EncodedUnits() - before;
    // For 2000 characters the limit is 8000 units. One conversion of the name per cell would come
    // to 2000 x 2000 = 4,000,000, far beyond it.
    QVERIFY2(taken <= 4 * name.size(), qPrintable(QString::number(taken)));

    // Each of the pool's eight characters is a cell of its own (no two
    // half-width characters stand together), so 2000 characters are 2000
    // cells, the last one 駅.
    QCOMPARE(w.StripImage().width(), 2000 * 54);
    const QImage last = w.StripImage().copy(1999 * 54, 0, 54, 56);
    QCOMPARE(last, ExpectedStrip(54, kBack, {{Pattern(QStringLiteral("駅")), 0, kFore}}));
}

// A name that is drawn yields twice, an empty one only once, so the total goes from 2 to 3. The
// hook-based tests below rely on these numbers to reach a chosen yield.
void TestChimeiCtl::setChimeiYields()
{
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    w.SetChimei(QStringLiteral("駅"));
    QCOMPARE(clock.yields, 2);
    w.SetChimei(QString());
    QCOMPARE(clock.yields, 3);
}

// The first yield comes before the earlier name is drawn and the second after it. The nine-cell
// names would scroll on their own, so those rows also show that an overtaken call leaves no scroll
// behind.
void TestChimeiCtl::latestSetChimeiWins_data()
{
    QTest::addColumn<int>("yield");  // the earlier call's yield the later one runs in
    QTest::addColumn<QString>("earlier");
    QTest::addColumn<QString>("later");
    QTest::newRow("at the start") << 1 << "市役所"
                                  << "駅";
    QTest::newRow("after drawing") << 2 << "市役所"
                                   << "駅";
    QTest::newRow("long earlier, at the start") << 1 << "県庁前広場東口南側"
                                                << "駅";
    QTest::newRow("long earlier, after drawing") << 2 << "県庁前広場東口南側"
                                                 << "駅";
    QTest::newRow("later is empty") << 2 << "市役所"
                                    << "";
}

// Runs a second SetChimei inside a yield of the first, as an event handler could. When the first
// call resumes it must not draw, move or scroll over the newer name.
void TestChimeiCtl::latestSetChimeiWins()
{
    QFETCH(int, yield);
    QFETCH(QString, earlier);
    QFETCH(QString, later);
    FakeClock clock;
    ChimeiCtl_DX w;
    w.SetClock(&clock);
    bool ran = false;
    auto nested = [&] {
        ran = true;
        w.SetChimei(later);
    };
    if (yield == 1) {
        clock.onNextProcessEvents = nested;
    } else {
        // The hook for the first yield only installs the nested call, which therefore runs in the
        // second yield.
        clock.onNextProcessEvents = [&] { clock.onNextProcessEvents = nested; };
    }
    w.SetChimei(earlier);
    QVERIFY(ran);

    // A widget that was only ever given the later name supplies the expected state, so traces of
    // the earlier call show up as a difference.
    ChimeiCtl_DX reference;
    FakeClock referenceClock;
    reference.SetClock(&referenceClock);
    reference.SetChimei(later);
    QCOMPARE(w.StripImage(), reference.StripImage());
    QCOMPARE(w.StripLeft(), reference.StripLeft());
    QCOMPARE(w.IsScrolling(), false);
    QCOMPARE(w.Picture(), reference.Picture());
}

void TestChimeiCtl::widgetDeletedDuringTheYield_data()
{
    QTest::addColumn<int>("yield");
    QTest::newRow("at the start") << 1;
    QTest::newRow("after drawing") << 2;
}

// Deletes the widget from inside its own SetChimei. When the yield returns, the call has to notice
// this and leave without using its members. The clock belongs to the test and outlives the widget,
// so its count can still be read.
void TestChimeiCtl::widgetDeletedDuringTheYield()
{
    QFETCH(int, yield);
    FakeClock clock;
    auto* w = new ChimeiCtl_DX;
    w->SetClock(&clock);
    QPointer<ChimeiCtl_DX> watch(w);
    auto close = [&] { delete w; };
    if (yield == 1)
        clock.onNextProcessEvents = close;
    else
        clock.onNextProcessEvents = [&] { clock.onNextProcessEvents = close; };
    // Nine cells, so a call that carried on after the deletion would go on to the scrolling path
    // as well.
    w->SetChimei(QStringLiteral("県庁前広場東口南側"));
    QVERIFY(watch.isNull());
    // No yield may follow the one in which the widget was deleted. For the first row this means 1
    // instead of the usual 2, so the call ended right there.
    QCOMPARE(clock.yields, yield);
}

// Provides main() with the application object that widgets and fonts need. The moc file is
// included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestChimeiCtl)
#include "tst_chimeictl.moc"
