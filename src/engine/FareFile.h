#pragma once

#include "FareData.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

// The binary .hy3 fare data file: an int16 record count, then the records
// back to back (uint16 name length, the name in code page 932, int16 ticket
// number, 150 int16 columns), little-endian, nothing else.
//
// Reading happens in two steps because the reset checks the count against
// the section before it reads any record.
class FareFile {
public:
    // Bytes of a record besides its name: length, ticket number, columns.
    static constexpr int kFixedBytes = 2 + 2 + 2 * FareRecord::kColumns;

    // Opens the file for reading, found by its exact name or else by a
    // case-insensitive match in the same folder. Throws
    // EngineError::fileNotFound() when it does not exist and
    // EngineError::fileAccess() when it cannot be opened (a folder, no
    // permission).
    explicit FareFile(const QString& path);
    // Reads from a device the caller has opened for reading and keeps open,
    // such as a QBuffer over a file already in memory. It must allow seeking.
    explicit FareFile(QIODevice& device);

    // The declared record count at offset 0 (FF FF reads as -1). Bytes the
    // file lacks read as 0, as in the records: a file of the one byte 05
    // declares 5. Throws EngineError::fileAccess() when the system fails to
    // read.
    qint16 ReadCount();

    // Reads `count` records after the count, at most FareData::kRows (the
    // table holds no more); a count below 1 reads none. A file that ends
    // early loads without error: whatever is missing reads as an empty name
    // and zeros, and a cut name keeps the bytes that are there. Throws
    // EngineError::fileAccess() when the system fails to read.
    QList<FareRecord> ReadRecords(int count);

    // True when the last ReadRecords ran into the end of the file.
    bool endedEarly() const { return endedEarly_; }

    // Closes the file opened by path; a device handed in stays open.
    void Close();

private:
    int readAvailable(char* data, int size);

    QFile file_;
    QIODevice* device_ = &file_;
    bool endedEarly_ = false;
};

// Reads the whole file: the count and all records it declares (none for a
// count below 1, at most FareData::kRows).
struct FareFileContents {
    qint16 recordCount = 0;
    QList<FareRecord> records;
    bool endedEarly = false;
};
FareFileContents ReadFareFile(const QString& path);
// The same over the bytes of a fare file in memory; never throws.
FareFileContents DecodeFareFile(const QByteArray& bytes);

// Loads records into the table the way a reset does: clear it, then every
// field through SetFareField, then set recordCount. Rows past the end of
// `records` stay empty. A count outside 0..FareData::kRows throws
// EngineError::indexOutOfRange() before the table is touched.
void LoadFareTable(FareData& table, qint16 recordCount, const QList<FareRecord>& records);

// The bytes of a .hy3 file for these records (at most 32767, the largest
// count the file can declare). Names are written in code page 932; a
// character it cannot hold becomes '?', and a name longer than 65535 bytes is
// cut at the last whole character that fits. `unencodable` (when given)
// receives the 0-based index of the first record whose name could not be
// written as it is, or -1.
QByteArray EncodeFareFile(const QList<FareRecord>& records, int* unencodable = nullptr);
