#pragma once

#include <Qt>

// What a key stands for on the console: the digit keys, the numeric keypad
// and a few keys of the main block act as the console's buttons, so that a
// USB keypad, or a laptop's keyboard alone, can drive the simulator. Return
// is the focused button's own; Ctrl+Return is リセット.
namespace ConsoleKeys {

enum class Action {
    None,
    Digit,         // a keypad digit key, or the focused number wheel
    RouteKey,      // 系統
    SectionKey,    // 区間
    Reset,         // リセット
    StepForward,   // データ送り
    StepBack,      // データ戻し
    DisplayClear,  // 表示消去
    TapeNext,      // the tape's 送り
    TapeBack,      // the tape's 戻し
    SwapFrames,    // the entry frames' double-click
};

struct Press {
    Action action = Action::None;
    int digit = -1;  // 0..9 for Action::Digit
};

// The action of a key press; None for keys the console leaves to the focused
// control, and for any key but Return held with Ctrl, and any held with Alt
// or Meta.
Press ForKey(int key, Qt::KeyboardModifiers modifiers);

}  // namespace ConsoleKeys
