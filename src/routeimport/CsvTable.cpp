#include "CsvTable.h"

#include <algorithm>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

const QByteArray kEmpty;

}  // namespace

QString ShownInMessage(const QString& text, int limit)
{
    QString out;
    const bool cut = text.size() > limit;
    for (const QChar c : QStringView(text).left(limit)) {
        if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return cut ? out + QStringLiteral("…") : out;
}

CsvTable::CsvTable(const QString& name, const QByteArray& bytes) : name_(name), bytes_(&bytes)
{
    if (bytes_->startsWith("\xEF\xBB\xBF"))
        pos_ = 3;
}

QString CsvTable::ProblemAt(int line, const QString& what) const
{
    return QStringLiteral("%1: line %2: %3").arg(name_).arg(line).arg(what);
}

bool CsvTable::fail(int line, const QString& what)
{
    error_ = ProblemAt(line, what);
    return false;
}

bool CsvTable::ReadHeader(const QStringList& required)
{
    const TextEncoding::Utf8Text text = TextEncoding::AsUtf8(*bytes_);
    if (!text.ok()) {
        const int line = 1 + static_cast<int>(bytes_->left(text.invalidAt).count('\n'));
        return fail(line, QStringLiteral("the text is neither UTF-8 nor code page 932 (save the file as UTF-8)"));
    }
    if (text.fromCp932) {
        converted_ = text.bytes;
        bytes_ = &converted_;
        pos_ = 0;
        warnings_ << TextEncoding::Cp932Warning(name_);
    }
    qsizetype headerStart = pos_;
    while (headerStart < bytes_->size() && ((*bytes_)[headerStart] == '\n' || (*bytes_)[headerStart] == '\r'))
        ++headerStart;
    if (!Next()) {
        if (error_.isEmpty())
            error_ = QStringLiteral("%1: the file is empty; its first line must name the columns").arg(name_);
        return false;
    }
    for (int i = 0; i < fields_.size(); ++i) {
        const QString h = QString::fromUtf8(fields_[i]);
        headerNames_ << h;
        if (!h.isEmpty() && !header_.contains(h))
            header_.insert(h, i);
    }
    for (const QString& r : required) {
        if (!header_.contains(r)) {
            QByteArray line = bytes_->mid(headerStart, 200);
            line.truncate(line.indexOf('\n') < 0 ? line.size() : line.indexOf('\n'));
            QString shown = QString::fromUtf8(line).remove(QLatin1Char('\r'));
            // A line of column names is quoted to show what is wrong with
            // it; the first line of some other file (a file linked by
            // mistake) is not.
            const bool namesColumns =
                shown.contains(u'_') && std::all_of(shown.begin(), shown.end(), [](QChar c) {
                    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                           c == u'_' || c == u',' || c == u' ' || c == u'\t' || c == u'"';
                });
            if (!namesColumns)
                return fail(rowLine_, QStringLiteral("broken header: there is no %1 column, and the first line names "
                                                     "no columns; is it the file of a feed?")
                                          .arg(r));
            shown.replace(QLatin1Char('\t'), QStringLiteral("<TAB>"));
            return fail(rowLine_, QStringLiteral("broken header: there is no %1 column (the line reads \"%2\")")
                                      .arg(r, shown));
        }
    }
    return true;
}

bool CsvTable::Next()
{
    for (;;) {
        if (pos_ >= bytes_->size())
            return false;
        if (!readRow())
            return false;
        if (fields_.size() > 1 || !fields_[0].isEmpty())
            return true;
    }
}

bool CsvTable::readRow()
{
    fields_.clear();
    rowLine_ = line_;
    const qsizetype n = bytes_->size();
    for (;;) {
        QByteArray field;
        while (pos_ < n && isBlank((*bytes_)[pos_]))
            ++pos_;
        if (pos_ < n && (*bytes_)[pos_] == '"') {
            const int openedAt = line_;
            ++pos_;
            for (;;) {
                if (pos_ >= n)
                    return fail(openedAt, QStringLiteral("a quoted field is not closed"));
                const char c = (*bytes_)[pos_++];
                if (c == '"') {
                    if (pos_ < n && (*bytes_)[pos_] == '"') {
                        field.append('"');
                        ++pos_;
                        continue;
                    }
                    break;
                }
                if (c == '\n' || (c == '\r' && (pos_ >= n || (*bytes_)[pos_] != '\n')))
                    ++line_;
                field.append(c);
            }
            while (pos_ < n && isBlank((*bytes_)[pos_]))
                ++pos_;
            if (pos_ < n && (*bytes_)[pos_] != ',' && (*bytes_)[pos_] != '\n' && (*bytes_)[pos_] != '\r')
                return fail(line_, QStringLiteral("text after the closing quote of a field"));
        } else {
            const qsizetype from = pos_;
            while (pos_ < n && (*bytes_)[pos_] != ',' && (*bytes_)[pos_] != '\n' && (*bytes_)[pos_] != '\r')
                ++pos_;
            qsizetype to = pos_;
            while (to > from && isBlank((*bytes_)[to - 1]))
                --to;
            field = bytes_->mid(from, to - from);
            if (field.contains('"'))
                return fail(line_, QStringLiteral("a quote inside an unquoted field; quote the whole field and "
                                                  "double the quotes in it"));
        }
        fields_.append(field);
        if (pos_ >= n)
            return true;
        const char c = (*bytes_)[pos_++];
        if (c == ',')
            continue;
        if (c == '\r' && pos_ < n && (*bytes_)[pos_] == '\n')
            ++pos_;
        ++line_;
        return true;
    }
}

const QByteArray& CsvTable::Bytes(int column) const
{
    return column >= 0 && column < fields_.size() ? fields_[column] : kEmpty;
}

QString CsvTable::Text(int column) const
{
    return QString::fromUtf8(Bytes(column));
}
