// The console from the keyboard: the keys of the console table
// (ConsoleKeys) as clicks on its buttons, and the tips that name them.

#include "frmCtl.h"

#include "ConsoleKeys.h"
#include "DigitList.h"
#include "GraphicalButton.h"
#include "PanelFrame.h"

#include <QKeyEvent>

void frmCtl::SetKeyTips()
{
    // The keys of the console, shown where they act.
    for (int d = 0; d <= 9; ++d)
        CommandButton1[static_cast<size_t>(d)]->setToolTip(QStringLiteral("キー：%1").arg(d));
    CommandButton1[RouteEntry::kRouteKey]->setToolTip(QStringLiteral("キー：/（本体またはテンキー）"));
    CommandButton1[RouteEntry::kSectionKey]->setToolTip(QStringLiteral("キー：*（本体またはテンキー）"));
    for (GraphicalButton* reset : Command1)
        reset->setToolTip(QStringLiteral("キー：テンキーの Enter、Ctrl+Enter"));
    Command2[1]->setToolTip(QStringLiteral("キー：テンキーの +、→、Page Down"));
    Command2[0]->setToolTip(QStringLiteral("キー：テンキーの -、←、Page Up"));
    Check1->setToolTip(QStringLiteral("キー：テンキーの ."));
    cmdTapeNext->setToolTip(QStringLiteral("キー：↓"));
    cmdTapeBack->setToolTip(QStringLiteral("キー：↑"));
    for (DigitList* wheel : List2)
        wheel->setToolTip(QStringLiteral("キー：0～9"));
    for (DigitList* wheel : List3)
        wheel->setToolTip(QStringLiteral("キー：0～9"));
    for (PanelFrame* frame : Frame1)
        frame->setToolTip(QStringLiteral("ダブルクリックまたは F2 で入力方法を切り替えます"));
}

bool frmCtl::ConsoleKey(const QKeyEvent& event)
{
    using ConsoleKeys::Action;
    const ConsoleKeys::Press press = ConsoleKeys::ForKey(event.key(), event.modifiers());
    if (press.action == Action::None)
        return false;
    // A held key would run through the stops or fill the display.
    if (event.isAutoRepeat())
        return true;
    const int front = entry_.frontFrame();
    switch (press.action) {
        case Action::Digit:
            if (front == RouteEntry::kKeypadFrame) {
                PressByKey(CommandButton1[static_cast<size_t>(press.digit)]);
            } else if (auto* wheel = qobject_cast<DigitList*>(focusWidget());
                       wheel && Frame1[RouteEntry::kListFrame]->isAncestorOf(wheel) && wheel->isEnabled()) {
                wheel->ChooseDigit(press.digit);
            }
            break;
        case Action::RouteKey:
            PressByKey(CommandButton1[RouteEntry::kRouteKey]);
            break;
        case Action::SectionKey:
            PressByKey(CommandButton1[RouteEntry::kSectionKey]);
            break;
        case Action::Reset:
            PressByKey(Command1[static_cast<size_t>(front)]);
            break;
        case Action::StepForward:
            PressByKey(Command2[1]);
            break;
        case Action::StepBack:
            PressByKey(Command2[0]);
            break;
        case Action::DisplayClear:
            PressByKey(Check1);
            break;
        case Action::TapeNext:
            PressByKey(cmdTapeNext);
            break;
        case Action::TapeBack:
            PressByKey(cmdTapeBack);
            break;
        case Action::SwapFrames:
            // As the double-click, which a disabled frame does not take.
            if (Frame1[static_cast<size_t>(front)]->isEnabled())
                Frame1_DblClick(front);
            break;
        case Action::None:
            break;
    }
    return true;
}

void frmCtl::PressByKey(QAbstractButton* button)
{
    // A hidden button (the other entry frame's) takes no click; click()
    // itself ignores a disabled one.
    if (button->isVisibleTo(this))
        button->click();
}
