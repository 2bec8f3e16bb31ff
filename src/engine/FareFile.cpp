/*
 * Reads and writes the little-endian fare file and moves its records into the fare table. Both
 * whole-file readers go through readWhole, which takes the count, then the records, then the
 * end-of-file flag. A read past the end is no error: readAvailable zero-fills and raises
 * endedEarly_, which later reads obey. Loading into the table is a separate call, and that is
 * where a negative or too large count is rejected.
 */
#include "FareFile.h"

#include "Cp932.h"
#include "EngineError.h"
#include "FileLookup.h"

#include <QBuffer>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kMaxNameBytes = 0xFFFF;
constexpr int kMaxCount = 0x7FFF;

bool isLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The longest prefix of a code page 932 string that fits `limit` bytes
// without splitting a two-byte character.
qsizetype wholeCharacterPrefix(const QByteArray& bytes, qsizetype limit)
{
    // i stands at the start of a character on each pass, so the cut does not leave a lone lead
    // byte: with limit 3, two two-byte characters give 2.
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype len = isLeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
        if (i + len > limit)
            break;
        i += len;
    }
    return i;
}

void appendInt16(QByteArray& out, qint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

}  // namespace

FareFile::FareFile(const QString& path) : file_(FileLookup::Resolve(path))
{
    const QFileInfo info(file_.fileName());
    // Existence is tested apart from opening, so a folder or an unreadable file reports an access
    // error rather than a missing file.
    if (path.isEmpty() || !info.exists())
        throw EngineError::fileNotFound();
    if (info.isDir() || !file_.open(QIODevice::ReadOnly))
        throw EngineError::fileAccess();
}

FareFile::FareFile(QIODevice& device) : device_(&device)
{
}

qint16 FareFile::ReadCount()
{
    char b[2] = {0, 0};
    endedEarly_ = false;
    if (device_->seek(0))
        readAvailable(b, 2);
    // Cleared again so that a count cut short is not taken for records ending early; that answer
    // belongs to ReadRecords.
    endedEarly_ = false;
    return qFromLittleEndian<qint16>(b);
}

// Reads up to `size` bytes and zero-fills what the file does not have, so a
// field cut by the end of the file reads as if its missing bytes were 0.
int FareFile::readAvailable(char* data, int size)
{
    if (endedEarly_) {
        std::memset(data, 0, static_cast<size_t>(size));
        return 0;
    }
    const qint64 got = device_->read(data, size);
    if (got < 0)
        throw EngineError::fileAccess();
    if (got < size) {
        endedEarly_ = true;
        std::memset(data + got, 0, static_cast<size_t>(size - got));
    }
    return static_cast<int>(got);
}

QList<FareRecord> FareFile::ReadRecords(int count)
{
    endedEarly_ = false;
    QList<FareRecord> records;
    count = std::min(count, static_cast<int>(FareData::kRows));
    if (count < 1)
        return records;
    // Sized up front, so the caller gets the full number of records even when the loop stops
    // early.
    records.resize(count);
    // A buffer shorter than the count cannot even be positioned after it.
    if (device_->size() < 2 || !device_->seek(2))
        endedEarly_ = true;

    QByteArray name;
    char fixed[kFixedBytes - 2];
    for (FareRecord& record : records) {
        if (endedEarly_)
            break;  // the rest stays empty
        char lengthBytes[2];
        readAvailable(lengthBytes, 2);
        const int length = qFromLittleEndian<quint16>(lengthBytes);
        name.resize(length);
        // Only the bytes actually read are kept, without zero padding: a length of 10 with 4 bytes
        // left decodes those 4, and the ticket number and columns then read as 0.
        name.truncate(readAvailable(name.data(), length));
        record.stopName = Cp932::Decode(name);

        readAvailable(fixed, sizeof fixed);
        record.ticketNumber = qFromLittleEndian<qint16>(fixed);
        // The ticket number fills bytes 0 and 1, so column 1 starts at 2 and column 150 at 300,
        // the last two of the 302 bytes.
        for (int c = 1; c <= FareRecord::kColumns; ++c)
            record.columns[static_cast<size_t>(c)] = qFromLittleEndian<qint16>(fixed + 2 * c);
    }
    return records;
}

void FareFile::Close()
{
    file_.close();
}

namespace {

FareFileContents readWhole(FareFile& file)
{
    FareFileContents contents;
    contents.recordCount = file.ReadCount();
    contents.records = file.ReadRecords(contents.recordCount);
    // Taken after ReadRecords, because that call resets the flag and sets it anew.
    contents.endedEarly = file.endedEarly();
    file.Close();
    return contents;
}

}  // namespace

FareFileContents ReadFareFile(const QString& path)
{
    FareFile file(path);
    return readWhole(file);
}

FareFileContents DecodeFareFile(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    FareFile file(buffer);
    return readWhole(file);
}

void LoadFareTable(FareData& table, qint16 recordCount, const QList<FareRecord>& records)
{
    // Checked before clearing, so a refused count leaves the loaded route in place.
    if (recordCount < 0 || recordCount > FareData::kRows)
        throw EngineError::indexOutOfRange();
    table.ClearFareTable();
    // With a count of 5 and 3 records, rows 1 to 3 are filled and recordCount still becomes 5.
    const int filled = std::min(static_cast<int>(recordCount), static_cast<int>(records.size()));
    for (int r = 1; r <= filled; ++r) {
        const FareRecord& record = records[r - 1];
        table.SetFareField(r, 1, record.stopName);
        table.SetFareField(r, 2, static_cast<int>(record.ticketNumber));
        for (int c = 1; c <= FareRecord::kColumns; ++c)
            table.SetFareField(r, c + 2, static_cast<int>(record.columns[static_cast<size_t>(c)]));
    }
    table.recordCount = recordCount;
}

QByteArray EncodeFareFile(const QList<FareRecord>& records, int* unencodable)
{
    if (unencodable)
        *unencodable = -1;
    const int count = static_cast<int>(std::min<qsizetype>(records.size(), kMaxCount));
    QByteArray out;
    out.reserve(2 + count * FareFile::kFixedBytes);
    appendInt16(out, static_cast<qint16>(count));
    for (int i = 0; i < count; ++i) {
        const FareRecord& record = records[i];
        bool ok = true;
        QByteArray name = Cp932::Encode(record.stopName, &ok);
        if (name.size() > kMaxNameBytes) {
            name.truncate(wholeCharacterPrefix(name, kMaxNameBytes));
            // A shortened name is reported through unencodable just like one with a replaced
            // character.
            ok = false;
        }
        if (!ok && unencodable && *unencodable < 0)
            *unencodable = i;
        char length[2];
        qToLittleEndian(static_cast<quint16>(name.size()), length);
        out.append(length, 2);
        out.append(name);
        appendInt16(out, record.ticketNumber);
        for (int c = 1; c <= FareRecord::kColumns; ++c)
            appendInt16(out, record.columns[static_cast<size_t>(c)]);
    }
    return out;
}
