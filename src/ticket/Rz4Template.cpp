/*
 * Parses a ticket template, literal text mixed with fields in braces such as {ticket:Z02}, and
 * later fills it in for one ticket. Parse cuts the text into an ordered list of segments, each
 * either a literal or a field, and the other Rz4Template methods only walk that list. Expand sends
 * each field through Value, which picks the matching part of the ticket values and lets Number or
 * Text pad it; full-width conversion comes last. MaxLength gives an upper bound for the expanded
 * text without needing any values, so LongestValue has to stay in step with what Value can
 * produce.
 */
#include "Rz4Template.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace {

struct FieldNameEntry {
    const char* name;
    Rz4FieldKind kind;
};

// Both lookups, name to kind and kind to name, read this one table. The size is written out, so an
// extra entry does not compile until it is raised. A new kind also needs its case in LongestValue,
// Value and CapabilityOf.
constexpr std::array<FieldNameEntry, 15> kFieldNames{{
    {"date", Rz4FieldKind::Date},
    {"year", Rz4FieldKind::Year},
    {"year2", Rz4FieldKind::Year2},
    {"month", Rz4FieldKind::Month},
    {"day", Rz4FieldKind::Day},
    {"weekday", Rz4FieldKind::Weekday},
    {"time", Rz4FieldKind::Time},
    {"hour", Rz4FieldKind::Hour},
    {"minute", Rz4FieldKind::Minute},
    {"second", Rz4FieldKind::Second},
    {"route", Rz4FieldKind::Route},
    {"stop", Rz4FieldKind::Stop},
    {"ticket", Rz4FieldKind::Ticket},
    {"index", Rz4FieldKind::Index},
    {"company", Rz4FieldKind::Company},
}};

// Case is ignored, so {Date} and {date} give the same field; an unknown name gives nullopt, which
// Parse turns into an error.
std::optional<Rz4FieldKind> KindByName(const QString& name)
{
    for (const auto& entry : kFieldNames) {
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.kind;
    }
    return std::nullopt;
}

// The date arrives in one of the two forms of the date rule; the year is
// told apart by its four digits. Anything else leaves the parts unknown.
struct DateParts {
    int year = 0;
    int month = 0;
    int day = 0;
    bool known = false;
};

// The separators may be any single non-digit. Four digits are required for the year, so no text
// can match both patterns. With the year last, the month comes first: 03/04/2024 is month 3, day
// 4. Ranges are not checked here, only digit counts, which is what lets LongestValue promise two
// digits for month and day.
DateParts SplitDate(const QString& text)
{
    static const QRegularExpression yearFirst(QStringLiteral("^\\s*(\\d{4})\\D(\\d{1,2})\\D(\\d{1,2})\\s*$"));
    static const QRegularExpression yearLast(QStringLiteral("^\\s*(\\d{1,2})\\D(\\d{1,2})\\D(\\d{4})\\s*$"));
    DateParts parts;
    if (const auto m = yearFirst.match(text); m.hasMatch()) {
        parts = {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), true};
    } else if (const auto m2 = yearLast.match(text); m2.hasMatch()) {
        parts = {m2.captured(3).toInt(), m2.captured(1).toInt(), m2.captured(2).toInt(), true};
    }
    return parts;
}

struct TimeParts {
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool known = false;
};

// Seconds are optional: for 9:05 the third group is empty and toInt makes it 0, giving 9, 5, 0
// with known set.
TimeParts SplitTime(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*$"));
    const auto m = form.match(text);
    if (!m.hasMatch())
        return {};
    return {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), true};
}

// Pads on the left up to the field's width and never cuts, so 123 at width 2 stays 123. The sign
// counts towards the width: -7 at width 3 with zeros leaves room for two digits and gives -07. The
// 64-bit parameter makes negating the lowest 32-bit value harmless.
QString Number(qint64 value, const Rz4Field& field)
{
    QString digits = QString::number(value < 0 ? -value : value);
    if (field.zeroPad) {
        // The sign goes before the zeros: -01, not 0-1.
        const int room = field.width - (value < 0 ? 1 : 0);
        if (digits.size() < room)
            digits.prepend(QString(room - digits.size(), u'0'));
        return value < 0 ? QStringLiteral("-") + digits : digits;
    }
    if (value < 0)
        digits.prepend(u'-');
    if (digits.size() < field.width)
        digits.prepend(QString(field.width - digits.size(), u' '));
    return digits;
}

// Cuts the text to kMaxFieldText before padding it on the left, which keeps the bound LongestValue
// reports for text fields.
QString Text(const QString& whole, const Rz4Field& field)
{
    QString text = whole.left(Rz4Template::kMaxFieldText);
    // The cut may fall between the two halves of a surrogate pair; the orphaned first half is
    // dropped too.
    if (text.size() < whole.size() && text.back().isHighSurrogate())
        text.chop(1);
    // Empty text stays empty whatever the width. Padding it would make Expand count the field as
    // having a value.
    if (text.isEmpty() || text.size() >= field.width)
        return text;
    return QString(field.width - text.size(), field.zeroPad ? u'0' : u' ') + text;
}

// The longest value of a field, before its padding.
int LongestValue(Rz4FieldKind kind)
{
    switch (kind) {
        case Rz4FieldKind::Date:
        case Rz4FieldKind::Time:
        case Rz4FieldKind::Stop:
        case Rz4FieldKind::Company:
            return Rz4Template::kMaxFieldText;
        case Rz4FieldKind::Year:
            return 4;
        case Rz4FieldKind::Year2:
        case Rz4FieldKind::Month:
        case Rz4FieldKind::Day:
        case Rz4FieldKind::Hour:
        case Rz4FieldKind::Minute:
        case Rz4FieldKind::Second:
            return 2;
        case Rz4FieldKind::Weekday:
            return 1;
        case Rz4FieldKind::Route:
            return 11;  // -2147483648
        case Rz4FieldKind::Ticket:
        case Rz4FieldKind::Index:
            return 6;  // -32768
    }
    return Rz4Template::kMaxFieldText;
}

// A date or time part that can't be read gives an empty string without padding, which Expand takes
// as no value. Number fields such as route and ticket always give at least one digit, so they are
// never empty.
QString Value(const Rz4Field& field, const Rz4TicketValues& v)
{
    // The splitting is wrapped in lambdas so that the patterns run only for the kinds that need
    // them.
    const auto date = [&v] { return SplitDate(v.dateText); };
    const auto time = [&v] { return SplitTime(v.timeText); };
    switch (field.kind) {
        case Rz4FieldKind::Date:
            return Text(v.dateText, field);
        case Rz4FieldKind::Year: {
            const DateParts d = date();
            return d.known ? Number(d.year, field) : QString();
        }
        case Rz4FieldKind::Year2: {
            const DateParts d = date();
            return d.known ? Number(d.year % 100, field) : QString();
        }
        case Rz4FieldKind::Month: {
            const DateParts d = date();
            return d.known ? Number(d.month, field) : QString();
        }
        case Rz4FieldKind::Day: {
            const DateParts d = date();
            return d.known ? Number(d.day, field) : QString();
        }
        case Rz4FieldKind::Weekday: {
            const DateParts d = date();
            const QDate day(d.year, d.month, d.day);
            // The date can have the right form and still not exist: for 2023/02/31 the day field
            // prints 31 but the weekday stays empty.
            if (!d.known || !day.isValid())
                return QString();
            static const QString names = QStringLiteral("月火水木金土日");
            // dayOfWeek runs from 1 for Monday to 7 for Sunday, and the names start with Monday:
            // 2024-01-01 is a Monday, so index 0 picks 月.
            return Text(names.mid(day.dayOfWeek() - 1, 1), field);
        }
        case Rz4FieldKind::Time:
            return Text(v.timeText, field);
        case Rz4FieldKind::Hour: {
            const TimeParts t = time();
            return t.known ? Number(t.hour, field) : QString();
        }
        case Rz4FieldKind::Minute: {
            const TimeParts t = time();
            return t.known ? Number(t.minute, field) : QString();
        }
        case Rz4FieldKind::Second: {
            const TimeParts t = time();
            return t.known ? Number(t.second, field) : QString();
        }
        case Rz4FieldKind::Route:
            return Number(v.routeNumber, field);
        case Rz4FieldKind::Stop:
            return Text(v.stopName, field);
        case Rz4FieldKind::Ticket:
            return Number(v.ticketNumber, field);
        case Rz4FieldKind::Index:
            return Number(v.dataIndex, field);
        case Rz4FieldKind::Company:
            return v.companyName.isEmpty() ? QString() : Text(v.companyName, field);
    }
    return QString();
}

}  // namespace

// Groups the kinds by what they print: every part of a date counts as Date, every part of a time
// as Time. Ticket, index and company need no capability.
Rz4Capability CapabilityOf(Rz4FieldKind kind)
{
    switch (kind) {
        case Rz4FieldKind::Date:
        case Rz4FieldKind::Year:
        case Rz4FieldKind::Year2:
        case Rz4FieldKind::Month:
        case Rz4FieldKind::Day:
        case Rz4FieldKind::Weekday:
            return Rz4Capability::Date;
        case Rz4FieldKind::Time:
        case Rz4FieldKind::Hour:
        case Rz4FieldKind::Minute:
        case Rz4FieldKind::Second:
            return Rz4Capability::Time;
        case Rz4FieldKind::Route:
            return Rz4Capability::Route;
        case Rz4FieldKind::Stop:
            return Rz4Capability::Stop;
        case Rz4FieldKind::Ticket:
        case Rz4FieldKind::Index:
        case Rz4FieldKind::Company:
            return Rz4Capability::None;
    }
    return Rz4Capability::None;
}

QString FieldName(Rz4FieldKind kind)
{
    for (const auto& entry : kFieldNames) {
        if (entry.kind == kind)
            return QLatin1String(entry.name);
    }
    return QString();
}

// Scans once from left to right and stops at the first mistake, writing the message only if error
// is not null; on success error is left untouched. Empty text is valid and gives a template
// without segments.
std::optional<Rz4Template> Rz4Template::Parse(const QString& text, QString* error)
{
    // The order is fixed: Z for full width, 0 for zero padding, then up to two digits of width.
    // Z02 is full width, zeros, width 2; 10 is plain width 10, since a leading 0 is always taken
    // as the padding flag.
    static const QRegularExpression flagsForm(QStringLiteral("^(Z?)(0?)(\\d{0,2})$"),
                                              QRegularExpression::CaseInsensitiveOption);
    Rz4Template result;
    QString literal;
    const auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return std::nullopt;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'}') {
            if (i + 1 < text.size() && text.at(i + 1) == u'}') {
                literal += c;
                ++i;
                continue;
            }
            return fail(QStringLiteral("「}」に対応する「{」がありません（文字の } は }} と書きます）"));
        }
        if (c != u'{') {
            literal += c;
            continue;
        }
        if (i + 1 < text.size() && text.at(i + 1) == u'{') {
            literal += c;
            ++i;
            continue;
        }
        const qsizetype close = text.indexOf(u'}', i + 1);
        if (close < 0)
            return fail(QStringLiteral("「{」が閉じていません（文字の { は {{ と書きます）"));
        const QString inside = text.mid(i + 1, close - i - 1).trimmed();
        const qsizetype colon = inside.indexOf(u':');
        const QString name = (colon < 0 ? inside : inside.left(colon)).trimmed();
        const QString flags = colon < 0 ? QString() : inside.mid(colon + 1).trimmed();
        const auto kind = KindByName(name);
        if (!kind)
            return fail(QStringLiteral("「{%1}」という項目はありません").arg(name));
        Rz4Field field;
        field.kind = *kind;
        if (colon >= 0) {
            const auto m = flagsForm.match(flags);
            // Every part of the pattern is optional, so it also matches empty flags; the extra
            // test rejects a colon with nothing after it, as in {date:}.
            if (!m.hasMatch() || flags.isEmpty())
                return fail(
                    QStringLiteral("「{%1}」の書式「%2」が読めません（Z、0、桁数の順に書きます。例 {ticket:Z02}）")
                        .arg(inside, flags));
            field.fullWidth = !m.captured(1).isEmpty();
            field.zeroPad = !m.captured(2).isEmpty();
            field.width = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
            if (field.width > kMaxWidth)
                return fail(QStringLiteral("「{%1}」の桁数は %2 までです").arg(inside).arg(kMaxWidth));
        }
        // The literal collected so far goes in before the field, which keeps the segments in the
        // order of the text.
        if (!literal.isEmpty()) {
            result.m_segments.append({literal, std::nullopt});
            literal.clear();
        }
        result.m_segments.append({QString(), field});
        // Continues from the closing brace, which the loop's increment then steps over.
        i = close;
    }
    if (!literal.isEmpty())
        result.m_segments.append({literal, std::nullopt});
    return result;
}

// allFieldsEmpty may be null. It is set to true only when there is at least one field and all of
// them came out empty; a template of pure literal text reports false.
QString Rz4Template::Expand(const Rz4TicketValues& values, bool* allFieldsEmpty) const
{
    QString out;
    bool anyField = false;
    bool anyValue = false;
    for (const Segment& segment : m_segments) {
        if (!segment.field) {
            out += segment.literal;
            continue;
        }
        anyField = true;
        const QString value = Value(*segment.field, values);
        anyValue = anyValue || !value.isEmpty();
        // Converting after padding makes the padding zeros and spaces full width as well.
        out += segment.field->fullWidth ? ToFullWidth(value) : value;
    }
    if (allFieldsEmpty)
        *allFieldsEmpty = anyField && !anyValue;
    return out;
}

// Takes the larger of width and longest value for each field: No.{ticket:Z02} gives 3 + max(2, 6)
// = 9. Full-width conversion replaces characters one for one, so it does not change the bound.
int Rz4Template::MaxLength() const
{
    int length = 0;
    for (const Segment& segment : m_segments) {
        length += static_cast<int>(segment.literal.size());
        if (segment.field)
            length += std::max(segment.field->width, LongestValue(segment.field->kind));
    }
    return length;
}

bool Rz4Template::HasFields() const
{
    for (const Segment& segment : m_segments) {
        if (segment.field)
            return true;
    }
    return false;
}

// Kinds come in template order, and a field used twice is listed twice.
QList<Rz4FieldKind> Rz4Template::Fields() const
{
    QList<Rz4FieldKind> kinds;
    for (const Segment& segment : m_segments) {
        if (segment.field)
            kinds.append(segment.field->kind);
    }
    return kinds;
}

bool Rz4Template::UsesFullWidth() const
{
    for (const Segment& segment : m_segments) {
        if (segment.field && segment.field->fullWidth)
            return true;
    }
    return false;
}

// Field segments carry an empty literal, so they add nothing here. Doubled braces have already
// been reduced to single ones by Parse.
QString Rz4Template::Literals() const
{
    QString out;
    for (const Segment& segment : m_segments)
        out += segment.literal;
    return out;
}

// Printable ASCII sits at a constant distance from its full-width forms: A, 0x41, becomes 0xFF21.
// The space does not follow that offset and is mapped to the ideographic space by itself.
// Everything else, kanji included, passes through unchanged.
QString ToFullWidth(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (c == u' ')
            c = QChar(0x3000);
        else if (c.unicode() >= 0x21 && c.unicode() <= 0x7E)
            c = QChar(c.unicode() + 0xFEE0);
    }
    return out;
}
