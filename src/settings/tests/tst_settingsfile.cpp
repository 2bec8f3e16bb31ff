/*
 * Checks that a Settings object and the bytes of its file match in both directions, for whole
 * files and for damaged ones. Hand-written byte images stand on one side and SettingsFile::Encode,
 * Decode, Read and Write on the other; the builders at the top make the images and the matching
 * Settings. Most damage is done by patching or cutting the default image at an offset taken from
 * SettingsFile's own field description. Such offsets hold as long as the texts before them are
 * empty, so a test that puts a text into the image has to shift them. Tests that write to disk
 * each make their own temporary folder, so no state passes between them.
 */
#include "FileSizeLimit.h"
#include "SettingsFile.h"

#include "EveryFieldChanged.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <map>

// The images below are written from the file's layout, block by block, so
// that the reader and the writer are both checked against the layout rather
// than against each other.

namespace {

// Where a field of the settings with every text empty lies, and where a
// block of them begins, as the fields' description places them; the images
// below say the same independently.
const Settings& D()
{
    // One static object, so that a field's address taken in a test and the object handed to
    // OffsetOf belong together. A pointer into some other Settings would not be a field of this
    // one.
    static const Settings defaults;
    return defaults;
}

// Turns the address of a field of D() into its byte offset in the file, for example 76 + 8 = 84
// for stopFontMode, which follows two four-byte colours in the stop-name block. The argument must
// point into D().
int At(const void* field)
{
    return int(SettingsFile::OffsetOf(D(), field));
}

// Takes the offset of the first place listed for the block, which relies on Layout listing the
// fields in file order. With empty texts BoardPanel begins at 4, Digits at 44 and StopName at 76.
int BlockAt(SettingsBlock block)
{
    for (const SettingsFile::FieldPlace& place : SettingsFile::Layout(D())) {
        if (place.block == block)
            return int(place.offset);
    }
    // A block without fields gives -1, which a caller would use as an offset unchecked.
    return -1;
}

// Empty when the file written from `s` is `image`; otherwise where they part,
// with the field of `s` that lies there.
QString Difference(const Settings& s, const QByteArray& image)
{
    // Encodes once and returns early on a match; the search below serves the failure message
    // alone.
    const QByteArray bytes = SettingsFile::Encode(s);
    if (bytes == image)
        return QString();
    // Stops at the first unequal byte or at the end of the shorter array. If the image is the file
    // without its last byte, the loop runs to 427 and the field reported is the two-byte one that
    // starts at 426.
    qsizetype at = 0;
    while (at < bytes.size() && at < image.size() && bytes[at] == image[at])
        ++at;
    // Kept when the parting point lies behind the last field, as when the image equals the file
    // but has extra bytes at its end.
    QString field = QStringLiteral("past every field");
    // The layout is taken from s and not from D(), because texts that are not empty move the
    // fields behind them.
    for (const SettingsFile::FieldPlace& place : SettingsFile::Layout(s)) {
        if (at >= place.offset && at < place.offset + place.size) {
            field = place.name;
            break;
        }
    }
    return QStringLiteral("the file (%1 bytes) and the image (%2 bytes) part at byte %3, in %4")
        .arg(bytes.size())
        .arg(image.size())
        .arg(at)
        .arg(field);
}

// Builds the 428 bytes of a file with default settings. Numbers are stored low byte first, so 1e00
// is 30 and 01000000 is 1. On/off options take two bytes, ffff for selected and 0000 for not,
// while an empty text is just its two-byte count of zero.
QByteArray defaultImage()
{
    QByteArray b;
    b += QByteArray::fromHex("0000 0000");  // fareFolder, announceFolder
    // This block takes 40 bytes, 4 to 43: 2 for the labels switch, 12 for three colours, 4 for
    // style and padding, 16 for eight options and 6 for three empty texts.
    b += QByteArray::fromHex(
        "0100"              // showTicketLabels
        "ffffff00"          // labelColorOff
        "c0ffc000"          // labelColorOn1
        "c0ffc000"          // labelColorOn2
        "0000"              // labelStyle
        "0000"              // labelZeroPad
        "ffff 0000"         // panelAuto, panelPerState
        "ffff 0000"         // offBuiltIn, offUser
        "ffff 0000"         // on1BuiltIn, on1User
        "ffff 0000"         // on2BuiltIn, on2User
        "0000 0000 0000");  // the three panel files
    b += QByteArray::fromHex(
        "80808000 96969600 f8d27200"  // back, unlit, lit
        "0000 0000 0000"              // stop order: shown, cell, from zero
        "0000 0000"                   // ticket number
        "0000 0000"                   // route number
        "0000 0000 0000");            // data column: shown, column, cell
    // In this block ffff has two meanings: in the list fields it is -1, no selection, and in the
    // others, such as stopFontMode's neighbours in other blocks, an option that is on. The test of
    // the three lists further down depends on these bytes.
    b += QByteArray::fromHex(
        "80808000 ffff0000"  // stopBackColor, stopForeColor
        "ffff 0000"          // stopFontMode, stopFontBold
        "ffff ffff0000"      // tsugiwaMode, tsugiwaColor
        "ffff 0000");        // tsugiwaFontMode, tsugiwaBold
    // Two texts come first, then the options and sounds for stepping, then those for the sound
    // before an announcement. The four numbered runs of options alternate between ffff and 0000,
    // so a swapped pair shows up as a difference.
    b += QByteArray::fromHex(
        "0000 0000"              // routeSetSound, resetSound
        "ffff 0000 0000 ffff"    // stepAlways, stepByColumn, stepWait, stepNoWait
        "0000 0000"              // stepSound, stepColumn
        "0000 0000 0000"         // stepSound1..3
        "ffff 0000 ffff 0000"    // preAlways, preByFlag, preWait, preNoWait
        "0000 0000 0000 0000");  // preSound, preSound1..3
    b += QByteArray::fromHex(
        "0000 0000"       // usePreview, pluginPath
        "ffff 0000 0000"  // date each print, at route set, fixed
        "0000");          // fixedDate
    b += QByteArray::fromHex(
        "0000 01000000 00000000"       // entryFrame, scrollSpeed, scrollStartWait
        "0000 0000"                    // lateNightFare, previewOpen
        "00000000 00000000");          // panelLeft, panelTop
    b += QByteArray(8, '\0');          // boardLeft, boardTop
    // Held as 68 plain bytes, with no number order to mind.
    b += QByteArray(68, '\0');         // customColors
    b += QByteArray::fromHex("1e00");  // cellCount
    // Each cell format is three two-byte numbers, Shift, ZeroMode and FillZero in that order, so
    // 30 cells take 30 * 6 = 180 bytes.
    b += QByteArray(180, '\0');        // 30 cell formats
    return b;
}

// Puts the two-byte length, low byte first, in front of the bytes: "F" becomes 01 00 46. The count
// is of bytes and not of characters, which matters once a character takes two bytes in code page
// 932.
QByteArray text(const QByteArray& bytes)
{
    QByteArray b(2, '\0');
    b[0] = char(bytes.size() & 0xff);
    b[1] = char((bytes.size() >> 8) & 0xff);
    return b + bytes;
}

// Overwrites two bytes of a copy and returns it, so the caller's image stays as it was and calls
// can be chained. A negative value goes in as two's complement: -2 becomes fe ff and -32768
// becomes 00 80. The offset and the byte after it must lie inside the image.
QByteArray int16At(QByteArray image, int offset, qint16 value)
{
    image[offset] = char(value & 0xff);
    image[offset + 1] = char((value >> 8) & 0xff);
    return image;
}

// Gives a marker text when the file cannot be opened, so that a missing file is not mistaken for
// an empty one in a comparison.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return f.readAll();
}

// True when the file was opened and the whole array was accepted. The QFile is closed as the
// function returns, which puts buffered bytes on disk before a test goes on to read or replace the
// file.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A file with a different value in every field, each at its place.
QByteArray distinctImage()
{
    // Must be kept in step with distinctSettings(), value for value. Colours have running bytes,
    // 01 02 03 00 for 0x00030201, so a wrong byte order or a neighbour's colour is noticed.
    QByteArray b;
    b += text("F") + text("A");
    b += QByteArray::fromHex(
        "0000 01020300 04050600 07080900"
        "0b00 0100"
        "0000 ffff 0000 ffff ffff 0000 0000 ffff");
    // Short tags take the place of file names. Two texts exchanged by the reader or the writer
    // would have equal lengths and leave all offsets intact, so the tag is what tells them apart.
    b += text("o0") + text("o1") + text("o2");
    b += QByteArray::fromHex(
        "11121300 14151600 17181900"
        "0100 1d00 0100"
        "0100 0200"
        "0100 0300"
        "0100 9500 0400");
    b += QByteArray::fromHex("21222300 24252600 0400 0100 0200 27282900 0300 0100");
    // The tags are not in running order: s7 to sa belong to the step sounds and come before s3 to
    // s6, the sounds before an announcement. stepColumn, the 0700, stands between stepSound and
    // stepSound1.
    b += text("s0") + text("s1") + QByteArray::fromHex("0000 ffff ffff 0000") + text("s7") + QByteArray::fromHex("0700")
         + text("s8") + text("s9") + text("sa") + QByteArray::fromHex("0000 ffff 0000 ffff") + text("s3") + text("s4")
         + text("s5") + text("s6");
    b += QByteArray::fromHex("0100") + text("p") + QByteArray::fromHex("0000 0000 ffff") + text("2026/01/05");
    // Holds two- and four-byte numbers side by side: d0070000 is 2000, b80b0000 is 3000, f1ffffff
    // is -15 and 40e20100 is 123456. The last does not fit in 16 bits, so a field read too narrow
    // would lose part of it.
    b += QByteArray::fromHex("0100 d0070000 b80b0000 0100 0100 f1ffffff 40e20100");
    // Here d4feffff is -300 and 70110100 is 70000, one negative coordinate and one beyond 16 bits.
    b += QByteArray::fromHex("d4feffff 70110100");
    for (int i = 0; i < 68; ++i)
        b += char(i);
    b += QByteArray::fromHex("1e00");
    // Low byte first, then a zero high byte. The third number runs from 200 to 229, above 127, so
    // a reader that took the low byte as signed would turn 200 into -56.
    for (int i = 0; i < 30; ++i) {
        b += char(i) + QByteArray(1, '\0');
        b += char(i + 100) + QByteArray(1, '\0');
        b += char(i + 200) + QByteArray(1, '\0');
    }
    return b;
}

// The same values as distinctImage(), written as settings. A new field needs its value here and
// its bytes there, at the same place in the order.
Settings distinctSettings()
{
    Settings s;
    s.folders = {QStringLiteral("F"), QStringLiteral("A")};
    BoardPanelSettings& p = s.boardPanel;
    p.showTicketLabels = 0;
    // The lowest byte of the number comes first in the file, so this is 01 02 03 00 there.
    p.labelColorOff = 0x00030201;
    p.labelColorOn1 = 0x00060504;
    p.labelColorOn2 = 0x00090807;
    p.labelStyle = 11;
    p.labelZeroPad = 1;
    p.panelAuto = false;
    p.panelPerState = true;
    p.offBuiltIn = false;
    p.offUser = true;
    p.on1BuiltIn = true;
    p.on1User = false;
    p.on2BuiltIn = false;
    p.on2User = true;
    p.offPanelFile = QStringLiteral("o0");
    p.on1PanelFile = QStringLiteral("o1");
    p.on2PanelFile = QStringLiteral("o2");
    DigitSettings& d = s.digits;
    d.digitBackColor = 0x00131211;
    d.digitUnlitColor = 0x00161514;
    d.digitLitColor = 0x00191817;
    d.showStopOrder = 1;
    d.stopOrderCell = 29;
    d.stopOrderFromZero = 1;
    d.showTicketNumber = 1;
    d.ticketNumberCell = 2;
    d.showRouteNumber = 1;
    d.routeNumberCell = 3;
    d.showDataColumn = 1;
    d.dataColumn = 149;
    d.dataColumnCell = 4;
    StopNameSettings& n = s.stopName;
    n.stopBackColor = 0x00232221;
    n.stopForeColor = 0x00262524;
    n.stopFontMode = 4;
    n.stopFontBold = 1;
    n.tsugiwaMode = 2;
    n.tsugiwaColor = 0x00292827;
    n.tsugiwaFontMode = 3;
    n.tsugiwaBold = 1;
    SoundSettings& o = s.sound;
    o.routeSetSound = QStringLiteral("s0");
    o.resetSound = QStringLiteral("s1");
    o.stepAlways = false;
    o.stepByColumn = true;
    o.stepWait = true;
    o.stepNoWait = false;
    o.stepSound = QStringLiteral("s7");
    o.stepColumn = 7;
    o.stepSound1 = QStringLiteral("s8");
    o.stepSound2 = QStringLiteral("s9");
    o.stepSound3 = QStringLiteral("sa");
    o.preAlways = false;
    o.preByFlag = true;
    o.preWait = false;
    o.preNoWait = true;
    o.preSound = QStringLiteral("s3");
    o.preSound1 = QStringLiteral("s4");
    o.preSound2 = QStringLiteral("s5");
    o.preSound3 = QStringLiteral("s6");
    // The three date options stand in file order, each print, at route set, fixed. The first is on
    // by default and the last is off, so both are the reverse of the defaults here.
    s.preview = {1, QStringLiteral("p"), false, false, true, QStringLiteral("2026/01/05")};
    s.controlPanel = {1, 2000, 3000, 1, 1, -15, 123456};
    s.boardPosition = {-300, 70000};
    // Each byte equals its index, so a table that is shifted or cut differs from the expected one.
    for (int i = 0; i < 68; ++i)
        s.customColors[i] = quint8(i);
    for (int i = 0; i < 30; ++i)
        s.cells[i] = {qint16(i), qint16(i + 100), qint16(i + 200)};
    return s;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, and a slot whose name ends in
// _data fills the table for the test of the same name.
class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    void defaultsAre428Bytes();
    void everyMemberIsDescribed();
    void everyFieldAtItsPlace();
    void everyFieldChangedComesBack();
    void textInCodePage932();
    void noSelectionIsMinusOne();
    void entryFrameOne();
    void cellFormatsKeptRaw();
    void cellCountIsIgnored_data();
    void cellCountIsIgnored();
    void anyNonZeroOptionIsSelected_data();
    void anyNonZeroOptionIsSelected();
    void truncatedFile_data();
    void truncatedFile();
    void blockCutShortKeepsItsDefaults();
    void textRunningPastTheEnd();
    void negativeTextLength();
    void trailingBytesIgnored();
    void missingFile_data();
    void missingFile();
    void writeReplacesLongerFile();
    void writeThenRead();
    void failedWriteKeepsOldFile();
    void targetIsAFolder();
    void textTooLongIsRefused();
    void unencodableTextIsWrittenAndReported();
    void unencodableTextNamesItsSetting_data();
    void unencodableTextNamesItsSetting();
    void messageText();
};

// Checks the writer first, then the stated minimum size, then the reader. The size 428 is also
// written out as a number, so that a slip made both in the image and in the layout does not go
// unnoticed. The 11 blocks include the cell count, which is a block of its own.
void TestSettingsFile::defaultsAre428Bytes()
{
    const QByteArray image = defaultImage();
    const QString difference = Difference(Settings{}, image);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(image.size(), 428);
    QCOMPARE(SettingsFile::MinimumSize(), image.size());

    const SettingsReadResult r = SettingsFile::Decode(image);
    QCOMPARE(r.status, SettingsReadResult::Status::Ok);
    QCOMPARE(r.blocksRead, 11);
    QVERIFY(r.settings == Settings{});
}

void TestSettingsFile::everyMemberIsDescribed()
{
    // Each member the blocks declare in Settings.h has its line in its
    // block's Fields(), under its own name, and each line names a member.
    QFile header(QStringLiteral(SETTINGS_HEADER));
    QVERIFY(header.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(header.readAll());
    const std::map<QString, SettingsBlock> blocks = {
        {QStringLiteral("FolderSettings"), SettingsBlock::Folders},
        {QStringLiteral("BoardPanelSettings"), SettingsBlock::BoardPanel},
        {QStringLiteral("DigitSettings"), SettingsBlock::Digits},
        {QStringLiteral("StopNameSettings"), SettingsBlock::StopName},
        {QStringLiteral("SoundSettings"), SettingsBlock::Sound},
        {QStringLiteral("PreviewSettings"), SettingsBlock::Preview},
        {QStringLiteral("ControlPanelState"), SettingsBlock::ControlPanel},
        {QStringLiteral("BoardPosition"), SettingsBlock::BoardPosition},
        {QStringLiteral("CellFormat"), SettingsBlock::Cells},
    };
    // A struct's body ends at the first closing brace and semicolon that start a line, so the
    // match depends on how the header is laid out. The dot has to match line ends for the body to
    // span several lines.
    const QRegularExpression structs(QStringLiteral("struct (\\w+) \\{(.*?)\\n\\};"),
                                     QRegularExpression::DotMatchesEverythingOption);
    // Finds a type, a name and an optional initial value on an indented line. The name is the
    // first capture; a declaration with a type outside the listed characters, such as a pointer,
    // would not be found.
    const QRegularExpression member(QStringLiteral("^\\s+[\\w:<>, ]+?\\s(\\w+)(\\s*=[^;]*|\\{\\})?;"),
                                    QRegularExpression::MultilineOption);
    QStringList wrong;
    int seen = 0;
    for (const QRegularExpressionMatch& m : structs.globalMatch(text)) {
        const auto block = blocks.find(m.captured(1));
        if (block == blocks.end())
            continue;
        ++seen;
        QStringList described;
        // A name can occur at many places, as with the cells' fields, and is listed once.
        for (const SettingsFile::FieldPlace& place : SettingsFile::Layout(Settings{})) {
            if (place.block == block->second && !described.contains(place.name))
                described << place.name;
        }
        QStringList declared;
        for (const QRegularExpressionMatch& field : member.globalMatch(m.captured(2))) {
            // A defaulted comparison such as "bool operator==(...) = default;" fits the member
            // pattern too, with "operator" as its name, and has to be left out.
            if (!field.captured(0).contains(QLatin1String("operator")))
                declared << field.captured(1);
        }
        // Both directions are compared and the mismatches gathered, so one run reports them
        // together and a renamed member appears twice, once under each name.
        for (const QString& name : declared) {
            if (!described.contains(name))
                wrong << QStringLiteral("%1 of %2 has no line in its Fields()").arg(name, m.captured(1));
        }
        for (const QString& name : described) {
            if (!declared.contains(name))
                wrong << QStringLiteral("Fields() of %1 names %2, which it does not declare").arg(m.captured(1), name);
        }
    }
    // Without this count, a header whose style the struct pattern no longer fits would yield no
    // names, and the test would pass with nothing compared.
    QCOMPARE(seen, int(blocks.size()));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

// Decodes first and compares block by block, so that a failure points to the block concerned, then
// encodes the same settings and compares bytes. The cell count is left out of the block
// comparisons but is covered by the byte comparison.
void TestSettingsFile::everyFieldAtItsPlace()
{
    const QByteArray image = distinctImage();
    const Settings expected = distinctSettings();

    const SettingsReadResult r = SettingsFile::Decode(image);
    QCOMPARE(r.status, SettingsReadResult::Status::Ok);
    QVERIFY(r.settings.folders == expected.folders);
    QVERIFY(r.settings.boardPanel == expected.boardPanel);
    QVERIFY(r.settings.digits == expected.digits);
    QVERIFY(r.settings.stopName == expected.stopName);
    QVERIFY(r.settings.sound == expected.sound);
    QVERIFY(r.settings.preview == expected.preview);
    QVERIFY(r.settings.controlPanel == expected.controlPanel);
    QVERIFY(r.settings.boardPosition == expected.boardPosition);
    QVERIFY(r.settings.customColors == expected.customColors);
    QVERIFY(r.settings.cells == expected.cells);

    const QString difference = Difference(expected, image);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestSettingsFile::textInCodePage932()
{
    // C:\運賃: three one-byte and two two-byte characters.
    QByteArray image = defaultImage();
    // Replaces the empty fareFolder, a count of 0, by the count 7 and seven bytes. Later fields
    // move by 7, so offsets from At() no longer fit this image.
    image.replace(0, 2, QByteArray::fromHex("0700 433a5c895e92c0"));
    QCOMPARE(image.size(), defaultImage().size() + 7);

    Settings s;
    s.folders.fareFolder = QStringLiteral("C:\\運賃");
    QCOMPARE(SettingsFile::Encode(s), image);

    const SettingsReadResult r = SettingsFile::Decode(image);
    QCOMPARE(r.status, SettingsReadResult::Status::Ok);
    QCOMPARE(r.settings.folders.fareFolder, QStringLiteral("C:\\運賃"));
    QVERIFY(r.settings == s);
}

// Sets the three lists to a selection and compares the written bytes, then reads the default bytes
// back as -1. The offsets come from the layout under test, but the default image they are applied
// to does not.
void TestSettingsFile::noSelectionIsMinusOne()
{
    Settings s;
    s.stopName.stopFontMode = 2;
    s.stopName.tsugiwaMode = 1;
    s.stopName.tsugiwaFontMode = 3;
    QByteArray image = defaultImage();
    image = int16At(image, At(&D().stopName.stopFontMode), 2);
    image = int16At(image, At(&D().stopName.tsugiwaMode), 1);
    image = int16At(image, At(&D().stopName.tsugiwaFontMode), 3);
    QCOMPARE(SettingsFile::Encode(s), image);

    // The defaults hold FF FF in the three stop-name lists.
    const QByteArray defaults = defaultImage();
    QCOMPARE(defaults.mid(At(&D().stopName.stopFontMode), 2), QByteArray::fromHex("ffff"));
    QCOMPARE(defaults.mid(At(&D().stopName.tsugiwaMode), 2), QByteArray::fromHex("ffff"));
    QCOMPARE(defaults.mid(At(&D().stopName.tsugiwaFontMode), 2), QByteArray::fromHex("ffff"));
    const SettingsReadResult r = SettingsFile::Decode(defaults);
    QCOMPARE(r.settings.stopName.stopFontMode, qint16(-1));
    QCOMPARE(r.settings.stopName.tsugiwaMode, qint16(-1));
    QCOMPARE(r.settings.stopName.tsugiwaFontMode, qint16(-1));

    // Any list may hold -1 in a file; the model keeps it.
    const SettingsReadResult r2 = SettingsFile::Decode(int16At(defaults, At(&D().digits.dataColumn), -1));
    QCOMPARE(r2.status, SettingsReadResult::Status::Ok);
    QCOMPARE(r2.settings.digits.dataColumn, qint16(-1));
}

void TestSettingsFile::entryFrameOne()
{
    // The defaults hold 0 here, so the 1 can have come from the patched bytes alone, and the
    // comparison with the whole of Settings shows that nothing else moved.
    const SettingsReadResult r = SettingsFile::Decode(int16At(defaultImage(), At(&D().controlPanel.entryFrame), 1));
    QCOMPARE(r.status, SettingsReadResult::Status::Ok);
    QCOMPARE(r.settings.controlPanel.entryFrame, qint16(1));
    Settings expected;
    expected.controlPanel.entryFrame = 1;
    QVERIFY(r.settings == expected);
}

void TestSettingsFile::cellFormatsKeptRaw()
{
    // Cell 7: Shift 9 (more than a four-digit cell allows), ZeroMode 5.
    QByteArray image = defaultImage();
    // Cells count from 0 in the array, so cell 7 is cells[6], at 248 + 6 * 6 = 284. The three
    // numbers lie at 284, 286 and 288, and the cells on both sides are checked to be untouched.
    const int cell7 = At(&D().cells[6].Shift);
    image = int16At(image, cell7, 9);
    image = int16At(image, cell7 + 2, 5);
    image = int16At(image, cell7 + 4, -2);

    const SettingsReadResult r = SettingsFile::Decode(image);
    QCOMPARE(r.status, SettingsReadResult::Status::Ok);
    QCOMPARE(r.settings.cells[6].Shift, qint16(9));
    QCOMPARE(r.settings.cells[6].ZeroMode, qint16(5));
    QCOMPARE(r.settings.cells[6].FillZero, qint16(-2));
    QVERIFY(r.settings.cells[5] == CellFormat{});
    QVERIFY(r.settings.cells[7] == CellFormat{});
    QCOMPARE(SettingsFile::Encode(r.settings), image);
}

// Counts below, at and above what the array could take: a reader that trusted them would stop
// early at 12, read nothing at 0 or -1, and run past the 180 bytes at 31.
void TestSettingsFile::cellCountIsIgnored_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("12") << 12;
    QTest::newRow("0") << 0;
    QTest::newRow("-1") << -1;
    QTest::newRow("31") << 31;
}

void TestSettingsFile::cellCountIsIgnored()
{
    QFETCH(int, count);
    QByteArray image = defaultImage();
    // Marks the last cell, since a count of 12 would show there if it were obeyed. The unchanged
    // count of 30 is kept in with30 as the expected file.
    image = int16At(image, At(&D().cells[29].FillZero), 3);  // FillZero of cell 30
    const QByteArray with30 = image;
    image = int16At(image, At(&D().cellCount), qint16(count));

    const SettingsReadResult r = SettingsFile::Decode(image);
    const SettingsReadResult r30 = SettingsFile::Decode(with30);
    QCOMPARE(r.status, SettingsReadResult::Status::Ok);
    QCOMPARE(r.settings.cells[29].FillZero, qint16(3));
    QVERIFY(r.settings.cells == r30.settings.cells);
    // Written back, the count is 30 again.
    QCOMPARE(SettingsFile::Encode(r.settings), with30);
}

void TestSettingsFile::anyNonZeroOptionIsSelected_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("selected");
    QTest::newRow("-1") << -1 << true;
    QTest::newRow("1") << 1 << true;
    // Stored as 00 80, so its low byte is zero; testing only that byte would read the option as
    // off.
    QTest::newRow("0x8000") << -32768 << true;
    QTest::newRow("0") << 0 << false;
}

void TestSettingsFile::anyNonZeroOptionIsSelected()
{
    QFETCH(int, stored);
    QFETCH(bool, selected);
    // panelPerState and dateFixed
    QByteArray image = int16At(defaultImage(), At(&D().boardPanel.panelPerState), qint16(stored));
    image = int16At(image, At(&D().preview.dateFixed), qint16(stored));
    const SettingsReadResult r = SettingsFile::Decode(image);
    QCOMPARE(r.status, SettingsReadResult::Status::Ok);
    QCOMPARE(r.settings.boardPanel.panelPerState, selected);
    QCOMPARE(r.settings.preview.dateFixed, selected);
}

// Each row gives a file length and the number of whole blocks that fit in it. A cut exactly at the
// start of a block leaves the blocks before it complete, while one byte less, as for the digits,
// takes one away: 76 bytes hold 3 blocks and 75 hold 2.
void TestSettingsFile::truncatedFile_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("blocksRead");
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("one byte") << 1 << 0;
    QTest::newRow("inside the first text count") << 3 << 0;
    QTest::newRow("after the folders") << BlockAt(SettingsBlock::BoardPanel) << 1;
    QTest::newRow("inside a colour") << At(&D().boardPanel.labelColorOff) + 2 << 1;
    QTest::newRow("before the panel files") << At(&D().boardPanel.offPanelFile) << 1;
    QTest::newRow("after the panel block") << BlockAt(SettingsBlock::Digits) << 2;
    QTest::newRow("last byte of the digits") << BlockAt(SettingsBlock::StopName) - 1 << 2;
    QTest::newRow("after the digits") << BlockAt(SettingsBlock::StopName) << 3;
    QTest::newRow("inside the sounds") << BlockAt(SettingsBlock::Sound) + 10 << 4;
    QTest::newRow("inside the preview") << BlockAt(SettingsBlock::Preview) + 11 << 5;
    QTest::newRow("inside the panel state") << BlockAt(SettingsBlock::ControlPanel) + 13 << 6;
    QTest::newRow("inside the board position") << BlockAt(SettingsBlock::BoardPosition) + 4 << 7;
    QTest::newRow("inside the colour table") << BlockAt(SettingsBlock::CustomColors) + 67 << 8;
    QTest::newRow("before the cell count") << BlockAt(SettingsBlock::CellCount) << 9;
    QTest::newRow("before the cells") << BlockAt(SettingsBlock::Cells) << 10;
    QTest::newRow("one byte short") << 427 << 10;
}

// A file that is too short gives Failed with code 62, and blocksRead tells how far it was good.
void TestSettingsFile::truncatedFile()
{
    QFETCH(int, size);
    QFETCH(int, blocksRead);
    const SettingsReadResult r = SettingsFile::Decode(defaultImage().left(size));
    QCOMPARE(r.status, SettingsReadResult::Status::Failed);
    QCOMPARE(r.failure.code, 62);
    QVERIFY(!r.failure.description.isEmpty());
    QCOMPARE(r.blocksRead, blocksRead);
    // The blocks are numbered from 1 in file order, so blocksRead is also the number of the last
    // complete block. With 2 read, BoardPanel is complete and Digits, number 3, is not. Zero names
    // no block, hence the exception.
    QVERIFY(r.Complete(SettingsBlock(blocksRead)) || blocksRead == 0);
    QVERIFY(!r.Complete(SettingsBlock(blocksRead + 1)));
}

void TestSettingsFile::blockCutShortKeepsItsDefaults()
{
    // The digit block starts with a new back colour and is cut in its middle:
    // the blocks before come through, the cut one keeps every default.
    QByteArray image = defaultImage();
    image.replace(0, 2, text("X"));
    // The text "X" takes three bytes where the empty one took two, so the digit block starts at 45
    // and not at 44.
    const int digits = BlockAt(SettingsBlock::Digits) + 1;
    image.replace(digits, 4, QByteArray::fromHex("01020300"));
    // Twelve bytes into the block, behind the three colours, lies showStopOrder.
    image = int16At(image, digits + 12, 1);
    // Leaves 20 of the block's 32 bytes, up to and including showTicketNumber. Fields that were
    // read whole must still be dropped, so that a block is taken over entirely or not at all.
    image.truncate(digits + 20);

    const SettingsReadResult r = SettingsFile::Decode(image);
    QCOMPARE(r.status, SettingsReadResult::Status::Failed);
    QCOMPARE(r.blocksRead, 2);
    QCOMPARE(r.settings.folders.fareFolder, QStringLiteral("X"));
    QVERIFY(r.settings.digits == DigitSettings{});
    QVERIFY(r.settings.stopName == StopNameSettings{});
}

// The first text of the block is complete, yet the block does not count as read and both folders
// keep their defaults.
void TestSettingsFile::textRunningPastTheEnd()
{
    // announceFolder claims 100 bytes; five follow.
    QByteArray image = QByteArray::fromHex("0000 6400") + QByteArray("abcde");
    const SettingsReadResult r = SettingsFile::Decode(image);
    QCOMPARE(r.status, SettingsReadResult::Status::Failed);
    QCOMPARE(r.failure.code, 62);
    QCOMPARE(r.blocksRead, 0);
    QVERIFY(r.settings.folders == FolderSettings{});
}

// A negative count has its own code, 59, and is not reported as the end of the data, 62. The panel
// block is dropped like one cut short, and reading stops there although the bytes behind it are
// intact.
void TestSettingsFile::negativeTextLength()
{
    // offPanelFile with a count of -2, the rest of the file intact.
    QByteArray image = int16At(defaultImage(), At(&D().boardPanel.offPanelFile), -2);
    const SettingsReadResult r = SettingsFile::Decode(image);
    QCOMPARE(r.status, SettingsReadResult::Status::Failed);
    QCOMPARE(r.failure.code, 59);
    QCOMPARE(r.blocksRead, 1);
    QVERIFY(r.settings.boardPanel == BoardPanelSettings{});

    // 0x8000, the most negative count.
    const SettingsReadResult r2 = SettingsFile::Decode(int16At(defaultImage(), 0, -32768));
    QCOMPARE(r2.failure.code, 59);
    QCOMPARE(r2.blocksRead, 0);
}

// Data behind the last cell is accepted without a failure, so a longer file reads as its first 428
// bytes.
void TestSettingsFile::trailingBytesIgnored()
{
    const SettingsReadResult r = SettingsFile::Decode(defaultImage() + QByteArray(500, 'x'));
    QCOMPARE(r.status, SettingsReadResult::Status::Ok);
    QVERIFY(r.settings == Settings{});
}

// In all four cases there is no file to read, and the status is Missing. An empty byte array given
// to Decode is Failed instead, so a caller can tell the two apart.
void TestSettingsFile::missingFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("no file") << "karuteo.in4";
    QTest::newRow("empty path") << "";
    QTest::newRow("a folder") << "folder.in4";
    QTest::newRow("inside a missing folder") << "nowhere/karuteo.in4";
}

void TestSettingsFile::missingFile()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.in4")));
    // An empty name is passed on as an empty path; joined to the temporary folder it would name
    // that folder and repeat the folder case.
    const QString path = name.isEmpty() ? QString() : dir.filePath(name);
    const SettingsReadResult r = SettingsFile::Read(path);
    QCOMPARE(r.status, SettingsReadResult::Status::Missing);
    QCOMPARE(r.blocksRead, 0);
}

void TestSettingsFile::writeReplacesLongerFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("karuteo.in4"));
    // Compared as raw bytes afterwards, because Read ignores what follows the last cell and would
    // not notice old bytes left at the end.
    QVERIFY(writeFile(path, QByteArray(2000, 'z')));
    QCOMPARE(SettingsFile::Write(path, Settings{}), std::nullopt);
    QCOMPARE(readFile(path), defaultImage());
}

void TestSettingsFile::everyFieldChangedComesBack()
{
    // The shared fixture leaves no field at its default...
    const Settings s = EveryFieldChanged();
    const QStringList changed = FieldTexts(s);
    const QStringList defaults = FieldTexts(Settings{});
    // The lists are compared by index, so their lengths have to agree before the loop reads from
    // both.
    QCOMPARE(changed.size(), defaults.size());
    for (qsizetype i = 0; i < changed.size(); ++i)
        QVERIFY2(changed[i] != defaults[i], qPrintable(QStringLiteral("field %1 keeps its default").arg(i)));

    // ...and the file keeps every one of them.
    const SettingsReadResult r = SettingsFile::Decode(SettingsFile::Encode(s));
    QCOMPARE(r.status, SettingsReadResult::Status::Ok);
    QCOMPARE(FieldTexts(r.settings), changed);
    QVERIFY(r.settings == s);
}

// Compares the bytes on disk with the image before reading them back; a round trip alone would
// also pass if reader and writer shared the same mistake. The folder listing at the end shows that
// writing leaves no helper file behind.
void TestSettingsFile::writeThenRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("karuteo.in4"));
    const Settings s = distinctSettings();
    QCOMPARE(SettingsFile::Write(path, s), std::nullopt);
    QCOMPARE(readFile(path), distinctImage());
    const SettingsReadResult r = SettingsFile::Read(path);
    QCOMPARE(r.status, SettingsReadResult::Status::Ok);
    QVERIFY(r.settings == s);
    // Nothing else is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{QStringLiteral("karuteo.in4")});
}

void TestSettingsFile::failedWriteKeepsOldFile()
{
    // Root writes anywhere, so the failure comes from a file size limit: the
    // new file cannot grow past 100 bytes.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("karuteo.in4"));
    // The old contents differ from the defaults being written, so a replaced or partly overwritten
    // file would be noticed.
    const QByteArray old = distinctImage();
    QVERIFY(writeFile(path, old));

    std::optional<SettingsFailure> failure;
    {
        // The limit object lives for this one write, after the old file is in place and before the
        // checks. A file of default settings needs 428 bytes, so 100 cannot hold it.
        const FileSizeLimit full(100);
        QVERIFY(full.ok());
        failure = SettingsFile::Write(path, Settings{});
    }

    QVERIFY(failure.has_value());
    QCOMPARE(failure->code, 61);
    QVERIFY(!failure->description.isEmpty());
    QCOMPARE(readFile(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{QStringLiteral("karuteo.in4")});
}

// Writing must not replace or empty a folder that has the file's name. Two codes are accepted, 75
// or 61, and the file inside shows that the folder was left alone.
void TestSettingsFile::targetIsAFolder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("karuteo.in4"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("karuteo.in4")));
    QVERIFY(writeFile(path + QStringLiteral("/keep"), "kept"));

    const std::optional<SettingsFailure> failure = SettingsFile::Write(path, Settings{});
    QVERIFY(failure.has_value());
    QVERIFY(failure->code == 75 || failure->code == 61);
    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(readFile(path + QStringLiteral("/keep")), QByteArray("kept"));
}

// The count in front of a text is a signed 16-bit number. 32768 would be stored as 00 80 and read
// back as -32768, which Decode refuses, so Encode gives code 6 and no bytes, and Write leaves the
// existing file unchanged.
void TestSettingsFile::textTooLongIsRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("karuteo.in4"));
    QVERIFY(writeFile(path, defaultImage()));
    Settings s;
    s.sound.preSound3 = QString(32768, QLatin1Char('a'));

    SettingsFailure encodeFailure;
    QVERIFY(SettingsFile::Encode(s, &encodeFailure).isEmpty());
    QCOMPARE(encodeFailure.code, 6);

    const std::optional<SettingsFailure> failure = SettingsFile::Write(path, s);
    QVERIFY(failure.has_value());
    QCOMPARE(failure->code, 6);
    QCOMPARE(readFile(path), defaultImage());

    // 32767 bytes is the most a text can hold, and it round-trips.
    s.sound.preSound3 = QString(32767, QLatin1Char('a'));
    QCOMPARE(SettingsFile::Write(path, s), std::nullopt);
    // A text of 32767 one-byte characters adds its length to the 428 bytes, whose count for it is
    // already included: 33195 in all.
    QCOMPARE(QFileInfo(path).size(), SettingsFile::MinimumSize() + 32767);
    QCOMPARE(SettingsFile::Read(path).settings.sound.preSound3.size(), 32767);
}

// A returned failure does not mean here that nothing was written. Code 1001 comes with a complete
// file in which each character outside code page 932 has become a question mark, so a caller must
// treat it as a warning and not as a lost save.
void TestSettingsFile::unencodableTextIsWrittenAndReported()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("karuteo.in4"));
    Settings s = distinctSettings();
    s.folders.fareFolder = QStringLiteral("/home/u/Café/運賃");
    s.sound.preSound2 = QStringLiteral("/home/u/음향/a.wav");
    s.preview.pluginPath = QStringLiteral("/home/u/\U0001F68C.4SP");

    const std::optional<SettingsFailure> failure = SettingsFile::Write(path, s);
    QVERIFY(failure.has_value());
    QCOMPARE(failure->code, 1001);
    // One message covers the three texts, in the order their fields have in the file, joined by
    // the Japanese comma.
    QCOMPARE(failure->MessageText(),
             QStringLiteral(
                 "エラー Code:1001\r\n内容:次の設定に保存できない文字が含まれるため、「?」に置き換えて保存しました："
                 "運賃データのフォルダー、放送前のサウンド（「2」の場合）、整理券プラグイン"));

    // Every field is in the file all the same; only those characters are lost.
    QCOMPARE(readFile(path), SettingsFile::Encode(s));
    const SettingsReadResult r = SettingsFile::Read(path);
    QCOMPARE(r.status, SettingsReadResult::Status::Ok);
    Settings expected = s;
    expected.folders.fareFolder = QStringLiteral("/home/u/Caf?/運賃");
    expected.sound.preSound2 = QStringLiteral(
        "/home/u/?"
        "?/a.wav");  // kept apart: no trigraph
    // The bus is two UTF-16 units in a QString but one character, and gives one question mark, not
    // two.
    expected.preview.pluginPath = QStringLiteral("/home/u/?.4SP");
    QVERIFY(r.settings == expected);
}

// Pairs each of the 17 text fields with the caption a user is shown for it. The field name is also
// the key of the map in the test, so a new text needs a row here and an entry there.
void TestSettingsFile::unencodableTextNamesItsSetting_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("caption");
    QTest::newRow("fareFolder") << "fareFolder"
                                << "運賃データのフォルダー";
    QTest::newRow("announceFolder") << "announceFolder"
                                    << "放送用データのフォルダー";
    QTest::newRow("offPanelFile") << "offPanelFile"
                                  << "バックライトOFF時の画像";
    QTest::newRow("on1PanelFile") << "on1PanelFile"
                                  << "ON1の画像";
    QTest::newRow("on2PanelFile") << "on2PanelFile"
                                  << "ON2の画像";
    QTest::newRow("routeSetSound") << "routeSetSound"
                                   << "系統設定時のサウンド";
    QTest::newRow("resetSound") << "resetSound"
                                << "リセット時のサウンド";
    QTest::newRow("stepSound") << "stepSound"
                               << "送り・戻し時のサウンド";
    QTest::newRow("stepSound1") << "stepSound1"
                                << "送り・戻し時のサウンド（「1」の場合）";
    QTest::newRow("stepSound2") << "stepSound2"
                                << "送り・戻し時のサウンド（「2」の場合）";
    QTest::newRow("stepSound3") << "stepSound3"
                                << "送り・戻し時のサウンド（「3」の場合）";
    QTest::newRow("preSound") << "preSound"
                              << "放送前のサウンド";
    QTest::newRow("preSound1") << "preSound1"
                               << "放送前のサウンド（「1」の場合）";
    QTest::newRow("preSound2") << "preSound2"
                               << "放送前のサウンド（「2」の場合）";
    QTest::newRow("preSound3") << "preSound3"
                               << "放送前のサウンド（「3」の場合）";
    QTest::newRow("pluginPath") << "pluginPath"
                                << "整理券プラグイン";
    QTest::newRow("fixedDate") << "fixedDate"
                               << "固定の日付";
}

void TestSettingsFile::unencodableTextNamesItsSetting()
{
    QFETCH(QString, field);
    QFETCH(QString, caption);
    Settings s;
    // Maps names to pointers into s, so a row can choose its text by name. The pointers hold as
    // long as s lives and is not moved.
    const std::map<QString, QString*> texts{
        {QStringLiteral("fareFolder"), &s.folders.fareFolder},
        {QStringLiteral("announceFolder"), &s.folders.announceFolder},
        {QStringLiteral("offPanelFile"), &s.boardPanel.offPanelFile},
        {QStringLiteral("on1PanelFile"), &s.boardPanel.on1PanelFile},
        {QStringLiteral("on2PanelFile"), &s.boardPanel.on2PanelFile},
        {QStringLiteral("routeSetSound"), &s.sound.routeSetSound},
        {QStringLiteral("resetSound"), &s.sound.resetSound},
        {QStringLiteral("stepSound"), &s.sound.stepSound},
        {QStringLiteral("stepSound1"), &s.sound.stepSound1},
        {QStringLiteral("stepSound2"), &s.sound.stepSound2},
        {QStringLiteral("stepSound3"), &s.sound.stepSound3},
        {QStringLiteral("preSound"), &s.sound.preSound},
        {QStringLiteral("preSound1"), &s.sound.preSound1},
        {QStringLiteral("preSound2"), &s.sound.preSound2},
        {QStringLiteral("preSound3"), &s.sound.preSound3},
        {QStringLiteral("pluginPath"), &s.preview.pluginPath},
        {QStringLiteral("fixedDate"), &s.preview.fixedDate},
    };
    // Every text but the one under test holds only what code page 932 has.
    for (const auto& [name, text] : texts)
        *text = QStringLiteral("/音/") + name;
    *texts.at(field) = QStringLiteral("/é/") + field;

    QTemporaryDir dir;
    const std::optional<SettingsFailure> failure = SettingsFile::Write(dir.filePath(QStringLiteral("k.in4")), s);
    QVERIFY(failure.has_value());
    QCOMPARE(failure->code, int(SettingsFailure::UnencodableText));
    // The whole description is compared, so a second caption added for one of the other texts,
    // which hold Japanese but no unencodable character, would fail too.
    QCOMPARE(failure->description,
             QStringLiteral("次の設定に保存できない文字が含まれるため、「?」に置き換えて保存しました：") + caption);
}

void TestSettingsFile::messageText()
{
    // Code and description are joined under fixed labels, with a carriage return and line feed
    // between the two lines and none at the end.
    const SettingsFailure f{62, QStringLiteral("ファイルにこれ以上データがありません。")};
    QCOMPARE(f.MessageText(), QStringLiteral("エラー Code:62\r\n内容:ファイルにこれ以上データがありません。"));
}

// No application object is created, so the tests cannot rely on one. The generated .moc has to be
// included below because the class with Q_OBJECT is declared in a .cpp file.
QTEST_APPLESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
