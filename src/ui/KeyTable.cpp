#include "ui/KeyTable.h"

namespace {
KeyAction Move(int step) { return {KeyCommand::MoveBy, step}; }
KeyAction Do(KeyCommand command) { return {command, 0}; }

// Digits of the keypad move by other steps than the digits of the main keyboard, and the
// keypad's 2, 5, 8 and 0 have no meaning.
KeyAction KeypadDigit(int key)
{
    switch (key) {
    case Qt::Key_1: return Move(-1);
    case Qt::Key_3: return Move(1);
    case Qt::Key_4: return Move(-10);
    case Qt::Key_6: return Move(10);
    case Qt::Key_7: return Move(-50);
    case Qt::Key_9: return Move(50);
    }
    return Do(KeyCommand::Beep);
}

KeyAction Unmodified(int key, bool keypad)
{
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9) return KeypadDigit(key);
    switch (key) {
    case Qt::Key_4: case Qt::Key_Left: return Move(-1);
    case Qt::Key_6: case Qt::Key_Right: return Move(1);
    case Qt::Key_3: return Move(-10);
    case Qt::Key_7: return Move(10);
    case Qt::Key_2: return Move(-20);
    case Qt::Key_8: return Move(20);
    case Qt::Key_1: return Move(-50);
    case Qt::Key_9: return Move(50);
    case Qt::Key_Home: case Qt::Key_H: return Do(KeyCommand::MoveToPlotFirst);
    case Qt::Key_End: case Qt::Key_Z: return Do(KeyCommand::MoveToPlotLast);
    case Qt::Key_F1: return Do(KeyCommand::Usage);
    case Qt::Key_Delete: return Do(KeyCommand::DeletePoint);
    case Qt::Key_R: case Qt::Key_Return: case Qt::Key_Enter: return Do(KeyCommand::CorrectPoint);
    case Qt::Key_S: return Do(KeyCommand::UsedRangeStart);
    case Qt::Key_E: return Do(KeyCommand::UsedRangeEnd);
    case Qt::Key_PageUp: return Do(KeyCommand::DrawUsedRange);
    case Qt::Key_PageDown: return Do(KeyCommand::DrawDisplayRange);
    case Qt::Key_A: return Do(KeyCommand::UseAllPoints);
    case Qt::Key_D: return Do(KeyCommand::EdgeAtCursor);
    case Qt::Key_M: return Do(KeyCommand::ManualAngle);
    // Some platforms report the press of a modifier key before its own modifier is held.
    case Qt::Key_Control: case Qt::Key_Shift: case Qt::Key_Alt: return Do(KeyCommand::Nothing);
    }
    return Do(KeyCommand::Beep);
}

KeyAction WithControl(int key)
{
    switch (key) {
    case Qt::Key_Up: return {KeyCommand::Nudge, 1};
    case Qt::Key_Down: return {KeyCommand::Nudge, -1};
    case Qt::Key_R: return Do(KeyCommand::UndoPoint);
    case Qt::Key_H: return Do(KeyCommand::DisplayRangeStart);
    case Qt::Key_Z: return Do(KeyCommand::DisplayRangeEnd);
    case Qt::Key_Control: case Qt::Key_O: case Qt::Key_S: case Qt::Key_U: case Qt::Key_A:
    case Qt::Key_N: case Qt::Key_M: case Qt::Key_E: case Qt::Key_D: case Qt::Key_C: case Qt::Key_X:
        return Do(KeyCommand::Nothing);
    }
    return Do(KeyCommand::Beep);
}

// Shift with the comma key arrives as "<" and with the full stop as ">" on most layouts.
KeyAction WithShift(int key)
{
    switch (key) {
    case Qt::Key_Comma: case Qt::Key_Less: return Do(KeyCommand::ChiRegionStart);
    case Qt::Key_Period: case Qt::Key_Greater: return Do(KeyCommand::ChiRegionEnd);
    case Qt::Key_Shift: return Do(KeyCommand::Nothing);
    }
    return Do(KeyCommand::Beep);
}

KeyAction WithAlt(int key)
{
    switch (key) {
    case Qt::Key_Alt: case Qt::Key_Space: case Qt::Key_F: case Qt::Key_E: case Qt::Key_D:
    case Qt::Key_V: case Qt::Key_H:
        return Do(KeyCommand::Nothing);
    }
    return Do(KeyCommand::Beep);
}
} // namespace

KeyAction LookUpKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held == Qt::NoModifier) return Unmodified(key, keypad);
    if (held == Qt::ControlModifier) return WithControl(key);
    if (held == Qt::ShiftModifier) return WithShift(key);
    if (held == Qt::AltModifier) return WithAlt(key);
    return Do(KeyCommand::Nothing);
}
