/*
 * Presents one Settings object through the OptionsView interface without copying it as a whole.
 * Simple getters hand on a single field, while the indexed ones and TicketDateMode choose among
 * several.
 */
#pragma once

#include "OptionsView.h"
#include "Settings.h"

// The options the engine reads, each from the program's one store of them,
// in the conventions of the controls that edit them.
class StoredOptions final : public OptionsView {
public:
    explicit StoredOptions(const Settings& options) : o(options) {}

    QString FareFolder() const override { return o.folders.fareFolder; }
    QString AnnounceFolder() const override { return o.folders.announceFolder; }
    QString SoundFile(int slot) const override;
    bool StepAlways() const override { return o.sound.stepAlways; }
    int StepColumnPosition() const override { return o.sound.stepColumn; }
    bool StepWait() const override { return o.sound.stepWait; }
    bool PreAlways() const override { return o.sound.preAlways; }
    bool PreWait() const override { return o.sound.preWait; }
    bool Check3(int index) const override;
    int Combo4(int index) const override;
    // Compared with 0 because the field is a number, so -1 and 1 both turn the preview on.
    bool UseTicketPreview() const override { return o.preview.usePreview != 0; }
    QString PluginPath() const override { return o.preview.pluginPath; }
    int TsugiwaModeOption() const override { return o.stopName.tsugiwaMode; }
    int TicketDateMode() const override;
    QString FixedDate() const override { return o.preview.fixedDate; }

private:
    // Must outlive this object; changes made to it show at the next call.
    const Settings& o;
};
