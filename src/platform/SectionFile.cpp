/*
 * Turns whole numbers into a small one-section text and back. Format makes the bytes and Write
 * puts bytes in place; Read fetches at most 4096 bytes and hands them to Parse. Parsing is all or
 * nothing and gives no reason, while Write reports a code and a message.
 */
#include "SectionFile.h"

#include "FileReplace.h"
#include "RegularFile.h"

namespace SectionFile {

namespace {

constexpr qint64 kMaxBytes = 4096;

}  // namespace

std::optional<QList<int>> Parse(const QByteArray& bytes, const QByteArray& section, const QList<QByteArray>& keys)
{
    // One slot for each key, in the order asked for; an empty slot tells a missing key from a
    // value of 0.
    QList<std::optional<int>> found(keys.size());
    bool inSection = false;
    for (QByteArray line : bytes.split('\n')) {
        // Trimming also drops the carriage return of a CRLF line end.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line == '[' + section + ']') {
            inSection = true;
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        // A header such as [other] has no = and is refused here, as is a key=value line above the
        // wanted header.
        if (!inSection || eq < 0)
            return std::nullopt;
        const qsizetype k = keys.indexOf(line.first(eq).trimmed());
        bool ok = false;
        const int value = line.sliced(eq + 1).trimmed().toInt(&ok);
        if (k < 0 || !ok)
            return std::nullopt;
        // A repeated key is no error: the last value counts.
        found[k] = value;
    }
    QList<int> values;
    for (const std::optional<int>& value : found) {
        if (!value)
            return std::nullopt;
        values << *value;
    }
    return values;
}

std::optional<QList<int>> Read(const QString& path, const QByteArray& section, const QList<QByteArray>& keys)
{
    // Only a regular file: a pipe in its place would hold up the start.
    const RegularFile::Contents file = RegularFile::Read(path, kMaxBytes);
    // A missing, an unreadable and an oversized file all give the same empty answer.
    if (!file.ok())
        return std::nullopt;
    return Parse(file.bytes, section, keys);
}

QByteArray Format(const QByteArray& section, const QList<std::pair<QByteArray, int>>& values)
{
    QByteArray out = '[' + section + "]\n";
    for (const auto& [key, value] : values)
        out += key + '=' + QByteArray::number(value) + '\n';
    return out;
}

bool Write(const QString& path, const QByteArray& bytes, const QString& what, WriteFailure* failure)
{
    const auto fail = [failure](int code, const QString& description) {
        if (failure)
            *failure = {code, description};
        return false;
    };
    switch (FileReplace::Write(path, bytes)) {
        case FileReplace::Failure::None:
            return true;
        case FileReplace::Failure::CannotCreate:
            return fail(75, what + QStringLiteral("を作成できません。"));
        case FileReplace::Failure::CannotReplace:
            return fail(75, what + QStringLiteral("を置き換えられません。"));
        case FileReplace::Failure::CannotWrite:
            break;
    }
    return fail(61, what + QStringLiteral("に書き込めません。"));
}

}  // namespace SectionFile
