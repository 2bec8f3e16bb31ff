#pragma once

#include <QStringList>

// What the options dialog and the ticket plug-in page read from and set on
// the control panel: the companies the plug-in gives, the company chosen,
// the backlight button chosen and the size of the ticket preview. The panel
// (frmCtl) implements it over its controls; nothing else of the panel is
// reached from the options.
class ConsoleChoices {
public:
    virtual ~ConsoleChoices() = default;

    // The company list in order, and the position chosen; -1 while none is.
    virtual QStringList CompanyNames() const = 0;
    virtual int ChosenCompany() const = 0;
    // Makes the list `names` with `chosen` chosen (-1 for no choice).
    virtual void SetCompanies(const QStringList& names, int chosen) = 0;

    // Whether backlight button `index` (0 OFF, 1 ON1, 2 ON2) is chosen.
    virtual bool BacklightSelected(int index) const = 0;

    virtual void ResizePreview(int width, int height) = 0;
};
