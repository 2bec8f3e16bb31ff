#include "ConsoleKeys.h"

namespace ConsoleKeys {

Press ForKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Ctrl+Return is the laptop's リセット, where no keypad has an Enter.
    if ((modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == Qt::ControlModifier
        && (key == Qt::Key_Return || key == Qt::Key_Enter))
        return {Action::Reset};
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return {Action::Digit, key - Qt::Key_0};
    const bool keypad = modifiers & Qt::KeypadModifier;
    switch (key) {
        case Qt::Key_Enter:
            // Only the keypad has it; the main Enter is Key_Return.
            return {Action::Reset};
        case Qt::Key_Right:
        case Qt::Key_PageDown:
            return {Action::StepForward};
        case Qt::Key_Left:
        case Qt::Key_PageUp:
            return {Action::StepBack};
        case Qt::Key_Down:
            return {Action::TapeNext};
        case Qt::Key_Up:
            return {Action::TapeBack};
        case Qt::Key_F2:
            return {Action::SwapFrames};
        // The keypad's and the main keyboard's alike, so that a laptop enters
        // route and section too; * is Shift+8 on US and Shift+: on Japanese
        // layouts, / its own key on both.
        case Qt::Key_Slash:
            return {Action::RouteKey};
        case Qt::Key_Asterisk:
            return {Action::SectionKey};
        default:
            break;
    }
    if (!keypad)
        return {};
    switch (key) {
        case Qt::Key_Plus:
            return {Action::StepForward};
        case Qt::Key_Minus:
            return {Action::StepBack};
        case Qt::Key_Period:
        case Qt::Key_Comma:  // the keypad's decimal key on layouts with a decimal comma
            return {Action::DisplayClear};
        default:
            return {};
    }
}

}  // namespace ConsoleKeys
