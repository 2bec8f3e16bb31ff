/*
 * Runs Qt's colour picker on the caller's colour and custom colour table. QColorDialog keeps its
 * custom colours for the whole program, so the table is loaded before each run and read back after
 * it.
 */
#include "Rz3ChooseColor.h"

#include "ColorRef.h"
#include "DialogRunner.h"
#include "JapaneseQtTexts.h"

#include <QColorDialog>

namespace CustomColors {

quint32 Entry(const CustomColorTable& table, int index)
{
    const auto at = [&](int k) { return quint32(table[size_t(index * 4 + k)]); };
    // The low byte comes first: bytes 0x10, 0x20, 0x30, 0x00 give 0x00302010.
    return at(0) | (at(1) << 8) | (at(2) << 16) | (at(3) << 24);
}

void LoadIntoDialog(const CustomColorTable& table)
{
    for (int i = 0; i < kCount; ++i)
        QColorDialog::setCustomColor(i, ColorRef::ToQColor(Entry(table, i)));
}

void StoreFromDialog(CustomColorTable& table)
{
    for (int i = 0; i < kCount; ++i) {
        const quint32 chosen = ColorRef::FromQColor(QColorDialog::customColor(i));
        // The mask leaves out the fourth byte, which a QColor cannot carry; otherwise a nonzero
        // one would look like a change.
        if ((Entry(table, i) & 0x00ffffff) == chosen)
            continue;
        for (int k = 0; k < 4; ++k)
            table[size_t(i * 4 + k)] = quint8(chosen >> (8 * k));
    }
}

}  // namespace CustomColors

int Rz3ChooseColor(QWidget* owner, quint32& color, CustomColorTable& customColors)
{
    InstallJapaneseQtTexts();
    CustomColors::LoadIntoDialog(customColors);

    QColorDialog dialog(ColorRef::ToQColor(color), owner);
    dialog.setObjectName(QStringLiteral("rz3ChooseColor"));
    dialog.setWindowTitle(QStringLiteral("色の設定"));
    // Qt's own dialog everywhere, so the custom colours are the ones above.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    const int result = DialogRunner::Run(dialog);

    // Stored before the result is checked, because added custom colours are kept after a cancel
    // too.
    CustomColors::StoreFromDialog(customColors);
    if (result != QDialog::Accepted)
        return 0;
    color = ColorRef::FromQColor(dialog.selectedColor());
    return 1;
}
