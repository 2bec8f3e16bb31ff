#pragma once

#include <QString>
#include <QVariant>

#include <array>

// One stop of a route: its name, the ticket number issued there and the 150
// columns (1-based; columns 1 to 30 are the fares of cells 1 to 30).
struct FareRecord {
    static constexpr int kColumns = 150;

    QString stopName;
    qint16 ticketNumber = 0;
    std::array<qint16, kColumns + 1> columns{};  // index 0 unused

    qint16 column(int c) const { return c >= 1 && c <= kColumns ? columns[static_cast<size_t>(c)] : 0; }
    bool operator==(const FareRecord&) const = default;
};

// The fare table of the loaded route: rows 1 to 301, rows above
// `recordCount` empty. A reset replaces it whole.
class FareData {
public:
    static constexpr int kRows = 301;
    // Field 1 is the name, 2 the ticket number, 3 to 152 the columns.
    static constexpr int kFields = 2 + FareRecord::kColumns;

    qint16 recordCount = 0;

    // Rows outside 1..301 read as an empty record.
    const FareRecord& row(int r) const;

    void ClearFareTable();
    // Throws EngineError (index out of range) for a row outside 1..301 or a
    // field outside 1..152, and then changes nothing.
    void SetFareField(int row, int field, const QVariant& value);
    // The flat view of a record; throws like SetFareField.
    QVariant field(int row, int field) const;

private:
    std::array<FareRecord, kRows + 1> rows_{};  // index 0 unused
};
