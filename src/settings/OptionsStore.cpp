/*
 * Moves option values between Settings objects. Restore handles one block at a time: a Collector
 * flattens the source block into a list of values, and an Applier walks the same fields of the
 * destination and takes the values back in that order, checking the 16-bit ones against their
 * controls. Both rely on SettingsFields listing a block's fields in one fixed order. A refusal is
 * kept in one variable that the Applier and Restore share. CopyOptionBlocks assigns whole blocks
 * without these checks.
 */
#include "OptionsStore.h"

#include "SettingsFields.h"

#include <variant>
#include <vector>

namespace {

using SettingsFields::ChoiceOf;
using SettingsFields::Control;
using SettingsFields::Field;

using Value = std::variant<qint16, qint32, quint32, bool, QString, CustomColorTable>;

// A block's values in the order of its fields.
class Collector {
public:
    // Collector has no oneOf, so SettingsFields::OneOf hands it a group's buttons one by one
    // through option(), in the order in which Applier::oneOf takes them.
    std::vector<Value> values;

    void int16(qint16 v, const Field&) { values.emplace_back(v); }
    void int32(qint32 v, const Field&) { values.emplace_back(v); }
    void color(quint32 v, const Field&) { values.emplace_back(v); }
    void option(bool v, const Field&) { values.emplace_back(v); }
    void text(const QString& v, const Field&) { values.emplace_back(v); }
    void raw(const CustomColorTable& v, const Field&) { values.emplace_back(v); }
};

// Whether the field's control takes the value.
bool Takes(const Control& control, qint16 value)
{
    switch (control.kind) {
        case Control::Kind::CheckBox:
            return value == 0 || value == 1;
        case Control::Kind::List:
            // For a list of 12 items, -1 to 11 are taken and 12 is refused.
            return value >= -1 && value < control.items;
        default:
            return true;
    }
}

// Puts the collected values into a block of the store, field by field, until
// one is refused.
class Applier {
public:
    Applier(std::vector<Value> values, std::optional<SettingsFailure>& failure)
        : values_(std::move(values)),
          failure_(failure)
    {
    }

    void int16(qint16& v, const Field& f)
    {
        // The value is taken even after a failure, so the position in the list stays in step with
        // the fields; only the write is skipped.
        const qint16 value = Next<qint16>();
        if (failure_)
            return;
        if (!Takes(f.control, value))
            failure_ = SettingsFailure::Refused();
        else
            v = value;
    }
    void int32(qint32& v, const Field&) { Put(v); }
    void color(quint32& v, const Field&) { Put(v); }
    void option(bool& v, const Field&) { Put(v); }
    void text(QString& v, const Field&) { Put(v); }
    void raw(CustomColorTable& v, const Field&) { Put(v); }

    // As the buttons of a frame: selecting one clears the others, clearing
    // one leaves the others as they are.
    template <typename... C>
    void oneOf(C... choices)
    {
        // Each choice holds a reference, so these pointers lead to the fields in the store, not to
        // copies.
        bool* group[] = {&choices.value...};
        const int count = int(sizeof...(choices));
        // A braced list is evaluated left to right, which keeps the values matched to their
        // buttons.
        bool values[] = {(void(choices), Next<bool>())...};
        if (failure_)
            return;
        // The buttons are applied in turn, so the last selected one wins: true, true ends as
        // false, true. All false leaves the group without a selection.
        for (int i = 0; i < count; ++i) {
            const bool selected = values[i];
            if (selected) {
                for (int j = 0; j < count; ++j)
                    *group[j] = j == i;
            } else {
                *group[i] = false;
            }
        }
    }

private:
    template <typename T>
    T Next()
    {
        // std::get throws if the stored type is not T, so a field must be collected and applied as
        // the same type.
        return std::get<T>(values_[next_++]);
    }
    template <typename T>
    void Put(T& v)
    {
        const T value = Next<T>();
        if (!failure_)
            v = value;
    }

    std::vector<Value> values_;
    size_t next_ = 0;
    std::optional<SettingsFailure>& failure_;
};

}  // namespace

namespace OptionsStore {

bool IsOptionBlock(SettingsBlock block)
{
    // Rests on the enum's order: an option block has to stand before or at Preview.
    return block <= SettingsBlock::Preview;
}

std::optional<SettingsFailure> Restore(Settings& options, const Settings& from, int blocks,
                                       const std::function<void(SettingsBlock, bool)>& restored)
{
    std::optional<SettingsFailure> failure;
    SettingsFields::ForEachBlock(from, [&](SettingsBlock block, const auto& source) {
        // Blocks count from 1: `blocks` 3 copies Folders, BoardPanel and Digits, and 0 copies
        // nothing.
        if (!IsOptionBlock(block) || static_cast<int>(block) > blocks || failure)
            return;
        Collector collect;
        SettingsFields::Fields(collect, source);
        // The inner walk finds the same block in `options`. Just one target matches, so the
        // collected values are moved out once.
        SettingsFields::ForEachBlock(options, [&](SettingsBlock target, auto& fields) {
            if (target != block)
                return;
            Applier apply(std::move(collect.values), failure);
            SettingsFields::Fields(apply, fields);
        });
        if (restored)
            restored(block, !failure);
    });
    return failure;
}

void CopyOptionBlocks(const Settings& from, Settings& to)
{
    // Listed by hand, so a new option block has to be added here as well as in SettingsFields.
    to.folders = from.folders;
    to.boardPanel = from.boardPanel;
    to.digits = from.digits;
    to.stopName = from.stopName;
    to.sound = from.sound;
    to.preview = from.preview;
}

QString FixedDateText(int year, int month, int day)
{
    // 2024, 3, 5 gives "2024/03/05"; the year is not padded.
    return QStringLiteral("%1/%2/%3").arg(year).arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
}

}  // namespace OptionsStore
