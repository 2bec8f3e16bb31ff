#pragma once

#include "SettingsFields.h"

#include <QByteArray>
#include <QStringList>

// Settings with every field of every block away from its default, each to a
// value the options dialog's controls take: a 0/1 field or a list position
// becomes 1 (0 where the default is 1), which every check box and list
// holds; each group of option buttons selects the one after the default's;
// colours, numbers and texts are new for each field. Walks the fields'
// description, so a field added there is changed here too. The cell count
// stays: the file always holds 30 cells.
namespace EveryFieldChangedDetail {

using SettingsFields::ChoiceOf;
using SettingsFields::Field;

class Changer {
public:
    void int16(qint16& v, const Field&) { v = v == 1 ? 0 : 1; }
    void int32(qint32& v, const Field&) { v += 15 * Next(); }
    void color(quint32& v, const Field&) { v = (v + 0x00010203u * Next()) & 0x00FFFFFFu; }
    void option(bool& v, const Field&) { v = !v; }
    template <typename... C>
    void oneOf(C... choices)
    {
        bool* group[] = {&choices.value...};
        const int count = int(sizeof...(choices));
        int selected = 0;
        while (selected < count && !*group[selected])
            ++selected;
        for (int i = 0; i < count; ++i)
            *group[i] = i == (selected + 1) % count;
    }
    void text(QString& v, const Field&) { v = QStringLiteral("/変更/%1").arg(Next()); }
    void raw(CustomColorTable& table, const Field&)
    {
        for (quint8& byte : table)
            byte = quint8(byte + Next());
    }

private:
    int Next() { return ++count_; }
    int count_ = 0;
};

// Each field as a text, in file order, a group of option buttons and the
// custom colour table each as one: a field's place in the list is its place
// in the description.
class Lister {
public:
    QStringList fields;
    void int16(qint16 v, const Field&) { fields << QString::number(v); }
    void int32(qint32 v, const Field&) { fields << QString::number(v); }
    void color(quint32 v, const Field&) { fields << QString::number(v, 16); }
    void option(bool v, const Field&) { fields << QString::number(v); }
    // A group is one value: which of its buttons are selected.
    template <typename... C>
    void oneOf(C... choices)
    {
        fields << (QString() + ... + QChar(choices.value ? u'1' : u'0'));
    }
    void text(const QString& v, const Field&) { fields << v; }
    void raw(const CustomColorTable& table, const Field&)
    {
        fields << QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(table.data()), table.size()).toHex());
    }
};

}  // namespace EveryFieldChangedDetail

inline Settings EveryFieldChanged()
{
    Settings s;
    EveryFieldChangedDetail::Changer change;
    SettingsFields::ForEachBlock(s, [&](SettingsBlock block, auto& fields) {
        if (block != SettingsBlock::CellCount)
            SettingsFields::Fields(change, fields);
    });
    return s;
}

// Every field of `s` but the cell count as a text, block after block in
// file order.
inline QStringList FieldTexts(const Settings& s)
{
    EveryFieldChangedDetail::Lister list;
    SettingsFields::ForEachBlock(s, [&](SettingsBlock block, const auto& fields) {
        if (block != SettingsBlock::CellCount)
            SettingsFields::Fields(list, fields);
    });
    return list.fields;
}
