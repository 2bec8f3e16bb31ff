/*
 * Turns a triangular fare table in CSV into a RouteInput, or into one message that names the line
 * at fault. Parse converts the bytes to UTF-8, lets CsvTable split them into rows, and checks a
 * row completely before its stop and fares are kept. A row's place among the stops decides how
 * many fares it must hold, so the order of the rows matters. IsBlank and Number judge single
 * cells, and after the last row the triangle is laid out as a square matrix.
 */
#include "FareTable.h"

#include "Cp932.h"
#include "CsvTable.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace FareTable {

namespace {

// Trims the ends only. A space inside stays, so "1 200" is refused by Number instead of being read
// as 1200.
QString withoutSpaces(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    auto space = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\u3000'; };
    while (from < to && space(text[from]))
        ++from;
    while (to > from && space(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

}  // namespace

bool IsBlank(const QString& cell)
{
    return withoutSpaces(cell).isEmpty();
}

// Reduces the cell to ASCII first and then lets a strict pattern decide: "１，２００円" becomes
// "1,200円", then "1,200", passes, loses its comma and gives 1200.
std::optional<int> Number(const QString& cell, int lowest, int highest, bool sign)
{
    QString t;
    for (QChar c : withoutSpaces(cell)) {
        const char16_t u = c.unicode();
        if (u >= u'０' && u <= u'９')
            t += QChar(u'0' + (u - u'０'));
        else if (u == u'，')
            t += u',';
        else if (u == u'－' || u == u'−')
            t += u'-';
        else if (u == u'＋')
            t += u'+';
        else
            t += c;
    }
    if (t.endsWith(u'円'))
        t = withoutSpaces(t.chopped(1));
    // The mark is cut only at the very start, so with `sign` set "¥-100" is a number but "-¥100"
    // is not.
    if (t.startsWith(u'¥') || t.startsWith(u'￥'))
        t = withoutSpaces(t.mid(1));
    // Commas must part whole groups of three: "1,200" and "1200" match, "12,00" and "1,2000" do
    // not.
    static const QRegularExpression signed_(QStringLiteral("^[-+]?(?:[0-9]{1,3}(?:,[0-9]{3})+|[0-9]+)$"));
    static const QRegularExpression unsigned_(QStringLiteral("^(?:[0-9]{1,3}(?:,[0-9]{3})+|[0-9]+)$"));
    if (!(sign ? signed_ : unsigned_).match(t).hasMatch())
        return std::nullopt;
    t.remove(u',');
    bool ok = false;
    // Twelve characters fit easily in 64 bits, and the range is tested in that width, before the
    // value is narrowed to int. Longer text leaves `ok` false and is refused.
    const qlonglong value = t.size() <= 12 ? t.toLongLong(&ok) : 0;
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return static_cast<int>(value);
}

Parsed Parse(const QByteArray& bytes)
{
    Parsed out;
    const QString name = QStringLiteral("table");
    const TextEncoding::Utf8Text decoded = TextEncoding::AsUtf8(bytes);
    const QByteArray& text = decoded.ok() ? decoded.bytes : bytes;
    if (decoded.fromCp932)
        out.warnings << TextEncoding::Cp932Warning(QStringLiteral("the table"));
    CsvTable t(name, text);
    // Drops the stops and warnings gathered so far, so a failed table carries nothing but its
    // message.
    auto fail = [&out](int line, const QString& what) {
        out.error = QStringLiteral("line %1: %2").arg(line).arg(what);
        out.input = RouteInput();
        out.warnings.clear();
        return out;
    };
    // When the conversion failed, `text` is the bytes as given, so the line counted here is a line
    // of the caller's own file.
    const qsizetype bad = FirstInvalidUtf8(text);
    if (bad >= 0)
        return fail(1 + static_cast<int>(text.left(bad).count('\n')),
                    QStringLiteral("the text is neither UTF-8 nor code page 932 (save the table as UTF-8 CSV)"));

    QList<QList<int>> rows;
    while (t.Next()) {
        // A row such as ",,," takes no stop number; the next row with content gets it.
        bool allEmpty = true;
        for (int i = 0; i < t.FieldCount() && allEmpty; ++i)
            allEmpty = IsBlank(t.Text(i));
        if (allEmpty)
            continue;
        const int k = static_cast<int>(out.input.stops.size()) + 1;
        if (k > RouteBuilder::kMaxStops)
            return fail(
                t.Line(),
                QStringLiteral("stop %1; a fare data file holds at most %2 stops").arg(k).arg(RouteBuilder::kMaxStops));
        const QString stop = t.Text(0);
        if (stop.isEmpty())
            return fail(t.Line(), QStringLiteral("the stop name (the first field) is empty"));
        // Has to come before the check for control characters: a tab is one of them and would get
        // the less helpful message.
        if (t.FieldCount() == 1 && stop.contains(u'\t'))
            return fail(t.Line(), QStringLiteral("no commas but tabs: save the table as CSV (comma-separated), not "
                                                 "tab-separated"));
        if (std::any_of(stop.begin(), stop.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }))
            return fail(t.Line(), QStringLiteral("the name \"%1\" holds a line break or another control character")
                                      .arg(ShownInMessage(stop)));
        if (!Cp932::CanEncode(stop))
            return fail(
                t.Line(),
                QStringLiteral("the name \"%1\" has a character code page 932 cannot hold").arg(ShownInMessage(stop)));
        // Only blank cells past the k−1 expected ones are dropped. For stop 3, "C,100,200,," has 4
        // cells after the name and is cut to 2, while in "C,100," the blank second cell stays and
        // means no fare.
        int given = t.FieldCount() - 1;
        while (given > k - 1 && IsBlank(t.Text(given)))
            --given;
        if (given != k - 1)
            return fail(t.Line(),
                        QStringLiteral("stop %1 \"%2\" has %3 fare%4; its line holds %5, one from each stop before "
                                       "it%6")
                            .arg(k)
                            .arg(ShownInMessage(stop))
                            .arg(given)
                            .arg(given == 1 ? "" : "s")
                            .arg(k - 1)
                            .arg(given > k - 1 ? QStringLiteral(" (quote a name that holds a comma)") : QString()));
        QList<int> row;
        for (int i = 1; i <= k - 1; ++i) {
            const QString cell = t.Text(i);
            if (IsBlank(cell)) {
                row << RouteInput::kNoFare;
                continue;
            }
            const std::optional<int> value = Number(cell, 0, 32767);
            if (!value)
                return fail(t.Line(), QStringLiteral("the fare from stop %1 to stop %2, \"%3\", is no whole number of "
                                                     "yen from 0 to 32767")
                                          .arg(i)
                                          .arg(k)
                                          .arg(ShownInMessage(cell)));
            row << *value;
        }
        out.input.stops.append({stop, QString()});
        rows.append(row);
    }
    // Next() returns false both at the end and on a problem; only error() tells them apart. Its
    // text starts with "table: ", so 5 + 2 characters are cut to leave "line N: …".
    if (!t.error().isEmpty()) {
        out.error = t.error().mid(name.size() + 2);
        out.input = RouteInput();
        return out;
    }
    const int n = static_cast<int>(out.input.stops.size());
    if (n < RouteBuilder::kMinStops)
        return fail(1, QStringLiteral("the table has %1 stop%2; a route needs at least %3")
                           .arg(n)
                           .arg(n == 1 ? "" : "s")
                           .arg(RouteBuilder::kMinStops));
    out.input.keepWidth = true;
    // Row i, column j is the fare from stop i to stop j, counted from 0. With 3 stops, the fare
    // from the first to the last is rows[2][0] and goes to index 0 * 3 + 2 = 2. The diagonal and
    // the lower half stay kNoFare.
    out.input.fares.assign(static_cast<size_t>(n) * n, RouteInput::kNoFare);
    for (int j = 1; j < n; ++j)
        for (int i = 0; i < j; ++i)
            out.input.fares[static_cast<size_t>(i) * n + j] = rows[j][i];
    return out;
}

}  // namespace FareTable
