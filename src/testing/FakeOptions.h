/*
 * Supplies option values to code under test without a dialog behind them. Each getter reads its
 * public field at the moment of the call, so a test can change an option between two steps and the
 * next read sees it. Lookups by number answer with a neutral value when nothing is stored there.
 */
#pragma once

#include "OptionsView.h"

#include <array>
#include <map>

// Option values as plain fields. The sound of slot s is "s<s>.wav", so a
// test sees which slot played; a test that wants silence clears `sounds`.
class FakeOptions final : public OptionsView {
public:
    FakeOptions()
    {
        for (int s = 0; s <= 10; ++s)
            sounds[s] = QStringLiteral("s%1.wav").arg(s);
    }

    QString FareFolder() const override { return fareFolder; }
    QString AnnounceFolder() const override { return announceFolder; }
    // Uses find because operator[] would insert the slot and is not available in a const method. A
    // missing slot gives an empty name, for example slot 11 after construction.
    QString SoundFile(int slot) const override
    {
        const auto it = sounds.find(slot);
        return it == sounds.end() ? QString() : it->second;
    }
    bool StepAlways() const override { return stepAlways; }
    int StepColumnPosition() const override { return stepColumnPosition; }
    bool StepWait() const override { return stepWait; }
    bool PreAlways() const override { return preAlways; }
    bool PreWait() const override { return preWait; }
    // The range is tested before the cast, since a negative index would turn into a huge size_t.
    // Outside 0 to 4 the answer is false.
    bool Check3(int index) const override { return index >= 0 && index < 5 && check3[static_cast<size_t>(index)]; }
    // Outside 0 to 4 this gives -1, which differs from each starting value: Combo4(3) is 3,
    // Combo4(5) is -1.
    int Combo4(int index) const override { return index >= 0 && index < 5 ? combo4[static_cast<size_t>(index)] : -1; }
    bool UseTicketPreview() const override { return useTicketPreview; }
    QString PluginPath() const override { return pluginPath; }
    int TsugiwaModeOption() const override { return tsugiwaMode; }
    int TicketDateMode() const override { return ticketDateMode; }
    QString FixedDate() const override { return fixedDate; }

    QString fareFolder;
    QString announceFolder;
    std::map<int, QString> sounds;
    bool stepAlways = true;
    int stepColumnPosition = 0;
    bool stepWait = false;
    bool preAlways = false;
    bool preWait = false;
    std::array<bool, 5> check3{};
    std::array<int, 5> combo4{0, 1, 2, 3, 0};
    bool useTicketPreview = false;
    QString pluginPath;
    int tsugiwaMode = 0;
    int ticketDateMode = 0;
    QString fixedDate = QStringLiteral("2023/12/31");
};
