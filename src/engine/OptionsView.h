#pragma once

#include <QString>

// The options the engine reads, each at the moment it needs it. The program's
// one store of the options implements this (StoredOptions); values keep the
// conventions of the options dialog's controls (list positions 0-based, -1
// for no selection).
class OptionsView {
public:
    virtual ~OptionsView() = default;

    virtual QString FareFolder() const = 0;      // Text2(0)
    virtual QString AnnounceFolder() const = 0;  // Text2(1)

    // txtSelectSound(slot), slot 0..10 (there is no slot 2).
    virtual QString SoundFile(int slot) const = 0;

    virtual bool StepAlways() const = 0;         // Option2(0) selected
    virtual int StepColumnPosition() const = 0;  // Combo1 list position (column - 1)
    virtual bool StepWait() const = 0;           // Option6(0) selected
    virtual bool PreAlways() const = 0;          // Option2(2) selected
    virtual bool PreWait() const = 0;            // Option7(0) selected

    // Information values: Check3(index) set, index 0..4
    // (0 stop order, 1 ticket number, 2 route number, 3 data column, 4 count from 0).
    virtual bool Check3(int index) const = 0;
    // Combo4(index) list position, index 0..4 (0..3 cells, 4 the data column).
    virtual int Combo4(int index) const = 0;

    virtual bool UseTicketPreview() const = 0;  // chkUseSeiriPrev
    virtual QString PluginPath() const = 0;     // txtSeiriPlgDir
    virtual int TsugiwaModeOption() const = 0;  // Combo6 list position
    // Index of the selected Option4 button: 0 today at each drawing,
    // 1 the date of the route setting, 2 the fixed date.
    virtual int TicketDateMode() const = 0;
    virtual QString FixedDate() const = 0;  // Label10, yyyy/mm/dd
};
