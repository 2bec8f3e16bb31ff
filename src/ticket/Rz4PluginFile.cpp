/*
 * Reads a ticket plug-in description into an Rz4Plugin, or gives one error message, with a line
 * number where a line is at fault. Read() loads the file under the size limit, Parse() turns a
 * thrown Failure into the message, and ParseText() works in two passes: the first splits the text
 * into sections, entries, notes and companies, the second turns the drawing sections into items.
 * The [Plugin] section is evaluated between the two, because the checks on the items need its
 * picture size and capabilities. One fault rejects the file as a whole, so no half-read plug-in
 * gets out.
 */
#include "Rz4PluginFile.h"

#include <QFile>
#include <QHash>
#include <QRect>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <functional>

namespace {

// Thrown by Fail() and caught in Parse(). It does not derive from std::exception, so a handler for
// that type would miss it.
struct Failure {
    int line = 0;  // 0 when the file as a whole is at fault
    QString message;
};

// Being noreturn, it lets functions such as Flag() end in a call to it without returning a value,
// and lets callers use a pointer right after the check that would have failed.
[[noreturn]] void Fail(int line, const QString& message)
{
    throw Failure{line, message};
}

// One "key = value" line. The key keeps its spelling for the messages; the value is already
// trimmed and freed of its outer quotes.
struct Entry {
    QString key;
    QString value;
    int line = 0;
};

enum class SectionKind { Plugin, Notes, Companies, Text, Line, Box, Barcode };

// One section as written. `entries` stays empty for Notes and Companies, whose lines ParseText()
// collects elsewhere, and `lines` serves to find a key written twice.
struct Section {
    SectionKind kind = SectionKind::Plugin;
    QString name;
    int line = 0;
    QList<Entry> entries;
    QHash<QString, int> lines;  // lower-case key to its line
};

// Matches without regard to case, so [TEXT] and [text] are the same section. `found` is written
// only on a match.
bool SectionByName(QStringView name, SectionKind* found)
{
    static const QList<std::pair<QString, SectionKind>> names{
        {QStringLiteral("Plugin"), SectionKind::Plugin},       {QStringLiteral("Notes"), SectionKind::Notes},
        {QStringLiteral("Companies"), SectionKind::Companies}, {QStringLiteral("Text"), SectionKind::Text},
        {QStringLiteral("Line"), SectionKind::Line},           {QStringLiteral("Box"), SectionKind::Box},
        {QStringLiteral("Barcode"), SectionKind::Barcode},
    };
    for (const auto& [known, kind] : names) {
        if (name.compare(known, Qt::CaseInsensitive) == 0) {
            *found = kind;
            return true;
        }
    }
    return false;
}

// The keys each section knows, in lower case. A line with any other key is
// refused as soon as it is read, so a file of a million unknown keys costs no
// more than its first one.
bool KnownKey(SectionKind kind, const QString& lowerKey)
{
    static const QSet<QString> plugin{
        QStringLiteral("format"),
        QStringLiteral("previewwidth"),
        QStringLiteral("previewheight"),
        QStringLiteral("canprintdate"),
        QStringLiteral("canprinttime"),
        QStringLiteral("canprintroute"),
        QStringLiteral("canprintstop"),
        QStringLiteral("canprintbarcode"),
        QStringLiteral("barcodecount"),
        QStringLiteral("maxroute"),
        QStringLiteral("barcoderoutemode"),
        QStringLiteral("stoprangefrom"),
        QStringLiteral("stoprangeto"),
        // Refused with a message of its own once the section is read.
        QStringLiteral("companycount"),
    };
    static const QSet<QString> text{
        QStringLiteral("text"),     QStringLiteral("font"),  QStringLiteral("size"),  QStringLiteral("bold"),
        QStringLiteral("x"),        QStringLiteral("y"),     QStringLiteral("align"), QStringLiteral("spacing"),
        QStringLiteral("maxwidth"), QStringLiteral("color"),
    };
    static const QSet<QString> line{
        QStringLiteral("x1"),    QStringLiteral("y1"),    QStringLiteral("x2"),    QStringLiteral("y2"),
        QStringLiteral("width"), QStringLiteral("style"), QStringLiteral("color"),
    };
    static const QSet<QString> box{
        QStringLiteral("x"),         QStringLiteral("y"),    QStringLiteral("width"), QStringLiteral("height"),
        QStringLiteral("linewidth"), QStringLiteral("fill"), QStringLiteral("color"),
    };
    static const QSet<QString> barcode{
        QStringLiteral("type"), QStringLiteral("data"),  QStringLiteral("start"),  QStringLiteral("stop"),
        QStringLiteral("x"),    QStringLiteral("y"),     QStringLiteral("height"), QStringLiteral("narrow"),
        QStringLiteral("wide"), QStringLiteral("align"), QStringLiteral("color"),
    };
    switch (kind) {
        case SectionKind::Plugin:
            return plugin.contains(lowerKey);
        case SectionKind::Text:
            return text.contains(lowerKey);
        case SectionKind::Line:
            return line.contains(lowerKey);
        case SectionKind::Box:
            return box.contains(lowerKey);
        case SectionKind::Barcode:
            return barcode.contains(lowerKey);
        // These two hold free lines, not keys, and ParseText() deals with them before it comes to
        // ask about a key.
        case SectionKind::Notes:
        case SectionKind::Companies:
            break;
    }
    return false;
}

// Hands out the keys of one section by name and type, and at the end
// names any key nobody asked for, which is almost always a typo.
class Keys {
public:
    explicit Keys(const Section& section) : m_section(section) {}

    // Looks without marking the key as used, so a key that is only tested here is still reported
    // by CheckAllUsed().
    bool Has(const QString& key) const { return Find(key) != nullptr; }

    // The fallback stands in for a missing key only. A key written with nothing after the "="
    // gives an empty string, which is why ReadText() tests the font name for emptiness afterwards.
    QString String(const QString& key, const QString& fallback = QString())
    {
        const Entry* e = Take(key);
        return e ? e->value : fallback;
    }

    // A missing key and an empty value fail alike. The message points at the section's header, as
    // a missing key has no line of its own.
    QString RequiredString(const QString& key)
    {
        const Entry* e = Take(key);
        if (!e || e->value.isEmpty())
            Fail(m_section.line, QStringLiteral("[%1] に「%2」がありません").arg(m_section.name, key));
        return e->value;
    }

    // The fallback is returned without the range check, so the caller must pass one it can use as
    // it is.
    int Int(const QString& key, int min, int max, int fallback)
    {
        const Entry* e = Take(key);
        return e ? Number(*e, min, max) : fallback;
    }

    int RequiredInt(const QString& key, int min, int max)
    {
        const Entry* e = Take(key);
        if (!e)
            Fail(m_section.line, QStringLiteral("[%1] に「%2」がありません").arg(m_section.name, key));
        return Number(*e, min, max);
    }

    bool Flag(const QString& key, bool fallback = false)
    {
        const Entry* e = Take(key);
        if (!e)
            return fallback;
        // Compared as text: "01" or "true" is refused, not read as a number or a word.
        if (e->value == u"0")
            return false;
        if (e->value == u"1")
            return true;
        Fail(e->line, QStringLiteral("「%1」は 0 か 1 にしてください（「%2」）").arg(e->key, e->value));
    }

    Rz4Align Align(const QString& key = QStringLiteral("Align"))
    {
        const Entry* e = Take(key);
        if (!e)
            return Rz4Align::Left;
        const QString v = e->value.toLower();
        if (v == u"left")
            return Rz4Align::Left;
        if (v == u"center" || v == u"centre")
            return Rz4Align::Center;
        if (v == u"right")
            return Rz4Align::Right;
        Fail(e->line,
             QStringLiteral("「%1」は left、center、right のどれかにしてください（「%2」）").arg(e->key, e->value));
    }

    QColor Color(const QString& key = QStringLiteral("Color"))
    {
        // Stricter than QColor, which also takes short forms and many colour names: "#f00" is
        // refused here, "#ff0000" is not.
        static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
        const Entry* e = Take(key);
        if (!e)
            return QColor(Qt::black);
        const QString v = e->value.toLower();
        if (v == u"black")
            return QColor(Qt::black);
        if (v == u"white")
            return QColor(Qt::white);
        if (v == u"red")
            return QColor(Qt::red);
        if (hex.match(v).hasMatch())
            return QColor(v);
        Fail(e->line,
             QStringLiteral("「%1」は black、white、red か #RRGGBB にしてください（「%2」）").arg(e->key, e->value));
    }

    // Finds the key and marks it as used. The typed getters all go through here, which is what
    // CheckAllUsed() counts on.
    const Entry* Take(const QString& key)
    {
        const Entry* e = Find(key);
        if (e)
            m_used.insert(e->key.toLower());
        return e;
    }

    // Call it after the last key has been taken, since a key asked for later would be reported as
    // unknown. KnownKey() has already refused foreign names at this point, so what remains to be
    // caught is a known key that the reader had no use for in this case.
    void CheckAllUsed() const
    {
        for (const Entry& e : m_section.entries) {
            if (!m_used.contains(e.key.toLower()))
                Fail(e.line, QStringLiteral("[%1] に「%2」というキーはありません").arg(m_section.name, e.key));
        }
    }

    // The first match is the only one, because ParseText() refuses a key written twice. The
    // pointer leads into the section's own entries and is good only while those stay unchanged.
    const Entry* Find(const QString& key) const
    {
        for (const Entry& e : m_section.entries) {
            if (e.key.compare(key, Qt::CaseInsensitive) == 0)
                return &e;
        }
        return nullptr;
    }

private:
    static int Number(const Entry& e, int min, int max)
    {
        // Nine digits at most, and 999999999 still fits a 32-bit int, so toInt() cannot overflow
        // and its success need not be tested. The price is that a ten-digit 0000000012 is refused
        // although its value is small.
        static const QRegularExpression integer(QStringLiteral("^[+-]?\\d{1,9}$"));
        const auto outOfRange = [&] {
            // The quoted value is cut to 40 characters, so that a very long one does not swamp the
            // message.
            Fail(e.line, QStringLiteral("「%1」は %2 から %3 までの整数にしてください（「%4」）")
                             .arg(e.key)
                             .arg(min)
                             .arg(max)
                             .arg(e.value.left(40)));
        };
        if (!integer.match(e.value).hasMatch())
            outOfRange();
        const int value = e.value.toInt();
        if (value < min || value > max)
            outOfRange();
        return value;
    }

    // A reference, not a copy: the section must outlive this object. The readers build it as a
    // local over the section they were given.
    const Section& m_section;
    QSet<QString> m_used;
};

Rz4Template ReadTemplate(const Entry& e)
{
    // Tested on the raw text before parsing, so an overlong template is turned away without the
    // work of parsing it.
    if (e.value.size() > Rz4PluginFile::kMaxTemplateLength)
        Fail(e.line, QStringLiteral("「%1」は %2 文字までです").arg(e.key).arg(Rz4PluginFile::kMaxTemplateLength));
    QString error;
    auto parsed = Rz4Template::Parse(e.value, &error);
    if (!parsed)
        Fail(e.line, error);
    return *parsed;
}

// Items may lie partly or wholly outside the picture, from one size limit before the origin to two
// limits after it. The bounds keep sums such as position plus width, which DrawingCost() relies
// on, from growing without limit.
constexpr int kMinCoordinate = -Rz4PluginFile::kMaxPreviewSize;
constexpr int kMaxCoordinate = 2 * Rz4PluginFile::kMaxPreviewSize;

Rz4TextItem ReadText(const Section& section)
{
    Keys keys(section);
    Rz4TextItem item;
    // Take() gives null for a missing key and its result is dereferenced next, so the key is
    // tested first. A Text that is present but empty goes on to the template parser.
    if (!keys.Has(QStringLiteral("Text")))
        Fail(section.line, QStringLiteral("[Text] に「Text」がありません"));
    item.text = ReadTemplate(*keys.Take(QStringLiteral("Text")));
    item.font = keys.String(QStringLiteral("Font"), QStringLiteral("ＭＳ ゴシック"));
    if (item.font.isEmpty() || item.font.size() > 64)
        Fail(section.line, QStringLiteral("[Text] の「Font」は 1 から 64 文字の書体名にしてください"));
    item.size = keys.Int(QStringLiteral("Size"), 4, Rz4PluginFile::kMaxTextSize, 12);
    item.bold = keys.Flag(QStringLiteral("Bold"));
    item.x = keys.Int(QStringLiteral("X"), kMinCoordinate, kMaxCoordinate, 0);
    item.y = keys.Int(QStringLiteral("Y"), kMinCoordinate, kMaxCoordinate, 0);
    item.align = keys.Align();
    item.spacing = keys.Int(QStringLiteral("Spacing"), 0, 100, 0);
    item.maxWidth = keys.Int(QStringLiteral("MaxWidth"), 0, Rz4PluginFile::kMaxPreviewSize, 0);
    item.color = keys.Color();
    keys.CheckAllUsed();
    return item;
}

Rz4LineItem ReadLine(const Section& section)
{
    Keys keys(section);
    Rz4LineItem item;
    // The four coordinates have no defaults: a line with one of them left out is an error, not a
    // line to 0.
    item.x1 = keys.RequiredInt(QStringLiteral("X1"), kMinCoordinate, kMaxCoordinate);
    item.y1 = keys.RequiredInt(QStringLiteral("Y1"), kMinCoordinate, kMaxCoordinate);
    item.x2 = keys.RequiredInt(QStringLiteral("X2"), kMinCoordinate, kMaxCoordinate);
    item.y2 = keys.RequiredInt(QStringLiteral("Y2"), kMinCoordinate, kMaxCoordinate);
    item.width = keys.Int(QStringLiteral("Width"), 1, 100, 1);
    const QString style = keys.String(QStringLiteral("Style"), QStringLiteral("solid")).toLower();
    if (style == u"solid")
        item.style = Rz4LineStyle::Solid;
    else if (style == u"dashed")
        item.style = Rz4LineStyle::Dashed;
    else if (style == u"dotted")
        item.style = Rz4LineStyle::Dotted;
    else
        Fail(section.line,
             QStringLiteral("[Line] の「Style」は solid、dashed、dotted のどれかにしてください（「%1」）").arg(style));
    item.color = keys.Color();
    keys.CheckAllUsed();
    // Refused only when both axes differ: 10,5 to 90,5 passes and 10,5 to 90,6 does not. Two equal
    // points pass as well.
    if (item.x1 != item.x2 && item.y1 != item.y2)
        Fail(section.line, QStringLiteral("[Line] は水平（Y1 = Y2）か垂直（X1 = X2）の線にしてください"));
    return item;
}

Rz4BoxItem ReadBox(const Section& section)
{
    Keys keys(section);
    Rz4BoxItem item;
    item.x = keys.RequiredInt(QStringLiteral("X"), kMinCoordinate, kMaxCoordinate);
    item.y = keys.RequiredInt(QStringLiteral("Y"), kMinCoordinate, kMaxCoordinate);
    item.width = keys.RequiredInt(QStringLiteral("Width"), 1, Rz4PluginFile::kMaxPreviewSize);
    item.height = keys.RequiredInt(QStringLiteral("Height"), 1, Rz4PluginFile::kMaxPreviewSize);
    // Taken whether or not Fill is set, so a filled box may carry a LineWidth without
    // CheckAllUsed() objecting.
    item.lineWidth = keys.Int(QStringLiteral("LineWidth"), 1, 100, 1);
    item.fill = keys.Flag(QStringLiteral("Fill"));
    item.color = keys.Color();
    keys.CheckAllUsed();
    return item;
}

// The field kinds a barcode may contain. A kind not listed falls to the default, so one added to
// the enum is refused in barcodes until it is named here.
bool IsNumeric(Rz4FieldKind kind)
{
    switch (kind) {
        case Rz4FieldKind::Year:
        case Rz4FieldKind::Year2:
        case Rz4FieldKind::Month:
        case Rz4FieldKind::Day:
        case Rz4FieldKind::Hour:
        case Rz4FieldKind::Minute:
        case Rz4FieldKind::Second:
        case Rz4FieldKind::Route:
        case Rz4FieldKind::Ticket:
        case Rz4FieldKind::Index:
            return true;
        default:
            return false;
    }
}

Rz4BarcodeItem ReadBarcode(const Section& section)
{
    Keys keys(section);
    Rz4BarcodeItem item;
    const QString type = keys.RequiredString(QStringLiteral("Type")).toUpper();
    if (type == u"NW-7" || type == u"NW7" || type == u"CODABAR")
        item.symbology = Rz4Symbology::Nw7;
    else if (type == u"ITF")
        item.symbology = Rz4Symbology::Itf;
    else
        Fail(section.line, QStringLiteral("[Barcode] の「Type」は NW-7 か ITF にしてください（「%1」）").arg(type));
    if (!keys.Has(QStringLiteral("Data")))
        Fail(section.line, QStringLiteral("[Barcode] に「Data」がありません"));
    const Entry& data = *keys.Take(QStringLiteral("Data"));
    item.data = ReadTemplate(data);
    // Only the fixed text of the template can be tested now. What the fields will print is not
    // known before a ticket is drawn, so they are judged by their kind further down.
    if (!Rz4Barcode::CanHold(item.symbology, item.data.Literals()))
        Fail(data.line, item.symbology == Rz4Symbology::Itf
                            ? QStringLiteral("ITF に書けるのは数字だけです")
                            : QStringLiteral("NW-7 の Data に書けるのは数字と - $ : / . + "
                                             "だけです（始めと終わりの文字は Start と Stop に書きます）"));
    // The symbologies have no full-width digits: CanHold() would refuse them in the finished data.
    if (item.data.UsesFullWidth())
        Fail(data.line, QStringLiteral("バーコードの項目に全角（Z）は使えません"));
    for (const Rz4FieldKind kind : item.data.Fields()) {
        if (!IsNumeric(kind))
            Fail(data.line,
                 QStringLiteral("バーコードに入れられるのは数の項目だけです（「{%1}」）").arg(FieldName(kind)));
    }
    const auto startStop = [&](const QString& key) {
        // A missing key gives A. Lower case is accepted and stored as upper case, so "b" becomes
        // B.
        const QString value = keys.String(key, QStringLiteral("A"));
        if (value.size() != 1 || !Rz4Barcode::IsNw7StartStop(value.front()))
            Fail(section.line, QStringLiteral("[Barcode] の「%1」は A、B、C、D のどれかにしてください").arg(key));
        return value.front().toUpper();
    };
    // Start and Stop are taken for NW-7 alone. An ITF section that writes either leaves it unused,
    // and CheckAllUsed() then refuses it.
    if (item.symbology == Rz4Symbology::Nw7) {
        item.start = startStop(QStringLiteral("Start"));
        item.stop = startStop(QStringLiteral("Stop"));
    }
    item.x = keys.Int(QStringLiteral("X"), kMinCoordinate, kMaxCoordinate, 0);
    item.y = keys.Int(QStringLiteral("Y"), kMinCoordinate, kMaxCoordinate, 0);
    item.height = keys.Int(QStringLiteral("Height"), 1, Rz4PluginFile::kMaxPreviewSize, 20);
    item.narrow = keys.Int(QStringLiteral("Narrow"), 1, 10, 1);
    // The default hangs on Narrow, which therefore has to be read first: Narrow = 2 gives 6. The
    // range 2 to 30 is what the ratios 2 and 3 span for Narrow 1 to 10, but the pair still needs
    // the check below: Narrow = 3 with Wide = 5 passes the range and fails there, as 5 < 6.
    item.wide = keys.Int(QStringLiteral("Wide"), 2, 30, 3 * item.narrow);
    if (item.wide < 2 * item.narrow || item.wide > 3 * item.narrow)
        Fail(section.line,
             QStringLiteral("[Barcode] の「Wide」は Narrow の 2 倍から 3 倍にしてください（読み取れる太さの比です）"));
    item.align = keys.Align();
    item.color = keys.Color();
    keys.CheckAllUsed();
    return item;
}

// Names the [Plugin] key that the message tells the author to write. The empty result for None is
// not shown, because Declares() accepts None.
QString CapabilityKey(Rz4Capability capability)
{
    switch (capability) {
        case Rz4Capability::Date:
            return QStringLiteral("CanPrintDate");
        case Rz4Capability::Time:
            return QStringLiteral("CanPrintTime");
        case Rz4Capability::Route:
            return QStringLiteral("CanPrintRoute");
        case Rz4Capability::Stop:
            return QStringLiteral("CanPrintStop");
        case Rz4Capability::None:
            break;
    }
    return QString();
}

bool Declares(const PluginInfo& info, Rz4Capability capability)
{
    switch (capability) {
        case Rz4Capability::Date:
            return info.CanPrintDate == 1;
        case Rz4Capability::Time:
            return info.CanPrintTime == 1;
        case Rz4Capability::Route:
            return info.CanPrintRoute == 1;
        case Rz4Capability::Stop:
            return info.CanPrintStop == 1;
        case Rz4Capability::None:
            break;
    }
    // None is always met, so a field that maps to it needs no key in [Plugin].
    return true;
}

// Reads [Plugin] and checks its values against each other. `barcodeSections` counts the [Barcode]
// sections of the whole file, so the first pass must be over before this runs. CompanyCount is
// left to ParseText(), which takes it from the list of names.
PluginInfo ReadInfo(const Section& section, int barcodeSections)
{
    Keys keys(section);
    // Compared as text. A missing key gives an empty string and fails like another format number
    // would.
    if (keys.String(QStringLiteral("Format")) != u"1")
        Fail(section.line, QStringLiteral("[Plugin] に「Format = 1」がありません（この版が読めるのは Format 1 です）"));
    PluginInfo info;
    info.PreviewWidth = keys.RequiredInt(QStringLiteral("PreviewWidth"), 1, Rz4PluginFile::kMaxPreviewSize);
    info.PreviewHeight = keys.RequiredInt(QStringLiteral("PreviewHeight"), 1, Rz4PluginFile::kMaxPreviewSize);
    info.CanPrintDate = keys.Flag(QStringLiteral("CanPrintDate"));
    info.CanPrintTime = keys.Flag(QStringLiteral("CanPrintTime"));
    info.CanPrintRoute = keys.Flag(QStringLiteral("CanPrintRoute"));
    info.CanPrintStop = keys.Flag(QStringLiteral("CanPrintStop"));
    info.CanPrintBarcode = keys.Flag(QStringLiteral("CanPrintBarcode"));
    // Whether these keys were written has to be asked separately: the values read below fall back
    // to defaults, and a default of 0 looks the same as a written 0. Find() and Has() leave the
    // marks for CheckAllUsed() alone.
    const Entry* barcodeCount = keys.Find(QStringLiteral("BarcodeCount"));
    const bool stopRangeWritten = keys.Has(QStringLiteral("StopRangeFrom")) && keys.Has(QStringLiteral("StopRangeTo"));
    info.BarcodeCount = keys.Int(QStringLiteral("BarcodeCount"), 0, Rz4PluginFile::kMaxItems, barcodeSections);
    info.MaxRoute = keys.Int(QStringLiteral("MaxRoute"), 0, Rz4PluginFile::kMaxRoute, 0);
    info.BarcodeRouteMode = keys.Int(QStringLiteral("BarcodeRouteMode"), 0, 1, 0);
    info.StopRangeFrom = keys.Int(QStringLiteral("StopRangeFrom"), 0, 32767, 0);
    info.StopRangeTo = keys.Int(QStringLiteral("StopRangeTo"), 0, 32767, 0);
    if (const Entry* e = keys.Take(QStringLiteral("CompanyCount")))
        Fail(e->line, QStringLiteral("「CompanyCount」は書きません（[Companies] に並べた社名の数になります）"));
    keys.CheckAllUsed();
    // Equal ends are allowed, so 5 to 5 is a range of one stop.
    if (info.StopRangeFrom > info.StopRangeTo)
        Fail(section.line, QStringLiteral("StopRangeFrom は StopRangeTo 以下にしてください"));
    // The zero defaults above suit a plug-in without a barcode; with one, the route and stop
    // limits become required. Flag and sections must agree both ways: a barcode declared but not
    // drawn fails here, one drawn but not declared fails in the other branch.
    if (info.CanPrintBarcode == 1) {
        if (barcodeSections == 0)
            Fail(section.line, QStringLiteral("CanPrintBarcode = 1 なのに [Barcode] がありません"));
        if (info.MaxRoute < 1)
            Fail(section.line, QStringLiteral("CanPrintBarcode = 1 のときは MaxRoute を 1 以上にしてください"));
        // Without a stop range no ticket number lies in it and the barcode
        // would never be printed.
        if (!stopRangeWritten)
            Fail(section.line,
                 QStringLiteral("CanPrintBarcode = 1 のときは StopRangeFrom と StopRangeTo を書いてください"));
        if (info.StopRangeTo < 1)
            Fail(section.line, QStringLiteral("CanPrintBarcode = 1 のときは StopRangeTo を 1 以上にしてください"));
    } else if (barcodeSections > 0) {
        Fail(section.line, QStringLiteral("[Barcode] を描くには CanPrintBarcode = 1 にしてください"));
    }
    // Compared only when the key was written, as its default is the section count itself.
    // BarcodeCount = 2 with one [Barcode] fails, at the key's own line.
    if (barcodeCount && info.BarcodeCount != barcodeSections)
        Fail(barcodeCount->line, QStringLiteral("BarcodeCount = %1 ですが、[Barcode] は %2 個です")
                                     .arg(info.BarcodeCount)
                                     .arg(barcodeSections));
    return info;
}

// Where the first byte that is not UTF-8 lies, for the plug-in's author.
// Only a line with a byte beyond ASCII can hold one, so only those are
// decoded again, each into the same scratch buffer.
[[noreturn]] void FailAtBadLine(const QByteArray& bytes)
{
    // Stateless, so a character cut off at the end of a line is an error at once and is not held
    // over for the next line.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Sized for the whole file: UTF-8 never decodes to more UTF-16 units than it has bytes, so
    // whichever line is decoded fits.
    QString scratch(bytes.size() + 1, Qt::Uninitialized);
    const char* const begin = bytes.constData();
    qsizetype from = 0;
    for (int lineNo = 1;; ++lineNo) {
        // Cutting at LF bytes cannot split a valid character, since no multi-byte UTF-8 sequence
        // contains the byte 0x0A.
        const qsizetype end = std::find(begin + from, begin + bytes.size(), '\n') - begin;
        const bool last = end == bytes.size();
        const QByteArrayView line(begin + from, end - from);
        if (std::any_of(line.begin(), line.end(), [](char c) { return static_cast<uchar>(c) >= 0x80; })) {
            decoder.appendToBuffer(scratch.data(), line);
            if (decoder.hasError())
                Fail(lineNo, QStringLiteral("UTF-8 の文字として読めないバイトがあります"));
        }
        if (last)
            break;
        from = end + 1;
    }
    // Reached when no single line showed the error. The caller knows that the text is bad, and
    // this function may not return, so it fails without a line number.
    Fail(0, QStringLiteral("UTF-8 の文字として読めないバイトがあります"));
}

// The file as UTF-8 text, decoded in one go.
QString DecodeText(QByteArray bytes)
{
    if (bytes.isEmpty())
        Fail(0, QStringLiteral("ファイルが空です"));
    // NUL is valid UTF-8, so the decoder would let it through. ASCII text saved as UTF-16 is full
    // of such bytes and also ends here.
    if (bytes.contains('\0'))
        Fail(0, QStringLiteral("テキストファイルではありません（NUL 文字を含みます）"));
    // Left in place, the byte order mark could stand before the "[" of the first line, which would
    // then not be recognized as a section. A file holding nothing but the mark gets past the test
    // for emptiness and fails later for want of a section.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        FailAtBadLine(bytes);
    return text;
}

// The lines of a text one by one, without their LF or CR LF.
class Lines {
public:
    // Holds a view only, so the text must outlive this object and the lines it hands out.
    explicit Lines(QStringView text) : m_text(text) {}

    bool Next(QStringView& line)
    {
        // Not >=, because after a final LF one more, empty line follows: "a" and LF give "a" and
        // then "". An empty text gives one empty line.
        if (m_from > m_text.size())
            return false;
        // std::find rather than indexOf, whose cost per call is many times
        // that of a short line.
        const QChar* const begin = m_text.data();
        const qsizetype end = std::find(begin + m_from, begin + m_text.size(), QChar(u'\n')) - begin;
        line = m_text.mid(m_from, end - m_from);
        if (line.endsWith(u'\r'))
            line.chop(1);
        m_from = end + 1;
        return true;
    }

private:
    QStringView m_text;
    qsizetype m_from = 0;
};

// The name in a section line "[ name ]"; nothing when the line is none. A
// name holds no "]".
std::optional<QStringView> HeaderName(QStringView trimmed)
{
    if (trimmed.size() < 2 || !trimmed.startsWith(u'[') || !trimmed.endsWith(u']'))
        return std::nullopt;
    const QStringView inside = trimmed.mid(1, trimmed.size() - 2);
    if (inside.contains(u']'))
        return std::nullopt;
    // "[ Text ]" gives "Text". "[]" gives an empty name, which is still a header but matches no
    // section.
    return inside.trimmed();
}

// Only the first character decides, so a comment takes a whole line: "Color = #FF0000" keeps its
// value, and in "X = 5 ; left" the tail stays part of the value. A company name cannot begin with
// either sign.
bool IsBlankOrComment(QStringView trimmed)
{
    return trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

// The caller trims before it calls this, so quotes are the way to keep blanks at the ends of a
// value. One outer pair goes, quotes further in stay, and a single quote mark alone is returned as
// it is.
QString Unquote(const QString& value)
{
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        return value.mid(1, value.size() - 2);
    return value;
}

Rz4Plugin ParseText(const QByteArray& bytes)
{
    // Must stay alive and unchanged through the loop: the line views point into it, and the notes
    // are cut out of it by offset at the end.
    const QString text = DecodeText(bytes);
    Lines lines(text);

    QList<Section> sections;
    bool inNotes = false;
    // The notes run from their first line to the end of their last line of
    // text, as offsets in `text`.
    qsizetype notesFrom = -1;
    qsizetype notesTo = -1;
    QStringList companies;
    QSet<SectionKind> seenOnce;
    int companiesLine = 0;
    int items = 0;

    QStringView raw;
    for (int lineNo = 1; lines.Next(raw); ++lineNo) {
        // Works because `raw` is a view into `text`, not a copy, so the difference of the pointers
        // is the line's offset.
        const qsizetype at = raw.data() - text.data();
        // The line after the [Notes] header opens the notes even if it is blank, so this has to
        // come before blank lines are skipped. When a section follows at once, notesTo stays -1
        // and the notes stay empty.
        if (inNotes && notesFrom < 0)
            notesFrom = at;
        if (raw.isEmpty())
            continue;
        const QStringView t = raw.trimmed();
        if (t.isEmpty())
            continue;
        const std::optional<QStringView> header = HeaderName(t);
        SectionKind kind = SectionKind::Plugin;
        const bool known = header && SectionByName(*header, &kind);
        // In the notes only a known section ends them; "[注意]" is note text.
        if (header && (known || !inNotes)) {
            const QString name = header->toString();
            // ReadInfo() is later given sections.front(), which is right only because the first
            // section is held to be [Plugin] here.
            if (sections.isEmpty() && (!known || kind != SectionKind::Plugin))
                Fail(lineNo, QStringLiteral("整理券プラグインではありません（最初の節は [Plugin] です）"));
            if (!known)
                Fail(lineNo, QStringLiteral("[%1] という節はありません").arg(name.left(40)));
            // These three may stand once in a file. The other kinds may repeat and count against
            // the limit on items, checked at the header before anything of the section is read.
            if (kind == SectionKind::Plugin || kind == SectionKind::Notes || kind == SectionKind::Companies) {
                if (seenOnce.contains(kind))
                    Fail(lineNo, QStringLiteral("[%1] は一つだけにしてください").arg(name));
                seenOnce.insert(kind);
            } else if (++items > Rz4PluginFile::kMaxItems) {
                Fail(lineNo, QStringLiteral("描く項目は %1 個までです").arg(Rz4PluginFile::kMaxItems));
            }
            if (kind == SectionKind::Companies)
                companiesLine = lineNo;
            sections.append(Section{kind, name, lineNo, {}, {}});
            inNotes = kind == SectionKind::Notes;
            continue;
        }
        if (inNotes) {
            // Comment and blank lines do not move the end of the notes, but with text after them
            // they lie inside the range and stay in the notes.
            if (!IsBlankOrComment(t)) {
                notesTo = at + raw.size();
                // Even a CR LF at every line cannot bring this under the
                // limit: refused without reading the rest.
                if (notesTo - notesFrom > 2 * qsizetype(Rz4PluginFile::kMaxNotesLength) + 1)
                    Fail(0, QStringLiteral("[Notes] は %1 文字までです").arg(Rz4PluginFile::kMaxNotesLength));
            }
            continue;
        }
        if (IsBlankOrComment(t))
            continue;
        if (sections.isEmpty())
            Fail(lineNo, QStringLiteral("整理券プラグインではありません（最初の節 [Plugin] がありません）"));
        // Used within this turn of the loop only: a later append to `sections` may move its
        // elements and leave the reference dangling.
        Section& section = sections.back();
        if (section.kind == SectionKind::Companies) {
            if (companies.size() >= Rz4PluginFile::kMaxCompanies)
                Fail(lineNo, QStringLiteral("社名は %1 個までです").arg(Rz4PluginFile::kMaxCompanies));
            if (t.size() > Rz4PluginFile::kMaxCompanyLength)
                Fail(lineNo, QStringLiteral("社名は %1 文字までです").arg(Rz4PluginFile::kMaxCompanyLength));
            // The trimmed line is the name as it stands: quotes and "=" are kept, and a name
            // written twice is listed twice.
            companies.append(t.toString());
            continue;
        }
        const qsizetype eq = t.indexOf(u'=');
        // Covers both a line without "=" (-1) and one without a key (0). The first "=" splits the
        // line, so "Text = a=b" has the value "a=b".
        if (eq <= 0)
            Fail(lineNo, QStringLiteral("「キー = 値」の形になっていません（「%1」）").arg(t.left(40)));
        const QString key = t.left(eq).trimmed().toString();
        // Keys are looked up without regard to case, so duplicates must be found that way too:
        // "Color" and "COLOR" in one section are one key written twice.
        const QString lowerKey = key.toLower();
        if (!KnownKey(section.kind, lowerKey))
            Fail(lineNo, QStringLiteral("[%1] に「%2」というキーはありません").arg(section.name, key.left(40)));
        if (const auto other = section.lines.constFind(lowerKey); other != section.lines.cend())
            Fail(lineNo, QStringLiteral("「%1」が %2 行目にもあります").arg(key).arg(*other));
        section.lines.insert(lowerKey, lineNo);
        section.entries.append(Entry{key, Unquote(t.mid(eq + 1).trimmed().toString()), lineNo});
    }
    if (sections.isEmpty())
        Fail(0, QStringLiteral("整理券プラグインではありません（[Plugin] がありません）"));

    // Blank and comment lines at the end belong to what follows: a comment
    // written above the next section introduces that section.
    Rz4Plugin plugin;
    if (notesTo > notesFrom) {
        plugin.notes = text.mid(notesFrom, notesTo - notesFrom);
        plugin.notes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    // The exact check, made once CR LF has become LF. The one in the loop only stops the reading
    // early, at about twice this length.
    if (plugin.notes.size() > Rz4PluginFile::kMaxNotesLength)
        Fail(0, QStringLiteral("[Notes] は %1 文字までです").arg(Rz4PluginFile::kMaxNotesLength));
    // The section may be left out, but when written it must name a company.
    if (seenOnce.contains(SectionKind::Companies) && companies.isEmpty())
        Fail(companiesLine, QStringLiteral("[Companies] に社名がありません"));
    plugin.companies = companies;

    int barcodes = 0;
    for (const Section& s : sections)
        barcodes += s.kind == SectionKind::Barcode ? 1 : 0;
    plugin.info = ReadInfo(sections.front(), barcodes);
    // The list is the only source of this count, so the two cannot disagree.
    plugin.info.CompanyCount = static_cast<qint32>(companies.size());

    const QSize picture(plugin.info.PreviewWidth, plugin.info.PreviewHeight);
    // Added up item by item and tested after each, so the message names the section that crosses
    // the limit and the sections after it are not read.
    qint64 cost = 0;
    for (const Section& s : sections) {
        switch (s.kind) {
            case SectionKind::Text:
                plugin.items.append(ReadText(s));
                break;
            case SectionKind::Line:
                plugin.items.append(ReadLine(s));
                break;
            case SectionKind::Box:
                plugin.items.append(ReadBox(s));
                break;
            case SectionKind::Barcode:
                plugin.items.append(ReadBarcode(s));
                break;
            default:
                break;
        }
        // These sections append no item: items.back() below would be the item of an earlier
        // section, or for [Plugin], which comes first, no item at all.
        if (s.kind == SectionKind::Plugin || s.kind == SectionKind::Notes || s.kind == SectionKind::Companies)
            continue;
        cost += Rz4PluginFile::DrawingCost(plugin.items.back(), picture);
        if (cost > Rz4PluginFile::kMaxDrawingCost)
            Fail(s.line, QStringLiteral("描く手間が上限を超えます（この節までで %1、上限は %2 です。文字の数や大きさ、"
                                        "塗る広さを減らしてください）")
                             .arg(cost)
                             .arg(Rz4PluginFile::kMaxDrawingCost));
        if (s.kind != SectionKind::Text && s.kind != SectionKind::Barcode)
            continue;
        // std::get cannot throw here, as the section's kind decided a few lines above which type
        // was appended.
        const Rz4Template& used = s.kind == SectionKind::Text ? std::get<Rz4TextItem>(plugin.items.back()).text
                                                              : std::get<Rz4BarcodeItem>(plugin.items.back()).data;
        // A template may use only what [Plugin] declares: a field that needs the Date capability
        // is refused unless CanPrintDate is 1.
        for (const Rz4FieldKind kind : used.Fields()) {
            const Rz4Capability needs = CapabilityOf(kind);
            if (!Declares(plugin.info, needs))
                Fail(s.line, QStringLiteral("「{%1}」を印字するには [Plugin] に %2 = 1 と書いてください")
                                 .arg(FieldName(kind), CapabilityKey(needs)));
        }
    }
    return plugin;
}

}  // namespace

namespace Rz4PluginFile {

// Estimates the work of painting an item, counted roughly in painted pixels, so that ParseText()
// can refuse a file before anything is drawn. It expects an item that has passed its reader's
// checks.
qint64 DrawingCost(const Rz4Item& item, QSize picture)
{
    // A flat charge for a rectangle on top of its pixels, so that many tiny ones, or ones outside
    // the picture, are not free.
    constexpr qint64 kPerRectangle = 600;
    const QRect area(QPoint(0, 0), picture);
    // Counts only what falls inside the picture: with a width of 200, a box at x = 150 that is 100
    // wide counts 50 columns.
    const auto pixels = [&](int x, int y, int width, int height) {
        const QRect painted = QRect(x, y, width, height) & area;
        return painted.isEmpty() ? qint64(0) : qint64(painted.width()) * painted.height();
    };
    if (const auto* text = std::get_if<Rz4TextItem>(&item)) {
        // Small text is charged as if it were 24 pixels high. At a MaxLength() of 10, size 12
        // costs 10 * 24 * 24 * 40 = 230400.
        const qint64 em = std::max(text->size, 24);
        qint64 weight = 40;
        // A width limit makes text dearer, fourfold below size 64 and eightfold from there on: the
        // 230400 above becomes 921600.
        if (text->maxWidth > 0)
            weight *= text->size >= 64 ? 8 : 4;
        // Text is not clipped to the picture, so it costs the same wherever it stands.
        return text->text.MaxLength() * em * em * weight;
    }
    if (const auto* line = std::get_if<Rz4LineItem>(&item)) {
        const bool horizontal = line->y1 == line->y2;
        const int from = horizontal ? std::min(line->x1, line->x2) : std::min(line->y1, line->y2);
        // Both ends belong to the line, so 10 to 90 is 81 pixels long.
        const int length = std::abs(horizontal ? line->x2 - line->x1 : line->y2 - line->y1) + 1;
        // The distance after which the pattern repeats. A solid line takes its own length and so
        // comes to one rectangle.
        const int period = line->style == Rz4LineStyle::Dashed ? 6 : line->style == Rz4LineStyle::Dotted ? 2 : length;
        // Rounded up, as a begun period still needs its rectangle: 81 pixels make 14 dashes, 41
        // dots or 1 solid piece.
        const qint64 rectangles = (length + period - 1) / period;
        // The gaps of a dashed or dotted line are counted as painted, so the estimate errs on the
        // high side.
        const qint64 painted =
            horizontal ? pixels(from, line->y1, length, line->width) : pixels(line->x1, from, line->width, length);
        return painted + rectangles * kPerRectangle;
    }
    if (const auto* box = std::get_if<Rz4BoxItem>(&item)) {
        if (box->fill)
            return pixels(box->x, box->y, box->width, box->height) + kPerRectangle;
        // The top and left edges are measured and doubled for the two opposite. A box of 100 by 50
        // with LineWidth 2 inside the picture costs 2 * (200 + 100) + 2400 = 3000.
        return 2
                   * (pixels(box->x, box->y, box->width, box->lineWidth)
                      + pixels(box->x, box->y, box->lineWidth, box->height))
               + 4 * kPerRectangle;
    }
    // The other three types have returned by now. A type added to Rz4Item without a branch above
    // would throw std::bad_variant_access here, which Parse() does not catch.
    const auto& barcode = std::get<Rz4BarcodeItem>(item);
    // NW-7 has four bars a character, ITF five a pair of digits; the start
    // and stop add a few.
    const qint64 bars = 4 * (qint64(barcode.data.MaxLength()) + 2);
    // Takes the code as if its bars were all wide, but no wider than the picture. Ten characters
    // give 4 * 12 = 48 bars; with Wide = 3 and Height = 20 in a large enough picture that is 48 *
    // 600 + 144 * 20 = 31680.
    const qint64 width = std::min<qint64>(bars * barcode.wide, picture.width());
    return bars * kPerRectangle + width * std::min(barcode.height, picture.height());
}

Result Parse(const QByteArray& bytes)
{
    // Also what refuses a file that grew after Read() looked at its size: Read() asks for one byte
    // more than the limit, and that byte trips this test.
    if (bytes.size() > kMaxFileSize)
        return {std::nullopt, QStringLiteral("ファイルが大きすぎます（%1 バイトまでです）").arg(kMaxFileSize)};
    try {
        return {ParseText(bytes), QString()};
    } catch (const Failure& failure) {
        if (failure.line > 0)
            return {std::nullopt, QStringLiteral("%1 行目: %2").arg(failure.line).arg(failure.message)};
        return {std::nullopt, failure.message};
    }
}

Result Read(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("ファイルを開けません: %1").arg(path)};
    // Refuses by the reported size before any content is read into memory.
    if (file.size() > kMaxFileSize)
        return {std::nullopt, QStringLiteral("ファイルが大きすぎます（%1 バイトまでです）").arg(kMaxFileSize)};
    // A file that grows while it is read is still cut at the limit.
    return Parse(file.read(kMaxFileSize + 1));
}

}  // namespace Rz4PluginFile
