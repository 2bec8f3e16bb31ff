#pragma once

#include "FareData.h"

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
    // Opens the file for reading. Throws EngineError::fileNotFound() when it
    // does not exist and EngineError::fileAccess() when it cannot be opened.
    explicit FareFile(const QString& path);

    // The declared record count at offset 0 (FF FF reads as -1). A file too
    // short to hold it reads as 0.
    qint16 ReadCount();

    // Reads `count` records after the count. A file that ends early loads
    // without error: whatever is missing reads as an empty name and zeros.
    QList<FareRecord> ReadRecords(int count);

    void Close();

private:
    QFile file_;
};

// Reads the whole file: the count and all records it declares (at most
// FareData::kRows).
struct FareFileContents {
    qint16 recordCount = 0;
    QList<FareRecord> records;
};
FareFileContents ReadFareFile(const QString& path);

// Loads records into the table the way a reset does: clear it, then every
// field through SetFareField, then set recordCount.
void LoadFareTable(FareData& table, qint16 recordCount, const QList<FareRecord>& records);

// The bytes of a .hy3 file for these records. Names are written in code page
// 932; `unencodable` (when given) receives the 0-based index of the first
// record whose name has a character code page 932 cannot hold, or -1.
QByteArray EncodeFareFile(const QList<FareRecord>& records, int* unencodable = nullptr);
