/*
 * Gives checked access to the fare table, by whole record or by numbered field. Reading a whole
 * row out of range yields an empty record, whereas field access out of range throws.
 */
#include "FareData.h"

#include "EngineError.h"

namespace {
// Has static lifetime, so row() can return a reference to it for an out-of-range row.
const FareRecord kEmptyRecord{};
}

const FareRecord& FareData::row(int r) const
{
    if (r < 1 || r > kRows)
        return kEmptyRecord;
    return rows_[static_cast<size_t>(r)];
}

void FareData::ClearFareTable()
{
    for (FareRecord& r : rows_)
        r = FareRecord{};
}

void FareData::SetFareField(int row, int field, const QVariant& value)
{
    if (row < 1 || row > kRows || field < 1 || field > kFields)
        throw EngineError::indexOutOfRange();
    FareRecord& r = rows_[static_cast<size_t>(row)];
    if (field == 1) {
        r.stopName = value.toString();
        return;
    }
    // Tested before the narrowing cast: 32768 throws overflow and the field keeps its old value.
    const int v = value.toInt();
    if (v < -32768 || v > 32767)
        throw EngineError::overflow();
    // Field 3 is column 1, so field 152 lands in columns[150].
    if (field == 2)
        r.ticketNumber = static_cast<qint16>(v);
    else
        r.columns[static_cast<size_t>(field - 2)] = static_cast<qint16>(v);
}

QVariant FareData::field(int row, int field) const
{
    if (row < 1 || row > kRows || field < 1 || field > kFields)
        throw EngineError::indexOutOfRange();
    const FareRecord& r = rows_[static_cast<size_t>(row)];
    if (field == 1)
        return r.stopName;
    if (field == 2)
        return QVariant::fromValue<int>(r.ticketNumber);
    return QVariant::fromValue<int>(r.columns[static_cast<size_t>(field - 2)]);
}
